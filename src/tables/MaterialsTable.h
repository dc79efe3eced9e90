#pragma once
// The material table ("/materials"): the model's materials and, as a second
// instance, the material library that lives beside the program.
#include <string>

#include "tables/RowIndex.h"
#include "tables/RowTable.h"
#include "records/MxMaterial.h"

class CMaterialsTable : public CRowTable<CMxMaterial> {
 public:
  CMaterialsTable();

  // Not printed as a list of columns.
  int ColumnLayout(int full) override;
  // The exchange format carries no material rows: the section is passed over.
  int ReadTagged(vorn::CTextArchive& ar, std::string& line) override;

  // The label of the first row with the number; "" when there is none.
  std::string GetMaterialLabel(int number) const;
  // Rows that carry the number, empty slots passed over. A comment is a
  // material's name: its row is written with it and counts.
  int CountNumber(int number) const;
  // The first row with the number, or null.
  CMxMaterial* FindByNumber(int number) const;

  // Read by the material sketches of the printed property list.
  int m_nSketchOffsetX = 10;
  int m_nSketchOffsetY = 10;
  int m_nBoxPenWidth = 5;
  int m_nCurvePenWidth = 3;

 private:
  static void HoldNumber(const CMxMaterial& row, HeldNumbers& held) { held.Add(NumberSeries::Single(row.m_nNo)); }

  CRowIndex m_byNumber{*this, IndexedRows::all, RowNumbers<CMxMaterial>(HoldNumber)};
};

// The library file in the program directory: exactly one table block.
inline constexpr char kMaterialLibraryFile[] = "MatList.zml";

extern CMaterialsTable g_MaterialLibrary;

// Replaces the library's rows with those of the file. Returns false when
// there is no file; throws vorn::ArchiveError naming the file when it cannot
// be read or is damaged. In both cases the library stays as it was.
bool LoadMaterialLibrary(CMaterialsTable& library, const std::string& path);
// Writes the library's table block; the old file stays whole when writing fails
// (throws std::runtime_error then).
void SaveMaterialLibrary(CMaterialsTable& library, const std::string& path);
