#ifndef ZORK_OFFSETMESHER_H
#define ZORK_OFFSETMESHER_H

#include "zorK_LayerBuilder.h"
#include "zorK_ModelDatabase.h"
#include "zorK_OffsetFaces.h"
#include "zorK_OffsetRequest.h"
#include "zorK_SurfaceMesh.h"
#include "zorK_SurfaceNormals.h"

#include <cstddef>
#include <string>
#include <vector>

class zorK_UndoHistory;

// What the simulated offset procedures do to a part: layers of new nodes and elements offset
// from chosen faces of it (zorK_OffsetFaces): shell elements (three or four nodes: "Shell..",
// "Tri3", "Quad4"), or faces of its solids (the first-order solids of the table of shapes:
// tetrahedra, wedges, hexahedra; a selection with one side, noDirection), along their node
// normals (zorK_LayerBuilder: the first side along the normals of the shells as the first one
// is numbered, the second against them; wedges and hexahedra, "Wedge6" and "Brick8", for solid
// layers, copies of the faces for shell layers), and the sets and surfaces the request asks for:
//
//   NAME                  every new element          (one set)
//   NAME-Layer-1, -2 ...  the elements of each layer (a set per layer)
//   NAME-TopSurf          the far faces of the last solid layer
//   NAME-BottomSurf       the near faces of the first solid layer
//
// Each layer has as many elements as the selection has faces, on each side when both are
// asked for. The part then records the faces it built on, and those of the new layers that lie
// towards them (the near faces of the first solid layer; every shell layer but the last), as
// carrying layers: the whole part leaves them out next time. A selection the builder refuses
// (it cannot be oriented, or the layers would turn elements inside out) leaves the part as it
// was, with the reason.
class zorK_OffsetMesher {
public:
  typedef zorK_ModelDatabase::Face Face;

  // The largest number of layers the sample kernel builds.
  static const int MAX_LAYERS = 1000;
  // An initial offset no further from zero than this counts as none (the dialogs' tolerance).
  static constexpr double ZERO_OFFSET = zorK_LayerBuilder::ZERO_OFFSET;

  // The part of the model an offset works on: the one named when it has shells or solids,
  // else the first part with shell elements, else the first with solid elements, or null.
  static zorK_ModelDatabase::Part* basePart(zorK_ModelDatabase::Model& model, const std::string& named = std::string());
  // The indices of the part's shells, in the part's order.
  static std::vector<std::size_t> baseShells(const zorK_ModelDatabase::Part& part);
  // The labels of the part's shells, in the part's order.
  static std::vector<int> shellLabels(const zorK_ModelDatabase::Part& part);
  static bool isShell(const zorK_ModelDatabase::Element& e);
  static bool isSolid(const zorK_ModelDatabase::Element& e);

  // A selection as the builder takes it: the faces, named as the model names them (their
  // elements, face numbers and node labels, in the mesh), and the normals; where its nodes and
  // the elements of its faces are in the part (indices into the part's nodes and elements),
  // and the sharp angle its sharp edges are of.
  struct Selection {
    zorK_SurfaceMesh mesh;
    zorK_SurfaceNormals normals;
    std::vector<std::size_t> nodeAt, faceElementAt;
    double sharpAngle = 0;
    // Whether part still holds the selection as it was made: every node where it was (its
    // label and place), every face's element with the same label, type and nodes. Linear in
    // the selection, not the part.
    bool stillIn(const zorK_ModelDatabase::Part& part) const;
  };
  // False, with the reason, when the faces are none of the part's or cannot be offset (shells
  // and faces of solids at once, they cannot be oriented, an edge of more than two faces,
  // solids inside out, ...).
  static bool select(const zorK_ModelDatabase::Part& part, const std::vector<Face>& faces, double sharpAngle,
                     Selection& out, std::string& why);
  // The same of elements by label (zorK_OffsetFaces::ofElements).
  static bool select(const zorK_ModelDatabase::Part& part, const std::vector<int>& labels, double sharpAngle,
                     Selection& out, std::string& why);

  // Builds solid (true) or shell layers on part from the faces; lines for the log, one per thing
  // made. False, with the reason, when they cannot be built: the part is then as it was.
  static bool build(zorK_ModelDatabase::Part& part, const std::vector<Face>& faces, const zorK_OffsetRequest& request,
                    bool solid, std::vector<std::string>& lines, std::string& why);
  // The same on a selection select made of part (and part holds still: Selection::stillIn).
  // The changes are announced to history first when it records a step (zorK_UndoHistory).
  static bool build(zorK_ModelDatabase::Part& part, const Selection& selection, const zorK_OffsetRequest& request,
                    bool solid, std::vector<std::string>& lines, std::string& why, zorK_UndoHistory* history = nullptr);
  // The same from elements by label, or from the whole part; a refusal is the one line
  // "offset PART refused: WHY".
  static std::vector<std::string> apply(zorK_ModelDatabase::Part& part, const std::vector<int>& labels,
                                        const zorK_OffsetRequest& request, bool solid);
  static std::vector<std::string> apply(zorK_ModelDatabase::Part& part, const zorK_OffsetRequest& request, bool solid);

  // The edges the procedure highlights as sharp: those two selected faces share whose normals
  // differ by more than sharpAngle degrees ("a-b", node labels, the smaller first, in order).
  // None for a selection that cannot be offset. Without labels, of the whole part.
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
