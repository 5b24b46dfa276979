// The end-to-end tests' main: gtest's, and --bless, which makes the tests that compare a run
// with a committed file write the run's result over it.
#include "ZorhostRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* env = std::getenv("ZOR_BLESS");
  bool bless = env && std::strcmp(env, "1") == 0;
  for (int i = 1; i < argc; ++i) bless = bless || std::strcmp(argv[i], "--bless") == 0;
  setBlessing(bless);
  return RUN_ALL_TESTS();
}
