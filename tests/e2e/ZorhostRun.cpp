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
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

ZorhostRun ZorhostRun::start(const std::vector<std::string>& args) {
  ZorhostRun run;
  fs::create_directories(ZOR_E2E_WORK_DIR);
  char errName[] = ZOR_E2E_WORK_DIR "/stderr-XXXXXX";
  int errFd = mkstemp(errName);
  if (errFd < 0) return run;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(errFd, 2);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZORHOST_PATH));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZORHOST_PATH, argv.data());
    _exit(127);
  }
  close(errFd);
  // The run blocks until zorhost ends; a watchdog kills a zorhost that hangs.
  int wstatus = 0;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!ended.wait_for(lock, std::chrono::minutes(2), [&] { return done; })) kill(pid, SIGKILL);
  });
  waitpid(pid, &wstatus, 0);
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  ended.notify_one();
  watchdog.join();
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  run.err = readFile(errName);
  fs::remove(errName);
  return run;
}

std::string freshWorkDir(const std::string& name) {
  fs::path dir = fs::path(ZOR_E2E_WORK_DIR) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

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
