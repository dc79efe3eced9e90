/*
 * Tests the materials table as a library file, as a solver section and as a numbered list with
 * undo. The library tests compare the file with bytes built by hand, then load it back; damaged
 * files must raise an error that names the path and must leave the materials already held in
 * place. The solver test reads cards and writes them out again, which shows how blank lines and
 * empty rows are treated. A material's name is kept in the row's comment, so rows with a comment
 * are still real materials here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "history/UndoStep.h"
#include "tables/MaterialsTable.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

CMxMaterial* NewMaterial(int number, const std::string& name = "", int type = 0) {
  auto* m = new CMxMaterial;
  m->m_nNo = number;
  m->m_nType = type;
  m->SetComment(name);
  return m;
}

// A scratch file in the test's temporary directory, removed afterwards.
struct ScratchFile {
  std::string path;
  // One file per test process: the tests of this program run side by side.
  explicit ScratchFile(const char* name)
      : path(testing::TempDir() + std::to_string(::getpid()) + "-" + name) {
    // Clears away a leftover of the same name, so that a test starts without the file.
    std::filesystem::remove(path);
  }
  ~ScratchFile() { std::filesystem::remove(path); }
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before a test loads it. Binary mode keeps them unchanged.
  void Write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
};

// The library of one material named "A", number 1, type 0, every value 0.
std::string LibraryOfA() {
  ByteBuilder b;
  // The name is a length byte and its text. The literal is split because "\x01A" would be read as
  // one hex escape.
  b.I(1).I(1).I(0).I(1).Raw(std::string("\x01" "A", 2)).I(1).I(-501).I(0);
  for (int k = 0; k < 24; ++k) b.D(0);
  return b.bytes;
}

}  // namespace

TEST(MaterialsTable, Identity) {
  CMaterialsTable table;
  EXPECT_EQ(table.m_strKeyword, "/materials");
  EXPECT_EQ(table.m_strTag, "\"MAT\"");
  // Materials have no grid columns, so the layout width is 0 as well.
  EXPECT_EQ(table.GetColumnCount(), 0);
  EXPECT_EQ(table.ColumnLayout(1), 0);
  EXPECT_EQ(table.m_nSketchOffsetX, 10);
  EXPECT_EQ(table.m_nSketchOffsetY, 10);
  EXPECT_EQ(table.m_nBoxPenWidth, 5);
  EXPECT_EQ(table.m_nCurvePenWidth, 3);
}

TEST(MaterialsTable, LibraryFileOfOneMaterialByteForByte) {
  ScratchFile file("MatList.zml");
  CMaterialsTable library;
  library.AddRow(NewMaterial(1, "A"));
  SaveMaterialLibrary(library, file.path);
  const std::string bytes = vorn::ReadWholeFile(file.path);
  // Seven integers make 28 bytes, the name 2 and the 24 doubles 192, in total 222.
  EXPECT_EQ(bytes.size(), 222u);
  EXPECT_EQ(bytes, LibraryOfA());

  CMaterialsTable loaded;
  ASSERT_TRUE(LoadMaterialLibrary(loaded, file.path));
  ASSERT_EQ(loaded.GetRowCount(), 1);
  EXPECT_TRUE(loaded.At(0)->IsEqual(library.At(0)));
}

TEST(MaterialsTable, EmptyLibraryAndEmptySlots) {
  ScratchFile file("MatList.zml");
  CMaterialsTable library;
  SaveMaterialLibrary(library, file.path);
  // An empty library still writes its row count, four zero bytes.
  EXPECT_EQ(vorn::ReadWholeFile(file.path), std::string(4, '\0'));

  library.SetRow(0, NewMaterial(1));
  library.SetRow(2, NewMaterial(3));
  vorn::CArchive ar;
  library.Serialize(ar);
  const std::string& bytes = ar.Bytes();
  // An unnamed material takes 212 bytes, since the name's two bytes are absent. With the 4-byte
  // slot marks, slot 0 ends at offset 220, where the single 0 of the empty slot 1 is followed by
  // the 1 of slot 2.
  ASSERT_EQ(bytes.size(), 4 + 4 + 212 + 4 + 4 + 212u);
  EXPECT_EQ(bytes.substr(0, 8), ByteBuilder().I(3).I(1).bytes);
  EXPECT_EQ(bytes.substr(220, 8), ByteBuilder().I(0).I(1).bytes);

  CMaterialsTable loaded;
  vorn::CArchive in(bytes);
  loaded.Serialize(in);
  EXPECT_EQ(loaded.GetRowCount(), 3);
  EXPECT_EQ(loaded.At(1), nullptr);
  EXPECT_EQ(loaded.At(2)->m_nNo, 3);
}

TEST(MaterialsTable, DamagedOrMissingLibraryLeavesTheLibraryAsItWas) {
  ScratchFile file("MatList.zml");
  const std::string good = LibraryOfA();
  const std::string damaged[] = {
      good.substr(0, 100),                                       // cut short
      good + "x",                                                // data past the block
      ByteBuilder().I(100000).bytes,                             // impossible row count
      ByteBuilder().I(1).I(1).I(0).I(0).I(1).I(-7).I(0).bytes,  // unknown record layout
  };
  for (const std::string& bytes : damaged) {
    CMaterialsTable library;
    library.AddRow(NewMaterial(5, "kept"));
    file.Write(bytes);
    // A try block is used instead of EXPECT_THROW because the message is examined too: it has to
    // contain the file's path.
    try {
      LoadMaterialLibrary(library, file.path);
      ADD_FAILURE() << "loaded a damaged library of " << bytes.size() << " bytes";
    } catch (const vorn::ArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find(file.path), std::string::npos) << e.what();
    }
    // The library must not change before the whole file has been accepted, or a file that fails
    // halfway would cost the user the materials already held.
    ASSERT_EQ(library.GetRowCount(), 1);
    EXPECT_EQ(library.At(0)->GetComment(), "kept");
  }
  std::filesystem::remove(file.path);
  CMaterialsTable library;
  library.AddRow(NewMaterial(5, "kept"));
  // A missing file is not an error: the result is false, nothing is thrown and the library stays.
  EXPECT_FALSE(LoadMaterialLibrary(library, file.path));
  EXPECT_EQ(library.GetRowCount(), 1);
}

TEST(MaterialsTable, ReadsTheSolverSection) {
  LayoutScope layout(0);
  auto ar = vorn::CTextArchive::ForReading(
      "$SD345\n"
      "    1    0         0         0         0\n"
      "345.000000  0.050000\n"
      "\n"
      "    2   -1         0         0         0200000.000\n"
      "/sections\n");
  std::string line;
  CMaterialsTable table;
  EXPECT_EQ(table.ReadText(ar, line), 1);
  EXPECT_EQ(line, "/sections");
  ASSERT_EQ(table.GetRowCount(), 2);  // the blank line adds no row
  EXPECT_EQ(table.At(0)->GetComment(), "SD345");
  EXPECT_EQ(table.At(0)->m_dP[1], 0.05);
  // Type -1 on the card becomes 999 in memory and is written as -1 again. On that card 200000.000
  // fills its 10 columns and touches the 0 before it, so fields are cut by width.
  EXPECT_EQ(table.At(1)->m_nType, 999);

  // An empty row is written as nothing, as an empty slot is.
  table.InsertRows(1, 1);
  table.SetRow(1, new CMxMaterial());
  vorn::CTextArchive out;
  EXPECT_EQ(table.WriteText(out), 2);
  EXPECT_EQ(out.Text(),
            "/materials\n"
            "$SD345\n"
            "    1    0         0         0         0\n"
            "345.000000  0.050000         0         0         0         0\n"
            "    2   -1         0         0         0200000.000\n");
}

TEST(MaterialsTable, ExchangeSectionIsPassedOver) {
  auto ar = vorn::CTextArchive::ForReading("stray\n\"NEXT\"\n");
  std::string line = "\"MAT\"";
  CMaterialsTable table;
  // Lines are skipped up to the next tag, which is handed back for the caller; the stray line adds
  // no row.
  EXPECT_EQ(table.ReadTagged(ar, line), 1);
  EXPECT_EQ(line, "\"NEXT\"");
  EXPECT_EQ(table.GetRowCount(), 0);
}

TEST(MaterialsTable, LabelsAndCounts) {
  CMaterialsTable table;
  table.AddRow(NewMaterial(1, "SS400"));
  table.AddRow(NewMaterial(2));
  table.AddRow(NewMaterial(1, "again"));
  table.AddRow(nullptr);
  table.AddRow(NewMaterial(1, "after the gap"));
  // With a repeated number the first material gives the label, so "again" is not used. Without a
  // name the number itself is the label, and an unknown number gives an empty text.
  EXPECT_EQ(table.GetMaterialLabel(1), "SS400");
  EXPECT_EQ(table.GetMaterialLabel(2), "2");
  EXPECT_EQ(table.GetMaterialLabel(9), "");
  EXPECT_EQ(table.CountNumber(1), 3);  // past the empty slot; a material's comment is its name
  EXPECT_EQ(table.CountNumber(9), 0);
  EXPECT_EQ(table.FindByNumber(2), table.At(1));
  // The number is changed directly on the row, past the table's own methods, so Touch is called
  // before the table is searched again.
  table.At(1)->m_nNo = 9;
  table.Touch();
  EXPECT_EQ(table.CountNumber(9), 1);
  EXPECT_EQ(table.FindByNumber(9), table.At(1));
}

TEST(MaterialsTable, HistoryRestoresAModifiedMaterial) {
  CMaterialsTable table;
  table.AddRow(NewMaterial(1, "A", 2));
  table.At(0)->m_dP[9] = 0.5;
  // One saved step covers both later edits, the value and the name, and a single Undo takes back
  // the two together.
  table.SaveUndo(0, 1, CUndoStep::modified);
  table.At(0)->m_dP[9] = 7;
  table.At(0)->SetComment("B");
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.At(0)->m_dP[9], 0.5);
  EXPECT_EQ(table.At(0)->GetComment(), "A");
  ASSERT_EQ(table.Redo(cell), 1);
  EXPECT_EQ(table.At(0)->m_dP[9], 7);
}
