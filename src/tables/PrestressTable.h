#pragma once
// The initial stresses ("/prestress"): rows of CMxPrestress, with the
// look-ups by load case and element of the initial-stress editor.
#include "tables/FirstNumberTable.h"
#include "records/MxPrestress.h"

class CPrestressTable : public CFirstNumberTable<CMxPrestress, &CMxPrestress::m_nLset> {
 public:
  CPrestressTable();

  int ColumnLayout(int full) override;

  // The first row of the load case whose range covers the element, or null.
  CMxPrestress* FindByElement(int loadCase, int element) const;
  // Deletes that row; 1 when rows remain, 0 when none remain or none was found.
  int DeleteByElement(int loadCase, int element);
  // Deletes every row of the load case; counts the deletions after which rows remained.
  int DeleteLoadCase(int loadCase);
  // Merge import: the imported rows lose their items on elements that
  // duplicate existing ones and fold back into generated rows, each with the
  // stress entries of the row it came from. Returns 0.
  int ImportRenumber(int firstImported);

 private:
  // Every row by the elements it covers (CMxPrestress::CoversElement), under its load case.
  CRowIndex m_byElement{*this, IndexedRows::all,
                        RowNumbers<CMxPrestress>([](const CMxPrestress& row, HeldNumbers& held) {
                          held.Add(NumberSeries::Toward(row.m_nElem, row.m_nEnd, row.m_nInc), row.m_nLset);
                        })};
};
