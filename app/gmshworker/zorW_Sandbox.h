#ifndef ZORW_SANDBOX_H
#define ZORW_SANDBOX_H

// What the worker lets a file it reads ask of the system. A .geo file is a program: it can
// ask Gmsh to run commands (SystemCall), to write files (Printf > "file", Save, Print), to
// make folders, rename or remove files. Once entered, the worker does none of that: a file
// opened for writing is /dev/null instead (the program goes on, its output goes nowhere), any
// other such request fails as a call the system does not permit, and each is reported
// (zorK_GmshReport::REFUSED: "run COMMAND", "write PATH", ...), up to twenty in all.
//
// Two layers: the worker's own system() and popen() stand in for the C library's and refuse
// by name (Gmsh's SystemCall goes through system()); a seccomp filter, where the kernel has
// one for this processor, refuses at the system call whatever else would start a program or
// change a file, naming the call's path.
class zorW_Sandbox {
public:
  // From here on, for the whole process; reports go to reportFd. False when the filter cannot
  // be put in place (then only the stand-ins refuse, and a .geo file is not read).
  static bool enter(int reportFd);
  static bool entered();
  // Reports a refusal: what ("run", "write", ...) and its object. Safe in a signal handler.
  static void refuse(const char* what, const char* object);
};

#endif
