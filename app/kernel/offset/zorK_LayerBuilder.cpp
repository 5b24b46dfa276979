#include "zorK_LayerBuilder.h"

#include "zorK_LayerGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
typedef zorK_LayerMesh Mesh;

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Twice the area vector of a face given its corner coordinates.
void areaVector(const double* const* c, int k, double n[3]) {
  const double* d = k == 4 ? c[3] : c[0];
  const double p[3] = {c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
  const double q[3] = {d[0] - c[1][0], d[1] - c[1][1], d[2] - c[1][2]};
  n[0] = p[1] * q[2] - p[2] * q[1];
  n[1] = p[2] * q[0] - p[0] * q[2];
  n[2] = p[0] * q[1] - p[1] * q[0];
}

struct Plane {
  int side;       // 1 or -1
  double offset;  // before the corner factor
  int slot;       // its new nodes start at baseNodeCount + slot * used; -1: the base nodes
};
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

  // No element comes out inverted.
  const int elements = out.elementCount();
  double corners[8 * 3];
  const double* c[4];
  for (int e = 0; e < elements; ++e) {
    const int* en = out.elementNodes.data() + out.elementStart[e];
    const int f = out.baseFace[e];
    const int size = base.faceSize(f);
    if (solid && r.thickness > 0) {
      const int k = 2 * size;
      for (int i = 0; i < k; ++i) std::copy_n(out.node(base.xyz, en[i]), 3, corners + 3 * i);
      if (zorK_LayerGeometry::smallestCornerJacobian(corners, k) > 0) continue;
      why = "the offset turns element " + std::to_string(e + 1) + " (on face " + std::to_string(f + 1) + ", layer " +
            std::to_string(out.layer[e]) + ") inside out: the layers are thicker than the surface's curvature allows there";
      out = zorK_LayerMesh();
      return false;
    }
    // Flat elements and shells: each face of a plane keeps its base face's side.
    const int planeFaces = solid ? 2 : 1;
    for (int part = 0; part < planeFaces; ++part) {
      for (int i = 0; i < size; ++i) c[i] = out.node(base.xyz, en[part * size + i]);
      double a[3];
      areaVector(c, size, a);
      const double* n = &normals.faceNormals[3 * static_cast<size_t>(f)];
      const double sign = solid ? 1.0 : (normals.flipped[static_cast<size_t>(f)] ? -1.0 : 1.0);
      const double towards = solid ? (out.side[e] > 0 ? 1.0 : -1.0) : 1.0;
      if (sign * towards * dot(a, n) > 0) continue;
      why = "the offset turns " + std::string(solid ? "element " : "shell ") + std::to_string(e + 1) + " (on face " +
            std::to_string(f + 1) + ", layer " + std::to_string(out.layer[e]) +
            ") over: the offset goes beyond the surface's centre of curvature there";
      out = zorK_LayerMesh();
      return false;
    }
  }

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
