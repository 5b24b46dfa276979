// zorhost-gmsh: the sample host's Gmsh worker. zorhost starts one for each file it reads or
// writes through Gmsh, so that nothing Gmsh or a file does (a crash, an exit, descriptors or
// memory used up, a program that runs forever) reaches the window's process.
//
//   zorhost-gmsh read FILE [--parent PID] [--memory-mb N] [--files N]
//   zorhost-gmsh write FILE [--parent PID] [--memory-mb N] [--msh-version V] [--binary 0|1]
//
// A write into a .msh file writes the version V (2.2, 4.0 or 4.1; 4.1 by default), binary with
// --binary 1.
// With --parent, the worker ends when the process PID does (and at once if PID is no longer
// its parent).
//
// The descriptors and what goes through them: zorK_GmshReport. A limit on memory (address
// space) and on open descriptors is the worker's own; the time it may take is watched by
// zorhost.
#include "zorK_GmshReport.h"
#include "zorW_GmshWork.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
void setLimit(int resource, rlim_t value) {
  struct rlimit limit;
  if (::getrlimit(resource, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || value < limit.rlim_max ? value : limit.rlim_max;
  ::setrlimit(resource, &limit);
}

int usage() {
  std::fprintf(stderr, "usage: zorhost-gmsh read|write FILE [--parent PID] [--memory-mb N] [--files N] "
                       "[--msh-version V] [--binary 0|1]\n"
                       "(started by zorhost with its descriptors %d to %d open)\n",
               zorK_GmshReport::REPORT_FD, zorK_GmshReport::OUTPUT_FD);
  return 2;
}
}

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string job = argv[1], path = argv[2];
  unsigned long memoryMB = 0, files = 0;
  long parent = 0;
  zorW_GmshWork::MshFormat msh;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--parent") == 0)
      parent = std::strtol(argv[i + 1], nullptr, 10);
    else if (std::strcmp(argv[i], "--memory-mb") == 0)
      memoryMB = std::strtoul(argv[i + 1], nullptr, 10);
    else if (std::strcmp(argv[i], "--files") == 0)
      files = std::strtoul(argv[i + 1], nullptr, 10);
    else if (std::strcmp(argv[i], "--msh-version") == 0)
      msh.version = std::strtod(argv[i + 1], nullptr);
    else if (std::strcmp(argv[i], "--binary") == 0)
      msh.binary = std::strcmp(argv[i + 1], "1") == 0;
    else
      return usage();
  }
  if (parent > 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != (pid_t)parent) return 1;
  }
  if (::fcntl(zorK_GmshReport::REPORT_FD, F_GETFD) < 0) return usage();
  setLimit(RLIMIT_CORE, 0);  // a crash leaves no core file behind
  if (memoryMB > 0) setLimit(RLIMIT_AS, (rlim_t)memoryMB << 20);
  if (files > 0) setLimit(RLIMIT_NOFILE, (rlim_t)files);
  ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the file size limit fails, as on a full disk
  ::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (job != "read" && job != "write") return usage();
  const int status = job == "read" ? zorW_GmshWork::read(path) : zorW_GmshWork::write(path, msh);
#if defined(__SANITIZE_ADDRESS__)
  // What the work leaked is told before its end is: a leak ends the worker without a result.
  // (The descriptors a file left open go first: the checker needs one of its own.)
  ::syscall(SYS_close_range, 6u, ~0u, 0u);
  __lsan_do_leak_check();
#endif
  zorW_GmshWork::finish();
  // Gmsh is left as it is: what it holds goes with the process (tearing a large model down
  // costs time, and Gmsh 4.8 frees memory it does not own after some failed reads).
  std::fflush(nullptr);
  _exit(status);
}
