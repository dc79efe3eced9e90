#include "platform/NumberText.h"

#include <locale.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorn {
namespace {

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Switches the calling thread to the "C" locale for the life of the guard.
class CLocaleScope {
 public:
  CLocaleScope() : m_previous(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(m_previous); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t m_previous;
};

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Index of the first character that is not white space. Card fields are
// right-aligned, so most of a field is blanks: eight of them are passed at once.
size_t SkipSpaces(std::string_view text) {
  constexpr uint64_t kEightBlanks = 0x2020202020202020ULL;
  size_t i = 0;
  for (uint64_t eight; i + 8 <= text.size(); i += 8) {
    std::memcpy(&eight, text.data() + i, 8);
    if (eight != kEightBlanks) {
      // Past the blanks in front of the first byte that is not one.
      if constexpr (std::endian::native == std::endian::little) i += std::countr_zero(eight ^ kEightBlanks) / 8;
      break;
    }
  }
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

// Up to eight bytes of a text of at least eight from i on (i < size), the
// first byte lowest, zero bytes past the end: near its end the text's last
// eight bytes are loaded and shifted down, so nothing outside it is read.
uint64_t EightBytesAt(std::string_view text, size_t i) {
  const size_t from = std::min(i, text.size() - 8);
  uint64_t word;
  std::memcpy(&word, text.data() + from, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word >> (8 * (i - from));
}

// How many of the word's bytes, from the first, are decimal digits (0 to 8).
// Without their top bit bytes cannot carry into each other: the top bit of
// byte + 0x50 is set from '0' up, that of byte + 0x46 from past '9' up.
int LeadingDigits(uint64_t word) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL, kTop = 0x8080808080808080ULL;
  const uint64_t low = word & kLow7;
  const uint64_t notDigit = (~(low + 0x5050505050505050ULL) | (low + 0x4646464646464646ULL) | word) & kTop;
  return notDigit ? std::countr_zero(notDigit) / 8 : 8;
}

// The number that the word's first `count` digits (1 to 8) make: moved to
// the top of the word behind zeros, then paired up in three multiplications.
uint64_t DigitsValue(uint64_t word, int count) {
  uint64_t value = (word & 0x0F0F0F0F0F0F0F0FULL) << (8 * (8 - count));
  value = ((value * 2561) >> 8) & 0x00FF00FF00FF00FFULL;        // 10 * 2^8 + 1
  value = ((value * 6553601) >> 16) & 0x0000FFFF0000FFFFULL;    // 100 * 2^16 + 1
  return (value * 42949672960001ULL) >> 32;                     // 10000 * 2^32 + 1
}

constexpr uint64_t kIntPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Reads the digits from i on into the mantissa as the digit-by-digit loop
// would (value * 10 + digit, wrapping alike past 2^64) and counts them; eight
// at a time where the text has eight bytes. Returns the index past them.
size_t ReadDigits(std::string_view text, size_t i, uint64_t& mantissa, size_t& count) {
  if (text.size() < 8) {
    for (; i < text.size() && IsDigit(text[i]); ++i, ++count) mantissa = mantissa * 10 + (text[i] - '0');
    return i;
  }
  while (i < text.size()) {
    const uint64_t word = EightBytesAt(text, i);
    const int digits = LeadingDigits(word);
    if (digits == 0) break;
    mantissa = mantissa * kIntPowersOfTen[digits] + DigitsValue(word, digits);
    count += static_cast<size_t>(digits);
    i += static_cast<size_t>(digits);
    if (digits < 8) break;
  }
  return i;
}

// Most numbers have a mantissa of at most 53 bits and a power of ten of
// at most 22, both exact as doubles: one multiplication or division then
// rounds correctly, as strtod does.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A wide form of a character of a typed number, in UTF-8, and what it spells.
struct WideNumberCharacter {
  std::string_view utf8;
  char ascii;
};
constexpr WideNumberCharacter kWideNumberCharacters[] = {
    {"\xEF\xBC\x90", '0'}, {"\xEF\xBC\x91", '1'}, {"\xEF\xBC\x92", '2'}, {"\xEF\xBC\x93", '3'},
    {"\xEF\xBC\x94", '4'}, {"\xEF\xBC\x95", '5'}, {"\xEF\xBC\x96", '6'}, {"\xEF\xBC\x97", '7'},
    {"\xEF\xBC\x98", '8'}, {"\xEF\xBC\x99", '9'},
    {"\xEF\xBC\x8B", '+'},  // ＋
    {"\xEF\xBC\x8D", '-'},  // －
    {"\xE2\x88\x92", '-'},  // − (the minus sign)
    {"\xE3\x83\xBC", '-'},  // ー (what the minus key gives in kana mode with some settings)
    {"\xEF\xBC\x8E", '.'},  // ．
    {"\xE3\x80\x82", '.'},  // 。 (what the point key gives in kana mode with some settings)
    {"\xEF\xBC\x8C", ','},  // ，
    {"\xEF\xBC\xA5", 'E'},  // Ｅ
    {"\xEF\xBD\x85", 'e'},  // ｅ
    {"\xEF\xBC\x81", '!'},  // ！
    {"\xEF\xBC\x85", '%'},  // ％
    {"\xEF\xBC\x9B", ';'},  // ；
    {"\xE3\x80\x80", ' '},  // the ideographic space
};

const WideNumberCharacter* WideNumberCharacterAt(std::string_view text, size_t i) {
  for (const WideNumberCharacter& wide : kWideNumberCharacters)
    if (text.substr(i, wide.utf8.size()) == wide.utf8) return &wide;
  return nullptr;
}

}  // namespace

std::string NumberCharactersInAscii(std::string_view typed) {
  std::string ascii;
  ascii.reserve(typed.size());
  for (size_t i = 0; i < typed.size();) {
    if (const WideNumberCharacter* wide = WideNumberCharacterAt(typed, i)) {
      ascii += wide->ascii;
      i += wide->utf8.size();
    } else {
      ascii += typed[i++];
    }
  }
  return ascii;
}

std::string TypedNumberText(std::string_view typed, std::string_view marks) {
  std::string ascii = NumberCharactersInAscii(typed);
  const auto ofANumber = [&](char c) { return IsDigit(c) || IsSpace(c) || marks.find(c) != std::string_view::npos; };
  const bool number = std::all_of(ascii.begin(), ascii.end(), ofANumber) && std::any_of(ascii.begin(), ascii.end(), IsDigit);
  return number ? ascii : std::string(typed);
}

int TextToInt(std::string_view text) {
  size_t i = SkipSpaces(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Past INT_MAX + 1 the value only needs to stay out of range; it stops
  // growing there, so it never overflows.
  constexpr uint64_t kOutOfRange = static_cast<uint64_t>(INT_MAX) + 1;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (digit > 9) break;
    if (value <= kOutOfRange) value = value * 10 + digit;
  }
  if (negative) return value >= kOutOfRange ? INT_MIN : -static_cast<int>(value);
  return value >= kOutOfRange ? INT_MAX : static_cast<int>(value);
}

double TextToReal(std::string_view text) {
  double value = 0.0;
  ReadLeadingReal(text, value);
  return value;
}

bool ReadLeadingReal(std::string_view text, double& value) {
  value = 0.0;
  size_t i = SkipSpaces(text);
  size_t start = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The digits are gathered as one integer on the way, the decimals counted.
  size_t digits = 0, decimals = 0;
  uint64_t mantissa = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) mantissa = mantissa * 10 + (text[i] - '0');
  // A card real carries most of its digits after the point.
  if (i < text.size() && text[i] == '.') {
    i = ReadDigits(text, i + 1, mantissa, decimals);
    digits += decimals;
  }
  if (digits == 0) return false;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j)
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }
  const long long power = static_cast<long long>(exponent) - static_cast<long long>(decimals);
  if (digits <= 19 && mantissa <= (uint64_t{1} << 53) && power >= -22 && power <= 22) {
    const double whole = static_cast<double>(mantissa);
    value = power < 0 ? whole / kExactPowers[-power] : whole * kExactPowers[power];
    if (negative) value = -value;
    return true;
  }
  // The number as strtod would take it. from_chars gives the same correctly
  // rounded value several times faster; strtod keeps the rest (a value beyond
  // the range of double, a form from_chars does not take whole).
  const char* first = text.data() + start + (text[start] == '+' ? 1 : 0);
  const char* last = text.data() + i;
  if (const auto [end, error] = std::from_chars(first, last, value); error == std::errc() && end == last) return true;
  char buffer[128];
  std::string owned;
  const char* number;
  size_t length = i - start;
  if (length < sizeof buffer) {
    text.copy(buffer, length, start);
    buffer[length] = '\0';
    number = buffer;
  } else {
    owned.assign(text.substr(start, length));
    number = owned.c_str();
  }
  value = strtod_l(number, nullptr, CLocale());
  return true;
}

std::string StrFormat(const char* format, ...) {
  CLocaleScope scope;
  char buffer[256];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0) return std::string();
  if (static_cast<size_t>(length) < sizeof buffer) return std::string(buffer, length);
  std::string out(static_cast<size_t>(length) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  out.resize(length);
  return out;
}

char* PutInt64(char* at, int64_t value, int width) {
  char text[24];
  const size_t length = static_cast<size_t>(std::to_chars(text, text + sizeof text, value).ptr - text);
  if (static_cast<int>(length) < width) {
    std::memset(at, ' ', static_cast<size_t>(width) - length);
    at += static_cast<size_t>(width) - length;
  }
  std::memcpy(at, text, length);
  return at + length;
}

char* PutExp3(char* at, double value, int width, int precision) {
  // to_chars rounds exactly as printf does, and writes the same letters for
  // infinities and NaN, without the locale.
  // A negative precision is printf's default; past 300 it is cut to 300.
  precision = precision < 0 ? 6 : std::min(precision, 300);
  char text[400];
  const auto [end, failure] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
  size_t length = static_cast<size_t>(end - text);
  char* const e = std::find(text, end, 'e');
  if (e != end) {
    char* const digits = e + 2;  // past the exponent sign
    const size_t digitCount = static_cast<size_t>(end - digits);
    if (digitCount < 3) {
      const size_t zeros = 3 - digitCount;
      std::memmove(digits + zeros, digits, digitCount);
      std::memset(digits, '0', zeros);
      length += zeros;
    }
  }
  if (static_cast<int>(length) < width) {
    std::memset(at, ' ', static_cast<size_t>(width) - length);
    at += static_cast<size_t>(width) - length;
  }
  std::memcpy(at, text, length);
  return at + length;
}

std::string FormatExp3(double value, int width, int precision) {
  std::string text(static_cast<size_t>(std::max(width, 0) + std::clamp(precision, 6, 300) + 10), '\0');
  text.resize(static_cast<size_t>(PutExp3(text.data(), value, width, precision) - text.data()));
  return text;
}

}  // namespace vorn
