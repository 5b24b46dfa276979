#ifndef ZORK_LAYERBUILDER_H
#define ZORK_LAYERBUILDER_H

#include "zorK_LayerMesh.h"
#include "zorK_OffsetRequest.h"
#include "zorK_SurfaceMesh.h"
#include "zorK_SurfaceNormals.h"

#include <string>

// Builds the layers an offset request asks for on a selection, from its normals:
//
// - the sides: direction 0 (and -1, a surface with one side) along the node normals, 1
//   against them, 2 both;
// - solid layers: planes of nodes at the offsets o + k t / n (k = 0 .. n) from the base along
//   each side, o the initial offset (0 when not given), t the total thickness, n the layers;
//   between planes k - 1 and k a wedge on each triangle and a hexahedron on each
//   quadrilateral, near face counterclockwise seen from the far one. With both sides the two
//   stacks meet in the one plane at the base;
// - shell layers: copies of the base faces, in their own numbering order, at the offsets
//   o + (k - 1) d with an initial offset o, else k d (k = 1 .. n), d the distance;
// - constant thickness around corners: each node's offset times its corner factor;
// - shared nodes: a plane at offset 0 is the base nodes themselves, not a copy;
// - deleted base shells: every base face, when the selection is of shells;
// - sets NAME (every new element) and NAME-Layer-k (layer k, both sides), surfaces
//   NAME-TopSurf and NAME-BottomSurf (solid layers only): the far faces of the last layer and
//   the near faces of the first; with both sides the far faces of the last layer on each side.
//
// Nothing is built (out is left empty) and the reason is in why when the request is out of
// range or when an element would come out inverted: a solid element with a corner Jacobian
// that is not positive, or a face of a plane turned over against its base face (an offset
// beyond the centre of curvature of a concave side).
class zorK_LayerBuilder {
public:
  // The most elements one build makes.
  static const long MAX_ELEMENTS = 1L << 26;
  // A plane offset no further from zero than this lies on the base (the dialogs' tolerance).
  static constexpr double ZERO_OFFSET = 1e-8;

  static bool build(const zorK_SurfaceMesh& base, const zorK_SurfaceNormals& normals, const zorK_OffsetRequest& request,
                    bool solid, zorK_LayerMesh& out, std::string& why);

  // The offset of plane k of one side before the corner factor: k = 0 .. layers for solid
  // layers, 1 .. layers for shell layers.
  static double planeOffset(const zorK_OffsetRequest& request, bool solid, int k);
};

#endif
