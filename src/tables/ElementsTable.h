#pragma once
// The line elements ("/elements", exchange "BEAM"), with the element
// extension block, the element part of the auxiliary solver file, the
// lookups of binding and the data check, and the element side of a merge
// import.
#include <optional>

#include "tables/RowIndex.h"
#include "tables/RowTable.h"
#include "records/MxElement.h"

class CElementsTable : public CRowTable<CMxElement> {
 public:
  static constexpr int kExtVersion = 200;
  static constexpr int kAuxVersion = 201;

  CElementsTable();

  // Six print columns (the grid's four, End, Inc) one line per row, the
  // grid's four one line per element.
  int ColumnLayout(int full) override;

  // The document's element extension block.
  void SerializeExt(vorn::CArchive& ar);
  // The element part of the auxiliary solver file; returns its version.
  int Serialize4H(vorn::CArchive& ar);

  // The row whose generated elements hold the number (either direction of
  // Inc, comment rows included), with that element's i and j nodes; null
  // for a number of 0 or less or one that no row holds.
  CMxElement* FindElement(int number, int& nodeI, int& nodeJ) const;
  // FindElement as the lookup stands, for several threads at once once
  // RefreshLookup has run: nullopt, with nothing found, where FindElement
  // would first rebuild it (a row's number changed in place).
  std::optional<CMxElement*> FindElementAsBuilt(int number, int& nodeI, int& nodeJ) const;
  void RefreshLookup() const { m_byNumber.Refresh(); }
  // Reference queries over the data rows (comment rows and empty slots passed over).
  int IsNodeUsed(int node) const;
  int HasNumber(int number) const;
  int CountNumber(int number) const;
  int IsPropertyUsed(int property) const;

  // Merge import: builds g_ElementImportMap from the rows before and after
  // `firstImported` and g_NodeImportMap: imported references to merged nodes
  // take the existing nodes, and imported elements joining the same two
  // nodes as an existing one are marked; returns how many it marked.
  int ImportMatch(int firstImported);
  // Replaces the imported rows by rows rebuilt from the map, without the
  // marked elements, and frees the map.
  int ImportRebuild(int firstImported);

 private:
  // The row at the index, or null for none, with the i and j nodes of its element of the number.
  CMxElement* ElementOfRow(int index, int number, int& nodeI, int& nodeJ) const;

  // Every row by the elements it generates (comment rows included).
  CRowIndex m_byNumber{*this, IndexedRows::all, RowNumbers<CMxElement>([](const CMxElement& row, HeldNumbers& held) {
                         held.Add(NumberSeries::Generated(row.m_nNo, row.m_nEnd, row.m_nInc));
                       })};
  // The data rows by the elements they cover, by their end nodes and by property.
  CRowIndex m_covering{*this, IndexedRows::data, UpwardFieldNumbers<CMxElement>({&CMxElement::m_nNo})};
  CRowIndex m_byNode{*this, IndexedRows::data, UpwardFieldNumbers(CMxElement::kNodeFields)};
  CRowIndex m_byProperty{*this, IndexedRows::data,
                         RowNumbers<CMxElement>([](const CMxElement& row, HeldNumbers& held) {
                           held.Add(NumberSeries::Single(row.m_nProperty));
                         })};
};
