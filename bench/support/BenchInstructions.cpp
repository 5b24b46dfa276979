#include "BenchInstructions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>

#if ZOR_BENCH_CALLGRIND
#include <valgrind/callgrind.h>
#endif

namespace {
const char* dumpFolder() {
  const char* folder = std::getenv("ZOR_BENCH_CALLGRIND_DIR");
  return folder && *folder ? folder : nullptr;
}

// The count in one dump: its "summary:" line (or "totals:", which later formats write).
double countIn(const std::string& path) {
  double count = 0;
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
      const char* value = nullptr;
      if (std::strncmp(line, "summary:", 8) == 0) value = line + 8;
      if (std::strncmp(line, "totals:", 7) == 0) value = line + 7;
      if (value) count = std::strtod(value, nullptr);
    }
    std::fclose(f);
  }
  return count;
}
}  // namespace

bool BenchInstructions::available() {
#if ZOR_BENCH_CALLGRIND
  return RUNNING_ON_VALGRIND && dumpFolder();
#else
  return false;
#endif
}

void BenchInstructions::start() {
#if ZOR_BENCH_CALLGRIND
  if (available()) CALLGRIND_ZERO_STATS;
#endif
}

void BenchInstructions::stop() {
#if ZOR_BENCH_CALLGRIND
  if (available()) CALLGRIND_DUMP_STATS;
#endif
}

double BenchInstructions::lastCount() {
  if (!available()) return 0;
  // The folder holds only the dump just written: take every file in it (none is left behind).
  double count = 0;
  DIR* dir = opendir(dumpFolder());
  if (!dir) return 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string path = std::string(dumpFolder()) + "/" + entry->d_name;
    count += countIn(path);
    std::remove(path.c_str());
  }
  closedir(dir);
  return count;
}
