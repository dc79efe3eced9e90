/*
 * Collects check results in a fixed array and turns their codes into text from the message
 * catalogue. Add fills the first empty slot, and counting stops at the first empty one, so entries
 * must stay packed from index 0.
 */
#include "records/MxErrorList.h"

#include <string_view>

namespace {

// The message with value1 and value2 in place of its first and second "%d";
// the catalogue's messages hold no other directive.
std::string FillPlaceholders(std::string_view message, int value1, int value2) {
  const int values[2] = {value1, value2};
  int used = 0;
  std::string text;
  for (size_t i = 0; i < message.size(); ++i) {
    // With 3 and 7, "%d of %d" becomes "3 of 7". A third "%d" or a "%" at the very end is copied
    // as it stands.
    if (message[i] == '%' && i + 1 < message.size() && message[i + 1] == 'd' && used < 2) {
      text += std::to_string(values[used++]);
      ++i;
      continue;
    }
    text += message[i];
  }
  return text;
}

}  // namespace

void CMxError::Clear() {
  m_nRow = m_nColumn = m_nTableId = m_nCode = m_nValue1 = m_nValue2 = 0;
  m_pRow = nullptr;
}

void CMxError::Copy(const CMxError& o) {
  m_nRow = o.m_nRow;
  m_nColumn = o.m_nColumn;
  m_nTableId = o.m_nTableId;
  m_nCode = o.m_nCode;
  m_nValue1 = o.m_nValue1;
  m_nValue2 = o.m_nValue2;
  m_pRow = o.m_pRow;
}

void CMxError::Set(int code, int tableId, int row, int column, int value1, int value2, int level,
                   CMxRecord* rowObject) {
  m_nCode = code;
  m_nTableId = tableId;
  m_nRow = row;
  m_nColumn = column;
  m_nValue1 = value1;
  m_nValue2 = value2;
  m_nLevel = level;
  m_pRow = rowObject;
}

// Nonzero itemName asks for the item's name, zero for the filled-in message. A code the catalogue
// lacks gets a fixed fallback text. The caller's string is overwritten and returned.
std::string& CMxError::GetText(std::string& text, int itemName) const {
  const CatalogueText* entry = FindCatalogueText(m_nCode);
  if (itemName)
    text = entry ? entry->item : "???";
  else
    text = entry ? FillPlaceholders(entry->message, m_nValue1, m_nValue2) : "原因不明のエラーです";
  return text;
}

void CMxErrorList::Clear() {
  // The overflow flag stays set until this call.
  m_bOverflow = 0;
  for (CMxError& e : m_aEntries) e.Clear();
}

int CMxErrorList::Add(int code, int tableId, int row, int column, int value1, int value2, int level,
                      CMxRecord* rowObject) {
  for (int i = 0; i < kCapacity; ++i) {
    if (!m_aEntries[i].IsEmpty()) continue;
    m_aEntries[i].Set(code, tableId, row, column, value1, value2, level, rowObject);
    return i;
  }
  // With every slot taken the new error is dropped; the flag and the -1 are its only trace.
  m_bOverflow = 1;
  return -1;
}

int CMxErrorList::GetCount() const {
  int count = 0;
  while (count < kCapacity && !m_aEntries[count].IsEmpty()) ++count;
  return count;
}

int CMxErrorList::CountLevel(int level) const {
  int count = 0;
  // Bounded by GetCount, so levels in empty slots are not counted.
  for (int i = 0; i < GetCount(); ++i) count += m_aEntries[i].m_nLevel == level ? 1 : 0;
  return count;
}

CMxError* CMxErrorList::GetAt(int index) {
  // Checked against the capacity, not the count: an index past the last entry but below kCapacity
  // yields an empty entry, not null.
  return index >= 0 && index < kCapacity ? &m_aEntries[index] : nullptr;
}

const CMxError* CMxErrorList::GetAt(int index) const {
  return index >= 0 && index < kCapacity ? &m_aEntries[index] : nullptr;
}
