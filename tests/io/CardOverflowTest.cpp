#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "SmallModel.h"
#include "io/CardOverflow.h"
#include "io/RunFiles.h"
#include "io/SolverText.h"
#include "model/DataMng.h"
#include "platform/FileRead.h"
#include "platform/ScopedValue.h"
#include "platform/TextArchive.h"
#include "records/CardFormat.h"
#include "support/TempFolder.h"

namespace {

CMxWave& AddWave(CMxDataMng& model, int no, size_t values, int pairs = 0) {
  auto* wave = new CMxWave;
  wave->m_nNo = no;
  wave->m_nPairs = pairs;
  wave->m_aValues.assign(values, 0.5);
  model.m_functions.AddRow(wave);
  return *wave;
}

CMxSection& AddSection(CMxDataMng& model, int no, int nt, int nw, int bars, int barDivisions) {
  auto* section = new CMxSection;
  section->m_nNo = no;
  CMxSecBlock block;
  block.m_nNT = nt, block.m_nNW = nw;
  section->AddBlock(block);
  CMxSecRebar rebar;
  rebar.m_nCount = bars, rebar.m_nNW = barDivisions;
  section->AddRebar(rebar);
  model.m_sections.AddRow(section);
  return *section;
}

struct OverflowCase {
  const char* name;
  int longLayout;
  std::function<void(CMxDataMng&)> build;
  // The refusal in the dynamic input (mode 1) and in the static input (mode 0).
  const char* dynamicRefusal;
  const char* staticRefusal;
};

const OverflowCase kCases[] = {
    {"99,999 samples fit", 1, [](CMxDataMng& m) { AddWave(m, 1, 99999); }, "", ""},
    {"100,000 samples", 1, [](CMxDataMng& m) { AddWave(m, 7, 100000).SetComment("El Centro"); },
     "波形7(El Centro)のﾃﾞｰﾀ数の値 100000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。", ""},
    {"99,999 pairs fit", 0, [](CMxDataMng& m) { AddWave(m, 1, 2 * 99999, 1); }, "", ""},
    {"100,000 pairs", 0, [](CMxDataMng& m) { AddWave(m, 2, 2 * 100000, 1); },
     "波形2のﾃﾞｰﾀ数の値 100000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。", ""},
    {"block divisions in the short layout", 0, [](CMxDataMng& m) { AddSection(m, 3, 4, 100000, 1, 1); },
     "断面3のﾌﾞﾛｯｸ(No.1)の分割数の値 100000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"
     "ロングフォーマットで書き出せば収まります。",
     "断面3のﾌﾞﾛｯｸ(No.1)の分割数の値 100000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"
     "ロングフォーマットで書き出せば収まります。"},
    {"block divisions in the long layout", 1, [](CMxDataMng& m) { AddSection(m, 3, 4, 100000, 1, 1); }, "", ""},
    {"a negative bar count in the short layout", 0, [](CMxDataMng& m) { AddSection(m, 4, 1, 1, -10000, 1); },
     "断面4の鉄筋(No.1)の本数の値 -10000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"
     "ロングフォーマットで書き出せば収まります。",
     "断面4の鉄筋(No.1)の本数の値 -10000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"
     "ロングフォーマットで書き出せば収まります。"},
    {"bar divisions in the short layout", 0, [](CMxDataMng& m) { AddSection(m, 5, 1, 1, 2, 123456); },
     "断面5の鉄筋(No.1)の分割数の値 123456 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"
     "ロングフォーマットで書き出せば収まります。",
     "断面5の鉄筋(No.1)の分割数の値 123456 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"
     "ロングフォーマットで書き出せば収まります。"},
    // The long layout writes no divisions of a straight bar group.
    {"bar divisions in the long layout", 1, [](CMxDataMng& m) { AddSection(m, 5, 1, 1, 2, 123456); }, "", ""},
};

TEST(CardOverflow, ValuesWiderThanTheirFieldsAreRefused) {
  for (const OverflowCase& c : kCases) {
    SCOPED_TRACE(c.name);
    vorn::ScopedValue<int> layout(g_bLongFormat, c.longLayout);
    CMxDataMng model;
    c.build(model);
    EXPECT_EQ(FindCardOverflow(model, 1), c.dynamicRefusal);
    EXPECT_EQ(FindCardOverflow(model, -1), c.dynamicRefusal);
    EXPECT_EQ(FindCardOverflow(model, 0), c.staticRefusal);
    EXPECT_EQ(FindCardOverflow(model, 2), c.staticRefusal);
  }
}

TEST(CardOverflow, FieldWidthsHoldTheirSign) {
  EXPECT_TRUE(FitsCardField(99999, 5));
  EXPECT_FALSE(FitsCardField(100000, 5));
  EXPECT_TRUE(FitsCardField(-9999, 5));
  EXPECT_FALSE(FitsCardField(-10000, 5));
  EXPECT_TRUE(FitsCardField(2147483647, 10));
  EXPECT_TRUE(FitsCardField(-999999999, 10));
  EXPECT_FALSE(FitsCardField(-1000000000, 10));
}

class CardOverflowFiles : public testing::Test {
 protected:
  void SetUp() override {
    AddWave(model_, 1, 100000);
  }

  TempFolder folder_;
  CMxDataMng model_;
};

// A waveform of 100,000 samples would write a header whose count runs into
// the flag field; the file that read back would hold other waveforms.
TEST_F(CardOverflowFiles, TheWritersRefuseAndLeaveTheOldFileWhole) {
  const std::string old = folder_.File("old.dat");
  std::ofstream(old, std::ios::binary) << "old\n";
  const std::string refusal = "波形1のﾃﾞｰﾀ数の値 100000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。";
  EXPECT_EQ(SaveSolverText(model_, old, -1), refusal);
  EXPECT_EQ(vorn::ReadWholeFile(old), "old\n");
  EXPECT_EQ(SaveSolverText(model_, folder_.File("new.dat"), 1), refusal);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("new.dat")));

  std::string error;
  EXPECT_EQ(WriteSolverInput(model_, folder_.File("run.dat"), 1, error, {2026, 12, 14}), 0);
  EXPECT_EQ(error, "解析ﾌｧｲﾙ" + folder_.File("run.dat") + "が保存できません\n\n" + refusal);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("run.dat")));
  // The static input carries no waveform.
  EXPECT_EQ(WriteSolverInput(model_, folder_.File("run.dat"), 0, error, {2026, 12, 14}), 1);
  EXPECT_EQ(folder_.Entries(), 2u);
}

// A number of six digits in a field that names a node or an element, one
// case for each table whose cards name one: the first row of the table holds it.
struct SixDigitCase {
  const char* table;
  std::function<void(CMxDataMng&)> add;
};

constexpr int kSixDigits = 262129;

const SixDigitCase kSixDigitCases[] = {
    {"節点", [](CMxDataMng& m) { small_model::Add<CMxNode>(m.m_nodes).m_nNo = kSixDigits; }},
    {"要素",
     [](CMxDataMng& m) {
       auto& e = small_model::Add<CMxElement>(m.m_elements);
       e.m_nNo = 1, e.m_nNodeI = 2, e.m_nNodeJ = kSixDigits;
     }},
    {"拘束条件", [](CMxDataMng& m) { small_model::Add<CMxSupport>(m.m_supports).m_nNode = kSixDigits; }},
    {"節点荷重",
     [](CMxDataMng& m) {
       auto& f = small_model::Add<CMxForce>(m.m_forces);
       f.m_nLoad = 1, f.m_nNode = kSixDigits, f.m_nDir = 3, f.m_dValue = -10.0;
     }},
    {"強制変位",
     [](CMxDataMng& m) {
       auto& f = small_model::Add<CMxForce>(m.m_endisp);
       f.m_nLoad = 1, f.m_nNode = kSixDigits, f.m_nDir = 3, f.m_dValue = 0.01;
     }},
    {"分布荷重",
     [](CMxDataMng& m) {
       auto& p = small_model::Add<CMxPLoad>(m.m_pload);
       p.m_nLoad = 1, p.m_nElem = kSixDigits, p.m_nDir = 3, p.m_dLoadI = p.m_dLoadJ = -25.0;
     }},
    {"質量",
     [](CMxDataMng& m) {
       auto& mass = small_model::Add<CMxMass>(m.m_mass);
       mass.m_nNode = kSixDigits, mass.m_nDirs = 0x03, mass.m_dMass = 1.5;
     }},
    {"節点力",
     [](CMxDataMng& m) {
       auto& d = small_model::Add<CMxDForce>(m.m_dforce);
       d.m_nNode = kSixDigits, d.m_nDirBits = 1, d.m_nFunction = 1, d.m_dMult = 1.0;
     }},
    {"初期応力",
     [](CMxDataMng& m) {
       auto& p = small_model::Add<CMxPrestress>(m.m_prestress);
       p.m_nLset = 1, p.m_nElem = kSixDigits, p.m_dPstre = 12.0;
     }},
    {"クリープ",
     [](CMxDataMng& m) {
       auto& c = small_model::Add<CMxCreep>(m.m_creep);
       c.m_nLset = 1, c.m_nElement = kSixDigits, c.m_dValue = 1.0;
     }},
    {"初期ひずみ",
     [](CMxDataMng& m) {
       auto& c = small_model::Add<CMxStrain>(m.m_strain);
       c.m_nLset = 1, c.m_nElement = kSixDigits, c.m_dValue = 1.0;
     }},
    {"地盤加速度",
     [](CMxDataMng& m) {
       auto& q = small_model::Add<CMxQuake>(m.m_quake);
       q.m_nNode = kSixDigits, q.m_nWave = 1, q.m_nDir = 1;
     }},
};

std::string SixDigitRefusal(const char* table) {
  return std::string("表「") + table + "」の 1 行目の値 262129 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。" +
         "ロングフォーマットで書き出せば収まります。";
}

// A six-digit node or element number in the short layout would run into the
// next field ("262129262132    1    3"): the export is refused, naming the
// value and the layout that holds it, and leaves the old file whole; the long
// layout writes it in its ten columns.
TEST(CardOverflow, SixDigitNumbersAreRefusedInTheShortLayout) {
  TempFolder folder;
  const std::string path = folder.File("model.dat");
  for (const SixDigitCase& c : kSixDigitCases) {
    SCOPED_TRACE(c.table);
    CMxDataMng model;
    c.add(model);
    std::ofstream(path, std::ios::binary) << "old\n";
    {
      vorn::ScopedValue<int> layout(g_bLongFormat, 0);
      EXPECT_EQ(SaveSolverText(model, path, -1), SixDigitRefusal(c.table));
      EXPECT_EQ(vorn::ReadWholeFile(path), "old\n");
    }
    vorn::ScopedValue<int> layout(g_bLongFormat, 1);
    EXPECT_EQ(SaveSolverText(model, path, -1), "");
    EXPECT_NE(vorn::ReadWholeFile(path).find("    262129"), std::string::npos);
  }
}

// Every file of a run is checked the same way: the dynamic input names the
// mass's node.
TEST(CardOverflow, RunInputsAreCheckedInTheirLayout) {
  TempFolder folder;
  CMxDataMng model;
  auto& mass = small_model::Add<CMxMass>(model.m_mass);
  mass.m_nNode = 123456, mass.m_nDirs = 0x01, mass.m_dMass = 2.0;
  const std::string path = folder.File("run.dat");
  std::string error;
  {
    vorn::ScopedValue<int> layout(g_bLongFormat, 0);
    EXPECT_EQ(WriteSolverInput(model, path, 1, error, {2026, 12, 14}), 0);
    EXPECT_EQ(error, "解析ﾌｧｲﾙ" + path +
                         "が保存できません\n\n表「質量」の 1 行目の値 123456 は 5 桁の欄に収まらないため、"
                         "ﾌｧｲﾙを書き出せません。ロングフォーマットで書き出せば収まります。");
    EXPECT_FALSE(std::filesystem::exists(path));
    // The static input carries no mass.
    EXPECT_EQ(WriteSolverInput(model, path, 0, error, {2026, 12, 14}), 1);
  }
  vorn::ScopedValue<int> layout(g_bLongFormat, 1);
  EXPECT_EQ(WriteSolverInput(model, path, 1, error, {2026, 12, 14}), 1);
  EXPECT_EQ(vorn::ReadWholeFile(path).substr(0, 74),
            "$ 121426\n/mass\n    123456         0         0         1  2.000000\n/output\n");
}

// A value no layout holds is refused without naming one; a real that no form
// fits into its five columns is refused as a number is.
TEST(CardOverflow, ValuesThatNoLayoutHoldsNameNone) {
  vorn::ScopedValue<int> layout(g_bLongFormat, 1);
  CMxDataMng model;
  auto& force = small_model::Add<CMxForce>(model.m_forces);
  force.m_nLoad = 1, force.m_nNode = -1000000000, force.m_nDir = 1, force.m_dValue = 1.0;
  vorn::CTextArchive ar;
  try {
    WriteCheckedSolverText(model, ar, 0);
    ADD_FAILURE() << "no refusal";
  } catch (const CardOverflowError& refusal) {
    EXPECT_STREQ(refusal.what(), "表「節点荷重」の 1 行目の値 -1000000000 は 10 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。");
  }
  {
    CardFieldCheck check;
    EXPECT_EQ(CardRealField(-9e99, 5), "-9e99");
    EXPECT_FALSE(check.Overflow());
    EXPECT_EQ(CardRealField(-2e100, 5), "-9e99");
    ASSERT_TRUE(check.Overflow());
    EXPECT_EQ(check.Overflow()->value, "-2e+100");
    EXPECT_EQ(check.Overflow()->width, 5);
  }
}

// A title whose line would read back as a comment or a keyword (one from an
// older document, say) refuses the text; any other title reads back as it was.
TEST(CardOverflow, ATitleThatWouldNotReadBackIsRefused) {
  const struct {
    std::string title, refusal;
  } cases[] = {
      {"$P1", "タイトル「$P1」は「$」または「/」で始まるため、ﾌｧｲﾙを書き出せません。"},
      {"/title", "タイトル「/title」は「$」または「/」で始まるため、ﾌｧｲﾙを書き出せません。"},
      {" \t/P1", "タイトル「 \t/P1」は「$」または「/」で始まるため、ﾌｧｲﾙを書き出せません。"},
      {" $P1", ""},
      {"P1/$", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    CMxDataMng model;
    model.m_title.m_strTitle = c.title;
    EXPECT_EQ(FindCardOverflow(model, 0), c.refusal);
    if (!c.refusal.empty()) continue;
    vorn::CTextArchive out;
    WriteCheckedSolverText(model, out, 0);
    EXPECT_NE(out.Text().find("/title\n" + c.title + "\n"), std::string::npos);
    CMxDataMng back;
    vorn::CTextArchive in = vorn::CTextArchive::ForReading(out.Text());
    back.ReadSolverText(in);
    EXPECT_EQ(back.m_title.m_strTitle, c.title);
  }
}

// The cards of a model that uses every table and block fit their fields in
// both layouts: the check refuses nothing that fits.
TEST(CardOverflow, AFullModelIsWrittenWhole) {
  for (int longLayout : {1, 0}) {
    vorn::ScopedValue<int> layout(g_bLongFormat, longLayout);
    CMxDataMng model;
    full_model::Fill(model);
    for (int mode : {-1, 0, 1, 2, 3}) {
      vorn::CTextArchive ar;
      EXPECT_NO_THROW(WriteCheckedSolverText(model, ar, mode)) << "layout " << longLayout << " mode " << mode;
    }
  }
}

}  // namespace
