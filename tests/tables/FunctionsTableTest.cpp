#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempFolder.h"
#include "tables/FunctionsTable.h"

namespace {

// One waveform without name, file name or column text, with the values 1.5 and -2.25.
const std::string kOneWaveLibrary(
    "\1\0\0\0"                          // slot count
    "\1\0\0\0"                          // slot flag
    "\0\0\0\0"                          // item integer
    "\0\0\0\0"                          // name flag
    "\5\0\0\0"                          // number
    "\2\0\0\0"                          // value count
    "\0\0\0\0"                          // pairs flag
    "\x7B\x14\xAE\x47\xE1\x7A\x84\x3F"  // time step 0.01
    "\x7B\x14\xAE\x47\xE1\x7A\x84\x3F"  // scale 0.01
    "\0"                                // file name
    "\0"                                // column text
    "\0\0\0\0"                          // first line
    "\0\0\0\0"                          // read mode
    "\0\0\0\0\0\0\xF8\x3F"              // 1.5
    "\0\0\0\0\0\0\x02\xC0",             // -2.25
    70);

CMxWave* NewWave(int number, std::vector<double> values = {}) {
  auto* wave = new CMxWave();
  wave->m_nNo = number;
  wave->m_aValues = std::move(values);
  wave->UpdateRange();
  return wave;
}

class WaveLibraryFile : public testing::Test {
 protected:
  void Write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  std::string Read() {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  TempFolder folder;
  const std::string path = folder.File("WaveList.zfc");
};

}  // namespace

TEST(FunctionsTable, BlockBytes) {
  CFunctionsTable table;
  EXPECT_EQ(table.m_strKeyword, "/functions");
  EXPECT_EQ(table.GetColumnCount(), 0);
  EXPECT_EQ(table.ColumnLayout(1), 0);
  vorn::CArchive empty;
  table.Serialize(empty);
  EXPECT_EQ(empty.Bytes(), std::string("\0\0\0\0", 4));

  table.AddRow(NewWave(5, {1.5, -2.25}));
  vorn::CArchive one;
  table.Serialize(one);
  EXPECT_EQ(one.Bytes(), kOneWaveLibrary);

  CFunctionsTable back;
  vorn::CArchive in(kOneWaveLibrary);
  back.Serialize(in);
  ASSERT_NE(back.At(0), nullptr);
  EXPECT_EQ(back.At(0)->m_aValues, (std::vector<double>{1.5, -2.25}));
}

TEST(FunctionsTable, BlockWithAWaveformWithoutValues) {
  // Two slots: waveform 4 with a value count of 0, then the waveform of kOneWaveLibrary.
  const std::string block = std::string(
                                "\2\0\0\0"
                                "\1\0\0\0\0\0\0\0\0\0\0\0"  // flag, item integer, name flag
                                "\4\0\0\0"                  // number
                                "\0\0\0\0"                  // value count
                                "\0\0\0\0"                  // pairs flag
                                "\x7B\x14\xAE\x47\xE1\x7A\x84\x3F"
                                "\x7B\x14\xAE\x47\xE1\x7A\x84\x3F"
                                "\0\0\0\0\0\0\0\0\0\0",  // texts, first line, read mode
                                54) +
                            kOneWaveLibrary.substr(4);
  CFunctionsTable table;
  vorn::CArchive in(block);
  table.Serialize(in);
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.At(0)->m_nNo, 4);
  EXPECT_EQ(table.At(0)->GetValueCount(), 0);
  EXPECT_EQ(table.At(1)->m_aValues, (std::vector<double>{1.5, -2.25}));
  vorn::CArchive out;
  table.Serialize(out);
  EXPECT_EQ(out.Bytes(), block);
}

TEST_F(WaveLibraryFile, SavesAndLoads) {
  CFunctionsTable library;
  library.AddRow(NewWave(5, {1.5, -2.25}));
  library.SaveLibrary(path);
  EXPECT_EQ(Read(), kOneWaveLibrary);

  CFunctionsTable loaded;
  loaded.AddRow(NewWave(9));
  EXPECT_TRUE(loaded.LoadLibrary(path));
  ASSERT_EQ(loaded.GetRowCount(), 1);
  EXPECT_EQ(loaded.At(0)->m_nNo, 5);
  EXPECT_EQ(loaded.FindByNumber(9), nullptr);

  CFunctionsTable missing;
  missing.AddRow(NewWave(9));
  EXPECT_FALSE(missing.LoadLibrary(folder.File("none.zfc")));
  EXPECT_EQ(missing.GetRowCount(), 1);
  // Only a missing file is passed over: one that is there but cannot be read
  // is said, so that no change is ever written over it.
  EXPECT_THROW(missing.LoadLibrary(folder.Path()), vorn::ArchiveError);
  EXPECT_EQ(missing.GetRowCount(), 1);
}

TEST_F(WaveLibraryFile, DamagedFileLeavesTheLibraryAsItWas) {
  std::string hugeCount = kOneWaveLibrary;
  hugeCount[20] = '\xFF';  // the value count
  hugeCount[21] = '\xFF';
  const std::string damaged[] = {
      kOneWaveLibrary.substr(0, 69),           // truncated in the values
      kOneWaveLibrary.substr(0, 2),            // truncated in the count
      kOneWaveLibrary + std::string("\0", 1),  // a byte after the block
      std::string("\xFF\xFF\xFF\x7F", 4),      // a slot count no file can hold
      hugeCount,
  };
  for (const std::string& bytes : damaged) {
    Write(bytes);
    CFunctionsTable library;
    library.AddRow(NewWave(3, {1}));
    try {
      library.LoadLibrary(path);
      ADD_FAILURE() << "loaded " << bytes.size() << " bytes";
    } catch (const vorn::ArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find("波形ライブラリ " + path + " が壊れています"), std::string::npos)
          << e.what();
    }
    ASSERT_EQ(library.GetRowCount(), 1);
    EXPECT_EQ(library.At(0)->m_nNo, 3);
    EXPECT_EQ(library.At(0)->m_aValues, (std::vector<double>{1}));
  }
}

TEST(FunctionsTable, LookupsByNumber) {
  CFunctionsTable table;
  table.AddRow(NewWave(1));
  table.AddRow(NewWave(2));
  table.AddRow(nullptr);
  table.AddRow(NewWave(2));
  table.AddRow(NewWave(3));
  EXPECT_EQ(table.FindByNumber(2), table.At(1));
  EXPECT_EQ(table.FindByNumber(3), table.At(4));  // past the empty slot
  EXPECT_EQ(table.FindByNumber(4), nullptr);
  EXPECT_EQ(table.CountNumber(2), 2);  // past the empty slot
  EXPECT_EQ(table.CountNumber(3), 1);
  table.At(4)->SetComment("El Centro");  // a waveform's name: still written, still counted
  table.Touch();
  EXPECT_EQ(table.CountNumber(3), 1);

  table.SetRow(2, NewWave(2));
  EXPECT_EQ(table.CountNumber(2), 3);
  table.At(0)->m_nNo = 3;
  table.Touch();
  EXPECT_EQ(table.FindByNumber(3), table.At(0));
  EXPECT_EQ(table.FindByNumber(1), nullptr);
}

TEST(FunctionsTable, ReadsTheSectionAndTakesCells) {
  CFunctionsTable table;
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(
      "    1\n"
      "         2    0  1.000000  0.010000\n"
      "  0.500000 -0.250000\n"
      "\n"
      "    2      elc.dat\n"
      "/quake\n");
  std::string line;
  EXPECT_EQ(table.ReadText(ar, line), 1);
  EXPECT_EQ(line, "/quake");
  ASSERT_EQ(table.GetRowCount(), 2);  // the blank line adds no row
  EXPECT_EQ(table.At(0)->m_aValues, (std::vector<double>{0.5, -0.25}));
  EXPECT_EQ(table.At(1)->m_strFile, "elc.dat");

  // A waveform written without values comes back without values, and the
  // waveforms after it are read.
  CFunctionsTable again;
  CMxWave none;
  none.m_nNo = 3;
  std::string card;
  none.WriteCard(card);
  EXPECT_NE(card.find("          \n         0    0       0.010000  0.010000\n"), std::string::npos) << card;
  ar = vorn::CTextArchive::ForReading(card + "    4\n         1    0\n  7.000000\n/quake\n");
  EXPECT_EQ(again.ReadText(ar, line), 1);
  EXPECT_EQ(line, "/quake");
  ASSERT_EQ(again.GetRowCount(), 2);
  EXPECT_EQ(again.At(0)->m_nNo, 3);
  EXPECT_EQ(again.At(0)->GetValueCount(), 0);
  EXPECT_EQ(again.At(1)->m_aValues, (std::vector<double>{7}));

  // A cell of a missing row leaves a new waveform in it.
  EXPECT_EQ(table.SetCell(5, -1, "new"), 1);
  ASSERT_NE(table.At(5), nullptr);
  EXPECT_EQ(table.At(5)->GetComment(), "new");
}

TEST(FunctionsTable, HistoryKeepsHeaderCopies) {
  CFunctionsTable table;
  table.AddRow(NewWave(4, {1, 2}));
  table.SaveUndo(0, 1, 1);
  table.At(0)->m_nNo = 8;
  CellPos cell;
  EXPECT_EQ(table.Undo(cell), 1);
  ASSERT_NE(table.At(0), nullptr);
  EXPECT_EQ(table.At(0)->m_nNo, 4);
  // The header copy holds no values, and says so.
  EXPECT_EQ(table.At(0)->GetValueCount(), 0);
  EXPECT_EQ(table.At(0)->GetFieldValue(0), "");
}

TEST(FunctionsTable, PrintSheet) {
  CFunctionsTable table;
  CMxWave* wave = NewWave(12, {1.5, -2.25});
  wave->SetComment("EW");
  table.AddRow(wave);
  table.AddRow(nullptr);
  EXPECT_EQ(table.GetPrintLayout(1, 0), 14);
  const int layout[14][3] = {{1, 12, 6},  {1, 10, 2},  {1, 12, 6},  {1, 0, 0},   {2, 12, 6},  {2, 0, 0},   {3, -10, 6},
                             {3, -15, 2}, {3, -10, 6}, {3, -15, 2}, {3, -10, 6}, {3, -15, 2}, {3, -10, 6}, {3, 0, 2}};
  for (int cell = 0; cell < 14; ++cell)
    for (int what = 2; what <= 4; ++what) EXPECT_EQ(table.GetPrintLayout(what, cell), layout[cell][what - 2]) << cell;
  EXPECT_EQ(table.GetPrintLayout(5, 0), 0);
  const char* texts[14] = {"波形番号",   "12",     "コメント", "EW",       "ﾌｧｲﾙ名",     "",     "最大値",
                           "     2.250", "ﾃﾞｰﾀ数", "2",        "時間刻み", "     0.010", "倍率", "     0.010"};
  for (int cell = 0; cell < 14; ++cell) EXPECT_EQ(table.GetPrintText(0, cell), texts[cell]) << cell;
  EXPECT_EQ(table.GetPrintText(1, 0), "");
  EXPECT_EQ(table.GetPrintText(7, 0), "");
}
