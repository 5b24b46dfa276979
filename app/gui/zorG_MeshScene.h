#ifndef ZORG_MESHSCENE_H
#define ZORG_MESHSCENE_H

#include <fx.h>
#include <fx3d.h>

#include "zorG_CoarseSurface.h"
#include "zorG_DrawnFaces.h"
#include "zorK_OffsetMarks.h"
#include "zorK_ModelDatabase.h"
#include "zorK_UndoHistory.h"

#include <string>
#include <vector>

// The mesh of one part as the 3D view draws it, in flat arrays: node places, the faces it
// shows (zorG_DrawnFaces: the shells and the outer faces of solids, none inside) as triangles
// with a normal per node and with their borders, the line elements, and a colour per node, red
// for the chosen ones. It is made whole when another part is drawn or the change is not known,
// and otherwise changed as the model's undo step says (a move changes the moved nodes and the
// normals round them; elements that come or go, their faces and those they cover or uncover),
// in time linear in the change. It draws them from vertex arrays, a few calls for the whole
// mesh; where the faces have more triangles than the view has pixels, it draws them coarser
// (zorG_CoarseSurface), and where the mean edge is shorter than a pixel, no edges and no nodes
// but the chosen ones. It draws the labels of the chosen nodes (or
// of every node when labels are asked for) that are in sight, when there are at most
// LABELS_DRAWN of them: a label is a raster call of its own, and more would only cover one
// another (zoomed in, fewer are in sight, and their labels come). Over them, the offset
// procedures' marks: the sharp edges in yellow and the arrows of the offset directions in the
// dialogs' swatch colours (sandy brown for side 0, purple for side 1), drawn through the
// surface; and the faces chosen to offset, in green over the others.
class zorG_MeshScene : public FXGLObject {
  FXDECLARE(zorG_MeshScene)
public:
  zorG_MeshScene() = default;

  // Takes the part's mesh (null: nothing to draw) and the chosen labels.
  void rebuild(const zorK_ModelDatabase::Part* part, const std::vector<int>& chosen);
  // What an undo step did to the part drawn (done, or undone; the part as it is now), followed
  // piece by piece; false
  // when it is not a change this follows so (nodes that go from amid the others, line elements
  // that go, a shell that goes from over a solid's face, labels far apart that come): then
  // the part is to be taken whole (rebuild). The chosen nodes are to be marked again (choose).
  bool apply(const zorK_ModelDatabase::Part& part, const zorK_UndoHistory::PartChange& change, bool undone);
  // Only the chosen labels changed: in time linear in the chosen before and now.
  void choose(const std::vector<int>& chosen);
  // The marks to draw over the mesh taken last: edges by node label pairs (an edge with a
  // label the mesh lacks is left out) and arrows.
  void mark(const std::vector<int>& edgeLabels, const std::vector<zorK_OffsetMarks::Arrow>& arrows);
  // The faces chosen to offset, as triangles of node indices (three per triangle).
  void markFaces(std::vector<unsigned> triangles) {
    chosenFaces = std::move(triangles);
    coarseChosenStale = true;
  }
  const std::vector<unsigned>& markedFaces() const { return chosenFaces; }

  static const unsigned char SHARP_EDGE_COLOUR[3];
  static const unsigned char SIDE_COLOURS[2][3];
  static const unsigned char CHOSEN_FACE_COLOUR[3];
  // The marker of a chosen node, a square of this many pixels across, and where its label
  // starts, in pixels right of and above the node: clear of the marker, so a label reads in
  // full over it.
  static constexpr float CHOSEN_MARKER = 7.0f;
  static constexpr int LABEL_RIGHT = 5, LABEL_UP = 5;

  void bounds(FXRangef& box) override;
  void draw(FXGLViewer* viewer) override;

  void setLabels(bool all) { allLabels = all; }
  bool labels() const { return allLabels; }
  // The font list the labels are drawn with (glUseFXFont), 0 for none.
  void setFontList(unsigned list) { fontList = list; }

  size_t nodeCount() const { return labelOf.size(); }
  // The largest node label (0 without nodes), and the box of the nodes as they are (bounds
  // gives a flat mesh some depth).
  int largestLabel() const { return topLabel; }
  const FXRangef& extent();
  int labelAt(size_t index) const { return labelOf[index]; }
  const std::vector<float>& positions() const { return xyz; }
  const std::vector<float>& nodeNormals() const { return normals; }
  // The faces drawn as triangles (three node indices each) and the edges (pairs), both pools
  // and the line elements' together: copies, for tests and reports.
  std::vector<unsigned> triangles() const;
  std::vector<unsigned> edges() const;
  size_t triangleCount() const { return drawn.triangleCount(); }
  const zorG_DrawnFaces& drawnFaces() const { return drawn; }
  // How many times it was made whole (rebuild) so far, and how many times its nodes or faces
  // changed in any way.
  size_t rebuilds() const { return wholeBuilds; }
  size_t version() const { return changes; }
  // What its arrays hold, in bytes (their capacity), the coarse surface's among them.
  size_t bytes() const;
  // The triangles the last frame drew coarser, 0 when it drew the faces as they are.
  size_t coarseTriangles() const { return coarseDrawn ? coarse.triangleCount() : 0; }
  const std::vector<unsigned>& chosenIndices() const { return chosenIndex; }
  // Node index pairs of the marked edges; the arrows' vertices (shaft and head, in threes).
  const std::vector<unsigned>& markedEdges() const { return sharp; }
  const std::vector<float>& arrowVertices() const { return arrowXyz; }

  // Whether edges of this mean length (in the world) lie closer than the pixels of size
  // pixelSize (in the world): then the edges and the nodes are not drawn, only the faces
  // and the chosen nodes, since they would cover everything with their colour.
  static bool denserThanPixels(double meanEdge, double pixelSize);

  // The nodes whose labels a frame draws: of the candidates (node indices; every node when
  // null), those in sight (by node index), when there are at most most of them; none when
  // there are more. Linear in the candidates.
  static std::vector<unsigned> labelled(const std::vector<unsigned char>& inSight,
                                        const std::vector<unsigned>* candidates, size_t most);
  static const size_t LABELS_DRAWN;

  // The index of a node label, or -1 (a flat table by label, or a sorted one when the labels
  // are far apart).
  int indexOf(int label) const;

private:
  // For each of the candidates (node indices; every node when null), whether nothing drawn so
  // far hides it: nothing at its pixel of the frame being drawn lies nearer than NEAR_PIXELS
  // pixels' breadth in front of it (by the frame's depth buffer). The other nodes are not in sight.
  void nodesInSight(const std::vector<unsigned>* candidates, std::vector<unsigned char>& inSight);
  static constexpr float NEAR_PIXELS = 3.0f;

  // The element's faces for zorG_DrawnFaces (nodes by index into at), or false for a line
  // element, whose segments go into lines.
  bool faceElement(const zorK_ModelDatabase::Element& e, zorG_DrawnFaces::Element& out, std::vector<int>& at);
  // The elements of list at these places (all when null), as the faces take them; false when
  // one is a line element and lineGone (it cannot be found by element to go).
  bool batchOf(const zorK_ElementList& list, const std::vector<size_t>* at, std::vector<zorG_DrawnFaces::Element>& batch,
               std::vector<int>& nodes, bool lineGone);
  void indexLabel(int label, int index);
  // The mean edge from a sample of the edges, so that a change does not pass over all of them.
  void measureEdges();

  std::vector<float> xyz, normals;
  std::vector<unsigned char> colours;
  zorG_DrawnFaces drawn;
  zorG_CoarseSurface coarse;
  bool coarseDrawn = false;
  size_t wholeBuilds = 0, changes = 0;
  std::vector<float> coarseChosen;  // the chosen faces made coarse, at the cube below
  double coarseChosenCube = 0;
  bool coarseChosenStale = true;
  std::vector<unsigned> lines, chosenIndex, sharp, chosenFaces;
  std::vector<float> depths;  // the frame's depth buffer, row by row from the bottom
  std::vector<float> arrowXyz;             // the shafts' two ends, then the heads' triangles
  std::vector<unsigned char> arrowColours;  // per vertex
  size_t shaftVertices = 0;
  std::vector<int> labelOf;
  std::vector<int> denseIndex;  // by label, where the labels are dense
  std::vector<std::pair<int, int>> sparseIndex;  // (label, index) sorted, otherwise
  bool allLabels = false;
  unsigned fontList = 0;
  double meanEdge = 0.0;
  int topLabel = 0;
  FXRangef box{0, 0, 0, 0, 0, 0};
  bool boxStale = false;  // nodes moved or went: the box is made again when asked for
};

#endif
