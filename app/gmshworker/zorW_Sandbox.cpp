#include "zorW_Sandbox.h"
#include "zorK_GmshReport.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#define ZOR_SECCOMP 1
#endif

namespace {
int reportTo = -1;
int nowhere = -1;  // /dev/null, open for writing: what a refused file write gets instead
volatile sig_atomic_t inside = 0;
volatile sig_atomic_t reported = 0;
const int MOST_REPORTS = 20;  // a file that loops over a refused call is told about once per call up to here

void put(char* out, std::size_t& at, std::size_t room, const char* s) {
  for (; s && *s && at + 3 < room; ++s) {
    if (*s == '\\' || *s == '\n') {
      out[at++] = '\\';
      out[at++] = *s == '\n' ? 'n' : '\\';
    } else {
      out[at++] = *s;
    }
  }
}

#ifdef ZOR_SECCOMP
// What a refused call would have done, and where its path is among its arguments (-1: none).
struct Refused {
  long number;
  const char* what;
  int pathArgument;
};
const Refused REFUSED[] = {
    {__NR_execve, "run", 0},          {__NR_execveat, "run", 1},       {__NR_fork, "start a program", -1},
    {__NR_vfork, "start a program", -1}, {__NR_clone, "start a program", -1}, {__NR_open, "write", 0},
    {__NR_openat, "write", 1},        {__NR_creat, "write", 0},        {__NR_truncate, "write", 0},
    {__NR_rename, "rename", 0},       {__NR_renameat, "rename", 1},    {__NR_renameat2, "rename", 1},
    {__NR_unlink, "remove", 0},       {__NR_unlinkat, "remove", 1},    {__NR_rmdir, "remove", 0},
    {__NR_mkdir, "make the folder", 0}, {__NR_mkdirat, "make the folder", 1}, {__NR_link, "link", 1},
    {__NR_linkat, "link", 3},         {__NR_symlink, "link", 1},       {__NR_symlinkat, "link", 2},
    {__NR_chmod, "change", 0},        {__NR_fchmodat, "change", 1},    {__NR_chown, "change", 0},
    {__NR_lchown, "change", 0},       {__NR_fchownat, "change", 1},    {__NR_mknod, "make", 0},
    {__NR_mknodat, "make", 1},        {__NR_utime, "change", 0},       {__NR_utimes, "change", 0},
    {__NR_utimensat, "change", 1},    {__NR_fchmod, "change", -1},     {__NR_fchown, "change", -1},
};

void onRefusedCall(int, siginfo_t* info, void* context) {
  const int saved = errno;
  ucontext_t* uc = static_cast<ucontext_t*>(context);
  greg_t* regs = uc->uc_mcontext.gregs;
  const greg_t args[6] = {regs[REG_RDI], regs[REG_RSI], regs[REG_RDX], regs[REG_R10], regs[REG_R8], regs[REG_R9]};
  const char* what = "change";
  const char* path = nullptr;
  for (const Refused& r : REFUSED)
    if (r.number == info->si_syscall) {
      what = r.what;
      if (r.pathArgument >= 0) path = reinterpret_cast<const char*>(args[r.pathArgument]);
      break;
    }
  zorW_Sandbox::refuse(what, path ? path : "");
  // A file opened for writing is /dev/null instead: the program goes on, and what it writes
  // goes nowhere. Anything else fails as a call the system does not permit.
  const long number = info->si_syscall;
  const bool opens = number == __NR_open || number == __NR_openat || number == __NR_creat;
  const long fd = opens && nowhere >= 0 ? syscall(__NR_fcntl, nowhere, F_DUPFD_CLOEXEC, 0) : -1;
  regs[REG_RAX] = fd >= 0 ? fd : -EPERM;
  errno = saved;
}

const unsigned WRITE_FLAGS = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;

struct Filter {
  std::vector<sock_filter> code;
  void stmt(unsigned short op, unsigned k) { code.push_back(BPF_STMT(op, k)); }
  void jump(unsigned short op, unsigned k, unsigned char yes, unsigned char no) {
    code.push_back(BPF_JUMP(op, k, yes, no));
  }
  void loadNumber() { stmt(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)); }
  void loadArgument(int i) { stmt(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 8 * i); }
};

bool installFilter() {
  Filter f;
  f.stmt(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
  f.jump(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0);
  f.stmt(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS);
  f.loadNumber();
  // The x32 calls are refused as a whole.
  f.jump(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, 0, 1);
  f.stmt(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM);
  // The newer forms of clone and open the C library falls back from.
  for (long nr : {(long)__NR_clone3, (long)__NR_openat2}) {
    f.jump(BPF_JMP | BPF_JEQ | BPF_K, (unsigned)nr, 0, 1);
    f.stmt(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS);
  }
  // A thread may start, or a task that shares the worker's memory (as the leak checker's
  // tracer does); a process of its own may not. (Whatever starts runs under this filter too.)
  f.jump(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 4);
  f.loadArgument(0);
  f.jump(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD | CLONE_VM, 0, 1);
  f.stmt(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  f.stmt(BPF_RET | BPF_K, SECCOMP_RET_TRAP);
  // Files open for reading only.
  const struct {
    long number;
    int flags;
  } opens[] = {{__NR_open, 1}, {__NR_openat, 2}};
  for (const auto& o : opens) {
    f.loadNumber();
    f.jump(BPF_JMP | BPF_JEQ | BPF_K, (unsigned)o.number, 0, 4);
    f.loadArgument(o.flags);
    f.jump(BPF_JMP | BPF_JSET | BPF_K, WRITE_FLAGS, 0, 1);
    f.stmt(BPF_RET | BPF_K, SECCOMP_RET_TRAP);
    f.stmt(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  }
  f.loadNumber();
  for (const Refused& r : REFUSED) {
    if (r.number == __NR_clone || r.number == __NR_open || r.number == __NR_openat) continue;
    f.jump(BPF_JMP | BPF_JEQ | BPF_K, (unsigned)r.number, 0, 1);
    f.stmt(BPF_RET | BPF_K, SECCOMP_RET_TRAP);
  }
  f.stmt(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);

  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = onRefusedCall;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGSYS, &action, nullptr) != 0) return false;
  sock_fprog program;
  program.len = (unsigned short)f.code.size();
  program.filter = f.code.data();
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  return syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}
#endif
}

void zorW_Sandbox::refuse(const char* what, const char* object) {
  if (reportTo < 0 || reported >= MOST_REPORTS) return;
  reported = reported + 1;
  char line[1200];
  std::size_t at = 0;
  put(line, at, sizeof line, "refused ");
  put(line, at, sizeof line, what);
  put(line, at, sizeof line, " ");
  put(line, at, 1100, object);
  line[at++] = '\n';
  ssize_t written = ::write(reportTo, line, at);
  (void)written;
}

bool zorW_Sandbox::entered() { return inside != 0; }

bool zorW_Sandbox::enter(int reportFd) {
  reportTo = reportFd;
  inside = 1;
  nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
#ifdef ZOR_SECCOMP
  return installFilter();
#else
  return false;
#endif
}

// Gmsh's SystemCall, and whatever else in the worker would run a command through the shell.
// system(NULL) asks whether there is a shell: there is, so that the command itself comes here
// and is told by name.
extern "C" int system(const char* command) {
  if (!command) return 1;
  zorW_Sandbox::refuse("run", command);
  errno = EPERM;
  return -1;
}

extern "C" FILE* popen(const char* command, const char*) {
  zorW_Sandbox::refuse("run", command ? command : "");
  errno = EPERM;
  return nullptr;
}
