#include "tables/DForceTable.h"

#include <cmath>
#include <memory>

#include "tables/QuakeTable.h"
#include "records/CardFormat.h"

CDForceTable::CDForceTable() {
  m_strKeyword = "/dforce";
  m_strTag = "\"DFORCE\"";
  const int id = IdColumnWidth();
  SetColumns({"No.", "FID", "Dir", "Mult", "End", "Inc"}, {id, id, 3, id, id, id});
}

int CDForceTable::ColumnLayout(int full) {
  // Printed columns beyond the grid's six take the number-column width.
  std::vector<int> widths = m_aWidths;
  const int id = IdColumnWidth();
  widths.resize(11, id);
  return SetPrintColumns(full, 11, 9, widths);
}

int CDForceTable::ReadText(vorn::CTextArchive& ar, std::string& line) {
  if (ar.IsStoring()) return 0;
  CMxDForce* previous = nullptr;  // the last data row appended, a merge target
  for (;;) {
    auto row = std::make_unique<CMxDForce>();
    // A data card is read in place and leaves `line` as it was, any other
    // line is copied into it: left not empty here, `line` tells an empty line.
    line.assign(1, ' ');
    if (!row->ReadCard(ar, line)) break;
    // A blank line adds no row, and no later card joins a row before it.
    if (row->IsEmpty()) {
      previous = nullptr;
      continue;
    }
    const bool isData = !line.empty() && !row->IsComment();
    if (isData && previous && previous->MergeDir(*row)) continue;
    if (!AddRow(row.get())) throw TableFullError(m_strName);
    CMxDForce* appended = row.release();
    previous = isData ? appended : nullptr;
  }
  return IsKeywordLine(line) ? 1 : 0;
}

int CDForceTable::ReadTagged(vorn::CTextArchive& ar, std::string& line) { return PassTaggedSection(ar, line); }

double CDForceTable::GetMaxAbsValue() const { return MaxAbsMultiplier(*this); }
