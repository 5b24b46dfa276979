/*
 * Times Gmsh meshing a square plate and then the same plate with one extruded layer. Each run()
 * builds both geometries anew in Gmsh's one global model, so the second meshing starts without the
 * first's mesh. Building stays outside the timed spans, which hold the meshing and, at the end,
 * the clearing.
 */
#include "BenchGmshExtrusion.h"
#include "BenchInstructions.h"

#include <gmsh.h>

#include <chrono>
#include <ctime>

namespace {
bool started = false;

// The plate of n x n quadrilaterals, made anew, extruded by kind (or not, with extrude false).
int plate(int n, bool extruded, BenchGmshExtrusion::Kind kind, double thickness) {
  gmsh::clear();
  gmsh::model::add("plate");
  const int p1 = gmsh::model::geo::addPoint(0, 0, 0), p2 = gmsh::model::geo::addPoint(1, 0, 0);
  const int p3 = gmsh::model::geo::addPoint(1, 1, 0), p4 = gmsh::model::geo::addPoint(0, 1, 0);
  const int l[4] = {gmsh::model::geo::addLine(p1, p2), gmsh::model::geo::addLine(p2, p3), gmsh::model::geo::addLine(p3, p4),
                    gmsh::model::geo::addLine(p4, p1)};
  const int s = gmsh::model::geo::addPlaneSurface({gmsh::model::geo::addCurveLoop({l[0], l[1], l[2], l[3]})});
  // A curve with n + 1 points has n segments: n = 4 puts 5 points on each side, for 16
  // quadrilaterals.
  for (int c : l) gmsh::model::geo::mesh::setTransfiniteCurve(c, n + 1);
  gmsh::model::geo::mesh::setTransfiniteSurface(s);
  gmsh::model::geo::mesh::setRecombine(2, s);
  if (extruded) {
    gmsh::vectorpair made;
    // The plain extrusion takes thickness as its z displacement; the boundary layer has no
    // displacement and takes it as the layer's height.
    if (kind == BenchGmshExtrusion::EXTRUDE)
      gmsh::model::geo::extrude({{2, s}}, 0, 0, thickness, made, {1}, {}, true);
    else
      gmsh::model::geo::extrudeBoundaryLayer({{2, s}}, made, {1}, {thickness}, true);
  }
  // The geo calls reach the model only here; without this, generate() would not see the new
  // entities.
  gmsh::model::geo::synchronize();
  return s;
}
}  // namespace

void BenchGmshExtrusion::start() {
  if (started) return;
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  started = true;
}

double BenchGmshExtrusion::cpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double BenchGmshExtrusion::wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

BenchGmshExtrusion::Times BenchGmshExtrusion::run(int n, Kind kind, double thickness) {
  start();
  Times t;
  plate(n, false, kind, thickness);
  double w = wallSeconds(), c = cpuSeconds();
  BenchInstructions::start();
  gmsh::model::mesh::generate(2);
  BenchInstructions::stop();
  t.plateWall = wallSeconds() - w;
  t.plateCpu = cpuSeconds() - c;
  // Read after both clocks, so parsing the dump is not timed. The check keeps -1 when nothing is
  // counted, where lastCount() would give 0.
  if (BenchInstructions::available()) t.plateInstructions = BenchInstructions::lastCount();
  plate(n, true, kind, thickness);
  w = wallSeconds();
  c = cpuSeconds();
  BenchInstructions::start();
  gmsh::model::mesh::generate(3);
  BenchInstructions::stop();
  t.wholeWall = wallSeconds() - w;
  t.wholeCpu = cpuSeconds() - c;
  if (BenchInstructions::available()) t.wholeInstructions = BenchInstructions::lastCount();
  std::vector<int> types;
  std::vector<std::vector<std::size_t>> tags, nodes;
  gmsh::model::mesh::getElements(types, tags, nodes, 3);
  for (const auto& block : tags) t.volumeElements += static_cast<long>(block.size());
  w = wallSeconds();
  c = cpuSeconds();
  gmsh::clear();
  t.clearWall = wallSeconds() - w;
  t.clearCpu = cpuSeconds() - c;
  return t;
}
