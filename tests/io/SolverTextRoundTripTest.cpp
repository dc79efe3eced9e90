// A model at the tables' limit through the solver text and back: export,
// replacing import, save.
#include <gtest/gtest.h>

#include <string>

#include "io/ReplacingImport.h"
#include "io/SolverText.h"
#include "model/DataMng.h"
#include "model/Document.h"
#include "platform/FileRead.h"
#include "platform/ScopedValue.h"
#include "records/CardFormat.h"
#include "support/TempFolder.h"

namespace {

// The masses of a long viaduct, one row per slot of the table: nodes 4i + 1
// (six digits past row 25,000), every sixteenth row a heading, every fourth a
// series over four nodes, and every set of directions in turn. The masses
// are numbers that the ten columns of the card hold as they are.
void FillMasses(CMxDataMng& model) {
  for (int i = 0; i < CDataTable::kMaxRows; ++i) {
    auto* mass = new CMxMass();
    if (i % 16 == 15) {
      mass->SetComment("質量 " + std::to_string(i));
    } else {
      mass->m_nNode = 4 * i + 1;
      mass->m_nDirs = 1 + i % 63;
      mass->m_dMass = (1500 + i % 1000) / 1000.0;
      if (i % 4 == 0) mass->m_nEnd = 4 * i + 4, mass->m_nInc = 1;
    }
    model.m_mass.AddRow(mass);
  }
}

}  // namespace

// The short layout refuses the six-digit nodes; the long layout carries
// every field, and the model read back saves to the bytes it was saved to.
TEST(SolverTextRoundTrip, MassesAtTheTablesLimitComeBackWhole) {
  TempFolder folder;
  const std::string path = folder.File("viaduct.dat");
  CMxDataMng model;
  model.ClearAll();  // as File/New and the replacing import leave the blocks
  FillMasses(model);
  const std::string saved = DocumentBytes(model);

  {
    vorn::ScopedValue<int> layout(g_bLongFormat, 0);
    EXPECT_EQ(SaveSolverText(model, path, -1),
              "表「質量」の 25001 行目の値 100001 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"
              "ロングフォーマットで書き出せば収まります。");
  }
  vorn::ScopedValue<int> layout(g_bLongFormat, 1);
  ASSERT_EQ(SaveSolverText(model, path, -1), "");
  const std::string text = vorn::ReadWholeFile(path);
  // Row 25,001 (index 25,000): 1.5 t over nodes 100,001 to 100,004 in X, Z, RY and RZ.
  EXPECT_NE(text.find("    100001    100004         1         1  1.500000\n"
                      "    100001    100004         1         3  1.500000\n"
                      "    100001    100004         1         5  1.500000\n"
                      "    100001    100004         1         6  1.500000\n"),
            std::string::npos);
  ReadReplacing(model, [&](CMxDataMng& fresh) {
    vorn::CTextArchive ar = vorn::CTextArchive::FromFile(path);
    fresh.ReadSolverText(ar);
  });
  ASSERT_EQ(model.m_mass.GetRowCount(), CDataTable::kMaxRows);
  EXPECT_TRUE(DocumentBytes(model) == saved);
}
