#ifndef BENCHINSTRUCTIONS_H
#define BENCHINSTRUCTIONS_H

// Instructions the program executes, counted by callgrind: available only when the program runs
// under `valgrind --tool=callgrind` with ZOR_BENCH_CALLGRIND_DIR naming an empty folder that
// callgrind writes its dumps to (--callgrind-out-file=$ZOR_BENCH_CALLGRIND_DIR/dump). This
// machine's kernel gives no hardware counters (perf stat reports instructions "not supported"),
// so callgrind counts them; the CPU times of such a run are callgrind's, not the program's.
class BenchInstructions {
public:
  static bool available();
  // Sets the count to zero.
  static void start();
  // Ends the counted run: callgrind writes its count out.
  static void stop();
  // The count of the last run between start() and stop(), read back from callgrind's dump
  // (which is removed); 0 when not available. Reading is not counted.
  static double lastCount();
};

#endif
