#ifndef ZORG_MESHVIEW3D_H
#define ZORG_MESHVIEW3D_H

#include <fx.h>
#include <fx3d.h>

#include "zorG_NodePick.h"
#include "zorG_ScreenGrid.h"
#include "zorK_ModelChange.h"
#include "zorK_OffsetFaces.h"
#include "zorG_ViewOrientation.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class zorC_TrafficLog;
class zorG_MeshScene;
class zorK_Kernel;

// The current part's mesh in 3D, on FOX's GL viewer with its mouse bindings (left drag
// turns it as a trackball, right drag moves it, middle drag and the wheel zoom, shift and
// right drag turns it about the eye): shaded faces with their edges, the nodes, the chosen
// ones in red, labels of the chosen nodes or, on demand, of all. It follows the model: each
// change the kernel reports redraws the nodes where they are (the layers an offset built
// among them), and another part opens in its default view (zorG_ViewOrientation: iso, or
// square on to a flat mesh), fitted. On the part an offset procedure works on it draws that
// procedure's marks (zorK_OffsetSettings): the arrows of the directions while its dialog is
// up, the sharp edges in yellow once asked for.
//
// Where it looks from is set by the standard views (ID_ISO ... ID_RIGHT, each fitted), by the
// mouse, or by angles, a zoom and a centre; each change is logged as "set view ..." and
// recorded as a script's "view" line, a mouse drag once it ends. A fit leaves room around
// the mesh for the labels of the nodes on its border.
//
// Picking runs on the CPU against the nodes' places on the screen: a click chooses the
// nearest node, a drag with shift held adds the nodes inside the rectangle, with ctrl held
// removes them (a click with shift or ctrl adds or removes the nearest one). The chosen
// nodes are the node panel's; a pick is logged as "set nodes ..." and recorded as a script's
// "pick" line. While a procedure builds elements from picked nodes (zorK_Kernel::
// takesPickedNodes), a click hands it the node instead, and ctrl and a click takes one back.
// With faces to pick (the offset panel's "Pick faces in the view") and no offset running, the
// same click and rectangles pick the faces to offset instead: the shells and the outer faces
// of solids, the one under a click nearest the eye, those whose middle a rectangle holds; they
// are logged as "set faces picked ...". The faces chosen to offset are drawn in green.
// Alias name (under the main window's prefix): "Mesh View".
class zorG_MeshView3D : public FXGLViewer {
  FXDECLARE(zorG_MeshView3D)
public:
  enum {
    ID_FIT = FXGLViewer::ID_LAST,
    ID_LABELS,
    ID_STANDARD,  // ID_STANDARD + zorG_ViewOrientation::Standard: that view, fitted
    ID_LAST = ID_STANDARD + zorG_ViewOrientation::STANDARD_COUNT
  };
  static const char* const ALIAS;
  // How far from a click, in pixels, the nearest node may be.
  static const float CLICK_REACH;

  zorG_MeshView3D(FXComposite* parent, FXGLVisual* visual, zorC_TrafficLog& log, zorK_Kernel& kernel,
                  FXuint opts = LAYOUT_FILL_X | LAYOUT_FILL_Y);
  ~zorG_MeshView3D() override;

  void create() override;
  // A view of another size fits the mesh again.
  void layout() override;

  long onPaint(FXObject*, FXSelector, void*);
  long onUpdate(FXObject*, FXSelector, void*);
  long onLeftBtnPress(FXObject*, FXSelector, void*);
  long onLeftBtnRelease(FXObject*, FXSelector, void*);
  long onMiddleBtnRelease(FXObject*, FXSelector, void*);
  long onRightBtnRelease(FXObject*, FXSelector, void*);
  long onMouseWheel(FXObject*, FXSelector, void*);
  long onMotion(FXObject*, FXSelector, void*);
  long onCmdFit(FXObject*, FXSelector, void*);
  long onCmdStandard(FXObject*, FXSelector, void*);
  long onCmdLabels(FXObject*, FXSelector, void*);
  long onUpdLabels(FXObject*, FXSelector, void*);

  // Picks as a click at (x1, y1) when the second corner is within two pixels of it, else
  // as the rectangle of the two corners; chooses, logs and records. False when nothing was
  // there to pick and the choice stays.
  bool pickAt(int x1, int y1, int x2, int y2, zorG_NodePick::Mode mode);
  // Picks the node of that label as a click on it would; false for a label the view does not
  // draw. Recorded as "pick node N".
  bool pickNode(int label);
  // Picks these faces as the faces to offset, in place of those picked before; false when one
  // of them is no face the view offers to pick. Recorded as "pick face 5 7:2".
  bool pickFaces(const std::vector<zorK_ModelDatabase::Face>& faces);
  // Whether a click or a rectangle picks faces now, not nodes.
  bool picksFaces() const;
  // The nodes' places on the screen now (x, y per node, in the scene's order), which of them
  // are in front of the eye, and (when asked for) how near the eye each is.
  void project(std::vector<float>& screen, std::vector<unsigned char>& visible, std::vector<float>* depth = nullptr);
  // The screen place of a node, false for a node not drawn.
  bool screenOf(int label, int& x, int& y);

  // Draws one frame now and, when pixels is given, reads it back (RGB rows, top row first).
  void renderFrame(std::vector<unsigned char>* pixels = nullptr);
  // The scene follows the kernel's model again: the part drawn as the change says, taken whole
  // when it is another or the change is not known (a listener of the kernel calls it).
  void follow(const zorK_ModelChange& change);
  void follow();
  // The chosen nodes changed, nothing else: they are marked again, the mesh stays as built.
  void followChoice();
  // The mesh in the middle of the view, as large as it fits with room for the labels around
  // it. Logged and recorded as "view fit" when asked for by a person or a script (report).
  void fit(bool report = false);
  // A standard view, fitted; from the given angles; a zoom relative to what a fit gives (2:
  // twice as close); the model point in the middle of the view. Each is logged and recorded.
  void showStandard(zorG_ViewOrientation::Standard view);
  void turnTo(const zorG_ViewOrientation::Angles& angles);
  void zoomTo(double relativeToFit);
  void centreOn(const FXVec3f& point);
  // The zoom relative to a fit from where the view looks now.
  double relativeZoom();
  // The room left around a fitted mesh, in pixels, on each side: across and up and down.
  void fitMargins(int& across, int& upDown) const;

  zorG_MeshScene* meshScene() const { return scene; }
  // The part drawn, as "Model/Part".
  const std::string& shownPart() const { return drawnPart; }
  // Called after a pick changed the chosen nodes.
  void setPickListener(std::function<void()> listener) { picked = std::move(listener); }

protected:
  zorG_MeshView3D() = default;
  // The viewer's own pick and lasso work through GL's selection buffer; nodes are picked on
  // the CPU instead, and there are no objects to pick.
  FXGLObject* pick(FXint x, FXint y) override;
  FXGLObject** select(FXint x, FXint y, FXint w, FXint h) override;

private:
  // The zoom a fit gives from where the view looks now.
  double fitZoom();
  // What the mouse changed since the last report, logged and recorded.
  void reportViewChange();
  void report(const std::string& words);
  void remember();
  void pickedNodeForElement(int label, bool takeBack);
  bool pickFacesAt(int x1, int y1, int x2, int y2, bool click, zorG_NodePick::Mode mode);
  // The faces of the drawn part a person may pick, with their corners as scene indices.
  const zorK_OffsetFaces::Pickable& pickableFaces();
  void choosePickedFaces(const std::vector<zorK_ModelDatabase::Face>& faces, zorG_NodePick::Mode mode);
  // Marks the faces chosen to offset on the scene; facesKept: no element nor node of the part
  // came or went since the last marking.
  void markChosenFaces(const zorK_ModelDatabase::Part& part, bool facesKept);

  zorC_TrafficLog* log = nullptr;
  zorK_Kernel* kernel = nullptr;
  zorG_MeshScene* scene = nullptr;
  unsigned fontList = 0;
  std::string drawnPart;  // "Model/Part" drawn last
  std::function<void()> picked;
  bool dragging = false;     // a shift or ctrl drag draws a rectangle
  bool pressed = false;      // a plain press, which is a click unless it moves
  FXint pressX = 0, pressY = 0, lastX = 0, lastY = 0;
  zorG_NodePick::Mode dragMode = zorG_NodePick::ADD;
  std::vector<unsigned char>* capture = nullptr;
  FXint fittedWidth = 0, fittedHeight = 0;  // the view's size at the last fit
  int glyphWidth = 0, glyphHeight = 0;      // of the labels' font
  // Where the view looked at the last report.
  FXQuatf reportedRotation{0, 0, 0, 1};
  double reportedZoom = 1.0;
  FXVec3f reportedCentre{0, 0, 0};
  zorK_OffsetFaces::Pickable pickable;  // of the drawn part, its corners as scene indices
  std::unordered_map<std::uint64_t, size_t> pickableAt;  // by faceKey, its place in pickable
  static std::uint64_t faceKey(const zorK_ModelDatabase::Face& f);
  bool pickableStale = true;
  // The picked faces the scene marks now, while pickedFacesMarked.
  zorK_OffsetFaces::Choice markedPick;
  bool pickedFacesMarked = false;
  // The nodes on the screen for the view as it looks now, made again when it looks otherwise
  // or the mesh changed: a pick in an unchanged view looks at the nodes near it alone.
  const zorG_ScreenGrid& screenGrid();
  struct Looked {
    FXQuatf rotation{0, 0, 0, 1};
    double zoom = 0, distance = 0, fov = 0;
    FXVec3f centre{0, 0, 0};
    FXint width = -1, height = -1, projection = -1;
    size_t version = 0;
    bool operator==(const Looked& o) const;
  } gridFor;
  bool gridMade = false;
  zorG_ScreenGrid grid;
};

#endif
