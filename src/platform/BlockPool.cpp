#include "platform/BlockPool.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <type_traits>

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

// The page of freed slots being filled or emptied and one partly carved
// block for each size class. Each thread has its own, so no lock is taken
// for a slot; a slot freed on another thread than the one that carved it
// joins that thread's page. The blocks are never given back: a freed model's
// memory serves the next one. The pool is trivially destructible, so that
// rows freed late in the program's exit still find it.
struct SizeClass {
  FreePage* freed = nullptr;  // linked to nothing while the thread holds it
  void* sparePage = nullptr;  // an emptied page of its own, kept for the next
  char* next = nullptr;
  char* end = nullptr;
  // The newest block; each block begins with a link to the one before, so
  // that all stay reachable (leak checkers see them as kept).
  void* blocks = nullptr;
};
thread_local std::array<SizeClass, kClassCount> t_classes;

// Full pages of freed slots, shared by the threads: rows made on the worker
// threads and freed with their model on the main thread are carved again by
// whichever thread makes rows next, rather than each thread carving fresh
// memory while the others hold freed slots it never sees. A lock is taken
// once for a page of thousands of slots.
struct Depot {
  std::mutex mutex;
  FreePage* pages = nullptr;  // a stack linked through `previous`
  std::atomic<bool> holdsPages{false};
};
// Ready before any code runs and never torn down, as the threads' pools are
// not: a row freed late in the program's exit still finds its depot.
static_assert(std::is_trivially_destructible_v<Depot>);
constinit Depot g_depots[kClassCount];
Depot& DepotOf(std::size_t index) { return g_depots[index]; }

void PutInDepot(std::size_t index, FreePage* page) {
  Depot& depot = DepotOf(index);
  std::lock_guard<std::mutex> lock(depot.mutex);
  page->previous = depot.pages;
  depot.pages = page;
  depot.holdsPages.store(true, std::memory_order_relaxed);
}

FreePage* TakeFromDepot(std::size_t index) {
  Depot& depot = DepotOf(index);
  if (!depot.holdsPages.load(std::memory_order_relaxed)) return nullptr;
  std::lock_guard<std::mutex> lock(depot.mutex);
  FreePage* page = depot.pages;
  if (!page) return nullptr;
  depot.pages = page->previous;
  depot.holdsPages.store(depot.pages != nullptr, std::memory_order_relaxed);
  page->previous = nullptr;
  return page;
}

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

// The paths PoolAllocate leaves for a call of their own: a page to take
// from the depot or to drop, and a new block.
[[gnu::noinline]] void* AllocateSlowly(SizeClass& sizeClass, std::size_t index) {
  for (;;) {
    FreePage* page = sizeClass.freed;
    if (!page && !(page = sizeClass.freed = TakeFromDepot(index))) break;
    if (page->count) return page->Slots()[--page->count];
    sizeClass.freed = nullptr;
    // A freed slot serving as a page is the last slot it stands for.
    if (page->room != kPageRoom) return page;
    ::operator delete(sizeClass.sparePage);
    sizeClass.sparePage = page;
  }
  return Carve(sizeClass, SlotBytes(index));
}

}  // namespace

void* PoolAllocate(std::size_t size) {
  if (size == 0 || size > kLargestPooled) return ::operator new(size);
  const std::size_t index = ClassOf(size);
  SizeClass& sizeClass = t_classes[index];
  // A slot this thread freed, else the next of its block while no other
  // thread has left freed slots in the depot.
  if (FreePage* page = sizeClass.freed; page && page->count) return page->Slots()[--page->count];
  const std::size_t slotBytes = SlotBytes(index);
  if (!sizeClass.freed && static_cast<std::size_t>(sizeClass.end - sizeClass.next) >= slotBytes &&
      !DepotOf(index).holdsPages.load(std::memory_order_relaxed)) {
    void* memory = sizeClass.next;
    sizeClass.next += slotBytes;
    return memory;
  }
  return AllocateSlowly(sizeClass, index);
}

void PoolFree(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (size == 0 || size > kLargestPooled) {
    ::operator delete(memory);
    return;
  }
  const std::size_t index = ClassOf(size);
  SizeClass& sizeClass = t_classes[index];
  FreePage* page = sizeClass.freed;
  if (!page || page->count == page->room) {
    if (page) PutInDepot(index, page);
    void* pageMemory = sizeClass.sparePage ? sizeClass.sparePage : ::operator new(kPageBytes, std::nothrow);
    sizeClass.sparePage = nullptr;
    if (!pageMemory) {
      sizeClass.freed = new (memory) FreePage{nullptr, 0, static_cast<std::uint32_t>((SlotBytes(index) - sizeof(FreePage)) / sizeof(void*))};
      return;
    }
    page = sizeClass.freed = new (pageMemory) FreePage{nullptr, 0, kPageRoom};
  }
  page->Slots()[page->count++] = memory;
}

}  // namespace vorn
