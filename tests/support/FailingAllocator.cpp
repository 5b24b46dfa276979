#include "FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
int countdown = 0;           // fails when it reaches zero
std::size_t failingSize = 0;  // fails the next allocation of this size
bool failed = false;

bool failNow(std::size_t size) {
  if (countdown > 0 && --countdown == 0) return failed = true;
  if (failingSize != 0 && size == failingSize) {
    failingSize = 0;
    return failed = true;
  }
  return false;
}

// Out of line, so the compiler does not pair a free with a new it can see.
[[gnu::noinline]] void release(void* p) { std::free(p); }
}

void FailingAllocator::failNth(int n) {
  countdown = n;
  failed = false;
}

void FailingAllocator::failSize(std::size_t size) {
  failingSize = size;
  failed = false;
}

bool FailingAllocator::disarm() {
  countdown = 0;
  failingSize = 0;
  return failed;
}

void* operator new(std::size_t size) {
  if (failNow(size)) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
