#pragma once
// Sparse array of row pointers inside every table: 256 pages of 256 slots,
// each page allocated when first stored into. The store does not own the rows.
// Rows held by anchors (CRowAnchor) are followed through every insertion and
// removal of slots.
#include <array>
#include <memory>
#include <vector>

class CMxRecord;
class CRowAnchor;

class CRowStore {
 public:
  static constexpr int kPageSize = 256;
  static constexpr int kMaxSlots = 65536;

  CRowStore() = default;
  CRowStore(const CRowStore&) = delete;
  CRowStore& operator=(const CRowStore&) = delete;
  // The anchors still held are gone with the store.
  ~CRowStore();

  CMxRecord* GetAt(int index) const {
    if (index < 0 || index >= m_nSize) return nullptr;
    const Page* page = m_pages[index / kPageSize].get();
    return page ? (*page)[index % kPageSize] : nullptr;
  }
  // Stores the pointer (null allowed). An index outside 0..65535 is ignored
  // and reported by a false result.
  bool SetAt(int index, CMxRecord* row) {
    if (index < 0 || index >= kMaxSlots) return false;
    Page* page = m_pages[index / kPageSize].get();
    if (!page) return SetAtNewPage(index, row);
    (*page)[index % kPageSize] = row;
    if (index >= m_nSize) m_nSize = index + 1;
    return true;
  }
  bool Add(CMxRecord* row) { return SetAt(m_nSize, row); }
  // SetAt for the store's user, who may close rows up slot by slot: an
  // anchor follows its row into another slot, and is gone when a row moved
  // in from another slot takes its own; a row put in that the store does not
  // hold elsewhere (a copy, a new row, none) replaces its row in place.
  bool Put(int index, CMxRecord* row);
  // Put for a row that the last removal of slots took out, given back by the
  // change that an exception stopped: the anchors that the removal marked
  // gone with the row follow it again.
  bool PutBack(int index, CMxRecord* row);
  int GetSize() const { return m_nSize; }
  // Opens count empty slots at start (only below the slot count). Refused,
  // with the store unchanged, when rows would be pushed past the last slot.
  // Both this and RemoveAt either move every row or, when memory for a page
  // runs short, none.
  int InsertAt(int start, int count);
  int RemoveAt(int start, int count);
  void RemoveAll();
  // Ends the slots at `size` when every slot from there on is empty; anchors
  // on those slots keep them, past the last row. False, with nothing
  // changed, when a row is left there.
  bool CutEmptyTail(int size);
  // Exchanges the rows with those of the other store; the anchors of both
  // are gone, as when the stores are emptied. Nothing here allocates.
  void SwapRows(CRowStore& other) noexcept;
  int GetLast() const;
  bool PageExists(int page) const { return page >= 0 && page < kPageSize && m_pages[page] != nullptr; }

  // The anchors that follow the slots (see CRowAnchor::Hold and Release).
  void Attach(CRowAnchor& anchor) { m_anchors.push_back(&anchor); }
  void Detach(CRowAnchor& anchor);

 private:
  // Anchors at or after `at` move by `shift` slots; those on the removed
  // slots at .. at + removed - 1, or pushed past the last slot, are gone.
  void MoveAnchors(int at, int removed, int shift);
  // Whether a slot other than `index` holds the row.
  bool HoldsElsewhere(const CMxRecord* row, int index) const;

  // SetAt where the slot's page is not yet made.
  bool SetAtNewPage(int index, CMxRecord* row);
  // Makes the pages that the rows of slots first .. last land in when they
  // move by `shift` slots, before any of them moves.
  void MakePagesForMove(int first, int last, int shift);

  using Page = std::array<CMxRecord*, kPageSize>;
  std::array<std::unique_ptr<Page>, kMaxSlots / kPageSize> m_pages;
  int m_nSize = 0;
  std::vector<CRowAnchor*> m_anchors;
  // Counts the removals of slots; an anchor notes the one it went with.
  unsigned m_nRemovals = 0;
};
