/*
 * Builds small test meshes through Gmsh and copies them into the program's own mesh types. The
 * state shared by all of it is Gmsh's single global session with its current model and options.
 * Each builder calls fresh first, which starts Gmsh if needed and discards earlier models, then
 * describes geometry, synchronizes it, meshes it and reads the result back. Options outlive that
 * clearing, so a builder that changes mesh sizes puts them back before it returns.
 */
#include "GmshSurfaces.h"

#include <gmsh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

namespace {
// Tracks whether the Gmsh session is open, so that repeated start or finish calls do nothing and a
// start after a finish opens a new session.
bool started = false;

void fresh(const std::string& name) {
  GmshSurfaces::start();
  gmsh::clear();
  gmsh::model::add(name);
}

// The plate's four corners, four lines and its plane surface in the geo kernel; the surface's tag.
int geoPlate(double lx, double ly, int nx, int ny, bool quads) {
  // Target edge length at the corners, which governs the triangle case: lx = 2 with nx = 4 gives
  // 0.5. ny has an effect only when quads is true.
  const double size = lx / nx;
  const int p1 = gmsh::model::geo::addPoint(0, 0, 0, size);
  const int p2 = gmsh::model::geo::addPoint(lx, 0, 0, size);
  const int p3 = gmsh::model::geo::addPoint(lx, ly, 0, size);
  const int p4 = gmsh::model::geo::addPoint(0, ly, 0, size);
  const int l1 = gmsh::model::geo::addLine(p1, p2);
  const int l2 = gmsh::model::geo::addLine(p2, p3);
  const int l3 = gmsh::model::geo::addLine(p3, p4);
  const int l4 = gmsh::model::geo::addLine(p4, p1);
  const int loop = gmsh::model::geo::addCurveLoop({l1, l2, l3, l4});
  const int s = gmsh::model::geo::addPlaneSurface({loop});
  if (quads) {
    // Transfinite curves count points, not segments, so nx = 4 needs 5 points. Opposite sides get
    // equal counts, which the structured grid on the surface relies on.
    gmsh::model::geo::mesh::setTransfiniteCurve(l1, nx + 1);
    gmsh::model::geo::mesh::setTransfiniteCurve(l3, nx + 1);
    gmsh::model::geo::mesh::setTransfiniteCurve(l2, ny + 1);
    gmsh::model::geo::mesh::setTransfiniteCurve(l4, ny + 1);
    gmsh::model::geo::mesh::setTransfiniteSurface(s);
    // The transfinite surface alone would be filled with triangles; recombining joins them into
    // quadrilaterals.
    gmsh::model::geo::mesh::setRecombine(2, s);
  }
  return s;
}

// Copies the triangles and quadrangles of the given surfaces into one mesh. Nodes are numbered
// from first use by a face, so nodes that no face uses are left out, and surfaces meeting at an
// edge share its nodes instead of duplicating them.
zorK_SurfaceMesh surfacesOf(const gmsh::vectorpair& entities) {
  std::vector<std::size_t> tags;
  std::vector<double> coords, parametric;
  gmsh::model::mesh::getNodes(tags, coords, parametric, -1, -1, false, false);
  std::unordered_map<std::size_t, size_t> where;
  // Gmsh tags need not be consecutive or start at zero, so this maps each tag to its position; its
  // coordinates start at three times that position.
  for (size_t i = 0; i < tags.size(); ++i) where[tags[i]] = i;
  zorK_SurfaceMesh mesh;
  std::unordered_map<std::size_t, int> index;
  auto node = [&](std::size_t tag) {
    auto found = index.find(tag);
    if (found != index.end()) return found->second;
    const double* x = &coords[3 * where.at(tag)];
    const int i = mesh.addNode(x[0], x[1], x[2]);
    index[tag] = i;
    return i;
  };
  for (const auto& e : entities) {
    std::vector<int> types;
    std::vector<std::vector<std::size_t>> elementTags, nodeTags;
    gmsh::model::mesh::getElements(types, elementTags, nodeTags, 2, e.second);
    for (size_t t = 0; t < types.size(); ++t) {
      // Gmsh element type 2 is the three-node triangle and type 3 the four-node quadrangle. Any
      // other type gets 0 and is skipped.
      const size_t k = types[t] == 2 ? 3 : types[t] == 3 ? 4 : 0;
      if (k == 0) continue;
      // Node tags come as one flat list per type: six tags of triangles are read at i = 0 and i =
      // 3.
      for (size_t i = 0; i + k <= nodeTags[t].size(); i += k) {
        if (k == 3) mesh.addFace({node(nodeTags[t][i]), node(nodeTags[t][i + 1]), node(nodeTags[t][i + 2])});
        else mesh.addFace({node(nodeTags[t][i]), node(nodeTags[t][i + 1]), node(nodeTags[t][i + 2]), node(nodeTags[t][i + 3])});
      }
    }
  }
  return mesh;
}
}  // namespace

void GmshSurfaces::start() {
  if (started) return;
  // The false keeps Gmsh from reading the user's configuration files, so local settings can't
  // change the meshes.
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  started = true;
}

void GmshSurfaces::finish() {
  if (!started) return;
  gmsh::finalize();
  started = false;
}

// Reads every surface of the current model, so a model must have been meshed beforehand; before
// that there are no elements to copy.
zorK_SurfaceMesh GmshSurfaces::currentSurfaces() {
  gmsh::vectorpair surfaces;
  gmsh::model::getEntities(surfaces, 2);
  return surfacesOf(surfaces);
}

zorK_SurfaceMesh GmshSurfaces::plate(double lx, double ly, int nx, int ny, bool quads) {
  fresh("plate");
  geoPlate(lx, ly, nx, ny, quads);
  // Geometry built in the geo kernel is invisible to the mesher until it is synchronized into the
  // model.
  gmsh::model::geo::synchronize();
  gmsh::model::mesh::generate(2);
  return currentSurfaces();
}

GmshSurfaces::Extrusion GmshSurfaces::extrudedPlate(double lx, double ly, int nx, int ny, bool quads, double thickness, int layers) {
  fresh("extruded plate");
  const int s = geoPlate(lx, ly, nx, ny, quads);
  gmsh::vectorpair made;
  // One extrusion step split into the given number of element layers. The final true recombines
  // the sweep, giving prisms over triangles and hexahedra over quadrangles.
  gmsh::model::geo::extrude({{2, s}}, 0, 0, thickness, made, {layers}, {}, true);
  gmsh::model::geo::synchronize();
  gmsh::model::mesh::generate(3);
  Extrusion x;
  // Only the original plate at z = 0 goes into base, not the top or the sides. Its node indices
  // follow first use, so they aren't positions in x.nodes, which holds every node of the volume
  // mesh in Gmsh's order.
  x.base = surfacesOf({{2, s}});
  std::vector<std::size_t> tags;
  std::vector<double> parametric;
  gmsh::model::mesh::getNodes(tags, x.nodes, parametric, -1, -1, false, false);
  std::vector<int> types;
  std::vector<std::vector<std::size_t>> elementTags, nodeTags;
  gmsh::model::mesh::getElements(types, elementTags, nodeTags, 3, -1);
  // Sums over element types: a 4 by 2 quad plate with 3 layers adds 24.
  for (const auto& t : elementTags) x.volumeElements += t.size();
  return x;
}

// Sweeps a circle of four quarter arcs along z, which leaves the side wall only, without end caps.
zorK_SurfaceMesh GmshSurfaces::cylinder(double r, double h, int around, int up) {
  fresh("cylinder");
  const int c = gmsh::model::geo::addPoint(0, 0, 0);
  int p[4];
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    p[i] = gmsh::model::geo::addPoint(r * std::cos(a), r * std::sin(a), 0);
  }
  gmsh::vectorpair arcs;
  for (int i = 0; i < 4; ++i) {
    const int arc = gmsh::model::geo::addCircleArc(p[i], c, p[(i + 1) % 4]);
    // Integer division spreads the segments over four arcs: around = 16 gives 5 points and 4
    // segments on each. A value that isn't a multiple of 4 is rounded down, so 18 also yields 16
    // segments.
    gmsh::model::geo::mesh::setTransfiniteCurve(arc, around / 4 + 1);
    arcs.push_back({1, arc});
  }
  gmsh::vectorpair made;
  gmsh::model::geo::extrude(arcs, 0, 0, h, made, {up}, {}, true);
  gmsh::model::geo::synchronize();
  gmsh::model::mesh::generate(2);
  return currentSurfaces();
}

zorK_SurfaceMesh GmshSurfaces::sphere(double r, double size) {
  fresh("sphere");
  gmsh::model::occ::addSphere(0, 0, 0, r);
  gmsh::model::occ::synchronize();
  // Equal minimum and maximum pin the element size, whatever size the geometry would otherwise
  // suggest.
  gmsh::option::setNumber("Mesh.MeshSizeMin", size);
  gmsh::option::setNumber("Mesh.MeshSizeMax", size);
  gmsh::model::mesh::generate(2);
  // Back to Gmsh's defaults, since the next model would otherwise inherit this size.
  gmsh::option::setNumber("Mesh.MeshSizeMin", 0);
  gmsh::option::setNumber("Mesh.MeshSizeMax", 1e22);
  return currentSurfaces();
}

// Two unit squares joined along the edge x = 1, the second turned up about that edge by angle
// degrees. At 0 the far edge lies at x = 2, z = 0; at 90 it lies at x = 1, z = 1.
zorK_SurfaceMesh GmshSurfaces::bentPlate(int n, double angle) {
  fresh("bent plate");
  const double a = angle * M_PI / 180;
  const double x2 = 1 + std::cos(a), z2 = std::sin(a);
  const int p1 = gmsh::model::geo::addPoint(0, 0, 0), p2 = gmsh::model::geo::addPoint(1, 0, 0);
  const int p3 = gmsh::model::geo::addPoint(1, 1, 0), p4 = gmsh::model::geo::addPoint(0, 1, 0);
  const int p5 = gmsh::model::geo::addPoint(x2, 0, z2), p6 = gmsh::model::geo::addPoint(x2, 1, z2);
  const int lines[7][2] = {{p1, p2}, {p2, p3}, {p3, p4}, {p4, p1}, {p2, p5}, {p5, p6}, {p6, p3}};
  int l[7];
  for (int i = 0; i < 7; ++i) {
    l[i] = gmsh::model::geo::addLine(lines[i][0], lines[i][1]);
    gmsh::model::geo::mesh::setTransfiniteCurve(l[i], n + 1);
  }
  const int s1 = gmsh::model::geo::addPlaneSurface({gmsh::model::geo::addCurveLoop({l[0], l[1], l[2], l[3]})});
  // Reuses the line l[1] backwards, from p3 to p2, to close the loop. Sharing the line makes both
  // squares share its nodes, and the opposite direction keeps their orientations consistent: n = 4
  // gives 32 quads on 45 nodes, not 50.
  const int s2 = gmsh::model::geo::addPlaneSurface({gmsh::model::geo::addCurveLoop({l[4], l[5], l[6], -l[1]})});
  for (int s : {s1, s2}) {
    gmsh::model::geo::mesh::setTransfiniteSurface(s);
    gmsh::model::geo::mesh::setRecombine(2, s);
  }
  gmsh::model::geo::synchronize();
  gmsh::model::mesh::generate(2);
  return currentSurfaces();
}

// Meshes a cube with tetrahedra and derives its skin from them, by counting how many tetrahedra
// own each face, rather than reading Gmsh's surface elements.
zorK_SurfaceMesh GmshSurfaces::boxOfTetrahedra(double a, double size) {
  fresh("box");
  gmsh::model::occ::addBox(0, 0, 0, a, a, a);
  gmsh::model::occ::synchronize();
  gmsh::option::setNumber("Mesh.MeshSizeMax", size);
  gmsh::model::mesh::generate(3);
  gmsh::option::setNumber("Mesh.MeshSizeMax", 1e22);
  std::vector<std::size_t> tags;
  std::vector<double> coords, parametric;
  gmsh::model::mesh::getNodes(tags, coords, parametric, -1, -1, false, false);
  std::unordered_map<std::size_t, size_t> where;
  for (size_t i = 0; i < tags.size(); ++i) where[tags[i]] = i;
  std::vector<std::size_t> tets, tetTags;
  gmsh::model::mesh::getElementsByType(4, tetTags, tets);
  // Each face of a tetrahedron, counterclockwise seen from outside it; the box's faces are those
  // only one tetrahedron has.
  std::map<std::array<std::size_t, 3>, std::pair<int, std::array<std::size_t, 3>>> faces;
  auto x = [&](std::size_t tag) { return &coords[3 * where.at(tag)]; };
  for (size_t t = 0; t + 4 <= tets.size(); t += 4) {
    // Each row lists the three corners of a face, then the corner opposite it, which tells inside
    // from outside.
    static const int local[4][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 3, 1}, {1, 2, 3, 0}};
    for (const auto& f : local) {
      std::array<std::size_t, 3> v{tets[t + f[0]], tets[t + f[1]], tets[t + f[2]]};
      const double *a0 = x(v[0]), *a1 = x(v[1]), *a2 = x(v[2]), *o = x(tets[t + f[3]]);
      double u[3], w[3], d[3];
      for (int j = 0; j < 3; ++j) {
        u[j] = a1[j] - a0[j];
        w[j] = a2[j] - a0[j];
        d[j] = o[j] - a0[j];
      }
      // Triple product of d with the face normal u x w, positive when the opposite corner lies on
      // the normal's side. For corners (0,0,0), (1,0,0), (0,1,0) and opposite (0,0,1) it is 1, so
      // two corners are swapped and the normal points to -z, away from the tetrahedron.
      const double side = d[0] * (u[1] * w[2] - u[2] * w[1]) - d[1] * (u[0] * w[2] - u[2] * w[0]) + d[2] * (u[0] * w[1] - u[1] * w[0]);
      if (side > 0) std::swap(v[1], v[2]);  // the fourth corner above: turn it the other way
      // Neighbouring tetrahedra list a shared face in different orders; the sorted key brings them
      // to one entry, while v keeps the outward order.
      std::array<std::size_t, 3> key = v;
      std::sort(key.begin(), key.end());
      auto& entry = faces[key];
      ++entry.first;
      // A second owner overwrites the first one's order, harmlessly, because faces counted twice
      // are not emitted.
      entry.second = v;
    }
  }
  zorK_SurfaceMesh mesh;
  mesh.ofSolids = true;
  std::unordered_map<std::size_t, int> index;
  auto node = [&](std::size_t tag) {
    auto found = index.find(tag);
    if (found != index.end()) return found->second;
    const double* p = x(tag);
    return index[tag] = mesh.addNode(p[0], p[1], p[2]);
  };
  // The map iterates in order of sorted node tags, which fixes the order of faces and the node
  // numbering. Nodes inside the box are never added.
  for (const auto& f : faces)
    if (f.second.first == 1) mesh.addFace({node(f.second.second[0]), node(f.second.second[1]), node(f.second.second[2])});
  return mesh;
}

GmshSurfaces::Solids GmshSurfaces::tetrahedraOfBox(double a, double size) {
  fresh("box");
  gmsh::model::occ::addBox(0, 0, 0, a, a, a);
  gmsh::model::occ::synchronize();
  gmsh::option::setNumber("Mesh.MeshSizeMax", size);
  gmsh::model::mesh::generate(3);
  gmsh::option::setNumber("Mesh.MeshSizeMax", 1e22);
  std::vector<std::size_t> tags;
  std::vector<double> parametric;
  Solids s;
  gmsh::model::mesh::getNodes(tags, s.xyz, parametric, -1, -1, false, false);
  std::unordered_map<std::size_t, int> index;
  // Elements refer to zero-based positions in s.xyz, so node i has its coordinates from s.xyz[3 *
  // i]. Unlike in the surface meshes, all nodes are kept.
  for (size_t i = 0; i < tags.size(); ++i) index[tags[i]] = static_cast<int>(i);
  std::vector<std::size_t> tets, tetTags;
  gmsh::model::mesh::getElementsByType(4, tetTags, tets);
  for (size_t t = 0; t + 4 <= tets.size(); t += 4) {
    for (size_t i = 0; i < 4; ++i) s.elementNodes.push_back(index.at(tets[t + i]));
    // Pushed after the corners, so the value is where this tetrahedron's run in elementNodes ends,
    // four more than the one before.
    s.elementStart.push_back(static_cast<int>(s.elementNodes.size()));
  }
  return s;
}

zorK_ModelDatabase::Part GmshSurfaces::pieceWithInnerSurface(double size, bool volumes) {
  fresh("piece");
  gmsh::model::occ::addBox(0, 0, 0, 1, 1, 1, 1);
  gmsh::model::occ::addBox(1, 0, 0, 1, 1, 1, 2);
  gmsh::vectorpair out;
  std::vector<gmsh::vectorpair> map;
  // Fragmenting turns the two touching squares at x = 1 into one surface shared by both boxes, so
  // their meshes meet node to node there.
  gmsh::model::occ::fragment({{3, 1}}, {{3, 2}}, out, map);
  gmsh::model::occ::synchronize();
  gmsh::option::setNumber("Mesh.MeshSizeMax", size);
  gmsh::model::mesh::generate(volumes ? 3 : 2);
  gmsh::option::setNumber("Mesh.MeshSizeMax", 1e22);
  zorK_ModelDatabase::Part part{"Piece", true, 3, {}, {}, {}, {}, {}};
  std::vector<std::size_t> tags;
  std::vector<double> coords, parametric;
  gmsh::model::mesh::getNodes(tags, coords, parametric, -1, -1, false, false);
  // Gmsh's tags serve directly as node labels, and the elements below refer to the same tags, so
  // nothing is renumbered.
  for (size_t i = 0; i < tags.size(); ++i)
    part.nodes.push_back({static_cast<int>(tags[i]), coords[3 * i], coords[3 * i + 1], coords[3 * i + 2]});
  zorK_ModelDatabase::Region outer{"Outer", {}, ""}, inner{"Inner", {}, ""};
  gmsh::vectorpair surfaces;
  gmsh::model::getEntities(surfaces, 2);
  for (const auto& s : surfaces) {
    double xmin, ymin, zmin, xmax, ymax, zmax;
    gmsh::model::getBoundingBox(2, s.second, xmin, ymin, zmin, xmax, ymax, zmax);
    // Only the shared surface is flat in the plane x = 1; other faces touching it reach to x = 0
    // or x = 2. The tolerance absorbs small deviations in the bounding box.
    const bool between = std::fabs(xmin - 1) < 1e-6 && std::fabs(xmax - 1) < 1e-6;
    std::vector<std::size_t> elementTags, nodes;
    gmsh::model::mesh::getElementsByType(2, elementTags, nodes, s.second);
    for (size_t e = 0; e < elementTags.size(); ++e) {
      part.elements.add(static_cast<int>(elementTags[e]), "Tri3", {static_cast<int>(nodes[3 * e]), static_cast<int>(nodes[3 * e + 1]), static_cast<int>(nodes[3 * e + 2])});
      (between ? inner : outer).labels.push_back(static_cast<int>(elementTags[e]));
    }
  }
  if (volumes) {
    std::vector<std::size_t> elementTags, nodes;
    gmsh::model::mesh::getElementsByType(4, elementTags, nodes);
    for (size_t e = 0; e < elementTags.size(); ++e) {
      std::vector<int> corners;
      for (size_t k = 0; k < 4; ++k) corners.push_back(static_cast<int>(nodes[4 * e + k]));
      // Tetrahedra join the part's elements but neither set; Outer and Inner hold triangles only.
      part.elements.add(static_cast<int>(elementTags[e]), "Tet4", corners);
    }
  }
  part.elementSets = {outer, inner};
  return part;
}
