// The offset geometry of the sample kernel at scale, with CPU time and instructions beside
// wall time:
//   BM_SolidLayer        one solid layer on a plate of n x n quadrilaterals made by Gmsh: the
//                        normals and the layer, against Gmsh's extrusion of the same plate in
//                        the same run (its volume meshing step, the extruded layer of hexahedra)
//   BM_SolidLayer_GmshFullExtrusion, BM_SolidLayer_GmshBoundaryLayer
//                        Gmsh's full extrusion of the plate (1D, 2D and 3D of the extruded
//                        entities) by extrude and by extrudeBoundaryLayer (BenchGmshExtrusion)
//   BM_TriangleLayers    ten solid layers on 100k triangles, against Gmsh the same way
//   BM_NormalsSharpEdges orientation, normals and sharp edges of a corrugated surface of n faces
//   BM_OuterFacesOfSolids the outer faces of n x n x 1 hexahedra (or twice as many wedges), as the
//                        offset from solids finds them
//   BM_WholePartOfSolids the faces an offset of the whole part takes in a part of n x n hexahedra
//                        and no shells: the outer faces of its solids, found by the places of
//                        their corners
#include "BenchGmshExtrusion.h"
#include "zorK_LayerBuilder.h"
#include "zorK_OffsetFaces.h"
#include "zorK_OffsetMesher.h"
#include "zorK_SurfaceNormals.h"
#include "zorK_SurfaceOfSolids.h"

#include <benchmark/benchmark.h>
#include <gmsh.h>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

// User-space instructions retired by this process's thread, where the kernel allows it.
class Instructions {
public:
  Instructions() {
    perf_event_attr a{};
    a.type = PERF_TYPE_HARDWARE;
    a.size = sizeof(a);
    a.config = PERF_COUNT_HW_INSTRUCTIONS;
    a.disabled = 1;
    a.exclude_kernel = 1;
    a.exclude_hv = 1;
    fd = static_cast<int>(syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
  }
  ~Instructions() {
    if (fd >= 0) close(fd);
  }
  bool available() const { return fd >= 0; }
  void start() {
    if (fd < 0) return;
    ioctl(fd, PERF_EVENT_IOC_RESET, 0);
    ioctl(fd, PERF_EVENT_IOC_ENABLE, 0);
  }
  double stop() {
    if (fd < 0) return 0;
    ioctl(fd, PERF_EVENT_IOC_DISABLE, 0);
    long long n = 0;
    if (read(fd, &n, sizeof(n)) != static_cast<ssize_t>(sizeof(n))) return 0;
    return static_cast<double>(n);
  }

private:
  int fd = -1;
};

bool gmshStarted = false;

void gmshStart() {
  BenchGmshExtrusion::start();
  gmshStarted = true;
}

// A Gmsh model of the plate [0, 1]^2 in n x n quadrilaterals (quads) or triangles of size 1 / n,
// extruded along z by layers layers of total thickness 0.1, meshed up to the surfaces; the
// plate's mesh as the kernel sees it.
struct GmshPlate {
  int volume = 0;
  zorK_SurfaceMesh base;
};

GmshPlate gmshPlate(int n, bool quads, int layers) {
  gmshStart();
  gmsh::clear();
  gmsh::model::add("plate");
  const double h = 1.0 / n;
  const int p1 = gmsh::model::geo::addPoint(0, 0, 0, h), p2 = gmsh::model::geo::addPoint(1, 0, 0, h);
  const int p3 = gmsh::model::geo::addPoint(1, 1, 0, h), p4 = gmsh::model::geo::addPoint(0, 1, 0, h);
  const int l[4] = {gmsh::model::geo::addLine(p1, p2), gmsh::model::geo::addLine(p2, p3), gmsh::model::geo::addLine(p3, p4),
                    gmsh::model::geo::addLine(p4, p1)};
  const int s = gmsh::model::geo::addPlaneSurface({gmsh::model::geo::addCurveLoop({l[0], l[1], l[2], l[3]})});
  if (quads) {
    for (int c : l) gmsh::model::geo::mesh::setTransfiniteCurve(c, n + 1);
    gmsh::model::geo::mesh::setTransfiniteSurface(s);
    gmsh::model::geo::mesh::setRecombine(2, s);
  }
  gmsh::vectorpair made;
  gmsh::model::geo::extrude({{2, s}}, 0, 0, 0.1, made, {layers}, {}, true);
  gmsh::model::geo::synchronize();
  gmsh::model::mesh::generate(2);
  GmshPlate plate;
  for (const auto& d : made)
    if (d.first == 3) plate.volume = d.second;
  std::vector<std::size_t> tags;
  std::vector<double> coords, parametric;
  gmsh::model::mesh::getNodes(tags, coords, parametric, -1, -1, false, false);
  std::unordered_map<std::size_t, size_t> where;
  for (size_t i = 0; i < tags.size(); ++i) where[tags[i]] = i;
  std::unordered_map<std::size_t, int> index;
  auto node = [&](std::size_t tag) {
    auto found = index.find(tag);
    if (found != index.end()) return found->second;
    const double* x = &coords[3 * where.at(tag)];
    return index[tag] = plate.base.addNode(x[0], x[1], x[2]);
  };
  std::vector<int> types;
  std::vector<std::vector<std::size_t>> elementTags, nodeTags;
  gmsh::model::mesh::getElements(types, elementTags, nodeTags, 2, s);
  for (size_t t = 0; t < types.size(); ++t) {
    const size_t k = types[t] == 2 ? 3 : 4;
    for (size_t i = 0; i + k <= nodeTags[t].size(); i += k) {
      if (k == 3) plate.base.addFace({node(nodeTags[t][i]), node(nodeTags[t][i + 1]), node(nodeTags[t][i + 2])});
      else plate.base.addFace({node(nodeTags[t][i]), node(nodeTags[t][i + 1]), node(nodeTags[t][i + 2]), node(nodeTags[t][i + 3])});
    }
  }
  return plate;
}

// The measured work, each in a function of its own that is never inlined, so that a profiler
// counts its instructions alone where the hardware counter is missing (docs/offset-geometry.md):
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measured*'.
__attribute__((noinline)) bool measuredLayers(const zorK_SurfaceMesh& base, const zorK_OffsetRequest& r, zorK_LayerMesh& made,
                                              std::string& why) {
  zorK_SurfaceNormals normals;
  return zorK_SurfaceNormals::compute(base, zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE, normals, why) &&
         zorK_LayerBuilder::build(base, normals, r, true, made, why);
}

__attribute__((noinline)) void measuredGmshVolumeStep() { gmsh::model::mesh::generate(3); }

__attribute__((noinline)) bool measuredNormals(const zorK_SurfaceMesh& m, zorK_SurfaceNormals& n, std::string& why) {
  return zorK_SurfaceNormals::compute(m, zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE, n, why);
}

void report(benchmark::State& state, Instructions& counter, double instructions, long runs, long elements) {
  if (counter.available()) state.counters["instructions"] = benchmark::Counter(instructions / static_cast<double>(runs));
  state.counters["elements"] = static_cast<double>(elements);
  state.SetItemsProcessed(state.iterations() * elements);
}

// Ours: the normals and the layers (shared nodes, as Gmsh's extrusion stands on the plate).
void ours(benchmark::State& state, const zorK_SurfaceMesh& base, int layers) {
  zorK_OffsetRequest r;
  r.thickness = 0.1;
  r.layers = layers;
  r.shareNodes = true;
  Instructions counter;
  double instructions = 0;
  long elements = 0;
  for (auto _ : state) {
    counter.start();
    zorK_LayerMesh made;
    std::string why;
    if (!measuredLayers(base, r, made, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    elements = made.elementCount();
    instructions += counter.stop();
    benchmark::DoNotOptimize(made.elementNodes.data());
    state.PauseTiming();
    { zorK_LayerMesh gone = std::move(made); }  // freeing is not part of the build
    state.ResumeTiming();
  }
  report(state, counter, instructions, static_cast<long>(state.iterations()), elements);
}

// Gmsh: the volume meshing step of the extruded plate, from the meshed plate (its surfaces,
// including the top one, already meshed), each run from that same state.
void gmshExtrusion(benchmark::State& state, int volume) {
  Instructions counter;
  double instructions = 0;
  long elements = 0;
  for (auto _ : state) {
    counter.start();
    measuredGmshVolumeStep();
    instructions += counter.stop();
    state.PauseTiming();
    std::vector<int> types;
    std::vector<std::vector<std::size_t>> elementTags, nodeTags;
    gmsh::model::mesh::getElements(types, elementTags, nodeTags, 3, volume);
    elements = 0;
    for (const auto& t : elementTags) elements += static_cast<long>(t.size());
    gmsh::model::mesh::clear({{3, volume}});
    state.ResumeTiming();
  }
  report(state, counter, instructions, static_cast<long>(state.iterations()), elements);
}

// The plates, made once per size and kind, and Gmsh's model of the last one asked for.
const GmshPlate& plate(int n, bool quads, int layers) {
  static std::map<std::tuple<int, bool, int>, std::unique_ptr<GmshPlate>> made;
  static std::tuple<int, bool, int> current{0, false, 0};
  const auto key = std::make_tuple(n, quads, layers);
  if (current != key || !made.count(key)) {
    made[key].reset(new GmshPlate(gmshPlate(n, quads, layers)));
    current = key;
  }
  return *made[key];
}

void BM_SolidLayer_Ours(benchmark::State& state) { ours(state, plate(static_cast<int>(state.range(0)), true, 1).base, 1); }
void BM_SolidLayer_GmshExtrusion(benchmark::State& state) { gmshExtrusion(state, plate(static_cast<int>(state.range(0)), true, 1).volume); }
BENCHMARK(BM_SolidLayer_Ours)->Arg(100)->Arg(316)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolidLayer_GmshExtrusion)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Gmsh's full extrusion of the plate (1D, 2D and 3D of the extruded entities: the plate's
// meshing, timed in the same run, taken from the whole model's; see BenchGmshExtrusion), and
// the same by extrudeBoundaryLayer, which extrudes along the mesh's normals as the offset does.
void gmshFull(benchmark::State& state, BenchGmshExtrusion::Kind kind) {
  gmshStart();
  const int n = static_cast<int>(state.range(0));
  double fullWall = 0, fullCpu = 0, wholeWall = 0, plateWall = 0, fullInstructions = 0;
  long elements = 0, runs = 0;
  bool counted = true;
  for (auto _ : state) {
    const BenchGmshExtrusion::Times t = BenchGmshExtrusion::run(n, kind, 0.1);
    state.SetIterationTime(t.fullWall());
    fullWall += t.fullWall();
    fullCpu += t.fullCpu();
    wholeWall += t.wholeWall;
    plateWall += t.plateWall;
    fullInstructions += t.fullInstructions();
    counted = counted && t.fullInstructions() >= 0;
    elements = t.volumeElements;
    ++runs;
  }
  state.counters["full_wall_ms"] = 1e3 * fullWall / static_cast<double>(runs);
  state.counters["full_cpu_ms"] = 1e3 * fullCpu / static_cast<double>(runs);
  state.counters["whole_wall_ms"] = 1e3 * wholeWall / static_cast<double>(runs);
  state.counters["plate_wall_ms"] = 1e3 * plateWall / static_cast<double>(runs);
  if (counted && runs > 0) state.counters["full_Minstr"] = fullInstructions / 1e6 / static_cast<double>(runs);
  state.counters["elements"] = static_cast<double>(elements);
}
void BM_SolidLayer_GmshFullExtrusion(benchmark::State& state) { gmshFull(state, BenchGmshExtrusion::EXTRUDE); }
void BM_SolidLayer_GmshBoundaryLayer(benchmark::State& state) { gmshFull(state, BenchGmshExtrusion::BOUNDARY_LAYER); }
BENCHMARK(BM_SolidLayer_GmshFullExtrusion)->Arg(100)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_SolidLayer_GmshBoundaryLayer)->Arg(100)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// About 100k triangles: Gmsh's unstructured plate at size 1 / 220.
void BM_TriangleLayers_Ours(benchmark::State& state) { ours(state, plate(220, false, 10).base, 10); }
void BM_TriangleLayers_GmshExtrusion(benchmark::State& state) { gmshExtrusion(state, plate(220, false, 10).volume); }
BENCHMARK(BM_TriangleLayers_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TriangleLayers_GmshExtrusion)->Unit(benchmark::kMillisecond)->UseRealTime();

// A corrugated sheet of n faces (quadrilaterals): folds of 60 degrees every fourth column, so
// a quarter of the edges across are sharp.
zorK_SurfaceMesh corrugated(int faces) {
  const int nx = static_cast<int>(std::sqrt(static_cast<double>(faces)));
  const int ny = faces / nx;
  zorK_SurfaceMesh m;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      const int phase = i % 8;
      const double z = (phase <= 4 ? phase : 8 - phase) * std::tan(M_PI / 6) / 4;
      m.addNode(i / 4.0, j / 4.0, z);
    }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int a = j * (nx + 1) + i;
      m.addFace({a, a + 1, a + nx + 2, a + nx + 1});
    }
  return m;
}

void BM_NormalsSharpEdges(benchmark::State& state) {
  const zorK_SurfaceMesh m = corrugated(static_cast<int>(state.range(0)));
  Instructions counter;
  double instructions = 0;
  size_t sharp = 0;
  for (auto _ : state) {
    counter.start();
    zorK_SurfaceNormals n;
    std::string why;
    if (!measuredNormals(m, n, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    instructions += counter.stop();
    sharp = n.sharpEdges.size() / 2;
    benchmark::DoNotOptimize(n.nodeNormals.data());
  }
  if (counter.available()) state.counters["instructions"] = instructions / static_cast<double>(state.iterations());
  state.counters["sharp_edges"] = static_cast<double>(sharp);
  state.SetItemsProcessed(state.iterations() * m.faceCount());
}
BENCHMARK(BM_NormalsSharpEdges)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One solid layer on the plate, made once per size and kind.
const zorK_LayerMesh& layerOn(int n, bool quads) {
  static std::map<std::pair<int, bool>, std::unique_ptr<zorK_LayerMesh>> made;
  std::unique_ptr<zorK_LayerMesh>& layer = made[{n, quads}];
  if (!layer) {
    layer.reset(new zorK_LayerMesh);
    zorK_OffsetRequest r;
    r.thickness = 0.1;
    r.shareNodes = true;
    std::string why;
    if (!measuredLayers(plate(n, quads, 1).base, r, *layer, why)) std::fprintf(stderr, "%s\n", why.c_str());
  }
  return *layer;
}

__attribute__((noinline)) bool measuredOuterFaces(const std::vector<double>& xyz, const zorK_LayerMesh& solids,
                                                  zorK_SurfaceOfSolids& outer, std::string& why) {
  return zorK_SurfaceOfSolids::extract(xyz, solids.elementStart, solids.elementNodes, outer, why);
}

void BM_OuterFacesOfSolids(benchmark::State& state) {
  const bool quads = state.range(1) != 0;
  const zorK_LayerMesh& solids = layerOn(static_cast<int>(state.range(0)), quads);
  std::vector<double> xyz = plate(static_cast<int>(state.range(0)), quads, 1).base.xyz;
  xyz.insert(xyz.end(), solids.xyz.begin(), solids.xyz.end());
  Instructions counter;
  double instructions = 0;
  int faces = 0;
  for (auto _ : state) {
    counter.start();
    zorK_SurfaceOfSolids outer;
    std::string why;
    if (!measuredOuterFaces(xyz, solids, outer, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    instructions += counter.stop();
    faces = outer.surface.faceCount();
    benchmark::DoNotOptimize(outer.surface.faceNodes.data());
  }
  report(state, counter, instructions, static_cast<long>(state.iterations()), solids.elementCount());
  state.counters["outer_faces"] = faces;
}
BENCHMARK(BM_OuterFacesOfSolids)->Args({316, 1})->Args({1000, 1})->Args({708, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

__attribute__((noinline)) bool measuredWholePart(const zorK_ModelDatabase::Part& part, std::vector<zorK_ModelDatabase::Face>& faces,
                                                 std::string& why) {
  return zorK_OffsetFaces::resolve(part, zorK_OffsetFaces::Choice(), faces, why);
}

void BM_WholePartOfSolids(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const zorK_LayerMesh& solids = layerOn(n, true);
  std::vector<double> xyz = plate(n, true, 1).base.xyz;
  xyz.insert(xyz.end(), solids.xyz.begin(), solids.xyz.end());
  zorK_ModelDatabase::Part part;
  for (size_t i = 0; 3 * i + 2 < xyz.size(); ++i)
    part.nodes.push_back({static_cast<int>(i) + 1, xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]});
  for (int e = 0; e < solids.elementCount(); ++e) {
    std::vector<int> nodes;
    for (int c = solids.elementStart[static_cast<size_t>(e)]; c < solids.elementStart[static_cast<size_t>(e) + 1]; ++c)
      nodes.push_back(solids.elementNodes[static_cast<size_t>(c)] + 1);
    part.elements.add(e + 1, "Brick8", nodes);
  }
  Instructions counter;
  double instructions = 0;
  size_t selected = 0;
  for (auto _ : state) {
    counter.start();
    std::vector<zorK_ModelDatabase::Face> faces;
    std::string why;
    if (!measuredWholePart(part, faces, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    instructions += counter.stop();
    selected = faces.size();
    benchmark::DoNotOptimize(faces.data());
  }
  report(state, counter, instructions, static_cast<long>(state.iterations()), static_cast<long>(part.elements.size()));
  state.counters["selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_WholePartOfSolids)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gmshStarted) gmsh::finalize();
  return 0;
}
