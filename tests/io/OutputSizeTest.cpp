#include "io/CheckFixture.h"
#include "io/OutputSize.h"
#include "platform/Prompts.h"

namespace {

class PromptsScope {
 public:
  PromptsScope() { vorn::SetCurrentPrompts(&prompts); }
  ~PromptsScope() { vorn::SetCurrentPrompts(nullptr); }
  vorn::ScriptedPrompts prompts;
};

// Two nodes and one element of a section of `fibers` fibers (one block of
// 1 x fibers divisions), with the dynamic steps and output interval.
void Column(CMxDataMng& dm, int fibers, int steps, int interval) {
  AddNode(dm, 1, 0, 0, 0);
  AddNode(dm, 2, 0, 0, 10);
  AddElement(dm, 1, 1, 1, 2);
  AddMaterial(dm, 1);
  CMxSection& s = AddSection(dm, 1, 1, 1, 0, 0);
  s.GetBlock(0)->m_nNT = 1;
  s.GetBlock(0)->m_nNW = fibers;
  dm.m_dynamic.m_nSteps = steps;
  dm.m_dynamic.m_dEnd = 1;
  dm.m_output.m_nInterval = interval;
}

}  // namespace

TEST(OutputSize, BlocksAtTheRoundingEdges) {
  EXPECT_EQ(ResultFileBlocks(0), 1);      // 7 bytes
  EXPECT_EQ(ResultFileBlocks(10238), 1);  // r = 0: 40959 bytes
  EXPECT_EQ(ResultFileBlocks(10239), 2);  // r = 1: 40971 bytes
  EXPECT_EQ(ResultFileBlocks(-5), 1);
  // 3 x 89459644 words fill 26215 blocks (1073766400 bytes), one word set fewer 26214.
  EXPECT_EQ(ResultFileBlocks(3.0 * 89459644), 26215);
  EXPECT_EQ(ResultFileBlocks(3.0 * 89459643), 26214);
}

TEST(OutputSize, EstimatesOfOneAndAllFiles) {
  CMxDataMng dm;
  EXPECT_EQ(dm.EstimateStressFileSize(0, 0), 40960);
  EXPECT_EQ(dm.EstimateOutputSize(1, 0, 0, 0), 286720);  // seven blocks
  EXPECT_EQ(dm.EstimateStressFileSize(89459644, 0), 1073766400);
  EXPECT_EQ(dm.EstimateStressFileSize(89459643, 0), 1073725440);
  // 2 nodes, 1 element, 267844 fibers, 334 records: 2 x 26215 + 3 + 1 + 8739 blocks.
  EXPECT_EQ(dm.EstimateOutputSize(2, 1, 267844, 333), 61173 * 40960.0);
  // Word counts beyond 32 bits are not wrapped: 3 x (2^31 - 1) x 3 words.
  EXPECT_EQ(dm.EstimateStressFileSize(2147483647, 2), 77324533760.0);
  EXPECT_GT(dm.EstimateOutputSize(0, 0, 2147483647, 2147483646), 1e20);
}

TEST(OutputSize, FiberCount) {
  CMxDataMng dm;
  Column(dm, 10, 0, 1);
  CMxSection& s = *dm.m_sections.At(0);
  s.AddBlock(StraightBlock(0, 0, 1, 0, 0.1));  // 2 x 4
  CMxSecRebar bars;
  bars.m_nCount = 6;
  s.AddRebar(bars);
  AddProperty<CMxGap>(dm.m_gap, 2, 1, 0, 0);
  AddElement(dm, 2, 2, 1, 2);              // a gap: no fibers
  AddElement(dm, 10, 1, 1, 2, 16, 3);      // 10, 13, 16
  AddElement(dm, 20, 1, 1, 2, 10, 1);      // start above End: nothing
  AddElement(dm, 30, 1, 1, 2, 0, 1);       // Inc without End: nothing
  AddElement(dm, 40, 1, 1, 2, 50, -1);     // Inc negative: nothing
  AddComment(dm.m_elements, "コメント");
  dm.BindProperties();
  EXPECT_EQ(dm.CountElementFibers(*dm.m_elements.At(0)), 24);
  EXPECT_EQ(dm.CountElementFibers(*dm.m_elements.At(1)), 0);
  EXPECT_EQ(dm.CountFibers(), 4 * 24);
}

TEST(OutputSize, ConfirmBeforeADynamicRun) {
  struct Case {
    const char* name;
    int fibers;
    int interval;
    int ask;
    std::vector<vorn::Answer> answers;
    bool result;
    std::vector<std::string> shown;
  };
  const std::string total = "予測される出力ファイルの合計は、 2.33 ＧＢです。";
  // Steps 1000 at interval 3 give 333 output steps, 334 records.
  const Case cases[] = {
      {"below 1 GB", 267843, 3, 1, {}, true, {}},
      {"no output", 267844, 0, 1, {}, true, {}},
      {"yes", 267844, 3, 1, {vorn::Answer::yes}, true, {total + "\n解析を行いますか？"}},
      {"no", 267844, 3, 1, {vorn::Answer::no}, false, {total + "\n解析を行いますか？"}},
      {"only told", 267844, 3, 0, {}, true, {total}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromptsScope scope;
    scope.prompts.answers.assign(c.answers.begin(), c.answers.end());
    CMxDataMng dm;
    Column(dm, c.fibers, 1000, c.interval);
    EXPECT_EQ(dm.ConfirmOutputSize(c.ask), c.result);
    EXPECT_EQ(scope.prompts.shown, c.shown);
  }
}

TEST(OutputSize, DynamicCheckWarnsOfA2GBStressFile) {
  PromptsScope scope;
  CMxDataMng dm;
  Column(dm, 1000000, 200, 1);  // 3e6 words a record, 201 records: 2412503040 bytes
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckDynamicAnalysis), std::vector<Finding>{});
  ASSERT_EQ(scope.prompts.shown.size(), 1u);
  EXPECT_EQ(scope.prompts.shown[0],
            "１つの応力およびひずみファイルの大きさが２ＧＢを越えると予測されます。\n"
            "（応力ファイル合計サイズ 2.25 ＧＢ）\nファイルは自動的に分割されます。");
  dm.m_dynamic.m_nSteps = 100;
  RunOne(dm, &CMxDataMng::CheckDynamicAnalysis);
  EXPECT_EQ(scope.prompts.shown.size(), 1u);
}
