#ifndef BENCHPROCESSCLOCK_H
#define BENCHPROCESSCLOCK_H

// The clocks of the benchmarks whose work runs partly in a worker process (the Gmsh worker that
// reads and writes mesh files), in seconds.
class BenchProcessClock {
public:
  // This process's CPU time (user and system) and that of the children it has waited for.
  static double cpuSeconds();
  // The steady clock.
  static double wallSeconds();
};

#endif
