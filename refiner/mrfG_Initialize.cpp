/*
 * Counts nested calls: after two initializes the first finalize only lowers the counter, and the
 * second deletes the toolset.
 */
#include "refiner/mrfG_Initialize.h"
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

namespace {
int refinerInitCount = 0;
}

void mrfG_initialize(int& count) {
  if (refinerInitCount++ == 0) ++count;
}

void mrfG_finalize(int& count) {
  if (--refinerInitCount != 0) return;
  --count;
  delete omi_SingletonBase<mrfG_MeshRefinerToolsetGui>::instance;
  omi_SingletonBase<mrfG_MeshRefinerToolsetGui>::instance = nullptr;
}
