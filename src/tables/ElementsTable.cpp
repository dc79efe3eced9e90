#include "tables/ElementsTable.h"

#include <algorithm>
#include <unordered_map>

#include "tables/ElementImportMap.h"
#include "tables/ImportRuns.h"
#include "tables/NodesTable.h"

namespace {

// Print widths of End and Inc, which have no grid column.
constexpr int kSeriesWidth = 10;

// The unordered pair of nodes an element joins.
uint64_t NodePairKey(int a, int b) {
  const auto low = static_cast<uint32_t>(std::min(a, b));
  const auto high = static_cast<uint32_t>(std::max(a, b));
  return (static_cast<uint64_t>(high) << 32) | low;
}

}  // namespace

CElementsTable::CElementsTable()
    : m_findIndex(IndexedRows::all, RowRanges<CMxElement>([](const CMxElement& row) -> std::optional<NumberRange> {
                    return GeneratedRange(row.m_nNo, row.m_nNo, row.m_nEnd, row.m_nInc);
                  })),
      m_coverIndex(UpwardFieldIndex(&CMxElement::m_nNo)),
      m_nodeIndexes(NodeUseIndexes(CMxElement::kNodeFields)),
      m_propertyIndex(IndexedRows::leading,
                      RowRanges<CMxElement>([](const CMxElement& row) -> std::optional<NumberRange> {
                        return NumberRange{row.m_nProperty, 0, 1};
                      })) {
  m_strKeyword = "/elements";
  m_strTag = "\"BEAM\"";
  SetColumns({"要素番号", "特性番号", "i端節点番号", "j端節点番号"}, {10, 10, 12, 12});
}

int CElementsTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  widths.insert(widths.end(), {kSeriesWidth, kSeriesWidth});
  return SetPrintColumns(full, 6, 4, widths);
}

void CElementsTable::SerializeExt(CArchive& ar) {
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
  ar.CheckCount(count, 4, "element extension");
  for (int i = 0; i < count; ++i) {
    if (ar.ReadInt32() == 0) continue;
    if (CMxElement* row = At(i))
      row->SerializeExt(ar);
    else
      ar.ReadBytes(CMxElement::kExtSize);  // a flagged slot without a row
  }
}

int CElementsTable::Serialize4H(CArchive& ar) {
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
  const int index = m_findIndex.For(*this).FirstRow(number);
  if (index < 0) return nullptr;
  CMxElement* row = At(index);
  const int64_t k = row->m_nInc ? (static_cast<int64_t>(number) - row->m_nNo) / row->m_nInc : 0;
  nodeI = static_cast<int>(GeneratedNumber(row->m_nNodeI, row->m_nInc, k));
  nodeJ = static_cast<int>(GeneratedNumber(row->m_nNodeJ, row->m_nInc, k));
  return row;
}

int CElementsTable::IsNodeUsed(int node) const { return AnyIndexHolds(m_nodeIndexes, *this, node) ? 1 : 0; }

int CElementsTable::HasNumber(int number) const { return m_coverIndex.For(*this).FirstRow(number) >= 0 ? 1 : 0; }

int CElementsTable::CountNumber(int number) const { return m_coverIndex.For(*this).CountRows(number); }

int CElementsTable::IsPropertyUsed(int property) const {
  return m_propertyIndex.For(*this).FirstRow(property) >= 0 ? 1 : 0;
}

int CElementsTable::ImportMatch(int first) {
  ElementImportMap& map = g_ElementImportMap;
  map.Clear();
  m_abImportComment.clear();
  first = std::clamp(first, 0, GetRowCount());

  auto addElements = [&](const CMxElement& row, int source) {
    const int count = GeneratedCount(row.m_nNo, row.m_nEnd, row.m_nInc);
    for (int64_t k = 0; k < count; ++k) {
      map.entries.push_back({static_cast<int>(GeneratedNumber(row.m_nNo, row.m_nInc, k)), source, -1,
                             static_cast<int>(GeneratedNumber(row.m_nNodeI, row.m_nInc, k)),
                             static_cast<int>(GeneratedNumber(row.m_nNodeJ, row.m_nInc, k)), row.m_nProperty, false});
      m_abImportComment.push_back(false);
    }
  };
  for (int i = 0; i < first; ++i) {
    CMxElement* row = At(i);
    if (row && !row->IsComment() && !row->IsEmpty()) addElements(*row, i);
  }
  map.oldCount = map.Count();
  map.comments.push_back("");
  for (int i = first; i < GetRowCount(); ++i) {
    CMxElement* row = At(i);
    if (!row) continue;
    if (row->IsComment()) {
      map.entries.push_back({-static_cast<int>(map.comments.size()), i, -1, 0, 0, 0, false});
      m_abImportComment.push_back(true);
      map.comments.push_back(row->GetComment());
    } else if (!row->IsEmpty()) {
      addElements(*row, i);
    }
  }

  // Imported references to merged nodes take the existing node's number.
  for (int m = map.oldCount; m < map.Count(); ++m) {
    ElementImportMap::Entry& entry = map.entries[m];
    if (m_abImportComment[m] || entry.number <= 0) continue;
    for (int* node : {&entry.i, &entry.j}) {
      if (!g_NodeImportMap.IsMerged(*node)) continue;
      *node = g_NodeImportMap.MergedNumber(*node);
      entry.renumbered = true;
    }
  }

  // An imported element joining the same two nodes as an existing one
  // duplicates the last such existing element.
  std::unordered_map<uint64_t, int> existing;
  existing.reserve(static_cast<size_t>(map.oldCount));
  for (int e = 0; e < map.oldCount; ++e)
    if (map.entries[e].number > 0) existing[NodePairKey(map.entries[e].i, map.entries[e].j)] = e;
  int duplicates = 0;
  for (int m = map.oldCount; m < map.Count(); ++m) {
    ElementImportMap::Entry& entry = map.entries[m];
    if (m_abImportComment[m] || entry.number <= 0) continue;
    auto it = existing.find(NodePairKey(entry.i, entry.j));
    if (it == existing.end()) continue;
    entry.duplicateOf = it->second;
    map.duplicateNumbers.insert(entry.number);
    ++duplicates;
  }
  return duplicates;
}

int CElementsTable::ImportRebuild(int first) {
  ElementImportMap& map = g_ElementImportMap;
  struct FreeMap {
    CElementsTable& table;
    ~FreeMap() {
      g_ElementImportMap.Clear();
      table.m_abImportComment.clear();
    }
  } freeMap{*this};
  // Without this table's match in force there is nothing to rebuild from.
  if (static_cast<int>(m_abImportComment.size()) != map.Count() || map.Count() == 0) return 0;
  first = std::clamp(first, 0, GetRowCount());

  auto joinsRun = [&](int m, int source) {
    const ElementImportMap::Entry& entry = map.entries[m];
    return !m_abImportComment[m] && entry.duplicateOf < 0 && !entry.renumbered && entry.sourceRow == source;
  };
  std::vector<std::unique_ptr<CMxElement>> rebuilt;
  for (int m = map.oldCount; m < map.Count();) {
    const ElementImportMap::Entry& entry = map.entries[m];
    if (m_abImportComment[m]) {
      rebuilt.push_back(std::make_unique<CMxElement>());
      rebuilt.back()->SetComment(map.comments[-entry.number]);
      ++m;
      continue;
    }
    if (entry.duplicateOf >= 0) {
      ++m;
      continue;
    }
    // A renumbered entry stands alone; otherwise the run takes the following
    // entries of the same row that are neither marked nor renumbered.
    int end = m + 1;
    if (!entry.renumbered)
      while (end < map.Count() && joinsRun(end, entry.sourceRow)) ++end;
    auto row = std::make_unique<CMxElement>();
    row->m_nNodeI = entry.i;
    row->m_nNodeJ = entry.j;
    row->m_nProperty = entry.property;
    SetRun(row->m_nNo, row->m_nEnd, row->m_nInc, entry.number, map.entries[end - 1].number, end - m);
    rebuilt.push_back(std::move(row));
    m = end;
  }
  ReplaceImportedRows(*this, first, rebuilt);
  return 0;
}
