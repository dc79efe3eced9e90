/*
 * Loads the /le rows from two archive forms. The document block flags each slot as empty or filled
 * and its rows are appended, while the auxiliary solver form holds data rows alone and overwrites
 * slots from 0 on.
 */
#include "tables/LeTable.h"

#include <memory>

#include "records/CardFormat.h"

namespace {

// No., version and the extra integer, then a and the second real: the
// archive of a row without D.
constexpr size_t kShortestRowBytes = 3 * 4 + 2 * 8;

}  // namespace

CLeTable::CLeTable() {
  m_strKeyword = "/le";
  m_strTag = "\"LE\"";
  SetColumns({"No.", "a", "D"}, {IdColumnWidth(), 10, 10});
}

void CLeTable::Serialize(vorn::CArchive& ar) {
  if (ar.IsStoring()) {
    CRowTable<CMxLe>::Serialize(ar);
    return;
  }
  const int count = ar.ReadInt32();
  ar.CheckCount(count, 4, "row");
  if (!CanHold(count)) throw TableFullError(m_strName);
  for (int i = 0; i < count; ++i) {
    // A zero flag is an empty slot, added as null so that later rows keep their places.
    if (ar.ReadInt32() == 0) {
      AddRow(nullptr);
      continue;
    }
    auto row = std::make_unique<CMxLe>();
    row->Serialize(ar);
    AddRow(row.release());
  }
}

void CLeTable::Serialize4H(vorn::CArchive& ar) {
  if (ar.IsStoring()) {
    std::vector<CMxLe*> rows;
    for (int i = 0; i < GetRowCount(); ++i) {
      CMxLe* row = At(i);
      if (row && !row->IsComment() && !row->IsEmpty()) rows.push_back(row);
    }
    ar.WriteInt32(static_cast<int>(rows.size()));
    for (CMxLe* row : rows) row->Serialize(ar);
    return;
  }
  const int count = ar.ReadInt32();
  ar.CheckCount(count, kShortestRowBytes, "region");
  // Rows replace slots 0 .. count - 1, so the limit is the table's size, not its free room.
  if (count > kMaxRows) throw TableFullError(m_strName);
  for (int i = 0; i < count; ++i) {
    auto row = std::make_unique<CMxLe>();
    row->Serialize(ar);
    // The new row is read in full before the old one goes, so a read that throws leaves slot i
    // intact.
    delete At(i);
    SetRow(i, row.release());
  }
}
