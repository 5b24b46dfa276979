#ifndef FAILINGALLOCATOR_H
#define FAILINGALLOCATOR_H

#include <cstddef>

// A global operator new that fails on purpose, for the test programs linked with
// FailingAllocator.cpp (it replaces the allocator of the whole program).
namespace FailingAllocator {
// The n-th allocation from now throws std::bad_alloc (n >= 1); the others succeed.
void failNth(int n);
// The next allocation of exactly size bytes throws std::bad_alloc.
void failSize(std::size_t size);
// No failure armed any more; true when the armed one had happened.
bool disarm();
}

#endif
