// Mesh files through Gmsh: the tip numbering of the twelve shapes, other shapes, physical
// groups, sets and surfaces through a save and a reopen, and files that cannot be read or
// written.
#include "zorK_ElementShape.h"
#include "zorK_GmshSession.h"
#include "zorK_MeshFile.h"

#include <gmsh.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {
typedef zorK_ModelDatabase M;

std::string scratchFolder() {
  static std::string folder;
  if (folder.empty()) {
    char name[] = "/tmp/zor-meshfile-XXXXXX";
    folder = ::mkdtemp(name);
  }
  return folder;
}

std::string scratch(const std::string& name) { return scratchFolder() + "/" + name; }

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A mesh Gmsh makes from a .geo text.
std::string meshFromGeo(const std::string& name, const std::string& geo, int dim) {
  zorK_GmshSession::ensure();
  std::string geoPath = scratch(name + ".geo"), mshPath = scratch(name + ".msh");
  writeText(geoPath, geo);
  gmsh::clear();
  gmsh::open(geoPath);
  gmsh::model::mesh::generate(dim);
  gmsh::write(mshPath);
  gmsh::clear();
  return mshPath;
}

const M::Element* elementOfType(const M::Part& part, const std::string& type) {
  for (const M::Element& e : part.elements)
    if (e.type == type) return &e;
  return nullptr;
}

const M::Region* regionNamed(const std::vector<M::Region>& regions, const std::string& name) {
  for (const M::Region& r : regions)
    if (r.name == name) return &r;
  return nullptr;
}

// The twelve tip pictures as drawn: the corner nodes, and for each midside node (in the
// picture's numbering, from 1) the two corners of the edge it sits on.
struct TipPicture {
  const char* type;
  int gmshType;
  std::vector<int> corners;
  std::map<int, std::pair<int, int>> midside;
};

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

// Gmsh's reference element of a type: its dimension and the places of its nodes. Gmsh 4.8
// describing a prism frees with delete what it made with new[] (AddressSanitizer stops
// there), so the two prisms are given here as Gmsh's reference manual numbers them.
void referenceElement(int type, int& dim, int& count, std::vector<double>& local) {
  if (type == 6 || type == 18) {
    dim = 3;
    local = {0, 0, -1, 1, 0, -1, 0, 1, -1, 0, 0, 1, 1, 0, 1, 0, 1, 1};
    if (type == 18)
      local.insert(local.end(), {0.5, 0, -1, 0, 0.5, -1, 0, 0, 0, 0.5, 0.5, -1, 1, 0, 0, 0, 1, 0, 0.5, 0, 1,
                                 0, 0.5, 1, 0.5, 0.5, 1});
    count = (int)local.size() / 3;
    return;
  }
  std::string typeName;
  int order, primary;
  gmsh::model::mesh::getElementProperties(type, typeName, dim, order, count, local, primary);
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
    referenceElement(type, dim, count, local);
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
    referenceElement(b.first, dim, count, local);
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
    const M::Element* e = elementOfType(part, picture.type);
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
    const M::Element* e = elementOfType(part, type);
    ASSERT_NE(e, nullptr) << type;
    EXPECT_FALSE(zorK_ElementShape::offered(type)) << type;
    EXPECT_EQ(zorK_ElementShape::tipOf(type), 0) << type;
  }
  EXPECT_EQ(elementOfType(part, "Pyramid5")->nodes, (std::vector<int>{1, 2, 3, 4, 5})) << "Gmsh's own order";
  EXPECT_TRUE(zorK_ElementShape::offered("Tet4"));
}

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
  for (int type : {15, 26, 20, 21, 10, 36, 29, 12, 7, 19, 14}) {
    std::string name;
    int dim, order, count, primary;
    std::vector<double> local;
    gmsh::model::mesh::getElementProperties(type, name, dim, order, count, local, primary);
    std::string compact;
    for (char c : name)
      if (c != ' ') compact += c;
    if (compact == "Point") compact = "Point1";
    const zorK_ElementShape::Shape* shape = zorK_ElementShape::ofGmshType(type);
    ASSERT_NE(shape, nullptr) << type;
    EXPECT_EQ(shape->name, compact) << type;
    EXPECT_EQ(shape->nodes, count) << type;
    EXPECT_EQ(shape->dimension, dim) << type;
    EXPECT_EQ(zorK_ElementShape::ofName(compact), shape) << type;
  }
  const zorK_ElementShape::Shape* prism = zorK_ElementShape::ofName("Prism18");
  ASSERT_NE(prism, nullptr);
  EXPECT_EQ(prism->nodes, 18);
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
  EXPECT_EQ(nodes.size(), part.nodes.size()) << "each node once";
  const M::Region* bottom = regionNamed(part.nodeSets, "Bottom");
  ASSERT_NE(bottom, nullptr);
  EXPECT_GE(bottom->labels.size(), 5u);
  for (int label : bottom->labels) EXPECT_EQ(nodes.at(label)->y, 0.0) << label;
  const M::Region* plate = regionNamed(part.elementSets, "Plate");
  ASSERT_NE(plate, nullptr);
  size_t triangles = 0;
  for (const M::Element& e : part.elements) triangles += e.type == "Tri3";
  EXPECT_EQ(plate->labels.size(), triangles);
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
  for (const M::Element& e : part.elements) elementsBefore[e.label] = {e.type, e.nodes};
  for (const M::Element& e : back.elements) elementsAfter[e.label] = {e.type, e.nodes};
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
  for (const char* expected : {"surface Outer-Faces", "node set Picked", "element set Every-Third", "node set Base",
                               "element set Solid"})
    EXPECT_TRUE(viewNames.count(expected)) << expected;
  gmsh::clear();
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
  oddElement.parts.push_back({"A", true, 3, {{1, 0, 0, 0}, {2, 1, 0, 0}}, {{1, "Spring2", {1, 2}}}, {}, {}, {}});
  M::Model fine;
  fine.name = "fine";
  fine.parts.push_back({"A", true, 3, {{1, 0, 0, 0}, {2, 1, 0, 0}}, {{1, "Line2", {1, 2}}}, {}, {}, {}});
  const struct {
    const M::Model* model;
    std::string path;
    std::string reason;
  } cases[] = {
      {&twoParts, target, "2 parts"},
      {&oddElement, target, "Spring2"},
      {&fine, scratch("no-such-folder/kept.msh"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(zorK_MeshFile::write(*c.model, c.path, error));
    EXPECT_EQ(error.rfind("Cannot save " + c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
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
}
