#include "zorG_MeshScene.h"
#include "zorK_ElementShape.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

FXIMPLEMENT(zorG_MeshScene, FXGLObject, nullptr, 0)

const unsigned char zorG_MeshScene::SHARP_EDGE_COLOUR[3] = {255, 255, 0};
// FOX's "SandyBrown" and "Purple", the colours of the offset dialogs' swatches.
const unsigned char zorG_MeshScene::SIDE_COLOURS[2][3] = {{244, 164, 96}, {128, 0, 128}};
// FOX's "MediumSeaGreen".
const unsigned char zorG_MeshScene::CHOSEN_FACE_COLOUR[3] = {60, 179, 113};

int zorG_MeshScene::indexOf(int label) const {
  // rebuild() fills one of the two tables. With both empty, as without a part, the first branch
  // answers -1 for any label.
  if (!denseIndex.empty() || sparseIndex.empty()) {
    if (label < 0 || (size_t)label >= denseIndex.size()) return -1;
    return denseIndex[(size_t)label];
  }
  // Positions start at 0, so the pair (label, -1) sorts before any entry with that label and the
  // search lands on the first of them.
  auto it = std::lower_bound(sparseIndex.begin(), sparseIndex.end(), std::make_pair(label, -1));
  return it != sparseIndex.end() && it->first == label ? it->second : -1;
}

void zorG_MeshScene::indexLabel(int label, int index) {
  if (label < 0) return;
  if ((size_t)label >= denseIndex.size()) denseIndex.resize(std::max((size_t)label + 1, denseIndex.size() * 3 / 2), -1);
  denseIndex[(size_t)label] = index;
}

// Edges run straight from corner to corner, as the faces are drawn flat between their corners;
// a line element is drawn through its midside node. An element of a shape without edges is the
// path through its nodes.
bool zorG_MeshScene::faceElement(const zorK_ModelDatabase::Element& e, zorG_DrawnFaces::Element& out,
                                 std::vector<int>& at) {
  const zorK_ElementShape::Shape* shape = e.type.shape();
  const int count = (int)e.nodes.size();
  if (shape && shape->dimension >= 2 && shape->faces.count > 0) {
    for (int label : e.nodes) at.push_back(indexOf(label));
    out = {shape, nullptr, count};
    return true;
  }
  for (int label : e.nodes)
    if (indexOf(label) < 0) return false;  // an element with a node the part lacks is not drawn
  auto segment = [&](int a, int b) {
    if (std::max(a, b) < count) lines.insert(lines.end(), {(unsigned)indexOf(e.nodes[(size_t)a]), (unsigned)indexOf(e.nodes[(size_t)b])});
  };
  if (!shape || shape->edges.count == 0) {
    for (int k = 0; k + 1 < count; ++k) segment(k, k + 1);
    return false;
  }
  for (const zorK_ElementShape::Edge& edge : shape->edges) {
    if (shape->dimension == 1 && edge.mid >= 0) {
      segment(edge.a, edge.mid);
      segment(edge.mid, edge.b);
    } else {
      segment(edge.a, edge.b);
    }
  }
  return false;
}

bool zorG_MeshScene::batchOf(const zorK_ElementList& list, const std::vector<size_t>* at,
                             std::vector<zorG_DrawnFaces::Element>& batch, std::vector<int>& nodes, bool lineGone) {
  batch.clear();
  nodes.clear();
  std::vector<size_t> starts;
  const size_t count = at ? at->size() : list.size();
  batch.reserve(count);
  starts.reserve(count);
  if (!at) nodes.reserve(list.nodeLabels().size());
  const size_t lineCount = lines.size();
  for (size_t k = 0; k < count; ++k) {
    const size_t i = at ? (*at)[k] : k;
    if (i >= list.size()) continue;
    zorG_DrawnFaces::Element f{nullptr, nullptr, 0};
    const size_t first = nodes.size();
    if (faceElement(list[i], f, nodes)) {
      batch.push_back(f);
      starts.push_back(first);
    } else if (lineGone && lines.size() != lineCount) {
      return false;  // a line element went: its segments are not found by element
    }
  }
  for (size_t k = 0; k < batch.size(); ++k) batch[k].nodes = nodes.data() + starts[k];
  return true;
}

void zorG_MeshScene::measureEdges() {
  // Up to SAMPLE segments, spread evenly over the borders and the line elements.
  const size_t SAMPLE = 4096;
  const std::vector<unsigned>* lists[3] = {&drawn.borders(0), &drawn.borders(1), &lines};
  size_t total = 0;
  for (const std::vector<unsigned>* l : lists) total += l->size() / 2;
  meanEdge = 0.0;
  if (total == 0) return;
  const size_t step = std::max<size_t>(1, total / SAMPLE);
  double sum = 0.0;
  size_t taken = 0, skip = 0;  // segments to pass over at the start of the next list
  for (const std::vector<unsigned>* l : lists) {
    const size_t count = l->size() / 2;
    size_t i = skip;
    for (; i < count; i += step) {
      const float *a = &xyz[3 * (size_t)(*l)[2 * i]], *b = &xyz[3 * (size_t)(*l)[2 * i + 1]];
      sum += std::sqrt((double)(a[0] - b[0]) * (a[0] - b[0]) + (double)(a[1] - b[1]) * (a[1] - b[1]) +
                       (double)(a[2] - b[2]) * (a[2] - b[2]));
      ++taken;
    }
    skip = i - count;
  }
  meanEdge = taken > 0 ? sum / (double)taken : 0.0;
}

void zorG_MeshScene::rebuild(const zorK_ModelDatabase::Part* part, const std::vector<int>& chosen) {
  ++wholeBuilds;
  ++changes;
  xyz.clear();
  normals.clear();
  lines.clear();
  labelOf.clear();
  denseIndex.clear();
  sparseIndex.clear();
  sharp.clear();
  chosenFaces.clear();
  chosenIndex.clear();
  arrowXyz.clear();
  arrowColours.clear();
  coarse.clear();
  coarseChosenStale = true;
  shaftVertices = 0;
  box = FXRangef(0, 0, 0, 0, 0, 0);
  boxStale = false;
  meanEdge = 0.0;
  topLabel = 0;
  drawn.clear(0);
  if (part) {
    const size_t n = part->nodes.size();
    xyz.resize(3 * n);
    labelOf.resize(n);
    int top = 0;
    for (size_t i = 0; i < n; ++i) {
      const zorK_ModelDatabase::Node& node = part->nodes[i];
      xyz[3 * i] = (float)node.x;
      xyz[3 * i + 1] = (float)node.y;
      xyz[3 * i + 2] = (float)node.z;
      labelOf[i] = node.label;
      top = std::max(top, node.label);
    }
    topLabel = top;
    if ((size_t)top <= 4 * n + 1024) {
      denseIndex.assign((size_t)top + 1, -1);
      for (size_t i = 0; i < n; ++i)
        if (labelOf[i] >= 0) denseIndex[(size_t)labelOf[i]] = (int)i;
    } else {
      sparseIndex.reserve(n);
      for (size_t i = 0; i < n; ++i) sparseIndex.push_back({labelOf[i], (int)i});
      std::sort(sparseIndex.begin(), sparseIndex.end());
    }
    if (n > 0) {
      box = FXRangef(xyz[0], xyz[0], xyz[1], xyz[1], xyz[2], xyz[2]);
      for (size_t i = 1; i < n; ++i) box.include(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
    }
    drawn.clear(n);
    {
      std::vector<zorG_DrawnFaces::Element> batch;
      std::vector<int> nodes;
      batchOf(part->elements, nullptr, batch, nodes, false);
      drawn.add(batch);
    }
    std::vector<unsigned> touched;
    drawn.takeTouched(touched);
    normals.resize(3 * n);
    drawn.allNormals(xyz.data(), normals.data());
    measureEdges();
  }
  colours.assign(3 * labelOf.size(), 0);
  choose(chosen);
}

bool zorG_MeshScene::apply(const zorK_ModelDatabase::Part& part, const zorK_UndoHistory::PartChange& change,
                           bool undone) {
  typedef zorK_ModelDatabase M;
  // What the scene shows goes (the step holds it: before the step while it is done, after it
  // while it is undone); what comes is in the part, at these places.
  const zorK_UndoHistory::ListChange<std::vector<M::Node>>& nc = change.nodes;
  const zorK_UndoHistory::ListChange<zorK_ElementList>& ec = change.elements;
  auto comeAt = [&](const std::vector<size_t>& came, const std::vector<size_t>& gone, size_t tailFrom, size_t tailCount) {
    std::vector<size_t> at = undone ? gone : came;
    if (!undone)
      for (size_t k = 0; k < tailCount; ++k) at.push_back(tailFrom + k);
    return at;
  };
  const std::vector<M::Node>& goneNodes = nc.held;
  const std::vector<size_t> cameNodeAt = comeAt(nc.came, nc.gone, nc.tailFrom, nc.tailCount);
  const std::vector<size_t> cameElementAt = comeAt(ec.came, ec.gone, ec.tailFrom, ec.tailCount);
  for (size_t i : cameNodeAt)
    if (i >= part.nodes.size()) return false;
  if (labelOf.empty()) return false;
  if (!sparseIndex.empty() && goneNodes.size() != cameNodeAt.size()) return false;
  for (unsigned i : chosenIndex) colours[3 * (size_t)i] = 0;
  chosenIndex.clear();
  coarseChosenStale = true;
  ++changes;

  // The elements that went (with the nodes they had, all still here), then the nodes, then the
  // elements that came.
  std::vector<zorG_DrawnFaces::Element> batch;
  std::vector<int> batchNodes;
  if (!ec.held.empty()) {
    if (!batchOf(ec.held, nullptr, batch, batchNodes, true)) return false;
    if (!drawn.remove(batch)) return false;
  }

  // A node in both lists moved; one in the first alone went, in the second alone came.
  std::vector<unsigned> moved;
  std::vector<int> gone;
  std::vector<size_t> came;  // places in the part
  if (nc.inPlace || (goneNodes.size() == cameNodeAt.size() && [&] {
        for (size_t k = 0; k < goneNodes.size(); ++k)
          if (goneNodes[k].label != part.nodes[cameNodeAt[k]].label) return false;
        return true;
      }())) {
    for (size_t i : cameNodeAt) {
      const int at = indexOf(part.nodes[i].label);
      if (at < 0) return false;
      moved.push_back((unsigned)at);
    }
  } else if (!(goneNodes.empty() && cameNodeAt.empty())) {
    // Labels in both lists (nodes that moved) only where both have some.
    std::unordered_set<int> before, after;
    if (!goneNodes.empty() && !cameNodeAt.empty()) {
      for (const M::Node& g : goneNodes) before.insert(g.label);
      for (size_t i : cameNodeAt) after.insert(part.nodes[i].label);
    }
    for (const M::Node& g : goneNodes)
      if (!after.count(g.label)) gone.push_back(indexOf(g.label));
    for (size_t i : cameNodeAt) {
      if (before.count(part.nodes[i].label)) {
        const int at = indexOf(part.nodes[i].label);
        if (at < 0) return false;
        moved.push_back((unsigned)at);
      } else {
        came.push_back(i);
      }
    }
  }
  if (!gone.empty()) {
    // Nodes go from the end only (as an offset's do when it is undone).
    std::sort(gone.begin(), gone.end());
    const size_t n = labelOf.size();
    if (gone.front() < 0 || (size_t)gone.front() != n - gone.size()) return false;
    for (size_t k = 0; k < gone.size(); ++k)
      if ((size_t)gone[k] != n - gone.size() + k) return false;
    for (int i : gone) indexLabel(labelOf[(size_t)i], -1);
    const size_t left = n - gone.size();
    labelOf.resize(left);
    xyz.resize(3 * left);
    normals.resize(3 * left);
    colours.resize(3 * left);
    drawn.resizeNodes(left);
    boxStale = true;
  }
  if (!moved.empty()) {
    // The places after the change, from the part (by label where nodes came too).
    std::unordered_map<int, size_t> placeOf;
    if (moved.size() != cameNodeAt.size()) {
      placeOf.reserve(cameNodeAt.size());
      for (size_t c : cameNodeAt) placeOf.emplace(part.nodes[c].label, c);
    }
    for (size_t k = 0; k < moved.size(); ++k) {
      const unsigned i = moved[k];
      const M::Node* node =
          moved.size() == cameNodeAt.size() ? &part.nodes[cameNodeAt[k]] : &part.nodes[placeOf.at(labelOf[i])];
      xyz[3 * (size_t)i] = (float)node->x;
      xyz[3 * (size_t)i + 1] = (float)node->y;
      xyz[3 * (size_t)i + 2] = (float)node->z;
      box.include(xyz[3 * (size_t)i], xyz[3 * (size_t)i + 1], xyz[3 * (size_t)i + 2]);
    }
    boxStale = true;
  }
  if (!came.empty()) {
    if (!sparseIndex.empty()) return false;
    const size_t n = labelOf.size();
    for (size_t c : came)
      if (indexOf(part.nodes[c].label) >= 0) return false;  // a label twice
    xyz.resize(3 * (n + came.size()));
    labelOf.resize(n + came.size());
    for (size_t k = 0; k < came.size(); ++k) {
      const size_t i = n + k;
      const M::Node& node = part.nodes[came[k]];
      xyz[3 * i] = (float)node.x;
      xyz[3 * i + 1] = (float)node.y;
      xyz[3 * i + 2] = (float)node.z;
      labelOf[i] = node.label;
      indexLabel(node.label, (int)i);
      topLabel = std::max(topLabel, node.label);
      if (i == 0) box = FXRangef(xyz[0], xyz[0], xyz[1], xyz[1], xyz[2], xyz[2]);
      else box.include(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
      drawn.resizeNodes(i + 1);
      drawn.touch((unsigned)i);
    }
    normals.resize(3 * labelOf.size(), 0.0f);
    colours.resize(3 * labelOf.size(), 0);
  }
  if (!cameElementAt.empty()) {
    batchOf(part.elements, &cameElementAt, batch, batchNodes, false);
    drawn.add(batch);
  }

  // The normals of the nodes of the faces that came or went, of the moved nodes, and of the
  // nodes round them, whose faces turned.
  for (unsigned i : moved) {
    drawn.touch(i);
    drawn.eachFaceOf(i, [&](int pool, size_t slot, int) {
      unsigned c[4];
      drawn.corners(pool, slot, c);
      for (int k = 0; k < (pool == 1 ? 4 : 3); ++k) drawn.touch(c[k]);
    });
  }
  std::vector<unsigned> nodes;
  drawn.takeTouched(nodes);
  if (nodes.size() > labelOf.size() / 4) {
    drawn.allNormals(xyz.data(), normals.data());  // most of them: in one pass over the faces
  } else {
    drawn.normalsOf(nodes, xyz.data(), normals.data());
  }
  for (unsigned i : nodes) drawn.touchChunksOf(i);
  measureEdges();
  return true;
}

const FXRangef& zorG_MeshScene::extent() {
  if (boxStale) {
    boxStale = false;
    const size_t n = labelOf.size();
    box = FXRangef(0, 0, 0, 0, 0, 0);
    if (n > 0) {
      box = FXRangef(xyz[0], xyz[0], xyz[1], xyz[1], xyz[2], xyz[2]);
      for (size_t i = 1; i < n; ++i) box.include(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
    }
  }
  return box;
}

size_t zorG_MeshScene::bytes() const {
  auto of = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  return of(xyz) + of(normals) + of(colours) + of(lines) + of(chosenIndex) + of(sharp) + of(chosenFaces) + of(depths) +
         of(arrowXyz) + of(arrowColours) + of(labelOf) + of(denseIndex) + of(sparseIndex) + of(coarseChosen) +
         drawn.bytes() + coarse.bytes();
}

std::vector<unsigned> zorG_MeshScene::triangles() const {
  std::vector<unsigned> out(drawn.triangles(0));
  out.insert(out.end(), drawn.triangles(1).begin(), drawn.triangles(1).end());
  return out;
}

std::vector<unsigned> zorG_MeshScene::edges() const {
  std::vector<unsigned> out(drawn.borders(0));
  out.insert(out.end(), drawn.borders(1).begin(), drawn.borders(1).end());
  out.insert(out.end(), lines.begin(), lines.end());
  return out;
}

void zorG_MeshScene::choose(const std::vector<int>& chosen) {
  for (unsigned i : chosenIndex)
    if (3 * (size_t)i < colours.size()) colours[3 * (size_t)i] = 0;
  chosenIndex.clear();
  for (int label : chosen) {
    int i = indexOf(label);
    if (i < 0 || colours[3 * i] == 255) continue;
    colours[3 * i] = 255;
    chosenIndex.push_back((unsigned)i);
  }
}

void zorG_MeshScene::mark(const std::vector<int>& edgeLabels, const std::vector<zorK_OffsetMarks::Arrow>& arrows) {
  sharp.clear();
  for (size_t i = 0; i + 1 < edgeLabels.size(); i += 2) {
    const int a = indexOf(edgeLabels[i]), b = indexOf(edgeLabels[i + 1]);
    if (a >= 0 && b >= 0) sharp.insert(sharp.end(), {(unsigned)a, (unsigned)b});
  }
  arrowXyz.clear();
  arrowColours.clear();
  auto vertex = [&](const float* p, int side) {
    arrowXyz.insert(arrowXyz.end(), p, p + 3);
    const unsigned char* c = SIDE_COLOURS[side == 0 ? 0 : 1];
    arrowColours.insert(arrowColours.end(), c, c + 3);
  };
  std::vector<FXVec3f> tips, bases;
  std::vector<int> sides;
  for (const zorK_OffsetMarks::Arrow& a : arrows) {
    const FXVec3f from((float)a.from[0], (float)a.from[1], (float)a.from[2]);
    const FXVec3f to((float)a.to[0], (float)a.to[1], (float)a.to[2]);
    const float length = (to - from).length();
    if (!(length > 0) || !std::isfinite(length)) continue;
    vertex(&from[0], a.side);
    const FXVec3f base = to - (to - from) * 0.3f;
    vertex(&base[0], a.side);
    tips.push_back(to);
    bases.push_back(base);
    sides.push_back(a.side);
  }
  shaftVertices = arrowXyz.size() / 3;
  // Each head is two crossed triangles, seen from any side but straight along the arrow.
  for (size_t k = 0; k < tips.size(); ++k) {
    const FXVec3f d = normalize(tips[k] - bases[k]);
    const FXVec3f other = std::fabs(d.x) < 0.9f ? FXVec3f(1, 0, 0) : FXVec3f(0, 1, 0);
    const float width = 0.4f * (tips[k] - bases[k]).length();
    const FXVec3f p = normalize(d ^ other) * width, q = normalize(d ^ p) * width;
    for (const FXVec3f& across : {p, q}) {
      const FXVec3f left = bases[k] + across, right = bases[k] - across;
      vertex(&tips[k][0], sides[k]);
      vertex(&left[0], sides[k]);
      vertex(&right[0], sides[k]);
    }
  }
}

void zorG_MeshScene::bounds(FXRangef& out) {
  out = extent();
  // A flat or single-node mesh still has a size to look at.
  float size = std::max(box.longest(), 1e-3f);
  for (int d = 0; d < 3; ++d)
    if (out.upper[d] - out.lower[d] < size * 1e-3f) {
      out.lower[d] -= size * 0.05f;
      out.upper[d] += size * 0.05f;
    }
}

bool zorG_MeshScene::denserThanPixels(double edge, double pixelSize) { return edge < pixelSize; }

const size_t zorG_MeshScene::LABELS_DRAWN = 1000;

std::vector<unsigned> zorG_MeshScene::labelled(const std::vector<unsigned char>& inSight,
                                               const std::vector<unsigned>* candidates, size_t most) {
  std::vector<unsigned> out;
  const size_t n = candidates ? candidates->size() : inSight.size();
  for (size_t k = 0; k < n && out.size() <= most; ++k) {
    const unsigned i = candidates ? (*candidates)[k] : (unsigned)k;
    if (i < inSight.size() && inSight[i]) out.push_back(i);
  }
  if (out.size() > most) out.clear();  // more than can be read: they would only cover one another
  return out;
}

void zorG_MeshScene::nodesInSight(const std::vector<unsigned>* candidates, std::vector<unsigned char>& inSight) {
  const size_t n = labelOf.size();
  inSight.assign(n, 0);
  GLint viewport[4];
  GLfloat modelView[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  const GLint w = viewport[2], h = viewport[3];
  if (w <= 0 || h <= 0 || projection[0] == 0.0f) return;
  depths.resize((size_t)w * (size_t)h);
  glReadPixels(viewport[0], viewport[1], w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
  // Column-major matrices, as OpenGL keeps them.
  auto times = [](const GLfloat* m, const float* v, float* out) {
    for (int r = 0; r < 4; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
  };
  auto depthOf = [&](const float* eye) {
    float clip[4];
    times(projection, eye, clip);
    return (clip[2] / clip[3] + 1.0f) * 0.5f;
  };
  const size_t count = candidates ? candidates->size() : n;
  for (size_t k = 0; k < count; ++k) {
    const size_t i = candidates ? (*candidates)[k] : k;
    if (i >= n) continue;
    const float world[4] = {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2], 1.0f};
    float eye[4], clip[4];
    times(modelView, world, eye);
    times(projection, eye, clip);
    if (!(clip[3] > 0.0f)) continue;
    const double x = (clip[0] / clip[3] + 1.0) * 0.5 * w, y = (clip[1] / clip[3] + 1.0) * 0.5 * h;
    const float z = (clip[2] / clip[3] + 1.0f) * 0.5f;
    if (!(x >= 0.0 && x < w && y >= 0.0 && y < h && z >= 0.0f && z <= 1.0f)) continue;
    // The edges and faces through the node reach its pixel a little nearer than the node where
    // they slope towards the eye: what lies less than NEAR_PIXELS pixels' breadth in front of
    // the node does not hide it.
    float nearer[4] = {eye[0], eye[1], eye[2], eye[3]};
    nearer[2] += NEAR_PIXELS * 2.0f * clip[3] / (projection[0] * (float)w);
    inSight[i] = depths[(size_t)y * (size_t)w + (size_t)x] >= depthOf(nearer) ? 1 : 0;
  }
}

void zorG_MeshScene::draw(FXGLViewer* viewer) {
  coarse.noteChanges(drawn);
  coarseDrawn = false;
  if (labelOf.empty()) return;
  const size_t triangleTotal = drawn.triangleCount();
  const bool dense = triangleTotal > 0 && viewer && denserThanPixels(meanEdge, viewer->worldPix());
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const size_t pixels = (size_t)std::max(viewport[2], 1) * (size_t)std::max(viewport[3], 1);
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT |
               GL_DEPTH_BUFFER_BIT | GL_LIST_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, xyz.data());
  if (triangleTotal > 0) {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glColor3f(0.55f, 0.68f, 0.85f);
    if (viewer && triangleTotal > pixels) {
      // More triangles than pixels: drawn coarser, in cubes of about a pixel, set back by a cube
      // (their corners are up to half a cube off the faces) so the nodes and marks on the faces
      // stay in front of them.
      coarse.update(drawn, xyz.data(), normals.data(), zorG_CoarseSurface::cubeFor(viewer->worldPix()), pixels);
      coarseDrawn = true;
      GLfloat projection[16];
      glGetFloatv(GL_PROJECTION_MATRIX, projection);
      GLint depthBits = 24;
      glGetIntegerv(GL_DEPTH_BITS, &depthBits);
      const double back = std::fabs(projection[10]) * 0.5 * coarse.cube() * std::ldexp(1.0, std::min(depthBits, 30));
      glPolygonOffset(1.0f, (float)(1.0 + std::min(back, 1e7)));
      coarse.draw();
      if (!chosenFaces.empty()) {
        if (coarseChosenStale || coarseChosenCube != coarse.cube()) {
          coarse.coarsen(chosenFaces, xyz.data(), normals.data(), coarseChosen);
          coarseChosenCube = coarse.cube();
          coarseChosenStale = false;
        }
        glDepthFunc(GL_LEQUAL);
        glColor3ubv(CHOSEN_FACE_COLOUR);
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), coarseChosen.data());
        glNormalPointer(GL_FLOAT, 6 * sizeof(float), coarseChosen.data() + 3);
        glDrawArrays(GL_TRIANGLES, 0, (GLsizei)(coarseChosen.size() / 6));
        glDepthFunc(GL_LESS);
      }
      glVertexPointer(3, GL_FLOAT, 0, xyz.data());
    } else {
      for (int pool = 0; pool < 2; ++pool)
        if (!drawn.triangles(pool).empty())
          glDrawElements(GL_TRIANGLES, (GLsizei)drawn.triangles(pool).size(), GL_UNSIGNED_INT, drawn.triangles(pool).data());
      if (!chosenFaces.empty()) {
        glDepthFunc(GL_LEQUAL);
        glColor3ubv(CHOSEN_FACE_COLOUR);
        glDrawElements(GL_TRIANGLES, (GLsizei)chosenFaces.size(), GL_UNSIGNED_INT, chosenFaces.data());
        glDepthFunc(GL_LESS);
      }
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
  }
  glDisable(GL_LIGHTING);
  if (!dense) {
    glColor3f(0.1f, 0.1f, 0.15f);
    glLineWidth(1.0f);
    for (int pool = 0; pool < 2; ++pool)
      if (!drawn.borders(pool).empty())
        glDrawElements(GL_LINES, (GLsizei)drawn.borders(pool).size(), GL_UNSIGNED_INT, drawn.borders(pool).data());
    if (!lines.empty()) glDrawElements(GL_LINES, (GLsizei)lines.size(), GL_UNSIGNED_INT, lines.data());
  }
  // Nodes over the edges they end.
  glDepthFunc(GL_LEQUAL);
  glPointSize(3.0f);
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours.data());
  if (!dense) glDrawArrays(GL_POINTS, 0, (GLsizei)labelOf.size());
  glDisableClientState(GL_COLOR_ARRAY);
  if (!chosenIndex.empty()) {
    glPointSize(CHOSEN_MARKER);
    glColor3f(0.85f, 0.1f, 0.1f);
    glDrawElements(GL_POINTS, (GLsizei)chosenIndex.size(), GL_UNSIGNED_INT, chosenIndex.data());
  }
  if (!sharp.empty()) {
    glLineWidth(3.0f);
    glColor3ubv(SHARP_EDGE_COLOUR);
    glDrawElements(GL_LINES, (GLsizei)sharp.size(), GL_UNSIGNED_INT, sharp.data());
    glLineWidth(1.0f);
  }
  if (!arrowXyz.empty()) {
    // Through the surface: the arrow of the far side is seen too.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glVertexPointer(3, GL_FLOAT, 0, arrowXyz.data());
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, arrowColours.data());
    glLineWidth(4.0f);
    glDrawArrays(GL_LINES, 0, (GLsizei)shaftVertices);
    glDrawArrays(GL_TRIANGLES, (GLsizei)shaftVertices, (GLsizei)(arrowXyz.size() / 3 - shaftVertices));
    glDisableClientState(GL_COLOR_ARRAY);
    glLineWidth(1.0f);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  if (fontList && (allLabels || !chosenIndex.empty())) {
    // Labels: of the chosen nodes, or of all when asked. A label is drawn whole, over whatever
    // its glyphs cross, for a node in sight, and not at all for a node something nearer hides;
    // none when more than LABELS_DRAWN are in sight.
    // Nodes on one point share one label that names them in order ("4,5,6"), red when one of
    // them is chosen: their labels on top of each other could not be read.
    std::vector<unsigned char> inSight;
    const std::vector<unsigned>* candidates = allLabels ? nullptr : &chosenIndex;
    nodesInSight(candidates, inSight);
    std::vector<unsigned> drawn = labelled(inSight, candidates, LABELS_DRAWN);
    // In sight, so finite: the positions order.
    auto place = [this](unsigned i) { return std::make_tuple(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]); };
    std::sort(drawn.begin(), drawn.end(), [&](unsigned a, unsigned b) {
      return place(a) != place(b) ? place(a) < place(b) : labelOf[a] < labelOf[b];
    });
    glDisable(GL_DEPTH_TEST);
    glListBase(fontList);
    std::string text;
    for (size_t k = 0; k < drawn.size();) {
      const unsigned first = drawn[k];
      bool chosen = false;
      text.clear();
      for (; k < drawn.size() && place(drawn[k]) == place(first); ++k) {
        if (!text.empty()) text += ',';
        text += std::to_string(labelOf[drawn[k]]);
        chosen = chosen || !allLabels || colours[3 * drawn[k]] == 255;
      }
      glColor3f(chosen ? 0.8f : 0.0f, 0.0f, 0.0f);
      glRasterPos3f(xyz[3 * first], xyz[3 * first + 1], xyz[3 * first + 2]);
      glBitmap(0, 0, 0.0f, 0.0f, (GLfloat)LABEL_RIGHT, (GLfloat)LABEL_UP, nullptr);  // moves it only
      glCallLists((GLsizei)text.size(), GL_UNSIGNED_BYTE, text.data());
    }
  }
  glPopAttrib();
}
