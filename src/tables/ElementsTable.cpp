/*
 * Keeps the line elements, where one row stands for a whole series of elements and their end
 * nodes. Lookups and reference queries ask the row indexes rather than walk the rows, and
 * ElementOfRow then works out the end nodes of one element from its place in the series. A merge
 * import takes two calls that share g_ElementImportMap: ImportMatch fills it with the help of
 * g_NodeImportMap, which must be filled by then, and ImportRebuild uses it up and clears it.
 */
#include "tables/ElementsTable.h"

#include <algorithm>

#include "tables/ElementImportMap.h"
#include "tables/ImportRenumber.h"
#include "tables/NodeImportMap.h"

namespace {

// Print widths of End and Inc, which have no grid column.
constexpr int kSeriesWidth = 10;

}  // namespace

CElementsTable::CElementsTable() {
  m_strKeyword = "/elements";
  m_strTag = "\"BEAM\"";
  SetColumns({"要素番号", "特性番号", "i端節点番号", "j端節点番号"}, {10, 10, 12, 12});
}

// With the constructor's widths the six print columns come out as 10, 10, 12, 12, 10 and 10.
int CElementsTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  widths.insert(widths.end(), {kSeriesWidth, kSeriesWidth});
  return SetPrintColumns(full, 6, 4, widths);
}

// After the version and the slot count, each slot has a flag, followed by the row's extension when
// the flag is 1. Loading creates no rows but fills those already in the table, so the rows must be
// loaded first.
void CElementsTable::SerializeExt(vorn::CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt32(kExtVersion);
    ar.WriteInt32(GetRowCount());
    for (int i = 0; i < GetRowCount(); ++i) {
      CMxElement* row = At(i);
      ar.WriteInt32(row ? 1 : 0);
      if (row) row->SerializeExt(ar);
    }
    return;
  }
  ar.ReadInt32();  // the version, not used
  const int count = ar.ReadInt32();
  // A slot takes at least the 4 bytes of its flag.
  ar.CheckCount(count, 4, "element extension");
  for (int i = 0; i < count; ++i) {
    if (ar.ReadInt32() == 0) continue;
    if (CMxElement* row = At(i))
      row->SerializeExt(ar);
    else
      ar.ReadBytes(CMxElement::kExtSize);  // a flagged slot without a row
  }
}

int CElementsTable::Serialize4H(vorn::CArchive& ar) {
  // The rows are gathered first because their count is written ahead of them.
  std::vector<CMxElement*> written;
  for (int i = 0; i < GetRowCount(); ++i) {
    CMxElement* row = At(i);
    if (row && !row->IsComment() && !row->IsEmpty()) written.push_back(row);
  }
  ar.WriteInt32(kAuxVersion);
  ar.WriteInt32(static_cast<int>(written.size()));
  for (CMxElement* row : written) row->SerializeExt(ar);
  return kAuxVersion;
}

CMxElement* CElementsTable::FindElement(int number, int& nodeI, int& nodeJ) const {
  if (number <= 0) return nullptr;
  return ElementOfRow(m_byNumber.FirstRow(number), number, nodeI, nodeJ);
}

// The two empty results differ: a null pointer says that no row holds the number, nullopt that the
// lookup cannot tell before a refresh.
std::optional<CMxElement*> CElementsTable::FindElementAsBuilt(int number, int& nodeI, int& nodeJ) const {
  if (number <= 0) return nullptr;
  const std::optional<int> index = m_byNumber.FirstRowAsBuilt(number);
  if (!index) return std::nullopt;
  return ElementOfRow(*index, number, nodeI, nodeJ);
}

// Element and nodes advance together by Inc: in a row from 10 to 14 by 2 with i node 100, element
// 14 has index 2 and so i node 104. A non-negative index must be that of a row holding the number.
// Without a row the node arguments keep their values.
CMxElement* CElementsTable::ElementOfRow(int index, int number, int& nodeI, int& nodeJ) const {
  if (index < 0) return nullptr;
  CMxElement* row = At(index);
  const int64_t k = NumberSeries::Generated(row->m_nNo, row->m_nEnd, row->m_nInc).IndexOf(number);
  nodeI = static_cast<int>(NumberSeries::Stepped(row->m_nNodeI, row->m_nInc, k));
  nodeJ = static_cast<int>(NumberSeries::Stepped(row->m_nNodeJ, row->m_nInc, k));
  return row;
}

int CElementsTable::IsNodeUsed(int node) const { return m_byNode.Holds(node) ? 1 : 0; }

int CElementsTable::HasNumber(int number) const { return m_covering.Holds(number) ? 1 : 0; }

int CElementsTable::CountNumber(int number) const { return m_covering.CountRows(number); }

int CElementsTable::IsPropertyUsed(int property) const { return m_byProperty.Holds(property) ? 1 : 0; }

int CElementsTable::ImportMatch(int first) { return g_ElementImportMap.Match(*this, first, g_NodeImportMap); }

int CElementsTable::ImportRebuild(int firstImported) {
  // The destructor clears the map on each way out, the early return and an exception included.
  struct FreeMap {
    ~FreeMap() { g_ElementImportMap.Clear(); }
  } freeMap;
  // Without a match in force there is nothing to rebuild from.
  if (!g_ElementImportMap.IsMatched()) return 0;
  const ImportedRowFields<CMxElement> fields{&CMxElement::m_nNo, &CMxElement::m_nEnd, &CMxElement::m_nInc};
  // The runs name their source rows by index, so the table must not gain, lose or move rows
  // between match and rebuild.
  ReplaceImportedRows(*this, std::clamp(firstImported, 0, GetRowCount()), g_ElementImportMap.Rebuilt(), nullptr,
                      [&](CMxElement& row, const CMxElement& source, const ElementImportMap::RebuiltRow& run) {
                        fields.SetRun(row, source, run.first, run.count);
                        row.m_nProperty = source.m_nProperty;
                        // A run that is not renumbered steps the source's nodes to its first item:
                        // with Inc 1, i node 11 and first 2, it starts at node 13.
                        row.m_nNodeI = run.renumbered ? run.nodeI
                                                      : static_cast<int>(NumberSeries::Stepped(
                                                            source.m_nNodeI, source.m_nInc, run.first));
                        row.m_nNodeJ = run.renumbered ? run.nodeJ
                                                      : static_cast<int>(NumberSeries::Stepped(
                                                            source.m_nNodeJ, source.m_nInc, run.first));
                      });
  return 0;
}
