#include "zorG_MeshScene.h"
#include "zorK_ElementShape.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

FXIMPLEMENT(zorG_MeshScene, FXGLObject, nullptr, 0)

const unsigned char zorG_MeshScene::SHARP_EDGE_COLOUR[3] = {255, 255, 0};
// FOX's "SandyBrown" and "Purple", the colours of the offset dialogs' swatches.
const unsigned char zorG_MeshScene::SIDE_COLOURS[2][3] = {{244, 164, 96}, {128, 0, 128}};
// FOX's "MediumSeaGreen".
const unsigned char zorG_MeshScene::CHOSEN_FACE_COLOUR[3] = {60, 179, 113};

int zorG_MeshScene::indexOf(int label) const {
  if (!denseIndex.empty() || sparseIndex.empty()) {
    if (label < 0 || (size_t)label >= denseIndex.size()) return -1;
    return denseIndex[(size_t)label];
  }
  auto it = std::lower_bound(sparseIndex.begin(), sparseIndex.end(), std::make_pair(label, -1));
  return it != sparseIndex.end() && it->first == label ? it->second : -1;
}

void zorG_MeshScene::rebuild(const zorK_ModelDatabase::Part* part, const std::vector<int>& chosen) {
  xyz.clear();
  normals.clear();
  faces.clear();
  lines.clear();
  labelOf.clear();
  denseIndex.clear();
  sparseIndex.clear();
  sharp.clear();
  chosenFaces.clear();
  arrowXyz.clear();
  arrowColours.clear();
  shaftVertices = 0;
  box = FXRangef(0, 0, 0, 0, 0, 0);
  meanEdge = 0.0;
  topLabel = 0;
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
    normals.assign(3 * n, 0.0f);
    // Edges run straight from corner to corner, as the faces are drawn flat between their
    // corners; a line element is drawn through its midside node. An element of a shape
    // without edges is the path through its nodes.
    std::vector<int> corner;
    for (const zorK_ModelDatabase::Element e : part->elements) {
      const zorK_ElementShape::Shape* shape = e.type.shape();
      corner.resize(e.nodes.size());
      bool whole = true;
      for (size_t k = 0; k < e.nodes.size(); ++k) whole = (corner[k] = indexOf(e.nodes[k])) >= 0 && whole;
      if (!whole) continue;  // an element with a node the part lacks is not drawn
      if (!shape || shape->edges.count == 0) {
        for (size_t k = 0; k + 1 < corner.size(); ++k) lines.insert(lines.end(), {(unsigned)corner[k], (unsigned)corner[k + 1]});
        continue;
      }
      auto segment = [&](int a, int b) {
        if ((size_t)std::max(a, b) < corner.size()) lines.insert(lines.end(), {(unsigned)corner[a], (unsigned)corner[b]});
      };
      for (const zorK_ElementShape::Edge& edge : shape->edges) {
        if (shape->dimension == 1 && edge.mid >= 0) {
          segment(edge.a, edge.mid);
          segment(edge.mid, edge.b);
        } else {
          segment(edge.a, edge.b);
        }
      }
      for (const zorK_ElementShape::Face& f : shape->faces) {
        bool fits = true;
        for (int k = 0; k < f.size; ++k) fits = fits && (size_t)f.corner[k] < corner.size();
        if (!fits) continue;
        for (int k = 1; k + 1 < f.size; ++k) {
          unsigned a = corner[f.corner[0]], b = corner[f.corner[k]], c = corner[f.corner[k + 1]];
          faces.insert(faces.end(), {a, b, c});
          float u[3], v[3], w[3];
          for (int d = 0; d < 3; ++d) {
            u[d] = xyz[3 * b + d] - xyz[3 * a + d];
            v[d] = xyz[3 * c + d] - xyz[3 * a + d];
          }
          w[0] = u[1] * v[2] - u[2] * v[1];
          w[1] = u[2] * v[0] - u[0] * v[2];
          w[2] = u[0] * v[1] - u[1] * v[0];
          for (unsigned idx : {a, b, c})
            for (int d = 0; d < 3; ++d) normals[3 * idx + d] += w[d];
        }
      }
    }
    double total = 0.0;
    for (size_t k = 0; k < lines.size(); k += 2) {
      const float *a = &xyz[3 * lines[k]], *b = &xyz[3 * lines[k + 1]];
      total += std::sqrt((double)(a[0] - b[0]) * (a[0] - b[0]) + (double)(a[1] - b[1]) * (a[1] - b[1]) +
                         (double)(a[2] - b[2]) * (a[2] - b[2]));
    }
    meanEdge = lines.empty() ? 0.0 : total / (double)(lines.size() / 2);
    for (size_t i = 0; i < n; ++i) {
      float* m = &normals[3 * i];
      float len = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
      if (len > 0) {
        m[0] /= len;
        m[1] /= len;
        m[2] /= len;
      } else {
        m[2] = 1.0f;
      }
    }
  }
  choose(chosen);
}

void zorG_MeshScene::choose(const std::vector<int>& chosen) {
  colours.assign(3 * labelOf.size(), 0);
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
  out = box;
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

void zorG_MeshScene::nodesInSight(std::vector<unsigned char>& inSight) {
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
  for (size_t i = 0; i < n; ++i) {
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
  if (labelOf.empty()) return;
  const bool dense = !faces.empty() && viewer && denserThanPixels(meanEdge, viewer->worldPix());
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT |
               GL_DEPTH_BUFFER_BIT | GL_LIST_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, xyz.data());
  if (!faces.empty()) {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glColor3f(0.55f, 0.68f, 0.85f);
    glDrawElements(GL_TRIANGLES, (GLsizei)faces.size(), GL_UNSIGNED_INT, faces.data());
    if (!chosenFaces.empty()) {
      glDepthFunc(GL_LEQUAL);
      glColor3ubv(CHOSEN_FACE_COLOUR);
      glDrawElements(GL_TRIANGLES, (GLsizei)chosenFaces.size(), GL_UNSIGNED_INT, chosenFaces.data());
      glDepthFunc(GL_LESS);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
  }
  glDisable(GL_LIGHTING);
  if (!lines.empty() && !dense) {
    glColor3f(0.1f, 0.1f, 0.15f);
    glLineWidth(1.0f);
    glDrawElements(GL_LINES, (GLsizei)lines.size(), GL_UNSIGNED_INT, lines.data());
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
    nodesInSight(inSight);
    std::vector<unsigned> drawn = labelled(inSight, allLabels ? nullptr : &chosenIndex, LABELS_DRAWN);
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
