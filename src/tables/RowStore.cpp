/*
 * Shifts row pointers between slots of a paged array and keeps the slot numbers held by anchors in
 * step. InsertAt and RemoveAt first make the pages they need, then move the pointers, and correct
 * the anchors last through MoveAnchors, so an allocation that fails leaves rows and anchors as
 * they were. An anchor that loses its slot there gets index -1 and notes the removal count, by
 * which PutBack finds it again.
 */
#include "tables/RowStore.h"

#include <algorithm>

#include "tables/RowAnchor.h"

CRowStore::~CRowStore() {
  // An anchor may outlive the store, so its pointer back is cleared before the store's memory
  // goes.
  for (CRowAnchor* anchor : m_anchors) {
    anchor->m_pStore = nullptr;
    anchor->m_nIndex = -1;
  }
}

void CRowStore::Detach(CRowAnchor& anchor) { std::erase(m_anchors, &anchor); }

void CRowStore::MoveAnchors(int at, int removed, int shift) {
  // Counted before the loop, so that anchors marked gone below carry the number of this removal,
  // which PutBack compares.
  if (removed > 0) ++m_nRemovals;
  for (CRowAnchor* anchor : m_anchors) {
    int& index = anchor->m_nIndex;
    if (index < at) continue;
    if (index < at + removed || index + shift >= kMaxSlots) {
      index = -1;
      anchor->m_nGoneWith = m_nRemovals;
    } else {
      index += shift;
    }
  }
}

bool CRowStore::SetAtNewPage(int index, CMxRecord* row) {
  // A null needs no page, as GetAt reads a missing page as empty; the slot count still grows.
  if (row) {
    std::unique_ptr<Page>& page = m_pages[index / kPageSize];
    page = std::make_unique<Page>();
    page->fill(nullptr);
    (*page)[index % kPageSize] = row;
  }
  if (index >= m_nSize) m_nSize = index + 1;
  return true;
}

void CRowStore::MakePagesForMove(int first, int last, int shift) {
  for (int page = first / kPageSize; first <= last && page <= last / kPageSize; ++page) {
    // Nothing moves out of a page never stored into.
    if (!m_pages[page]) continue;
    const int from = std::max(first, page * kPageSize) + shift;
    const int to = std::min(last, page * kPageSize + kPageSize - 1) + shift;
    // One page can land in two: when slots 0..299 move by 100, page 0 goes to slots 100..355, in
    // pages 0 and 1.
    for (int target = from / kPageSize; target <= to / kPageSize; ++target) {
      if (m_pages[target]) continue;
      m_pages[target] = std::make_unique<Page>();
      m_pages[target]->fill(nullptr);
    }
  }
}

bool CRowStore::HoldsElsewhere(const CMxRecord* row, int index) const {
  for (int i = 0; i < m_nSize; ++i)
    if (i != index && GetAt(i) == row) return true;
  return false;
}

bool CRowStore::Put(int index, CMxRecord* row) {
  if (!SetAt(index, row)) return false;
  for (CRowAnchor* anchor : m_anchors) {
    if (anchor->m_nIndex < 0) continue;
    if (anchor->m_nIndex != index) {
      if (row && anchor->m_pRow == row) anchor->m_nIndex = index;
    } else if (anchor->m_pRow != row) {
      // While rows are closed up one by one, the old slot still holds the row; that tells a move
      // from a replacement.
      if (row && HoldsElsewhere(row, index))
        anchor->m_nIndex = -1;
      else
        anchor->m_pRow = row;
    }
  }
  return true;
}

bool CRowStore::PutBack(int index, CMxRecord* row) {
  if (!Put(index, row)) return false;
  for (CRowAnchor* anchor : m_anchors)
    if (row && anchor->m_nIndex < 0 && anchor->m_nGoneWith == m_nRemovals && anchor->m_pRow == row)
      anchor->m_nIndex = index;
  return true;
}

int CRowStore::InsertAt(int start, int count) {
  if (count <= 0 || start < 0 || start >= m_nSize) return m_nSize;
  if (m_nSize + count > kMaxSlots) return m_nSize;
  MakePagesForMove(start, m_nSize - 1, count);
  // From the top down, so that no pointer is overwritten before it has moved; RemoveAt goes upward
  // for the same reason.
  for (int i = m_nSize - 1; i >= start; --i) SetAt(i + count, GetAt(i));
  for (int i = start; i < start + count; ++i) SetAt(i, nullptr);
  MoveAnchors(start, 0, count);
  return m_nSize;
}

int CRowStore::RemoveAt(int start, int count) {
  if (count <= 0 || start < 0 || start >= m_nSize) return m_nSize;
  if (start + count > m_nSize) count = m_nSize - start;
  MakePagesForMove(start + count, m_nSize - 1, -count);
  for (int i = start; i < m_nSize - count; ++i) SetAt(i, GetAt(i + count));
  for (int i = m_nSize - count; i < m_nSize; ++i) SetAt(i, nullptr);
  m_nSize -= count;
  MoveAnchors(start, count, -count);
  return m_nSize;
}

void CRowStore::RemoveAll() {
  for (auto& page : m_pages) page.reset();
  m_nSize = 0;
  // A removed range of kMaxSlots covers every index, so each anchor still on a slot is marked
  // gone.
  MoveAnchors(0, kMaxSlots, 0);
}

void CRowStore::SwapRows(CRowStore& other) noexcept {
  std::swap(m_pages, other.m_pages);
  std::swap(m_nSize, other.m_nSize);
  MoveAnchors(0, kMaxSlots, 0);
  other.MoveAnchors(0, kMaxSlots, 0);
}

bool CRowStore::CutEmptyTail(int size) {
  if (GetLast() >= size) return false;
  m_nSize = std::min(m_nSize, std::max(size, 0));
  return true;
}

int CRowStore::GetLast() const {
  for (int i = m_nSize - 1; i >= 0; --i)
    if (GetAt(i)) return i;
  return -1;
}
