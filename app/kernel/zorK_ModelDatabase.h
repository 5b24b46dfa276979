#ifndef ZORK_MODELDATABASE_H
#define ZORK_MODELDATABASE_H

#include "zorK_ElementList.h"

#include <string>
#include <vector>

// The small model database the simulated kernel's procedures act on: models with parts
// (nodes, elements, node and element sets, surfaces), a root assembly of part instances
// with its own sets and surfaces, and coordinate systems.
class zorK_ModelDatabase {
public:
  struct Node {
    int label;
    double x, y, z;
  };
  // An element as the part's list gives it: its label, its type ("Shell4", "Brick8",
  // "Plane4", ...) and its node labels in its numbering order.
  typedef zorK_ElementList::Element Element;
  // A named set or surface of labels (nodes for node sets, elements otherwise); in the
  // assembly the labels are those of one instance's part.
  struct Region {
    std::string name;
    std::vector<int> labels;
    std::string instance;  // empty in a part
    // A surface's face of each element, by its number in the element (one per label, from 1);
    // empty when the surface is of whole elements (or the numbers are not known).
    std::vector<int> faces{};
  };
  // A face of an element: the element itself (number 0: a shell), or the face of that number
  // of a solid, from 1, as the table of element shapes numbers them.
  struct Face {
    int element;
    int number;
    bool operator==(const Face& o) const { return element == o.element && number == o.number; }
    bool operator!=(const Face& o) const { return !(*this == o); }
    bool operator<(const Face& o) const { return element < o.element || (element == o.element && number < o.number); }
  };
  struct Part {
    std::string name;
    bool orphanMesh;  // mesh only, no geometry
    int dimensions;   // 2 planar, 3 three-dimensional
    std::vector<Node> nodes;
    zorK_ElementList elements;
    std::vector<Region> nodeSets;
    std::vector<Region> elementSets;
    std::vector<Region> surfaces;  // element faces, by element label (and face number)
    // The faces offsets built layers on, and the faces of what they built that lie towards
    // their base: what the next offset of the whole part leaves out. Kept while the part is
    // open (through undo and redo), not in its files.
    std::vector<Face> layered{};
  };
  struct Instance {
    std::string name;
    std::string part;
    double offset[3];  // translation of the part in the assembly
  };
  enum CsysKind { CARTESIAN = 1, CYLINDRICAL = 2, SPHERICAL = 3 };
  struct Csys {
    std::string name;
    CsysKind kind;
    double origin[3];
    // Its 1-axis, and a direction in its 1-2 plane towards its 2-axis (global ones by default).
    double axis1[3] = {1.0, 0.0, 0.0};
    double plane12[3] = {0.0, 1.0, 0.0};
  };
  struct Assembly {
    std::vector<Instance> instances;
    std::vector<Region> sets;      // node sets
    std::vector<Region> surfaces;
    std::vector<Csys> csys;
  };
  struct Model {
    std::string name;
    std::vector<Part> parts;
    Assembly rootAssembly;
  };

  // The largest magnitude of a node coordinate the kernel takes, from wherever it comes (the
  // host's panel, a procedure's reply, a file); beyond it, or not finite, it is refused.
  static const double COORDINATE_LIMIT;
  static bool validCoordinate(double value);
  // The rule, for the messages that refuse a coordinate.
  static std::string coordinateRule();

  // The model the host starts with: "Bracket" (three-dimensional: an orphan-mesh plate and a
  // meshed block) and "Profile" (a planar orphan-mesh section).
  static zorK_ModelDatabase standard();

  const std::vector<Model>& models() const { return modelList; }
  const Model* findModel(const std::string& name) const;
  Model* findModel(const std::string& name);
  const Part* findPart(const std::string& model, const std::string& part) const;
  std::vector<std::string> modelNames() const;

  void addModel(Model model);

private:
  std::vector<Model> modelList;
};

#endif
