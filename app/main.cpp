/*
 * Hands the command line to the host program and returns its result.
 */
#include "zorG_HostProgram.h"

int main(int argc, char** argv) {
  zorG_HostProgram program;
  return program.run(argc, argv);
}
