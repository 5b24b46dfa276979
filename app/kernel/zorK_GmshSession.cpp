#include "zorK_GmshSession.h"

#include <gmsh.h>

// Gmsh's script reader empties its input buffer here (Gmsh exports it; its API has no call
// that does). A read that stops at an error leaves the rest of that file in the buffer, which
// neither finalize nor initialize empties: the next script read would take it for the start
// of its own file.
void gmsh_yyflush();

namespace {
void start() {
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::logger::start();
}

void stop() {
  try {
    gmsh::logger::stop();
    gmsh::finalize();
  } catch (...) {
  }
}

struct Session {
  Session() { start(); }
  ~Session() { stop(); }
};

Session& session() {
  static Session s;
  return s;
}
}

void zorK_GmshSession::ensure() { session(); }

void zorK_GmshSession::restart() {
  session();
  stop();
  gmsh_yyflush();
  start();
}
