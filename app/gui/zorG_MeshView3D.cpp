#include "zorG_MeshView3D.h"
#include "zorC_TrafficLog.h"
#include "zorG_MeshScene.h"
#include "zorK_Kernel.h"

#include "automation/KUIActionRecorder.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIDataDialog.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>

FXDEFMAP(zorG_MeshView3D) zorG_MeshView3DMap[] = {
    FXMAPFUNC(SEL_PAINT, 0, zorG_MeshView3D::onPaint),
    FXMAPFUNC(SEL_LEFTBUTTONPRESS, 0, zorG_MeshView3D::onLeftBtnPress),
    FXMAPFUNC(SEL_LEFTBUTTONRELEASE, 0, zorG_MeshView3D::onLeftBtnRelease),
    FXMAPFUNC(SEL_MOTION, 0, zorG_MeshView3D::onMotion),
    FXMAPFUNC(SEL_COMMAND, zorG_MeshView3D::ID_FIT, zorG_MeshView3D::onCmdFit),
    FXMAPFUNC(SEL_COMMAND, zorG_MeshView3D::ID_LABELS, zorG_MeshView3D::onCmdLabels),
    FXMAPFUNC(SEL_UPDATE, zorG_MeshView3D::ID_LABELS, zorG_MeshView3D::onUpdLabels),
    FXMAPFUNC(SEL_UPDATE, 0, zorG_MeshView3D::onUpdate),
};

FXIMPLEMENT(zorG_MeshView3D, FXGLViewer, zorG_MeshView3DMap, ARRAYNUMBER(zorG_MeshView3DMap))

const char* const zorG_MeshView3D::ALIAS = "Mesh View";
const float zorG_MeshView3D::CLICK_REACH = 8.0f;

namespace {
const FXint CLICK_SLACK = 2;

std::string currentModelName() {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  if (!session.VpContexts().Contains(session.CurrentViewportName())) return std::string();
  return session.VpContexts().ConstGet(session.CurrentViewportName()).ModelName().Str();
}

const char* modeWord(zorG_NodePick::Mode mode) {
  return mode == zorG_NodePick::ADD ? "add" : mode == zorG_NodePick::REMOVE ? "remove" : "";
}
}

zorG_MeshView3D::zorG_MeshView3D(FXComposite* parent, FXGLVisual* visual, zorC_TrafficLog& l, zorK_Kernel& k,
                                 FXuint opts)
    : FXGLViewer(parent, visual, (FXObject*)nullptr, 0, opts), log(&l), kernel(&k), scene(new zorG_MeshScene) {
  setScene(scene);
  setProjection(PARALLEL);
  setBackgroundColor(FXVec4f(0.97f, 0.97f, 0.97f, 1.0f), FALSE);
  setBackgroundColor(FXVec4f(0.82f, 0.86f, 0.92f, 1.0f), TRUE);
  KUIAliasMap::instance()->setName(this, ALIAS);
  kernel->addModelListener([this] { follow(); });
  kernel->addSelectionListener([this] { followChoice(); });
  follow();
}

zorG_MeshView3D::~zorG_MeshView3D() {
  setScene(nullptr);
  delete scene;
}

void zorG_MeshView3D::create() {
  FXGLViewer::create();
  // The labels' glyphs from the X server's "fixed" font (FOX's glUseFXFont, through Xft,
  // keeps what fontconfig hands it for the rest of the process).
  Display* display = (Display*)getApp()->getDisplay();
  if (XFontStruct* font = XLoadQueryFont(display, "fixed")) {
    if (makeCurrent()) {
      fontList = glGenLists(256);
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
  if (model + "/" + kernel->nodeSelection().partIn(kernel->model(), model) != drawnPart) follow();
  return 1;
}

void zorG_MeshView3D::follow() {
  std::string model = currentModelName();
  std::string partName = kernel->nodeSelection().partIn(kernel->model(), model);
  const zorK_ModelDatabase::Part* part = kernel->model().findPart(model, partName);
  scene->rebuild(part, kernel->nodeSelection().nodes());
  const zorK_OffsetSettings& offset = kernel->offsetSettings();
  if (part && offset.model == model && offset.part == partName)
    scene->mark(kernel->offsetMarks().highlighted, kernel->offsetMarks().arrows);
  std::string now = model + "/" + partName;
  if (now != drawnPart) {
    drawnPart = now;
    fit();
  }
  update();
}

void zorG_MeshView3D::followChoice() {
  const std::string model = currentModelName();
  if (model + "/" + kernel->nodeSelection().partIn(kernel->model(), model) != drawnPart) {
    follow();
    return;
  }
  scene->choose(kernel->nodeSelection().nodes());
  update();
}

// The viewer's own fit leaves the box's corners on the border or beyond; the zoom then
// brings them to nine tenths of the view.
void zorG_MeshView3D::fit() {
  FXRangef box;
  scene->bounds(box);
  setBounds(box);
  setZoom(1.0);
  fittedWidth = getWidth();
  fittedHeight = getHeight();
  if (getWidth() > 1 && getHeight() > 1) {
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
      FXVec3f w(corner & 1 ? box.upper.x : box.lower.x, corner & 2 ? box.upper.y : box.lower.y,
                corner & 4 ? box.upper.z : box.lower.z);
      FXint sx = 0, sy = 0;
      eyeToScreen(sx, sy, worldToEye(w));
      left = std::min(left, (float)sx);
      right = std::max(right, (float)sx);
      top = std::min(top, (float)sy);
      bottom = std::max(bottom, (float)sy);
    }
    float f = std::min(0.9f * getWidth() / std::max(right - left, 1.0f), 0.9f * getHeight() / std::max(bottom - top, 1.0f));
    if (f > 0 && f < 1e6f) setZoom(f);
  }
  update();
}

void zorG_MeshView3D::layout() {
  FXGLViewer::layout();
  if (getWidth() != fittedWidth || getHeight() != fittedHeight) fit();
}

long zorG_MeshView3D::onCmdFit(FXObject*, FXSelector, void*) {
  fit();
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
  FXGLVisual* vis = (FXGLVisual*)getVisual();
  if (!makeCurrent()) return 1;
  drawWorld(wvt);
  if (capture) {
    glFinish();
    glReadBuffer(vis->isDoubleBuffer() ? GL_BACK : GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> rows((size_t)getWidth() * getHeight() * 3);
    glReadPixels(0, 0, getWidth(), getHeight(), GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    capture->resize(rows.size());
    size_t stride = (size_t)getWidth() * 3;
    for (FXint y = 0; y < getHeight(); ++y)
      std::copy(rows.begin() + (getHeight() - 1 - y) * stride, rows.begin() + (getHeight() - y) * stride,
                capture->begin() + y * stride);
  }
  if (vis->isDoubleBuffer()) swapBuffers();
  makeNonCurrent();
  return 1;
}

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

FXGLObject* zorG_MeshView3D::pick(FXint, FXint) { return nullptr; }

FXGLObject** zorG_MeshView3D::select(FXint, FXint, FXint, FXint) { return nullptr; }

void zorG_MeshView3D::project(std::vector<float>& screen, std::vector<unsigned char>& visible) {
  const std::vector<float>& xyz = scene->positions();
  const size_t n = scene->nodeCount();
  screen.resize(2 * n);
  visible.resize(n);
  const bool perspective = getProjection() == PERSPECTIVE;
  for (size_t i = 0; i < n; ++i) {
    FXVec3f w(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
    FXVec3f e = worldToEye(w);
    visible[i] = e.z < 0.0f || !perspective;
    FXint sx = 0, sy = 0;
    if (visible[i]) eyeToScreen(sx, sy, e);
    screen[2 * i] = (float)sx;
    screen[2 * i + 1] = (float)sy;
  }
}

bool zorG_MeshView3D::screenOf(int label, int& x, int& y) {
  const std::vector<float>& xyz = scene->positions();
  int i = scene->indexOf(label);
  if (i < 0) return false;
  FXVec3f e = worldToEye(FXVec3f(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]));
  eyeToScreen(x, y, e);
  return true;
}

bool zorG_MeshView3D::pickAt(int x1, int y1, int x2, int y2, zorG_NodePick::Mode mode) {
  std::vector<float> screen;
  std::vector<unsigned char> visible;
  project(screen, visible);
  bool click = std::abs(x2 - x1) <= CLICK_SLACK && std::abs(y2 - y1) <= CLICK_SLACK;
  std::vector<int> hit;
  if (click) {
    int i = zorG_NodePick::nearest(screen, visible, (float)x1, (float)y1, CLICK_REACH);
    if (i >= 0) hit.push_back(i);
  } else {
    hit = zorG_NodePick::inside(screen, visible, (float)x1, (float)y1, (float)x2, (float)y2);
  }
  std::string value = std::to_string(x1) + " " + std::to_string(y1);
  if (!click) value += " " + std::to_string(x2) + " " + std::to_string(y2);
  if (mode != zorG_NodePick::REPLACE) value += std::string(" ") + modeWord(mode);
  KUIActionRecorder::notify(this, KUIActionRecorder::CHOOSE, value.c_str());
  if (hit.empty() && mode != zorG_NodePick::REPLACE) return false;
  if (hit.empty() && click) return false;  // a click on nothing keeps the choice
  std::vector<int> labels;
  labels.reserve(hit.size());
  for (int i : hit) labels.push_back(scene->labelAt((size_t)i));
  std::vector<int> chosen = zorG_NodePick::combine(kernel->nodeSelection().nodes(), labels, mode);
  kernel->nodeSelection().setNodes(std::move(chosen));
  log->add(zorC_TrafficLog::settingLine("nodes", kernel->nodeSelection().shown()));
  kernel->selectionChanged();
  KUIDataDialog::updateShownDialogs();
  if (picked) picked();
  return true;
}

long zorG_MeshView3D::onLeftBtnPress(FXObject* sender, FXSelector sel, void* ptr) {
  FXEvent* ev = (FXEvent*)ptr;
  pressX = lastX = ev->win_x;
  pressY = lastY = ev->win_y;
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
  if (pressed && std::abs(ev->win_x - pressX) <= CLICK_SLACK && std::abs(ev->win_y - pressY) <= CLICK_SLACK)
    pickAt(pressX, pressY, pressX, pressY, zorG_NodePick::REPLACE);
  pressed = false;
  return handled;
}
