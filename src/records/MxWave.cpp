/*
 * Moves a waveform between its "$" setting lines, its fixed-column card, the binary archive and
 * the editor's cells, and keeps the settings and extreme values that go with the numbers. Pairs
 * lie interleaved in one vector as time, value, time, value, so code that wants only the values
 * steps through it by two. The meaning of the column text depends on the read mode: a delimiter,
 * column ranges or a "NxW" format. ReadCard and Serialize fill a separate vector and move it in
 * when complete, then call UpdateRange, since the extremes are not stored with the values.
 */
#include "records/MxWave.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/RowLayout.h"

using vorn::StrFormat;

namespace {

// The prefixes of the card's setting lines, 16 bytes each in the file.
enum Prefix { filePrefix, delimiterPrefix, columnsPrefix, formatPrefix, firstLinePrefix };

// The table is in the order of the enum, which indexes it. It is converted once, on the first
// call, because ReadCard compares the raw code page 932 bytes of each line.
const std::string& Cp932Prefix(Prefix prefix) {
  static const std::string prefixes[] = {
      vorn::ToCp932("$ ﾌｧｲﾙ名      = "), vorn::ToCp932("$ 区切り文字  = "), vorn::ToCp932("$ 指定カラム  = "),
      vorn::ToCp932("$ 指定列形式  = "), vorn::ToCp932("$ 読込み開始行= "),
  };
  return prefixes[prefix];
}

// The prefix is shorter than the name where the name carries an extra sign, so that both forms are
// recognised on entry.
struct DelimiterName {
  const char* delimiter;
  const char* name;    // shown and written
  const char* prefix;  // recognised on entry
};
const DelimiterName kDelimiterNames[] = {
    {" ", "空白", "空白"},
    {"\t", "ﾀﾌﾞ", "ﾀﾌﾞ"},
    {",", "ｶﾝﾏ(，)", "ｶﾝﾏ"},
};

constexpr int kValuesPerLine = 8;
constexpr int kValueWidth = 10;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The value fields that a line reaches: those up to its last character other
// than a blank. The fields after it are not on the line and read as 0.
size_t FieldsOnLine(std::string_view data) {
  // The end is measured from the start of the line, so leading blank fields count. Text ending at
  // column 23 gives (23 + 9) / 10 = 3 fields.
  const std::string_view held = Trim(data);
  if (held.empty()) return 0;
  const size_t end = static_cast<size_t>(held.data() - data.data()) + held.size();
  return (end + kValueWidth - 1) / kValueWidth;
}

// Calls f on every value entry: all values, or the second of each pair.
template <class F>
void ForEachEntry(const CMxWave& wave, F f) {
  // Pairs give the indexes 1, 3, 5, ...; the times at the even indexes are passed over.
  const size_t first = wave.m_nPairs ? 1 : 0;
  const size_t step = wave.m_nPairs ? 2 : 1;
  for (size_t i = first; i < wave.m_aValues.size(); i += step) f(wave.m_aValues[i]);
}

}  // namespace

// Each waveform owns a damping cell from the start, so the accessors use the pointer without a
// check.
CMxWave::CMxWave() : m_pDamping(std::make_shared<DampingCell>()) {}

// Setting lines come first because ReadCard takes "$" lines only until the first other line, which
// it reads as the number line. The mode itself is not written: which of the delimiter, columns or
// format lines is present tells it.
int CMxWave::WriteCard(std::string& out) {
  out.clear();
  auto settingLine = [&out](const std::string& prefix, std::string_view cp932) {
    out += prefix;
    out += cp932;
    out += "\n";
  };
  settingLine(Cp932Prefix(filePrefix), vorn::ToCp932(m_strFile));
  if (m_nReadMode == modeDelimited) settingLine(Cp932Prefix(delimiterPrefix), vorn::ToCp932(GetDelimiterName()));
  if (m_nReadMode == modeColumnRanges) settingLine(Cp932Prefix(columnsPrefix), vorn::ToCp932(m_strColumns));
  if (m_nReadMode == modeEqualColumns) settingLine(Cp932Prefix(formatPrefix), vorn::ToCp932(m_strColumns));
  settingLine(Cp932Prefix(firstLinePrefix), StrFormat("%d", m_nFirstLine));
  if (IsComment()) out += GetCommentCard();

  CardWriter card(out);
  card.Int(m_nNo);
  // Text after column 10 of this line would be read back as a file name, so the rest is left
  // blank.
  card.Blanks(10);
  card.LineEnd();
  // The header counts points, not stored values: 6 values in pairs are written as 3, and ReadCard
  // doubles the count again.
  const int count = m_nPairs ? GetValueCount() / 2 : GetValueCount();
  card.Blanks(5);
  card.Int(count, 5);
  card.Int(m_nPairs, 5);
  card.Blanks(5);
  card.Real(m_dScale);
  card.Real(m_dDt);
  card.LineEnd();

  for (size_t i = 0; i < m_aValues.size(); ++i) {
    card.Real(m_aValues[i]);
    // Closes a line after every eighth value and after the last one: 20 values give lines of 8, 8
    // and 4. A waveform without values writes no value line.
    if ((i + 1) % kValuesPerLine == 0 || i + 1 == m_aValues.size()) card.LineEnd();
  }
  card.Finish();
  return 1;
}

// Returns 1 when a row was taken, which includes a blank line that changes nothing, and 0 when the
// text ends, a keyword comes first or the waveform is cut short. A keyword line is left in `line`
// for the caller; at the end of the text `line` is emptied, so no old line is taken for a new one.
int CMxWave::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  const int firstLine = ar.LineNumber() + 1;
  auto next = [&ar, &line] {
    if (ar.ReadLine(line)) return true;
    line.clear();
    return false;
  };
  if (!next()) return 0;
  if (line.empty()) return 1;
  if (IsKeywordLine(line)) return 0;

  // A card without a delimiter, columns or format line has no mode to report, so the mode of an
  // earlier read must not remain.
  m_nReadMode = modeNone;
  std::string names;
  while (!line.empty() && line[0] == '$') {
    auto after = [&line](Prefix prefix) -> std::optional<std::string_view> {
      const std::string& text = Cp932Prefix(prefix);
      if (!StartsWith(line, text)) return std::nullopt;
      return std::string_view(line).substr(text.size());
    };
    if (auto file = after(filePrefix)) {
      m_strFile = vorn::FromCp932(Trim(*file));
    } else if (auto delimiter = after(delimiterPrefix)) {
      m_nReadMode = modeDelimited;
      // Not trimmed, unlike the other settings: a text that matches no known name is stored as the
      // delimiter itself, where blanks count.
      SetDelimiterName(vorn::FromCp932(*delimiter));
    } else if (auto ranges = after(columnsPrefix)) {
      m_nReadMode = modeColumnRanges;
      m_strColumns = vorn::FromCp932(Trim(*ranges));
    } else if (auto format = after(formatPrefix)) {
      m_nReadMode = modeEqualColumns;
      m_strColumns = vorn::FromCp932(Trim(*format));
    } else if (auto firstLine = after(firstLinePrefix)) {
      m_nFirstLine = vorn::TextToInt(*firstLine);
    } else {
      // "$" lines with no known prefix form the name; several are joined in order.
      names += line;
    }
    if (!next()) return 0;
  }
  if (!names.empty()) m_strComment = vorn::FromCp932(std::string_view(names).substr(1));
  if (IsKeywordLine(line)) return 0;

  // The number line; a file name after column 10 stands for the whole waveform.
  m_nNo = CardInt(line, {0, CardIntWidth()});
  // With a file name the card ends here: no header or value lines are read, and the values held so
  // far stay.
  std::string_view tail = line.size() > 10 ? Trim(std::string_view(line).substr(10)) : std::string_view();
  if (!tail.empty()) {
    m_strFile = vorn::FromCp932(tail);
    m_nReadMode = modeFixed;
    return 1;
  }

  // A waveform that the text cuts short before its last value line is not
  // taken; the message names it.
  auto notTaken = [&](std::string what) {
    ar.NoteCutShortCard(firstLine, StrFormat("波形 %d は", m_nNo) + what + "、読み込みませんでした");
    return 0;
  };
  // A keyword in place of the header stays for the caller.
  if (!next() || IsKeywordLine(line)) return notTaken("値の個数の行がなく");
  const int count = CardInt(line, {5, 5});
  const int pairs = CardInt(line, {10, 5});
  double scale = CardReal(line, {20, 10});
  // A scale field that is blank or not on the line reads as 0, which would wipe out every value.
  if (scale == 0) scale = 1.0;
  const double dt = CardReal(line, {30, 10});
  // A count of 0 (or below) is a waveform without values: no value line follows.
  const size_t points = count > 0 ? static_cast<size_t>(count) : 0;

  // Filled apart from the member, so a waveform cut short keeps its old values, pair flag, scale
  // and time step. Its number, name and file settings have been replaced by then.
  std::vector<double> values(pairs ? 2 * points : points, 0.0);
  // The values that the lines hold; those missing from a line's end are 0.
  // A blank line holds zeros for all its fields.
  size_t found = 0;
  auto cutShort = [&] { return notTaken(StrFormat("値 %zu 個のうち %zu 個しかなく", values.size(), found)); };
  // The value lines are read in place; only a line that ends the row is kept in `line`.
  for (size_t k = 0; k < values.size();) {
    std::string_view data;
    if (!ar.ReadLineInPlace(data)) {
      line.clear();
      return cutShort();
    }
    // A comment between value lines uses up no fields, since k does not move.
    if (!data.empty() && data[0] == '$') continue;
    if (IsKeywordLine(data)) {
      line.assign(data);
      return cutShort();
    }
    // The last line may owe fewer than eight values: with 20 in all, the third line owes 4.
    const size_t onLine = std::min<size_t>(kValuesPerLine, values.size() - k);
    const size_t held = FieldsOnLine(data);
    // Only the count of values found depends on the line's length; k still moves by the full line,
    // so a short line never shifts the values after it.
    found += held == 0 ? onLine : std::min(onLine, held);
    for (int f = 0; f < kValuesPerLine && k < values.size(); ++f, ++k)
      values[k] = CardReal(data, {f * kValueWidth, kValueWidth});
  }
  // Here all lines were present but some ended early, so the waveform is kept with zeros and only
  // a note is made.
  if (found < values.size())
    ar.NoteCutShortCard(firstLine, StrFormat("波形 %d は値 %zu 個のうち %zu 個しかなく、残りを 0 としました", m_nNo,
                                             values.size(), found));
  m_nPairs = pairs;
  m_dScale = scale;
  m_dDt = dt;
  m_aValues = std::move(values);
  UpdateRange();
  return 1;
}

// The column indexes the stored values directly, so for pairs column 2 is the time of the second
// point. The text is rounded to four decimals; GetFieldExact gives the exact one.
std::string CMxWave::GetFieldValue(int column) {
  if (column < 0 || column >= GetValueCount()) return "";
  return StrFormat("%10.4f", m_aValues[column]);
}

std::string CMxWave::GetFieldExact(int column) {
  if (column < 0 || column >= GetValueCount()) return "";
  return ExactRealText(m_aValues[column]);
}

CellRefusal CMxWave::RefusalOf(int column, const std::string& text) {
  if (column < 0 || column >= GetValueCount()) return CellRefusal::none;
  return RealCellRefusal(text);
}

// A negative column is the name. A column past the last value is accepted without effect, and a
// text that is no number is refused with the old value kept.
int CMxWave::SetField(int column, std::string text) {
  if (column < 0) return ApplyCommentRule(column, text);
  if (column >= GetValueCount()) return 1;
  double value = 0.0;
  if (!ParseCellReal(text, value)) return 0;
  m_aValues[column] = value;
  m_dMax = std::max(m_dMax, value);
  m_dMin = std::min(m_dMin, value);
  return 1;
}

int CMxWave::IsEmpty() {
  return m_nNo == 0 && m_aValues.empty() && m_dDt == 0 && m_dScale == 0 && m_strComment.empty();
}

// The order of the calls is the file format. The extremes, the spectrum and the damping ratio are
// not written here.
void CMxWave::Serialize(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNo);
  int count = GetValueCount();
  ar.Serialize(count);
  ar.Serialize(m_nPairs);
  ar.Serialize(m_dDt);
  ar.Serialize(m_dScale);
  ar.Serialize(m_strFile);
  ar.Serialize(m_strColumns);
  ar.Serialize(m_nFirstLine);
  ar.Serialize(m_nReadMode);
  if (ar.IsStoring()) {
    for (double v : m_aValues) ar.WriteDouble(v);
    return;
  }
  // The count comes from the archive and is checked before it sizes the vector; a negative one
  // would turn into a huge size_t.
  ar.CheckCount(count, sizeof(double), "waveform value");
  std::vector<double> values(static_cast<size_t>(count));
  ar.ReadDoubles(values.data(), values.size());
  m_aValues = std::move(values);
  UpdateRange();
}

// clear() alone keeps the capacity, so shrink_to_fit() asks for the memory of long series to be
// given back.
void CMxWave::ClearValues() {
  m_aValues.clear();
  m_aValues.shrink_to_fit();
  m_aSpectrum.clear();
  m_aSpectrum.shrink_to_fit();
  m_nSpectrumCount = 0;
  m_dMax = m_dMin = 0;
}

void CMxWave::Copy(const CMxWave& o) {
  // Without this test ClearValues would empty the source before it is copied.
  if (&o == this) return;
  ClearValues();
  m_nNo = o.m_nNo;
  m_nPairs = o.m_nPairs;
  m_dDt = o.m_dDt;
  m_dScale = o.m_dScale;
  m_strFile = o.m_strFile;
  m_strColumns = o.m_strColumns;
  m_nFirstLine = o.m_nFirstLine;
  m_nReadMode = o.m_nReadMode;
  // The ratio is copied, not the pointer: sharing the cell would let a change in one waveform show
  // in the other.
  m_pDamping->value = o.m_pDamping->value;
  m_nSpectrumCount = o.m_nSpectrumCount;
  m_strComment = o.m_strComment;
  m_aValues = o.m_aValues;
  m_aSpectrum = o.m_aSpectrum;
  m_dMax = o.m_dMax;
  m_dMin = o.m_dMin;
  // A weak link to the source's cell lets SetSourceDamping write back without keeping the cell
  // alive after the source is gone.
  m_source = o.m_pDamping;
}

// Takes the settings and the name but neither the number nor the values; this waveform's own
// values and spectrum are dropped.
void CMxWave::CopySource(const CMxWave& o) {
  if (&o == this) return;
  ClearValues();
  m_nPairs = o.m_nPairs;
  m_dDt = o.m_dDt;
  m_dScale = o.m_dScale;
  m_strFile = o.m_strFile;
  m_strColumns = o.m_strColumns;
  m_nFirstLine = o.m_nFirstLine;
  m_nReadMode = o.m_nReadMode;
  m_strComment = o.m_strComment;
  m_dMax = o.m_dMax;
  m_dMin = o.m_dMin;
}

void CMxWave::CopyHeader(const CMxWave& o) {
  m_nNo = o.m_nNo;
  m_dDt = o.m_dDt;
  m_dScale = o.m_dScale;
  m_strComment = o.m_strComment;
  m_dMax = o.m_dMax;
  m_dMin = o.m_dMin;
}

std::string CMxWave::GetDelimiterName() const {
  for (const DelimiterName& d : kDelimiterNames)
    if (m_strColumns == d.delimiter) return d.name;
  return m_strColumns;
}

// Matching by prefix lets both the full name and its short form select the comma. Other text is
// stored as the delimiter, or refused by SetColumnText.
int CMxWave::SetDelimiterName(const std::string& name) {
  for (const DelimiterName& d : kDelimiterNames)
    if (StartsWith(name, d.prefix)) {
      m_strColumns = d.delimiter;
      return 1;
    }
  return SetColumnText(name);
}

int CMxWave::SetFileName(const std::string& path) {
  if (!vorn::IsCp932Encodable(path)) return 0;
  m_strFile = path;
  return 1;
}

int CMxWave::SetColumnText(const std::string& text) {
  if (!vorn::IsCp932Encodable(text)) return 0;
  m_strColumns = text;
  return 1;
}

void CMxWave::SetColumnFormat(int count, int width) { m_strColumns = StrFormat("%dx%d", count, width); }

// The inverse of SetColumnFormat: "8x10" gives 8 and 10. Without an "x", or with nothing before
// it, the result is 0 and both outputs are left alone.
int CMxWave::GetColumnFormat(int& count, int& width) const {
  const size_t x = m_strColumns.find('x');
  if (x == std::string::npos || x < 1) return 0;
  count = vorn::TextToInt(std::string_view(m_strColumns).substr(0, x));
  width = vorn::TextToInt(std::string_view(m_strColumns).substr(x + 1));
  return 1;
}

double CMxWave::GetPeak() const {
  double peak = 0;
  ForEachEntry(*this, [&peak](double v) { peak = std::max(peak, std::fabs(v)); });
  return peak;
}

int CMxWave::FirstPairNotAfterPrevious(int points, const double* pairs) {
  // Written as a negated "greater" so that a NaN time is reported too. Times 0, 0.1, 0.1 return 2.
  for (int i = 1; i < points; ++i)
    if (!(pairs[2 * i] > pairs[2 * i - 2])) return i;
  return -1;
}

bool CMxWave::HasForwardTimeSteps() const {
  if (!m_nPairs) return m_dDt > 0;
  return FirstPairNotAfterPrevious(GetPointCount(), m_aValues.data()) < 0;
}

// The extremes start from the first entry, not from 0, so a series of negative values gets a
// negative maximum. Without entries the stored extremes stay as they were.
void CMxWave::UpdateRange() {
  // Kept in locals: through the members every step would wait on the last.
  bool first = true;
  double max = 0, min = 0;
  ForEachEntry(*this, [&](double v) {
    if (first) {
      max = min = v;
      first = false;
    } else {
      max = std::max(max, v);
      min = std::min(min, v);
    }
  });
  if (first) return;
  m_dMax = max;
  m_dMin = min;
}

bool CMxWave::SetSourceDamping(double h) {
  // The lock keeps the cell alive while it is written, and fails once the source waveform has been
  // destroyed.
  std::shared_ptr<DampingCell> source = m_source.lock();
  if (!source) return false;
  source->value = h;
  return true;
}

// Never shrinks, and leaves old contents in place when they are large enough, so the caller must
// overwrite its entries. Growth invalidates pointers handed out earlier.
double* CMxWave::SpectrumStorage(size_t entries) {
  if (m_aSpectrum.size() < entries) m_aSpectrum.assign(entries, 0.0);
  return m_aSpectrum.data();
}
