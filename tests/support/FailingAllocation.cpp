/*
 * Replaces the global operator new and delete with malloc and free, and makes one chosen
 * allocation throw std::bad_alloc. FailAllocationAfter arms a countdown that operator new takes
 * down by one at each allocation, noting the size asked for; StopFailingAllocation disarms it and
 * tells whether the failure came. The state is shared by the whole process, so allocations of
 * other threads count too.
 */
#include "support/FailingAllocation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>

namespace {
// Below zero nothing is counted. Armed with 2, two allocations succeed and the third finds 0,
// throws and leaves -1, so the failure comes once.
std::atomic<long> g_allocationsBeforeFailure{-1};
std::atomic<bool> g_failureCame{false};
// Noted without allocating; a run longer than this notes its beginning.
std::array<std::size_t, 1 << 16> g_noted;
std::atomic<std::size_t> g_notedCount{0};
}  // namespace

namespace test_support {

void FailAllocationAfter(long count) {
  g_failureCame = false;
  g_notedCount = 0;
  // Set last: from here on operator new counts, and the flag and the notes must already be
  // cleared.
  g_allocationsBeforeFailure = count;
}

bool StopFailingAllocation() {
  g_allocationsBeforeFailure = -1;
  return g_failureCame.exchange(false);
}

// The vector made here is itself an allocation, so call this once the countdown is disarmed.
std::vector<std::size_t> AllocationsNoted() {
  return std::vector<std::size_t>(g_noted.begin(), g_noted.begin() + std::min(g_notedCount.load(), g_noted.size()));
}

}  // namespace test_support

// Every form of the plain operators is replaced, so that each pair meets
// (a sanitizer's own forms would not free what these give).
void* operator new(std::size_t size) {
  if (g_allocationsBeforeFailure.load(std::memory_order_relaxed) >= 0) {
    if (const std::size_t at = g_notedCount++; at < g_noted.size()) g_noted[at] = size;
    if (g_allocationsBeforeFailure.fetch_sub(1) == 0) {
      g_failureCame = true;
      throw std::bad_alloc();
    }
  }
  // malloc(0) may return null, which would look like a lack of memory.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    // Passing through the throwing form lets these allocations be counted and failed as well.
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
