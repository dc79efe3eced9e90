/*
 * Checks what the blocks share, then the title and restraint blocks and the defaults of the rest.
 * A block is found by its keyword or exchange label, reads itself with ReadCard, and is written by
 * SaveCard, which passes on what WriteCard produces. Construction and ResetDefaults are tested
 * apart because they do not leave the same values in several blocks.
 */
#include <gtest/gtest.h>

#include "tables/MxAnalysis.h"
#include "records/MxDamping.h"
#include "records/MxDynamic.h"
#include "records/MxEigen.h"
#include "records/MxGravity.h"
#include "records/MxInitialCondition.h"
#include "records/MxOutput.h"
#include "records/MxTitle.h"
#include "records/MxWeight.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

// The trimmed line must be a leading part of the block's keyword, so "/dyn" finds "/dynamic" but
// the longer "/dynamics" does not. A lone "/" fits both blocks here, so a caller that asks several
// blocks gets an answer that depends on the order of asking. A blank line matches nothing.
TEST(MxBlock, KeywordMatchesTrimmedLeadingPart) {
  CMxSetspc setspc;
  CMxDynamic dynamic;
  CMxInitialCondition initial;
  EXPECT_EQ(setspc.MatchKeyword("   /setspc  "), 1);
  EXPECT_EQ(setspc.MatchKeyword("/setspc 1"), 0);
  EXPECT_EQ(dynamic.MatchKeyword("/dyn"), 1);
  EXPECT_EQ(initial.MatchKeyword("/init"), 1);
  EXPECT_EQ(dynamic.MatchKeyword("/dynamics"), 0);
  EXPECT_EQ(setspc.MatchKeyword("/"), 1);
  EXPECT_EQ(dynamic.MatchKeyword("/"), 1);
  EXPECT_EQ(setspc.MatchKeyword("   "), 0);
}

// A label is compared exactly, quotes included and without trimming, unlike a keyword. The title
// has no label, and an empty text does not count as a match for it.
TEST(MxBlock, LabelMatchesOnlyTheDampingBlockAsRead) {
  CMxDamping damping;
  CMxTitle title;
  EXPECT_EQ(damping.MatchLabel("\"RDAMP\""), 1);
  EXPECT_EQ(damping.MatchLabel("\"RDAMP\" "), 0);
  EXPECT_EQ(damping.MatchLabel(" \"RDAMP\""), 0);
  EXPECT_EQ(title.MatchLabel("\"RDAMP\""), 0);
  EXPECT_EQ(title.MatchLabel(""), 0);
}

TEST(MxBlock, SaveCardWritesOnlyOnAStoringArchiveAndOnlyWhatWriteCardGives) {
  CMxTitle title;
  // An archive made without input is a storing one. The first SaveCard adds nothing because the
  // title is still empty.
  vorn::CTextArchive out;
  title.SaveCard(out);
  EXPECT_EQ(out.Text(), "");
  title.m_strTitle = "Bridge";
  title.SaveCard(out);
  EXPECT_EQ(out.Text(), "/title\nBridge\n");
  auto in = Reader("x\n");
  title.SaveCard(in);
  EXPECT_EQ(in.Text(), "x\n");
}

// A block without an exchange form or grid cells falls back on these answers. ReadExchange reports
// 1 without taking a line, so the buffer stays empty, and SetField refuses with 0.
TEST(MxBlock, BlockRecordDefaults) {
  CMxGravity gravity;
  std::string out = "kept";
  EXPECT_EQ(gravity.WriteExchange(out), 1);
  EXPECT_EQ(out, "kept");
  auto in = Reader("line\n");
  std::string line;
  EXPECT_EQ(gravity.ReadExchange(in, line), 1);
  EXPECT_EQ(line, "");
  EXPECT_EQ(gravity.GetFieldValue(0), "");
  EXPECT_EQ(gravity.GetFieldText(0, 0), "");
  EXPECT_EQ(gravity.SetField(0, "5"), 0);
  EXPECT_EQ(gravity.GetCount(), 1);
}

// Text is held as UTF-8 and turned into CP932 for the card, where the two kanji take two bytes
// each. An empty title leaves the output string as it was, not cleared.
TEST(MxTitle, WritesNothingWhenEmptyElseTheKeywordAndTheTitleInFileBytes) {
  CMxTitle title;
  std::string out = "unchanged";
  EXPECT_EQ(title.WriteCard(out), 0);
  EXPECT_EQ(out, "unchanged");
  EXPECT_EQ(title.IsEmpty(), 1);
  title.m_strTitle = "橋梁 A";
  title.SetComment("never written");
  EXPECT_EQ(CardOf(title), "/title\n" + Hex("8bb497c0") + " A\n");
  EXPECT_EQ(title.IsEmpty(), 0);
}

// Comment lines before the title are skipped and not kept. Reading leaves m_bDefault at 1, so that
// flag does not tell whether a title was read.
TEST(MxTitle, ReadingSkipsCommentLinesAndKeepsBlanks) {
  CMxTitle title;
  auto in = Reader("$ a note\n  Viaduct  \n/nodes\n");
  std::string line;
  EXPECT_EQ(title.ReadCard(in, line), 1);
  EXPECT_EQ(title.m_strTitle, "  Viaduct  ");
  EXPECT_FALSE(title.IsComment());
  EXPECT_EQ(title.m_bDefault, 1);

  struct Case {
    const char* text;
    int result;
    const char* line;
  };
  // The old title survives in these cases. An empty line returns 1, while a keyword or the end of
  // input returns 0.
  const Case cases[] = {{"", 0, ""}, {"\nnext\n", 1, ""}, {"/nodes\n", 0, "/nodes"}, {"$a\n$b\n", 0, ""}};
  for (const Case& c : cases) {
    CMxTitle fresh;
    fresh.m_strTitle = "old";
    auto lines = Reader(c.text);
    std::string buffer = "junk";
    EXPECT_EQ(fresh.ReadCard(lines, buffer), c.result) << c.text;
    EXPECT_EQ(buffer, c.line) << c.text;
    EXPECT_EQ(fresh.m_strTitle, "old") << c.text;
  }
}

TEST(MxTitle, ArchiveIsBaseFlagAndCountedTitle) {
  CMxTitle title;
  title.m_strTitle = "ab";
  const std::string bytes = Hex("00000000 00000000 01000000 02 6162");
  EXPECT_EQ(Stored(title), bytes);
  CMxTitle loaded;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_strTitle, "ab");
  CMxTitle truncated;
  // The count promises five bytes but two follow, so loading throws instead of giving a short
  // title.
  EXPECT_THROW(LoadArchive(truncated, Hex("00000000 00000000 01000000 05 6162")), vorn::ArchiveError);
}

TEST(MxTitle, TitleThatCp932CannotHoldIsRefused) {
  CMxTitle title;
  EXPECT_EQ(title.SetTitle("橋梁モデル"), 1);
  EXPECT_EQ(title.SetTitle("Brücke"), 0);
  EXPECT_EQ(title.m_strTitle, "橋梁モデル");
}

// The word is a decimal number whose digits are switches: X is 100000, Z is 1000 and RZ is 1.
// Leading zeros must be written, since the reader goes by position: 11 becomes 000011.
TEST(MxSetspc, RestraintWordIsWrittenAsSixDigits) {
  CMxSetspc setspc;
  setspc.m_nRestraint = 100000 + 1000 + 1;  // X, Z, RZ
  EXPECT_EQ(CardOf(setspc), "/setspc\n101001\n");
  setspc.m_nRestraint = 11;  // RY, RZ
  setspc.SetComment("not written");
  EXPECT_EQ(CardOf(setspc), "/setspc\n000011\n");
  LayoutScope shortLayout(0);
  EXPECT_EQ(CardOf(setspc), "/setspc\n000011\n");
}

// The first six characters stand for 100000 down to 1, and the rest are ignored. In "x0 0a7" the x
// gives 100000, the a gives 10 and the 7 gives 1, making 100011; the zeros and the blank add
// nothing.
TEST(MxSetspc, ReadingTakesEveryCharacterButBlankAndZeroAsOn) {
  struct Case {
    const char* text;
    int word;
  };
  const Case cases[] = {
      {"1 1\n", 101000}, {"010\n", 10000}, {"x0 0a7\n", 100011}, {"111111999\n", 111111}, {"$c\n000001\n", 1},
  };
  for (const Case& c : cases) {
    CMxSetspc setspc;
    auto in = Reader(c.text);
    std::string line;
    EXPECT_EQ(setspc.ReadCard(in, line), 1) << c.text;
    EXPECT_EQ(setspc.m_nRestraint, c.word) << c.text;
    EXPECT_EQ(setspc.m_bDefault, 0) << c.text;
  }
  // An empty line is accepted with 1 but is not data, so the default flag stays.
  CMxSetspc untouched;
  auto in = Reader("\n");
  std::string line;
  EXPECT_EQ(untouched.ReadCard(in, line), 1);
  EXPECT_EQ(untouched.m_bDefault, 1);
}

TEST(MxSetspc, ArchiveStoresTheWordAfterTheFlag) {
  CMxSetspc setspc;
  setspc.m_nRestraint = 101001;
  setspc.m_bDefault = 0;
  // 898a0100 is 0x00018a89 in little-endian order, which is 101001.
  const std::string bytes = Hex("00000000 00000000 00000000 898a0100");
  EXPECT_EQ(Stored(setspc), bytes);
  CMxSetspc loaded;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_nRestraint, 101001);
  EXPECT_EQ(loaded.m_bDefault, 0);
}

// Defaults of every block after construction, and after ResetDefaults where they differ.
TEST(MxBlock, DefaultsAfterConstructionAndAfterReset) {
  CMxGravity gravity;
  EXPECT_EQ(gravity.m_dGravity, 9.8);
  EXPECT_EQ(gravity.m_bDefault, 1);
  gravity.m_bDefault = 0;
  // ResetDefaults is not the same as constructing anew: gravity starts at 9.8 but is reset to 0.0.
  gravity.ResetDefaults();
  EXPECT_EQ(gravity.m_dGravity, 0.0);
  EXPECT_EQ(gravity.m_bDefault, 1);

  // A new damping block is empty although its m_bDefault is 0, so its emptiness cannot be read
  // from that flag.
  CMxDamping damping;
  EXPECT_EQ(damping.m_bDefault, 0);
  EXPECT_EQ(damping.IsEmpty(), 1);
  damping.ResetDefaults();
  EXPECT_EQ(damping.m_bDefault, 1);

  CMxEigen eigen;
  EXPECT_EQ(eigen.m_nModes, 5);
  EXPECT_EQ(eigen.IsEmpty(), 0);
  // Gives the reset something to undo; the option has to go back to -1, not to 0.
  eigen.SetOption(2);
  eigen.ResetDefaults();
  EXPECT_EQ(eigen.m_nModes, 0);
  EXPECT_EQ(eigen.m_nOption, -1);
  EXPECT_EQ(eigen.IsEmpty(), 1);

  CMxDynamic dynamic;
  EXPECT_EQ(dynamic.m_nMaxIter, 8);
  dynamic.m_nSteps = 3;
  dynamic.m_nMaxIter = 2;
  dynamic.m_dEnd = 1;
  dynamic.ResetDefaults();
  EXPECT_EQ(dynamic.m_nMaxIter, 8);
  EXPECT_EQ(dynamic.m_nSteps, 0);
  EXPECT_EQ(dynamic.m_dEnd, 0.0);

  CMxOutput output;
  EXPECT_EQ(output.m_nFirst, 10000);
  EXPECT_EQ(output.m_nInterval, 1);

  CMxWeight weight;
  EXPECT_EQ(weight.m_nUnits, 1);
  EXPECT_EQ(weight.m_dLoadFactor, 0.0);
  EXPECT_EQ(weight.IsEmpty(), 1);
  // The pushover case and the flag are set to show that the reset keeps them, whereas the pier
  // weight and the units go back. The load factor becomes 1.0, not the 0.0 of a new block.
  weight.m_nPushoverCase = 4;
  weight.m_bDefault = 0;
  weight.m_dPierWeight = 3;
  weight.m_nUnits = 0;
  weight.ResetDefaults();
  EXPECT_EQ(weight.m_dLoadFactor, 1.0);
  EXPECT_EQ(weight.m_nUnits, 1);
  EXPECT_EQ(weight.m_dPierWeight, 0.0);
  EXPECT_EQ(weight.m_nPushoverCase, 4);
  EXPECT_EQ(weight.m_bDefault, 0);

  CMxAnalysis analysis;
  EXPECT_EQ(analysis.m_nMaxIter, 16);
  // The reset empties the load case table along with the iteration limit, but leaves m_bDefault at
  // 0.
  analysis.m_nMaxIter = 3;
  analysis.m_bDefault = 0;
  analysis.m_loadCases.SetCell(0, 0, "1");
  analysis.ResetDefaults();
  EXPECT_EQ(analysis.m_nMaxIter, 16);
  EXPECT_EQ(analysis.m_loadCases.GetRowCount(), 0);
  EXPECT_EQ(analysis.m_bDefault, 0);

  CMxCkpoint checkpoint;
  checkpoint.m_nStep = 4;
  checkpoint.m_dTime = 2;
  checkpoint.m_strFile = "f";
  // Here, unlike in the weight and analysis blocks, the reset does put the flag back to 1.
  checkpoint.m_bDefault = 0;
  checkpoint.ResetDefaults();
  EXPECT_EQ(checkpoint.m_nStep, 0);
  EXPECT_EQ(checkpoint.m_dTime, 0.0);
  EXPECT_EQ(checkpoint.m_strFile, "");
  EXPECT_EQ(checkpoint.m_bDefault, 1);
}
