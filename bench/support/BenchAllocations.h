#ifndef BENCHALLOCATIONS_H
#define BENCHALLOCATIONS_H

// Counts every heap allocation of the benchmark program: each call of malloc, calloc, realloc
// and the aligned allocators, whoever makes it (our code, FOX, Xlib, libstdc++), and among
// them those made through operator new. Not counted in a sanitizer build, whose runtime owns
// malloc: available() is false there.
struct BenchAllocations {
  long mallocs = 0;
  long news = 0;

  static BenchAllocations now();
  static bool available();
};

#endif
