#include "records/CardFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/RowLayout.h"

int g_bLongFormat = 1;

int IdColumnWidth() { return g_bLongFormat ? 8 : 5; }

namespace {

// The fields below are written into kMaxFieldBytes of room: the room is
// filled with blanks first (a fixed size the compiler writes inline), then
// the characters go to their places.
void FillBlanks(char* at) { std::memset(at, ' ', kMaxFieldBytes); }

// `text` right-aligned in `width` characters at `at`; a longer text is kept
// whole. Returns the end.
char* PutPadded(char* at, std::string_view text, size_t width) {
  FillBlanks(at);
  if (text.size() < width) at += width - text.size();
  for (char c : text) *at++ = c;
  return at;
}

constexpr uint64_t kPowersOfTen[] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     10000000000,
                                     100000000000,
                                     1000000000000,
                                     10000000000000,
                                     100000000000000,
                                     1000000000000000,
                                     10000000000000000,
                                     100000000000000000,
                                     1000000000000000000,
                                     10000000000000000000u};

// The number of decimal digits of `value` (1 for 0).
int DigitCount(uint64_t value) {
  const int guess = (std::bit_width(value | 1) * 1233) >> 12;  // log10 of 2^bits, low by at most one
  return guess + ((value | 1) >= kPowersOfTen[guess] ? 1 : 0);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The `count` last decimal digits of `value`, ending just before `end`.
template <class Unsigned>
inline void PutDigitsBefore(char* end, Unsigned value, int count) {
  for (; count >= 2; count -= 2, value /= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
  }
  if (count) end[-1] = static_cast<char>('0' + value % 10);
}

// The exponent form of the formatters: the mantissa that "%.<p>e" rounded,
// cut to fit, then "E" and the exponent without sign padding or leading
// zeros. Written into `out` (at least 64 characters); returns its length.
size_t ExponentText(double x, int precision, int width, char* out) {
  char buffer[64];
  const char* const end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, precision).ptr;
  const char* const e = std::find(static_cast<const char*>(buffer), end, 'e');
  char exponent[8];
  size_t exponentLength = 0;
  const char* digit = e + 1;
  if (digit < end && (*digit == '+' || *digit == '-')) {
    if (*digit == '-') exponent[exponentLength++] = '-';
    ++digit;
  }
  while (digit + 1 < end && *digit == '0') ++digit;
  while (digit < end && exponentLength < sizeof exponent) exponent[exponentLength++] = *digit++;
  const size_t room = static_cast<size_t>(width) > exponentLength ? static_cast<size_t>(width) - 1 - exponentLength : 0;
  const size_t mantissa = std::min(room, static_cast<size_t>(e - buffer));
  std::memcpy(out, buffer, mantissa);
  out[mantissa] = 'E';
  std::memcpy(out + mantissa + 1, exponent, exponentLength);
  return mantissa + 1 + exponentLength;
}

// "%.<precision>f" of x, for 0.01 <= |x| < 2^53 and a precision of at most
// 12, right-aligned in `width` characters at `at` and cut to them; returns
// the end, or null when the integer part does not fit (rounding may carry
// into one more integer digit than the field holds: 9999999999.9999996 gives
// 10000000000.000000). The bits of the double are rounded exactly, ties to
// even, as printf does, in integer arithmetic: the integer part is the
// mantissa shifted right, the fraction's bits times 10^precision give the
// decimals.
template <int width, int precision>
inline char* PutFixed(char* at, double x) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const int shift = 1075 - static_cast<int>((bits >> 52) & 0x7FF);  // x = mantissa / 2^shift, 1 <= shift <= 63
  const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const uint64_t fractionMask = (uint64_t{1} << shift) - 1;
  uint64_t whole = mantissa >> shift;
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa & fractionMask) * kPowersOfTen[precision];
  uint64_t decimals = static_cast<uint64_t>(scaled >> shift);
  const uint64_t rest = static_cast<uint64_t>(scaled) & fractionMask, half = uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (decimals & 1))) ++decimals;
  if (decimals == kPowersOfTen[precision]) decimals = 0, ++whole;
  const int sign = static_cast<int>(bits >> 63), wholeDigits = DigitCount(whole), point = sign + wholeDigits;
  if (point > width) return nullptr;
  // The whole text is written, the decimals past the field included (they
  // stay within the room), and the field ends after `width` characters.
  const int length = point + 1 + precision;
  char* const text = at + (length < width ? width - length : 0);
  FillBlanks(at);
  if (sign) text[0] = '-';
  PutDigitsBefore(text + point, whole, wholeDigits);
  text[point] = '.';
  if constexpr (precision <= 9)  // 32 bits are quicker to divide
    PutDigitsBefore(text + length, static_cast<uint32_t>(decimals), precision);
  else
    PutDigitsBefore(text + length, decimals, precision);
  return at + width;
}

// What is not written in the fixed form: zero, infinities and NaN, and the
// exponent form.
[[gnu::noinline]] char* PutRealOtherwise(char* at, double x, int width, int precision) {
  const size_t fieldWidth = static_cast<size_t>(width);
  if (x == 0.0) return PutPadded(at, "0", fieldWidth);
  if (!std::isfinite(x)) return PutPadded(at, x != x ? "NaN" : (x > 0 ? "INF" : "-INF"), fieldWidth);
  char buffer[64];
  return PutPadded(at, std::string_view(buffer, ExponentText(x, precision, width, buffer)), fieldWidth);
}

// Shared body of FormatReal10 and FormatReal15, written at `at`: the fixed
// form for the values from 0.01 up to `upper` and down to `lower`.
template <int width, int precision>
inline char* PutReal(char* at, double x, double upper, double lower) {
  if ((x >= 0.01 && x < upper) || (x > lower && x <= -0.01))
    if (char* end = PutFixed<width, precision>(at, x)) return end;
  return PutRealOtherwise(at, x, width, precision);
}

char* PutReal10(char* at, double x) { return PutReal<10, 6>(at, x, 1e10, -1e9); }
char* PutReal15(char* at, double x) { return PutReal<15, 11>(at, x, 1e15, -1e14); }

// "1.2e+05" -> "1.2e5", "1e-07" -> "1e-7".
std::string CompactExponent(std::string text) {
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e + 1);
  size_t digits = e + 1;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
    if (text[digits] == '-') mantissa += '-';
    ++digits;
  }
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  return mantissa + text.substr(digits);
}

// FormatFixed5's text, or none for a value that no form fits into five
// characters (negative values below about -9.5e99).
std::optional<std::string> Fixed5Text(double x) {
  for (int decimals = 3; decimals >= 0; --decimals) {
    std::string text = vorn::StrFormat("%5.*f", decimals, x);
    if (text.size() <= 5) return text;
  }
  for (int decimals = 2; decimals >= 0; --decimals) {
    std::string text = CompactExponent(vorn::StrFormat("%.*e", decimals, x));
    if (text.size() <= 5) return std::string(5 - text.size(), ' ') + text;
  }
  return std::nullopt;
}

}  // namespace

std::string FormatReal10(double x) {
  char buffer[kMaxFieldBytes];
  return std::string(buffer, PutReal10(buffer, x));
}

std::string FormatReal15(double x) {
  char buffer[kMaxFieldBytes];
  return std::string(buffer, PutReal15(buffer, x));
}

char* PutCardInt(char* at, int value, int width) {
  const int sign = value < 0 ? 1 : 0;
  const uint32_t magnitude = sign ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const int digits = DigitCount(magnitude), length = sign + digits;
  if (length > width) [[unlikely]]
    CardFieldCheck::Report(vorn::StrFormat("%d", value), width);
  char* const text = at + (length < width ? width - length : 0);
  FillBlanks(at);
  text[0] = '-';  // overwritten by the first digit when positive
  PutDigitsBefore(text + length, magnitude, digits);
  return text + length;
}

char* PutCardReal(char* at, double value, int width) {
  switch (width) {
    case 5: {
      const std::optional<std::string> fitted = Fixed5Text(value);
      if (!fitted) [[unlikely]]
        CardFieldCheck::Report(vorn::StrFormat("%g", value), width);
      const std::string text = fitted.value_or("-9e99");
      std::memcpy(at, text.data(), text.size());
      return at + text.size();
    }
    case 15: return PutReal15(at, value);
    default: return PutReal10(at, value);
  }
}

void AppendCardInt(std::string& out, int value, int width) {
  CardWriter writer(out);
  writer.Int(value, width);
  writer.Finish();
}

std::string CardIntField(int value, int width) {
  std::string out;
  AppendCardInt(out, value, width);
  return out;
}

std::string CardRealField(double value, int width) {
  char buffer[kMaxFieldBytes];
  return std::string(buffer, PutCardReal(buffer, value, width));
}

void CardWriter::Blanks(size_t count) {
  while (count) {
    const size_t part = std::min(count, kBufferBytes);
    std::memset(Room(part), ' ', part);
    m_pAt += part;
    count -= part;
  }
}

void CardWriter::Text(std::string_view bytes) {
  if (bytes.size() > kBufferBytes) {
    Flush();
    m_out.append(bytes);
    return;
  }
  std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
  m_pAt += bytes.size();
}

void CardWriter::Flush() {
  m_out.append(m_aBuffer, static_cast<size_t>(m_pAt - m_aBuffer));
  m_pAt = m_aBuffer;
}


std::string FormatFixed5(double x) { return Fixed5Text(x).value_or("-9e99"); }

namespace {
thread_local CardFieldCheck* t_pCardFieldCheck = nullptr;
}  // namespace

CardFieldCheck::CardFieldCheck() : m_pOuter(t_pCardFieldCheck) { t_pCardFieldCheck = this; }

CardFieldCheck::~CardFieldCheck() { t_pCardFieldCheck = m_pOuter; }

void CardFieldCheck::SetPlace(const std::string& name, int row) {
  if (CardFieldCheck* check = t_pCardFieldCheck) {
    check->m_pPlace = &name;
    check->m_nRow = row;
  }
}

void CardFieldCheck::Report(std::string value, int width) {
  CardFieldCheck* check = t_pCardFieldCheck;
  if (!check || check->m_overflow) return;
  check->m_overflow = CardFieldOverflow{check->m_pPlace ? *check->m_pPlace : std::string(), check->m_nRow,
                                        std::move(value), width};
}


std::string TrimZeros(std::string_view input) {
  std::string text(Trim(input));
  // The exponent's letter in capitals, whatever the locale.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  size_t e = text.find('E');
  if (e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    return mantissa + text.substr(e);
  }
  size_t point = text.find('.');
  if (point != std::string::npos) {
    while (text.size() > point + 1 && text.back() == '0') text.pop_back();
  }
  return text;
}

int IntPow(int base, int exponent) {
  if (exponent < 0) return 0;
  int result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

int IsShortIdOverflow(int id) { return (!g_bLongFormat && id >= 100000) ? 1 : 0; }

bool FitsCardField(int value, int width) {
  long long largest = 1;
  for (int i = 0; i < width; ++i) largest *= 10;
  // A negative number needs one character for its sign.
  return value < largest && -static_cast<long long>(value) < largest / 10;
}

std::string ReplaceAll(std::string text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return text;
  size_t at = text.find(search);
  while (at != std::string::npos) {
    text.replace(at, search.size(), replacement);
    at = text.find(search, at + replacement.size());
  }
  return text;
}

std::vector<CardColumn> ConsecutiveColumns(std::initializer_list<int> widths) {
  std::vector<CardColumn> columns;
  int start = 0;
  for (int w : widths) {
    columns.push_back({start, w});
    start += w;
  }
  return columns;
}

std::string_view CardField(std::string_view line, int start, int width) {
  if (start < 0 || width <= 0 || static_cast<size_t>(start) >= line.size()) return {};
  return line.substr(start, width);
}

int CardInt(std::string_view line, const CardColumn& c) { return vorn::TextToInt(CardField(line, c)); }

NumberFieldError::NumberFieldError(std::string field)
    : std::runtime_error("number out of range: " + field), m_strField(std::move(field)) {}

double FileReal(std::string_view text) {
  double value = 0.0;
  if (!ParseCellReal(text, value)) {
    const std::string_view field = Trim(text.substr(0, text.find(',')));
    throw NumberFieldError(vorn::FromCp932(field));
  }
  return value;
}

double CardReal(std::string_view line, const CardColumn& c) {
  const std::string_view field = CardField(line, c);
  // A finite number takes the short way; the rest goes by FileReal's rules.
  if (double value = 0.0; vorn::ReadLeadingReal(field, value) && std::isfinite(value)) return value;
  return FileReal(field);
}

std::string CardText(std::string_view line, const CardColumn& c) { return vorn::FromCp932(Trim(CardField(line, c))); }

std::string CardTextField(std::string_view utf8, int width, bool rightAlign) {
  std::string bytes = vorn::ToCp932(utf8);
  bytes.resize(vorn::Cp932SafeLength(bytes, static_cast<size_t>(width)));
  size_t pad = static_cast<size_t>(width) - bytes.size();
  return rightAlign ? std::string(pad, ' ') + bytes : bytes + std::string(pad, ' ');
}

bool IsKeywordLine(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r\n\v\f");
  return first != std::string_view::npos && line[first] == '/';
}

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n\v\f");
  return text.substr(first, last - first + 1);
}
