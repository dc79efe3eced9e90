#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "io/CardOverflow.h"
#include "io/RunFiles.h"
#include "io/SolverText.h"
#include "model/DataMng.h"
#include "platform/FileRead.h"
#include "platform/ScopedValue.h"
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
     "断面3のﾌﾞﾛｯｸ(No.1)の分割数の値 100000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。",
     "断面3のﾌﾞﾛｯｸ(No.1)の分割数の値 100000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"},
    {"block divisions in the long layout", 1, [](CMxDataMng& m) { AddSection(m, 3, 4, 100000, 1, 1); }, "", ""},
    {"a negative bar count in the short layout", 0, [](CMxDataMng& m) { AddSection(m, 4, 1, 1, -10000, 1); },
     "断面4の鉄筋(No.1)の本数の値 -10000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。",
     "断面4の鉄筋(No.1)の本数の値 -10000 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"},
    {"bar divisions in the short layout", 0, [](CMxDataMng& m) { AddSection(m, 5, 1, 1, 2, 123456); },
     "断面5の鉄筋(No.1)の分割数の値 123456 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。",
     "断面5の鉄筋(No.1)の分割数の値 123456 は 5 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。"},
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

}  // namespace
