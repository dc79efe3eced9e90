/*
 * Checks a waveform record: its text card, its binary archive, its grid cells, its delimiter
 * settings and the copies made of it. A card starts with "$" lines for the file settings and the
 * name, followed by the number line, a header with count, pairs flag, scale and time step, and
 * then the values, eight to a line. The values are either plain samples or time and value pairs,
 * and the pairs flag decides which entries count towards the range. Range and values are separate
 * state: loading and reading rebuild the range, whereas code that fills m_aValues directly has to
 * call UpdateRange.
 */
#include <gtest/gtest.h>

#include "platform/Codec.h"
#include "records/MxWave.h"
#include "support/CardTestSupport.h"

namespace {

// Returns the waveform even when the read fails, so callers must look at result first. On failure
// line holds the text that stopped the read, or is empty at the end of the text.
std::unique_ptr<CMxWave> ReadOne(const std::string& text, int& result, std::string& line) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
  auto wave = std::make_unique<CMxWave>();
  result = wave->ReadCard(ar, line);
  return wave;
}

}  // namespace

TEST(MxWave, CardOfTenSamplesInBothLayouts) {
  CMxWave wave;
  wave.m_nNo = 3;
  wave.SetComment("地震");
  wave.m_strFile = "wave.csv";
  wave.m_nReadMode = CMxWave::modeDelimited;
  wave.m_strColumns = ",";
  wave.m_nFirstLine = 2;
  wave.m_dDt = 0.02;
  wave.m_aValues = {0, 0.5, -1.25, 2, 0, 0, 0, 0.001, 3, -4};
  // Ten samples take two lines, eight and two, in fields of ten characters. Zero is written as a
  // bare 0, and 0.001 switches to exponent form to keep its digits. The scale of 0.01 is the
  // default, as the test sets none. Only the number line depends on the layout, so both cases
  // share this body.
  const std::string body =
      "        10    0       0.010000  0.020000\n"
      "         0  0.500000 -1.250000  2.000000         0         0         0"
      "1.00000E-3\n"
      "  3.000000 -4.000000\n";
  // Held as UTF-8 here and encoded again for each comparison, so the codec's round trip is checked
  // as well. The name line comes last and has no blank after its "$".
  const std::string settings = vorn::FromCp932(
      "$ \xCC\xA7\xB2\xD9\x96\xBC      = wave.csv\n"
      "$ \x8B\xE6\x90\xD8\x82\xE8\x95\xB6\x8E\x9A  = \xB6\xDD\xCF(\x81\x43)\n"
      "$ \x93\xC7\x8D\x9E\x82\xDD\x8A\x4A\x8E\x6E\x8D\x73= 2\n"
      "$\x92\x6E\x90\x6B\n");
  std::string out = "stale";
  {
    LayoutScope layout(0);
    EXPECT_EQ(wave.WriteCard(out), 1);
    EXPECT_EQ(out, vorn::ToCp932(settings) + "    3          \n" + body);
  }
  {
    LayoutScope layout(1);
    wave.WriteCard(out);
    EXPECT_EQ(out, vorn::ToCp932(settings) + "         3          \n" + body);
  }
}

TEST(MxWave, SettingLinesOfEachReadMode) {
  struct Case {
    int mode;
    std::string columns;
    std::string line;  // UTF-8, the line between the file line and the first-line line
  };
  // Tab, blank and comma are written by name because they could not be read in the line; other
  // delimiters stand as themselves. The first two modes write no line here.
  const Case cases[] = {
      {CMxWave::modeNone, "", ""},
      {CMxWave::modeFixed, "", ""},
      {CMxWave::modeDelimited, "\t", "$ 区切り文字  = ﾀﾌﾞ\n"},
      {CMxWave::modeDelimited, " ", "$ 区切り文字  = 空白\n"},
      {CMxWave::modeDelimited, ";", "$ 区切り文字  = ;\n"},
      {CMxWave::modeColumnRanges, "1-10;21", "$ 指定カラム  = 1-10;21\n"},
      {CMxWave::modeEqualColumns, "3x12", "$ 指定列形式  = 3x12\n"},
  };
  for (const Case& c : cases) {
    CMxWave wave;
    wave.m_nReadMode = c.mode;
    wave.m_strColumns = c.columns;
    wave.m_aValues = {1};
    std::string out;
    wave.WriteCard(out);
    const std::string expected = "$ ﾌｧｲﾙ名      = \n" + c.line + "$ 読込み開始行= 0\n";
    // The cut is measured on the CP932 form because out is CP932: a half-width kana is one byte
    // there but three in UTF-8.
    EXPECT_EQ(vorn::FromCp932(out.substr(0, vorn::ToCp932(expected).size())), expected) << c.mode;

    // Read back, the settings come out as they went in (mode 1 has no setting line).
    int result;
    std::string line;
    auto back = ReadOne(out, result, line);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(back->m_nReadMode, c.mode == CMxWave::modeFixed ? CMxWave::modeNone : c.mode);
    // Relies on the order of the mode constants: the modes that write a setting line come from
    // modeDelimited upwards.
    if (c.mode >= CMxWave::modeDelimited) {
      EXPECT_EQ(back->m_strColumns, c.columns);
    }
  }
}

TEST(MxWave, ReadsTheCardItWrote) {
  LayoutScope layout(1);
  CMxWave wave;
  wave.m_nNo = 12;
  wave.SetComment("名前");
  wave.m_strFile = "/data/波形.txt";
  wave.m_nReadMode = CMxWave::modeEqualColumns;
  wave.m_strColumns = "3x12";
  wave.m_nFirstLine = 4;
  wave.m_nPairs = 1;
  wave.m_dScale = 9.8;
  wave.m_dDt = 0;
  // Entries alternate time and value. The header counts pairs, so six numbers are written as 3
  // with the flag 1.
  wave.m_aValues = {0, 0.1, 0.02, -0.2, 0.04, 0.3};  // 3 pairs on one line
  std::string out;
  wave.WriteCard(out);
  EXPECT_NE(out.find("\n         3    1     "), std::string::npos);

  int result;
  std::string line;
  // The keyword after the values makes sure that the reader stops by the count.
  auto back = ReadOne(out + "/quake\n", result, line);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(back->m_nNo, 12);
  EXPECT_EQ(back->GetComment(), "名前");
  EXPECT_EQ(back->m_strFile, "/data/波形.txt");
  EXPECT_EQ(back->m_nReadMode, CMxWave::modeEqualColumns);
  EXPECT_EQ(back->m_strColumns, "3x12");
  EXPECT_EQ(back->m_nFirstLine, 4);
  EXPECT_EQ(back->m_nPairs, 1);
  EXPECT_DOUBLE_EQ(back->m_dScale, 9.8);
  // Exact comparison: these short decimals must come back from their ten-character fields as the
  // same doubles.
  EXPECT_EQ(back->m_aValues, wave.m_aValues);
  EXPECT_DOUBLE_EQ(back->m_dMax, 0.3);  // value entries only: the times are left out
  EXPECT_DOUBLE_EQ(back->m_dMin, -0.2);
}

TEST(MxWave, ReadCardCases) {
  LayoutScope layout(0);
  int result;
  std::string line;

  // A file name after column 10 stands for the whole waveform.
  auto named = ReadOne("   7      elc.dat  \n/next\n", result, line);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(named->m_nNo, 7);
  EXPECT_EQ(named->m_strFile, "elc.dat");
  EXPECT_EQ(named->m_nReadMode, CMxWave::modeFixed);
  EXPECT_EQ(named->GetValueCount(), 0);

  // A blank scale reads as 1.0; "$" lines among the values are skipped;
  // an empty value line gives zeros; two "$" name lines join.
  auto wave = ReadOne("$a\n$b\n    1\n        18    0               0.01\n  1.0       2.0\n$ note\n\n  3.0       4.0\n",
                      result, line);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(wave->GetComment(), "a$b");
  EXPECT_DOUBLE_EQ(wave->m_dScale, 1.0);
  EXPECT_DOUBLE_EQ(wave->m_dDt, 0.01);
  std::vector<double> expected(18, 0.0);
  expected[0] = 1;
  expected[1] = 2;
  expected[16] = 3;
  expected[17] = 4;
  EXPECT_EQ(wave->m_aValues, expected);

  struct Failing {
    const char* text;
    const char* lineAfter;
  };
  // Nine values need a second line, so a single one is too short. In each case the stopping
  // keyword is left in line for the caller to continue with.
  const Failing failing[] = {
      {"    1\n         9    0\n  1.0\n", ""},                // values end early
      {"    1\n         9    0\n  1.0\n/quake\n", "/quake"},  // keyword among the values
      {"$ name\n/quake\n", "/quake"},                         // keyword after the settings
      {"    1\n/quake\n", "/quake"},                          // keyword in place of the header
      {"", ""},
  };
  for (const Failing& f : failing) {
    ReadOne(f.text, result, line);
    EXPECT_EQ(result, 0) << f.text;
    EXPECT_EQ(line, f.lineAfter) << f.text;
  }

  // A count of 0 is a waveform without values; the line after the header is
  // not read.
  auto none = ReadOne("    4\n         0    1       2.000000  0.020000\n    5\n", result, line);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(none->m_nNo, 4);
  EXPECT_EQ(none->GetValueCount(), 0);
  EXPECT_EQ(none->m_nPairs, 1);
  EXPECT_DOUBLE_EQ(none->m_dScale, 2.0);
  EXPECT_DOUBLE_EQ(none->m_dDt, 0.02);

  // A blank number line followed by the end of the text is accepted as an empty waveform, while a
  // text without any line fails in the table above.
  auto empty = ReadOne("\n", result, line);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(empty->GetValueCount(), 0);
}

TEST(MxWave, ArchiveBytes) {
  CMxWave wave;
  wave.SetComment("A");
  wave.m_nNo = 7;
  wave.m_strFile = "f";
  wave.m_nFirstLine = 2;
  wave.m_nReadMode = CMxWave::modeDelimited;
  wave.m_aValues = {1.5, -2.25};
  vorn::CArchive ar;
  wave.Serialize(ar);
  // The explicit length of 65 is needed because the bytes contain zeros, at which a plain C string
  // would end. Escapes such as "\1f" are octal and stop before the f; a hex escape would take it
  // in.
  const std::string expected(
      "\0\0\0\0"                          // item integer
      "\1\0\0\0"                          // name flag
      "\1A"                               // name
      "\7\0\0\0"                          // number
      "\2\0\0\0"                          // value count
      "\0\0\0\0"                          // pairs flag
      "\x7B\x14\xAE\x47\xE1\x7A\x84\x3F"  // time step 0.01
      "\x7B\x14\xAE\x47\xE1\x7A\x84\x3F"  // scale 0.01
      "\1f"                               // file name
      "\0"                                // column text
      "\2\0\0\0"                          // first line
      "\2\0\0\0"                          // read mode
      "\0\0\0\0\0\0\xF8\x3F"              // 1.5
      "\0\0\0\0\0\0\x02\xC0",             // -2.25
      65);
  EXPECT_EQ(ar.Bytes(), expected);

  vorn::CArchive in(expected);
  CMxWave back;
  back.Serialize(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back.GetComment(), "A");
  EXPECT_EQ(back.m_aValues, wave.m_aValues);
  EXPECT_EQ(back.m_nReadMode, CMxWave::modeDelimited);
  // The range is not among the stored bytes, so it must have been worked out from the loaded
  // values.
  EXPECT_DOUBLE_EQ(back.m_dMax, 1.5);
  EXPECT_DOUBLE_EQ(back.m_dMin, -2.25);

  // A value count that the data cannot hold is refused.
  std::string damaged = expected;
  // Bytes 14 to 17 are the value count, low byte first. Setting the highest to 0x7F turns 2 into
  // 2130706434, while just 16 bytes of values remain.
  damaged[17] = '\x7F';
  vorn::CArchive bad(damaged);
  CMxWave refused;
  EXPECT_THROW(refused.Serialize(bad), vorn::ArchiveError);
}

TEST(MxWave, GridCellsAndEmptiness) {
  CMxWave wave;
  EXPECT_FALSE(wave.IsEmpty());  // time step and scale are 0.01
  wave.m_aValues = {1.0, -2.0};
  wave.UpdateRange();
  EXPECT_EQ(wave.GetFieldValue(1), "   -2.0000");
  // Past the last value a cell is blank.
  EXPECT_EQ(wave.GetFieldValue(2), "");
  EXPECT_EQ(wave.SetField(0, "5"), 1);
  EXPECT_DOUBLE_EQ(wave.m_dMax, 5);
  EXPECT_EQ(wave.SetField(0, "0"), 1);
  EXPECT_DOUBLE_EQ(wave.m_dMax, 5);  // widened, never narrowed
  // An index past the values is accepted with result 1 but adds nothing; the count stays 2.
  EXPECT_EQ(wave.SetField(7, "5"), 1);
  EXPECT_EQ(wave.GetValueCount(), 2);
  // Overflows a double, so the input is refused and the old value stays.
  EXPECT_EQ(wave.SetField(1, "1e999"), 0);
  EXPECT_DOUBLE_EQ(wave.m_aValues[1], -2.0);
  // Column -1 is the name. Setting the same name again returns 0, so 0 can mean unchanged as well
  // as refused.
  EXPECT_EQ(wave.SetField(-1, "名"), 1);
  EXPECT_EQ(wave.SetField(-1, "名"), 0);

  CMxWave blank;
  blank.m_dDt = blank.m_dScale = 0;
  EXPECT_TRUE(blank.IsEmpty());
}

TEST(MxWave, DelimiterNamesAndColumnFormat) {
  CMxWave wave;
  const std::pair<const char*, const char*> names[] = {{"\t", "ﾀﾌﾞ"}, {" ", "空白"}, {",", "ｶﾝﾏ(，)"}, {";", ";"}};
  for (auto [delimiter, name] : names) {
    wave.m_strColumns = delimiter;
    EXPECT_EQ(wave.GetDelimiterName(), name);
    wave.SetDelimiterName(name);
    EXPECT_EQ(wave.m_strColumns, delimiter);
  }
  // The comma is also recognised without the bracketed sign that GetDelimiterName adds.
  wave.SetDelimiterName("ｶﾝﾏ");
  EXPECT_EQ(wave.m_strColumns, ",");

  int count = 0, width = 0;
  // The text is the column count, an x and the width. A missing count or a missing x makes
  // GetColumnFormat return 0.
  wave.SetColumnFormat(3, 12);
  EXPECT_EQ(wave.m_strColumns, "3x12");
  EXPECT_EQ(wave.GetColumnFormat(count, width), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(width, 12);
  wave.m_strColumns = "x12";
  EXPECT_EQ(wave.GetColumnFormat(count, width), 0);
  wave.m_strColumns = "12";
  EXPECT_EQ(wave.GetColumnFormat(count, width), 0);
}

TEST(MxWave, PeakAndRangeOfValueEntries) {
  CMxWave wave;
  EXPECT_EQ(wave.GetPeak(), 0);
  wave.m_dMax = 4;
  wave.UpdateRange();
  EXPECT_EQ(wave.m_dMax, 4);  // no values: unchanged
  wave.m_nPairs = 1;
  // The times -9 and 9 are larger than either value, so they would show up in the range if they
  // were counted. The peak is the larger magnitude of 1.5 and -2.25.
  wave.m_aValues = {-9, 1.5, 9, -2.25};
  wave.UpdateRange();
  EXPECT_DOUBLE_EQ(wave.GetPeak(), 2.25);
  EXPECT_DOUBLE_EQ(wave.m_dMax, 1.5);
  EXPECT_DOUBLE_EQ(wave.m_dMin, -2.25);
}

TEST(MxWave, TextsThatCp932CannotHoldAreRefused) {
  CMxWave wave;
  EXPECT_EQ(wave.SetFileName("/data/波形.txt"), 1);
  EXPECT_EQ(wave.SetColumnText("1-10;21"), 1);
  // None of these characters exists in CP932, the encoding of the cards. Each setter must refuse
  // the whole text and keep what it held, as the checks after the loop confirm.
  for (const char* text : {"/data/é.txt", "파형", "😀"}) {
    EXPECT_EQ(wave.SetFileName(text), 0) << text;
    EXPECT_EQ(wave.SetColumnText(text), 0) << text;
    EXPECT_EQ(wave.SetDelimiterName(text), 0) << text;
    EXPECT_EQ(wave.SetField(-1, text), 0) << text;
  }
  EXPECT_EQ(wave.m_strFile, "/data/波形.txt");
  EXPECT_EQ(wave.m_strColumns, "1-10;21");
  EXPECT_EQ(wave.GetComment(), "");
  EXPECT_EQ(wave.SetDelimiterName("ﾀﾌﾞ"), 1);
  EXPECT_EQ(wave.m_strColumns, "\t");
}

TEST(MxWave, CopiesTakeWhatTheySay) {
  CMxWave source;
  source.m_nNo = 4;
  source.SetComment("src");
  source.m_strFile = "a.txt";
  source.m_strColumns = ",";
  source.m_nReadMode = CMxWave::modeDelimited;
  source.m_nFirstLine = 3;
  source.m_nPairs = 1;
  source.m_dDt = 0.005;
  source.m_dScale = 2;
  source.m_aValues = {0, 1, 0.1, -1};
  // Needed before copying, because the copies below take over the range as it stands.
  source.UpdateRange();
  const double periods[] = {0.5};
  source.ComputeSpectrum(0.05, 1, periods);

  CMxWave full;
  full.Copy(source);
  EXPECT_EQ(full.m_aValues, source.m_aValues);
  EXPECT_EQ(full.GetSpectrumCount(), 1);
  EXPECT_EQ(full.GetSpectrumDamping(), 0.05);
  EXPECT_EQ(full.m_strColumns, ",");

  CMxWave settings;
  settings.m_nNo = 9;
  settings.m_aValues = {5};
  // Takes the file settings, the name and the range but keeps its own number, 9. Its old sample is
  // dropped, since it does not belong to the new source.
  settings.CopySource(source);
  EXPECT_EQ(settings.m_nNo, 9);
  EXPECT_EQ(settings.GetValueCount(), 0);
  EXPECT_EQ(settings.m_strFile, "a.txt");
  EXPECT_EQ(settings.m_nFirstLine, 3);
  EXPECT_EQ(settings.GetComment(), "src");
  EXPECT_DOUBLE_EQ(settings.m_dMax, 1);

  CMxWave header;
  // Takes number, name, time step and range, but neither the values nor the file name.
  header.CopyHeader(source);
  EXPECT_EQ(header.m_nNo, 4);
  EXPECT_EQ(header.GetComment(), "src");
  EXPECT_DOUBLE_EQ(header.m_dDt, 0.005);
  EXPECT_DOUBLE_EQ(header.m_dMin, -1);
  EXPECT_EQ(header.GetValueCount(), 0);  // the count matches the values it holds
  EXPECT_EQ(header.GetFieldValue(0), "");
  EXPECT_TRUE(header.m_strFile.empty());
}

TEST(MxWave, DampingLinkNeverDangles) {
  auto row = std::make_unique<CMxWave>();
  row->m_aValues = {0, 1, 0};
  CMxWave work;
  // No link exists until Copy makes one to the row copied from.
  EXPECT_FALSE(work.SetSourceDamping(0.02));
  work.Copy(*row);
  EXPECT_TRUE(work.SetSourceDamping(0.02));
  // The damping is written through the link into the row; work's own stays at -1.0, as the last
  // check shows.
  EXPECT_EQ(row->GetSpectrumDamping(), 0.02);
  // Replacing the row's content keeps the link; deleting the row drops it.
  CMxWave other;
  row->Copy(other);
  EXPECT_TRUE(work.SetSourceDamping(0.03));
  EXPECT_EQ(row->GetSpectrumDamping(), 0.03);
  // Deleting the row has to clear the link, or the next SetSourceDamping would write into freed
  // memory.
  row.reset();
  EXPECT_FALSE(work.HasDampingSource());
  EXPECT_FALSE(work.SetSourceDamping(0.04));
  EXPECT_EQ(work.GetSpectrumDamping(), -1.0);
}
