/*
 * Checks that CMxWave::ImportFile turns a text file into m_aValues, and that a failed import
 * leaves the waveform's data alone. Most tests write a small file, point a waveform at it with
 * Setup(), import, and compare the result, the values and the message. The result is 1 on success,
 * 0 when the file cannot be opened, -1 when the read mode or its column text is not understood,
 * and -2 when the content is refused. Plain values get a 0 put in front for time 0; time-value
 * pairs do not. The last test calls wave_import::ReadNumber directly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "records/MxWave.h"
#include "records/WaveImport.h"
#include "support/TempFolder.h"

namespace {

// VORN_TEST_DATA must be defined at compile time as the folder of the test data.
const std::string kElCentro = std::string(VORN_TEST_DATA) + "/elcentro-1940-ns.csv";

class WaveImport : public testing::Test {
 protected:
  // A waveform reading `path` in `mode` with `columns`.
  static CMxWave& Setup(CMxWave& wave, const std::string& path, int mode, const std::string& columns = "",
                        int firstLine = 0, int pairs = 0) {
    // Sets only what steers the import, so a test can give the waveform values, a scale or a
    // spectrum beforehand and see what becomes of them. A first line of 0 reads from the top of
    // the file, as 1 does.
    wave.m_strFile = path;
    wave.m_nReadMode = mode;
    wave.m_strColumns = columns;
    wave.m_nFirstLine = firstLine;
    wave.m_nPairs = pairs;
    return wave;
  }

  // gtest builds a new fixture for each test, so tests do not share this object.
  TempFolder folder;
};

using Values = std::vector<double>;

}  // namespace

TEST_F(WaveImport, DelimitedLines) {
  struct Case {
    const char* content;
    const char* delimiter;
    int pairs;
    Values values;
  };
  // With a blank as delimiter, a run of blanks separates only once, and blanks or a tab at the
  // ends of a line add nothing. With the other delimiters, blanks around a value are dropped. The
  // number after the delimiter goes to m_nPairs: at 0 the values follow the added 0, at 1 they
  // come just as written.
  const Case cases[] = {
      {"1.0, 2.0 ,3.0\n", ",", 0, {0, 1, 2, 3}},
      {"0.5\n0.25\n-1\n2\n", ",", 0, {0, 0.5, 0.25, -1, 2}},  // the value at time 0 comes first
      {"  1.0   2.0\t\n3\n", " ", 0, {0, 1, 2, 3}},
      {"1\t2\r\n", "\t", 0, {0, 1, 2}},
      {"0,0\n0.02,0.5\n0.04,-0.25\n", ",", 1, {0, 0, 0.02, 0.5, 0.04, -0.25}},
      {" 7.5 \n", "", 0, {0, 7.5}},  // no delimiter: the whole line
      // A delimiter at a line's end and a blank line carry no value.
      {"0,1.5,\n0.01,-2,\n", ",", 1, {0, 1.5, 0.01, -2}},
      {"0,1.5, \n0.01,-2,,\n,,\n", ",", 1, {0, 1.5, 0.01, -2}},
      {"1;2\n\n3;4\n", ";", 0, {0, 1, 2, 3, 4}},
      {"0.5\n\n  \n0.25\n", ",", 0, {0, 0.5, 0.25}},
      {"0.5\r\n\r\n0.25\r\n", "", 0, {0, 0.5, 0.25}},
      {"0 0\n\n0.02 0.5\n", " ", 1, {0, 0, 0.02, 0.5}},
  };
  for (const Case& c : cases) {
    CMxWave wave;
    // Each row writes the same file name, so its content has to replace that of the row before.
    Setup(wave, folder.Write("d.txt", c.content), CMxWave::modeDelimited, c.delimiter, 1, c.pairs);
    std::string message;
    EXPECT_EQ(wave.ImportFile(&message), 1) << c.content << message;
    EXPECT_EQ(wave.m_aValues, c.values) << c.content;
  }
}

// An empty field before a value on its line is refused, naming the line and
// the field: read as 0 it would shift every value after it.
TEST_F(WaveImport, AnEmptyFieldBeforeAValueIsRefused) {
  struct Case {
    const char* content;
    int mode;
    const char* columns;
    const char* message;
  };
  const Case cases[] = {
      {"1,,2\n", CMxWave::modeDelimited, ",", "1行目の2番目の欄が空です"},
      {"0,1\n,0.5\n", CMxWave::modeDelimited, ",", "2行目の1番目の欄が空です"},
      {"0,1\n0.02, ,0.5\n", CMxWave::modeDelimited, ",", "2行目の2番目の欄が空です"},
      {"1\t\t2\r\n", CMxWave::modeDelimited, "\t", "1行目の2番目の欄が空です"},
      {"       1.0                 3.0\n", CMxWave::modeEqualColumns, "3x10", "1行目の2番目の欄が空です"},
      {"1\n           2.5\n", CMxWave::modeColumnRanges, "1-10;11-20", "2行目の1番目の欄が空です"},
  };
  for (const Case& c : cases) {
    CMxWave wave;
    // A value from before the import: finding it alone afterwards shows that nothing was stored,
    // not even from good lines ahead of the refused one.
    wave.m_aValues = {0.5};
    Setup(wave, folder.Write("e.txt", c.content), c.mode, c.columns, 1, 0);
    std::string message;
    EXPECT_EQ(wave.ImportFile(&message), -2) << c.content;
    EXPECT_EQ(message, c.message) << c.content;
    EXPECT_EQ(wave.m_aValues, (Values{0.5})) << c.content;
  }
}

TEST_F(WaveImport, FixedColumnsWithHeaderAndShortLastLine) {
  // Value lines hold up to eight columns of 10 characters. The header line gives the count 11, the
  // scale 2.0 and the time step 0.01. Lines starting with $ and the blank line are skipped, also
  // between value lines.
  const std::string path = folder.Write("fixed.dat",
                                 "$ comment\n"
                                 "       11    0          2.0       0.01\n"
                                 "       1.0       2.0       3.0       4.0       5.0       6.0       7.0       8.0\n"
                                 "$ another\n"
                                 "\n"
                                 "       9.0      10.0      11.0\n");
  CMxWave wave;
  // Differs from the header's scale, so the 2.0 expected below must have been read from the file.
  wave.m_dScale = 5;
  Setup(wave, path, CMxWave::modeFixed);
  ASSERT_EQ(wave.ImportFile(), 1);
  // The short last line ends the values: the count of the header line.
  EXPECT_EQ(wave.m_aValues, (Values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_DOUBLE_EQ(wave.m_dScale, 2.0);
  EXPECT_DOUBLE_EQ(wave.m_dDt, 0.01);
  // The scale is stored but not applied here: the maximum is 11, not 11 x 2.0 = 22.
  EXPECT_DOUBLE_EQ(wave.m_dMax, 11);
}

TEST_F(WaveImport, ColumnRangesAndEqualColumns) {
  // Columns 1-10 hold a time, 11-20 a value, 21 on a third value.
  const std::string path = folder.Write("cols.txt",
                                 "      0.00      1.25  3.5\n"
                                 "      0.01     -2.50\n");
  struct Case {
    int mode;
    const char* columns;
    Values values;
  };
  const Case cases[] = {
      {CMxWave::modeColumnRanges, "11-20", {0, 1.25, -2.5}},
      {CMxWave::modeColumnRanges, "20-11", {0, 1.25, -2.5}},
      {CMxWave::modeColumnRanges, "21", {0, 3.5}},  // line 2 holds nothing from column 21
      {CMxWave::modeColumnRanges, "1-10;11-20;", {0, 0, 1.25, 0.01, -2.5}},
      {CMxWave::modeEqualColumns, "3x10", {0, 0, 1.25, 3.5, 0.01, -2.5}},
  };
  for (const Case& c : cases) {
    CMxWave wave;
    Setup(wave, path, c.mode, c.columns);
    std::string message;
    EXPECT_EQ(wave.ImportFile(&message), 1) << c.columns << " " << message;
    EXPECT_EQ(wave.m_aValues, c.values) << c.columns;
  }

  // A note after the values is no value: the columns that take it are refused.
  CMxWave noted;
  // The rest of the line from column 21 is one field, so 3.5 is not picked out of it. The message
  // quotes the field without its outer blanks.
  Setup(noted, folder.Write("noted.txt", "      0.00      1.25  3.5 tail\n"), CMxWave::modeColumnRanges, "21");
  std::string message;
  EXPECT_EQ(noted.ImportFile(&message), -2);
  EXPECT_EQ(message, "1行目の「3.5 tail」は数値として読めません");

  CMxWave twelve;
  // Each number is set in 12 characters; cut at a width of 10, the first field would end after the
  // 1 of 1.5.
  Setup(twelve, folder.Write("w12.txt", "         1.5        -2.0         4.0\n"), CMxWave::modeEqualColumns, "3x12");
  ASSERT_EQ(twelve.ImportFile(), 1);
  EXPECT_EQ(twelve.m_aValues, (Values{0, 1.5, -2, 4}));
}

TEST_F(WaveImport, RealRecordAsTimeValuePairs) {
  CMxWave wave;
  Setup(wave, kElCentro, CMxWave::modeDelimited, ",", 2, 1);
  std::string message;
  ASSERT_EQ(wave.ImportFile(&message), 1) << message;
  // Point i has its time at index 2i and its value at 2i + 1, so there are twice as many values as
  // points. The last point is i = 1559, at 1559 x 0.02 = 31.18 s.
  ASSERT_EQ(wave.GetValueCount(), 2 * 1560);
  EXPECT_EQ(wave.GetPointCount(), 1560);
  EXPECT_DOUBLE_EQ(wave.m_aValues[2], 0.02);
  EXPECT_DOUBLE_EQ(wave.m_aValues[3], 0.0063);
  EXPECT_DOUBLE_EQ(wave.m_aValues[2 * 1559], 31.18);
  // Times stay out of the extremes, otherwise the maximum would be 31.18.
  EXPECT_DOUBLE_EQ(wave.m_dMax, 0.29839);   // at 2.22 s
  EXPECT_DOUBLE_EQ(wave.m_dMin, -0.31882);  // at 2.04 s
  // The peak is the larger of the two extremes in size, without its sign; here it comes from the
  // minimum.
  EXPECT_DOUBLE_EQ(wave.GetPeak(), 0.31882);
  EXPECT_DOUBLE_EQ(wave.m_aValues[2 * 1558 + 1], -6.0e-5);  // written "-6.00E-05"

  // Read from its first line, the heading is not a number.
  CMxWave heading;
  Setup(heading, kElCentro, CMxWave::modeDelimited, ",", 1, 1);
  EXPECT_EQ(heading.ImportFile(&message), -2);
  EXPECT_EQ(message, "1行目の「time」は数値として読めません");
}

TEST_F(WaveImport, FailuresLeaveTheWaveformAsItWas) {
  // Opening a named pipe for reading normally waits until something opens it for writing, so the
  // import has to turn it down without waiting or this test would hang.
  std::string fifo = folder.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = folder.Write("huge.txt", "");
  // 65 x 1048576 = 68157440 bytes, which the import is expected to refuse as too large.
  ASSERT_EQ(truncate(huge.c_str(), off_t{65} << 20), 0);  // sparse: nothing is written
  std::string tooMany;
  // 99999 lines and the 0 added for time 0 make 100000 values, one above the limit.
  for (int i = 0; i < 99999; ++i) tooMany += "1\n";

  struct Case {
    std::string path;
    int mode;
    const char* columns;
    int firstLine;
    int pairs;
    int result;
    std::string message;  // the start of it
  };
  // The rows with -1 have a width of 0, no x, a column 0 where columns start at 1, no range
  // between the separators, no mode, or an empty specification. In the pairs row, 0,1 and 0.1 make
  // three values, so the last time has no partner. The 2000000000x1 row cuts its line into 200000
  // fields of one digit and is refused for the number of values, not for its specification.
  const Case cases[] = {
      {folder.File("missing.txt"), CMxWave::modeDelimited, ",", 0, 0, 0,
       "ﾌｧｲﾙ" + folder.File("missing.txt") + "が開けません("},
      {folder.Path(), CMxWave::modeDelimited, ",", 0, 0, 0,
       "ﾌｧｲﾙ" + folder.Path() + "が開けません(通常のﾌｧｲﾙではありません)"},
      {fifo, CMxWave::modeDelimited, ",", 0, 0, 0, "ﾌｧｲﾙ" + fifo + "が開けません(通常のﾌｧｲﾙではありません)"},
      {"", CMxWave::modeDelimited, ",", 0, 0, 0, "ﾌｧｲﾙ名が指定されていません"},
      {huge, CMxWave::modeDelimited, ",", 0, 0, -2, "ﾌｧｲﾙ" + huge + "は大きすぎます"},
      {folder.Write("a.txt", "1\n"), CMxWave::modeEqualColumns, "3x0", 0, 0, -1, "指定ﾌｧｲﾙが認識できません(3x0)"},
      {folder.Write("b.txt", "1\n"), CMxWave::modeEqualColumns, "12", 0, 0, -1, "指定ﾌｧｲﾙが認識できません(12)"},
      {folder.Write("c.txt", "1\n"), CMxWave::modeColumnRanges, "0-5", 0, 0, -1, "指定ﾌｧｲﾙが認識できません(0-5)"},
      {folder.Write("d.txt", "1\n"), CMxWave::modeColumnRanges, " ; ", 0, 0, -1, "指定ﾌｧｲﾙが認識できません( ; )"},
      {folder.Write("e.txt", "1\n"), CMxWave::modeNone, "", 0, 0, -1,
       "指定ﾌｧｲﾙが認識できません(ﾌｧｲﾙ形式が指定されていません)"},
      {folder.Write("e2.txt", "1\n"), CMxWave::modeColumnRanges, "", 0, 0, -1,
       "指定ﾌｧｲﾙが認識できません(ﾌｧｲﾙ形式の指定が空です)"},
      {folder.Write("f.txt", "1.0\n2.0\nabc\n"), CMxWave::modeDelimited, ",", 0, 0, -2,
       "3行目の「abc」は数値として読めません"},
      {folder.Write("g.txt", "1.0\n1e999\n"), CMxWave::modeDelimited, ",", 0, 0, -2,
       "2行目の「1e999」は大きすぎて値になりません"},
      {folder.Write("h.txt", ""), CMxWave::modeDelimited, ",", 0, 0, -2,
       "ﾌｧｲﾙ" + folder.File("h.txt") + "に読み込める値がありません"},
      {folder.Write("i.txt", "1\n2\n"), CMxWave::modeDelimited, ",", 5, 0, -2,
       "ﾌｧｲﾙ" + folder.File("i.txt") + "に読み込める値がありません"},
      {folder.Write("n.txt", "$\n        11    0        1.0E999      0.01\n"), CMxWave::modeFixed, "", 0, 0, -2,
       "2行目の倍率か時間刻みが大きすぎて値になりません"},
      {folder.Write("j.txt", tooMany), CMxWave::modeDelimited, ",", 0, 0, -2, "値の数が上限(99999点)を超えています"},
      {folder.Write("k.txt", "0,1\n0.1\n"), CMxWave::modeDelimited, ",", 0, 1, -2, "時間と値の組がそろっていません(値の数 3)"},
      {folder.Write("l.txt", std::string(200000, '1') + "\n"), CMxWave::modeEqualColumns, "2000000000x1", 0, 0, -2,
       "値の数が上限(99999点)を超えています"},
  };
  for (const Case& c : cases) {
    CMxWave wave;
    wave.m_aValues = {0.5, -0.5};
    wave.m_dMax = 0.5;
    wave.m_dMin = -0.5;
    wave.m_dDt = 0.02;
    const double periods[] = {1.0};
    // A spectrum is in place before the import, so the count of 1 checked below shows that a
    // failure does not drop it.
    wave.ComputeSpectrum(0.05, 1, periods);
    Setup(wave, c.path, c.mode, c.columns, c.firstLine, c.pairs);
    std::string message;
    EXPECT_EQ(wave.ImportFile(&message), c.result) << c.path << " " << c.columns;
    // Compares only the beginning, because the message for the missing file goes on with a reason
    // after the bracket.
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.path;
    EXPECT_EQ(wave.m_aValues, (Values{0.5, -0.5})) << c.path;
    EXPECT_EQ(wave.m_dMax, 0.5);
    EXPECT_EQ(wave.m_dMin, -0.5);
    EXPECT_EQ(wave.GetSpectrumCount(), 1);
  }

  // One point fewer fits exactly.
  tooMany.resize(tooMany.size() - 2);
  CMxWave most;
  Setup(most, folder.Write("m.txt", tooMany), CMxWave::modeDelimited, ",");
  EXPECT_EQ(most.ImportFile(), 1);
  EXPECT_EQ(most.GetValueCount(), CMxWave::kMaxPoints);
}

// Each token alone on the line of a blank-delimited file: a token that begins
// with a number but does not end as one is refused as a word is, not read as
// its leading number.
TEST_F(WaveImport, ATokenIsANumberThroughoutOrRefused) {
  struct Case {
    const char* token;
    double value;  // when read
    bool read;
  };
  // A comma does not split when the delimiter is a blank, so 1.5,2.0 is a single token. A leading
  // plus and a closing point are allowed, as in +2., but an exponent needs digits, which 3e lacks.
  const Case cases[] = {
      {"1.5,2.0", 0, false}, {"3e", 0, false},    {"12abc", 0, false}, {"time,acc", 0, false},
      {"1e-3x", 0, false},   {"-0.5", -0.5, true}, {"1e-3", 1e-3, true}, {"+2.", 2, true},
  };
  for (const Case& c : cases) {
    CMxWave wave;
    wave.m_aValues = {0.5};
    Setup(wave, folder.Write("t.txt", std::string("0.0\n") + c.token + "\r\n"), CMxWave::modeDelimited, " ");
    std::string message;
    if (c.read) {
      EXPECT_EQ(wave.ImportFile(&message), 1) << c.token << " " << message;
      EXPECT_EQ(wave.m_aValues, (Values{0, 0, c.value})) << c.token;
    } else {
      EXPECT_EQ(wave.ImportFile(&message), -2) << c.token;
      EXPECT_EQ(message, std::string("2行目の「") + c.token + "」は数値として読めません");
      EXPECT_EQ(wave.m_aValues, (Values{0.5})) << c.token;
    }
  }

  // Time-value pairs written "time,acc" and read with the blank delimiter.
  CMxWave pairs;
  // Without a blank in it the line stays one token. Reading just its leading 0.00 would lose the
  // value after the comma without any message.
  Setup(pairs, folder.Write("p.txt", "0.00,0.0063\n0.02,0.0036\n"), CMxWave::modeDelimited, " ", 1, 1);
  std::string message;
  EXPECT_EQ(pairs.ImportFile(&message), -2);
  EXPECT_EQ(message, "1行目の「0.00,0.0063」は数値として読めません");
  EXPECT_TRUE(pairs.m_aValues.empty());
}

TEST(WaveNumberText, ReadsAsAtofDoes) {
  // Blanks, tabs and a carriage return around a number are accepted. 1e-400 is too small for a
  // double and still counts as read, whereas 1e999 further down is out of range.
  const char* numbers[] = {"0",
                           "  -6.00E-05",
                           "+1.5",
                           ".5",
                           "5.",
                           "-.25e+2",
                           "0.1",
                           "0.3",
                           "2.2250738585072014e-308",
                           "4.9e-324",
                           "1e-400",
                           "-0",
                           " 2.5\t\r",
                           "1.7976931348623157e308",
                           "0.29839",
                           "123456789012345678901234567890"};
  for (const char* text : numbers) {
    // None of the texts gives -99, so a value that was never written fails the comparison.
    double value = -99;
    EXPECT_EQ(wave_import::ReadNumber(text, value), wave_import::NumberStatus::ok) << text;
    const double expected = vorn::TextToReal(text);
    // Compares the bits, because -0 == 0 holds and would hide a lost sign.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text << " " << value << " " << expected;
  }
  double value = 0;
  // The whole text has to be a number, which is stricter than atof: that would return 7 for the
  // text with 7 and 8, and 12 for 12abc. Blanks may surround a number but not stand inside it.
  for (const char* text : {"abc", "-", "+.", ".e5", "e5", "x1", "1e", "1.0e-x", "12abc", "\t7 8", "1.5,2.0"})
    EXPECT_EQ(wave_import::ReadNumber(text, value), wave_import::NumberStatus::notANumber) << text;
  // Empty text is ok and gives 0 here, whereas the import refuses an empty field that stands
  // before a value.
  EXPECT_EQ(wave_import::ReadNumber("", value), wave_import::NumberStatus::ok);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(wave_import::ReadNumber("1e999", value), wave_import::NumberStatus::outOfRange);
  EXPECT_EQ(wave_import::ReadNumber("-1e400", value), wave_import::NumberStatus::outOfRange);
}
