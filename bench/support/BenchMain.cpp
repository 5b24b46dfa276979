// The main of every benchmark program: Google Benchmark's options, then the toolkit's
// application on the display (DISPLAY; scripts/bench runs under Xvfb when there is none).
#include "BenchModule.h"

#include "toolkit/KUIApp.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KUIApp* app = new KUIApp("zorbench", "ZOR");
  int foxArgc = 1;
  app->init(foxArgc, argv);
  app->create();
  benchmark::RunSpecifiedBenchmarks();
  BenchModule::down();
  benchmark::Shutdown();
  delete app;
  return 0;
}
