// The sample model hangs together: what sets, surfaces, elements and instances name exists.
#include "zorK_ModelDatabase.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Takes the sample model from M::standard() and checks that the labels and names used inside it
// resolve. labelsOf gathers the labels a part really has, and expectWithin looks up a region's
// labels among them, so part regions and assembly regions go through one check. Assembly regions
// need an extra step: the instance they name leads to a part, whose labels then count. The second
// test pins particular model names, part properties and coordinate system kinds.
typedef zorK_ModelDatabase M;

// Duplicates collapse in the set, which the uniqueness check in the first test relies on.
std::set<int> labelsOf(const std::vector<M::Node>& nodes) {
  std::set<int> labels;
  for (const M::Node& n : nodes) labels.insert(n.label);
  return labels;
}

std::set<int> labelsOf(const zorK_ElementList& elements) {
  std::set<int> labels;
  for (const M::Element& e : elements) labels.insert(e.label);
  return labels;
}

// A missing label does not stop the loop, so one run reports each of them with its owner and
// region.
void expectWithin(const std::vector<M::Region>& regions, const std::set<int>& labels, const std::string& where) {
  for (const M::Region& r : regions)
    for (int label : r.labels) EXPECT_TRUE(labels.count(label)) << where << " " << r.name << " names " << label;
}

TEST(SampleModel, EveryNameInAModelRefersToSomethingThatIsThere) {
  M sample = M::standard();
  for (const M::Model& model : sample.models()) {
    for (const M::Part& part : model.parts) {
      const std::string where = model.name + "/" + part.name;
      std::set<int> nodes = labelsOf(part.nodes), elements = labelsOf(part.elements);
      // Node labels 1, 2, 2 would give a set of two against a list of three.
      EXPECT_EQ(nodes.size(), part.nodes.size()) << where << ": node labels are unique";
      EXPECT_EQ(elements.size(), part.elements.size()) << where << ": element labels are unique";
      for (const M::Element& e : part.elements)
        for (int n : e.nodes) EXPECT_TRUE(nodes.count(n)) << where << " element " << e.label << " node " << n;
      expectWithin(part.nodeSets, nodes, where);
      expectWithin(part.elementSets, elements, where);
      // Surfaces list elements, not nodes, so they are looked up among the element labels.
      expectWithin(part.surfaces, elements, where);
      if (part.dimensions == 2) {
        for (const M::Node& n : part.nodes) EXPECT_EQ(n.z, 0.0) << where << " is planar";
      }
    }
    for (const M::Instance& instance : model.rootAssembly.instances)
      EXPECT_NE(sample.findPart(model.name, instance.part), nullptr) << model.name << " " << instance.name;
    // Pointers keep the identity of the two lists, which the choice of labels below depends on.
    for (const std::vector<M::Region>* regions : {&model.rootAssembly.sets, &model.rootAssembly.surfaces}) {
      for (const M::Region& r : *regions) {
        // Starts as null for each region, so a region naming an unknown instance stops at the
        // assertion instead of using the previous region's part.
        const M::Part* part = nullptr;
        for (const M::Instance& instance : model.rootAssembly.instances)
          if (instance.name == r.instance) part = sample.findPart(model.name, instance.part);
        ASSERT_NE(part, nullptr) << model.name << " " << r.name << " names instance " << r.instance;
        // Comparing addresses tells the lists apart: assembly sets hold node labels, assembly
        // surfaces element labels.
        std::set<int> labels = regions == &model.rootAssembly.sets ? labelsOf(part->nodes) : labelsOf(part->elements);
        expectWithin({r}, labels, model.name + " assembly");
      }
    }
  }
}

TEST(SampleModel, OffersAThreeDimensionalAndAPlanarModel) {
  M sample = M::standard();
  EXPECT_EQ(sample.modelNames(), (std::vector<std::string>{"Bracket", "Profile"}));
  ASSERT_NE(sample.findPart("Bracket", "Plate"), nullptr);
  EXPECT_TRUE(sample.findPart("Bracket", "Plate")->orphanMesh);
  EXPECT_FALSE(sample.findPart("Bracket", "Block")->orphanMesh);
  EXPECT_EQ(sample.findPart("Profile", "Section")->dimensions, 2);
  // Plate exists in Bracket, so this shows that the lookup stays within the named model.
  EXPECT_EQ(sample.findPart("Profile", "Plate"), nullptr);
  EXPECT_EQ(sample.findModel("Gearbox"), nullptr);
  const M::Model* first = sample.findModel("Bracket");
  ASSERT_NE(first, nullptr);
  std::set<int> kinds;
  for (const M::Csys& c : first->rootAssembly.csys) kinds.insert(c.kind);
  // Several systems of one kind would pass; a missing kind or a further one would not.
  EXPECT_EQ(kinds, (std::set<int>{M::CARTESIAN, M::CYLINDRICAL, M::SPHERICAL}));
}

}  // namespace
