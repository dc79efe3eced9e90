/*
 * Looks up materials by number through a row index, and loads and saves the material library.
 * Loading builds a separate table and hands its rows over as the last step, so that a failure at
 * any earlier point leaves the caller's library unchanged.
 */
#include "tables/MaterialsTable.h"

#include "platform/FileFailure.h"
#include "platform/FileRead.h"

CMaterialsTable g_MaterialLibrary;

CMaterialsTable::CMaterialsTable() {
  m_strKeyword = "/materials";
  m_strTag = "\"MAT\"";
}

int CMaterialsTable::ColumnLayout(int) { return 0; }

int CMaterialsTable::ReadTagged(vorn::CTextArchive& ar, std::string& line) { return PassTaggedSection(ar, line); }

CMxMaterial* CMaterialsTable::FindByNumber(int number) const {
  // A negative row means that no row has the number. The pointer returned below still belongs to
  // the table.
  const int row = m_byNumber.FirstRow(number);
  return row >= 0 ? At(row) : nullptr;
}

std::string CMaterialsTable::GetMaterialLabel(int number) const {
  const CMxMaterial* material = FindByNumber(number);
  return material ? material->GetLabel() : std::string();
}

int CMaterialsTable::CountNumber(int number) const { return m_byNumber.CountRows(number); }

bool LoadMaterialLibrary(CMaterialsTable& library, const std::string& path) {
  std::string bytes;
  try {
    bytes = vorn::ReadWholeFile(path, vorn::kMaxLibraryBytes);
  } catch (const vorn::FileReadError& e) {
    // A missing file is an ordinary result, told by false; other read failures throw.
    if (e.Missing()) return false;
    throw vorn::ArchiveError(vorn::WithCause("材料ライブラリ " + path + " が読めません", e.Cause()));
  }
  CMaterialsTable loaded;
  vorn::CArchive ar(std::move(bytes));
  const std::string damaged = "材料ライブラリ " + path + " が壊れているため読み込めません";
  try {
    loaded.Serialize(ar);
  } catch (const std::exception& e) {
    throw vorn::ArchiveError(vorn::WithCause(damaged, vorn::ReadFailureCause(e, ar.Position())));
  }
  // The file must end with the table block, so bytes left over count as damage even when the rows
  // themselves were read without error.
  if (!ar.AtEnd()) throw vorn::ArchiveError(vorn::WithCause(damaged, "表の後に余分なデータがあります"));
  library.TakeRowsOf(loaded);
  return true;
}

void SaveMaterialLibrary(CMaterialsTable& library, const std::string& path) {
  vorn::CArchive ar;
  library.Serialize(ar);
  ar.SaveToFile(path);
}
