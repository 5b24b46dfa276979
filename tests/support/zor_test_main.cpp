#include "zor_test_support.h"

#include <gtest/gtest.h>

namespace {
KUIApp* theApp = nullptr;
}

KUIApp& zorTestApp() { return *theApp; }

void settle() { theApp->settle(); }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // listing needs no display
  theApp = new KUIApp("zortest", "ZOR");
  theApp->init(argc, argv);
  theApp->create();
  int result = RUN_ALL_TESTS();
  delete theApp;
  return result;
}

void pumpFor(int ms) {
  FXlong until = FXThread::time() + (FXlong)ms * 1000000;
  while (FXThread::time() < until) {
    if (!theApp->runOneEvent(false)) FXThread::sleep(1000000);
  }
}
