#ifndef ZORK_SURFACENORMALS_H
#define ZORK_SURFACENORMALS_H

#include "zorK_SurfaceMesh.h"

#include <string>
#include <vector>

// What a selection offers to offset along, found in time linear in its size:
//
// - an orientation of its faces, consistent across every edge two faces share: the first face
//   of each connected piece keeps its numbering order and the others follow it (flipped marks
//   the faces whose numbering turns the other way). Faces of solids keep theirs: they face out
//   of the solid, and the layers grow away from it (noDirection).
// - unit face normals along that orientation, and unit node normals: the average of the normals
//   of the faces around the node, each weighted by the face's angle at the node;
// - per node the factor that keeps the thickness constant around corners: one over the
//   weighted mean of the cosines between the node normal and the normals of its faces (one on
//   a flat or smooth surface, larger at a fold), at most MAX_CORNER_SCALE;
// - the sharp edges: the edges two faces share whose normals differ by more than an angle.
//
// A selection that cannot be oriented (a Moebius strip), that has an edge of more than two
// faces, or a node whose faces cancel out each other's normals is refused with the reason.
class zorK_SurfaceNormals {
public:
  static constexpr double DEFAULT_SHARP_ANGLE = 30.0;  // degrees
  static constexpr double MAX_CORNER_SCALE = 4.0;

  std::vector<double> faceNormals;  // three per face
  std::vector<double> nodeNormals;  // three per node; zero for a node of no face
  std::vector<double> cornerScale;  // one per node
  std::vector<char> flipped;        // one per face
  std::vector<int> sharpEdges;      // node index pairs, the smaller first, ordered by it, then by the other
  bool noDirection = false;

  bool hasSharpEdges() const { return !sharpEdges.empty(); }

  // Fills out from mesh; sharpAngle in degrees. False, with the reason in why, when the mesh is
  // refused (out is then left empty).
  static bool compute(const zorK_SurfaceMesh& mesh, double sharpAngle, zorK_SurfaceNormals& out, std::string& why);
};

#endif
