#pragma once
// One slot of a table's rows held across changes of the rows, as a row being
// typed into is held: the store moves it as rows are inserted or removed
// above it, or as its row is put into another slot, so that it keeps naming
// the same row, and marks it gone when its row is removed or the table
// emptied. A row replaced in its slot (by an undo, a redo, or a copy put in)
// keeps it; so do rows added after the last.
class CMxRecord;
class CRowStore;

class CRowAnchor {
 public:
  CRowAnchor() = default;
  CRowAnchor(const CRowAnchor&) = delete;
  CRowAnchor& operator=(const CRowAnchor&) = delete;
  ~CRowAnchor() { Release(); }

  // Holds the slot of the store: a row, or a slot past the last row.
  void Hold(CRowStore& store, int index);
  // Lets the slot go; the anchor is then gone.
  void Release();
  // The slot now; -1 when its row was removed, or none is held.
  int Index() const { return m_nIndex; }
  bool IsGone() const { return m_nIndex < 0; }

 private:
  friend class CRowStore;
  CRowStore* m_pStore = nullptr;
  int m_nIndex = -1;
  // The row in the slot (compared, never read), by which a row moved to
  // another slot is followed.
  const CMxRecord* m_pRow = nullptr;
  // The removal of slots that made the anchor gone (see CRowStore::PutBack).
  unsigned m_nGoneWith = 0;
};
