// The sample host on meshes of 10k, 100k and 1M nodes, made by Gmsh at benchmark time (a
// square of N x N quadrilaterals, structured, so that the making is quick): opening the file
// against Gmsh's own read of it, the summary of all nodes chosen, a rectangle pick over the
// 3D view, one frame of the view, the undo of a move of every node, the 3D view's arrays made
// from the part, and the resident memory the model takes per million nodes. Figures go into
// docs/performance-workbench.md.
#include "BenchCost.h"
#include "BenchGmshExtrusion.h"
#include "BenchModule.h"
#include "zorC_TrafficLog.h"
#include "zorG_MeshScene.h"
#include "zorG_MeshView3D.h"
#include "zorG_NodePick.h"
#include "zorK_GmshJob.h"
#include "zorK_GmshSession.h"
#include "zorK_Kernel.h"
#include "zorK_MeshFile.h"
#include "zorK_NodeGeometry.h"
#include "zorK_NodeSelection.h"
#include "zorK_OffsetMesher.h"
#include "zorK_UndoHistory.h"

#include "BenchInstructions.h"
#include "BenchProcessClock.h"

#include "modes/kerC_Kernel.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIForm.h"
#include "values/omu_PrimTuple.h"

#include <benchmark/benchmark.h>
#include <gmsh.h>

#include <linux/perf_event.h>
#include <malloc.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {
typedef zorK_ModelDatabase M;

const bool workerChosen = (zorK_GmshJob::setProgram(ZORHOST_GMSH_PATH), true);

// Instructions retired in user space by this process and the processes it starts (the Gmsh
// worker that reads and writes the files), where the kernel lets us count them.
class Instructions {
public:
  Instructions() {
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof attr;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    attr.inherit = 1;  // a child's count joins this one when the child ends
    fd = (int)syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0);
  }
  ~Instructions() {
    if (fd >= 0) close(fd);
  }
  bool available() const { return fd >= 0; }
  long long now() const {
    long long value = 0;
    if (fd < 0 || read(fd, &value, sizeof value) != (ssize_t)sizeof value) return -1;
    return value;
  }

private:
  int fd = -1;
};

Instructions& instructionCounter() {
  static Instructions counter;
  return counter;
}

// This process's minor page faults so far (pages the kernel handed it, fresh or given back before).
long minorFaults() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

struct Cost {
  double wall = 0, cpu = 0;
  long long instructions = 0;
  long faults = 0;
  template <class F>
  static Cost of(F&& f) {
    Cost c;
    const long faulted = minorFaults();
    double w = BenchProcessClock::wallSeconds(), p = BenchProcessClock::cpuSeconds();
    long long i = instructionCounter().now();
    // Under callgrind (this kernel gives no hardware counter), callgrind's count.
    if (!instructionCounter().available()) BenchInstructions::start();
    f();
    if (!instructionCounter().available()) BenchInstructions::stop();
    c.instructions = instructionCounter().available() ? instructionCounter().now() - i
                     : BenchInstructions::available() ? (long long)BenchInstructions::lastCount()
                                                      : -1;
    c.cpu = BenchProcessClock::cpuSeconds() - p;
    c.wall = BenchProcessClock::wallSeconds() - w;
    c.faults = minorFaults() - faulted;
    return c;
  }
};


// side x side nodes.
int sideOf(int nodes) {
  return nodes >= 4000000 ? 2000 : nodes >= 1000000 ? 1000 : nodes >= 500000 ? 708 : nodes >= 100000 ? 317 : 100;
}
// The side of the square of about that many triangles (two per quadrilateral).
int sideOfTriangles(int triangles) { return (int)std::lround(std::sqrt(triangles / 2.0)) + 1; }

// The mesh file of side x side nodes, made once per run.
const std::string& meshFileOfSide(int side) {
  static std::map<int, std::string> files;
  std::string& file = files[side];
  if (!file.empty()) return file;
  zorK_GmshSession::ensure();
  std::string geo = "/tmp/zor-bench-square-side-" + std::to_string(side) + ".geo";
  file = "/tmp/zor-bench-square-side-" + std::to_string(side) + ".msh";
  std::ofstream(geo) << "Point(1) = {0, 0, 0}; Point(2) = {1, 0, 0}; Point(3) = {1, 1, 0}; Point(4) = {0, 1, 0};\n"
                        "Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};\n"
                        "Curve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};\n"
                        "Transfinite Curve{1, 2, 3, 4} = "
                     << side << ";\nTransfinite Surface{1}; Recombine Surface{1};\n"
                                "Physical Surface(\"Square\") = {1};\n";
  gmsh::clear();
  gmsh::open(geo);
  gmsh::model::mesh::generate(2);
  gmsh::option::setNumber("Mesh.Binary", 0);
  // Written aside and renamed, so that a benchmark running beside reads it whole.
  const std::string aside = file + "." + std::to_string(getpid()) + ".msh";
  gmsh::write(aside);
  std::rename(aside.c_str(), file.c_str());
  gmsh::clear();
  return file;
}

const std::string& meshFile(int nodes) { return meshFileOfSide(sideOf(nodes)); }

M::Model& modelOfSide(int side) {
  static std::map<int, M::Model> models;
  M::Model& m = models[side];
  if (m.parts.empty()) {
    std::string error;
    if (!zorK_MeshFile::read(meshFileOfSide(side), m, error)) std::fprintf(stderr, "%s\n", error.c_str());
  }
  return m;
}

M::Model& model(int nodes) { return modelOfSide(sideOf(nodes)); }

void reportCost(benchmark::State& state, const char* prefix, const Cost& c, long runs) {
  state.counters[std::string(prefix) + "_wall_ms"] = c.wall * 1e3 / runs;
  state.counters[std::string(prefix) + "_cpu_ms"] = c.cpu * 1e3 / runs;
  if (c.instructions >= 0) state.counters[std::string(prefix) + "_Minstr"] = c.instructions / 1e6 / runs;
}

Cost& operator+=(Cost& a, const Cost& b) {
  a.wall += b.wall;
  a.cpu += b.cpu;
  a.instructions = a.instructions < 0 || b.instructions < 0 ? -1 : a.instructions + b.instructions;
  return a;
}

// The median of the values (the mean of the two middle ones for an even count).
double median(std::vector<double> v) { return BenchSideBySide::median(std::move(v)); }

// Medians of several costs by name, reported as NAME_wall_ms, NAME_cpu_ms, NAME_minor_faults
// and, where counted, NAME_Minstr.
struct NamedMedians {
  std::map<std::string, std::vector<double>> wall, cpu, instructions, faults;
  void add(const std::string& name, const Cost& c) {
    wall[name].push_back(c.wall);
    cpu[name].push_back(c.cpu);
    faults[name].push_back((double)c.faults);
    if (c.instructions >= 0) instructions[name].push_back((double)c.instructions);
  }
  void add(const std::string& name, double w, double c, double counted = -1) {
    wall[name].push_back(w);
    cpu[name].push_back(c);
    if (counted >= 0) instructions[name].push_back(counted);
  }
  void report(benchmark::State& state) const {
    for (const auto& m : wall) state.counters[m.first + "_wall_ms"] = 1e3 * median(m.second);
    for (const auto& m : cpu) state.counters[m.first + "_cpu_ms"] = 1e3 * median(m.second);
    for (const auto& m : faults) state.counters[m.first + "_minor_faults"] = median(m.second);
    for (const auto& m : instructions)
      if (m.second.size() == wall.at(m.first).size()) state.counters[m.first + "_Minstr"] = median(m.second) / 1e6;
  }
  double wallOf(const std::string& name) const { return median(wall.at(name)); }
};

// Opening the file (Gmsh's read and our copy into the model) and dropping the model again (what
// a quit or the next open waits for), against Gmsh's own read of the same file and its clear,
// from the same state (a cleared Gmsh), in turn first and second; medians.
void BM_OpenAgainstGmsh(benchmark::State& state) {
  const std::string& file = meshFile((int)state.range(0));
  std::vector<double> oursWall, oursCpu, dropWall, gmshWall, gmshCpu;
  double nodes = 0;
  long iteration = 0;
  for (auto _ : state) {
    auto ours = [&] {
      std::unique_ptr<M::Model> m(new M::Model);
      std::string error;
      const Cost read = Cost::of([&] { zorK_MeshFile::read(file, *m, error); });
      nodes = (double)(m->parts.empty() ? 0 : m->parts[0].nodes.size());
      const Cost drop = Cost::of([&] { m.reset(); });
      oursWall.push_back(read.wall + drop.wall);
      oursCpu.push_back(read.cpu + drop.cpu);
      dropWall.push_back(drop.wall);
    };
    auto gmshs = [&] {
      gmsh::clear();
      const Cost c = Cost::of([&] {
        gmsh::open(file);
        gmsh::clear();
      });
      gmshWall.push_back(c.wall);
      gmshCpu.push_back(c.cpu);
    };
    if (iteration++ % 2 == 0) {
      ours();
      gmshs();
    } else {
      gmshs();
      ours();
    }
  }
  state.counters["nodes"] = nodes;
  state.counters["open_wall_ms"] = 1e3 * median(oursWall);
  state.counters["open_cpu_ms"] = 1e3 * median(oursCpu);
  state.counters["drop_wall_ms"] = 1e3 * median(dropWall);
  state.counters["gmsh_wall_ms"] = 1e3 * median(gmshWall);
  state.counters["gmsh_cpu_ms"] = 1e3 * median(gmshCpu);
  state.counters["wall_ratio"] = median(oursWall) / median(gmshWall);
  state.counters["cpu_ratio"] = median(oursCpu) / median(gmshCpu);
}
BENCHMARK(BM_OpenAgainstGmsh)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The Edit Nodes summary (minimum and maximum of each coordinate) of every node, in the
// global, a cylindrical and a spherical system (second argument: the kind); beside it the
// same summary node by node (each node into the system, then its minimum and maximum), as
// it was worked out before.
zorK_NodeGeometry::System systemOfKind(int kind) {
  zorK_NodeGeometry::System system;
  system.kind = kind;
  return system;
}

void BM_SummaryOfAllNodes(benchmark::State& state) {
  const M::Part& part = model((int)state.range(0)).parts[0];
  std::vector<int> labels;
  for (const M::Node& n : part.nodes) labels.push_back(n.label);
  const zorK_NodeGeometry::System system = systemOfKind((int)state.range(1));
  const double shift[3] = {0, 0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(zorK_NodeGeometry::summarize(part, labels, system, shift));
  state.counters["nodes"] = (double)part.nodes.size();
}
BENCHMARK(BM_SummaryOfAllNodes)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_SummaryNodeByNode(benchmark::State& state) {
  const M::Part& part = model((int)state.range(0)).parts[0];
  const zorK_NodeGeometry::System system = systemOfKind((int)state.range(1));
  for (auto _ : state) {
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool first = true;
    for (const M::Node& n : part.nodes) {
      double xyz[3] = {n.x, n.y, n.z}, c[3];
      zorK_NodeGeometry::toSystem(system, xyz, c);
      for (int i = 0; i < 3; ++i) {
        if (first || c[i] < low[i]) low[i] = c[i];
        if (first || c[i] > high[i]) high[i] = c[i];
      }
      first = false;
    }
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
  }
  state.counters["nodes"] = (double)part.nodes.size();
}
BENCHMARK(BM_SummaryNodeByNode)->Args({1000000, 0})->Args({1000000, 2})->Args({1000000, 3})->Unit(benchmark::kMillisecond);

// A kernel with the model, shown in a 3D view of 600 x 450 pixels.
struct ViewBench {
  zorC_TrafficLog log;
  std::unique_ptr<zorK_Kernel> kernel;
  FXMainWindow* window = nullptr;
  FXGLVisual* visual = nullptr;
  zorG_MeshView3D* view = nullptr;
  // Without the view (withView false), the kernel and the window alone.
  explicit ViewBench(int nodes, bool withView = true) : ViewBench(model(nodes), withView) {}
  explicit ViewBench(const M::Model& from, bool withView = true) {
    M sample;
    M::Model m = from;
    sample.addModel(m);
    sesG_SessionState::Instance().SetModelName(cow_String(m.name));
    kernel.reset(new zorK_Kernel(log, zorK_ProcedureRegistry::standard(), std::move(sample)));
    kernel->nodeSelection().setPart(m.parts[0].name);
    FXApp* app = FXApp::instance();
    window = new FXMainWindow(app, "bench", nullptr, nullptr, DECOR_ALL, 0, 0, 600, 450);
    visual = new FXGLVisual(app, VISUAL_DOUBLEBUFFER);
    if (withView) view = new zorG_MeshView3D(window, visual, log, *kernel);
    window->create();
    window->show(PLACEMENT_SCREEN);
    static_cast<KUIApp*>(app)->drainEvents();
    if (view) view->fit();
  }
  ~ViewBench() {
    delete window;
    delete visual;
  }
};

// Projecting every node and taking those in the middle quarter of the view.
void BM_RectanglePick(benchmark::State& state) {
  ViewBench bench((int)state.range(0));
  std::vector<float> screen;
  std::vector<unsigned char> visible;
  size_t picked = 0;
  for (auto _ : state) {
    bench.view->project(screen, visible);
    std::vector<int> inside = zorG_NodePick::inside(screen, visible, 150, 112, 450, 337);
    picked = inside.size();
    benchmark::DoNotOptimize(inside.data());
  }
  state.counters["nodes"] = (double)bench.view->meshScene()->nodeCount();
  state.counters["picked"] = (double)picked;
}
BENCHMARK(BM_RectanglePick)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One frame of the view, finished (glFinish through the read-back of its pixels); 500k nodes
// are the million triangles of the target.
void BM_Frame(benchmark::State& state) {
  ViewBench bench((int)state.range(0));
  std::vector<unsigned char> pixels;
  for (auto _ : state) bench.view->renderFrame(&pixels);
  state.counters["triangles"] = (double)bench.view->meshScene()->triangles().size() / 3;
}
BENCHMARK(BM_Frame)->Arg(10000)->Arg(100000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same frame with every node's label on: the nodes in sight read from the frame's depth
// buffer, their labels drawn (those of nodes on one point as one).
void BM_FrameWithAllLabels(benchmark::State& state) {
  ViewBench bench((int)state.range(0));
  bench.view->meshScene()->setLabels(true);
  std::vector<unsigned char> pixels;
  for (auto _ : state) bench.view->renderFrame(&pixels);
  state.counters["nodes"] = (double)bench.view->meshScene()->nodeCount();
}
BENCHMARK(BM_FrameWithAllLabels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every node chosen, as the node panel and the view do it: the text "1-N" read into labels
// and the text that shows them, the view following the new choice, a frame with every node
// chosen beside the same frame with none, and a rectangle pick over the whole view (project,
// take, combine, log, follow). 4M nodes are the largest mesh the host is asked to keep
// responsive with.
void BM_ChooseEveryNode(benchmark::State& state) {
  ViewBench bench((int)state.range(0));
  const std::string model = bench.kernel->model().modelNames()[0];
  const std::string part = bench.kernel->nodeSelection().part();
  const std::string text = "1-" + std::to_string(state.range(0));
  std::vector<unsigned char> pixels;
  Cost parse, follow, frameAll, frameNone, pick;
  long runs = 0;
  size_t chosen = 0, shownLength = 0;
  for (auto _ : state) {
    std::vector<int> labels;
    std::string error, shown;
    parse += Cost::of([&] {
      zorK_NodeSelection::parseNodes(text, bench.kernel->model(), model, part, labels, error);
      shown = zorK_NodeSelection::shownAs(text, labels);
    });
    chosen = labels.size();
    follow += Cost::of([&] {
      bench.kernel->nodeSelection().setNodes(std::move(labels), shown);
      bench.kernel->selectionChanged();
    });
    frameAll += Cost::of([&] { bench.view->renderFrame(&pixels); });
    bench.kernel->nodeSelection().setNodes({});
    bench.kernel->selectionChanged();
    frameNone += Cost::of([&] { bench.view->renderFrame(&pixels); });
    pick += Cost::of(
        [&] { bench.view->pickAt(0, 0, bench.view->getWidth(), bench.view->getHeight(), zorG_NodePick::REPLACE); });
    shownLength = bench.kernel->nodeSelection().shown().size();
    bench.kernel->nodeSelection().setNodes({});
    bench.kernel->selectionChanged();
    ++runs;
  }
  reportCost(state, "parse", parse, runs);
  reportCost(state, "follow", follow, runs);
  reportCost(state, "frame_all", frameAll, runs);
  reportCost(state, "frame_none", frameNone, runs);
  reportCost(state, "pick", pick, runs);
  state.counters["chosen"] = (double)chosen;
  state.counters["picked_shown_bytes"] = (double)shownLength;
}
BENCHMARK(BM_ChooseEveryNode)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A move of nodes as the Edit Nodes reply makes it a step (a recorded step: the procedure tells
// the history which nodes it moves), then its undo and redo: every node by 1 in z, one node, and
// a reply that moves nothing (no step, nothing copied); medians. The compared step of before
// (a passing copy of the model and the difference after) beside it for the move of every node.
void BM_UndoOfAMove(benchmark::State& state) {
  M sample;
  sample.addModel(model((int)state.range(0)));
  M::Model& m = *sample.findModel(sample.modelNames()[0]);
  M::Part& part = m.parts[0];
  const int kind = (int)state.range(1);  // 0 every node, 1 one node, 2 none, 3 every node compared
  std::vector<size_t> at;
  if (kind == 0 || kind == 3)
    for (size_t i = 0; i < part.nodes.size(); ++i) at.push_back(i);
  if (kind == 1) at.push_back(part.nodes.size() / 2);
  NamedMedians costs;
  size_t held = 0;
  bool made = false;
  for (auto _ : state) {
    zorK_UndoHistory history;
    costs.add("step", Cost::of([&] {
      if (kind == 3)
        history.begin(m);
      else
        history.beginRecorded(m);
      history.changingNodes(part, at);
      if (kind != 2)
        for (size_t i : at) part.nodes[i].z += 1.0;
      made = history.commit(m, "move");
    }));
    held = made ? history.history()[0].parts[0].nodes.held.size() : 0;
    std::string summary;
    if (!made) continue;
    costs.add("undo", Cost::of([&] { history.undo(sample, summary); }));
    costs.add("redo", Cost::of([&] { history.redo(sample, summary); }));
    history.undo(sample, summary);
  }
  costs.report(state);
  state.counters["nodes"] = (double)part.nodes.size();
  state.counters["moved"] = kind == 2 ? 0.0 : (double)at.size();
  state.counters["held"] = (double)held;
}
BENCHMARK(BM_UndoOfAMove)
    ->ArgsProduct({{10000, 100000, 1000000, 4000000}, {0, 1, 2}})
    ->Args({1000000, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The 3D view's arrays made from the part: node places, each element's faces and edges by the
// table of shapes, the normals.
void BM_SceneOfThePart(benchmark::State& state) {
  const M::Part& part = model((int)state.range(0)).parts[0];
  Cost made;
  long runs = 0;
  for (auto _ : state) {
    zorG_MeshScene scene;
    made += Cost::of([&] { scene.rebuild(&part, {}); });
    ++runs;
    benchmark::DoNotOptimize(scene.triangles().data());
  }
  reportCost(state, "scene", made, runs);
  state.counters["elements"] = (double)part.elements.size();
}
BENCHMARK(BM_SceneOfThePart)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The memory a model takes per million nodes, as the heap counts it (mallinfo2: the bytes in
// use, blocks of their own included; not the resident size, which keeps what was freed): read
// the file into a model, then into the 3D view's arrays, then one solid layer built on it.
double heapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return (double)(info.uordblks + info.hblkhd);
}

void BM_ResidentMemory(benchmark::State& state) {
  const std::string& file = meshFile((int)state.range(0));
  double modelBytes = 0, sceneBytes = 0, sceneArrays = 0, layerBytes = 0, nodes = 0, elements = 0;
  for (auto _ : state) {
    const double before = heapBytes();
    std::unique_ptr<M::Model> m(new M::Model);
    std::string error;
    zorK_MeshFile::read(file, *m, error);
    const double read = heapBytes();
    {
      zorG_MeshScene scene;
      scene.rebuild(&m->parts[0], {});
      sceneBytes = heapBytes() - read;
      sceneArrays = (double)scene.bytes();
    }
    nodes = (double)m->parts[0].nodes.size();
    elements = (double)m->parts[0].elements.size();
    modelBytes = read - before;
    zorK_OffsetRequest r;
    r.thickness = 0.1;
    r.shareNodes = true;
    zorK_OffsetMesher::apply(m->parts[0], r, true);
    layerBytes = heapBytes() - read;
  }
  state.counters["nodes"] = nodes;
  state.counters["elements"] = elements;
  state.counters["model_MiB"] = modelBytes / 1048576;
  state.counters["model_MiB_per_Mnode"] = modelBytes / 1048576 / (nodes / 1e6);
  state.counters["scene_MiB_per_Mnode"] = sceneBytes / 1048576 / (nodes / 1e6);
  state.counters["scene_arrays_MiB_per_Mnode"] = sceneArrays / 1048576 / (nodes / 1e6);
  state.counters["after_layer_model_MiB"] = (modelBytes + layerBytes) / 1048576;
}
BENCHMARK(BM_ResidentMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The 13 values of the offset dialog's commit: one solid layer 0.1 thick along the normals, on
// the base nodes, no sets.
omu_PrimTuple oneSolidLayer() {
  omu_PrimTuple t('(', 13);
  t.Put(0);
  t.Put(0.1);
  t.Put(1);
  t.Put(0);
  t.Put(0.0);
  t.Put(0);
  t.Put(1);
  t.Put(0);
  t.Put(0);
  t.Put(0);
  t.Put(0);
  t.Put(0);
  t.Put(cow_String("Layer"));
  return t;
}

// One solid layer on the whole plate of N x N quadrilaterals as a user has it made: the offset
// procedure started (its dialog up: the faces of the whole part, their normals and sharp edges,
// the arrows; "start"), the dialog's commit sent as the form sends it, to the end of the
// procedure: the layer built into the model, the undo step, the 3D view following the model
// ("reply"); then its undo ("undo"). Beside it in each iteration, in turn first and second,
// Gmsh's full extrusion of the same plate (BenchGmshExtrusion: 1D, 2D and 3D of the extruded
// entities, by extrude and by extrudeBoundaryLayer). Medians of the iterations. Arguments: the
// nodes, Gmsh beside (1) or not, the 3D view following the model (1) or the kernel alone (0),
// and the whole part's faces the kernel keeps from the start before forgotten before each start
// (1: as after any change of the part) or not (0: each start but the first finds them, as the
// undo of the layer puts the part back as it was).
void BM_OffsetOneSolidLayer(benchmark::State& state) {
  const int nodes = (int)state.range(0);
  const int side = sideOf(nodes);
  ViewBench bench(nodes, state.range(2) != 0);
  bench.kernel->install();
  BenchModule::up();
  KUIApp* app = static_cast<KUIApp*>(FXApp::instance());
  KUIForm* form = kerC_Kernel::FindForm("edtG_OffsetMeshForm");
  if (!form) {
    state.SkipWithError("no offset form");
    return;
  }
  const bool withGmsh = state.range(1) != 0;
  const bool forget = state.range(3) != 0;
  const omu_PrimTuple reply = oneSolidLayer();
  NamedMedians m;
  size_t before = 0, after = 0;
  long iteration = 0;
  for (auto _ : state) {
    auto ours = [&] {
      before = bench.kernel->currentModel()->parts[0].elements.size();
      if (forget) bench.kernel->wholePartFaces().clear();
      m.add("start", Cost::of([&] {
        bench.kernel->procedureStarted(cow_String("edtK_OffsetSolidMesh"), cow_String("Mesh Editor"), true);
        app->drainEvents();
      }));
      m.add("reply", Cost::of([&] {
        bench.kernel->procedureData(*form, 57, reply);
        app->drainEvents();
      }));
      after = bench.kernel->currentModel()->parts[0].elements.size();
      m.add("undo", Cost::of([&] {
        bench.kernel->undo();
        app->drainEvents();
      }));
    };
    auto gmshs = [&] {
      for (auto kind : {BenchGmshExtrusion::EXTRUDE, BenchGmshExtrusion::BOUNDARY_LAYER}) {
        const BenchGmshExtrusion::Times t = BenchGmshExtrusion::run(side - 1, kind, 0.1);
        const std::string name = kind == BenchGmshExtrusion::EXTRUDE ? "gmsh_extrude" : "gmsh_boundary_layer";
        m.add(name, t.fullWall(), t.fullCpu(), t.fullInstructions());
        m.add(name + "_whole", t.wholeWall, t.wholeCpu, t.wholeInstructions);
        m.add(name + "_clear", t.clearWall, t.clearCpu);
      }
    };
    if (iteration++ % 2 == 0) {
      ours();
      if (withGmsh) gmshs();
    } else {
      if (withGmsh) gmshs();
      ours();
    }
  }
  m.report(state);
  state.counters["elements_added"] = (double)(after - before);
  if (withGmsh) {
    state.counters["gmsh_extrude_over_reply"] = m.wallOf("gmsh_extrude") / m.wallOf("reply");
    state.counters["gmsh_boundary_layer_over_reply"] = m.wallOf("gmsh_boundary_layer") / m.wallOf("reply");
  }
  bench.kernel->shutdown();
}
BENCHMARK(BM_OffsetOneSolidLayer)
    ->Args({10000, 1, 1, 0})
    ->Args({100000, 1, 1, 0})
    ->Args({1000000, 1, 1, 0})
    ->Args({4000000, 0, 1, 0})
    ->Args({100000, 0, 1, 0})
    ->Args({1000000, 0, 1, 0})
    ->Args({1000000, 0, 1, 1})
    ->Args({10000, 0, 0, 0})
    ->Args({100000, 0, 0, 0})
    ->Args({1000000, 0, 0, 0})
    ->Args({1000000, 0, 0, 1})
    ->Args({4000000, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Quitting with a large model open: the host's window (its 3D view's arrays), the kernel with
// the model after one solid layer and the layer's undo step, dropped as zorhost drops them at
// its end ("quit"); beside it, Gmsh's clear of its model of the same extruded plate (in
// BM_OffsetOneSolidLayer, gmsh_extrude_clear).
void BM_QuitAfterAnOffset(benchmark::State& state) {
  const int nodes = (int)state.range(0);
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<ViewBench> bench(new ViewBench(nodes));
    bench->kernel->install();
    BenchModule::up();
    KUIApp* app = static_cast<KUIApp*>(FXApp::instance());
    bench->kernel->procedureStarted(cow_String("edtK_OffsetSolidMesh"), cow_String("Mesh Editor"), true);
    app->drainEvents();
    if (KUIForm* form = kerC_Kernel::FindForm("edtG_OffsetMeshForm")) bench->kernel->procedureData(*form, 57, oneSolidLayer());
    app->drainEvents();
    state.ResumeTiming();
    const Cost c = Cost::of([&] {
      bench->kernel->shutdown();
      bench.reset();
    });
    wall.push_back(c.wall);
    cpu.push_back(c.cpu);
  }
  state.counters["quit_wall_ms"] = 1e3 * median(wall);
  state.counters["quit_cpu_ms"] = 1e3 * median(cpu);
}
BENCHMARK(BM_QuitAfterAnOffset)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);


// Medians of runs, each its own cost.
struct Medians {
  std::vector<Cost> runs;
  void add(const Cost& c) { runs.push_back(c); }
  void report(benchmark::State& state, const std::string& prefix) const {
    std::vector<double> wall, cpu, instr;
    bool counted = !runs.empty();
    for (const Cost& c : runs) {
      wall.push_back(c.wall);
      cpu.push_back(c.cpu);
      instr.push_back((double)c.instructions);
      counted = counted && c.instructions >= 0;
    }
    state.counters[prefix + "_wall_ms"] = median(wall) * 1e3;
    state.counters[prefix + "_cpu_ms"] = median(cpu) * 1e3;
    if (counted) state.counters[prefix + "_Minstr"] = median(instr) / 1e6;
    state.counters[prefix + "_runs"] = (double)runs.size();
  }
};

bool large() {
  const char* v = std::getenv("ZOR_BENCH_LARGE");
  return v && *v && std::string(v) != "0";
}

// Triangles 10k, 100k, 1M, and 4M with ZOR_BENCH_LARGE=1.
void triangleSizes(benchmark::internal::Benchmark* b) {
  for (int t : {10000, 100000, 1000000}) b->Arg(t);
  if (large()) b->Arg(4000000);
}
// Nodes 10k, 100k, 1M, and 4M with ZOR_BENCH_LARGE=1.
void nodeSizes(benchmark::internal::Benchmark* b) {
  for (int n : {10000, 100000, 1000000}) b->Arg(n);
  if (large()) b->Arg(4000000);
}

const int FRAMES = 5;

void reportScene(benchmark::State& state, ViewBench& bench) {
  state.counters["nodes"] = (double)bench.view->meshScene()->nodeCount();
  state.counters["triangles"] = (double)bench.view->meshScene()->triangleCount();
  state.counters["drawn_coarse"] = (double)bench.view->meshScene()->coarseTriangles();
  state.counters["rebuilds"] = (double)bench.view->meshScene()->rebuilds();
}

// One frame of the view of a square of that many triangles, fitted (glFinish through the
// read-back): the first frame, which makes what it draws, apart from the medians of the others.
void BM_FrameOfASurface(benchmark::State& state) {
  ViewBench bench(modelOfSide(sideOfTriangles((int)state.range(0))));
  std::vector<unsigned char> pixels;
  for (auto _ : state) {
    Medians first, frames;
    first.add(Cost::of([&] { bench.view->renderFrame(&pixels); }));
    for (int f = 0; f < FRAMES; ++f) frames.add(Cost::of([&] { bench.view->renderFrame(&pixels); }));
    first.report(state, "first_frame");
    frames.report(state, "frame");
  }
  reportScene(state, bench);
}
BENCHMARK(BM_FrameOfASurface)->Apply(triangleSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same square after one solid layer on all of it (the offset dialog's default: new nodes
// for the layer's base), as a reply makes it: the view's update from the step (an undo step
// made by comparing the model, outside the timing), then its frames.
void BM_FrameAfterOneSolidLayer(benchmark::State& state) {
  ViewBench bench(modelOfSide(sideOfTriangles((int)state.range(0))));
  std::vector<unsigned char> pixels;
  bench.view->renderFrame(&pixels);
  M::Model& m = *bench.kernel->model().findModel(bench.kernel->model().modelNames()[0]);
  zorK_UndoHistory& history = bench.kernel->history();
  history.begin(m);
  zorK_OffsetRequest r;
  r.thickness = 0.01;
  zorK_OffsetMesher::apply(m.parts[0], r, true);
  history.commit(m, "offset");
  for (auto _ : state) {
    Medians update, first, frames;
    update.add(Cost::of([&] { bench.view->follow(zorK_ModelChange::of(history.history().back(), false)); }));
    first.add(Cost::of([&] { bench.view->renderFrame(&pixels); }));
    for (int f = 0; f < FRAMES; ++f) frames.add(Cost::of([&] { bench.view->renderFrame(&pixels); }));
    update.report(state, "update");
    first.report(state, "first_frame");
    frames.report(state, "frame");
  }
  reportScene(state, bench);
  state.counters["elements"] = (double)m.parts[0].elements.size();
}
BENCHMARK(BM_FrameAfterOneSolidLayer)->Apply(triangleSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// A move of one node, undone and redone: the model's step taken back or again and the view
// following it; and the frame after it.
void BM_NodeMoveUpdate(benchmark::State& state) {
  ViewBench bench((int)state.range(0));
  std::vector<unsigned char> pixels;
  bench.view->renderFrame(&pixels);
  M::Model& m = *bench.kernel->model().findModel(bench.kernel->model().modelNames()[0]);
  zorK_UndoHistory& history = bench.kernel->history();
  history.begin(m);
  M::Node& moved = m.parts[0].nodes[m.parts[0].nodes.size() / 2 + 7];
  moved.z += 0.001;
  history.commit(m, "move");
  for (auto _ : state) {
    Medians update, frame;
    for (int k = 0; k < 2 * FRAMES; ++k) {
      update.add(Cost::of([&] { k % 2 ? bench.kernel->redo() : bench.kernel->undo(); }));
      frame.add(Cost::of([&] { bench.view->renderFrame(&pixels); }));
    }
    update.report(state, "update");
    frame.report(state, "frame");
  }
  reportScene(state, bench);
}
BENCHMARK(BM_NodeMoveUpdate)->Apply(nodeSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Picks: a click on a node (the view projects the nodes, takes the nearest, chooses it, logs
// and follows the choice), two nodes in turn; and edtK_CreateElement's picks of nodes by label,
// three to a triangle, each triangle an element added and a step.
void BM_Pick(benchmark::State& state) {
  ViewBench bench((int)state.range(0));
  std::vector<unsigned char> pixels;
  bench.view->renderFrame(&pixels);
  const M::Part& part = bench.kernel->model().findModel(bench.kernel->model().modelNames()[0])->parts[0];
  const int side = (int)std::lround(std::sqrt((double)part.nodes.size()));
  const int middle = part.nodes[part.nodes.size() / 2].label;
  int at[2][2];
  bench.view->screenOf(middle, at[0][0], at[0][1]);
  bench.view->screenOf(middle + side / 4, at[1][0], at[1][1]);
  for (auto _ : state) {
    Medians click, build;
    for (int k = 0; k < 2 * FRAMES; ++k)
      click.add(Cost::of([&] { bench.view->pickAt(at[k % 2][0], at[k % 2][1], at[k % 2][0], at[k % 2][1], zorG_NodePick::REPLACE); }));
    bench.kernel->setElementShape(3);
    bench.kernel->procedureStarted(cow_String("edtK_CreateElement"), cow_String("Mesh Editor"), true);
    for (int e = 0; e < FRAMES; ++e) {
      const int corner = middle + 3 * e;
      for (int label : {corner, corner + 1, corner + side})
        build.add(Cost::of([&] { bench.view->pickNode(label); }));
    }
    bench.kernel->shutdown();
    click.report(state, "click");
    build.report(state, "element_pick");
  }
  reportScene(state, bench);
}
BENCHMARK(BM_Pick)->Apply(nodeSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
}
