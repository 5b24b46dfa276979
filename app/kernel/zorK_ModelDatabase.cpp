/*
 * Builds the two sample models and answers look-ups by name over the list of models a database
 * holds. The file-local builders fill a whole model each, and standard() hands both to addModel,
 * which appends them. Look-ups walk the vectors in order and return pointers into them, so a
 * pointer lasts only until its vector reallocates or goes away.
 */
#include "zorK_ModelDatabase.h"

#include <cmath>
#include <utility>

namespace {
// A flat grid of nodes nx by ny at spacing d in the plane z, labelled row by row from 1,
// with one four-node element per cell, counter-clockwise from the lower left.
void grid(zorK_ModelDatabase::Part& part, int nx, int ny, double d, double z, const char* type) {
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) part.nodes.push_back({j * nx + i + 1, i * d, j * d, z});
  int label = 1;
  // A grid one node wide or high gets nodes but no elements.
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      // In a 3 by 3 grid the cell i = 1, j = 1 has n1 = 5, so element 4 joins nodes 5, 6, 9 and 8.
      int n1 = j * nx + i + 1;
      part.elements.add(label++, type, {n1, n1 + 1, n1 + nx + 1, n1 + nx});
    }
}

zorK_ModelDatabase::Model threeDimensional() {
  zorK_ModelDatabase::Model model;
  model.name = "Bracket";

  zorK_ModelDatabase::Part plate{"Plate", true, 3, {}, {}, {}, {}, {}};
  grid(plate, 3, 3, 5.0, 0.0, "Shell4");
  // These labels rest on grid's numbering with nx = 3: the nodes at x = 0 are 1, 4 and 7. Another
  // grid size needs new lists here and in the assembly's sets.
  plate.nodeSets = {{"Corners", {1, 3, 7, 9}, ""}, {"Left-Edge", {1, 4, 7}, ""}};
  plate.elementSets = {{"All-Shells", {1, 2, 3, 4}, ""}};
  plate.surfaces = {{"Top", {1, 2, 3, 4}, ""}};
  model.parts.push_back(plate);

  zorK_ModelDatabase::Part block{"Block", false, 3, {}, {}, {}, {}, {}};
  const double corners[8][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0},
                                {0, 0, 4}, {10, 0, 4}, {10, 10, 4}, {0, 10, 4}};
  // The bottom four corners come first, so labels 1 to 4 are the face at z = 0 that "Base" names.
  for (int i = 0; i < 8; ++i) block.nodes.push_back({i + 1, corners[i][0], corners[i][1], corners[i][2]});
  block.elements.add(1, "Brick8", {1, 2, 3, 4, 5, 6, 7, 8});
  block.nodeSets = {{"Base", {1, 2, 3, 4}, ""}};
  block.elementSets = {{"Solid", {1}, ""}};
  block.surfaces = {{"Outer", {1}, ""}};
  model.parts.push_back(block);

  // The block's offset puts it at z = 10 to 14, above the plate at z = 0.
  model.rootAssembly.instances = {{"Plate-A", "Plate", {0, 0, 0}}, {"Block-A", "Block", {0, 0, 10}}};
  model.rootAssembly.sets = {{"Fixed", {1, 4, 7}, "Plate-A"}, {"Free-Corner", {9}, "Plate-A"}};
  model.rootAssembly.surfaces = {{"Contact", {1}, "Block-A"}};
  model.rootAssembly.csys = {{"Frame-A", zorK_ModelDatabase::CARTESIAN, {5, 0, 0}},
                             {"Frame-B", zorK_ModelDatabase::CYLINDRICAL, {0, 0, 0}},
                             {"Frame-C", zorK_ModelDatabase::SPHERICAL, {5, 5, 10}}};
  return model;
}

zorK_ModelDatabase::Model planar() {
  zorK_ModelDatabase::Model model;
  model.name = "Profile";
  zorK_ModelDatabase::Part section{"Section", true, 2, {}, {}, {}, {}, {}};
  // Six nodes and two elements, 5 by 2.5 in size; nodes 1 and 4 are the edge at x = 0.
  grid(section, 3, 2, 2.5, 0.0, "Plane4");
  section.nodeSets = {{"Support", {1, 4}, ""}};
  section.elementSets = {{"All-Plane", {1, 2}, ""}};
  model.parts.push_back(section);
  model.rootAssembly.instances = {{"Section-A", "Section", {0, 0, 0}}};
  model.rootAssembly.csys = {{"Frame-A", zorK_ModelDatabase::CARTESIAN, {1, 1, 0}}};
  return model;
}
}

const double zorK_ModelDatabase::COORDINATE_LIMIT = 1e15;

bool zorK_ModelDatabase::validCoordinate(double value) {
  // The limit itself passes, with either sign; a NaN or an infinity does not.
  return std::isfinite(value) && std::fabs(value) <= COORDINATE_LIMIT;
}

std::string zorK_ModelDatabase::coordinateRule() {
  // The bounds are written out by hand, so they must change together with COORDINATE_LIMIT.
  return "A node coordinate is a finite number from -1e+15 to 1e+15.";
}

zorK_ModelDatabase zorK_ModelDatabase::standard() {
  zorK_ModelDatabase sample;
  sample.addModel(threeDimensional());
  sample.addModel(planar());
  return sample;
}

// Names are not compared: of two models with one name, modelNames lists both and findModel returns
// the earlier.
void zorK_ModelDatabase::addModel(Model model) { modelList.push_back(std::move(model)); }

const zorK_ModelDatabase::Model* zorK_ModelDatabase::findModel(const std::string& name) const {
  for (const Model& m : modelList)
    if (m.name == name) return &m;
  return nullptr;
}

// Null means either that the model is not found or that it has no such part.
const zorK_ModelDatabase::Part* zorK_ModelDatabase::findPart(const std::string& model, const std::string& part) const {
  const Model* m = findModel(model);
  if (!m) return nullptr;
  for (const Part& p : m->parts)
    if (p.name == part) return &p;
  return nullptr;
}

std::vector<std::string> zorK_ModelDatabase::modelNames() const {
  std::vector<std::string> names;
  for (const Model& m : modelList) names.push_back(m.name);
  return names;
}

zorK_ModelDatabase::Model* zorK_ModelDatabase::findModel(const std::string& name) {
  for (Model& m : modelList)
    if (m.name == name) return &m;
  return nullptr;
}
