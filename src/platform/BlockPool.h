#pragma once
// Memory for the many small objects of a model (its rows), carved from large
// blocks: a model of hundreds of thousands of rows would otherwise cost one
// trip through the general allocator for each row, on every open and read,
// and as many again to free them.
#include <cstddef>

namespace vorn {

// `size` bytes, aligned as operator new aligns them. Sizes above a few
// hundred bytes go to the general allocator.
void* PoolAllocate(std::size_t size);
// Gives back what PoolAllocate gave for the same size.
void PoolFree(void* memory, std::size_t size) noexcept;

}  // namespace vorn
