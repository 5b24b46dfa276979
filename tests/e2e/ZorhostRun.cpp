/*
 * Starts the host program and X servers as child processes for the end-to-end tests, and holds the
 * tests' file helpers and blessing flags. A host run is forked with its output going to temporary
 * files; finishing it waits for the end, then reads and deletes those files. A private X server
 * reports its display number through a pipe, and the resulting name can be passed to a host run as
 * DISPLAY. In both classes a positive pid means a child that has not been reaped, and -1 that
 * there is nothing to signal.
 */
#include "ZorhostRun.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
bool blessedLogs = false;
bool blessedDocs = false;
}

bool blessingLogs() { return blessedLogs; }
bool blessingDocs() { return blessedDocs; }
void setBlessing(bool logs, bool docs) {
  blessedLogs = logs;
  blessedDocs = docs;
}

ZorhostProcess::ZorhostProcess(const std::vector<std::string>& args, const std::string& display,
                               long fileSizeLimit) {
  fs::create_directories(ZOR_E2E_WORK_DIR);
  char errTemplate[] = ZOR_E2E_WORK_DIR "/stderr-XXXXXX";
  char outTemplate[] = ZOR_E2E_WORK_DIR "/stdout-XXXXXX";
  int errFd = mkstemp(errTemplate);
  int outFd = mkstemp(outTemplate);
  if (errFd < 0 || outFd < 0) return;
  errName = errTemplate;
  outName = outTemplate;
  pid = fork();
  if (pid == 0) {
    dup2(errFd, 2);
    dup2(outFd, 1);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    // Set in the child, so the test program's own files are not limited. Only the soft limit
    // changes; getrlimit supplies the hard one.
    if (fileSizeLimit > 0) {
      struct rlimit limit;
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
      setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, SIG_IGN);  // kept through exec: the write fails instead
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZORHOST_PATH));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZORHOST_PATH, argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test program, and the run reports status 127.
    _exit(127);
  }
  close(errFd);
  close(outFd);
}

ZorhostProcess::~ZorhostProcess() {
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

ZorhostRun ZorhostProcess::finish() {
  ZorhostRun run;
  if (pid <= 0) return run;
  // The run blocks until zorhost ends; a watchdog kills a zorhost that hangs.
  int wstatus = 0;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  // The watchdog needs its own copy, because pid is set to -1 below while that thread may still be
  // running.
  const pid_t child = pid;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!ended.wait_for(lock, std::chrono::minutes(2), [&] { return done; })) ::kill(child, SIGKILL);
  });
  waitpid(pid, &wstatus, 0);
  pid = -1;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the mutex, so the watchdog sees it even when the child ends before the wait
    // begins; the predicate then returns at once.
    done = true;
  }
  ended.notify_one();
  watchdog.join();
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) run.signal = WTERMSIG(wstatus);
  run.err = readFile(errName);
  run.out = readFile(outName);
  fs::remove(errName);
  fs::remove(outName);
  return run;
}

void ZorhostProcess::signal(int number) {
  // kill with pid -1 would signal every process the user may signal, so a finished or unstarted
  // run is left out here.
  if (pid > 0) ::kill(pid, number);
}

// Reading one byte at a time leaves whatever follows the marker in fd for the next call.
bool readUntil(int fd, std::string& text, const std::string& marker) {
  char c;
  while (text.find(marker) == std::string::npos && read(fd, &c, 1) == 1) text += c;
  return text.find(marker) != std::string::npos;
}

ZorhostRun ZorhostRun::start(const std::vector<std::string>& args, const std::string& display) {
  return ZorhostProcess(args, display).finish();
}

PrivateDisplay::PrivateDisplay() {
  int ready[2];
  if (pipe(ready) != 0) return;
  pid = fork();
  if (pid == 0) {
    close(ready[0]);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    const std::string fd = std::to_string(ready[1]);
    // -displayfd: the server takes the first free display number and writes it there once it
    // listens.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-noreset", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this the read below would never meet the end of the pipe when Xvfb fails to start,
  // since the parent itself would hold it open for writing.
  close(ready[1]);
  std::string number;
  char c;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (pid > 0 && !number.empty()) display = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);  // the server removes its lock file and socket
  waitpid(pid, nullptr, 0);
}

void PrivateDisplay::kill() {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  // Keeps the destructor from signalling a pid that is already reaped; the display name stays
  // readable.
  pid = -1;
}

std::string freshWorkDir(const std::string& name) {
  fs::path dir = fs::path(ZOR_E2E_WORK_DIR) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

// A file that cannot be opened gives an empty string, which the log and picture tests report as
// missing or empty. Binary mode keeps the bytes of PNG pictures as they are.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> exampleNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(ZOR_EXAMPLES_DIR))
    if (e.path().extension() == ".zor") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string examplePath(const std::string& name, const char* extension) {
  return (fs::path(ZOR_EXAMPLES_DIR) / (name + extension)).string();
}

std::string docsPath(const std::string& name) { return (fs::path(ZOR_DOCS_DIR) / name).string(); }
