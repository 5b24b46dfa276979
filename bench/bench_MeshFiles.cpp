// Opening and saving mesh files against Gmsh's own read and write of the same file in the same
// format, at 10k, 100k and 1M nodes (and 4M with ZOR_BENCH_LARGE=1: Gmsh and the model then
// hold about 3 GB between them). The meshes are squares of N x N four-node quadrilaterals,
// made by Gmsh when the program starts (transfinite, so the making is quick), with one
// physical group holding every element, written in each format.
//
// - BM_Open: zorK_MeshFile::read (the Gmsh worker reads the file and hands the arrays over;
//   the model is made of them) against gmsh::open in this process, from a cleared Gmsh.
// - BM_Save: zorK_MeshFile::write of the model read from the file (the arrays handed to the
//   worker, Gmsh's model made of them and written, the file read back, synced and put in
//   place) against gmsh::write of the mesh Gmsh read from the same file, in the same format.
//
// Each iteration runs both, ours first in odd iterations and Gmsh's first in even ones; the
// counters are medians over the iterations: wall and CPU time (this process and the workers it
// waited for), the ratio ours / Gmsh's of each, and instructions where counted (under
// callgrind with --trace-children=yes and ZOR_BENCH_CALLGRIND_DIR, see BenchInstructions,
// which then counts the worker too). Teardown is reported apart (ours: the model destroyed;
// Gmsh's: gmsh::clear), outside both timings.
#include "BenchInstructions.h"
#include "BenchProcessClock.h"
#include "zorK_GmshJob.h"
#include "zorK_GmshSession.h"
#include "zorK_MeshFile.h"
#include "zorK_MeshFormat.h"

#include <benchmark/benchmark.h>
#include <gmsh.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
typedef zorK_ModelDatabase M;

const bool workerChosen = (zorK_GmshJob::setProgram(ZORHOST_GMSH_PATH), true);

struct Cost {
  double wall = 0, cpu = 0, instructions = 0;
  template <class F>
  static Cost of(F&& f) {
    Cost c;
    const double w = BenchProcessClock::wallSeconds(), p = BenchProcessClock::cpuSeconds();
    BenchInstructions::start();
    f();
    BenchInstructions::stop();
    c.cpu = BenchProcessClock::cpuSeconds() - p;
    c.wall = BenchProcessClock::wallSeconds() - w;
    c.instructions = BenchInstructions::lastCount();
    return c;
  }
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Both sides' costs, one pair an iteration, reported as medians.
struct SideBySide {
  std::vector<Cost> ours, gmsh;
  void report(benchmark::State& state, const char* what) const {
    auto of = [](const std::vector<Cost>& costs, double Cost::*field) {
      std::vector<double> v;
      for (const Cost& c : costs) v.push_back(c.*field);
      return median(v);
    };
    const std::string w = what;
    state.counters[w + "_wall_ms"] = of(ours, &Cost::wall) * 1e3;
    state.counters[w + "_cpu_ms"] = of(ours, &Cost::cpu) * 1e3;
    state.counters["gmsh_wall_ms"] = of(gmsh, &Cost::wall) * 1e3;
    state.counters["gmsh_cpu_ms"] = of(gmsh, &Cost::cpu) * 1e3;
    state.counters["wall_ratio"] = of(ours, &Cost::wall) / of(gmsh, &Cost::wall);
    state.counters["cpu_ratio"] = of(ours, &Cost::cpu) / of(gmsh, &Cost::cpu);
    if (BenchInstructions::available()) {
      state.counters[w + "_Minstr"] = of(ours, &Cost::instructions) / 1e6;
      state.counters["gmsh_Minstr"] = of(gmsh, &Cost::instructions) / 1e6;
      state.counters["instruction_ratio"] = of(ours, &Cost::instructions) / of(gmsh, &Cost::instructions);
    }
  }
};

// The formats measured, as the benchmarks' first argument.
const zorK_MeshFormat& formatOf(int index) {
  static const std::vector<zorK_MeshFormat> formats = [] {
    std::vector<zorK_MeshFormat> f(4, zorK_MeshFormat::defaultMsh());
    f[1].binary = true;
    f[2].major = f[3].major = 2;
    f[2].minor = f[3].minor = 2;
    f[3].binary = true;
    return f;
  }();
  return formats[(size_t)index];
}

// Gmsh's options for writing a format.
void setGmshFormat(const zorK_MeshFormat& format) {
  gmsh::option::setNumber("Mesh.MshFileVersion", format.version());
  gmsh::option::setNumber("Mesh.Binary", format.binary ? 1 : 0);
}

std::string folder() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string p = std::string(tmp && *tmp ? tmp : "/tmp") + "/zor-bench-meshfiles";
    ::mkdir(p.c_str(), 0700);
    return p;
  }();
  return path;
}

int sideOf(int nodes) {
  int side = 1;
  while ((long)(side + 1) * (side + 1) <= nodes) ++side;
  return side;
}

// The square of about that many nodes in a format, made once per run.
const std::string& meshFile(int formatIndex, int nodes) {
  static std::map<std::pair<int, int>, std::string> files;
  std::string& file = files[{formatIndex, nodes}];
  if (!file.empty()) return file;
  zorK_GmshSession::ensure();
  const zorK_MeshFormat& format = formatOf(formatIndex);
  const std::string base = folder() + "/square-" + std::to_string(nodes);
  const std::string geo = base + ".geo";
  file = base + "-" + std::to_string(format.major) + std::to_string(format.minor) + (format.binary ? "b" : "a") +
         ".msh";
  struct stat info;
  if (::stat(file.c_str(), &info) == 0 && info.st_size > 0) return file;
  std::ofstream(geo) << "Point(1) = {0, 0, 0}; Point(2) = {1, 0, 0}; Point(3) = {1, 1, 0}; Point(4) = {0, 1, 0};\n"
                        "Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};\n"
                        "Curve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};\n"
                        "Transfinite Curve{1, 2, 3, 4} = "
                     << sideOf(nodes) << ";\nTransfinite Surface{1}; Recombine Surface{1};\n"
                                         "Physical Surface(\"Square\") = {1};\n";
  gmsh::clear();
  gmsh::open(geo);
  gmsh::model::mesh::generate(2);
  setGmshFormat(format);
  const std::string made = base + "-making.msh";
  gmsh::write(made);
  std::rename(made.c_str(), file.c_str());
  gmsh::clear();
  return file;
}

bool large() {
  const char* v = std::getenv("ZOR_BENCH_LARGE");
  return v && *v == '1';
}

// Every format is opened; the two a save writes (4.1, ASCII and binary) are saved too: a file
// of version 2 is saved as 4.1 (Gmsh's writer of version 2 numbers nodes and elements anew).
template <int FORMATS>
void sizes(benchmark::internal::Benchmark* b) {
  for (int format = 0; format < FORMATS; ++format)
    for (int nodes : {10000, 100000, 1000000}) b->Args({format, nodes});
  if (large())
    for (int format = 0; format < 2; ++format) b->Args({format, 4000000});
}

void label(benchmark::State& state) {
  state.SetLabel(formatOf((int)state.range(0)).name());
}

void BM_Open(benchmark::State& state) {
  const std::string& file = meshFile((int)state.range(0), (int)state.range(1));
  zorK_GmshSession::ensure();
  gmsh::clear();
  SideBySide costs;
  std::vector<double> ourTeardown, gmshTeardown;
  double nodes = 0;
  long iteration = 0;
  for (auto _ : state) {
    auto ours = [&] {
      std::unique_ptr<M::Model> m(new M::Model);
      std::string error;
      costs.ours.push_back(Cost::of([&] {
        if (!zorK_MeshFile::read(file, *m, error)) state.SkipWithError(error.c_str());
      }));
      nodes = m->parts.empty() ? 0 : (double)m->parts[0].nodes.size();
      ourTeardown.push_back(Cost::of([&] { m.reset(); }).wall);
    };
    auto theirs = [&] {
      costs.gmsh.push_back(Cost::of([&] { gmsh::open(file); }));
      gmshTeardown.push_back(Cost::of([] { gmsh::clear(); }).wall);
    };
    if (iteration++ % 2 == 0) {
      ours();
      theirs();
    } else {
      theirs();
      ours();
    }
  }
  costs.report(state, "open");
  state.counters["nodes"] = nodes;
  state.counters["open_teardown_ms"] = median(ourTeardown) * 1e3;
  state.counters["gmsh_teardown_ms"] = median(gmshTeardown) * 1e3;
  label(state);
}
BENCHMARK(BM_Open)->Apply(sizes<4>)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Save(benchmark::State& state) {
  const zorK_MeshFormat& format = formatOf((int)state.range(0));
  const std::string& file = meshFile((int)state.range(0), (int)state.range(1));
  M::Model model;
  std::string error;
  if (!zorK_MeshFile::read(file, model, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  zorK_GmshSession::ensure();
  gmsh::clear();
  gmsh::open(file);
  setGmshFormat(format);
  const std::string ourFile = folder() + "/saved-ours.msh", gmshFile = folder() + "/saved-gmsh.msh";
  SideBySide costs;
  long iteration = 0;
  for (auto _ : state) {
    auto ours = [&] {
      costs.ours.push_back(Cost::of([&] {
        if (!zorK_MeshFile::write(model, ourFile, format, error)) state.SkipWithError(error.c_str());
      }));
    };
    auto theirs = [&] { costs.gmsh.push_back(Cost::of([&] { gmsh::write(gmshFile); })); };
    if (iteration++ % 2 == 0) {
      ours();
      theirs();
    } else {
      theirs();
      ours();
    }
  }
  gmsh::clear();
  costs.report(state, "save");
  struct stat a, b;
  if (::stat(ourFile.c_str(), &a) == 0 && ::stat(gmshFile.c_str(), &b) == 0) {
    state.counters["save_MB"] = (double)a.st_size / 1e6;
    state.counters["gmsh_MB"] = (double)b.st_size / 1e6;
  }
  state.counters["nodes"] = (double)model.parts[0].nodes.size();
  ::unlink(ourFile.c_str());
  ::unlink(gmshFile.c_str());
  label(state);
}
BENCHMARK(BM_Save)->Apply(sizes<2>)->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK_MAIN();
