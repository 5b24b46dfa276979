#include "zorK_ElementShape.h"

#include "zorK_GmshSession.h"

#include <gmsh.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {
typedef zorK_ElementShape::Shape Shape;

// Where each node of the tip numbering sits in Gmsh's: the midside nodes of the three-node
// line, the ten-node tetrahedron, the fifteen-node wedge and the twenty-node hexahedron
// come in another order there.
const int LINE3[] = {0, 2, 1};
const int TET10[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8};
const int WEDGE15[] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 12, 14, 13, 8, 10, 11};
const int HEX20[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 9, 16, 18, 19, 17, 10, 12, 14, 15};

const Shape TIP_SHAPES[] = {
    {1, "Line2", 1, 1, 2, nullptr},      {8, "Line3", 2, 1, 3, LINE3},
    {2, "Tri3", 3, 2, 3, nullptr},       {9, "Tri6", 4, 2, 6, nullptr},
    {3, "Quad4", 5, 2, 4, nullptr},      {16, "Quad8", 6, 2, 8, nullptr},
    {4, "Tet4", 7, 3, 4, nullptr},       {11, "Tet10", 8, 3, 10, TET10},
    {6, "Wedge6", 9, 3, 6, nullptr},     {18, "Wedge15", 10, 3, 15, WEDGE15},
    {5, "Hex8", 11, 3, 8, nullptr},      {17, "Hex20", 12, 3, 20, HEX20},
};

// The sample models' names for their shapes.
const struct {
  const char* name;
  int gmshType;
} SAMPLE_NAMES[] = {{"Shell4", 3}, {"Plane4", 3}, {"Brick8", 5}, {"C3D8R", 5}};

// Every other Gmsh shape, named after Gmsh's own name without blanks ("Pyramid5"). Gmsh is
// asked once, for the types it numbers.
struct OtherShapes {
  std::vector<std::string> names;
  std::vector<Shape> shapes;
  std::map<std::string, size_t> byName;
  std::map<int, size_t> byType;
  OtherShapes() {
    zorK_GmshSession::ensure();
    const int LAST_TYPE = 140;
    names.reserve(LAST_TYPE);
    shapes.reserve(LAST_TYPE);
    for (int type = 1; type <= LAST_TYPE; ++type) {
      bool tip = false;
      for (const Shape& s : TIP_SHAPES) tip = tip || s.gmshType == type;
      if (tip) continue;
      std::string name;
      int dim = 0, order = 0, count = 0, primary = 0;
      std::vector<double> local;
      try {
        gmsh::model::mesh::getElementProperties(type, name, dim, order, count, local, primary);
      } catch (...) {
        continue;
      }
      if (name.empty() || count <= 0) continue;
      std::string compact;
      for (char c : name)
        if (c != ' ') compact += c;
      if (compact == "Point") compact = "Point1";
      names.push_back(compact);
      shapes.push_back({type, nullptr, 0, dim, count, nullptr});
      byType[type] = shapes.size() - 1;
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
      shapes[i].name = names[i].c_str();
      byName[names[i]] = i;
    }
  }
};

const OtherShapes& others() {
  static const OtherShapes table;
  return table;
}
}

const Shape* zorK_ElementShape::ofGmshType(int type) {
  for (const Shape& s : TIP_SHAPES)
    if (s.gmshType == type) return &s;
  const OtherShapes& o = others();
  auto it = o.byType.find(type);
  return it == o.byType.end() ? nullptr : &o.shapes[it->second];
}

const Shape* zorK_ElementShape::ofName(const std::string& name) {
  for (const Shape& s : TIP_SHAPES)
    if (name == s.name) return &s;
  for (const auto& n : SAMPLE_NAMES)
    if (name == n.name) return ofGmshType(n.gmshType);
  const OtherShapes& o = others();
  auto it = o.byName.find(name);
  return it == o.byName.end() ? nullptr : &o.shapes[it->second];
}

int zorK_ElementShape::tipOf(const std::string& name) {
  const Shape* s = ofName(name);
  return s ? s->tip : 0;
}
