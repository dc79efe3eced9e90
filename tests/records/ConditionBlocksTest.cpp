/*
 * Checks the blocks that hold a single record (damping, gravity, base velocities, initial
 * condition, restart and checkpoint) by writing them as cards, reading them back and storing them
 * in binary archives. ReadCard is given the text after the keyword line and returns 1 when it has
 * dealt with a line, or 0 when it stops at the end or at a keyword, which then stays in the line
 * buffer for the caller. Taking a data line clears m_bDefault. The card layout comes from a global
 * flag that LayoutScope changes and restores; tests without such a scope count on the long layout
 * being set.
 */
#include <gtest/gtest.h>

#include "records/MxDamping.h"
#include "records/MxGravity.h"
#include "records/MxInitialCondition.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

// The reader lives just for this call, so a test sees how far the block got through the returned
// line alone; a second call starts again at the top of its text.
template <class Block>
int ReadInto(Block& block, const std::string& text, std::string& line) {
  auto in = Reader(text);
  return block.ReadCard(in, line);
}

}  // namespace

// The reals are ten characters wide in either layout, so the same text is expected inside the
// short scope and after it. A comment goes between the keyword and the data line.
TEST(MxDamping, CardIsFourRealFieldsInBothLayouts) {
  CMxDamping damping;
  damping.m_dH1 = 0.05, damping.m_dF1 = 1.2, damping.m_dH2 = 0.05, damping.m_dF2 = 8.5;
  const std::string expected = "/damping\n  0.050000  1.200000  0.050000  8.500000\n";
  {
    LayoutScope shortLayout(0);
    EXPECT_EQ(CardOf(damping), expected);
  }
  EXPECT_EQ(CardOf(damping), expected);
  damping.SetComment("Rayleigh");
  EXPECT_EQ(CardOf(damping), "/damping\n$Rayleigh\n  0.050000  1.200000  0.050000  8.500000\n");

  CMxDamping read;
  std::string line;
  EXPECT_EQ(ReadInto(read, "$Rayleigh\n  0.050000  1.200000  0.050000  8.500000\n", line), 1);
  EXPECT_EQ(read.GetComment(), "Rayleigh");
  EXPECT_EQ(read.m_dH1, 0.05);
  EXPECT_EQ(read.m_dF1, 1.2);
  EXPECT_EQ(read.m_dH2, 0.05);
  EXPECT_EQ(read.m_dF2, 8.5);
  EXPECT_EQ(read.m_bDefault, 0);
}

TEST(MxDamping, ExchangeLineWithAndWithoutCommas) {
  CMxDamping damping;
  damping.m_dH1 = 0.05, damping.m_dF1 = 1.2, damping.m_dH2 = 0.05, damping.m_dF2 = 8.5;
  std::string out;
  EXPECT_EQ(damping.WriteExchange(out), 1);
  EXPECT_EQ(out, "\"RDAMP\"\n  5.000000e-002,  1.200000e+000,  5.000000e-002,  8.500000e+000\n");

  struct Case {
    const char* text;
    double h1, f1, h2, f2;
  };
  // Without a comma the one number serves for the four values, so "0.05" fills frequencies and
  // ratios alike.
  const Case cases[] = {{"0.05,1.2,0.05,8.5\n", 0.05, 1.2, 0.05, 8.5}, {"0.05\n", 0.05, 0.05, 0.05, 0.05}};
  for (const Case& c : cases) {
    CMxDamping read;
    // A new damping block starts with m_bDefault at 0, so it is set to 1 here to show that
    // ReadExchange clears it.
    read.m_bDefault = 1;
    auto in = Reader(c.text);
    std::string line;
    EXPECT_EQ(read.ReadExchange(in, line), 1);
    EXPECT_EQ(read.m_dH1, c.h1);
    EXPECT_EQ(read.m_dF1, c.f1);
    EXPECT_EQ(read.m_dH2, c.h2);
    EXPECT_EQ(read.m_dF2, c.f2);
    EXPECT_EQ(read.m_bDefault, 0);
  }
  // A tag line belongs to the next section: the block returns 0 and leaves the tag in the line
  // buffer.
  CMxDamping next;
  auto in = Reader("\"NODE\"\n");
  std::string line;
  EXPECT_EQ(next.ReadExchange(in, line), 0);
  EXPECT_EQ(line, "\"NODE\"");
}

// After a single comment line the next line is read as data without a look for a keyword.
// "/gravity" yields no number, so the preset 3 becomes 0.0 and the default flag is cleared.
TEST(MxDamping, CommentLineFollowedByAKeywordTakesTheKeywordAsTheDataLine) {
  CMxDamping damping;
  damping.m_dH1 = 3;
  damping.m_bDefault = 1;
  std::string line;
  EXPECT_EQ(ReadInto(damping, "$note\n/gravity\n  9.800000\n", line), 1);
  EXPECT_EQ(damping.m_dH1, 0.0);
  EXPECT_EQ(damping.m_bDefault, 0);
  EXPECT_EQ(line, "/gravity");
}

// An empty first line ends the reading with 1 and leaves the block alone, and a keyword ends it
// with 0. One comment makes the following line the data line, so an empty one gives 0.0. A second
// comment brings back the checks of the first line, and its text is dropped in favour of the
// first. At the end of input the buffer is left empty, not holding "junk".
TEST(MxBlock, CommonReadingSteps) {
  struct Case {
    const char* text;
    int result;
    const char* line;
    double gravity;  // 9.8 when the data line was not reached
    const char* comment;
  };
  const Case cases[] = {
      {"", 0, "", 9.8, ""},
      {"\n  1.0\n", 1, "", 9.8, ""},
      {"/base\n", 0, "/base", 9.8, ""},
      {"  1.5\n", 1, "  1.5", 1.5, ""},
      {"$first\n\n", 1, "", 0.0, "first"},          // after one comment line an empty line is the data line
      {"$first\n", 0, "", 9.8, "first"},
      {"$first\n$second\n  2.5\n", 1, "  2.5", 2.5, "first"},
      {"$first\n$second\n\n", 1, "", 9.8, "first"},
      {"$first\n$second\n/base\n", 0, "/base", 9.8, "first"},
      {"$first\n$second\n", 0, "", 9.8, "first"},
  };
  for (const Case& c : cases) {
    CMxGravity gravity;
    std::string line = "junk";
    EXPECT_EQ(ReadInto(gravity, c.text, line), c.result) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_EQ(gravity.m_dGravity, c.gravity) << c.text;
    EXPECT_EQ(gravity.GetComment(), c.comment) << c.text;
    // No data line in the table holds 9.8, so that value marks a block that was not filled and
    // whose default flag must still be 1.
    EXPECT_EQ(gravity.m_bDefault, c.gravity == 9.8 ? 1 : 0) << c.text;
  }
}

TEST(MxGravity, CardArchiveAndEmptiness) {
  CMxGravity gravity;
  EXPECT_EQ(gravity.IsEmpty(), 1);
  EXPECT_EQ(CardOf(gravity), "/gravity\n  9.800000\n");
  gravity.m_bDefault = 0;
  EXPECT_EQ(gravity.IsEmpty(), 0);
  // 9a99999999992340 is 9.8 as a little-endian double.
  const std::string bytes = Hex("00000000 00000000 00000000 9a99999999992340 00000000");
  EXPECT_EQ(Stored(gravity), bytes);
  CMxGravity loaded;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_dGravity, 9.8);
  EXPECT_EQ(loaded.m_bDefault, 0);
}

// The node number takes ten characters in the long layout and five in the short one, directly
// after the thirty characters of the velocities.
TEST(MxBase, NodeFollowsTheVelocitiesInTheLayoutWidth) {
  CMxBase base;
  base.m_dVx = 0.5, base.m_dVy = 1.5, base.m_dVz = 2.0, base.m_nNode = 12345;
  const std::string reals = "  0.500000  1.500000  2.000000";
  EXPECT_EQ(CardOf(base), "/base\n" + reals + "     12345\n");
  {
    LayoutScope shortLayout(0);
    EXPECT_EQ(CardOf(base), "/base\n" + reals + "12345\n");
    // A line of the long layout reads as node 0 in the short one.
    CMxBase read;
    std::string line;
    // The short layout looks at the five characters after the reals, which are blank in this line;
    // the digits 12345 lie beyond them.
    EXPECT_EQ(ReadInto(read, reals + "     12345\n", line), 1);
    EXPECT_EQ(read.m_nNode, 0);
    EXPECT_EQ(read.m_dVz, 2.0);
  }
  CMxBase read;
  std::string line;
  EXPECT_EQ(ReadInto(read, reals + "     12345\n", line), 1);
  EXPECT_EQ(read.m_nNode, 12345);
  EXPECT_EQ(read.m_dVx, 0.5);
  EXPECT_EQ(read.m_bDefault, 0);

  // The archive puts the node before the velocities, the reverse of the card: 39300000 is 0x3039,
  // or 12345.
  const std::string bytes = Hex(
      "00000000 00000000 00000000 39300000 000000000000e03f 000000000000f83f 0000000000000040 00000000");
  EXPECT_EQ(Stored(read), bytes);
  CMxBase loaded;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_nNode, 12345);
  EXPECT_EQ(loaded.m_dVy, 1.5);
}

// Ten blanks go before the name whatever its length. Reading trims the blanks at both ends but
// keeps those inside, and does not need the name to start at the eleventh character. Emptiness
// follows m_bDefault, so a restart with a file name still counts as empty until the flag is
// cleared.
TEST(MxInitialCondition, FileNameLineAndArchive) {
  CMxInitialCondition initial;
  initial.m_strFile = "init.dat";
  EXPECT_EQ(CardOf(initial), "/initial condition\n          init.dat\n");
  CMxRestart restart;
  restart.m_strFile = "re.dat";
  restart.SetComment("c");
  EXPECT_EQ(CardOf(restart), "/restart\n$c\n          re.dat\n");
  EXPECT_EQ(restart.IsEmpty(), 1);

  CMxRestart read;
  std::string line;
  EXPECT_EQ(ReadInto(read, "   state 1.dat  \n", line), 1);
  EXPECT_EQ(read.m_strFile, "state 1.dat");
  EXPECT_EQ(read.m_bDefault, 0);
  EXPECT_EQ(read.IsEmpty(), 0);

  const std::string bytes = Hex("00000000 00000000 00000000 05 612e646174 00000000");
  initial.m_strFile = "a.dat";
  initial.m_bDefault = 0;
  EXPECT_EQ(Stored(initial), bytes);
  CMxInitialCondition loaded;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_strFile, "a.dat");
  EXPECT_EQ(loaded.m_bDefault, 0);
}

// CP932 has no accented e, so the second name is refused and the first one stays.
TEST(MxInitialCondition, FileNameThatCp932CannotHoldIsRefused) {
  CMxRestart restart;
  EXPECT_EQ(restart.SetFileName("再開.dat"), 1);
  EXPECT_EQ(restart.SetFileName("redémarrage.dat"), 0);
  EXPECT_EQ(restart.m_strFile, "再開.dat");
}

// Unlike the damping block, these two recognise a keyword right after a comment and return 0, so
// the following block is not swallowed as a file name.
TEST(MxInitialCondition, CommentFollowedByAKeywordEndsWithoutData) {
  for (const char* next : {"/dynamic", "/restart"}) {
    CMxInitialCondition initial;
    CMxRestart restart;
    // Both pointers need the same type for the braced list, hence the cast of the restart to its
    // base class.
    for (CMxInitialCondition* block : {&initial, static_cast<CMxInitialCondition*>(&restart)}) {
      std::string line;
      EXPECT_EQ(ReadInto(*block, std::string("$note\n") + next + "\n", line), 0);
      EXPECT_EQ(line, next);
      EXPECT_EQ(block->m_strFile, "");
      EXPECT_EQ(block->m_bDefault, 1);
      EXPECT_EQ(block->IsEmpty(), 1);
    }
  }
}

// The name is right-aligned to end at character 18, the load number ends at character 25 and the
// step at 30.
TEST(MxCkpoint, ShortLayoutPutsTheNameBeforeTheNumbers) {
  LayoutScope shortLayout(0);
  CMxCkpoint checkpoint;
  checkpoint.m_strFile = "ab", checkpoint.m_nLoad = 3, checkpoint.m_nStep = 20;
  const std::string data = "                ab      3   20\n";
  EXPECT_EQ(CardOf(checkpoint), "/ckpoint\n" + data);
  CMxCkpoint read;
  std::string line;
  EXPECT_EQ(ReadInto(read, data, line), 1);
  EXPECT_EQ(read.m_strFile, "ab");
  EXPECT_EQ(read.m_nLoad, 3);
  EXPECT_EQ(read.m_nStep, 20);
  EXPECT_EQ(read.m_bDefault, 0);
}

// The two numbers fill ten characters each after ten blanks. The name starts at character 31 and
// runs to the end of the line, so it has no field to outgrow.
TEST(MxCkpoint, LongLayoutPutsTheNumbersFirst) {
  CMxCkpoint checkpoint;
  checkpoint.m_strFile = "restart.bin", checkpoint.m_nLoad = 3, checkpoint.m_nStep = 20;
  const std::string data = "                   3        20restart.bin\n";
  EXPECT_EQ(CardOf(checkpoint), "/ckpoint\n" + data);
  CMxCkpoint read;
  std::string line;
  EXPECT_EQ(ReadInto(read, data, line), 1);
  EXPECT_EQ(read.m_strFile, "restart.bin");
  EXPECT_EQ(read.m_nLoad, 3);
  EXPECT_EQ(read.m_nStep, 20);
}

// The limit is eight bytes in CP932, not eight characters: four kanji take two bytes each and the
// "a" makes nine. The last text is four bytes of UTF-8 and would fit, but CP932 has no such
// character.
TEST(MxCkpoint, ShortLayoutNameTooLongForItsFieldIsRefusedWhereEntered) {
  LayoutScope shortLayout(0);
  CMxCkpoint checkpoint;
  EXPECT_EQ(checkpoint.SetFileName("12345678"), 1);
  EXPECT_EQ(checkpoint.SetFileName("abcdefghij"), 0);
  EXPECT_EQ(checkpoint.SetFileName("橋梁橋梁a"), 0);  // nine bytes in the file
  EXPECT_EQ(checkpoint.SetFileName("\xF0\x9F\x98\x80"), 0);
  EXPECT_EQ(checkpoint.m_strFile, "12345678");
  {
    // The limit holds for the short layout, so the long one takes ten characters. When this scope
    // ends the short layout is back, and the card below is written in it.
    LayoutScope longLayout(1);
    EXPECT_EQ(checkpoint.SetFileName("abcdefghij"), 1);
  }
  // A long name read from a file is written whole and pushes the numbers along.
  checkpoint.m_nLoad = 3, checkpoint.m_nStep = 20;
  EXPECT_EQ(CardOf(checkpoint), "/ckpoint\n          abcdefghij      3   20\n");
  CMxCkpoint read;
  std::string line;
  EXPECT_EQ(ReadInto(read, "          abcdefghij      3   20\n", line), 1);
  // The name field ends after eight characters, and the extra "ij" pushes the numbers two places
  // right. The load field then holds no number, and the step field, characters 26 to 30, catches
  // the 3.
  EXPECT_EQ(read.m_strFile, "abcdefgh");
  EXPECT_EQ(read.m_nLoad, 0);
  EXPECT_EQ(read.m_nStep, 3);
}

// Assignment carries over the comment, the flag, the name and the keyword, so a block read into a
// buffer can replace the target whole.
TEST(MxCkpoint, ArchiveAndWholeCopyFromTheReadingBuffer) {
  CMxCkpoint buffer;
  std::string line;
  EXPECT_EQ(ReadInto(buffer, "$static\n                   3        20s.bin\n", line), 1);
  CMxCkpoint target;
  target = buffer;
  EXPECT_EQ(target.GetComment(), "static");
  EXPECT_EQ(target.m_bDefault, 0);
  EXPECT_EQ(target.m_nLoad, 3);
  EXPECT_EQ(target.m_strFile, "s.bin");
  EXPECT_EQ(target.m_strKeyword, "/ckpoint");

  // The time does not appear on the card, so it is set by hand to be covered by the archive. There
  // the step (14000000, or 20) comes before the load (3), the opposite of the card, and strings
  // are led by their length.
  target.m_dTime = 1.5;
  const std::string bytes =
      Hex("00000000 01000000 06 737461746963 00000000 14000000 03000000 000000000000f83f 05 732e62696e 00000000");
  EXPECT_EQ(Stored(target), bytes);
  CMxCkpoint loaded;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_nStep, 20);
  EXPECT_EQ(loaded.m_nLoad, 3);
  EXPECT_EQ(loaded.m_dTime, 1.5);
  EXPECT_EQ(loaded.m_strFile, "s.bin");
  EXPECT_EQ(loaded.GetComment(), "static");
}
