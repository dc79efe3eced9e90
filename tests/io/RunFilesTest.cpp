/*
 * Checks the files written for a solver run: the input text with its date header, the batch text,
 * and the scrambled copy made from the input. Record and Decode rebuild the copy's format on the
 * test side, so the expected bytes come from a second calculation and not from the tested code.
 * WriteSolverInput leaves the run date and the copy key in globals and takes the key constant from
 * a third one. A test that changes the constant puts it back, since tests run in one process share
 * it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/RunFiles.h"
#include "io/ScrambledCopy.h"
#include "model/DataMng.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"
#include "support/TempFolder.h"
#include "support/TestBytes.h"

namespace {

class RunFilesTest : public testing::Test {
 protected:
  TempFolder folder_;
};

// One record of the copy before scrambling: the line, a blank for its line
// feed, blanks up to 160 bytes.
std::string Record(const std::string& text) { return text + std::string(160 - text.size(), ' '); }

// The copy decoded with the key its first record gives away: its first four
// bytes are "$ " and the first two date digits.
std::string Decode(const std::string& copy, const std::string& firstWord) {
  // The copy starts with firstWord XOR key, so XOR of the two gives the key byte: C5 ^ 24 ('$') =
  // E1. The result goes to a separate string because the first four bytes of copy are needed for
  // every i.
  std::string plain = copy;
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(plain[i] ^ copy[i % 4] ^ firstWord[i % 4]);
  return plain;
}

// Fields of 10 characters for the integers and 15 for the three coordinates make 105 characters,
// so the line and its blank fit in one record.
const std::string kNodeLine =
    "         1         0         0              0              0              0         0         0         0";

}  // namespace

// The digits run month, day, year with leading zeros, so 5 January 2003 gives 010503. "$ ", six
// digits and the line feed make the nine bytes.
TEST(RunFiles, DateHeaderIsNineBytes) {
  EXPECT_EQ(SolverInputHeader(RunDateDigits({2026, 12, 14})), "$ 121426\n");
  EXPECT_EQ(SolverInputHeader(RunDateDigits({2003, 1, 5})), "$ 010503\n");
  EXPECT_EQ(SolverInputHeader(RunDateDigits({2026, 12, 14})).size(), 9u);
}

TEST(RunFiles, CopyKeyFollowsTheDateAndTheConstant) {
  // The product wraps modulo 2^32 in unsigned arithmetic. The multiplier is odd, so two different
  // dates cannot give the same product.
  EXPECT_EQ(CopyKeyOf("121426", 0), 121426u * 0x9E3779B1u);
  EXPECT_EQ(CopyKeyOf("121426", 0x5A3C96E1u) ^ CopyKeyOf("121426", 0), 0x5A3C96E1u);
  EXPECT_NE(CopyKeyOf("121426", kDefaultCopyKeyConstant), CopyKeyOf("121526", kDefaultCopyKeyConstant));
}

TEST_F(RunFilesTest, SolverInputStartsWithTheHeaderAndSetsTheKey) {
  CMxDataMng model;
  model.m_title.m_strTitle = "Bridge";
  auto* node = new CMxNode;
  node->m_nNo = 1;
  model.m_nodes.AddRow(node);
  std::string error;
  // WriteSolverInput reads this global when it forms the key, so it is set before the call and put
  // back once the key has been checked.
  g_nCopyKeyConstant = 0x01020304u;
  ASSERT_EQ(WriteSolverInput(model, folder_.File("bridge.dat"), 0, error, {2026, 12, 14}), 1);
  EXPECT_EQ(vorn::ReadWholeFile(folder_.File("bridge.dat")), "$ 121426\n/title\nBridge\n/nodes\n" + kNodeLine + "\n");
  EXPECT_EQ(g_szRunDate, "121426");
  EXPECT_EQ(g_nCopyKey, 0x01020304u ^ (121426u * 0x9E3779B1u));
  g_nCopyKeyConstant = kDefaultCopyKeyConstant;

  // A folder that is not there: the message, and the date of the last file kept.
  EXPECT_EQ(WriteSolverInput(model, folder_.File("none/bridge.dat"), 0, error, {2027, 1, 2}), 0);
  EXPECT_EQ(error, "解析ﾌｧｲﾙ" + folder_.File("none/bridge.dat") + "が保存できません\n\n不正ﾊﾟｽ");
  // A file that could not be written leaves the stored date alone; had the date been stored first,
  // it would now be 010227.
  EXPECT_EQ(g_szRunDate, "121426");
}

TEST_F(RunFilesTest, TextFileFailureNamesTheFileAndTheCause) {
  std::string error;
  ASSERT_EQ(WriteTextFile(folder_.File("a.bat"), "x\r\n", error), 1);
  EXPECT_EQ(vorn::ReadWholeFile(folder_.File("a.bat")), "x\r\n");
  EXPECT_EQ(WriteTextFile(folder_.File("none/a.bat"), "x", error), 0);
  EXPECT_EQ(error, "ﾌｧｲﾙ名:" + folder_.File("none/a.bat") + "が保存できません\n\n不正ﾊﾟｽ");
}

TEST(RunFiles, BatchTextEndsEveryLineWithCrLf) {
  EXPECT_EQ(BatchText("/opt/vorn/quil3s.exe", {}), "/opt/vorn/quil3s.exe\r\nPAUSE\r\n");
  // An empty extra line is kept as a bare CRLF before PAUSE.
  EXPECT_EQ(BatchText("quil3d.exe", {"mail -s x a@b < bridge.out", ""}),
            "quil3d.exe\r\nmail -s x a@b < bridge.out\r\n\r\nPAUSE\r\n");
  EXPECT_EQ(SolverCommand("/opt/vorn/", "quil3m.exe"), "/opt/vorn/quil3m.exe");
  EXPECT_EQ(SolverCommand("/opt/my vorn/", "quil3m.exe"), "\"/opt/my vorn/quil3m.exe\"");
  // 1 + 1013 + 1 + 10 = 1025 characters are too long and the folder is dropped; with 1011 the path
  // has 1023 and stays whole.
  EXPECT_EQ(SolverCommand("/" + std::string(1013, 'd') + "/", "quil3m.exe"), "quil3m.exe") << "1025 characters";
  EXPECT_EQ(SolverCommand("/" + std::string(1011, 'd') + "/", "quil3m.exe").size(), 1023u);
  EXPECT_EQ(ShortPathOf("/w/my bridge.fem"), "/w/my bridge.fem");
}

TEST(RunFiles, StemOfTheRunFiles) {
  // Only the part after the last dot of the last path component is cut, so /w.x/abc keeps its
  // folder and a.b.dat becomes a.b. A name with nothing before its extension, or no name, becomes
  // NoName.
  const std::pair<const char*, const char*> cases[] = {
      {"/w/bridge.fem", "/w/bridge"}, {"/w/.dat", "/w/NoName"}, {"/w.x/abc", "/w.x/abc"},
      {"abc.da_", "abc"},             {"", "NoName"},           {"/w/a.b.dat", "/w/a.b"},
  };
  for (const auto& [path, stem] : cases) EXPECT_EQ(RunFileStem(path), stem) << path;
  EXPECT_EQ(StemName("/w/bridge_正方向.dat"), "bridge_正方向");
}

TEST_F(RunFilesTest, ExtraCommandLinesLoseTheirLineEnds) {
  EXPECT_FALSE(ReadExtraCommandLines(folder_.File("postcmd.txt")).has_value());
  // The 1030 characters are cut to 1023 and the other seven are dropped, not turned into a line of
  // their own. The two bytes of the last line are Shift-JIS and come back as UTF-8.
  folder_.Write("postcmd.txt", "first\r\nsecond\n\r\n" + std::string(1030, 'x') + "\n\x95\x5c\r\n");
  const auto lines = ReadExtraCommandLines(folder_.File("postcmd.txt"));
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"first", "second", "", std::string(1023, 'x'), "表"}));
  EXPECT_TRUE(HasRefusedBatchCharacter("a&b"));
  EXPECT_TRUE(HasRefusedBatchCharacter("a\nb"));
  EXPECT_TRUE(HasRefusedBatchCharacter("%PATH%"));
  EXPECT_FALSE(HasRefusedBatchCharacter("解析終了 a@b.jp c-d_e.f"));
}

TEST(ScrambledCopy, LinesOf80And0And159CharactersGive480Bytes) {
  const std::string a(80, 'a'), c(159, 'c');
  // Key 0 leaves the bytes as they are. The blank for the line feed brings 80 characters to 81 and
  // 159 to exactly 160, so each line takes one record.
  const std::string plain = ScrambleText(a + "\n\n" + c + "\n", 0);
  EXPECT_EQ(plain, Record(a + " ") + Record(" ") + Record(c + " "));
  EXPECT_EQ(plain.substr(160, 160), std::string(160, ' '));

  // Each word combined with the key, low byte first.
  const std::string scrambled = ScrambleText("$ 12\n", 0x04030201u);
  ASSERT_EQ(scrambled.size(), 160u);
  // 24 20 31 32 with 01 02 03 04 gives 25 22 32 36; the next four bytes are blanks, 20, and show
  // the key starting again.
  EXPECT_EQ(scrambled.substr(0, 8), Hex("25 22 32 36 21 22 23 24"));
}

TEST(ScrambledCopy, LongLinesGoOnInTheNextRecordWithoutLosingACharacter) {
  const std::string line160(160, 'x'), line170 = std::string(160, 'y') + "0123456789";
  // The characters fill the record, so the blank for the line feed needs a second one.
  EXPECT_EQ(ScrambleText(line160 + "\n", 0), line160 + Record(" "));
  EXPECT_EQ(ScrambleText(line170 + "\nz\n", 0), std::string(160, 'y') + Record("0123456789 ") + Record("z "));
  EXPECT_EQ(ScrambleText("last", 0), Record("last")) << "a last line without line feed";
  EXPECT_EQ(ScrambleText("", 0), "");
}

TEST_F(RunFilesTest, CopyOfTheSolverInputDecodesWithTheKeyOfItsFirstRecord) {
  folder_.Write("bridge.dat", "$ 121426\n/title\nBridge\n/nodes\n" + kNodeLine + "\n");
  ASSERT_EQ(MakeScrambledCopy(folder_.File("bridge.dat"), folder_.File("bridge.ana"), 0x5A3C96E1u), "");
  const std::string copy = vorn::ReadWholeFile(folder_.File("bridge.ana"));
  ASSERT_EQ(copy.size(), 5u * 160);
  EXPECT_EQ(Decode(copy, "$ 12"),
            Record("$ 121426 ") + Record("/title ") + Record("Bridge ") + Record("/nodes ") + Record(kNodeLine + " "));
  EXPECT_EQ(copy.substr(0, 4), Hex("C5 B6 0D 68")) << "'$ 12' with E1 96 3C 5A";

  const std::string unreadable = std::string(kCopyInputUnreadable) + "\n\nﾌｧｲﾙ未定義";
  EXPECT_EQ(MakeScrambledCopy(folder_.File("missing.dat"), folder_.File("missing.ana"), 1), unreadable);
  // An unreadable input must not leave an empty copy behind.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("missing.ana")));
  EXPECT_EQ(MakeScrambledCopy(folder_.File("bridge.dat"), folder_.File("none/bridge.ana"), 1),
            std::string(kCopyNotWritten) + "\n\n不正ﾊﾟｽ");
  // An old copy stays whole when the new one cannot be made.
  EXPECT_EQ(MakeScrambledCopy(folder_.File("missing.dat"), folder_.File("bridge.ana"), 1), unreadable);
  EXPECT_EQ(vorn::ReadWholeFile(folder_.File("bridge.ana")), copy);
}

// The copy of a file several windows long: lines of every length up to 400
// characters (so that records and line ends fall on every place of a
// window's edge) and a run of empty lines that fill many records each window.
TEST_F(RunFilesTest, CopyOfALargeFileHoldsEveryRecordInOrder) {
  std::string input, plain;
  for (size_t i = 0; i < 6000; ++i) {
    const std::string line(i % 401, static_cast<char>('a' + i % 26));
    input += line + "\n";
    size_t at = 0;
    // The loop leaves fewer than 160 characters, so the rest and its blank fit one record: 400
    // gives 160, 160 and 81, and 320 gives two full records and a blank one.
    for (; line.size() - at >= 160; at += 160) plain += line.substr(at, 160);
    plain += Record(line.substr(at) + " ");
  }
  input += std::string(5000, '\n') + "end";
  for (int i = 0; i < 5000; ++i) plain += Record(" ");
  plain += Record("end");
  folder_.Write("large.dat", input);
  ASSERT_EQ(MakeScrambledCopy(folder_.File("large.dat"), folder_.File("large.ana"), 0x04030201u), "");
  const std::string copy = vorn::ReadWholeFile(folder_.File("large.ana"));
  ASSERT_EQ(copy.size(), plain.size());
  // 160 is a multiple of 4, so the key's place depends only on the offset in the file; its bytes,
  // low first, are 1, 2, 3, 4.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(plain[i] ^ (i % 4 + 1));
  // Compared as a bool so that a failure prints the first differing offset and not the whole
  // contents. The size check above keeps mismatch within plain.
  EXPECT_TRUE(copy == plain) << "first difference at byte "
                             << std::mismatch(copy.begin(), copy.end(), plain.begin()).first - copy.begin();
}
