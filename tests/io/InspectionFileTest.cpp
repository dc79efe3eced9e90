#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/InspectionFile.h"
#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/TextArchive.h"
#include "support/TestBytes.h"

namespace {

// The file as UTF-8 (it is written in code page 932).
std::string Written(CMxDataMng& model) {
  vorn::CTextArchive ar;
  model.WriteInspectionFile(ar);
  return vorn::FromCp932(ar.Text());
}

void AddRow(CDataTable& table, std::initializer_list<const char*> cells) {
  const int row = table.GetRowCount();
  int column = 0;
  for (const char* cell : cells) table.SetCell(row, column++, cell);
}

const char kHead[] =
    "# オルネ　点検支援システム\r\n"
    "# 点検箇所定義ファイル\r\n"
    "\r\n"
    "# 作成日  200X/Y/Z\r\n"
    "# 作成者  ××××株式会社  ×××部  ××課  ○○○○○\r\n"
    "\r\n";

const char kEnd[] = "\r\n# 終わり\r\n";

std::string PierBlock(const std::string& name, int id, const std::string& pierLine, const std::string& foundation,
                      const std::string& region, const std::string& sideBlock) {
  return "\r\n###############################\r\n###############################\r\n#\r\n# " + name +
         "\t(脚ID = " + std::to_string(id) + ")\r\n#\r\n\r\n# 脚名\r\n" + pierLine + "\r\n# 基礎の評価\r\n" +
         foundation + "\r\n# 落橋の評価\r\n\r\n# 連結板の評価\r\n\r\n# 柱・梁の評価\r\n\r\n# 領域の定義\r\n" + region +
         "\r\n# ゴム支承の評価\r\n\r\n# サイドブロックの評価\r\n" + sideBlock;
}

}  // namespace

TEST(InspectionFile, ModelWithoutInspectionData) {
  CMxDataMng model;
  vorn::CTextArchive ar;
  model.WriteInspectionFile(ar);
  EXPECT_EQ(vorn::FromCp932(ar.Text()), std::string(kHead) + "# 路線名\r\n# 高架橋名\r\n# 上部構造名\r\n" + kEnd);
  // The file is in code page 932: "# 路線名" as its bytes.
  EXPECT_NE(ar.Text().find(Hex("23 20 98 48 90 FC 96 BC 0D 0A")), std::string::npos);
}

// Each pier once, in row order, with the evaluation rows of its own number;
// rows of a pier that does not exist, comment rows and a pier given as a
// comment are left out.
TEST(InspectionFile, PierBlocks) {
  CMxDataMng model;
  AddRow(model.m_dkt, {"1", "Route 3"});
  AddRow(model.m_dkh, {"1", "高架橋"});
  AddRow(model.m_dku, {"2", "Deck", "4"});
  model.m_dku.SetCell(1, -1, "a remark");
  AddRow(model.m_dkn, {"20", "P20", "2", "12.5", "-3.25"});
  AddRow(model.m_dkn, {"10", "P10", "1", "0", "0"});
  model.m_dkn.SetCell(2, -1, "P30 not yet");
  AddRow(model.m_dks, {"20", "7", "y", "4"});
  AddRow(model.m_dka, {"30", "1", "1.5", "3", "2.5"});
  AddRow(model.m_dka, {"10", "1", "1.5", "3", "2.5"});
  AddRow(model.m_dkm, {"20", "9", "5", "0", "7", "0", "0", "0"});
  AddRow(model.m_dkk, {"20", "1", "6"});
  EXPECT_EQ(Written(model), std::string(kHead) + "# 路線名\r\nt\tRoute 3\r\n# 高架橋名\r\nh\t高架橋\r\n# 上部構造名\r\n" +
                                "u\t2\tDeck\t4\r\n" +
                                PierBlock("P20", 20, "n\t20\tP20\t 12.500000\t -3.250000\t2\r\n", "",
                                          "m\t20\t9\t5\t7\r\n", "s\t20\t7\ty\t  4.000000\r\n") +
                                PierBlock("P10", 10, "n\t10\tP10\t         0\t         0\t1\r\n",
                                          "a\t10\t1\t  1.500000\t3\t  2.500000\r\n", "", "") +
                                kEnd);
}

TEST(InspectionFile, SavedAsAFile) {
  const std::string path = ::testing::TempDir() + "inspection.chk";
  CMxDataMng model;
  EXPECT_EQ(SaveInspectionFile(model, path), "");
  EXPECT_EQ(vorn::FromCp932(vorn::ReadWholeFile(path)),
            std::string(kHead) + "# 路線名\r\n# 高架橋名\r\n# 上部構造名\r\n" + kEnd);
  std::filesystem::remove(path);
  EXPECT_NE(SaveInspectionFile(model, ::testing::TempDir() + "missing/inspection.chk"), "");
}

// The name of an inspection row holding bytes that are no character of the
// code page is written with the bytes it was read with, again and again.
TEST(InspectionFile, ANameOfBytesOutsideTheCodePageKeepsItsBytes) {
  auto cycle = [](const std::string& text) {
    CMxDataMng model;
    vorn::CTextArchive in = vorn::CTextArchive::ForReading(text);
    model.ReadSolverText(in);
    vorn::CTextArchive out;
    model.WriteFullText(out);
    return out.Text();
  };
  const char* names[] = {
      "\xEE\xED\x78",      // a pair that is no character, before a byte that pairs with its second
      "\xEE\xEE\x78\xED",  // the same, with a lone lead byte at the end
      "A\x81 \x80\xFD",    // a lead byte before a byte that cannot follow it; single bytes of no character
  };
  for (const std::string name : names) {
    SCOPED_TRACE(testing::PrintToString(name));
    const std::string written = cycle("/tenken-h\r\n         1" + name + "\r\n");
    EXPECT_NE(written.find("/tenken-h\n         1" + name + "\r\n"), std::string::npos) << written;
    EXPECT_EQ(cycle(written), written);
  }
}
