// zorcampaign: the fault campaign. It makes cases from a seed (CampaignCase: a hostile script
// and the bad files it opens), plays each in its own zorhost, a few at a time, for a bounded
// time, and judges every run (CampaignJudge). A case that fails keeps its folder under
// WORK/findings/ and is named with what replays it.
//
//   zorcampaign --zorhost PATH --examples DIR [--scripts DIR] --meshes DIR [--work DIR]
//               [--seconds N] [--jobs N] [--timeout N] [--seed N]
//       runs cases SEED-0, SEED-1, ... for N seconds (60); the seed is the clock's unless given
//   zorcampaign ... --case SEED-INDEX      makes and runs that one case again
//   zorcampaign --zorhost PATH --check DIR...
//       runs zorhost on kept cases (a folder with case.zor and the files it opens)
//
// Exit status 0 when every run was sound, 1 when one was not, 2 when it cannot run.
#include "CampaignCase.h"
#include "CampaignJudge.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct Options {
  std::string zorhost, examples, scripts, meshes, work = "campaign", replay;
  double seconds = 60, timeout = 30;
  int jobs = 2;
  std::uint64_t seed = 0;
  bool seeded = false;
  std::vector<std::string> check;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files of a folder, sorted by name, that keep says to take.
template <class Keep>
std::vector<CampaignMaker::Source> sourcesIn(const std::string& dir, Keep keep) {
  std::vector<CampaignMaker::Source> sources;
  if (dir.empty()) return sources;
  std::vector<fs::path> paths;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && keep(e.path())) paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) sources.push_back({p.filename().string(), readFile(p)});
  return sources;
}

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::uint64_t caseSeed(std::uint64_t seed, std::uint64_t index) { return seed ^ (index * 0x9E3779B97F4A7C15ull + 1); }

std::string caseName(std::uint64_t seed, std::uint64_t index) {
  return std::to_string(seed) + "-" + std::to_string(index);
}

// A zorhost playing one case's folder.
struct Run {
  std::string name;
  fs::path dir;
  pid_t pid = -1;
  double started = 0;
  bool timedOut = false;
};

std::string withExitStatus(const char* variable) {
  const char* set = std::getenv(variable);
  std::string value = set ? set : "";
  return value + (value.empty() ? "" : ":") + "exitcode=" + std::to_string(CampaignJudge::SANITIZER_STATUS);
}

bool start(Run& run, const std::string& zorhost) {
  const std::string script = (run.dir / "case.zor").string(), log = (run.dir / "case.log").string(),
                    recording = (run.dir / "recording.zor").string(), err = (run.dir / "stderr").string(),
                    pictures = run.dir.string();
  const std::string asan = withExitStatus("ASAN_OPTIONS"), ubsan = withExitStatus("UBSAN_OPTIONS");
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setpgid(0, 0);  // its own group: a hang is ended with everything it started
    int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int nullFd = open("/dev/null", O_RDWR);
    dup2(nullFd, 0);
    dup2(nullFd, 1);
    dup2(errFd, 2);
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    setenv("UBSAN_OPTIONS", ubsan.c_str(), 1);
    execl(zorhost.c_str(), zorhost.c_str(), "--play", script.c_str(), "--log", log.c_str(), "--record",
          recording.c_str(), "--snapshots", pictures.c_str(), (char*)nullptr);
    _exit(127);
  }
  setpgid(pid, pid);
  run.pid = pid;
  run.started = now();
  return true;
}

CampaignOutcome outcomeOf(const Run& run, int waitStatus) {
  CampaignOutcome outcome;
  outcome.timedOut = run.timedOut;
  if (WIFSIGNALED(waitStatus)) outcome.signal = WTERMSIG(waitStatus);
  if (WIFEXITED(waitStatus)) outcome.status = WEXITSTATUS(waitStatus);
  if (run.timedOut) outcome.signal = 0;
  outcome.err = readFile(run.dir / "stderr");
  outcome.log = readFile(run.dir / "case.log");
  outcome.recording = readFile(run.dir / "recording.zor");
  return outcome;
}

void writeCase(const fs::path& dir, const CampaignCase& made) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& file : made.files) std::ofstream(dir / file.first, std::ios::binary) << file.second;
  std::ofstream(dir / "case.zor", std::ios::binary) << made.script;
}

// Runs the cases next() hands out (false: no more), jobs at a time; judges each as it ends.
// A sound case's folder goes; a finding's stays, moved to findings/. The number of findings.
template <class Next>
int runCases(const Options& o, Next next, std::map<std::string, int>& spread) {
  std::vector<Run> running;
  int findings = 0;
  bool more = true;
  while (more || !running.empty()) {
    while (more && (int)running.size() < o.jobs) {
      Run run;
      if (!(more = next(run))) break;
      if (!start(run, o.zorhost)) {
        std::fprintf(stderr, "zorcampaign: cannot start %s\n", o.zorhost.c_str());
        return findings + 1;
      }
      running.push_back(run);
    }
    int status = 0;
    pid_t ended = waitpid(-1, &status, WNOHANG);
    if (ended <= 0) {
      for (Run& r : running)
        if (!r.timedOut && now() - r.started > o.timeout) {
          r.timedOut = true;
          kill(-r.pid, SIGKILL);
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    auto it = std::find_if(running.begin(), running.end(), [&](const Run& r) { return r.pid == ended; });
    if (it == running.end()) continue;
    Run run = *it;
    running.erase(it);
    kill(-run.pid, SIGKILL);  // whatever it left running
    const CampaignOutcome outcome = outcomeOf(run, status);
    const std::string verdict = CampaignJudge::verdict(outcome, (run.dir / "case.zor").string());
    ++spread[outcome.timedOut ? "hang" : outcome.signal ? "signal" : "status " + std::to_string(outcome.status)];
    if (verdict.empty()) {
      if (o.replay.empty()) fs::remove_all(run.dir);
      continue;
    }
    ++findings;
    const fs::path kept = fs::path(o.work) / "findings" / run.name;
    fs::remove_all(kept);
    fs::create_directories(kept.parent_path());
    fs::rename(run.dir, kept);
    std::printf("FINDING %s: %s\n  kept in %s\n", run.name.c_str(), verdict.c_str(), fs::absolute(kept).c_str());
    if (o.check.empty()) std::printf("  made again and run by: zorcampaign ... --case %s\n", run.name.c_str());
    std::fflush(stdout);
  }
  return findings;
}

// The alias paths of the main window, as zorhost lists them once it is up.
std::vector<std::string> livePaths(const std::string& zorhost) {
  std::vector<std::string> paths;
  const std::string command = "'" + zorhost + "' --list-paths 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return paths;
  char line[4096];
  while (std::fgets(line, sizeof line, out)) {
    std::string path = line;
    if (!path.empty() && path.back() == '\n') path.pop_back();
    if (!path.empty()) paths.push_back(path);
  }
  pclose(out);
  return paths;
}

// Reads the command line into o: -1 to go on, else the exit status (0 after --help, 2 for a
// command line that cannot run).
int parse(int argc, char** argv, Options& o) {
  CLI::App app("zorcampaign: the fault campaign (see zorcampaign.cpp)", "zorcampaign");
  app.add_option("--zorhost", o.zorhost, "The zorhost to play the cases in");
  app.add_option("--examples", o.examples, "The example scripts and .geo files cases are made from");
  app.add_option("--scripts", o.scripts, "More scripts cases are made from");
  app.add_option("--meshes", o.meshes, "The mesh files cases spoil");
  app.add_option("--work", o.work, "Where the cases are played and the findings kept");
  app.add_option("--seconds", o.seconds, "How long the campaign runs");
  app.add_option("--timeout", o.timeout, "How long one case may run");
  app.add_option("--jobs", o.jobs, "How many cases run at a time");
  const CLI::Option* seed = app.add_option("--seed", o.seed, "The campaign's seed (else the clock's)");
  app.add_option("--case", o.replay, "SEED-INDEX: that one case made and played again");
  app.add_option("--check", o.check, "Kept cases to play (folders with case.zor)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  o.jobs = std::max(1, o.jobs);
  o.seeded = seed->count() > 0;
  if (o.zorhost.empty() || (o.check.empty() && (o.examples.empty() || o.meshes.empty()))) {
    std::fprintf(stderr, "zorcampaign: --zorhost, and --examples and --meshes or --check, are needed\n");
    return 2;
  }
  return -1;
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  const int status = parse(argc, argv, o);
  if (status >= 0) return status;
  std::map<std::string, int> spread;
  const double began = now();

  if (!o.check.empty()) {
    // Each kept case is played from a copy: what the run writes stays out of the kept folder.
    size_t at = 0;
    int findings = runCases(
        o,
        [&](Run& run) {
          if (at >= o.check.size()) return false;
          const fs::path kept = fs::absolute(o.check[at++]);
          run.name = kept.filename().string();
          run.dir = fs::absolute(fs::path(o.work) / "check" / run.name);
          fs::remove_all(run.dir);
          fs::create_directories(run.dir.parent_path());
          fs::copy(kept, run.dir, fs::copy_options::recursive);
          return true;
        },
        spread);
    std::printf("%zu kept cases checked, %d findings\n", o.check.size(), findings);
    return findings > 0 ? 1 : 0;
  }

  auto isScript = [](const fs::path& p) { return p.extension() == ".zor"; };
  std::vector<CampaignMaker::Source> scripts = sourcesIn(o.examples, isScript);
  for (CampaignMaker::Source& s : sourcesIn(o.scripts, isScript)) scripts.push_back(s);
  CampaignMaker maker(scripts, sourcesIn(o.meshes, [](const fs::path&) { return true; }),
                      sourcesIn(o.examples, [](const fs::path& p) { return p.extension() == ".geo"; }),
                      livePaths(o.zorhost));

  std::uint64_t seed = o.seeded ? o.seed : (std::uint64_t)std::time(nullptr);
  std::uint64_t index = 0, last = ~0ull;
  if (!o.replay.empty()) {
    size_t dash = o.replay.rfind('-');
    seed = std::strtoull(o.replay.substr(0, dash).c_str(), nullptr, 10);
    index = last = std::strtoull(o.replay.substr(dash + 1).c_str(), nullptr, 10);
  }
  std::printf("campaign seed %llu\n", (unsigned long long)seed);
  std::fflush(stdout);
  const fs::path running = fs::absolute(fs::path(o.work) / "running");
  int findings = runCases(
      o,
      [&](Run& run) {
        if (index > last || (o.replay.empty() && now() - began >= o.seconds)) return false;
        run.name = caseName(seed, index);
        run.dir = running / run.name;
        writeCase(run.dir, maker.make(caseSeed(seed, index)));
        ++index;
        return true;
      },
      spread);
  std::string counts;
  for (const auto& s : spread) counts += (counts.empty() ? "" : ", ") + s.first + ": " + std::to_string(s.second);
  std::printf("campaign seed %llu: %llu cases in %.0f s, %d at a time (%s); %d findings\n", (unsigned long long)seed,
              (unsigned long long)(o.replay.empty() ? index : 1), now() - began, o.jobs, counts.c_str(), findings);
  return findings > 0 ? 1 : 0;
}
