/*
 * Replaces the C allocation functions and operators new and delete of the whole process with
 * versions that count a call and pass the request on to glibc. Two totals are kept, and now()
 * copies both, so the allocations made by some code are the difference of two snapshots. A request
 * through operator new goes on through malloc and so adds to both totals. In an address sanitizer
 * build the replacements are left out and both totals stay 0.
 */
#include "BenchAllocations.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZOR_BENCH_COUNTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOR_BENCH_COUNTS 0
#endif
#endif
#ifndef ZOR_BENCH_COUNTS
#define ZOR_BENCH_COUNTS 1
#endif

namespace {
// Constant-initialized, so calls made before main, by static constructors elsewhere, are counted
// too. Relaxed order is enough because nothing but the totals themselves is read through them.
std::atomic<long> mallocCalls{0};
std::atomic<long> newCalls{0};
}  // namespace

BenchAllocations BenchAllocations::now() {
  BenchAllocations a;
  a.mallocs = mallocCalls.load(std::memory_order_relaxed);
  a.news = newCalls.load(std::memory_order_relaxed);
  return a;
}

bool BenchAllocations::available() { return ZOR_BENCH_COUNTS != 0; }

#if ZOR_BENCH_COUNTS
// The C allocator, replaced for the whole process (the shared libraries' calls come here too)
// and passed on to glibc's own.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
// Counted once, inside memalign. The error comes back as the return value, and on failure *out
// keeps its old value.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  void* p = memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}

namespace {
void* newed(std::size_t size) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which operator new would take for a failure, so an empty request
  // asks for one byte.
  return std::malloc(size ? size : 1);
}
// Out of line, so that the compiler does not pair the replaced new and delete up itself.
__attribute__((noinline)) void released(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = newed(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = newed(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return newed(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return newed(size); }
void operator delete(void* p) noexcept { released(p); }
void operator delete[](void* p) noexcept { released(p); }
void operator delete(void* p, std::size_t) noexcept { released(p); }
void operator delete[](void* p, std::size_t) noexcept { released(p); }
#endif
