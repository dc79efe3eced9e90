#include "records/WaveImport.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Codec.h"
#include "platform/FileRead.h"
#include "platform/NumberText.h"
#include "platform/TextArchive.h"
#include "records/CardFormat.h"
#include "records/MxWave.h"

using vorn::StrFormat;

namespace wave_import {

NumberStatus ReadNumber(std::string_view text, double& value) {
  auto isDigit = [&text](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  auto isBlank = [&text](size_t i) { return text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'); };
  size_t i = 0;
  while (i < text.size() && isBlank(i)) ++i;
  if (i == text.size()) {
    value = 0;
    return NumberStatus::ok;
  }
  const size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  size_t digits = 0;
  while (isDigit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (isDigit(i)) ++i, ++digits;
  }
  if (digits == 0) return NumberStatus::notANumber;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (isDigit(j)) {
      while (isDigit(j)) ++j;
      i = j;
    }
  }
  for (size_t k = i; k < text.size(); ++k)
    if (!isBlank(k)) return NumberStatus::notANumber;
  // The number's own characters, read with correct rounding as strtod reads them.
  const char* first = text.data() + start + (text[start] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(first, text.data() + i, value);
  if (error == std::errc() && end == text.data() + i) return NumberStatus::ok;
  // Beyond the doubles, or too small for them: as the C library reads it.
  value = vorn::TextToReal(text.substr(start, i - start));
  return std::isfinite(value) ? NumberStatus::ok : NumberStatus::outOfRange;
}

}  // namespace wave_import

namespace {

using wave_import::NumberStatus;

// How one line of the file is cut into value texts.
class ColumnSet {
 public:
  // Builds the set for the waveform's read mode; false when the column text
  // is unusable for it.
  bool Build(const CMxWave& wave) {
    switch (wave.m_nReadMode) {
      case CMxWave::modeFixed:
        for (int k = 0; k < 8; ++k) m_ranges.push_back({10 * k, 10});
        return true;
      case CMxWave::modeDelimited: m_delimited = true; return true;
      case CMxWave::modeColumnRanges: return BuildRanges(wave.m_strColumns);
      case CMxWave::modeEqualColumns: {
        int count = 0, width = 0;
        if (!wave.GetColumnFormat(count, width) || count < 1 || width < 1) return false;
        m_equalCount = count;
        m_equalWidth = width;
        return true;
      }
      default: return false;
    }
  }

  // Hands the line's fields to `emit` in order, empty ones included; stops
  // when `emit` returns false. Equal columns past the line's end are left
  // out: they are empty.
  template <class Emit>
  bool Split(std::string_view line, std::string_view delimiter, Emit emit) const {
    if (m_delimited) return SplitDelimited(line, delimiter, emit);
    for (const Range& r : m_ranges)
      if (!emit(Field(line, r.start, r.width))) return false;
    const int64_t length = static_cast<int64_t>(line.size());
    for (int64_t k = 0; k < m_equalCount && k * m_equalWidth < length; ++k)
      if (!emit(Field(line, k * m_equalWidth, m_equalWidth))) return false;
    return true;
  }

 private:
  struct Range {
    int64_t start;  // from 0
    int64_t width;
  };

  static std::string_view Field(std::string_view line, int64_t start, int64_t width) {
    if (start >= static_cast<int64_t>(line.size())) return {};
    return line.substr(static_cast<size_t>(start), static_cast<size_t>(width));
  }

  // Parts separated by ";": "a" is column a (from 1) to the end of the line,
  // "a-b" columns a to b. A bound below 1 makes the text unusable.
  bool BuildRanges(std::string_view text) {
    while (!text.empty()) {
      const size_t semicolon = text.find(';');
      std::string_view part = Trim(text.substr(0, semicolon));
      text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
      if (part.empty()) continue;
      const size_t dash = part.find('-');
      const int64_t a = vorn::TextToInt(part.substr(0, dash));
      if (dash == std::string_view::npos) {
        if (a < 1) return false;
        m_ranges.push_back({a - 1, INT64_MAX});
        continue;
      }
      int64_t b = vorn::TextToInt(part.substr(dash + 1));
      int64_t first = std::min(a, b), last = std::max(a, b);
      if (first < 1) return false;
      m_ranges.push_back({first - 1, last - first + 1});
    }
    return !m_ranges.empty();
  }

  template <class Emit>
  static bool SplitDelimited(std::string_view line, std::string_view delimiter, Emit emit) {
    std::string_view rest = Trim(line);
    if (!delimiter.empty()) {
      for (size_t at; (at = rest.find(delimiter)) != std::string_view::npos;) {
        if (!emit(rest.substr(0, at))) return false;
        rest = rest.substr(at + delimiter.size());
        const size_t first = rest.find_first_not_of(' ');
        rest = first == std::string_view::npos ? std::string_view() : rest.substr(first);
      }
    }
    return emit(rest);
  }

  std::vector<Range> m_ranges;
  bool m_delimited = false;
  int64_t m_equalCount = 0;
  int64_t m_equalWidth = 0;
};

// The header line of a fixed-column file: pairs flag, scale and time step.
struct FixedHeader {
  int pairs;
  double scale;
  double dt;
};

// What the import could not use: the column text, or what is missing.
std::string UnusableLayout(const CMxWave& wave) {
  if (wave.m_nReadMode != CMxWave::modeColumnRanges && wave.m_nReadMode != CMxWave::modeEqualColumns)
    return "ﾌｧｲﾙ形式が指定されていません";
  if (Trim(wave.m_strColumns).empty()) return "ﾌｧｲﾙ形式の指定が空です";
  return wave.m_strColumns;
}

}  // namespace

int CMxWave::ImportFile(std::string* message) {
  std::string ignored;
  std::string& why = message ? *message : ignored;
  why.clear();
  if (m_strFile.empty()) {
    why = "ﾌｧｲﾙ名が指定されていません";
    return 0;
  }
  std::string bytes;
  try {
    bytes = vorn::ReadWholeFile(m_strFile, wave_import::kMaxFileBytes);
  } catch (const vorn::FileReadError& e) {
    why = e.what();
    return e.reason() == vorn::FileReadError::Reason::cannotOpen ? 0 : -2;
  }

  ColumnSet columns;
  if (!columns.Build(*this)) {
    why = "指定ﾌｧｲﾙが認識できません(" + UnusableLayout(*this) + ")";
    return -1;
  }

  vorn::CTextArchive text = vorn::CTextArchive::ForReading(std::move(bytes));
  std::string line;
  for (int skip = 1; skip < m_nFirstLine; ++skip)
    if (!text.ReadLine(line)) break;

  // Collected values are checked against the most a card can carry as they
  // come, so that a file of endless columns stops early.
  constexpr int64_t kMostValues = 2 * static_cast<int64_t>(kMaxPoints);
  std::vector<double> values;
  if (!m_nPairs) values.push_back(0.0);  // the value at time 0
  int64_t textsRead = 0;
  std::optional<FixedHeader> header;
  std::string failure;
  const std::string delimiter = m_strColumns;

  auto shown = [](std::string_view field) {
    std::string_view cp932 = Trim(field);
    return vorn::FromCp932(cp932.substr(0, vorn::Cp932SafeLength(cp932, 40)));
  };
  auto tooMany = [&] {
    failure = StrFormat("値の数が上限(%d点)を超えています", kMaxPoints);
    return false;
  };
  auto take = [&](std::string_view field) {
    double value = 0;
    switch (wave_import::ReadNumber(field, value)) {
      case NumberStatus::ok: break;
      case NumberStatus::notANumber:
        failure = StrFormat("%d行目の「%s」は数値として読めません", text.LineNumber(), shown(field).c_str());
        return false;
      case NumberStatus::outOfRange:
        failure = StrFormat("%d行目の「%s」は大きすぎて値になりません", text.LineNumber(), shown(field).c_str());
        return false;
    }
    if (static_cast<int64_t>(values.size()) >= kMostValues) return tooMany();
    values.push_back(value);
    ++textsRead;
    return true;
  };

  // A blank line and the empty fields after a line's last value (a delimiter
  // at its end, columns past its text) carry no value; an empty field before
  // a value is refused, lest the values after it shift.
  int fieldOfLine = 0, firstEmptyField = 0;
  auto field = [&](std::string_view cell) {
    ++fieldOfLine;
    if (Trim(cell).empty()) {
      if (firstEmptyField == 0) firstEmptyField = fieldOfLine;
      return true;
    }
    if (firstEmptyField != 0) {
      failure = StrFormat("%d行目の%d番目の欄が空です", text.LineNumber(), firstEmptyField);
      return false;
    }
    return take(cell);
  };

  bool fine = true;
  while (fine && text.ReadLine(line)) {
    if (m_nReadMode == modeFixed) {
      if (!line.empty() && line[0] == '$') continue;
      if (!header) {
        try {
          header = FixedHeader{CardInt(line, {10, 5}), CardReal(line, {20, 10}), CardReal(line, {30, 10})};
        } catch (const NumberFieldError&) {
          failure = StrFormat("%d行目の倍率か時間刻みが大きすぎて値になりません", text.LineNumber());
          fine = false;
        }
        continue;
      }
    }
    fieldOfLine = firstEmptyField = 0;
    fine = columns.Split(line, delimiter, field);
  }

  const int pairs = header ? header->pairs : m_nPairs;
  if (fine && textsRead == 0) {
    failure = "ﾌｧｲﾙ" + m_strFile + "に読み込める値がありません";
    fine = false;
  }
  if (fine && (pairs ? values.size() / 2 : values.size()) > static_cast<size_t>(kMaxPoints)) fine = tooMany();
  if (fine && pairs && values.size() % 2 != 0) {
    failure = StrFormat("時間と値の組がそろっていません(値の数 %zu)", values.size());
    fine = false;
  }
  if (!fine) {
    why = failure;
    return -2;
  }

  ClearValues();
  if (header) {
    m_nPairs = header->pairs;
    m_dScale = header->scale;
    m_dDt = header->dt;
  }
  m_aValues = std::move(values);
  UpdateRange();
  return 1;
}
