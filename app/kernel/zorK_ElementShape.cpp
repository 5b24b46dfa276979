#include "zorK_ElementShape.h"

#include "zorK_GmshSession.h"

#include <gmsh.h>

#include <cstring>
#include <map>
#include <memory>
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

// The other shapes Gmsh writes most, named as Gmsh names them without blanks. Gmsh is asked
// about any other type it may have, once per type, when a file holds one (Gmsh 4.8 frees with
// delete what it made with new[] when it describes some of them).
const Shape OTHER_SHAPES[] = {
    {15, "Point1", 0, 0, 1, nullptr},          {26, "Line4", 0, 1, 4, nullptr},
    {20, "Triangle9", 0, 2, 9, nullptr},       {21, "Triangle10", 0, 2, 10, nullptr},
    {10, "Quadrilateral9", 0, 2, 9, nullptr},  {36, "Quadrilateral16", 0, 2, 16, nullptr},
    {29, "Tetrahedron20", 0, 3, 20, nullptr},  {12, "Hexahedron27", 0, 3, 27, nullptr},
    {13, "Prism18", 0, 3, 18, nullptr},        {7, "Pyramid5", 0, 3, 5, nullptr},
    {19, "Pyramid13", 0, 3, 13, nullptr},      {14, "Pyramid14", 0, 3, 14, nullptr},
};

struct AskedShapes {
  std::map<int, Shape> byType;
  std::map<std::string, int> byName;
  std::vector<std::unique_ptr<std::string>> names;
  const Shape* ask(int type) {
    auto known = byType.find(type);
    if (known != byType.end()) return known->second.nodes > 0 ? &known->second : nullptr;
    Shape& shape = byType[type];
    shape = {type, "", 0, 0, 0, nullptr};
    if (type < 1 || type > 1000) return nullptr;
    zorK_GmshSession::ensure();
    std::string name;
    int dim = 0, order = 0, count = 0, primary = 0;
    std::vector<double> local;
    try {
      gmsh::model::mesh::getElementProperties(type, name, dim, order, count, local, primary);
    } catch (...) {
      return nullptr;
    }
    if (name.empty() || count <= 0) return nullptr;
    std::string compact;
    for (char c : name)
      if (c != ' ') compact += c;
    names.emplace_back(new std::string(compact));
    shape = {type, names.back()->c_str(), 0, dim, count, nullptr};
    byName[compact] = type;
    return &shape;
  }
};

AskedShapes& asked() {
  static AskedShapes table;
  return table;
}
}

const Shape* zorK_ElementShape::ofGmshType(int type) {
  for (const Shape& s : TIP_SHAPES)
    if (s.gmshType == type) return &s;
  for (const Shape& s : OTHER_SHAPES)
    if (s.gmshType == type) return &s;
  return asked().ask(type);
}

const Shape* zorK_ElementShape::ofName(const std::string& name) {
  for (const Shape& s : TIP_SHAPES)
    if (name == s.name) return &s;
  for (const auto& n : SAMPLE_NAMES)
    if (name == n.name) return ofGmshType(n.gmshType);
  for (const Shape& s : OTHER_SHAPES)
    if (name == s.name) return &s;
  // Only a shape a file has shown already can have another name.
  auto it = asked().byName.find(name);
  return it == asked().byName.end() ? nullptr : ofGmshType(it->second);
}

const Shape* zorK_ElementShape::ofTip(int n) {
  for (const Shape& s : TIP_SHAPES)
    if (s.tip == n) return &s;
  return nullptr;
}

int zorK_ElementShape::tipOf(const std::string& name) {
  const Shape* s = ofName(name);
  return s ? s->tip : 0;
}
