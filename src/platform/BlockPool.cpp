#include "platform/BlockPool.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

// Freed slots are kept in pages of their addresses, a stack of them: taking a
// slot reads the page, whose addresses lie side by side, and never the slot
// itself, so a model freed as a whole is carved again without waiting on the
// memory of each row in turn, as a list linked through the slots would. A
// page is a block of its own; when no memory is to be had for one, the freed
// slot itself serves as a small page.
struct FreePage {
  FreePage* previous;
  std::uint32_t count;
  std::uint32_t room;
  void** Slots() { return reinterpret_cast<void**>(this + 1); }
};
static_assert(sizeof(FreePage) <= kGrain);
constexpr std::size_t kPageBytes = 64 * 1024;
constexpr std::uint32_t kPageRoom = (kPageBytes - sizeof(FreePage)) / sizeof(void*);

// The pages of freed slots and one partly carved block for each size class.
// Each thread has its own, so no lock is taken; a slot freed on another
// thread than the one that carved it joins that thread's pages. The blocks
// are never given back: a freed model's memory serves the next one. The pool
// is trivially destructible, so that rows freed late in the program's exit
// still find it.
struct SizeClass {
  FreePage* freed = nullptr;  // the newest page
  void* sparePage = nullptr;  // an emptied page of its own, kept for the next
  char* next = nullptr;
  char* end = nullptr;
  // The newest block; each block begins with a link to the one before, so
  // that all stay reachable (leak checkers see them as kept).
  void* blocks = nullptr;
};
thread_local std::array<SizeClass, kClassCount> t_classes;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
std::size_t SlotBytes(std::size_t index) { return (index + 1) * kGrain; }

// A slot carved from the class's block, after a new block when it is used up.
[[gnu::noinline]] void* Carve(SizeClass& sizeClass, std::size_t slotBytes) {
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

// The slow paths, apart from the common ones below, which then save no registers.
[[gnu::noinline]] void* AllocateAfterPage(SizeClass& sizeClass, std::size_t index) {
  while (FreePage* page = sizeClass.freed) {
    if (page->count) return page->Slots()[--page->count];
    sizeClass.freed = page->previous;
    // A freed slot serving as a page is the last slot it stands for.
    if (page->room != kPageRoom) return page;
    ::operator delete(sizeClass.sparePage);
    sizeClass.sparePage = page;
  }
  return Carve(sizeClass, SlotBytes(index));
}

[[gnu::noinline]] void FreeIntoNewPage(SizeClass& sizeClass, std::size_t index, void* memory) noexcept {
  FreePage* page = sizeClass.freed;
  void* pageMemory = sizeClass.sparePage ? sizeClass.sparePage : ::operator new(kPageBytes, std::nothrow);
  sizeClass.sparePage = nullptr;
  if (!pageMemory) {
    sizeClass.freed = new (memory) FreePage{page, 0, static_cast<std::uint32_t>((SlotBytes(index) - sizeof(FreePage)) / sizeof(void*))};
    return;
  }
  page = sizeClass.freed = new (pageMemory) FreePage{page, 0, kPageRoom};
  page->Slots()[page->count++] = memory;
}

}  // namespace

void* PoolAllocate(std::size_t size) {
  // A size of 0 wraps round and goes to the general allocator too.
  if (size - 1 >= kLargestPooled) return ::operator new(size);
  const std::size_t index = ClassOf(size);
  SizeClass& sizeClass = t_classes[index];
  if (FreePage* page = sizeClass.freed; page && page->count) [[likely]]
    return page->Slots()[--page->count];
  return AllocateAfterPage(sizeClass, index);
}

void PoolFree(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (size - 1 >= kLargestPooled) {
    ::operator delete(memory);
    return;
  }
  const std::size_t index = ClassOf(size);
  SizeClass& sizeClass = t_classes[index];
  if (FreePage* page = sizeClass.freed; page && page->count != page->room) [[likely]] {
    page->Slots()[page->count++] = memory;
    return;
  }
  FreeIntoNewPage(sizeClass, index, memory);
}

}  // namespace vorn
