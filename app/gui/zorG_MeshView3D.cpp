/*
 * Shows one part's mesh in a GL viewer and turns mouse input and commands into changes of the
 * view, the node choice or the faces chosen to offset. Kernel notices arrive at follow, which
 * changes the scene in place or has it made whole, then sets the marks, and turns and fits the
 * view when another part is shown. Picks project the scene's nodes to the window, look for hits
 * there and write the result to the kernel's selection or offset settings. The view last reported
 * is remembered, and a mouse handler reports only what differs from it, so code that sets the view
 * itself must call remember afterwards.
 */
#include "zorG_MeshView3D.h"
#include "zorC_TrafficLog.h"
#include "zorG_FacePick.h"
#include "zorG_MeshScene.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetProcedure.h"

#include "automation/KUIActionRecorder.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIDataDialog.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

// FOX looks through this map before FXGLViewer's and takes the first entry that matches, so a
// handler here replaces the viewer's own and must call it where its work is still wanted. The
// range from ID_STANDARD to ID_LAST - 1 goes to onCmdStandard, which reads the view from the
// distance to ID_STANDARD: an ID put in that range for something else would be taken for a view.
FXDEFMAP(zorG_MeshView3D) zorG_MeshView3DMap[] = {
    FXMAPFUNC(SEL_PAINT, 0, zorG_MeshView3D::onPaint),
    FXMAPFUNC(SEL_LEFTBUTTONPRESS, 0, zorG_MeshView3D::onLeftBtnPress),
    FXMAPFUNC(SEL_LEFTBUTTONRELEASE, 0, zorG_MeshView3D::onLeftBtnRelease),
    FXMAPFUNC(SEL_MIDDLEBUTTONRELEASE, 0, zorG_MeshView3D::onMiddleBtnRelease),
    FXMAPFUNC(SEL_RIGHTBUTTONRELEASE, 0, zorG_MeshView3D::onRightBtnRelease),
    FXMAPFUNC(SEL_MOUSEWHEEL, 0, zorG_MeshView3D::onMouseWheel),
    FXMAPFUNC(SEL_MOTION, 0, zorG_MeshView3D::onMotion),
    FXMAPFUNC(SEL_COMMAND, zorG_MeshView3D::ID_FIT, zorG_MeshView3D::onCmdFit),
    FXMAPFUNCS(SEL_COMMAND, zorG_MeshView3D::ID_STANDARD, zorG_MeshView3D::ID_LAST - 1,
               zorG_MeshView3D::onCmdStandard),
    FXMAPFUNC(SEL_COMMAND, zorG_MeshView3D::ID_LABELS, zorG_MeshView3D::onCmdLabels),
    FXMAPFUNC(SEL_UPDATE, zorG_MeshView3D::ID_LABELS, zorG_MeshView3D::onUpdLabels),
    FXMAPFUNC(SEL_UPDATE, 0, zorG_MeshView3D::onUpdate),
};

FXIMPLEMENT(zorG_MeshView3D, FXGLViewer, zorG_MeshView3DMap, ARRAYNUMBER(zorG_MeshView3DMap))

const char* const zorG_MeshView3D::ALIAS = "Mesh View";
// In pixels: a click takes the nearest node only within this reach.
const float zorG_MeshView3D::CLICK_REACH = 8.0f;

namespace {
// Press and release at most this many pixels apart in x and in y are a click: from (100, 100) to
// (102, 98) is one, to (103, 100) is a box.
const FXint CLICK_SLACK = 2;

// Empty when the session holds no context for its current viewport; callers go on with the empty
// name and handle a part that is not found.
std::string currentModelName() {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  if (!session.VpContexts().Contains(session.CurrentViewportName())) return std::string();
  return session.VpContexts().ConstGet(session.CurrentViewportName()).ModelName().Str();
}

// REPLACE gives an empty word, since a recorded pick without a word means replace.
const char* modeWord(zorG_NodePick::Mode mode) {
  return mode == zorG_NodePick::ADD ? "add" : mode == zorG_NodePick::REMOVE ? "remove" : "";
}

// A number with at most decimals places, without trailing zeros ("35.2644", "90", "0").
std::string shortNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  // Zeros go only where there is a point, so "100" keeps its own: "90.0000" becomes "90." and then
  // "90", while "35.2644" stays.
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  // A small negative such as -0.00001 prints as "-0.0000" at four places and is cut to "-0".
  // Making it "0" also lets anglesText see it as no roll.
  if (s == "-0") s = "0";
  return s;
}

// Six significant digits, for zooms and coordinates.
std::string significant(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", value);
  // Only a negative zero prints as "-0" here, since this format keeps a tiny number in exponent
  // form.
  return std::string(text) == "-0" ? "0" : text;
}

// The roll is left out when it rounds to 0 at four places, so a view without roll reads as two
// numbers, such as "rotate 45 35.2644".
std::string anglesText(const zorG_ViewOrientation::Angles& a) {
  std::string text = "rotate " + shortNumber(a.azimuth, 4) + " " + shortNumber(a.elevation, 4);
  if (shortNumber(a.roll, 4) != "0") text += " " + shortNumber(a.roll, 4);
  return text;
}

bool sameRotation(const FXQuatf& a, const FXQuatf& b) {
  // q and -q are one rotation.
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // For unit quaternions this is the cosine of half the angle between the two, so only turns below
  // some hundredths of a degree count as none.
  return d > 1.0f - 1e-7f;
}
}

// The view owns the scene, though the viewer holds a pointer to it too. The projection must be
// parallel for fitZoom, which counts on the picture growing in step with the zoom.
zorG_MeshView3D::zorG_MeshView3D(FXComposite* parent, FXGLVisual* visual, zorC_TrafficLog& l, zorK_Kernel& k,
                                 FXuint opts)
    : FXGLViewer(parent, visual, (FXObject*)nullptr, 0, opts), log(&l), kernel(&k), scene(new zorG_MeshScene) {
  setScene(scene);
  setProjection(PARALLEL);
  setBackgroundColor(FXVec4f(0.97f, 0.97f, 0.97f, 1.0f), FALSE);
  setBackgroundColor(FXVec4f(0.82f, 0.86f, 0.92f, 1.0f), TRUE);
  KUIAliasMap::instance()->setName(this, ALIAS);
  kernel->addModelListener([this](const zorK_ModelChange& change) { follow(change); });
  kernel->addSelectionListener([this] { followChoice(); });
  // The listeners hear only later changes, so the part as it stands is taken here. The window may
  // not have its size yet; layout fits again once the size differs.
  follow();
}

zorG_MeshView3D::~zorG_MeshView3D() {
  // The base class's destructor runs after this body, so the viewer gives up its pointer before
  // the scene is deleted.
  setScene(nullptr);
  delete scene;
}

void zorG_MeshView3D::create() {
  FXGLViewer::create();
  // The labels' glyphs from the X server's "fixed" font (FOX's glUseFXFont, through Xft,
  // keeps what fontconfig hands it for the rest of the process).
  Display* display = (Display*)getApp()->getDisplay();
  // Without this font the glyph sizes and the font list keep the values they had, and the scene
  // gets that list.
  if (XFontStruct* font = XLoadQueryFont(display, "fixed")) {
    glyphWidth = font->max_bounds.width;
    glyphHeight = font->ascent + font->descent;
    if (makeCurrent()) {
      fontList = glGenLists(256);
      // One display list per character code from 0, so a character is drawn by the list at
      // fontList plus its code. This needs a current context, and the lists keep the bitmaps, so
      // the font can be freed below.
      glXUseXFont(font->fid, 0, 256, (int)fontList);
      makeNonCurrent();
    }
    XFreeFont(display, font);
  }
  scene->setFontList(fontList);
}

// Another model shown (the session changed, not the kernel's model): its part is drawn, the
// one the node panel's Part field names.
long zorG_MeshView3D::onUpdate(FXObject* sender, FXSelector sel, void* ptr) {
  FXGLViewer::onUpdate(sender, sel, ptr);
  const std::string model = currentModelName();
  // follow stores this name even when the part is not found, so the comparison settles after one
  // call instead of making the scene again at each update.
  if (model + "/" + kernel->nodeSelection().partIn(kernel->model(), model) != drawnPart) follow();
  return 1;
}

void zorG_MeshView3D::follow() { follow(zorK_ModelChange::anything()); }

// The order matters: the mesh is brought up to date first, since the choice, the marks and the fit
// all look up nodes in the scene.
void zorG_MeshView3D::follow(const zorK_ModelChange& change) {
  std::string model = currentModelName();
  std::string partName = kernel->nodeSelection().partIn(kernel->model(), model);
  const zorK_ModelDatabase::Part* part = kernel->model().findPart(model, partName);
  std::string now = model + "/" + partName;
  const std::vector<int>& chosen = kernel->nodeSelection().nodes();
  // The part drawn before, changed as the notice says; any other, or a change not known, whole.
  bool whole = !part || now != drawnPart || change.kind == zorK_ModelChange::ANYTHING;
  bool meshChanged = whole;
  bool facesKept = true;  // no element nor node came or went: the scene's node indices stand
  if (!whole && change.kind == zorK_ModelChange::STEP && change.step->model == model) {
    for (const zorK_UndoHistory::PartChange& c : change.step->parts) {
      // A step may touch several parts; a change to another part, or one with neither nodes nor
      // elements, leaves this scene as it is.
      if (c.part != partName || (c.nodes.empty() && c.elements.empty())) continue;
      meshChanged = true;
      // Nodes that only moved keep their indices, so the chosen faces' triangles still hold.
      // Elements that come or go, or nodes not changed in place, may make them wrong.
      if (!c.elements.empty() || !(c.nodes.empty() || c.nodes.inPlace)) facesKept = false;
      whole = !scene->apply(*part, c, change.undone);
    }
  }
  if (whole) facesKept = false;
  if (whole) scene->rebuild(part, chosen);
  else scene->choose(chosen);
  // The pickable faces hold scene node indices, so any change of the mesh makes them stale. They
  // are made again at the next face pick, not here, so a row of edits costs nothing for them.
  if (meshChanged) pickableStale = true;
  const zorK_OffsetSettings& offset = kernel->offsetSettings();
  // The offset settings name the part they belong to; their marks are shown on that part only.
  if (part && offset.model == model && offset.part == partName) {
    scene->mark(kernel->offsetMarks().highlighted, kernel->offsetMarks().arrows);
    markChosenFaces(*part, facesKept);
  } else {
    pickedFacesMarked = false;
    // Only a scene that was kept is cleared here; after a rebuild this counts on the scene holding
    // no marks from before.
    if (!whole) {
      scene->mark({}, {});
      scene->markFaces({});
    }
  }
  // Only another part turns and fits the view. An edit of the part shown leaves the user's angle,
  // zoom and centre alone.
  if (now != drawnPart) {
    drawnPart = now;
    setOrientation(zorG_ViewOrientation::rotationOf(
        zorG_ViewOrientation::anglesOf(zorG_ViewOrientation::defaultFor(scene->extent()))));
    fit();
  }
  update();
}

// The part shown can change with the selection, since partIn is asked of it; then the whole scene
// must follow. Otherwise only the colours of the chosen nodes change.
void zorG_MeshView3D::followChoice() {
  const std::string model = currentModelName();
  if (model + "/" + kernel->nodeSelection().partIn(kernel->model(), model) != drawnPart) {
    follow();
    return;
  }
  scene->choose(kernel->nodeSelection().nodes());
  update();
}

void zorG_MeshView3D::fitMargins(int& across, int& upDown) const {
  // A label starts a little right of its node and above it (LABEL_RIGHT and LABEL_UP, each
  // within a glyph's width) and reads to the right: room for the longest label and a glyph more
  // on either side across, for a line of text and a lift above and below.
  static_assert(zorG_MeshScene::LABEL_RIGHT <= 6 && zorG_MeshScene::LABEL_UP <= 6, "a label leaves its margin");
  // Counts the digits of the largest label: 12345 is divided four times and gives 5. With glyphs 7
  // pixels wide the margin across is then 7 * 6 + 6 = 48. Without nodes the label is 0 and counts
  // as one digit.
  int digits = 1;
  for (int top = std::max(scene->largestLabel(), 0); top >= 10; top /= 10) ++digits;
  across = glyphWidth * (digits + 1) + 6;
  upDown = glyphHeight + 6;
}

// The viewer's own fit leaves the box's corners on the border or beyond: the zoom brings the
// box as seen now within the view less its margins. In a parallel projection the picture
// scales with the zoom, so the box's extent on the screen now gives the zoom that fits it; a
// second look corrects for the rounding to whole pixels.
double zorG_MeshView3D::fitZoom() {
  // A window not laid out yet has no picture to measure, so the zoom stays as it is.
  if (getWidth() <= 1 || getHeight() <= 1) return getZoom();
  FXRangef box;
  scene->bounds(box);
  int across = 0, upDown = 0;
  fitMargins(across, upDown);
  // In a small window the margins could take all the room: 90 pixels less twice 48 is negative, so
  // a third of the window, 30, is used.
  const double width = std::max(getWidth() - 2 * across, getWidth() / 3);
  const double height = std::max(getHeight() - 2 * upDown, getHeight() / 3);
  const double was = getZoom();
  double zoom = was;
  for (int look = 0; look < 2; ++look) {
    FXint left = 1 << 30, right = -(1 << 30), top = 1 << 30, bottom = -(1 << 30);
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of corner choose upper or lower per axis: corner 5, binary 101, is upper x,
      // lower y, upper z.
      FXVec3f w(corner & 1 ? box.upper.x : box.lower.x, corner & 2 ? box.upper.y : box.lower.y,
                corner & 4 ? box.upper.z : box.lower.z);
      FXint sx = 0, sy = 0;
      eyeToScreen(sx, sy, worldToEye(w));
      left = std::min(left, sx);
      right = std::max(right, sx);
      top = std::min(top, sy);
      bottom = std::max(bottom, sy);
    }
    // The tighter direction decides: room of 600 for an extent of 300 allows 2, room of 400 for
    // 400 allows 1, so the factor is 1. A box seen as a line or a point has an extent of 0, which
    // counts as one pixel so as not to divide by it.
    const double f = std::min(width / std::max(right - left, 1), height / std::max(bottom - top, 1));
    // Written as !(f > 0) so that a number that is none also ends the loop. The zoom found by the
    // look before, or the one at the start, is then returned.
    if (!(f > 0) || f > 1e6 || zoom * f > 1e12) break;
    zoom *= f;
    setZoom(zoom);
  }
  // The zoom was set only to measure with, so it is put back; relativeZoom compares the current
  // zoom with the result and relies on this.
  setZoom(was);
  return zoom;
}

void zorG_MeshView3D::fit(bool reported) {
  FXRangef box;
  scene->bounds(box);
  setBounds(box);
  // The viewer takes the box's centre but moves the eye only when the box's size changes the
  // distance: a box as long as the one before (another part, layers on a shell) would be seen
  // about the old centre.
  updateTransform();
  setZoom(1.0);
  // layout compares with this size, so it fits again only when the window's size really changes.
  fittedWidth = getWidth();
  fittedHeight = getHeight();
  setZoom(fitZoom());
  if (reported) report("fit");
  // Called even when nothing was reported, so that the next mouse release does not report this fit
  // as a change made by hand.
  remember();
  update();
}

// The zoom as a multiple of the one that fits the box from the current angle and centre: 3 where
// 1.5 would fit gives 2. zoomTo goes the other way, so a reported zoom can be set again in a
// window of another size.
double zorG_MeshView3D::relativeZoom() {
  const double fitted = fitZoom();
  return fitted > 0 ? getZoom() / fitted : 1.0;
}

// The fit is not reported by itself, as the view's name stands for both the turn and the fit.
void zorG_MeshView3D::showStandard(zorG_ViewOrientation::Standard view) {
  setOrientation(zorG_ViewOrientation::rotationOf(zorG_ViewOrientation::anglesOf(view)));
  fit();
  report(zorG_ViewOrientation::nameOf(view));
  remember();
}

void zorG_MeshView3D::turnTo(const zorG_ViewOrientation::Angles& angles) {
  setOrientation(zorG_ViewOrientation::rotationOf(angles));
  report(anglesText(angles));
  remember();
}

void zorG_MeshView3D::zoomTo(double relativeToFit) {
  setZoom(relativeToFit * fitZoom());
  report("zoom " + significant(relativeToFit));
  remember();
}

void zorG_MeshView3D::centreOn(const FXVec3f& point) {
  setCenter(point);
  report("center " + significant(point.x) + " " + significant(point.y) + " " + significant(point.z));
  remember();
}

// Keeps the view as the reports left it; reportViewChange measures the next change from here.
void zorG_MeshView3D::remember() {
  reportedRotation = getOrientation();
  reportedZoom = getZoom();
  reportedCentre = getCenter();
}

void zorG_MeshView3D::report(const std::string& words) {
  log->add(zorC_TrafficLog::settingLine("view", words));
  KUIActionRecorder::notify(this, KUIActionRecorder::CHOOSE, ("view " + words).c_str());
}

// Turned first: the zoom is relative to a fit from where the view looks then.
void zorG_MeshView3D::reportViewChange() {
  // The rotation is compared with a little slack, the centre and zoom exactly. A press, release or
  // wheel turn that changed nothing therefore reports nothing.
  if (!sameRotation(getOrientation(), reportedRotation))
    report(anglesText(zorG_ViewOrientation::anglesOf(getOrientation())));
  const FXVec3f c = getCenter();
  if (c.x != reportedCentre.x || c.y != reportedCentre.y || c.z != reportedCentre.z)
    report("center " + significant(c.x) + " " + significant(c.y) + " " + significant(c.z));
  if (getZoom() != reportedZoom) report("zoom " + significant(relativeZoom()));
  remember();
}

// A new size fits the box again and so gives up the user's zoom and centre, but not the angle. A
// layout without a change of size keeps all three.
void zorG_MeshView3D::layout() {
  FXGLViewer::layout();
  if (getWidth() != fittedWidth || getHeight() != fittedHeight) fit();
}

long zorG_MeshView3D::onCmdFit(FXObject*, FXSelector, void*) {
  fit(true);
  return 1;
}

long zorG_MeshView3D::onCmdStandard(FXObject*, FXSelector sel, void*) {
  showStandard((zorG_ViewOrientation::Standard)(FXSELID(sel) - ID_STANDARD));
  return 1;
}

long zorG_MeshView3D::onCmdLabels(FXObject*, FXSelector, void*) {
  scene->setLabels(!scene->labels());
  update();
  return 1;
}

long zorG_MeshView3D::onUpdLabels(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, scene->labels() ? ID_CHECK : ID_UNCHECK), nullptr);
  return 1;
}

// As the viewer paints, and a frame asked for is read back before the buffers swap (what
// is on the screen of a GL window cannot be read back reliably afterwards).
long zorG_MeshView3D::onPaint(FXObject*, FXSelector, void*) {
  // FXGLViewer's own onPaint is not called, so making the context current, swapping and releasing
  // it are all done here.
  FXGLVisual* vis = (FXGLVisual*)getVisual();
  if (!makeCurrent()) return 1;
  drawWorld(wvt);
  if (capture) {
    glFinish();
    // With two buffers the frame is still in the back one, as the swap comes later.
    glReadBuffer(vis->isDoubleBuffer() ? GL_BACK : GL_FRONT);
    // Rows must be packed without gaps to match the buffer below: at the default alignment of 4 a
    // row of 101 pixels, 303 bytes, would take 304 and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> rows((size_t)getWidth() * getHeight() * 3);
    glReadPixels(0, 0, getWidth(), getHeight(), GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    capture->resize(rows.size());
    size_t stride = (size_t)getWidth() * 3;
    // GL gives the rows from the bottom up and the caller gets them from the top down: in a view 3
    // high, row 0 of the capture is row 2 of the read.
    for (FXint y = 0; y < getHeight(); ++y)
      std::copy(rows.begin() + (getHeight() - 1 - y) * stride, rows.begin() + (getHeight() - y) * stride,
                capture->begin() + y * stride);
  }
  if (vis->isDoubleBuffer()) swapBuffers();
  makeNonCurrent();
  return 1;
}

// Calls the paint handler directly, so the pixels are there on return, three bytes each. If the
// context cannot be made current, the vector is left as it was. The capture pointer is cleared
// afterwards so that ordinary paints do not read back into the caller's vector.
void zorG_MeshView3D::renderFrame(std::vector<unsigned char>* pixels) {
  capture = pixels;
  FXEvent ev;
  ev.rect.x = 0;
  ev.rect.y = 0;
  ev.rect.w = getWidth();
  ev.rect.h = getHeight();
  onPaint(this, FXSEL(SEL_PAINT, 0), &ev);
  capture = nullptr;
}

// This and select find nothing, so the viewer never picks scene objects by itself; choosing nodes
// and faces is left to pickAt.
FXGLObject* zorG_MeshView3D::pick(FXint, FXint) { return nullptr; }

FXGLObject** zorG_MeshView3D::select(FXint, FXint, FXint, FXint) { return nullptr; }

// Fills arrays by scene node index, with x and y in turn in screen. Visible means only that the
// node can be projected, not that no face hides it or that it lies in the window.
void zorG_MeshView3D::project(std::vector<float>& screen, std::vector<unsigned char>& visible, std::vector<float>* depth) {
  const std::vector<float>& xyz = scene->positions();
  const size_t n = scene->nodeCount();
  screen.resize(2 * n);
  visible.resize(n);
  if (depth) depth->resize(n);
  const bool perspective = getProjection() == PERSPECTIVE;
  for (size_t i = 0; i < n; ++i) {
    FXVec3f w(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
    FXVec3f e = worldToEye(w);
    if (depth) (*depth)[i] = e.z;  // the eye looks down -z
    // In perspective a node at or behind the eye has no place on the screen. It gets (0, 0), so
    // callers must look at visible before using the place. In a parallel projection this does not
    // arise.
    visible[i] = e.z < 0.0f || !perspective;
    FXint sx = 0, sy = 0;
    if (visible[i]) eyeToScreen(sx, sy, e);
    screen[2 * i] = (float)sx;
    screen[2 * i + 1] = (float)sy;
  }
}

// The element's label goes in the upper 32 bits and the face number in the lower: element 5, face
// 2 gives 0x0000000500000002. The casts through 32 unsigned bits keep a negative number from
// spreading its sign over the element.
std::uint64_t zorG_MeshView3D::faceKey(const zorK_ModelDatabase::Face& f) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(f.element)) << 32) | static_cast<std::uint32_t>(f.number);
}

// Must compare all that a node's place on the screen depends on, the scene's version included; a
// field left out would let picks use a grid of an older view.
bool zorG_MeshView3D::Looked::operator==(const Looked& o) const {
  return rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
         rotation.w == o.rotation.w && zoom == o.zoom && distance == o.distance && fov == o.fov &&
         centre.x == o.centre.x && centre.y == o.centre.y && centre.z == o.centre.z && width == o.width &&
         height == o.height && projection == o.projection && version == o.version;
}

const zorG_ScreenGrid& zorG_MeshView3D::screenGrid() {
  Looked now;
  now.rotation = getOrientation();
  now.zoom = getZoom();
  now.distance = getDistance();
  now.fov = getFieldOfView();
  now.centre = getCenter();
  now.width = getWidth();
  now.height = getHeight();
  now.projection = (FXint)getProjection();
  now.version = scene->version();
  // Projecting all nodes is linear in the mesh, so the grid is kept while view, window size and
  // scene stay the same. The reference returned shows the new grid after a later call makes it
  // again.
  if (!gridMade || !(now == gridFor)) {
    std::vector<float> screen;
    std::vector<unsigned char> visible;
    project(screen, visible);
    grid.build(screen, visible, getWidth(), getHeight());
    gridFor = now;
    gridMade = true;
  }
  return grid;
}

// Gives false, with x and y untouched, for a label the scene lacks. A node outside the window
// still gets its place.
bool zorG_MeshView3D::screenOf(int label, int& x, int& y) {
  const std::vector<float>& xyz = scene->positions();
  int i = scene->indexOf(label);
  if (i < 0) return false;
  FXVec3f e = worldToEye(FXVec3f(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]));
  eyeToScreen(x, y, e);
  return true;
}

bool zorG_MeshView3D::pickAt(int x1, int y1, int x2, int y2, zorG_NodePick::Mode mode) {
  bool click = std::abs(x2 - x1) <= CLICK_SLACK && std::abs(y2 - y1) <= CLICK_SLACK;
  // Recorded before looking for a hit, so a pick that finds nothing is recorded too. A click gives
  // "pick 10 20", a box with Shift "pick 10 20 110 80 add".
  std::string value = "pick " + std::to_string(x1) + " " + std::to_string(y1);
  if (!click) value += " " + std::to_string(x2) + " " + std::to_string(y2);
  if (mode != zorG_NodePick::REPLACE) value += std::string(" ") + modeWord(mode);
  KUIActionRecorder::notify(this, KUIActionRecorder::CHOOSE, value.c_str());
  if (picksFaces()) return pickFacesAt(x1, y1, x2, y2, click, mode);
  const zorG_ScreenGrid& onScreen = screenGrid();
  std::vector<int> hit;
  if (click) {
    int i = onScreen.nearest((float)x1, (float)y1, CLICK_REACH);
    if (i >= 0) hit.push_back(i);
  } else {
    hit = onScreen.inside((float)x1, (float)y1, (float)x2, (float)y2);
  }
  // While the kernel takes nodes for an element, a click hands it the node and leaves the
  // selection alone. A box still changes the selection.
  if (click && !hit.empty() && kernel->takesPickedNodes()) {
    pickedNodeForElement(scene->labelAt((size_t)hit[0]), mode == zorG_NodePick::REMOVE);
    return true;
  }
  // An empty box that adds or removes changes nothing. One that replaces goes on with no labels
  // and so clears the choice.
  if (hit.empty() && mode != zorG_NodePick::REPLACE) return false;
  if (hit.empty() && click) return false;  // a click on nothing keeps the choice
  std::vector<int> labels;
  labels.reserve(hit.size());
  for (int i : hit) labels.push_back(scene->labelAt((size_t)i));
  std::vector<int> chosen = zorG_NodePick::combine(kernel->nodeSelection().nodes(), labels, mode);
  // The choice is stored first, because the log line and those told of the change read it from the
  // kernel.
  kernel->nodeSelection().setNodes(std::move(chosen));
  log->add(zorC_TrafficLog::settingLine("nodes", kernel->nodeSelection().shown()));
  kernel->selectionChanged();
  KUIDataDialog::updateShownDialogs();
  if (picked) picked();
  return true;
}

// Chooses one node by label, even where a click would pick faces. Unlike pickAt, it records only
// after it has found the node.
bool zorG_MeshView3D::pickNode(int label) {
  if (scene->indexOf(label) < 0) return false;
  KUIActionRecorder::notify(this, KUIActionRecorder::CHOOSE, ("pick node " + std::to_string(label)).c_str());
  if (kernel->takesPickedNodes()) {
    pickedNodeForElement(label, false);
    return true;
  }
  kernel->nodeSelection().setNodes({label});
  log->add(zorC_TrafficLog::settingLine("nodes", kernel->nodeSelection().shown()));
  kernel->selectionChanged();
  KUIDataDialog::updateShownDialogs();
  if (picked) picked();
  return true;
}

// Giving nodes to an element goes before picking faces, and while an offset procedure runs clicks
// choose nodes.
bool zorG_MeshView3D::picksFaces() const {
  return kernel->offsetSettings().pickFaces && !zorK_OffsetProcedure::running(*kernel) && !kernel->takesPickedNodes();
}

const zorK_OffsetFaces::Pickable& zorG_MeshView3D::pickableFaces() {
  if (!pickableStale) return pickable;
  // Cleared before the part is looked up, so a part that is not found gives an empty result that
  // stands until the mesh changes.
  pickableStale = false;
  pickable = zorK_OffsetFaces::Pickable();
  pickableAt.clear();
  const std::string model = currentModelName();
  const zorK_ModelDatabase::Part* part = kernel->model().findPart(model, kernel->nodeSelection().partIn(kernel->model(), model));
  if (!part) return pickable;
  pickable = zorK_OffsetFaces::pickable(*part);
  // The corners come as node labels and become scene indices, so the scene must already match the
  // model. A label the scene lacks becomes -1.
  for (int& c : pickable.corners) c = scene->indexOf(c);
  pickableAt.reserve(pickable.faces.size());
  // Gives each face's place in pickable.faces by its key, so that later lookups need not search
  // the list.
  for (size_t f = 0; f < pickable.faces.size(); ++f) pickableAt.emplace(faceKey(pickable.faces[f]), f);
  return pickable;
}

bool zorG_MeshView3D::pickFacesAt(int x1, int y1, int x2, int y2, bool click, zorG_NodePick::Mode mode) {
  const zorK_OffsetFaces::Pickable& faces = pickableFaces();
  std::vector<float> screen, depth;
  std::vector<unsigned char> visible;
  project(screen, visible, &depth);
  std::vector<unsigned char> outward(faces.faces.size());
  // Runs parallel to the faces, since hits come back as places in that list.
  for (size_t f = 0; f < outward.size(); ++f) outward[f] = faces.faces[f].number > 0;
  std::vector<int> hit;
  if (click) {
    const int f =
        zorG_FacePick::under(screen, depth, visible, outward, faces.cornerStart, faces.corners, (float)x1, (float)y1);
    if (f >= 0) hit.push_back(f);
  } else {
    hit = zorG_FacePick::inside(screen, visible, outward, faces.cornerStart, faces.corners, (float)x1, (float)y1,
                                (float)x2, (float)y2);
  }
  if (hit.empty() && (click || mode != zorG_NodePick::REPLACE)) return false;  // the choice stays
  std::vector<zorK_ModelDatabase::Face> picked;
  picked.reserve(hit.size());
  for (int f : hit) picked.push_back(faces.faces[(size_t)f]);
  choosePickedFaces(picked, mode);
  return true;
}

bool zorG_MeshView3D::pickFaces(const std::vector<zorK_ModelDatabase::Face>& faces) {
  // Called for what it fills: pickableAt must be up to date before the lookup below. One face that
  // is not pickable turns down the whole list before anything is recorded or changed.
  pickableFaces();
  for (const zorK_ModelDatabase::Face& f : faces)
    if (!pickableAt.count(faceKey(f))) return false;
  std::string value = "pick face";
  // A number above 0 follows the element after a colon: face 3 of element 12 and element 40
  // without one read "pick face 12:3 40".
  for (const zorK_ModelDatabase::Face& f : faces)
    value += " " + std::to_string(f.element) + (f.number > 0 ? ":" + std::to_string(f.number) : std::string());
  KUIActionRecorder::notify(this, KUIActionRecorder::CHOOSE, value.c_str());
  choosePickedFaces(faces, zorG_NodePick::REPLACE);
  return true;
}

void zorG_MeshView3D::choosePickedFaces(const std::vector<zorK_ModelDatabase::Face>& faces, zorG_NodePick::Mode mode) {
  const std::string model = currentModelName();
  const std::string part = kernel->nodeSelection().partIn(kernel->model(), model);
  zorK_OffsetSettings& settings = kernel->offsetSettings();
  // Faces chosen on another part name elements of that part, so that choice is dropped before the
  // new faces are combined with it.
  if (settings.model != model || settings.part != part) {
    settings.model = model;
    settings.part = part;
    settings.faces = zorK_OffsetFaces::Choice();
  }
  const zorK_OffsetFaces::Pick how = mode == zorG_NodePick::ADD      ? zorK_OffsetFaces::ADD
                                     : mode == zorG_NodePick::REMOVE ? zorK_OffsetFaces::REMOVE
                                                                     : zorK_OffsetFaces::REPLACE;
  const std::vector<zorK_ModelDatabase::Face> now = zorK_OffsetFaces::combine(settings.faces.faces, faces, how);
  // Made anew from the combined list, so a choice of another kind becomes a picked one. When no
  // face is left it stays the default choice.
  settings.faces = zorK_OffsetFaces::Choice();
  if (!now.empty()) {
    settings.faces.kind = zorK_OffsetFaces::PICKED;
    settings.faces.faces = now;
  }
  log->add(zorC_TrafficLog::settingLine("faces", zorK_OffsetFaces::describe(settings.faces)));
  kernel->marksChanged();
  if (picked) picked();
}

void zorG_MeshView3D::markChosenFaces(const zorK_ModelDatabase::Part& part, bool facesKept) {
  const zorK_OffsetFaces::Choice& choice = kernel->offsetSettings().faces;
  // The faces picked are found by their elements' labels: while no element or node came or went
  // (nodes moved, marks changed), the triangles marked for them stand.
  if (facesKept && pickedFacesMarked && choice.kind == zorK_OffsetFaces::PICKED && choice == markedPick) return;
  pickedFacesMarked = false;
  scene->markFaces({});
  if (choice.kind == zorK_OffsetFaces::WHOLE_PART) return;
  // Needs pickable to match the scene now; after a change of the mesh it is stale, and the corners
  // are taken from the part further below instead.
  if (choice.kind == zorK_OffsetFaces::PICKED && !pickableStale) {
    // Picked faces are of those the view offers to pick, whose corners it has: as many looks
    // as faces picked.
    std::vector<unsigned> triangles;
    for (const zorK_ModelDatabase::Face& f : choice.faces) {
      auto it = pickableAt.find(faceKey(f));
      if (it == pickableAt.end()) continue;
      const int* c = pickable.corners.data() + pickable.cornerStart[it->second];
      const int n = pickable.cornerStart[it->second + 1] - pickable.cornerStart[it->second];
      // A face with a corner the scene lacks is skipped, as -1 made unsigned would be an index far
      // beyond the nodes.
      if (std::find(c, c + n, -1) != c + n) continue;
      // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3), fewer than three
      // give none.
      for (int k = 1; k + 1 < n; ++k) triangles.insert(triangles.end(), {(unsigned)c[0], (unsigned)c[k], (unsigned)c[k + 1]});
    }
    scene->markFaces(std::move(triangles));
    markedPick = choice;
    pickedFacesMarked = true;
    return;
  }
  std::vector<zorK_ModelDatabase::Face> faces = choice.faces;  // picked: as they are, whether they go together or not
  std::string why;
  // When the choice cannot be resolved nothing is marked, since the old marks were cleared above.
  if (choice.kind != zorK_OffsetFaces::PICKED && !zorK_OffsetFaces::resolve(part, choice, faces, why)) return;
  const zorK_OffsetFaces::Pickable chosen = zorK_OffsetFaces::cornersOf(part, faces);
  std::vector<unsigned> triangles;
  std::vector<int> at;
  // Written with f + 1 so that an empty cornerStart gives no pass; size() - 1 would wrap round to
  // a huge number.
  for (size_t f = 0; f + 1 < chosen.cornerStart.size(); ++f) {
    at.clear();
    for (int c = chosen.cornerStart[f]; c < chosen.cornerStart[f + 1]; ++c) at.push_back(scene->indexOf(chosen.corners[(size_t)c]));
    if (std::find(at.begin(), at.end(), -1) != at.end()) continue;
    for (size_t k = 1; k + 1 < at.size(); ++k) triangles.insert(triangles.end(), {(unsigned)at[0], (unsigned)at[k], (unsigned)at[k + 1]});
  }
  scene->markFaces(std::move(triangles));
  // Only picked faces are remembered for the early return above; the other kinds are resolved from
  // the mesh each time.
  if (choice.kind == zorK_OffsetFaces::PICKED) {
    markedPick = choice;
    pickedFacesMarked = true;
  }
}

void zorG_MeshView3D::pickedNodeForElement(int label, bool takeBack) {
  kernel->nodePicked(label, takeBack);
  KUIDataDialog::updateShownDialogs();
  if (picked) picked();
}

long zorG_MeshView3D::onLeftBtnPress(FXObject* sender, FXSelector sel, void* ptr) {
  FXEvent* ev = (FXEvent*)ptr;
  pressX = lastX = ev->win_x;
  pressY = lastY = ev->win_y;
  // With Shift or Control the viewer is not told of the press, so the view does not turn during
  // the drag. Control wins when both are held. The grab brings the release here even when it
  // happens outside the window.
  if (ev->state & (SHIFTMASK | CONTROLMASK)) {
    dragging = true;
    dragMode = (ev->state & CONTROLMASK) ? zorG_NodePick::REMOVE : zorG_NodePick::ADD;
    grab();
    return 1;
  }
  pressed = true;
  return FXGLViewer::onLeftBtnPress(sender, sel, ptr);
}

long zorG_MeshView3D::onMotion(FXObject* sender, FXSelector sel, void* ptr) {
  FXEvent* ev = (FXEvent*)ptr;
  lastX = ev->win_x;
  lastY = ev->win_y;
  // The viewer saw no press for this drag, so it gets no motion either.
  if (dragging) return 1;
  return FXGLViewer::onMotion(sender, sel, ptr);
}

long zorG_MeshView3D::onLeftBtnRelease(FXObject* sender, FXSelector sel, void* ptr) {
  FXEvent* ev = (FXEvent*)ptr;
  if (dragging) {
    dragging = false;
    ungrab();
    pickAt(pressX, pressY, ev->win_x, ev->win_y, dragMode);
    return 1;
  }
  long handled = FXGLViewer::onLeftBtnRelease(sender, sel, ptr);
  // The viewer has ended its own drag by now. A plain press that moved further than the slack
  // turned the view and picks nothing; pressed keeps a release without a press here from picking.
  if (pressed && std::abs(ev->win_x - pressX) <= CLICK_SLACK && std::abs(ev->win_y - pressY) <= CLICK_SLACK)
    pickAt(pressX, pressY, pressX, pressY, zorG_NodePick::REPLACE);
  pressed = false;
  // After the pick, even for a click, as a move within the slack may have turned the view a
  // little.
  reportViewChange();
  return handled;
}

long zorG_MeshView3D::onMiddleBtnRelease(FXObject* sender, FXSelector sel, void* ptr) {
  // The viewer goes first, so the comparison sees the view as its drag left it.
  long handled = FXGLViewer::onMiddleBtnRelease(sender, sel, ptr);
  reportViewChange();
  return handled;
}

long zorG_MeshView3D::onRightBtnRelease(FXObject* sender, FXSelector sel, void* ptr) {
  long handled = FXGLViewer::onRightBtnRelease(sender, sel, ptr);
  reportViewChange();
  return handled;
}

// No release ends a wheel turn, so each wheel message reports the zoom it leads to.
long zorG_MeshView3D::onMouseWheel(FXObject* sender, FXSelector sel, void* ptr) {
  long handled = FXGLViewer::onMouseWheel(sender, sel, ptr);
  reportViewChange();
  return handled;
}
