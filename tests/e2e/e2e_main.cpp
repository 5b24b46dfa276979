// The end-to-end tests' main: gtest's, and --bless, which makes the tests that compare a run
// with a committed file write the run's result over it (--bless-docs: the files of docs/ alone).
#include "ZorhostRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* env = std::getenv("ZOR_BLESS");
  bool all = env && std::strcmp(env, "1") == 0;
  bool docs = env && std::strcmp(env, "docs") == 0;
  for (int i = 1; i < argc; ++i) {
    all = all || std::strcmp(argv[i], "--bless") == 0;
    docs = docs || std::strcmp(argv[i], "--bless-docs") == 0;
  }
  setBlessing(all, all || docs);
  return RUN_ALL_TESTS();
}
