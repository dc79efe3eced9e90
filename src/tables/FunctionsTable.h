#pragma once
// The waveform table ("/functions"): the model's waveforms, and a second
// instance, the waveform library kept in "WaveList.zfc".
#include <string>

#include "tables/RowIndex.h"
#include "tables/RowTable.h"
#include "records/MxWave.h"

class CFunctionsTable : public CRowTable<CMxWave> {
 public:
  CFunctionsTable();

  // Not printed as a list: waveforms print as property sheets.
  int ColumnLayout(int) override { return 0; }

  // The first waveform with the number, empty slots passed over; null when none.
  CMxWave* FindByNumber(int number) const;
  // Rows holding the number, empty slots passed over. A comment is a
  // waveform's name: its row is written with it and counts.
  int CountNumber(int number) const;

  // The property-sheet print of one waveform: 14 cells on three lines.
  // what: 1 the cell count, 2 the cell's line, 3 its extent, 4 its alignment.
  int GetPrintLayout(int what, int cell) const;
  std::string GetPrintText(int row, int cell) const;

  // The library file: exactly one table block. LoadLibrary returns false when
  // there is no file (the table is left alone) and throws vorn::ArchiveError,
  // leaving the table as it was, when the file cannot be read or is damaged.
  // SaveLibrary replaces the file only once it is completely written; it
  // throws std::runtime_error when it cannot.
  bool LoadLibrary(const std::string& path);
  void SaveLibrary(const std::string& path);

 private:
  static void HoldNumber(const CMxWave& row, HeldNumbers& held) { held.Add(NumberSeries::Single(row.m_nNo)); }

  CRowIndex m_byNumber{*this, IndexedRows::all, RowNumbers<CMxWave>(HoldNumber)};
};

// The waveform library, kept across documents.
extern CFunctionsTable g_WaveLibrary;
