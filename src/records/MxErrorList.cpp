#include "records/MxErrorList.h"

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

void CMxErrorList::Clear() {
  for (CMxError& e : m_aEntries) e.Clear();
  m_bOverflow = 0;
}

bool CMxErrorList::Add(const CMxError& error) {
  for (CMxError& e : m_aEntries) {
    if (!e.IsEmpty()) continue;
    e.Copy(error);
    e.m_nLevel = error.m_nLevel;
    return true;
  }
  m_bOverflow = 1;
  return false;
}

int CMxErrorList::GetCount() const {
  int count = 0;
  while (count < kCapacity && !m_aEntries[count].IsEmpty()) ++count;
  return count;
}
