#ifndef ZORK_SURFACEMESH_H
#define ZORK_SURFACEMESH_H

#include <string>
#include <vector>

// A selection to offset from, as plain arrays: the coordinates of its nodes (three per node,
// node i at xyz[3i]) and its faces, triangles or quadrilaterals, by node index (face f has the
// nodes faceNodes[faceStart[f]] to faceNodes[faceStart[f + 1] - 1] in their numbering order).
// The faces are shell elements, or faces of solid elements (ofSolids) whose numbering order
// turns counterclockwise seen from outside the solid.
struct zorK_SurfaceMesh {
  std::vector<double> xyz;
  std::vector<int> faceStart{0};
  std::vector<int> faceNodes;
  bool ofSolids = false;
  // What the model calls the nodes and faces, for the messages that name them: per node its
  // label; per face the label of its element and the face's number in it (0: the element is
  // the face, a shell). Left empty, nodes and faces are named by their index from 1.
  std::vector<int> nodeLabels;
  std::vector<int> faceElements;
  std::vector<int> faceNumbers;

  int nodeCount() const { return static_cast<int>(xyz.size() / 3); }
  int faceCount() const { return static_cast<int>(faceStart.size()) - 1; }
  int faceSize(int f) const { return faceStart[f + 1] - faceStart[f]; }
  const int* face(int f) const { return faceNodes.data() + faceStart[f]; }

  // Appends a face of three or four node indices.
  void addFace(std::initializer_list<int> nodes);
  int addNode(double x, double y, double z);

  // "node 17"; "element 49" (a shell), "face 2 of element 49" (of a solid), or "face 7"; the
  // same followed by its nodes, "element 49 (nodes 3 4 8 7)".
  std::string nodeName(int n) const;
  std::string faceName(int f) const;
  std::string faceWithNodes(int f) const;

  // False, with the reason in why, when the arrays do not describe such a selection: no face,
  // coordinates not in threes or not finite, faces of other than three or four nodes, node
  // indices out of range or repeated in a face, a face of no area.
  // With normals, the unit normal of each face as its nodes turn, three per face, made on the way.
  bool check(std::string& why, std::vector<double>* normals = nullptr) const;
};

#endif
