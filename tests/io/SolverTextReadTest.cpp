#include <gtest/gtest.h>

#include "io/SolverText.h"
#include "model/Document.h"
#include "platform/Prompts.h"
#include "support/CardTestSupport.h"
#include "SmallModel.h"

namespace {

std::string FullText(CMxDataMng& model) {
  CTextArchive ar;
  model.WriteFullText(ar);
  return ar.Text();
}

}  // namespace

TEST(SolverTextRead, FullExportReadBackGivesTheSameModel) {
  vorn::ScriptedPrompts prompts;
  vorn::SetCurrentPrompts(&prompts);
  for (int layout : {1, 0}) {
    LayoutScope scope(layout);
    CMxDataMng original;
    full_model::Fill(original);
    const std::string text = FullText(original);
    CMxDataMng back;
    CTextArchive in = CTextArchive::ForReading(text);
    prompts.answers = {vorn::Answer::yes};
    back.SerializeText(in, 0);
    EXPECT_EQ(FullText(back), text);
    std::string a = DocumentBytes(original), b = DocumentBytes(back);
    EXPECT_EQ(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      if (a[i] != b[i]) { ADD_FAILURE() << "differs at " << i; break; }
    if (layout == 1) std::printf("%s", text.c_str());
  }
  vorn::SetCurrentPrompts(nullptr);
}
TEST(SolverTextRead, DumpDocs) {
  vorn::ScriptedPrompts prompts;
  vorn::SetCurrentPrompts(&prompts);
  CMxDataMng original;
  full_model::Fill(original);
  const std::string text = FullText(original);
  CMxDataMng back;
  CTextArchive in = CTextArchive::ForReading(text);
  prompts.answers = {vorn::Answer::yes};
  back.SerializeText(in, 0);
  FILE* f = fopen("/tmp/a.bin", "wb"); std::string a = DocumentBytes(original); fwrite(a.data(), 1, a.size(), f); fclose(f);
  f = fopen("/tmp/b.bin", "wb"); a = DocumentBytes(back); fwrite(a.data(), 1, a.size(), f); fclose(f);
  vorn::SetCurrentPrompts(nullptr);
}
