/*
 * Keeps waveforms by number, lays out their property sheet and reads and writes the waveform
 * library. The sheet is driven by one array of cells, from which GetPrintLayout gives the geometry
 * and GetPrintText the content under the same cell index. The library passes through an archive in
 * memory both ways, so a failed load leaves the table's rows as they were.
 */
#include "tables/FunctionsTable.h"

#include <stdexcept>

#include "platform/FileFailure.h"
#include "platform/FileRead.h"
#include "platform/NumberText.h"

using vorn::StrFormat;

CFunctionsTable g_WaveLibrary;

namespace {

enum Align { left = 0, right = 2, centre = 6 };

// Exactly one of label and value must be set, because GetPrintText calls value whenever label is
// null.
struct PrintCell {
  int line;
  int extent;  // n characters, -p percent of the block, 0 to the right end
  int align;
  const char* label;                     // a label cell, or
  std::string (*value)(const CMxWave&);  // a value cell
};

const PrintCell kPrintCells[] = {
    {1, 12, centre, "波形番号", nullptr},
    {1, 10, right, nullptr, [](const CMxWave& w) { return StrFormat("%d", w.m_nNo); }},
    {1, 12, centre, "コメント", nullptr},
    {1, 0, left, nullptr, [](const CMxWave& w) { return w.GetComment(); }},
    {2, 12, centre, "ﾌｧｲﾙ名", nullptr},
    {2, 0, left, nullptr, [](const CMxWave& w) { return w.m_strFile; }},
    {3, -10, centre, "最大値", nullptr},
    {3, -15, right, nullptr, [](const CMxWave& w) { return StrFormat("%10.3f", w.GetPeak()); }},
    {3, -10, centre, "ﾃﾞｰﾀ数", nullptr},
    {3, -15, right, nullptr, [](const CMxWave& w) { return StrFormat("%d", w.GetValueCount()); }},
    {3, -10, centre, "時間刻み", nullptr},
    {3, -15, right, nullptr, [](const CMxWave& w) { return StrFormat("%10.3f", w.m_dDt); }},
    {3, -10, centre, "倍率", nullptr},
    {3, 0, right, nullptr, [](const CMxWave& w) { return StrFormat("%10.3f", w.m_dScale); }},
};
constexpr int kPrintCellCount = sizeof kPrintCells / sizeof kPrintCells[0];

}  // namespace

CFunctionsTable::CFunctionsTable() {
  m_strKeyword = "/functions";
  m_strTag = "";
}

CMxWave* CFunctionsTable::FindByNumber(int number) const {
  const int row = m_byNumber.FirstRow(number);
  return row >= 0 ? At(row) : nullptr;
}

int CFunctionsTable::CountNumber(int number) const { return m_byNumber.CountRows(number); }

// The cell count ignores `cell`. A result of 0 does not by itself mean a bad cell, as it is also
// the extent of a cell that runs to the right end.
int CFunctionsTable::GetPrintLayout(int what, int cell) const {
  if (what == 1) return kPrintCellCount;
  if (cell < 0 || cell >= kPrintCellCount) return 0;
  switch (what) {
    case 2: return kPrintCells[cell].line;
    case 3: return kPrintCells[cell].extent;
    case 4: return kPrintCells[cell].align;
    default: return 0;
  }
}

std::string CFunctionsTable::GetPrintText(int row, int cell) const {
  const CMxWave* wave = At(row);
  if (!wave || cell < 0 || cell >= kPrintCellCount) return "";
  const PrintCell& c = kPrintCells[cell];
  return c.label ? c.label : c.value(*wave);
}

bool CFunctionsTable::LoadLibrary(const std::string& path) {
  std::string bytes;
  try {
    bytes = vorn::ReadWholeFile(path, vorn::kMaxLibraryBytes);
  } catch (const vorn::FileReadError& e) {
    // A missing file is an ordinary case, reported by false; other read failures throw.
    if (e.Missing()) return false;
    throw vorn::ArchiveError(vorn::WithCause("波形ライブラリ " + path + " が読めません", e.Cause()));
  }
  vorn::CArchive ar(std::move(bytes));
  // Reading goes into a separate table, so an exception halfway leaves this one alone.
  CFunctionsTable loaded;
  const std::string damaged = "波形ライブラリ " + path + " が壊れています";
  try {
    loaded.Serialize(ar);
  } catch (const std::exception& e) {  // a lack of memory included
    throw vorn::ArchiveError(vorn::WithCause(damaged, vorn::ReadFailureCause(e, ar.Position())));
  }
  // Bytes left after the table block count as damage, even though the table itself was read.
  if (!ar.AtEnd()) throw vorn::ArchiveError(vorn::WithCause(damaged, "表の後に余分なデータがあります"));
  TakeRowsOf(loaded);
  return true;
}

// The table is serialized completely in memory before the file is touched.
void CFunctionsTable::SaveLibrary(const std::string& path) {
  vorn::CArchive ar;
  Serialize(ar);
  ar.SaveToFile(path);
}
