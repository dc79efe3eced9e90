/*
 * Tests what row classes inherit from CMxRecord: the rules for comments, the start of card
 * reading, the base part of an archive and the default answers. TestRow stands for a generated
 * row: its ReadCard and SetField ask the shared helper first and handle their own columns only
 * when that helper leaves the work to them. Text reaches the rows through CTextArchive and bytes
 * through CArchive.
 */
#include <gtest/gtest.h>

#include "records/CardFormat.h"
#include "platform/NumberText.h"
#include "records/MxRecord.h"
#include "records/NumberSeries.h"

namespace {

// A small generated row: No, End, Inc and one real, as the numbered row classes have.
class TestRow : public CMxRecord {
 public:
  int no = 0, end = 0, inc = 0;
  double value = 0;

  int ReadCard(vorn::CTextArchive& ar, std::string& line) override {
    // A negative result means that line holds data still to be parsed. Otherwise the result is
    // final: 1 for a comment or blank line, 0 for a keyword or the end of the text.
    if (int done = ReadCardStart(ar, line); done >= 0) return done;
    no = CardInt(line, {0, 5});
    value = CardReal(line, {5, 10});
    return 1;
  }
  int SetField(int column, std::string text) override {
    int rule = ApplyCommentRule(column, text);
    if (rule >= 0) return rule;
    if (column == 0) no = vorn::TextToInt(text);
    else if (column == 1) value = vorn::TextToReal(text);
    else return 0;
    return 1;
  }
  int IsEmpty() override { return no == 0 && value == 0 && !IsComment(); }
  int GetCount() override { return NumberSeries::Generated(no, end, inc).CountInt(); }
};

}  // namespace

TEST(MxRecord, CommentRulesOfSetField) {
  TestRow row;
  // The "$" in column 0 turns the row into a comment, and the text is cut at the line break, so
  // "xyz" is lost.
  EXPECT_EQ(row.SetField(0, "$abc\r\nxyz"), 1);
  EXPECT_EQ(row.GetComment(), "abc");
  EXPECT_EQ(row.SetField(-1, "abc"), 0);
  EXPECT_EQ(row.SetField(2, "5"), 0);
  // A comment row refuses data in its value column. A number in column 0 turns it back into a data
  // row and drops the comment.
  EXPECT_EQ(row.SetField(1, "5"), 0);
  EXPECT_EQ(row.GetComment(), "abc");
  EXPECT_EQ(row.SetField(0, "12"), 1);
  EXPECT_FALSE(row.IsComment());
  EXPECT_EQ(row.no, 12);
  EXPECT_EQ(row.SetField(-1, "名前"), 1);
  EXPECT_EQ(row.GetComment(), "名前");
  // A character that no file can carry is refused where it is typed.
  EXPECT_EQ(row.SetField(-1, "😀"), 0);
  EXPECT_EQ(row.GetComment(), "名前");
}

TEST(MxRecord, CommentRulesOfReadCard) {
  // The third line is a name in CP932 bytes, which GetComment returns as UTF-8.
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("$\n\n$\x90\xDF\x93\x5F\n   12       1.5\n/next\n");
  std::string line;
  TestRow dollar, empty, named, data, keyword;
  EXPECT_EQ(dollar.ReadCard(ar, line), 1);
  // A lone "$" reads as a comment of one blank, unlike the blank line after it, which gives an
  // empty row.
  EXPECT_EQ(dollar.GetComment(), " ");
  EXPECT_EQ(empty.ReadCard(ar, line), 1);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(named.ReadCard(ar, line), 1);
  EXPECT_EQ(named.GetComment(), "節点");
  EXPECT_EQ(data.ReadCard(ar, line), 1);
  EXPECT_EQ(data.no, 12);
  EXPECT_DOUBLE_EQ(data.value, 1.5);
  EXPECT_EQ(keyword.ReadCard(ar, line), 0);
  EXPECT_EQ(line, "/next");
  EXPECT_EQ(keyword.ReadCard(ar, line), 0);
  EXPECT_EQ(line, "");
}

TEST(MxRecord, CommentBytesThatAreNotCp932AreWrittenBackUnchanged) {
  // A comment with a lone lead byte, and one with a byte that starts no character.
  for (const std::string& comment : {std::string("abc\x81"), std::string("\x90\xDF\xFD\x93\x5F")}) {
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading("$" + comment + "\n");
    std::string line;
    TestRow row;
    ASSERT_EQ(row.ReadCard(ar, line), 1);
    EXPECT_EQ(row.GetCommentCard(), "$" + comment + "\n");
    vorn::CArchive stored;
    row.Serialize(stored);
    // The base part is a zero int, a flag of 1, a length byte (4 or 5 here) and the raw comment
    // bytes. The explicit 8 is needed because the literal contains zero bytes.
    const std::string bytes = std::string("\0\0\0\0\x01\0\0\0", 8) + static_cast<char>(comment.size()) + comment;
    EXPECT_EQ(stored.Bytes(), bytes);
    TestRow loaded;
    vorn::CArchive in(bytes);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetCommentCard(), "$" + comment + "\n");
  }
}

TEST(MxRecord, BaseArchive) {
  TestRow plain;
  vorn::CArchive a;
  plain.Serialize(a);
  EXPECT_EQ(a.Bytes(), std::string(8, '\0'));

  TestRow named;
  named.SetComment(std::string(300, 'c'));
  vorn::CArchive b;
  named.Serialize(b);
  // A length of 300 does not fit in one byte, so 0xFF comes first and then 300 as a 16-bit number,
  // low byte first: 0x2C + 0x01 * 256.
  std::string expected("\0\0\0\0\x01\0\0\0\xFF\x2C\x01", 11);
  expected += std::string(300, 'c');
  EXPECT_EQ(b.Bytes(), expected);

  TestRow back;
  back.SetComment("keep");
  vorn::CArchive in(a.Bytes());
  back.Serialize(in);
  EXPECT_EQ(back.GetComment(), "keep");  // a flag of 0 leaves the comment as it was
  vorn::CArchive in2(b.Bytes());
  back.Serialize(in2);
  EXPECT_EQ(back.GetComment(), std::string(300, 'c'));
}

TEST(MxRecord, CommentLineDropsTrailingBlanks) {
  TestRow row;
  row.SetComment("abc   ");
  EXPECT_EQ(row.GetCommentLine(), "$abc");
  EXPECT_EQ(row.GetCommentCard(), "$abc   \n");
}

TEST(MxRecord, SharedDefaults) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("x\n\"NODE\"\n");
  std::string line;
  EXPECT_EQ(RecordReadExchangeLine(ar, line), 1);
  // A quoted keyword ends the data with 0 and stays in line for the caller.
  EXPECT_EQ(RecordReadExchangeLine(ar, line), 0);
  EXPECT_EQ(line, "\"NODE\"");
  EXPECT_EQ(RecordReadAnyLine(ar, line), 0);
  std::string out = "keep";
  EXPECT_EQ(RecordWriteExchangeSkip(out), 1);
  EXPECT_EQ(out, "keep");
  CMxRecord base;
  EXPECT_EQ(base.IsEmpty(), 0);
  EXPECT_EQ(base.GetCount(), 1);
  EXPECT_EQ(base.SetField(0, "1"), 0);
}
