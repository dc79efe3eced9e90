#include "platform/NumberText.h"

#include <locale.h>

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
    if (eight != kEightBlanks) break;
  }
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

}  // namespace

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
  size_t i = SkipSpaces(text);
  size_t start = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The digits are gathered as one integer on the way, the decimals counted.
  size_t digits = 0, decimals = 0;
  uint64_t mantissa = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) mantissa = mantissa * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits, ++decimals) mantissa = mantissa * 10 + (text[i] - '0');
  }
  if (digits == 0) return 0.0;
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
  // Most numbers have a mantissa of at most 53 bits and a power of ten of
  // at most 22, both exact as doubles: one multiplication or division then
  // rounds correctly, as strtod does.
  constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const long long power = static_cast<long long>(exponent) - static_cast<long long>(decimals);
  if (digits <= 19 && mantissa <= (uint64_t{1} << 53) && power >= -22 && power <= 22) {
    const double whole = static_cast<double>(mantissa);
    const double value = power < 0 ? whole / kExactPowers[-power] : whole * kExactPowers[power];
    return negative ? -value : value;
  }
  // The number as strtod would take it. from_chars gives the same correctly
  // rounded value several times faster; strtod keeps the rest (a value beyond
  // the range of double, a form from_chars does not take whole).
  const char* first = text.data() + start + (text[start] == '+' ? 1 : 0);
  const char* last = text.data() + i;
  double value = 0;
  if (const auto [end, error] = std::from_chars(first, last, value); error == std::errc() && end == last) return value;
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
  return strtod_l(number, nullptr, CLocale());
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

std::string FormatExp3(double value, int width, int precision) {
  std::string text = StrFormat("%.*e", precision, value);
  size_t e = text.find_first_of("eE");
  if (e != std::string::npos) {
    size_t digitsAt = e + 2;  // past the exponent sign
    size_t digitCount = text.size() - digitsAt;
    if (digitCount < 3) text.insert(digitsAt, 3 - digitCount, '0');
  }
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace vorn
