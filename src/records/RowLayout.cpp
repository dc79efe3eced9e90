#include "records/RowLayout.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/Codec.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Where the number begins after blanks and a sign; `negative` tells the sign.
size_t NumberStart(std::string_view text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  return i;
}

// True when the text after blanks and a sign begins with the word.
bool BeginsWithWord(std::string_view text, std::string_view word) {
  bool negative = false;
  const size_t i = NumberStart(text, negative);
  if (text.size() - i < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(text[i + k])) != word[k]) return false;
  return true;
}

// The real of the text and why a cell refuses it; one parse, as card
// readers take every real of a file through here.
CellRefusal ReadCellReal(std::string_view text, double& parsed) {
  if (vorn::ReadLeadingReal(text, parsed)) return std::isfinite(parsed) ? CellRefusal::none : CellRefusal::outOfRange;
  // A word such as "inf" or "nan" has no digits and reads as 0.
  if (BeginsWithWord(text, "inf") || BeginsWithWord(text, "nan")) return CellRefusal::notANumber;
  return CellRefusal::none;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Whether the number after blanks and a sign has an exponent, as atof reads
// it: digits with an optional point and fraction, then "e" or "E", an
// optional sign and at least one digit.
bool HasExponent(std::string_view text) {
  bool negative = false;
  size_t i = NumberStart(text, negative);
  size_t digits = 0;
  const auto passDigits = [&] {
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  };
  passDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    passDigits();
  }
  if (digits == 0 || i >= text.size() || (text[i] != 'e' && text[i] != 'E')) return false;
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  return i < text.size() && IsDigit(text[i]);
}

// The integer of the text and why a cell refuses it. Without an exponent the
// digits before anything else are the number, by atoi's rules ("7.9" is 7),
// refused beyond an int. With one the number is read whole, by atof's rules,
// and taken when it is a whole number an int holds. A refused text still
// gives the value atoi's clamp or the cut fraction makes.
CellRefusal ReadCellInt(std::string_view text, int& value) {
  if (HasExponent(text)) {
    const double real = vorn::TextToReal(text);
    if (!(real >= INT_MIN && real <= INT_MAX)) {
      value = real < 0 ? INT_MIN : INT_MAX;
      return CellRefusal::outOfRange;
    }
    value = static_cast<int>(real);
    return real == value ? CellRefusal::none : CellRefusal::notWhole;
  }
  value = vorn::TextToInt(text);
  bool negative = false;
  size_t i = NumberStart(text, negative);
  // Stops growing past the largest magnitude an int holds, so never overflows.
  const uint64_t largest = static_cast<uint64_t>(INT_MAX) + (negative ? 1 : 0);
  uint64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
    if (magnitude > largest) return CellRefusal::outOfRange;
  }
  return CellRefusal::none;
}

}  // namespace

std::string IntCellText(int value) { return value ? vorn::StrFormat("%d", value) : std::string(); }

std::string ExactRealText(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string FlagCellText(int bits, int bit) { return (bits >> bit) & 1 ? "1" : "0"; }

void SetFlagBit(int& bits, int bit, std::string_view text) {
  if (FlagCellSet(text))
    bits |= 1 << bit;
  else
    bits &= ~(1 << bit);
}

int ParseCellInt(std::string_view text) {
  int value = 0;
  ReadCellInt(text, value);
  return value;
}

bool ParseCellInt(std::string_view text, int& value) {
  int parsed = 0;
  if (ReadCellInt(text, parsed) != CellRefusal::none) return false;
  value = parsed;
  return true;
}

bool ParseCellReal(std::string_view text, double& value) {
  double parsed = 0.0;
  if (ReadCellReal(text, parsed) != CellRefusal::none) return false;
  value = parsed;
  return true;
}

CellRefusal IntCellRefusal(std::string_view text) {
  int parsed = 0;
  return ReadCellInt(text, parsed);
}

CellRefusal RealCellRefusal(std::string_view text) {
  double parsed = 0.0;
  return ReadCellReal(text, parsed);
}

CellRefusal FlagCellRefusal(std::string_view text) {
  double value = 0.0;
  if (const CellRefusal real = ReadCellReal(text, value); real != CellRefusal::none) return real;
  return value == 0.0 || value == 1.0 ? CellRefusal::none : CellRefusal::notAFlag;
}

bool FlagCellSet(std::string_view text) { return vorn::TextToReal(text) == 1.0; }

NamedCardStart ReadNamedCardStart(CMxRecord& row, vorn::CTextArchive& ar, std::string& line, std::string& card) {
  if (!ar.ReadLine(line)) return NamedCardStart::stop;
  if (line.empty()) return NamedCardStart::emptyLine;
  if (IsKeywordLine(line)) return NamedCardStart::stop;
  card = std::move(line);
  line.clear();
  while (!card.empty() && card[0] == '$') {
    line += card;
    if (!ar.ReadLine(card)) {
      line.clear();
      return NamedCardStart::stop;
    }
  }
  // Several name lines join without a separator, the later ones keeping their "$".
  if (!line.empty()) row.SetComment(vorn::FromCp932(std::string_view(line).substr(1)));
  if (IsKeywordLine(card)) {
    line = card;
    return NamedCardStart::stop;
  }
  return NamedCardStart::data;
}

bool ReadNextCardLine(vorn::CTextArchive& ar, std::string& line, std::string_view& data) {
  do {
    if (!ar.ReadLineInPlace(data)) {
      line.clear();
      return false;
    }
  } while (!data.empty() && data[0] == '$');
  if (!IsKeywordLine(data)) return true;
  line.assign(data);
  return false;
}

bool ReadNextCardLine(vorn::CTextArchive& ar, std::string& line) {
  std::string_view data;
  const bool more = ReadNextCardLine(ar, line, data);
  if (more) line.assign(data);
  return more;
}
