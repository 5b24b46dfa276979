#include "zorK_SurfaceNormals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {
const double PI = 3.14159265358979323846;

// The edges of the faces, bucketed by their smaller node (a counting sort, so linear): for the
// edge of face f from its corner i to corner i + 1, the other node, f and i, in one word: the
// other node above, f << 2 | i below (a face's numbers fit, as its corners are counted in an
// int), so that words sort as the edges do, by the other node, then by face. Whether the edge
// runs from the smaller node to the larger is whether the corner's node is the smaller.
struct EdgeUse {
  std::uint64_t word;
  int other() const { return static_cast<int>(word >> 32); }
  int face() const { return static_cast<int>((word & 0xFFFFFFFFu) >> 2); }
  int corner() const { return static_cast<int>(word & 3); }
};

struct Edges {
  std::vector<int> start;  // bucket of node n: uses[start[n]] to uses[start[n + 1] - 1]
  std::vector<std::uint64_t> uses;

  Edges() = default;
  explicit Edges(const zorK_SurfaceMesh& mesh) : start(static_cast<size_t>(mesh.nodeCount()) + 1, 0) {
    const int faces = mesh.faceCount();
    for (int f = 0; f < faces; ++f) {
      const int k = mesh.faceSize(f);
      const int* v = mesh.face(f);
      for (int i = 0; i < k; ++i) ++start[static_cast<size_t>(std::min(v[i], v[i + 1 < k ? i + 1 : 0])) + 1];
    }
    for (size_t n = 1; n < start.size(); ++n) start[n] += start[n - 1];
    uses.resize(mesh.faceNodes.size());
    // Each bucket filled from its start, which moves to the next bucket's; then put back.
    for (int f = 0; f < faces; ++f) {
      const int k = mesh.faceSize(f);
      const int* v = mesh.face(f);
      for (int i = 0; i < k; ++i) {
        const int a = v[i], b = v[i + 1 < k ? i + 1 : 0];
        const int lo = std::min(a, b);
        const std::uint64_t other = static_cast<std::uint64_t>(std::max(a, b));
        uses[static_cast<size_t>(start[static_cast<size_t>(lo)]++)] =
            other << 32 | static_cast<std::uint32_t>(f) << 2 | static_cast<std::uint32_t>(i);
      }
    }
    for (size_t n = start.size() - 1; n > 0; --n) start[n] = start[n - 1];
    start[0] = 0;
    // Buckets are small (the edges from one node): sort each, by insertion when it is as small
    // as they mostly are.
    for (size_t n = 0; n + 1 < start.size(); ++n) {
      std::uint64_t* b = uses.data() + start[n];
      std::uint64_t* e = uses.data() + start[n + 1];
      if (e - b > 16) {
        std::sort(b, e);
        continue;
      }
      for (std::uint64_t* i = b + 1; i < e; ++i)
        for (std::uint64_t* j = i; j > b && *j < *(j - 1); --j) std::swap(*j, *(j - 1));
    }
  }
  EdgeUse use(int i) const { return {uses[static_cast<size_t>(i)]}; }
};

double angleAt(const double* prev, const double* at, const double* next) {
  const double u[3] = {prev[0] - at[0], prev[1] - at[1], prev[2] - at[2]};
  const double w[3] = {next[0] - at[0], next[1] - at[1], next[2] - at[2]};
  const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]), u[0] * w[0] + u[1] * w[1] + u[2] * w[2]);
}

}  // namespace

bool zorK_SurfaceNormals::compute(const zorK_SurfaceMesh& mesh, double sharpAngle, zorK_SurfaceNormals& result, std::string& why) {
  result = zorK_SurfaceNormals();
  zorK_SurfaceNormals out;  // handed over only when the whole selection is accepted
  // The face normals as the faces turn, turned with the orientation once it is found.
  if (!mesh.check(why, &out.faceNormals)) return false;
  const int faces = mesh.faceCount();
  const size_t nodes = static_cast<size_t>(mesh.nodeCount());
  Edges edges(mesh);

  // Across each edge the face on the other side, per face corner: twice its index, and one more
  // when both faces run along the edge the same way (they turn opposite ways); -1 on the boundary.
  std::vector<int> across(mesh.faceNodes.size(), -1);
  for (size_t n = 0; n < nodes; ++n) {
    for (int i = edges.start[n]; i < edges.start[n + 1];) {
      int j = i + 1;
      while (j < edges.start[n + 1] && edges.use(j).other() == edges.use(i).other()) ++j;
      if (j - i > 2) {
        why = "the edge from " + mesh.nodeName(static_cast<int>(n)) + " to " + mesh.nodeName(edges.use(i).other()) +
              " is shared by more than two faces (" + mesh.faceName(edges.use(i).face()) + ", " +
              mesh.faceName(edges.use(i + 1).face()) + " and " + mesh.faceName(edges.use(i + 2).face()) +
              "): it has no side to offset to";
        return false;
      }
      if (j - i == 2) {
        const EdgeUse x = edges.use(i), y = edges.use(i + 1);
        const size_t cx = static_cast<size_t>(mesh.faceStart[x.face()] + x.corner());
        const size_t cy = static_cast<size_t>(mesh.faceStart[y.face()] + y.corner());
        const int sameWay = (mesh.faceNodes[cx] < x.other()) == (mesh.faceNodes[cy] < y.other());
        across[cx] = y.face() << 1 | sameWay;
        across[cy] = x.face() << 1 | sameWay;
      }
      i = j;
    }
  }

  // Orientation: a walk over each connected piece from its first face.
  std::vector<signed char> flip(static_cast<size_t>(faces), -1);
  std::vector<int> stack;
  for (int seed = 0; seed < faces; ++seed) {
    if (flip[static_cast<size_t>(seed)] >= 0) continue;
    flip[static_cast<size_t>(seed)] = 0;
    stack.push_back(seed);
    while (!stack.empty()) {
      const int f = stack.back();
      stack.pop_back();
      for (int c = mesh.faceStart[f]; c < mesh.faceStart[f + 1]; ++c) {
        const int other = across[static_cast<size_t>(c)];
        if (other < 0) continue;
        const int g = other >> 1;
        const signed char want = static_cast<signed char>(flip[static_cast<size_t>(f)] ^ (other & 1));
        if (flip[static_cast<size_t>(g)] < 0) {
          if (mesh.ofSolids && want) {
            why = mesh.faceName(f) + " and " + mesh.faceName(g) + " face opposite ways";
            return false;
          }
          flip[static_cast<size_t>(g)] = want;
          stack.push_back(g);
        } else if (flip[static_cast<size_t>(g)] != want) {
          why = mesh.ofSolids ? mesh.faceName(f) + " and " + mesh.faceName(g) + " face opposite ways"
                              : "the selection cannot be oriented: going round it from " + mesh.faceName(seed) +
                                    " comes back on the other side (" + mesh.faceName(f) + " and " + mesh.faceName(g) + ")";
          return false;
        }
      }
    }
  }

  // What is done with goes before the next arrays come, which take its memory: the pages of a
  // start are fresh ones, and faulting them in is a good part of its time.
  std::vector<int>().swap(across);
  out.flipped.assign(flip.begin(), flip.end());
  std::vector<signed char>().swap(flip);
  for (int f = 0; f < faces; ++f) {
    double* n = &out.faceNormals[3 * static_cast<size_t>(f)];
    if (out.flipped[static_cast<size_t>(f)])
      for (int i = 0; i < 3; ++i) n[i] = -n[i];
  }

  // Sharp edges, in the buckets' order.
  const double limit = std::cos(sharpAngle * PI / 180.0);
  for (size_t n = 0; n < nodes; ++n) {
    for (int i = edges.start[n]; i + 1 < edges.start[n + 1]; ++i) {
      const EdgeUse x = edges.use(i), y = edges.use(i + 1);
      if (x.other() != y.other()) continue;
      const double* a = &out.faceNormals[3 * static_cast<size_t>(x.face())];
      const double* b = &out.faceNormals[3 * static_cast<size_t>(y.face())];
      if (a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < limit) {
        out.sharpEdges.push_back(static_cast<int>(n));
        out.sharpEdges.push_back(x.other());
      }
      ++i;
    }
  }
  edges = Edges();

  // Node normals, angle-weighted; then the corner factors from the same weights.
  std::vector<double> weights(mesh.faceNodes.size());
  out.nodeNormals.assign(3 * nodes, 0.0);
  // The sum of the weights per node, in the array of the corner factors made of it at the end.
  out.cornerScale.assign(nodes, 0.0);
  std::vector<double>& weightSum = out.cornerScale;
  for (int f = 0; f < faces; ++f) {
    const int k = mesh.faceSize(f);
    const int* v = mesh.face(f);
    const double* n = &out.faceNormals[3 * static_cast<size_t>(f)];
    const size_t first = static_cast<size_t>(mesh.faceStart[f]);
    for (int i = 0; i < k; ++i) {
      const double w = angleAt(&mesh.xyz[3 * static_cast<size_t>(v[i > 0 ? i - 1 : k - 1])],
                               &mesh.xyz[3 * static_cast<size_t>(v[i])],
                               &mesh.xyz[3 * static_cast<size_t>(v[i + 1 < k ? i + 1 : 0])]);
      weights[first + static_cast<size_t>(i)] = w;
      weightSum[static_cast<size_t>(v[i])] += w;
      double* m = &out.nodeNormals[3 * static_cast<size_t>(v[i])];
      for (int j = 0; j < 3; ++j) m[j] += w * n[j];
    }
  }
  // A node that meets each of its faces at a corner of no angle (its neighbours moved onto
  // it) takes its faces' normals alike.
  bool alike = false;
  // (None does when every node has weight: the common case, found in one pass over the nodes.)
  const bool anyWithout = std::find(weightSum.begin(), weightSum.end(), 0.0) != weightSum.end();
  for (int f = 0; f < (anyWithout ? faces : 0); ++f)
    for (int c = mesh.faceStart[f]; c < mesh.faceStart[f + 1]; ++c) {
      const size_t p = static_cast<size_t>(mesh.faceNodes[static_cast<size_t>(c)]);
      if (weightSum[p] != 0.0) continue;
      alike = true;
      weights[static_cast<size_t>(c)] = 1.0;
      for (int j = 0; j < 3; ++j) out.nodeNormals[3 * p + j] += out.faceNormals[3 * static_cast<size_t>(f) + j];
    }
  if (alike) {
    std::fill(weightSum.begin(), weightSum.end(), 0.0);
    for (size_t c = 0; c < mesh.faceNodes.size(); ++c) weightSum[static_cast<size_t>(mesh.faceNodes[c])] += weights[c];
  }
  for (size_t p = 0; p < nodes; ++p) {
    double* m = &out.nodeNormals[3 * p];
    const double l = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    if (weightSum[p] == 0.0) continue;  // in no face
    if (!(l > 1e-6 * weightSum[p])) {
      why = "the faces around " + mesh.nodeName(static_cast<int>(p)) + " face opposite ways: it has no normal to offset along";
      return false;
    }
    for (int j = 0; j < 3; ++j) m[j] /= l;
  }
  std::vector<double> cosSum(nodes, 0.0);
  for (int f = 0; f < faces; ++f) {
    const double* n = &out.faceNormals[3 * static_cast<size_t>(f)];
    for (int c = mesh.faceStart[f]; c < mesh.faceStart[f + 1]; ++c) {
      const size_t p = static_cast<size_t>(mesh.faceNodes[static_cast<size_t>(c)]);
      const double* m = &out.nodeNormals[3 * p];
      cosSum[p] += weights[static_cast<size_t>(c)] * (m[0] * n[0] + m[1] * n[1] + m[2] * n[2]);
    }
  }
  for (size_t p = 0; p < nodes; ++p) {
    if (weightSum[p] == 0.0) {
      out.cornerScale[p] = 1.0;
      continue;
    }
    const double meanCos = cosSum[p] / weightSum[p];
    out.cornerScale[p] = meanCos > 1.0 / MAX_CORNER_SCALE ? std::max(1.0, 1.0 / meanCos) : MAX_CORNER_SCALE;
  }

  out.noDirection = mesh.ofSolids;
  result = std::move(out);
  return true;
}
