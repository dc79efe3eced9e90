#include "platform/BlockPool.h"

#include <array>
#include <cstddef>
#include <new>

namespace vorn {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
// A sanitizer build leaves every object to the general allocator, which
// then catches a row used after it was freed.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kLargestPooled = 0;
#else
constexpr std::size_t kLargestPooled = 1024;
#endif
constexpr std::size_t kClassCount = 1024 / kGrain;
constexpr std::size_t kBlockBytes = 256 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

// One list of freed slots and one partly carved block for each size class.
// Each thread has its own, so no lock is taken; a slot freed on another
// thread than the one that carved it joins that thread's list. The blocks are
// never given back: a freed model's memory serves the next one. The pool is
// trivially destructible, so that rows freed late in the program's exit
// still find it.
struct SizeClass {
  FreeSlot* freed = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  // The newest block; each block begins with a link to the one before, so
  // that all stay reachable (leak checkers see them as kept).
  void* blocks = nullptr;
};
thread_local std::array<SizeClass, kClassCount> t_classes;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* PoolAllocate(std::size_t size) {
  if (size == 0 || size > kLargestPooled) return ::operator new(size);
  const std::size_t index = ClassOf(size);
  SizeClass& sizeClass = t_classes[index];
  if (FreeSlot* slot = sizeClass.freed) {
    sizeClass.freed = slot->next;
    return slot;
  }
  const std::size_t slotBytes = (index + 1) * kGrain;
  if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < slotBytes) {
    char* block = static_cast<char*>(::operator new(kBlockBytes));
    new (block) void*(sizeClass.blocks);
    sizeClass.blocks = block;
    sizeClass.next = block + kGrain;
    sizeClass.end = block + kBlockBytes;
  }
  void* memory = sizeClass.next;
  sizeClass.next += slotBytes;
  return memory;
}

void PoolFree(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (size == 0 || size > kLargestPooled) {
    ::operator delete(memory);
    return;
  }
  SizeClass& sizeClass = t_classes[ClassOf(size)];
  sizeClass.freed = new (memory) FreeSlot{sizeClass.freed};
}

}  // namespace vorn
