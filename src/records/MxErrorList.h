#pragma once
// Findings of the data check: one finding, and the fixed list of 100 that
// the model holds.
#include <array>

#include "records/MxRecord.h"

class CMxError : public CMxItem {
 public:
  CMxError() { Clear(); }

  void Clear();
  bool IsEmpty() const { return m_nCode == 0; }
  void Copy(const CMxError& other);
  void Set(int code, int tableId, int row, int column, int value1, int value2, int level, CMxRecord* row_object);

  int m_nRow = 0;
  int m_nColumn = 0;
  int m_nTableId = 0;
  int m_nCode = 0;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
  int m_nLevel = 0;  // 0 fatal, 1 warning
  CMxRecord* m_pRow = nullptr;  // not owned
};

class CMxErrorList : public CMxItem {
 public:
  static constexpr int kCapacity = 100;

  CMxErrorList() { Clear(); }

  void Clear();
  // Takes the first free entry; false (and the overflow flag set) when the list is full.
  bool Add(const CMxError& error);
  int GetCount() const;
  const CMxError& At(int index) const { return m_aEntries[index]; }

  int m_bOverflow = 0;

 private:
  std::array<CMxError, kCapacity> m_aEntries;
};
