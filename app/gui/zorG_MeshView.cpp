/*
 * Paints the current part's mesh flat, in the x-y plane, on a plain canvas. Each paint looks the
 * part up afresh through the session's viewport and the kernel's node selection, fits a mapping
 * from model to pixels, then draws the elements and the nodes over them. What stays between paints
 * is the name drawn last: onUpdate compares it with the current one, while a change within the
 * same part, which leaves the name as it is, arrives through the kernel's model listener.
 */
#include "zorG_MeshView.h"
#include "zorK_Kernel.h"

#include "session/sesG_SessionState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

FXDEFMAP(zorG_MeshView) zorG_MeshViewMap[] = {
    FXMAPFUNC(SEL_PAINT, 0, zorG_MeshView::onPaint),
    FXMAPFUNC(SEL_UPDATE, 0, zorG_MeshView::onUpdate),
};

FXIMPLEMENT(zorG_MeshView, FXCanvas, zorG_MeshViewMap, ARRAYNUMBER(zorG_MeshViewMap))

namespace {
const FXint MARGIN = 22;
const FXint TITLE_ROOM = 14;  // above the margin, for the part's name
const FXint NODE_SIZE = 5;
const FXint CHOSEN_SIZE = 9;

// Empty when the viewport has no context; Contains is asked before ConstGet fetches the entry.
std::string currentModelName() {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  if (!session.VpContexts().Contains(session.CurrentViewportName())) return std::string();
  return session.VpContexts().ConstGet(session.CurrentViewportName()).ModelName().Str();
}

// The name is set even when null is returned, so a missing part can be compared like a present
// one.
const zorK_SampleModel::Part* currentPart(const zorK_Kernel& kernel, std::string& name) {
  std::string model = currentModelName();
  std::string part = kernel.nodeSelection().partIn(kernel.model(), model);
  name = model + "/" + part;
  return kernel.model().findPart(model, part);
}

// Fits the part's x-y extent into the canvas with equal scales. It computes in doubles and
// clamps what it hands the window to the range X draws in, so no coordinate overflows.
struct Mapping {
  double x0 = 0, y0 = 0, scale = 1;
  double left = 0, bottom = 0;
  FXint x(double v) const { return zorG_MeshView::pixel(left + (v - x0) * scale); }
  FXint y(double v) const { return zorG_MeshView::pixel(bottom - (v - y0) * scale); }
};

// In a 400 x 300 canvas a part 10 wide and 5 high has 356 x 242 pixels of room, so the scale is
// min(35.6, 48.4) = 35.6. It then starts at x = 22 and stands on y = 278 - 32 = 246, centred in
// the height left over.
Mapping fit(const zorK_SampleModel::Part& part, FXint width, FXint height) {
  Mapping m;
  bool any = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (const zorK_SampleModel::Node& n : part.nodes) {
    if (!std::isfinite(n.x) || !std::isfinite(n.y)) continue;
    x1 = any ? std::min(x1, n.x) : n.x;
    x2 = any ? std::max(x2, n.x) : n.x;
    y1 = any ? std::min(y1, n.y) : n.y;
    y2 = any ? std::max(y2, n.y) : n.y;
    any = true;
  }
  if (!any) return m;
  // A single node or a straight line has no extent in some direction; the lower bound keeps the
  // divisions below defined.
  double w = std::max(x2 - x1, 1e-9), h = std::max(y2 - y1, 1e-9);
  double room = std::max(1, width - 2 * MARGIN), roomY = std::max(1, height - 2 * MARGIN - TITLE_ROOM);
  m.scale = std::min(room / w, roomY / h);
  if (!std::isfinite(m.scale) || m.scale <= 0) m.scale = 0;
  m.x0 = x1;
  m.y0 = y1;
  m.left = MARGIN + std::floor((room - w * m.scale) / 2);
  m.bottom = height - MARGIN - std::floor((roomY - h * m.scale) / 2);
  return m;
}

// Each node label's node, found in constant time: a view looks up every corner of every
// element.
typedef std::unordered_map<int, const zorK_SampleModel::Node*> NodeIndex;

// The pointers hold as long as part.nodes is not changed, which is why the index is built anew for
// each paint. Of two nodes with one label, emplace keeps the first.
NodeIndex indexOf(const zorK_SampleModel::Part& part) {
  NodeIndex index;
  index.reserve(part.nodes.size());
  for (const zorK_SampleModel::Node& n : part.nodes) index.emplace(n.label, &n);
  return index;
}

const zorK_SampleModel::Node* nodeOf(const NodeIndex& index, int label) {
  NodeIndex::const_iterator found = index.find(label);
  return found == index.end() ? nullptr : found->second;
}

// The edges an element shows from above: its faces' outlines, four or three nodes at a time.
void drawElement(FXDCWindow& dc, const Mapping& m, const NodeIndex& index, const zorK_SampleModel::Element& e) {
  // An eight-node element gives two rings, nodes 0-3 and 4-7, without the edges that join them;
  // one with fewer nodes gives a single ring through them all.
  size_t ring = e.nodes.size() >= 8 ? 4 : e.nodes.size();
  for (size_t start = 0; start + ring <= e.nodes.size() && ring >= 2; start += ring) {
    for (size_t i = 0; i < ring; ++i) {
      const zorK_SampleModel::Node* a = nodeOf(index, e.nodes[start + i]);
      const zorK_SampleModel::Node* b = nodeOf(index, e.nodes[start + (i + 1) % ring]);
      if (a && b) dc.drawLine(m.x(a->x), m.y(a->y), m.x(b->x), m.y(b->y));
    }
    if (e.nodes.size() < 8) break;
  }
}

struct PixelHash {
  size_t operator()(const std::pair<FXint, FXint>& p) const {
    // The second value goes through unsigned so that a negative one is not sign-extended over the
    // upper half, where the first one sits.
    return std::hash<unsigned long long>()((unsigned long long)(unsigned)p.first << 32 | (unsigned)p.second);
  }
};
}

FXint zorG_MeshView::pixel(double v) {
  if (!(v > -PIXEL_LIMIT)) return -PIXEL_LIMIT;  // also not a number
  if (v > PIXEL_LIMIT) return PIXEL_LIMIT;
  return (FXint)std::lround(v);
}

zorG_MeshView::zorG_MeshView(FXComposite* parent, zorK_Kernel& k, FXint width, FXint height)
    : FXCanvas(parent, nullptr, 0, FRAME_NONE | LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, width, height),
      kernel(&k) {
  kernel->addModelListener([this] { update(); });
}

long zorG_MeshView::onUpdate(FXObject* sender, FXSelector sel, void* ptr) {
  // The model or the part changed elsewhere: draw the new one.
  std::string name;
  currentPart(*kernel, name);
  // The name is stored by onPaint, so a repaint is asked for until one has run.
  if (name != drawn) update();
  return FXCanvas::onUpdate(sender, sel, ptr);
}

long zorG_MeshView::onPaint(FXObject*, FXSelector, void*) {
  FXDCWindow dc(this);
  dc.setForeground(FXRGB(255, 255, 255));
  dc.fillRectangle(0, 0, getWidth(), getHeight());
  const zorK_SampleModel::Part* part = currentPart(*kernel, drawn);
  dc.setFont(getApp()->getNormalFont());
  dc.setForeground(FXRGB(0, 0, 0));
  if (!part) {
    dc.drawText(8, 18, "No part to show", 15);
    return 1;
  }
  FXString title = FXString(part->name.c_str()) + "  (seen from above)";
  dc.drawText(6, 14, title.text(), title.length());
  Mapping m = fit(*part, getWidth(), getHeight());
  dc.setForeground(FXRGB(90, 110, 160));
  const NodeIndex index = indexOf(*part);
  for (const zorK_SampleModel::Element& e : part->elements) drawElement(dc, m, index, e);
  const std::unordered_set<int> chosen(kernel->nodeSelection().nodes().begin(), kernel->nodeSelection().nodes().end());
  std::unordered_set<std::pair<FXint, FXint>, PixelHash> labelled;  // nodes stacked above each other show one label
  for (const zorK_SampleModel::Node& n : part->nodes) {
    bool marked = chosen.count(n.label) > 0;
    FXint size = marked ? CHOSEN_SIZE : NODE_SIZE;
    dc.setForeground(marked ? FXRGB(210, 30, 30) : FXRGB(0, 0, 0));
    std::pair<FXint, FXint> at(m.x(n.x), m.y(n.y));
    dc.fillRectangle(at.first - size / 2, at.second - size / 2, size, size);
    // The insert comes first in the test, so a chosen node claims its pixel too. With nodes 1 and
    // 101 on one pixel, 1 alone is labelled, but 101 is written as well when it is chosen.
    if (!labelled.insert(at).second && !marked) continue;
    FXString label = FXStringVal(n.label);
    dc.drawText(at.first + 5, at.second - 4, label.text(), label.length());
  }
  return 1;
}
