#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/BlockPool.h"

using namespace vorn;

namespace {

// A sanitizer build leaves all memory to the general allocator.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

bool Aligned(const void* memory) { return reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t) == 0; }

}  // namespace

// Many objects of mixed sizes, small and beyond the pooled ones: each gets
// its own aligned memory that holds what is written into it until it is
// freed; freed memory is given out again.
TEST(BlockPool, GivesSeparateAlignedMemoryAndReusesIt) {
  const std::size_t sizes[] = {1, 16, 17, 88, 144, 440, 1024, 1025, 5000};
  struct Held {
    unsigned char* memory;
    std::size_t size;
    unsigned char fill;
  };
  std::vector<Held> held;
  for (int round = 0; round < 2000; ++round) {
    for (std::size_t size : sizes) {
      auto* memory = static_cast<unsigned char*>(PoolAllocate(size));
      ASSERT_TRUE(Aligned(memory)) << size;
      const auto fill = static_cast<unsigned char>(held.size());
      std::memset(memory, fill, size);
      held.push_back({memory, size, fill});
    }
  }
  std::set<unsigned char*> distinct;
  for (const Held& h : held) {
    distinct.insert(h.memory);
    for (std::size_t i = 0; i < h.size; ++i) ASSERT_EQ(h.memory[i], h.fill) << h.size;
  }
  EXPECT_EQ(distinct.size(), held.size());

  void* freed = held[3].memory;  // 88 bytes
  PoolFree(freed, 88);
  void* again = PoolAllocate(81);  // the same size class
  if (kPooled) {
    EXPECT_EQ(again, freed);
  }
  PoolFree(again, 81);
  for (const Held& h : held)
    if (h.memory != freed) PoolFree(h.memory, h.size);
  PoolFree(nullptr, 88);
}

// Memory allocated on one thread may be freed on another.
TEST(BlockPool, FreesAcrossThreads) {
  std::vector<void*> made(1000);
  std::thread maker([&] {
    for (void*& memory : made) memory = PoolAllocate(104);
  });
  maker.join();
  for (void* memory : made) std::memset(memory, 0x5A, 104);
  for (void* memory : made) PoolFree(memory, 104);
  void* again = PoolAllocate(104);
  if (kPooled) {
    EXPECT_EQ(again, made.back());
  }
  PoolFree(again, 104);
}

// A whole model's rows freed at once, more than one page of freed slots
// holds: every slot is given out again once, the last freed first, before
// any new memory.
TEST(BlockPool, ManyFreedSlotsAreEachGivenOutAgainOnce) {
  constexpr std::size_t kSize = 200;
  std::vector<void*> made(20000);
  for (void*& memory : made) memory = PoolAllocate(kSize);
  for (void* memory : made) PoolFree(memory, kSize);
  std::vector<void*> again(made.size());
  for (void*& memory : again) memory = PoolAllocate(kSize);
  if (kPooled) {
    EXPECT_EQ(again.front(), made.back());
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()), std::set<void*>(made.begin(), made.end()));
  }
  EXPECT_EQ(std::set<void*>(again.begin(), again.end()).size(), again.size());
  for (void* memory : again) PoolFree(memory, kSize);
}

// Rows made on one thread and freed on another, as a model read on the
// workers and freed on the main thread: a later round of making on the first
// thread takes the freed slots again rather than fresh memory, round after
// round (all but the one page of slots the freeing thread keeps in hand).
TEST(BlockPool, SlotsFreedOnAnotherThreadServeTheMakerAgain) {
  constexpr std::size_t kSize = 328;
  constexpr std::size_t kCount = 60000;
  std::vector<void*> previous;
  for (int round = 0; round < 3; ++round) {
    std::vector<void*> made(kCount);
    std::thread maker([&] {
      for (void*& memory : made) memory = PoolAllocate(kSize);
    });
    maker.join();
    if (kPooled && !previous.empty()) {
      const std::set<void*> before(previous.begin(), previous.end());
      std::size_t reused = 0;
      for (void* memory : made) reused += before.count(memory);
      EXPECT_GE(reused, kCount - 10000) << "round " << round;
    }
    EXPECT_EQ(std::set<void*>(made.begin(), made.end()).size(), made.size());
    for (void* memory : made) PoolFree(memory, kSize);
    previous = made;
  }
}
