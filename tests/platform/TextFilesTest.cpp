#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/TextArchive.h"
#include "support/TempFolder.h"

using namespace vorn;

TEST(TextArchive, ReadsLfAndCrlfLinesAndHandsBackAPendingLine) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("one\r\ntwo\n\nlast");
  std::string line;
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "two");
  ar.PushBack(line);
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(ar.ReadLine(line));
  EXPECT_EQ(line, "");
}

TEST(TextArchive, WritesLfOrCrlf) {
  vorn::CTextArchive lf;
  lf.Write("a\nb\n");
  EXPECT_EQ(lf.Text(), "a\nb\n");
  vorn::CTextArchive crlf(true);
  crlf.WriteLine("a");
  EXPECT_EQ(crlf.Text(), "a\r\n");
}

namespace {

class TextFolder : public testing::Test {
 protected:
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_.File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempFolder folder_;
};

// Lines of 0 to 199 characters, every seventh ending in CR LF, so that line
// ends and CR LF pairs fall on every place of a window's edge.
std::vector<std::string> VariedLines(size_t count) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < count; ++i) lines.push_back(std::string(i % 200, static_cast<char>('a' + i % 26)));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i % 7 == 3 ? "\r\n" : "\n");
  return text;
}

}  // namespace

TEST_F(TextFolder, AFileIsReadLineByLineAcrossItsWindows) {
  std::vector<std::string> lines = VariedLines(9000);  // about 900 kB
  lines.insert(lines.begin() + 4000, std::string(600000, 'L'));  // longer than a window
  const std::string text = Joined(lines) + "last";
  lines.push_back("last");
  const std::string path = folder_.Write("varied.dat", text);
  std::string line;
  for (const bool inPlace : {false, true}) {
    vorn::CTextArchive ar = vorn::CTextArchive::FromFile(path);
    const auto next = [&] {
      std::string_view view;
      if (!inPlace) return ar.ReadLine(line);
      const bool read = ar.ReadLineInPlace(view);
      line.assign(view);
      return read;
    };
    size_t count = 0;
    for (; next(); ++count) {
      ASSERT_LT(count, lines.size());
      ASSERT_EQ(line, lines[count]) << "line " << count + 1 << (inPlace ? " in place" : "");
      if (count == 4000) {  // the long line handed back comes first, in place too
        ar.PushBack(line);
        ASSERT_TRUE(next());
        ASSERT_EQ(line, lines[count]);
      }
    }
    EXPECT_EQ(count, lines.size());
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(ar.LineNumber(), static_cast<int>(lines.size()));
  }

  vorn::CTextArchive empty = vorn::CTextArchive::FromFile(folder_.Write("empty.dat", ""));
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_FALSE(empty.ReadLine(line));
  EXPECT_THROW(vorn::CTextArchive::FromFile(folder_.File("missing.dat")), vorn::FileReadError);
}

// A lone CR ends a line as LF and CR LF do, also where a window ends between
// the CR and the LF of a pair; a byte order mark before the first line is
// passed over, in memory and in a file.
TEST_F(TextFolder, LoneCarriageReturnsEndLinesAndAByteOrderMarkIsPassedOver) {
  const std::string first(vorn::kFileChunkBytes - 4, 'a');  // its CR is the last byte of the first window
  const std::string text = "\xEF\xBB\xBF" + first + "\r\nb\rc\r\rd\r";
  const std::vector<std::string> lines = {first, "b", "c", "", "d"};
  for (const bool inFile : {false, true}) {
    vorn::CTextArchive ar = inFile ? vorn::CTextArchive::FromFile(folder_.Write("cr.dat", text))
                                   : vorn::CTextArchive::ForReading(text);
    std::vector<std::string> read;
    for (std::string line; ar.ReadLine(line);) read.push_back(line);
    EXPECT_EQ(read, lines) << (inFile ? "file" : "memory");
    EXPECT_EQ(ar.LineNumber(), 5);
  }
  vorn::CTextArchive onlyMark = vorn::CTextArchive::ForReading("\xEF\xBB\xBF");
  EXPECT_TRUE(onlyMark.AtEnd());
  // Only at the start: a mark inside the text is the line's own.
  vorn::CTextArchive inside = vorn::CTextArchive::ForReading("x\n\xEF\xBB\xBFy");
  std::string line;
  ASSERT_TRUE(inside.ReadLine(line) && inside.ReadLine(line));
  EXPECT_EQ(line, "\xEF\xBB\xBFy");
}

TEST_F(TextFolder, AFileWrittenAsItGoesHoldsTheTextWritten) {
  const std::vector<std::string> lines = VariedLines(9000);
  std::string expected;
  for (const std::string& line : lines) expected += line + "\n";
  vorn::SaveTextFile(folder_.File("lf.dat"), [&](vorn::CTextArchive& ar) {
    for (const std::string& line : lines) ar.WriteLine(line);
    EXPECT_THROW(ar.Text(), std::logic_error) << "the text is not held";
  });
  EXPECT_EQ(Read("lf.dat"), expected);

  vorn::SaveTextFile(folder_.File("crlf.bat"), [](vorn::CTextArchive& ar) { ar.Write("a\nb\n"); }, true);
  EXPECT_EQ(Read("crlf.bat"), "a\r\nb\r\n");
}

TEST_F(TextFolder, AWriterThatFailsAfterAWindowLeavesTheOldFileWhole) {
  folder_.Write("model.dat", "old\n");
  EXPECT_THROW(vorn::SaveTextFile(folder_.File("model.dat"),
                                  [](vorn::CTextArchive& ar) {
                                    ar.Write(std::string(3 * vorn::kFileChunkBytes, 'x'));
                                    throw std::runtime_error("the writer fails");
                                  }),
               std::runtime_error);
  EXPECT_EQ(Read("model.dat"), "old\n");
  EXPECT_EQ(folder_.Entries(), 1u) << "no temporary file left";
}

// The rest of a file brought whole into memory after some lines were read
// through the window: the bytes after them, which an archive over a part of
// them reads on with the line numbers going on; passing over them in the
// first archive goes on where that one stopped.
TEST_F(TextFolder, TheRestOfAFileIsHeldWholeAndReadOverItsParts) {
  const std::vector<std::string> lines = VariedLines(6000);  // about 600 kB: more than a window
  const std::string text = Joined(lines) + "last";
  vorn::CTextArchive ar = vorn::CTextArchive::FromFile(folder_.Write("whole.dat", text));
  std::string line;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(ar.ReadLine(line));
  const size_t offset = Joined({lines.begin(), lines.begin() + 10}).size();
  const std::string_view rest = ar.UnreadText();
  ASSERT_EQ(rest, std::string_view(text).substr(offset));

  // Lines 11 to 12 of the text, then nothing: the part ran out.
  const size_t twoLines = Joined({lines.begin(), lines.begin() + 12}).size() - offset;
  vorn::CTextArchive part = vorn::CTextArchive::Over(rest.substr(0, twoLines), ar.LineNumber());
  EXPECT_FALSE(part.RanOut());
  ASSERT_TRUE(part.ReadLine(line));
  EXPECT_EQ(line, lines[10]);
  ASSERT_TRUE(part.ReadLine(line));
  EXPECT_EQ(line, lines[11]);
  EXPECT_EQ(part.LineNumber(), 12);
  EXPECT_FALSE(part.RanOut());
  EXPECT_FALSE(part.ReadLine(line));
  EXPECT_TRUE(part.RanOut());

  ar.Skip(twoLines, 2);
  EXPECT_EQ(ar.LineNumber(), 12);
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, lines[12]);
  EXPECT_EQ(ar.UnreadText(), std::string_view(text).substr(Joined({lines.begin(), lines.begin() + 13}).size()));
  EXPECT_FALSE(ar.RanOut());

  // An archive over bytes in memory holds them as they are.
  vorn::CTextArchive inMemory = vorn::CTextArchive::ForReading("a\r\nb\n");
  ASSERT_TRUE(inMemory.ReadLine(line));
  EXPECT_EQ(inMemory.UnreadText(), "b\n");
}
