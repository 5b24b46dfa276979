/*
 * Creates the one application after the command line is parsed and deletes it after the last test.
 * The helpers dereference theApp unchecked, so they may be called only while tests run, not from
 * static initialisers.
 */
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

bool fireTimeout(FXObject* target, FXSelector id) {
  if (!theApp->hasTimeout(target, id)) return false;
  theApp->removeTimeout(target, id);
  target->handle(theApp, FXSEL(SEL_TIMEOUT, id), nullptr);
  return true;
}
