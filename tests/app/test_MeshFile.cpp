// Mesh files through Gmsh: the tip numbering of the twelve shapes, other shapes, physical
// groups, sets and surfaces through a save and a reopen, and files that cannot be read or
// written.
#include "GmshElements.h"
#include "zorK_ElementShape.h"
#include "zorK_GmshJob.h"
#include "zorK_GmshSession.h"
#include "zorK_MeshFile.h"
#include "zorK_MeshFormat.h"

#include <gmsh.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
typedef zorK_ModelDatabase M;

const bool workerChosen = (zorK_GmshJob::setProgram(ZORHOST_GMSH_PATH), true);

// The folder is made on the first call and kept in a static, so every test in the process shares
// it. Two tests that use the same file name would overwrite each other's files, so each picks its
// own.
std::string scratchFolder() {
  static std::string folder;
  if (folder.empty()) {
    // An array and not a pointer to a literal, because mkdtemp writes the letters it picks over
    // the six X in place.
    char name[] = "/tmp/zor-meshfile-XXXXXX";
    folder = ::mkdtemp(name);
  }
  return folder;
}

std::string scratch(const std::string& name) { return scratchFolder() + "/" + name; }

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller goes on. What the file held before is replaced.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Takes the file in one go, line ends included. A file that is absent gives an empty string, so
// comparing the result with the expected text also catches a file that has vanished.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A mesh Gmsh makes from a .geo text.
std::string meshFromGeo(const std::string& name, const std::string& geo, int dim) {
  // Gmsh has to be initialised before its other functions are called, so this stands first in each
  // helper that uses them.
  zorK_GmshSession::ensure();
  std::string geoPath = scratch(name + ".geo"), mshPath = scratch(name + ".msh");
  writeText(geoPath, geo);
  // Gmsh keeps its models in one state for the whole process. Clearing before the open and again
  // after the write keeps entities of one test out of the mesh of another.
  gmsh::clear();
  gmsh::open(geoPath);
  gmsh::model::mesh::generate(dim);
  gmsh::write(mshPath);
  gmsh::clear();
  return mshPath;
}

// The first element of the type (a view into the part), or null.
std::unique_ptr<M::Element> elementOfType(const M::Part& part, const std::string& type) {
  for (const M::Element& e : part.elements)
    if (e.type == type) return std::unique_ptr<M::Element>(new M::Element(e));
  return nullptr;
}

zorK_ElementList oneElement(int label, const char* type, std::initializer_list<int> nodes) {
  zorK_ElementList list;
  list.add(label, type, nodes);
  return list;
}

// Looks the name up in one list only, so node sets, element sets and surfaces can be asked
// separately. The pointer is into the given vector, and null means no region has that name.
const M::Region* regionNamed(const std::vector<M::Region>& regions, const std::string& name) {
  for (const M::Region& r : regions)
    if (r.name == name) return &r;
  return nullptr;
}

// The twelve tip pictures as drawn: the corner nodes, and for each midside node (in the
// picture's numbering, from 1) the two corners of the edge it sits on.
struct TipPicture {
  // The name as it stands in an element read from a file.
  const char* type;
  // Gmsh's own number for the same shape, from which elementsFile makes the element.
  int gmshType;
  // Positions in the element's node list, counted from 1, so 1 is taken off before indexing. They
  // are listed in Gmsh's corner order. Line3 has its corners at 1 and 3, because its middle node
  // stands between them in the picture.
  std::vector<int> corners;
  // Keys and corner pairs are positions from 1 as well. In Tri6 the entry {6, {3, 1}} says that
  // the sixth node lies halfway between the third and the first.
  std::map<int, std::pair<int, int>> midside;
};

// The order of the entries matters: an entry's place, counted from 1, is the tip number expected
// of tipOf. Tri6 is the fourth entry and so has tip 4. The test finds the place by subtracting
// addresses, which works because each call returns the same static vector.
const std::vector<TipPicture>& tipPictures() {
  static const std::vector<TipPicture> pictures = {
      {"Line2", 1, {1, 2}, {}},
      {"Line3", 8, {1, 3}, {{2, {1, 3}}}},
      {"Tri3", 2, {1, 2, 3}, {}},
      {"Tri6", 9, {1, 2, 3}, {{4, {1, 2}}, {5, {2, 3}}, {6, {3, 1}}}},
      {"Quad4", 3, {1, 2, 3, 4}, {}},
      {"Quad8", 16, {1, 2, 3, 4}, {{5, {1, 2}}, {6, {2, 3}}, {7, {3, 4}}, {8, {4, 1}}}},
      {"Tet4", 4, {1, 2, 3, 4}, {}},
      {"Tet10", 11, {1, 2, 3, 4}, {{5, {1, 2}}, {6, {2, 3}}, {7, {3, 1}}, {8, {1, 4}}, {9, {2, 4}}, {10, {3, 4}}}},
      {"Wedge6", 6, {1, 2, 3, 4, 5, 6}, {}},
      {"Wedge15",
       18,
       {1, 2, 3, 4, 5, 6},
       {{7, {1, 2}},
        {8, {2, 3}},
        {9, {3, 1}},
        {10, {4, 5}},
        {11, {5, 6}},
        {12, {6, 4}},
        {13, {1, 4}},
        {14, {2, 5}},
        {15, {3, 6}}}},
      {"Hex8", 5, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
      {"Hex20",
       17,
       {1, 2, 3, 4, 5, 6, 7, 8},
       {{9, {1, 2}},
        {10, {2, 3}},
        {11, {3, 4}},
        {12, {4, 1}},
        {13, {5, 6}},
        {14, {6, 7}},
        {15, {7, 8}},
        {16, {8, 5}},
        {17, {1, 5}},
        {18, {2, 6}},
        {19, {3, 7}},
        {20, {4, 8}}}},
  };
  return pictures;
}

// A file with one element of each given Gmsh type, its nodes at Gmsh's reference places
// for the type (shifted apart), node tags from 1 up in Gmsh's order for each element. Each
// element has an entity of its own: Gmsh keeps one element type per entity and family.
std::string elementsFile(const std::string& name, const std::vector<int>& types) {
  zorK_GmshSession::ensure();
  gmsh::clear();
  gmsh::model::add(name);
  int volume = gmsh::model::addDiscreteEntity(3);
  std::vector<std::size_t> nodeTags;
  std::vector<double> coord;
  std::size_t nextNode = 1, nextElement = 1;
  std::vector<std::pair<int, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>>> batches;
  double shift = 0;
  for (int type : types) {
    int dim, count;
    std::vector<double> local;
    GmshElements::referenceElement(type, dim, count, local);
    std::vector<std::size_t> elementNodes;
    for (int k = 0; k < count; ++k) {
      double p[3] = {0, 0, 0};
      for (int c = 0; c < dim; ++c) p[c] = local[k * dim + c];
      nodeTags.push_back(nextNode);
      coord.insert(coord.end(), {p[0] + shift, p[1], p[2] + 1.0});
      elementNodes.push_back(nextNode++);
    }
    shift += 10;
    batches.push_back({type, {{nextElement++}, elementNodes}});
  }
  gmsh::model::mesh::addNodes(3, volume, nodeTags, coord);
  for (const auto& b : batches) {
    int dim, count;
    std::vector<double> local;
    GmshElements::referenceElement(b.first, dim, count, local);
    int entity = dim == 3 && b.first == batches.front().first ? volume : gmsh::model::addDiscreteEntity(dim);
    gmsh::model::mesh::addElementsByType(entity, b.first, b.second.first, b.second.second);
  }
  gmsh::option::setNumber("Mesh.SaveAll", 1);
  std::string path = scratch(name + ".msh");
  gmsh::write(path);
  gmsh::clear();
  return path;
}

TEST(MeshFile, TheTwelveTipShapesLoadInThePicturesNumbering) {
  std::vector<int> types;
  for (const TipPicture& p : tipPictures()) types.push_back(p.gmshType);
  std::string path = elementsFile("tips", types);
  M::Model model;
  std::string error;
  ASSERT_TRUE(zorK_MeshFile::read(path, model, error)) << error;
  const M::Part& part = model.parts.at(0);
  std::map<int, const M::Node*> nodes;
  for (const M::Node& n : part.nodes) nodes[n.label] = &n;
  for (const TipPicture& picture : tipPictures()) {
    SCOPED_TRACE(picture.type);
    const std::unique_ptr<M::Element> e = elementOfType(part, picture.type);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->nodes.size(), picture.corners.size() + picture.midside.size());
    EXPECT_EQ(zorK_ElementShape::tipOf(picture.type), (int)(&picture - &tipPictures()[0]) + 1);
    EXPECT_TRUE(zorK_ElementShape::offered(picture.type));
    // The corners come in Gmsh's corner order, which the pictures share: node tags rise.
    for (size_t c = 1; c < picture.corners.size(); ++c)
      EXPECT_LT(e->nodes[picture.corners[c - 1] - 1], e->nodes[picture.corners[c] - 1]) << "corner " << c + 1;
    for (const auto& mid : picture.midside) {
      const M::Node& m = *nodes.at(e->nodes[mid.first - 1]);
      const M::Node& a = *nodes.at(e->nodes[mid.second.first - 1]);
      const M::Node& b = *nodes.at(e->nodes[mid.second.second - 1]);
      EXPECT_NEAR(m.x, (a.x + b.x) / 2, 1e-12) << "node " << mid.first;
      EXPECT_NEAR(m.y, (a.y + b.y) / 2, 1e-12) << "node " << mid.first;
      EXPECT_NEAR(m.z, (a.z + b.z) / 2, 1e-12) << "node " << mid.first;
    }
  }
}

TEST(MeshFile, OtherShapesLoadButAreNotOffered) {
  // A five-node pyramid, a nine-node quadrilateral and a point.
  std::string path = elementsFile("others", {7, 10, 4});
  M::Model model;
  std::string error;
  ASSERT_TRUE(zorK_MeshFile::read(path, model, error)) << error;
  const M::Part& part = model.parts.at(0);
  for (const char* type : {"Pyramid5", "Quadrilateral9"}) {
    const std::unique_ptr<M::Element> e = elementOfType(part, type);
    ASSERT_NE(e, nullptr) << type;
    EXPECT_FALSE(zorK_ElementShape::offered(type)) << type;
    EXPECT_EQ(zorK_ElementShape::tipOf(type), 0) << type;
  }
  EXPECT_EQ(elementOfType(part, "Pyramid5")->nodes, (std::vector<int>{1, 2, 3, 4, 5})) << "Gmsh's own order";
  EXPECT_TRUE(zorK_ElementShape::offered("Tet4"));
}

// A plate of 2 by 1 with a mesh size of 0.5. Curve 1 is the edge at y = 0. The second curve group
// has a number and no name, so that the name made up for it can be tested.
const char* const PLATE_GEO =
    "Point(1) = {0, 0, 0, 0.5}; Point(2) = {2, 0, 0, 0.5}; Point(3) = {2, 1, 0, 0.5}; Point(4) = {0, 1, 0, 0.5};\n"
    "Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};\n"
    "Curve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};\n"
    "Physical Surface(\"Plate\") = {1}; Physical Curve(\"Bottom\") = {1}; Physical Curve(7) = {3};\n"
    "Physical Point(\"Corner\") = {1};\n";

// The other shapes the model names without asking Gmsh are named, sized and of the
// dimension Gmsh gives them (the prism of 18 nodes aside, which Gmsh cannot describe cleanly).
TEST(MeshFile, TheOtherShapesAreGmshs) {
  zorK_GmshSession::ensure();
  // For each of these type numbers Gmsh's own description is the expected value, so no second
  // table has to be kept here.
  for (int type : {15, 26, 20, 21, 10, 36, 29, 12, 7, 19, 14}) {
    std::string name;
    int dim, order, count, primary;
    std::vector<double> local;
    gmsh::model::mesh::getElementProperties(type, name, dim, order, count, local, primary);
    // Gmsh writes some names with a space before the node count; the shape names have none.
    std::string compact;
    for (char c : name)
      if (c != ' ') compact += c;
    // Gmsh gives the one-node element no count in its name, while the shape table does.
    if (compact == "Point") compact = "Point1";
    const zorK_ElementShape::Shape* shape = zorK_ElementShape::ofGmshType(type);
    ASSERT_NE(shape, nullptr) << type;
    EXPECT_EQ(shape->name, compact) << type;
    EXPECT_EQ(shape->nodes, count) << type;
    EXPECT_EQ(shape->dimension, dim) << type;
    // Compares addresses: looking up by name and by Gmsh number must lead to the same entry, not
    // to two equal ones.
    EXPECT_EQ(zorK_ElementShape::ofName(compact), shape) << type;
  }
  const zorK_ElementShape::Shape* prism = zorK_ElementShape::ofName("Prism18");
  ASSERT_NE(prism, nullptr);
  EXPECT_EQ(prism->nodes, 18);
  // Both lookups answer an unknown key with null, so callers have to test the result before using
  // it.
  EXPECT_EQ(zorK_ElementShape::ofName("Spring2"), nullptr);
  EXPECT_EQ(zorK_ElementShape::ofGmshType(0), nullptr);
}

TEST(MeshFile, AFileIsOneModelNamedAfterItWithPhysicalGroupsAsSets) {
  std::string path = meshFromGeo("plate", PLATE_GEO, 2);
  M::Model model;
  std::string error;
  ASSERT_TRUE(zorK_MeshFile::read(path, model, error)) << error;
  EXPECT_EQ(model.name, "plate");
  ASSERT_EQ(model.parts.size(), 1u);
  const M::Part& part = model.parts[0];
  EXPECT_EQ(part.name, "plate");
  EXPECT_TRUE(part.orphanMesh);
  EXPECT_EQ(part.dimensions, 2) << "no solid, every node at z = 0";
  ASSERT_EQ(model.rootAssembly.instances.size(), 1u);
  EXPECT_EQ(model.rootAssembly.instances[0].part, "plate");

  std::map<int, const M::Node*> nodes;
  for (const M::Node& n : part.nodes) nodes[n.label] = &n;
  // Nodes with the same label would fall together in the map and make it smaller than the list.
  EXPECT_EQ(nodes.size(), part.nodes.size()) << "each node once";
  const M::Region* bottom = regionNamed(part.nodeSets, "Bottom");
  ASSERT_NE(bottom, nullptr);
  // The bottom edge is 2 long with a mesh size of 0.5, which makes 4 segments and so 5 nodes, both
  // ends included.
  EXPECT_GE(bottom->labels.size(), 5u);
  for (int label : bottom->labels) EXPECT_EQ(nodes.at(label)->y, 0.0) << label;
  const M::Region* plate = regionNamed(part.elementSets, "Plate");
  ASSERT_NE(plate, nullptr);
  // The group covers the plate's only surface, so its set must have as many labels as there are
  // triangles. Each comparison adds 0 or 1.
  size_t triangles = 0;
  for (const M::Element& e : part.elements) triangles += e.type == "Tri3";
  EXPECT_EQ(plate->labels.size(), triangles);
  // The made-up name holds the group's dimension, 1 for a curve, and then its number, 7.
  EXPECT_NE(regionNamed(part.nodeSets, "Group-1-7"), nullptr) << "an unnamed group";
  const M::Region* corner = regionNamed(part.nodeSets, "Corner");
  ASSERT_NE(corner, nullptr);
  ASSERT_EQ(corner->labels.size(), 1u);
  EXPECT_EQ(nodes.at(corner->labels[0])->x, 0.0);
  EXPECT_EQ(regionNamed(part.elementSets, "Corner"), nullptr) << "a point group has nodes only";
}

TEST(MeshFile, SetsAndSurfacesSurviveSavingAndReopeningInOurReaderAndGmshs) {
  std::string path = meshFromGeo(
      "block", "SetFactory(\"OpenCASCADE\"); Box(1) = {0, 0, 0, 1, 1, 2}; Mesh.CharacteristicLengthMax = 0.5;\n"
               "Physical Volume(\"Solid\") = {1}; Physical Surface(\"Base\") = {5};\n",
      3);
  M::Model model;
  std::string error;
  ASSERT_TRUE(zorK_MeshFile::read(path, model, error)) << error;
  M::Part& part = model.parts[0];
  EXPECT_EQ(part.dimensions, 3);
  // What procedures add: a surface of some elements, a node set and an element set, and a
  // node moved.
  std::vector<int> some;
  for (size_t i = 0; i < part.elements.size(); i += 3) some.push_back(part.elements[i].label);
  part.surfaces.push_back({"Outer-Faces", some, ""});
  // ... and one of faces: the second face of a few elements, the first of the others.
  std::vector<int> faceNumbers;
  for (size_t i = 0; i < some.size(); ++i) faceNumbers.push_back(i % 4 == 0 ? 2 : 1);
  part.surfaces.push_back({"Top-Faces", some, "", faceNumbers});
  part.nodeSets.push_back({"Picked", {part.nodes[0].label, part.nodes[2].label}, ""});
  part.elementSets.push_back({"Every-Third", some, ""});
  part.nodes[1].x += 0.25;

  std::string saved = scratch("block-saved.msh");
  ASSERT_TRUE(zorK_MeshFile::write(model, saved, error)) << error;

  M::Model again;
  ASSERT_TRUE(zorK_MeshFile::read(saved, again, error)) << error;
  EXPECT_EQ(again.name, "block-saved");
  const M::Part& back = again.parts[0];
  std::map<int, std::vector<double>> before, after;
  for (const M::Node& n : part.nodes) before[n.label] = {n.x, n.y, n.z};
  for (const M::Node& n : back.nodes) after[n.label] = {n.x, n.y, n.z};
  EXPECT_EQ(before, after);
  std::map<int, std::pair<std::string, std::vector<int>>> elementsBefore, elementsAfter;
  for (const M::Element& e : part.elements) elementsBefore[e.label] = {e.type.name(), e.nodes.vector()};
  for (const M::Element& e : back.elements) elementsAfter[e.label] = {e.type.name(), e.nodes.vector()};
  EXPECT_EQ(elementsBefore, elementsAfter);
  auto asSets = [](const std::vector<M::Region>& regions) {
    std::map<std::string, std::set<int>> out;
    for (const M::Region& r : regions) out[r.name].insert(r.labels.begin(), r.labels.end());
    return out;
  };
  EXPECT_EQ(asSets(part.nodeSets), asSets(back.nodeSets));
  EXPECT_EQ(asSets(part.elementSets), asSets(back.elementSets));
  EXPECT_EQ(asSets(part.surfaces), asSets(back.surfaces));
  // Each surface's faces as they were: by element, the face (none for a whole element).
  auto asFaces = [](const std::vector<M::Region>& regions) {
    std::map<std::string, std::map<int, int>> out;
    for (const M::Region& r : regions)
      for (size_t i = 0; i < r.labels.size(); ++i) out[r.name][r.labels[i]] = r.faces.empty() ? 0 : r.faces[i];
    return out;
  };
  EXPECT_EQ(asFaces(part.surfaces), asFaces(back.surfaces));
  const M::Region* outer = regionNamed(back.surfaces, "Outer-Faces");
  ASSERT_NE(outer, nullptr);
  EXPECT_TRUE(outer->faces.empty()) << "a surface of whole elements stays one";

  // Gmsh's own reading of the saved file.
  zorK_GmshSession::ensure();
  gmsh::clear();
  gmsh::open(saved);
  std::vector<std::size_t> tags;
  std::vector<double> coord, parametric;
  gmsh::model::mesh::getNodes(tags, coord, parametric);
  EXPECT_EQ(std::set<std::size_t>(tags.begin(), tags.end()).size(), part.nodes.size());
  std::vector<int> types;
  std::vector<std::vector<std::size_t>> elementTags, elementNodes;
  gmsh::model::mesh::getElements(types, elementTags, elementNodes);
  size_t elements = 0;
  for (const auto& t : elementTags) elements += t.size();
  EXPECT_EQ(elements, part.elements.size());
  std::vector<int> views;
  gmsh::view::getTags(views);
  std::set<std::string> viewNames;
  for (int v : views) {
    std::string name;
    gmsh::option::getString("View[" + std::to_string(gmsh::view::getIndex(v)) + "].Name", name);
    viewNames.insert(name);
  }
  EXPECT_EQ(viewNames, (std::set<std::string>{"surface Outer-Faces", "surface Top-Faces", "node set Picked",
                                               "element set Every-Third"}));
  // The sets of the file's groups (an element set and the node set of its nodes) stay Gmsh's
  // physical groups, with their elements.
  std::map<std::string, std::size_t> groupSizes;
  gmsh::vectorpair groups;
  gmsh::model::getPhysicalGroups(groups);
  for (const auto& g : groups) {
    std::string name;
    gmsh::model::getPhysicalName(g.first, g.second, name);
    std::vector<int> entities;
    gmsh::model::getEntitiesForPhysicalGroup(g.first, g.second, entities);
    for (int entity : entities) {
      std::vector<int> t;
      std::vector<std::vector<std::size_t>> tags, nodes;
      gmsh::model::mesh::getElements(t, tags, nodes, g.first, entity);
      for (const auto& list : tags) groupSizes[std::to_string(g.first) + " " + name] += list.size();
    }
  }
  EXPECT_EQ(groupSizes, (std::map<std::string, std::size_t>{{"3 Solid", regionNamed(part.elementSets, "Solid")->labels.size()},
                                                           {"2 Base", regionNamed(part.elementSets, "Base")->labels.size()}}));
  gmsh::clear();
}

// A file opened in each format Gmsh writes, edited, saved under its name and reopened, by us
// and by Gmsh: the saved file is of the format it was opened in (binary stays binary; a version
// Gmsh does not write goes to the nearest it does, and the save says so) and holds what the
// model held: every coordinate to the bit where the format keeps them so, to 16 digits in
// ASCII; the sets where the format keeps them, and a note naming them where it does not.
TEST(MeshFile, ASaveKeepsTheFormatTheFileWasOpenedIn) {
  const struct {
    double version;  // 0: not a .msh file
    bool binary;
    const char* extension;
    const char* opened;
    const char* saved;
  } cases[] = {
      {2.2, false, ".msh", "msh 2.2 ASCII", "msh 4.1 ASCII"},   {2.2, true, ".msh", "msh 2.2 binary", "msh 4.1 binary"},
      {4.0, false, ".msh", "msh 4.0 ASCII", "msh 4.0 ASCII"},   {4.1, false, ".msh", "msh 4.1 ASCII", "msh 4.1 ASCII"},
      {4.1, true, ".msh", "msh 4.1 binary", "msh 4.1 binary"},  {3.0, true, ".msh", "msh 3.0 binary", "msh 4.1 binary"},
      {0, false, ".unv", "unv", "unv"},
  };
  const std::string made = meshFromGeo("formats-plate", PLATE_GEO, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    const std::string path = scratch(std::string("kept-") + std::to_string(&c - cases) + c.extension);
    std::string error;
    if (c.version > 0) {
      zorK_GmshSession::ensure();
      gmsh::clear();
      gmsh::open(made);
      gmsh::option::setNumber("Mesh.MshFileVersion", c.version);
      gmsh::option::setNumber("Mesh.Binary", c.binary ? 1 : 0);
      gmsh::write(path);
      gmsh::option::setNumber("Mesh.MshFileVersion", 4.1);
      gmsh::option::setNumber("Mesh.Binary", 0);
      gmsh::clear();
    } else {
      // (Gmsh's own .unv of the plate, with its groups of points, crashes Gmsh's reader.)
      M::Model plate;
      ASSERT_TRUE(zorK_MeshFile::read(made, plate, error)) << error;
      zorK_ElementList& e = plate.parts[0].elements;
      e.removeIf([&](size_t i) { return e.type(i) == "Point1"; });
      ASSERT_TRUE(zorK_MeshFile::write(plate, path, error)) << error;
    }

    M::Model model;
    zorK_MeshFile::Outcome opened;
    ASSERT_TRUE(zorK_MeshFile::read(path, model, error, &opened)) << error;
    EXPECT_EQ(opened.format.name(), c.opened);
    // The point elements of the corners: a .unv file holds none.
    zorK_ElementList& elements = model.parts[0].elements;
    elements.removeIf([&](size_t i) { return elements.type(i) == "Point1"; });
    M::Part& part = model.parts[0];
    part.nodes[1].x += 1.0 / 3.0;
    part.nodes[2].y = 0.1234567890123456789;
    part.nodeSets.push_back({"Picked", {part.nodes[0].label, part.nodes[2].label}, ""});
    part.elementSets.push_back({"First", {part.elements[0].label}, ""});

    std::string change;
    const zorK_MeshFormat format = zorK_MeshFormat::forSaving(path, opened.format, &change);
    zorK_MeshFile::Outcome saved;
    ASSERT_TRUE(zorK_MeshFile::write(model, path, format, error, zorK_MeshFile::Worker(), &saved)) << error;
    EXPECT_EQ(zorK_MeshFormat::ofFile(path).name(), c.saved);
    EXPECT_EQ(saved.format.name(), c.saved);
    EXPECT_EQ(change.empty(), std::string(c.opened) == c.saved) << change;
    const bool regions = format.keepsRegions();
    EXPECT_EQ(saved.notes.empty(), regions);
    if (!regions) {
      ASSERT_EQ(saved.notes.size(), 1u);
      EXPECT_EQ(saved.notes[0].rfind("a unv file keeps no sets or surfaces: ", 0), 0u) << saved.notes[0];
      EXPECT_NE(saved.notes[0].find("Picked"), std::string::npos) << saved.notes[0];
    }

    // Ours.
    M::Model back;
    ASSERT_TRUE(zorK_MeshFile::read(path, back, error)) << error;
    std::map<int, std::vector<double>> before, after;
    for (const M::Node& n : part.nodes) before[n.label] = {n.x, n.y, n.z};
    for (const M::Node& n : back.parts[0].nodes) after[n.label] = {n.x, n.y, n.z};
    ASSERT_EQ(before.size(), after.size());
    for (const auto& n : before)
      for (int k = 0; k < 3; ++k) {
        const double was = n.second[k], is = after[n.first][k];
        if (format.keepsEveryBit())
          EXPECT_EQ(is, was) << "node " << n.first;
        else
          EXPECT_LE(std::fabs(is - was), 1e-15 * std::max(1.0, std::fabs(was))) << "node " << n.first;
      }
    std::map<int, std::pair<std::string, std::vector<int>>> elementsBefore, elementsAfter;
    for (const M::Element& e : part.elements) elementsBefore[e.label] = {e.type.name(), e.nodes.vector()};
    for (const M::Element& e : back.parts[0].elements) elementsAfter[e.label] = {e.type.name(), e.nodes.vector()};
    EXPECT_EQ(elementsBefore, elementsAfter);
    auto asSets = [](const std::vector<M::Region>& regions) {
      std::map<std::string, std::set<int>> out;
      for (const M::Region& r : regions) out[r.name].insert(r.labels.begin(), r.labels.end());
      return out;
    };
    if (regions) {
      EXPECT_EQ(asSets(back.parts[0].nodeSets), asSets(part.nodeSets));
      EXPECT_EQ(asSets(back.parts[0].elementSets), asSets(part.elementSets));
    } else {
      EXPECT_TRUE(back.parts[0].nodeSets.empty());
      EXPECT_TRUE(back.parts[0].elementSets.empty());
    }

    // Gmsh's.
    gmsh::clear();
    gmsh::open(path);
    std::vector<std::size_t> tags;
    std::vector<double> coord, parametric;
    gmsh::model::mesh::getNodes(tags, coord, parametric);
    EXPECT_EQ(tags.size(), part.nodes.size());
    for (size_t i = 0; i < tags.size(); ++i) {
      if ((int)tags[i] == part.nodes[2].label) {
        EXPECT_NEAR(coord[3 * i + 1], 0.1234567890123456789, 1e-16);
      }
    }
    std::vector<int> types;
    std::vector<std::vector<std::size_t>> elementTags, elementNodes;
    gmsh::model::mesh::getElements(types, elementTags, elementNodes);
    std::size_t count = 0;
    for (const auto& t : elementTags) count += t.size();
    EXPECT_EQ(count, part.elements.size());
    gmsh::clear();
  }
}

TEST(MeshFile, AFileThatCannotBeReadGivesOneMessageAndLeavesTheModel) {
  writeText(scratch("words.msh"), "this is no mesh at all\n");
  std::string good = meshFromGeo("good", PLATE_GEO, 2);
  std::string text = readText(good);
  writeText(scratch("cut.msh"), text.substr(0, text.find("$Nodes") + 40));
  writeText(scratch("empty.msh"), "");
  writeText(scratch("junk.msh"), "\x01\x02garbage");
  writeText(scratch("bad.geo"), "Point(1) = {0, 0, 0};\nPoint(2) = {1, 0, 0 oops};\n");
  ::mkdir(scratch("folder.msh").c_str(), 0700);
  // One triangle whose second node lies at the given x.
  auto triangleAt = [](const char* x) {
    return std::string("$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n2 ") + x +
           " 0 0\n3 0 1 0\n$EndNodes\n$Elements\n1\n1 2 2 0 1 1 2 3\n$EndElements\n";
  };
  writeText(scratch("far.msh"), triangleAt("2e15"));
  writeText(scratch("huge.msh"), triangleAt("1e308"));
  writeText(scratch("limit.msh"), triangleAt("1e15"));
  // A STEP file cut short: OpenCASCADE, which reads it for Gmsh, stops at the cut (and keeps
  // some blocks: the leak check of a sanitizer build's worker finds them).
  writeText(scratch("cut.step"),
            "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('a box'),'2;1');\n"
            "FILE_NAME('box','2026-01-01T00:00:00',('zor'),('zor'),'zor','zor','');\n"
            "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n"
            "#1 = APPLICATION_PROTOCOL_DEFINITION('international standard',\n  'automotive_design',2000,#2);\n"
            "#2 = APPLICATION_CONTEXT(\n  'core data");
  const std::string rule = "A node coordinate is a finite number from -1e+15 to 1e+15.";
  const struct {
    std::string file;
    std::string reason;  // a part of the message after the file's name
  } cases[] = {
      {scratch("missing.msh"), "No such file"},
      {scratch("words.msh"), "it is not a .msh file Gmsh can read: read as a Gmsh geometry script instead, it "},
      {scratch("junk.msh"), "it is not a .msh file Gmsh can read: read as a Gmsh geometry script instead, it has a "
                            "syntax error at \"\\x01\""},
      {scratch("bad.geo"), "line 2 of the geometry script: a syntax error at \"oops\""},
      {scratch("cut.msh"), ""},
      {scratch("empty.msh"), ""},
      {scratch("folder.msh"), "not a file"},
      {scratch("far.msh"), "node 2 lies at (2e+15, 0, 0). " + rule},
      {scratch("huge.msh"), "node 2 lies at (1e+308, 0, 0). " + rule},
      {scratch("cut.step"), "Could not read file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    M::Model model;
    model.name = "Untouched";
    model.parts.push_back({"Kept", true, 3, {{1, 1, 2, 3}}, {}, {}, {}, {}});
    std::string error;
    EXPECT_FALSE(zorK_MeshFile::read(c.file, model, error));
    EXPECT_EQ(error.rfind("Cannot open " + c.file + ": ", 0), 0u) << error;
    EXPECT_GT(error.size(), ("Cannot open " + c.file + ": ").size()) << "a reason";
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(model.name, "Untouched");
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.parts[0].nodes.size(), 1u);
  }
  // And the next good file reads as if nothing had happened, a geometry script too (which Gmsh
  // reads with the reader the refused files stopped); a node at the limit is taken.
  M::Model model;
  std::string error;
  EXPECT_TRUE(zorK_MeshFile::read(good, model, error)) << error;
  writeText(scratch("again.geo"), PLATE_GEO);
  EXPECT_FALSE(zorK_MeshFile::read(scratch("junk.msh"), model, error));
  EXPECT_TRUE(zorK_MeshFile::read(scratch("again.geo"), model, error)) << error;
  EXPECT_FALSE(model.parts.empty() || model.parts[0].nodes.empty());
  EXPECT_TRUE(zorK_MeshFile::read(scratch("limit.msh"), model, error)) << error;
}

// Gmsh's reasons in this program's words: a file that is no mesh of its format (which Gmsh
// then reads as a geometry script), a geometry script with an error, a file Gmsh cannot load.
TEST(MeshFile, GmshsReasonsAreToldInTheProgramsWords) {
  const struct {
    const char* path;
    const char* gmsh;
    const char* told;
  } cases[] = {
      {"/d/t1.msh", "'/d/t1.msh', line 0: syntax error ()",
       "it is not a .msh file Gmsh can read: read as a Gmsh geometry script instead, it has a syntax error"},
      {"/d/t1.msh", "'/d/t1.msh', line 1: syntax error (\x01)",
       "it is not a .msh file Gmsh can read: read as a Gmsh geometry script instead, it has a syntax error at "
       "\"\\x01\""},
      {"/d/t1.msh", "'/d/t1.msh', line 1: Unknown variable 'world'",
       "it is not a .msh file Gmsh can read: read as a Gmsh geometry script instead, it fails at line 1: Unknown "
       "variable 'world'"},
      {"/d/part.stl", "'/d/part.stl', line 3: syntax error (solid)",
       "it is not a .stl file Gmsh can read: read as a Gmsh geometry script instead, it has a syntax error at "
       "\"solid\""},
      {"/d/mesh", "'/d/mesh', line 2: syntax error (x)",
       "it is not a mesh file Gmsh can read: read as a Gmsh geometry script instead, it has a syntax error at \"x\""},
      {"/d/ring.geo", "'/d/ring.geo', line 12: syntax error (Pointt)",
       "line 12 of the geometry script: a syntax error at \"Pointt\""},
      {"/d/ring.geo", "'/d/ring.geo', line 4: Unknown variable 'r'", "line 4 of the geometry script: Unknown variable 'r'"},
      {"/d/t1.msh", "Error loading '/d/t1.msh'", "Gmsh cannot read it as a .msh file"},
      // Another file's name, no line number, or a reason of another kind: Gmsh's words as they are.
      {"/d/t1.msh", "'/d/other.geo', line 1: syntax error (x)", "'/d/other.geo', line 1: syntax error (x)"},
      {"/d/t1.msh", "'/d/t1.msh', line x: syntax error ()", "'/d/t1.msh', line x: syntax error ()"},
      {"/d/t1.msh", "Unknown mesh format", "Unknown mesh format"},
      {"/d/t1.msh", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gmsh);
    EXPECT_EQ(zorK_MeshFile::unreadReason(c.path, c.gmsh), c.told);
  }
}

TEST(MeshFile, ASaveThatFailsLeavesTheOldFileAsItWas) {
  std::string target = scratch("kept.msh");
  writeText(target, "the old file\n");
  M::Model twoParts;
  twoParts.name = "two";
  twoParts.parts.push_back({"A", true, 3, {{1, 0, 0, 0}}, {}, {}, {}, {}});
  twoParts.parts.push_back({"B", true, 3, {{1, 0, 0, 0}}, {}, {}, {}, {}});
  M::Model oddElement;
  oddElement.name = "odd";
  oddElement.parts.push_back({"A", true, 3, {{1, 0, 0, 0}, {2, 1, 0, 0}}, oneElement(1, "Spring2", {1, 2}), {}, {}, {}});
  M::Model fine;
  fine.name = "fine";
  fine.parts.push_back({"A", true, 3, {{1, 0, 0, 0}, {2, 1, 0, 0}}, oneElement(1, "Line2", {1, 2}), {}, {}, {}});
  const struct {
    const M::Model* model;
    std::string path;
    std::string reason;
  } cases[] = {
      {&twoParts, target, "2 parts"},
      {&oddElement, target, "Spring2"},
      {&fine, scratch("no-such-folder/kept.msh"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(zorK_MeshFile::write(*c.model, c.path, error));
    EXPECT_EQ(error.rfind("Cannot save " + c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find(".saving"), std::string::npos) << "the user's file is named, not ours: " << error;
    EXPECT_EQ(readText(target), "the old file\n");
  }
  // Nothing was left behind in the folder but the old file and what other cases made.
  std::string error;
  ASSERT_TRUE(zorK_MeshFile::write(fine, target, error)) << error;
  M::Model back;
  ASSERT_TRUE(zorK_MeshFile::read(target, back, error)) << error;
  EXPECT_EQ(back.parts[0].elements.size(), 1u);
  struct stat info;
  EXPECT_NE(::stat(scratch(".kept.saving-" + std::to_string(::getpid()) + ".msh").c_str(), &info), 0);
}

TEST(MeshFile, TheModelNameIsTheFileNameWithoutFolderAndExtension) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"/a/b/bracket.msh", "bracket"}, {"bracket.v2.msh", "bracket.v2"}, {"noext", "noext"},
               {"/x.y/plain", "plain"},         {".hidden", ".hidden"}};
  for (const auto& c : cases) EXPECT_EQ(zorK_MeshFile::modelNameOf(c.path), c.name) << c.path;
}

// The descriptors this process has open.
int openDescriptors() {
  int n = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (::readdir(dir)) ++n;
    ::closedir(dir);
  }
  return n;
}

// A .geo that waits for ever: it includes a named pipe nobody writes to.
std::string hangingGeo(const std::string& name) {
  const std::string fifo = scratch(name + "-pipe.geo");
  ::unlink(fifo.c_str());
  EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  writeText(scratch(name + ".geo"), "Point(1) = {0, 0, 0};\nInclude \"" + fifo + "\";\n");
  return scratch(name + ".geo");
}

zorK_MeshFile::Worker withLimits(double seconds, unsigned long memoryMB = 0) {
  zorK_MeshFile::Worker worker;
  worker.limits.seconds = seconds;
  worker.limits.memoryMB = memoryMB;
  return worker;
}

// Files that end Gmsh's run, or would end ours if Gmsh read them here: each ends the worker
// only, with a message naming the file and what happened; the model open before stays, and the
// next file reads as if nothing had happened.
TEST(MeshFile, WhatAFileDoesToGmshEndsTheWorkerOnly) {
  // A msh 4.0 file whose $Nodes announces 21 nodes and gives four: Gmsh frees memory it does
  // not own after refusing it.
  writeText(scratch("announced.msh"),
            "$MeshFormat\n4 0 8\n$EndMeshFormat\n$Nodes\n1 21\n1 2 0 4\n1 0 0 0\n2 1 0 0\n3 1 1 0\n");
  writeText(scratch("exits.geo"), "Point(1) = {0, 0, 0};\nExit;\n");
  writeText(scratch("self.geo"), "Include \"" + scratch("self.geo") + "\";\n");
  writeText(scratch("hungry.geo"), "a[] = {1:300000000};\nPoint(1) = {0, 0, 0};\n");
  const std::string hanging = hangingGeo("hangs");
  zorK_MeshFile::Worker crashes = withLimits(600);
  crashes.run = [](zorK_GmshJob& job, const std::string&) {
    ::kill(job.workerPid(), SIGSEGV);
    job.wait();
  };
  const struct {
    std::string file;
    zorK_MeshFile::Worker worker;
    std::string reason;
  } cases[] = {
      {scratch("announced.msh"), withLimits(600), "Could not read nodes"},
      {scratch("exits.geo"), withLimits(600), "it ends Gmsh's run before the end (it asks Gmsh to exit)"},
      {scratch("self.geo"), withLimits(600),
       "it opens files until no more can be open (256); a file that includes itself does that"},
      {hanging, withLimits(0.2), "Gmsh took longer than the 0.2 s it may take, and was stopped"},
      {scratch("hungry.geo"), withLimits(600, 200), "Gmsh needs more memory than the 200 MB it may use"},
      {hanging, crashes, "Gmsh crashed on it (Segmentation fault, signal 11)"},
  };
  const int descriptors = openDescriptors();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    M::Model model;
    model.name = "Untouched";
    model.parts.push_back({"Kept", true, 3, {{1, 1, 2, 3}}, {}, {}, {}, {}});
    std::string error;
    zorK_MeshFile::Outcome outcome;
    EXPECT_FALSE(zorK_MeshFile::read(c.file, model, error, &outcome, c.worker));
    EXPECT_EQ(error.rfind("Cannot open " + c.file + ": " + c.reason, 0), 0u) << error;
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(model.name, "Untouched");
    EXPECT_EQ(model.parts.at(0).nodes.size(), 1u);
    EXPECT_EQ(openDescriptors(), descriptors) << "nothing of the worker stays open here";
  }
  M::Model model;
  std::string error;
  EXPECT_TRUE(zorK_MeshFile::read(meshFromGeo("after", PLATE_GEO, 2), model, error)) << error;
  EXPECT_TRUE(zorK_MeshFile::write(model, scratch("after-saved.msh"), error)) << error;
}

TEST(MeshFile, ACancelledReadLeavesTheModelAndSaysSo) {
  zorK_MeshFile::Worker cancels = withLimits(600);
  cancels.run = [](zorK_GmshJob& job, const std::string&) { job.cancel(); };
  M::Model model;
  model.name = "Untouched";
  std::string error;
  zorK_MeshFile::Outcome outcome;
  const std::string file = hangingGeo("cancelled");
  EXPECT_FALSE(zorK_MeshFile::read(file, model, error, &outcome, cancels));
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(error, "Cannot open " + file + ": cancelled");
  EXPECT_EQ(model.name, "Untouched");
}

// A .geo is a program: what it asks the system to do is not done, and each request is told,
// by name. The rest of the program runs: its mesh is opened.
TEST(MeshFile, WhatAGeoAsksOfTheSystemIsNotDoneAndIsTold) {
  const std::string ran = scratch("ran"), printed = scratch("printed.txt"), folder = scratch("made"),
                    saved = scratch("saved.msh");
  writeText(scratch("asks.geo"), "SystemCall \"touch " + ran + "\";\nPrintf(\"hello\") > \"" + printed +
                                     "\";\nCreateDir \"" + folder + "\";\n" + PLATE_GEO + "Save \"" + saved + "\";\n");
  M::Model model;
  std::string error;
  zorK_MeshFile::Outcome outcome;
  ASSERT_TRUE(zorK_MeshFile::read(scratch("asks.geo"), model, error, &outcome)) << error;
  EXPECT_FALSE(model.parts.at(0).elements.empty());
  struct stat info;
  for (const std::string& path : {ran, printed, folder, saved}) EXPECT_NE(::stat(path.c_str(), &info), 0) << path;
  ASSERT_EQ(outcome.notes.size(), 1u);
  EXPECT_EQ(outcome.notes[0], "it asks the system to run \"touch " + ran + "\", to write " + printed +
                                  ", to make the folder " + folder + " and to write " + saved + ", which was not done");
  // Refused in a file that then fails, it is part of the message.
  writeText(scratch("asks-and-fails.geo"), "SystemCall \"touch " + ran + "\";\nPoint(1) = {0, 0, 0};\n");
  EXPECT_FALSE(zorK_MeshFile::read(scratch("asks-and-fails.geo"), model, error));
  EXPECT_EQ(error, "Cannot open " + scratch("asks-and-fails.geo") + ": Gmsh finds no mesh in it; it asks the system "
                   "to run \"touch " + ran + "\", which was not done");
  EXPECT_NE(::stat(ran.c_str(), &info), 0);
}

// Each change the reading makes to what a file says is told once, with the first numbers.
TEST(MeshFile, WhatTheReadingChangesOfAFileIsTold) {
  const std::string version2 =
      "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n6\n1 0 0 0\n2 1 0 0\n3 0 1 0\n3 0 2 0\n4 1 1 0\n9 5 5 5\n"
      "$EndNodes\n$Elements\n4\n0 2 2 0 1 1 2 3\n5 2 2 0 1 2 4 3\n5 2 2 0 1 1 2 4\n7 1 2 0 1 1 2\n$EndElements\n";
  const std::string version4 =
      "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 6 1 9\n2 1 0 6\n1\n2\n3\n3\n4\n9\n0 0 0\n1 0 0\n0 1 0\n0 2 0\n"
      "1 1 0\n5 5 5\n$EndNodes\n$Elements\n1 3 0 5\n2 1 2 3\n0 1 2 3\n5 2 4 3\n5 1 2 4\n$EndElements\n";
  const std::string clean = meshFromGeo("clean", PLATE_GEO, 2);
  writeText(scratch("changed-2.msh"), version2);
  writeText(scratch("changed-4.msh"), version4);
  const struct {
    std::string file;
    std::vector<std::string> notes;
    std::map<int, std::vector<double>> places;  // nodes whose place is checked
  } cases[] = {
      {scratch("changed-2.msh"),
       {"1 node number is given more than once, and Gmsh keeps one place of each (the last): 3",
        "1 node is left out: 9 (Gmsh keeps no node of a version 2 file that no element uses)",
        "element 0 is numbered 1 (Gmsh numbers elements from 1)",
        "1 element number is given more than once, and Gmsh keeps fewer elements of it: 5"},
       {{3, {0, 2, 0}}}},
      {scratch("changed-4.msh"),
       {"element 0 is numbered 1 (Gmsh numbers elements from 1)",
        "1 node number is given more than once at different places, and each keeps the last: 3",
        "1 element number is given more than once: 5; the later element is numbered 6"},
       {{3, {0, 2, 0}}, {9, {5, 5, 5}}}},
      {clean, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    M::Model model;
    std::string error;
    zorK_MeshFile::Outcome outcome;
    ASSERT_TRUE(zorK_MeshFile::read(c.file, model, error, &outcome)) << error;
    EXPECT_EQ(outcome.notes, c.notes);
    std::map<int, const M::Node*> nodes;
    for (const M::Node& n : model.parts[0].nodes) nodes[n.label] = &n;
    EXPECT_EQ(nodes.size(), model.parts[0].nodes.size()) << "each node once";
    for (const auto& p : c.places) {
      ASSERT_TRUE(nodes.count(p.first)) << p.first;
      EXPECT_EQ((std::vector<double>{nodes[p.first]->x, nodes[p.first]->y, nodes[p.first]->z}), p.second);
    }
    std::set<int> elements;
    for (const M::Element& e : model.parts[0].elements) EXPECT_TRUE(elements.insert(e.label).second) << e.label;
  }
}

// The names in a folder.
std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(dir))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    ::closedir(dir);
  }
  return names;
}

std::string freshFolder(const std::string& name) {
  const std::string folder = scratch(name);
  ::mkdir(folder.c_str(), 0700);
  return folder;
}

M::Model lineModel() {
  M::Model fine;
  fine.name = "fine";
  fine.parts.push_back({"A", true, 3, {{1, 0, 0, 0}, {2, 1, 0, 0}}, oneElement(1, "Line2", {1, 2}), {}, {}, {}});
  return fine;
}

// Only formats that keep the mesh whole are written; the others are refused before anything is
// written, and leave nothing behind.
TEST(MeshFile, OnlyFormatsThatKeepTheMeshAreSaved) {
  const std::string folder = freshFolder("formats");
  for (const char* extension : {".geo_unrolled", ".neu", ".p3d", ".celum", ".vtk", ".stl", ".bdf", ".mesh", ""}) {
    SCOPED_TRACE(extension);
    std::string path = folder + "/model" + extension, error;
    EXPECT_FALSE(zorK_MeshFile::write(lineModel(), path, error));
    EXPECT_EQ(error.rfind("Cannot save " + path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("save it as .msh or .unv"), std::string::npos) << error;
    EXPECT_EQ(namesIn(folder), std::set<std::string>()) << "nothing written";
  }
  // The two that are kept read back as they were saved, numbers and places.
  std::string path = meshFromGeo("kept", "SetFactory(\"OpenCASCADE\"); Box(1) = {0, 0, 0, 1, 1, 2};\n"
                                         "Mesh.CharacteristicLengthMax = 0.5; Mesh.ElementOrder = 2;\n", 3), error;
  M::Model model;
  ASSERT_TRUE(zorK_MeshFile::read(path, model, error)) << error;
  // The box's corners come as point elements, which a .unv file does not hold.
  zorK_ElementList& elements = model.parts[0].elements;
  elements.removeIf([&](size_t i) { return elements.type(i) == "Point1"; });
  for (const char* extension : {".msh", ".unv"}) {
    SCOPED_TRACE(extension);
    const std::string saved = folder + "/kept" + extension;
    ASSERT_TRUE(zorK_MeshFile::write(model, saved, error)) << error;
    M::Model back;
    ASSERT_TRUE(zorK_MeshFile::read(saved, back, error)) << error;
    std::map<int, std::vector<double>> before, after;
    for (const M::Node& n : model.parts[0].nodes) before[n.label] = {n.x, n.y, n.z};
    for (const M::Node& n : back.parts[0].nodes) after[n.label] = {n.x, n.y, n.z};
    EXPECT_EQ(before, after);
    std::map<int, std::pair<std::string, std::vector<int>>> elementsBefore, elementsAfter;
    for (const M::Element& e : model.parts[0].elements) elementsBefore[e.label] = {e.type.name(), e.nodes.vector()};
    for (const M::Element& e : back.parts[0].elements) elementsAfter[e.label] = {e.type.name(), e.nodes.vector()};
    EXPECT_EQ(elementsBefore, elementsAfter);
  }
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"kept.msh", "kept.unv"}));
  // What a .unv file cannot hold is refused by name.
  M::Model withPoint = lineModel();
  withPoint.parts[0].elements.add(7, "Point1", {1});
  EXPECT_FALSE(zorK_MeshFile::write(withPoint, folder + "/point.unv", error));
  EXPECT_EQ(error, "Cannot save " + folder + "/point.unv: a .unv file holds no Point1 element (element 7); save it as .msh");
}

// A save goes through links to the file they name, keeps its mode and owner, and refuses a
// file that is not a regular one or may not be written; a refusal names the user's file and
// the reason, and leaves everything as it was.
TEST(MeshFile, ASaveWritesThroughLinksAndKeepsModeAndOwner) {
  const std::string folder = freshFolder("links");
  const std::string target = folder + "/target.msh";
  writeText(target, "old\n");
  ::chmod(target.c_str(), 0600);
  ASSERT_EQ(::symlink("target.msh", (folder + "/link.msh").c_str()), 0);
  ASSERT_EQ(::symlink("link.msh", (folder + "/link-to-link.msh").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/full", (folder + "/full.msh").c_str()), 0);
  writeText(folder + "/locked.msh", "locked\n");
  ::chmod((folder + "/locked.msh").c_str(), 0444);
  const bool root = ::geteuid() == 0;  // then the file's owner is another user's
  if (root) {
    ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
  }
  std::string error;
  for (const char* name : {"link.msh", "link-to-link.msh"}) {
    SCOPED_TRACE(name);
    struct stat before;
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    writeText(target, "old\n");
    ASSERT_TRUE(zorK_MeshFile::write(lineModel(), folder + "/" + name, error)) << error;
    struct stat link, after;
    ASSERT_EQ(::lstat((folder + "/" + name).c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link stays a link";
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_NE(readText(target), "old\n") << "its target is written";
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the old one's place";
  }
  const struct {
    std::string name;
    std::string reason;
  } refused[] = {
      {"full.msh", "it is (a link to /dev/full) not a regular file"},
      {"locked.msh", "it is write-protected (mode 0444)"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    const std::string path = folder + "/" + r.name;
    EXPECT_FALSE(zorK_MeshFile::write(lineModel(), path, error));
    EXPECT_EQ(error, "Cannot save " + path + ": " + r.reason);
  }
  struct stat full;
  ASSERT_EQ(::lstat((folder + "/full.msh").c_str(), &full), 0);
  EXPECT_TRUE(S_ISLNK(full.st_mode));
  EXPECT_EQ(readText(folder + "/locked.msh"), "locked\n");
  EXPECT_EQ(namesIn(folder),
            (std::set<std::string>{"target.msh", "link.msh", "link-to-link.msh", "full.msh", "locked.msh"}));
}

// While Gmsh writes, the new file has no name: nothing of it can outlive the save. Hidden
// files that saves of ended processes left are removed.
TEST(MeshFile, TheNewFileHasNoNameUntilItIsWhole) {
  const std::string folder = freshFolder("unnamed");
  writeText(folder + "/model.msh", "old\n");
  writeText(folder + "/.model.saving-999999999.msh", "left by a save that was killed\n");
  const std::string alive = ".model.saving-" + std::to_string(::getppid()) + "-abcdef.msh";
  writeText(folder + "/" + alive, "a save that runs\n");
  zorK_MeshFile::Worker watched;
  std::set<std::string> whileWriting;
  watched.run = [&](zorK_GmshJob& job, const std::string&) {
    job.wait();
    whileWriting = namesIn(folder);
  };
  std::string error;
  ASSERT_TRUE(zorK_MeshFile::write(lineModel(), folder + "/model.msh", error, watched)) << error;
  EXPECT_EQ(whileWriting, (std::set<std::string>{"model.msh", alive})) << "the old file alone, and a running save's";
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"model.msh", alive}));
  EXPECT_NE(readText(folder + "/model.msh"), "old\n");
}

// The ways a disk runs full: a small file system (where this test may make one: root mounts a
// tmpfs) and a file size limit. The save fails with the system's reason, and the old file stays
// as it was.
TEST(MeshFile, ASaveOntoAFullDiskFailsAndKeepsTheOldFile) {
  std::string error;
  M::Model old, smaller;
  ASSERT_TRUE(zorK_MeshFile::read(meshFromGeo("old-big", "SetFactory(\"OpenCASCADE\"); Box(1) = {0, 0, 0, 1, 1, 1};\n"
                                                         "Mesh.CharacteristicLengthMax = 0.1;\n", 3),
                                  old, error))
      << error;
  ASSERT_TRUE(zorK_MeshFile::read(meshFromGeo("new-small", "SetFactory(\"OpenCASCADE\"); Box(1) = {0, 0, 0, 1, 1, 1};\n"
                                                           "Mesh.CharacteristicLengthMax = 0.12;\n", 3),
                                  smaller, error))
      << error;
  const std::string sizes = freshFolder("sizes");
  ASSERT_TRUE(zorK_MeshFile::write(old, sizes + "/old.msh", error)) << error;
  ASSERT_TRUE(zorK_MeshFile::write(smaller, sizes + "/new.msh", error)) << error;
  const long oldSize = (long)readText(sizes + "/old.msh").size(), newSize = (long)readText(sizes + "/new.msh").size();
  ASSERT_LT(newSize, oldSize);
  // Room for the old file and half the new one.
  const std::string small = freshFolder("small-disk");
  const long room = (oldSize + newSize / 2) / 4096 * 4096;
  const bool mounted =
      ::geteuid() == 0 &&
      std::system(("mount -t tmpfs -o size=" + std::to_string(room) + " zortest " + small + " 2>/dev/null").c_str()) == 0;
  // Taken away however the test ends.
  struct Unmount {
    std::string folder;
    ~Unmount() {
      if (!folder.empty() && std::system(("umount " + folder).c_str()) != 0) std::printf("cannot unmount %s\n", folder.c_str());
    }
  } unmount{mounted ? small : std::string()};
  const std::string limited = freshFolder("limited");
  struct Case {
    std::string folder;
    long fileSizeLimit;
    std::string reason;
  };
  std::vector<Case> cases = {{limited, newSize / 2, "File too large"}};
  if (mounted) cases.push_back({small, 0, "No space left on device"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string path = c.folder + "/old.msh";
    ASSERT_TRUE(zorK_MeshFile::write(old, path, error)) << error;
    const std::string oldText = readText(path);
    struct rlimit unlimited;
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    if (c.fileSizeLimit > 0) {
      struct rlimit limit = unlimited;
      limit.rlim_cur = (rlim_t)c.fileSizeLimit;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void (*before)(int) = ::signal(SIGXFSZ, SIG_IGN);
    const bool written = zorK_MeshFile::write(smaller, path, error);
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    ::signal(SIGXFSZ, before);
    EXPECT_FALSE(written);
    EXPECT_EQ(error.rfind("Cannot save " + path + ": " + c.reason, 0), 0u) << error;
    EXPECT_TRUE(readText(path) == oldText) << "the old file as it was";
    EXPECT_EQ(namesIn(c.folder), std::set<std::string>{"old.msh"});
  }
  if (!mounted) std::printf("[ NOTE     ] no small file system here: the file size limit stands in for it\n");
}
}
