#pragma once
// Findings of the data check: one finding, and the fixed list of 100 that
// the model holds.
#include <array>
#include <string>

#include "records/MxRecord.h"

class CMxError : public CMxItem {
 public:
  enum Level { kFatal = 0, kWarning = 1 };

  CMxError() { Clear(); }

  // Every field but the level to zero; the entry is then free.
  void Clear();
  bool IsEmpty() const { return m_nCode == 0; }
  // Every field but the level.
  void Copy(const CMxError& other);
  void Set(int code, int tableId, int row, int column, int value1, int value2, int level, CMxRecord* rowObject);

  // itemName 1: the item name of the code; 0: its message with the two
  // values in place of its "%d" placeholders. A code the catalogue does not
  // hold gives "???" and "原因不明のエラーです". Returns `text`.
  std::string& GetText(std::string& text, int itemName) const;

  int m_nRow = 0;
  int m_nColumn = 0;
  int m_nTableId = 0;
  int m_nCode = 0;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
  int m_nLevel = kFatal;
  CMxRecord* m_pRow = nullptr;  // not owned
};

class CMxErrorList : public CMxItem {
 public:
  static constexpr int kCapacity = 100;

  CMxErrorList() { Clear(); }

  void Clear();
  // Stores the finding in the first free entry and returns its index; -1,
  // with nothing stored and the overflow flag set, when every entry is used.
  int Add(int code, int tableId, int row, int column, int value1, int value2, int level, CMxRecord* rowObject);
  // Used entries, from entry 0 up to the first free one.
  int GetCount() const;
  // Used entries of the level.
  int CountLevel(int level) const;
  // Entry i for 0 <= i < 100, else null.
  CMxError* GetAt(int index);
  const CMxError* GetAt(int index) const;

  int m_bOverflow = 0;

 private:
  std::array<CMxError, kCapacity> m_aEntries;
};

// The catalogue of the findings' texts: item name and message of a code,
// null when the catalogue holds no entry for it.
struct CatalogueText {
  const char* item;
  const char* message;
};
const CatalogueText* FindCatalogueText(int code);
