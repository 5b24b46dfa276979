#include "zorK_LayerBuilder.h"

#include "zorK_LayerGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
typedef zorK_LayerMesh Mesh;

// The direction each node of the base moves along, per unit of offset: its normal, times its
// corner factor with constant thickness.
double moveOf(const zorK_SurfaceNormals& normals, bool constant, int n, int j) {
  return normals.nodeNormals[3 * static_cast<size_t>(n) + j] * (constant ? normals.cornerScale[static_cast<size_t>(n)] : 1.0);
}

// The corners of base face f that the offset moves, in the order it turns seen from its side
// 1. A quadrilateral with two neighbouring corners on one point (nodes moved together) is the
// triangle of the other three when shapeOnly: the shells on it have that shape, and a solid
// it sweeps is a wedge.
int turningCorners(const zorK_SurfaceMesh& base, const zorK_SurfaceNormals& normals, int f, bool shapeOnly, int out[4]) {
  const int size = base.faceSize(f);
  const int* v = base.face(f);
  const bool reverse = normals.flipped[static_cast<size_t>(f)] != 0;
  int k = 0;
  for (int i = 0; i < size; ++i) out[k++] = reverse ? v[size - 1 - i] : v[i];
  if (!shapeOnly || size != 4) return k;
  auto point = [&](int i) { return &base.xyz[3 * static_cast<size_t>(out[i])]; };
  auto apart = [&](int i, int j) {
    double d = 0;
    for (int c = 0; c < 3; ++c) d += (point(i)[c] - point(j)[c]) * (point(i)[c] - point(j)[c]);
    return d;
  };
  const double size2 = apart(0, 2) + apart(1, 3);
  for (int i = 0; i < 4; ++i)
    if (apart(i, (i + 1) % 4) <= 1e-24 * size2) {
      for (int j = (i + 1) % 4; j < 3; ++j) out[j] = out[j + 1];
      return 3;
    }
  return 4;
}

// The solid base face f sweeps from the signed offset lo to hi (lo < hi), as the corners of a
// wedge or hexahedron: its near face at lo, its far face at hi, both turning as the base face
// does seen from its side 1 (so that it is inside out where the offset turns it over).
int sweptCorners(const zorK_SurfaceMesh& base, const zorK_SurfaceNormals& normals, bool constant, int f, bool shapeOnly,
                 double lo, double hi, double* corners) {
  int v[4];
  const int size = turningCorners(base, normals, f, shapeOnly, v);
  for (int i = 0; i < size; ++i) {
    const double* x = &base.xyz[3 * static_cast<size_t>(v[i])];
    for (int j = 0; j < 3; ++j) {
      const double m = moveOf(normals, constant, v[i], j);
      corners[3 * i + j] = x[j] + lo * m;
      corners[3 * (i + size) + j] = x[j] + hi * m;
    }
  }
  return 2 * size;
}

double length(const double a[3]) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// Whether the face's corners all move along one vector (as on a flat part) and the prism they
// sweep by thickness t along it clearly holds. Such a sweep is the face moved: its Jacobian,
// t m . (x_u x x_v) over the face, is affine in the face's coordinates (constant on a
// triangle), so positive everywhere when positive at the corners, and each of its sections is
// the face itself, facing as the face does. "Clearly": by more than a part in 1e9 of what it
// is made of, far beyond the rounding of the corners' places; else (or when the corners move
// apart) the full check decides.
bool prismClearlyHolds(const zorK_SurfaceMesh& base, const zorK_SurfaceNormals& normals, bool constant, int f,
                       const int* v, int size, double t) {
  double m[3];
  for (int j = 0; j < 3; ++j) m[j] = moveOf(normals, constant, v[0], j);
  for (int i = 1; i < size; ++i)
    for (int j = 0; j < 3; ++j)
      if (moveOf(normals, constant, v[i], j) != m[j]) return false;
  const double d[3] = {t * m[0], t * m[1], t * m[2]};
  const double ld = length(d);
  auto at = [&](int i) { return &base.xyz[3 * static_cast<size_t>(v[(i + size) % size])]; };
  for (int i = 0; i < size; ++i) {
    const double *x = at(i), *next = at(i + 1), *prev = at(i - 1);
    const double e[3] = {next[0] - x[0], next[1] - x[1], next[2] - x[2]};
    const double g[3] = {prev[0] - x[0], prev[1] - x[1], prev[2] - x[2]};
    if (!(zorK_LayerGeometry::det(e, g, d) > 1e-9 * length(e) * length(g) * ld)) return false;
  }
  // The area vector of the face (and of every section): the cross product of the diagonals of
  // a quadrilateral, of two edges of a triangle.
  const double *p0 = at(0), *p1 = at(1), *p2 = at(2);
  double u[3], w[3];
  if (size == 4) {
    const double* p3 = at(3);
    for (int j = 0; j < 3; ++j) u[j] = p2[j] - p0[j], w[j] = p3[j] - p1[j];
  } else {
    for (int j = 0; j < 3; ++j) u[j] = p1[j] - p0[j], w[j] = p2[j] - p0[j];
  }
  const double area[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double* n = &normals.faceNormals[3 * static_cast<size_t>(f)];
  return area[0] * n[0] + area[1] * n[1] + area[2] * n[2] > 1e-9 * length(area);
}

// Whether the solid the face sweeps between the two signed offsets is positive everywhere in
// it and each of its sections faces the way the base face does. An element's sweep is the
// element itself (asElement); the sweep of shells, or of the gap an initial offset leaves, is
// that of the face's shape.
bool sweepHolds(const zorK_SurfaceMesh& base, const zorK_SurfaceNormals& normals, bool constant, int f, double a, double b,
                bool asElement) {
  const double lo = std::min(a, b), hi = std::max(a, b);
  if (!(hi > lo)) return true;
  {
    int v[4];
    const int size = turningCorners(base, normals, f, !asElement, v);
    if (prismClearlyHolds(base, normals, constant, f, v, size, hi - lo)) return true;
  }
  double corners[8 * 3];
  const int k = sweptCorners(base, normals, constant, f, !asElement, lo, hi, corners);
  return zorK_LayerGeometry::positiveInside(corners, k) &&
         zorK_LayerGeometry::sectionsFace(corners, k, &normals.faceNormals[3 * static_cast<size_t>(f)]);
}

struct Plane {
  int side;       // 1 or -1
  double offset;  // before the corner factor
  int slot;       // its new nodes start at baseNodeCount + slot * used; -1: the base nodes
};
}  // namespace

namespace {
// The nodes of every plane move along the same directions from the base, in proportion to
// their offsets: each face sweeps one solid from the lowest signed offset (side times offset)
// of its planes, or the base, to the highest, and every element of its column is a slice of
// that solid. Where the solid is positive everywhere and its sections face the way of the
// base face, no element turns inside out (their Jacobians are the solid's, scaled by their
// thickness) and no plane has passed a centre of curvature (the base's own plane included,
// with an initial offset). Each face is checked once, whatever the number of layers; only a
// face that fails is looked at more closely, to name the layer.
bool stackHolds(const zorK_SurfaceMesh& base, const zorK_SurfaceNormals& normals, const zorK_OffsetRequest& r, bool solid,
                const std::vector<int>& sides, std::string& why) {
  const bool constant = r.constantThickness;
  const int first = solid ? 0 : 1;
  double lo = 0, hi = 0;
  for (int side : sides)
    for (int k = first; k <= r.layers; ++k) {
      const double o = side * zorK_LayerBuilder::planeOffset(r, solid, k);
      lo = std::min(lo, o);
      hi = std::max(hi, o);
    }
  if (!(hi > lo)) return true;  // every plane on the base: flat elements, no turn
  const bool elements = solid && r.thickness > 0;
  const int faces = base.faceCount();
  for (int f = 0; f < faces; ++f) {
    if (sweepHolds(base, normals, constant, f, lo, hi, elements)) continue;
    const std::string where = base.faceWithNodes(f);
    for (size_t s = 0; s < sides.size(); ++s) {
      const std::string side = sides.size() == 2 ? (s == 0 ? " on the first side" : " on the second side") : "";
      if (!solid) {
        for (int k = 1; k <= r.layers; ++k)
          if (!sweepHolds(base, normals, constant, f, 0, sides[s] * zorK_LayerBuilder::planeOffset(r, false, k), false)) {
            why = "shell layer " + std::to_string(k) + side + " would turn inside out over " + where +
                  ": the offset goes beyond the surface's centre of curvature there";
            return false;
          }
        continue;
      }
      if (!sweepHolds(base, normals, constant, f, 0, sides[s] * zorK_LayerBuilder::planeOffset(r, true, 0), false)) {
        why = "the initial offset goes beyond the surface's centre of curvature over " + where;
        return false;
      }
      for (int k = 1; k <= r.layers; ++k)
        if (!sweepHolds(base, normals, constant, f, sides[s] * zorK_LayerBuilder::planeOffset(r, true, k - 1),
                        sides[s] * zorK_LayerBuilder::planeOffset(r, true, k), elements)) {
          why = "layer " + std::to_string(k) + side + " would turn inside out over " + where +
                ": the layers are thicker than the surface's curvature allows there";
          return false;
        }
    }
    // Each slice holds and still the whole does not (the two sides meet badly at the base):
    // said of the face.
    why = "the layers would turn inside out over " + where +
          ": they are thicker than the surface's curvature allows there";
    return false;
  }
  return true;
}
}  // namespace

double zorK_LayerBuilder::planeOffset(const zorK_OffsetRequest& r, bool solid, int k) {
  const double o = r.initialOffsetGiven ? r.initialOffset : 0.0;
  if (solid) return o + r.thickness * k / r.layers;
  return r.initialOffsetGiven ? o + r.thickness * (k - 1) : r.thickness * k;
}

bool zorK_LayerBuilder::build(const zorK_SurfaceMesh& base, const zorK_SurfaceNormals& normals, const zorK_OffsetRequest& r,
                              bool solid, zorK_LayerMesh& out, std::string& why) {
  out = zorK_LayerMesh();
  if (!base.check(why)) return false;
  const int nodes = base.nodeCount();
  const int faces = base.faceCount();
  if (normals.nodeNormals.size() != 3 * static_cast<size_t>(nodes) || normals.flipped.size() != static_cast<size_t>(faces) ||
      normals.cornerScale.size() != static_cast<size_t>(nodes)) {
    why = "the normals are not those of the selection";
    return false;
  }
  if (r.direction < -1 || r.direction > 2) {
    why = "the direction is " + std::to_string(r.direction) + "; it is -1, 0, 1 or 2";
    return false;
  }
  if (r.layers < 1) {
    why = "the number of layers is " + std::to_string(r.layers) + "; it must be at least 1";
    return false;
  }
  if (!std::isfinite(r.thickness) || r.thickness < 0) {
    why = solid ? "the total thickness must be a number not below 0" : "the distance between layers must be a number not below 0";
    return false;
  }
  if (r.initialOffsetGiven && !std::isfinite(r.initialOffset)) {
    why = "the initial offset must be a number";
    return false;
  }
  const bool surfaces = solid && r.surfaces;
  if ((r.oneSet || r.layerSets || surfaces) && r.name.empty()) {
    why = "sets or surfaces are asked for without a name";
    return false;
  }
  std::vector<int> sides;
  if (r.direction == 1) sides = {-1};
  else if (r.direction == 2) sides = {1, -1};
  else sides = {1};
  if (static_cast<long>(faces) * r.layers * static_cast<long>(sides.size()) > MAX_ELEMENTS) {
    why = "the offset would make more than " + std::to_string(MAX_ELEMENTS) + " elements";
    return false;
  }

  // No element would come out inverted, and no plane would go past a centre of curvature.
  if (!stackHolds(base, normals, r, solid, sides, why)) return false;

  // The nodes the faces use, numbered compactly: each new plane copies those.
  std::vector<int> used(static_cast<size_t>(nodes), -1);
  int usedCount = 0;
  for (int n : base.faceNodes)
    if (used[static_cast<size_t>(n)] < 0) used[static_cast<size_t>(n)] = usedCount++;

  // The planes of each side, nearest the base first: index k of side s in planes[s].
  std::vector<std::vector<Plane>> planes(sides.size());
  int slots = 0;
  const int first = solid ? 0 : 1;
  for (size_t s = 0; s < sides.size(); ++s) {
    for (int k = first; k <= r.layers; ++k) {
      const double offset = planeOffset(r, solid, k);
      Plane p{sides[s], offset, -1};
      const bool onBase = std::fabs(offset) <= ZERO_OFFSET;
      if (solid && k == 0 && s == 1 && onBase) p.slot = planes[0][0].slot;  // both sides meet in one plane
      else if (!(r.shareNodes && onBase)) p.slot = slots++;
      planes[s].push_back(p);
    }
  }
  if (static_cast<long>(slots) * usedCount > MAX_ELEMENTS * 8L) {
    why = "the offset would make too many nodes";
    return false;
  }

  out.baseNodeCount = nodes;
  out.xyz.resize(3 * static_cast<size_t>(slots) * static_cast<size_t>(usedCount));
  std::vector<char> placed(static_cast<size_t>(slots), 0);
  for (const std::vector<Plane>& side : planes)
    for (const Plane& p : side) {
      if (p.slot < 0 || placed[static_cast<size_t>(p.slot)]) continue;
      placed[static_cast<size_t>(p.slot)] = 1;
      for (int n = 0; n < nodes; ++n) {
        const int u = used[static_cast<size_t>(n)];
        if (u < 0) continue;
        const double d = p.side * p.offset * (r.constantThickness ? normals.cornerScale[static_cast<size_t>(n)] : 1.0);
        const double* x = &base.xyz[3 * static_cast<size_t>(n)];
        const double* m = &normals.nodeNormals[3 * static_cast<size_t>(n)];
        double* y = &out.xyz[3 * (static_cast<size_t>(p.slot) * static_cast<size_t>(usedCount) + static_cast<size_t>(u))];
        for (int j = 0; j < 3; ++j) y[j] = x[j] + d * m[j];
      }
    }
  auto index = [&](const Plane& p, int n) {
    return p.slot < 0 ? n : nodes + p.slot * usedCount + used[static_cast<size_t>(n)];
  };

  // Elements: side by side, layer by layer, face by face.
  const size_t layerCount = static_cast<size_t>(r.layers) * sides.size() * static_cast<size_t>(faces);
  out.shape.reserve(layerCount);
  out.baseFace.reserve(layerCount);
  out.layer.reserve(layerCount);
  out.side.reserve(layerCount);
  out.elementStart.reserve(layerCount + 1);
  out.elementNodes.reserve(layerCount * (solid ? 8 : 4));
  int order[4];
  for (size_t s = 0; s < sides.size(); ++s) {
    for (int k = 1; k <= r.layers; ++k) {
      // Solid: between planes k - 1 and k; shell: on plane k (index k - 1, shells have no plane 0).
      const Plane& near = planes[s][static_cast<size_t>(k - 1)];
      const Plane& far = planes[s][static_cast<size_t>(solid ? k : k - 1)];
      for (int f = 0; f < faces; ++f) {
        const int size = base.faceSize(f);
        const int* v = base.face(f);
        if (solid) {
          const bool reverse = (normals.flipped[static_cast<size_t>(f)] != 0) != (sides[s] < 0);
          for (int i = 0; i < size; ++i) order[i] = reverse ? v[size - 1 - i] : v[i];
          for (int i = 0; i < size; ++i) out.elementNodes.push_back(index(near, order[i]));
          for (int i = 0; i < size; ++i) out.elementNodes.push_back(index(far, order[i]));
          out.shape.push_back(static_cast<unsigned char>(size == 3 ? Mesh::WEDGE : Mesh::HEXAHEDRON));
        } else {
          for (int i = 0; i < size; ++i) out.elementNodes.push_back(index(far, v[i]));
          out.shape.push_back(static_cast<unsigned char>(size == 3 ? Mesh::TRIANGLE : Mesh::QUADRILATERAL));
        }
        out.elementStart.push_back(static_cast<int>(out.elementNodes.size()));
        out.baseFace.push_back(f);
        out.layer.push_back(k);
        out.side.push_back(static_cast<signed char>(sides[s]));
      }
    }
  }

  const int elements = out.elementCount();

  // Sets and surfaces.
  if (r.oneSet) {
    Mesh::Set all{r.name, std::vector<int>(static_cast<size_t>(elements))};
    for (int e = 0; e < elements; ++e) all.elements[static_cast<size_t>(e)] = e;
    out.sets.push_back(all);
  }
  if (r.layerSets) {
    std::vector<Mesh::Set> perLayer(static_cast<size_t>(r.layers));
    for (int k = 0; k < r.layers; ++k) perLayer[static_cast<size_t>(k)].name = r.name + "-Layer-" + std::to_string(k + 1);
    for (int e = 0; e < elements; ++e) perLayer[static_cast<size_t>(out.layer[e] - 1)].elements.push_back(e);
    out.sets.insert(out.sets.end(), perLayer.begin(), perLayer.end());
  }
  if (surfaces) {
    Mesh::Surface top{r.name + "-TopSurf", {}, {}}, bottom{r.name + "-BottomSurf", {}, {}};
    const bool both = sides.size() == 2;
    for (int e = 0; e < elements; ++e) {
      const bool last = out.layer[e] == r.layers, firstLayer = out.layer[e] == 1;
      if (both) {
        if (!last) continue;
        Mesh::Surface& to = out.side[e] > 0 ? top : bottom;
        to.elements.push_back(e);
        to.faces.push_back(Mesh::FAR_FACE);
        continue;
      }
      if (last) {
        top.elements.push_back(e);
        top.faces.push_back(Mesh::FAR_FACE);
      }
      if (firstLayer) {
        bottom.elements.push_back(e);
        bottom.faces.push_back(Mesh::NEAR_FACE);
      }
    }
    out.surfaces.push_back(top);
    out.surfaces.push_back(bottom);
  }
  if (r.deleteBase && !base.ofSolids) {
    out.deletedFaces.resize(static_cast<size_t>(faces));
    for (int f = 0; f < faces; ++f) out.deletedFaces[static_cast<size_t>(f)] = f;
  }
  return true;
}
