/*
 * Finds the outer skin of a set of solid elements: the faces that belong to one element alone. A
 * first pass over the elements refuses bad ones and counts their faces by smallest node, a second
 * files each face in the bucket of that node, and a scan of the sorted buckets keeps the faces
 * without a partner. The result is a surface mesh plus, per face, the element and face number it
 * came from. The signed volume serves the first pass as its test for inverted elements.
 */
#include "zorK_SurfaceOfSolids.h"

#include "zorK_ElementShape.h"
#include "zorK_LayerGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {
typedef zorK_ElementShape::Shape Shape;

// An element is known by its node count: the table's first-order solids have different ones.
const Shape* solidOf(int nodes) { return zorK_ElementShape::firstOrderSolid(nodes); }

// "4, 6 or 8": the node counts of the solids.
std::string solidNodeCounts() {
  std::vector<int> counts;
  // A row counts only when the lookup by its node count returns that very row, which passes over
  // the table's other shapes.
  for (const Shape& s : zorK_ElementShape::rows())
    if (solidOf(s.nodes) == &s) counts.push_back(s.nodes);
  std::sort(counts.begin(), counts.end());
  std::string text;
  for (size_t i = 0; i < counts.size(); ++i)
    text += std::string(i == 0 ? "" : i + 1 == counts.size() ? " or " : ", ") + std::to_string(counts[i]);
  return text;
}

// One face of one element: its nodes sorted (the last -1 for a triangle), the element, the face.
struct FaceUse {
  // Sorting makes the key the same whichever way an element lists the face: 7 3 9 and 9 7 3 both
  // become 3 7 9 -1. Its first entry, the smallest node, names the bucket.
  std::array<int, 4> key;
  int element;
  int face;
};

double volumeOf(const std::vector<double>& xyz, const int* v, int k) {
  if (k != 4 && k != 6 && k != 8) return std::nan("");  // a solid this cannot measure is refused
  double c[24];
  for (int i = 0; i < k; ++i) std::copy_n(&xyz[3 * static_cast<size_t>(v[i])], 3, c + 3 * i);
  return zorK_SurfaceOfSolids::volume(c, k);
}
}  // namespace

double zorK_SurfaceOfSolids::volume(const double* c, int k) {
  if (k == 4) {
    double a[3], b[3], d[3];
    for (int j = 0; j < 3; ++j) {
      a[j] = c[3 + j] - c[j];
      b[j] = c[6 + j] - c[j];
      d[j] = c[9 + j] - c[j];
    }
    // A sixth of the triple product of the edges from the first corner, positive when they are
    // right-handed: unit edges along x, y and z give 1/6.
    return (a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) + a[2] * (b[0] * d[1] - b[1] * d[0])) / 6;
  }
  if (k == 6 || k == 8) return zorK_LayerGeometry::volume(c, k);
  return std::nan("");
}

bool zorK_SurfaceOfSolids::extract(const std::vector<double>& xyz, const std::vector<int>& elementStart,
                                   const std::vector<int>& elementNodes, zorK_SurfaceOfSolids& result, std::string& why,
                                   const std::vector<int>& elementLabels) {
  // Cleared at once and filled only at the end, so that a refusal leaves it empty.
  result = zorK_SurfaceOfSolids();
  if (xyz.size() % 3 != 0 || elementStart.empty() || elementStart.front() != 0 ||
      elementStart.back() != static_cast<int>(elementNodes.size())) {
    why = "the element arrays do not match";
    return false;
  }
  const int nodes = static_cast<int>(xyz.size() / 3);
  const int elements = static_cast<int>(elementStart.size()) - 1;
  // Labels are used only when there is one per element; otherwise messages count elements from 1.
  const bool labelled = elementLabels.size() == static_cast<size_t>(elements);
  auto element = [&](int e) {
    return "element " + std::to_string(labelled ? elementLabels[static_cast<size_t>(e)] : e + 1);
  };
  if (elements == 0) {
    why = "no solid elements";
    return false;
  }
  for (double x : xyz)
    if (!std::isfinite(x)) {
      why = "a node coordinate is not a finite number";
      return false;
    }

  // Every face, bucketed by its smallest node (a counting sort).
  std::vector<int> start(static_cast<size_t>(nodes) + 1, 0);
  size_t uses = 0;
  for (int e = 0; e < elements; ++e) {
    const int k = elementStart[static_cast<size_t>(e) + 1] - elementStart[static_cast<size_t>(e)];
    const Shape* t = solidOf(k);
    if (!t) {
      why = element(e) + " has " + std::to_string(k) + " nodes; solids have " + solidNodeCounts();
      return false;
    }
    const int* v = elementNodes.data() + elementStart[static_cast<size_t>(e)];
    for (int i = 0; i < k; ++i)
      if (v[i] < 0 || v[i] >= nodes) {
        why = element(e) + " refers to a node that does not exist";
        return false;
      }
    // Comes after the index test, since it reads coordinates through these indices. Written as a
    // negation so that NaN, the volume of an unmeasurable shape, is refused too.
    if (!(volumeOf(xyz, v, k) > 0)) {
      why = element(e) + " is inside out or has no volume";
      return false;
    }
    for (const zorK_ElementShape::Face& face : t->faces) {
      int least = v[face.corner[0]];
      for (int i = 1; i < face.size; ++i) least = std::min(least, v[face.corner[i]]);
      // Counted one slot ahead, so that the running sum below turns counts into starts: two faces
      // at node 0 and one at node 1 make 0 2 1, then 0 2 3.
      ++start[static_cast<size_t>(least) + 1];
      ++uses;
    }
  }
  for (size_t n = 1; n < start.size(); ++n) start[n] += start[n - 1];
  std::vector<FaceUse> faces(uses);
  // The next free place in each bucket. A copy, because it advances as faces are filed while the
  // scan still needs the starts.
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int e = 0; e < elements; ++e) {
    const int k = elementStart[static_cast<size_t>(e) + 1] - elementStart[static_cast<size_t>(e)];
    const Shape* t = solidOf(k);
    const int* v = elementNodes.data() + elementStart[static_cast<size_t>(e)];
    for (int f = 0; f < t->faces.count; ++f) {
      const zorK_ElementShape::Face& face = t->faces[f];
      FaceUse u{{-1, -1, -1, -1}, e, f};
      for (int i = 0; i < face.size; ++i) u.key[static_cast<size_t>(i)] = v[face.corner[i]];
      for (int i = 1; i < face.size; ++i)  // three or four nodes: sorted by insertion
        for (int j = i; j > 0 && u.key[static_cast<size_t>(j)] < u.key[static_cast<size_t>(j) - 1]; --j)
          std::swap(u.key[static_cast<size_t>(j)], u.key[static_cast<size_t>(j) - 1]);
      faces[static_cast<size_t>(fill[static_cast<size_t>(u.key[0])]++)] = u;
    }
  }

  // Within a bucket (the faces at one node) the same key means the same face.
  zorK_SurfaceOfSolids out;
  // The nodes are taken over whole, those inside the solid included, so that the elements' node
  // indices hold in the surface unchanged.
  out.surface.xyz = xyz;
  out.surface.ofSolids = true;
  for (size_t n = 0; n < static_cast<size_t>(nodes); ++n) {
    FaceUse* b = faces.data() + start[n];
    FaceUse* end = faces.data() + start[n + 1];
    // A bucket holds the faces round one node, a few dozen at most: sorted by insertion.
    for (FaceUse* i = b + 1; i < end; ++i)
      for (FaceUse* j = i; j > b && (j->key < (j - 1)->key || (j->key == (j - 1)->key && j->element < (j - 1)->element)); --j)
        std::swap(*j, *(j - 1));
    // Takes one run of equal keys at a time: a run of one is an outer face, a run of two lies
    // between two elements and is dropped, a longer one is refused.
    for (FaceUse* i = b; i < end;) {
      FaceUse* j = i + 1;
      while (j < end && j->key == i->key) ++j;
      if (j - i > 2) {
        why = "a face is shared by more than two elements (" + element(i[0].element) + ", " + element(i[1].element) +
              " and " + element(i[2].element) + ")";
        return false;
      }
      if (j - i == 1) {
        const int k = elementStart[static_cast<size_t>(i->element) + 1] - elementStart[static_cast<size_t>(i->element)];
        // The corners are read from the element again because the sorted key has lost their
        // turning order, which decides the side the face's normal points to.
        const zorK_ElementShape::Face& face = solidOf(k)->faces[i->face];
        const int* v = elementNodes.data() + elementStart[static_cast<size_t>(i->element)];
        for (int c = 0; c < face.size; ++c) out.surface.faceNodes.push_back(v[face.corner[c]]);
        out.surface.faceStart.push_back(static_cast<int>(out.surface.faceNodes.size()));
        out.faceElement.push_back(i->element);
        out.faceNumber.push_back(i->face + 1);
      }
      i = j;
    }
  }
  result = std::move(out);
  return true;
}
