#ifndef ZORK_OFFSETMESHER_H
#define ZORK_OFFSETMESHER_H

#include "zorK_LayerBuilder.h"
#include "zorK_OffsetRequest.h"
#include "zorK_ModelDatabase.h"
#include "zorK_SurfaceMesh.h"
#include "zorK_SurfaceNormals.h"

#include <string>
#include <vector>

// What the simulated offset procedures do to a part: layers of new nodes and elements offset
// from its shell elements (three or four nodes: "Shell..", "Tri3", "Quad4") or, in a part
// without shells, from the outer faces of its solids (the first-order solids of the table of
// shapes: tetrahedra, wedges, hexahedra; a selection with one side, noDirection), along their node normals (zorK_LayerBuilder:
// the first side along the normals of the shells as the first one is numbered, the second
// against them; wedges and hexahedra, "Wedge6" and "Brick8", for solid layers, copies of the
// shells for shell layers), and the sets and surfaces the request asks for:
//
//   NAME                  every new element          (one set)
//   NAME-Layer-1, -2 ...  the elements of each layer (a set per layer)
//   NAME-TopSurf          the far faces of the last solid layer
//   NAME-BottomSurf       the near faces of the first solid layer
//
// Each layer has as many elements as the base has shells, on each side when both are asked for.
// A base the builder refuses (it cannot be oriented, or the layers would turn elements inside
// out) is left as it was, with the reason in the log.
class zorK_OffsetMesher {
public:
  // The largest number of layers the sample kernel builds.
  static const int MAX_LAYERS = 1000;
  // An initial offset no further from zero than this counts as none (the dialogs' tolerance).
  static constexpr double ZERO_OFFSET = zorK_LayerBuilder::ZERO_OFFSET;

  // The first part of the model with shell elements, else the first with solid elements, or null.
  static zorK_ModelDatabase::Part* basePart(zorK_ModelDatabase::Model& model);
  static std::vector<const zorK_ModelDatabase::Element*> baseShells(const zorK_ModelDatabase::Part& part);
  // The labels of the part's shells, in the part's order.
  static std::vector<int> shellLabels(const zorK_ModelDatabase::Part& part);
  // What the procedures select in a part: its shells, or, without any, its solid elements.
  static std::vector<int> selectionLabels(const zorK_ModelDatabase::Part& part);
  static bool isShell(const zorK_ModelDatabase::Element& e);
  static bool isSolid(const zorK_ModelDatabase::Element& e);

  // A selection as the builder takes it: the faces (the shells with these labels, or the outer
  // faces of the solids with these labels when none of them is a shell), the node labels
  // behind the mesh's node indices, the element behind each face, and the normals.
  struct Selection {
    zorK_SurfaceMesh mesh;
    std::vector<int> nodeLabels;
    std::vector<int> faceElements;
    zorK_SurfaceNormals normals;
  };
  // False, with the reason, when the labels select no face or the faces cannot be offset
  // (they cannot be oriented, an edge of more than two faces, solids inside out, ...).
  static bool select(const zorK_ModelDatabase::Part& part, const std::vector<int>& labels, double sharpAngle,
                     Selection& out, std::string& why);

  // Builds solid (true) or shell layers on part from the shells with the given labels (the
  // selection; labels that are no shells of the part are left out); one line per thing made,
  // for the log. Without labels, from every shell of the part.
  static std::vector<std::string> apply(zorK_ModelDatabase::Part& part, const std::vector<int>& shells,
                                        const zorK_OffsetRequest& request, bool solid);
  static std::vector<std::string> apply(zorK_ModelDatabase::Part& part, const zorK_OffsetRequest& request, bool solid);

  // The edges the procedure highlights as sharp: those two selected faces share whose normals
  // differ by more than sharpAngle degrees ("a-b", node labels, the smaller first, in order).
  // None for a selection that cannot be offset. Without labels, of the part's selection.
  static std::vector<std::string> sharpEdges(const zorK_ModelDatabase::Part& part, const std::vector<int>& labels,
                                             double sharpAngle = zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE);
  static std::vector<std::string> sharpEdges(const zorK_ModelDatabase::Part& part);
  // The same as node label pairs (two labels per edge).
  static std::vector<int> sharpEdgeLabels(const Selection& selection);

  // The furthest a node of the layers lies from its base node along the normal.
  static double reach(const zorK_OffsetRequest& request, bool solid);

  // The names of the part's sets (node and element) and of its surfaces.
  static std::vector<std::string> setNames(const zorK_ModelDatabase::Part& part);
  static std::vector<std::string> surfaceNames(const zorK_ModelDatabase::Part& part);
};

#endif
