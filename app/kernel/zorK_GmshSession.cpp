/*
 * Ties Gmsh's start and end to one function-local static, made by the first ensure().
 */
#include "zorK_GmshSession.h"

#include <gmsh.h>

namespace {
void start() {
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::logger::start();
}

void stop() {
  // An exception leaving the destructor would end the program through std::terminate.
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
