#include "records/CardFormat.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/RowLayout.h"

int g_bLongFormat = 1;

int CardIntWidth() { return kCardIntWidths[g_bLongFormat ? 1 : 0]; }

int IdColumnWidth() { return g_bLongFormat ? 8 : 5; }

namespace {

// The exponent form of the formatters: the mantissa that "%.<p>e" rounded,
// cut to fit, then "E" and the exponent without sign padding or leading zeros.
std::string ExponentForm(double x, int precision, int width) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, precision);
  std::string_view text(buffer, result.ptr - buffer);
  size_t e = text.find('e');
  std::string exponent = std::to_string(vorn::TextToInt(text.substr(e + 1)));
  size_t keep = static_cast<size_t>(width - 1) - exponent.size();
  std::string mantissa(text.substr(0, std::min(keep, e)));
  return mantissa + "E" + exponent;
}

// The text right-aligned in `width` characters; a longer text is kept whole.
std::string PadLeft(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text);
  std::string out(width, ' ');
  text.copy(out.data() + (width - text.size()), text.size());
  return out;
}

constexpr uint64_t kPowersOfTen[] = {1,          10,          100,          1000,          10000,
                                     100000,     1000000,     10000000,     100000000,     1000000000,
                                     10000000000, 100000000000, 1000000000000};

// "%.<precision>f" of x, for 0.01 <= |x| < 2^53 and a precision of at most
// 12, written into `out` (at least 48 characters); returns its length and
// sets `point` to the index of its decimal point. The bits of the double are
// rounded exactly, ties to even, as printf does, in integer arithmetic: the
// integer part is the mantissa shifted right, the fraction's bits times
// 10^precision give the decimals.
size_t FixedText(double x, int precision, char* out, size_t& point) {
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
  char* p = out;
  if (bits >> 63) *p++ = '-';
  p = std::to_chars(p, out + 48, whole).ptr;
  point = static_cast<size_t>(p - out);
  *p++ = '.';
  for (int i = precision - 1; i >= 0; --i, decimals /= 10) p[i] = static_cast<char>('0' + decimals % 10);
  return static_cast<size_t>(p + precision - out);
}

// Shared body of FormatReal10 and FormatReal15.
std::string FormatReal(double x, int width, int precision, double upper, double lower) {
  if (x == 0.0) return PadLeft("0", width);
  if (!std::isfinite(x)) return PadLeft(x != x ? "NaN" : (x > 0 ? "INF" : "-INF"), width);
  if ((x >= 0.01 && x < upper) || (x > lower && x <= -0.01)) {
    char buffer[48];
    size_t point = 0;
    const std::string_view text(buffer, FixedText(x, precision, buffer, point));
    // Rounding may carry into one more integer digit than the field holds
    // (9999999999.9999996 gives 10000000000.000000): use the exponent form
    // then rather than cut a number ten times too small.
    if (point <= static_cast<size_t>(width)) return PadLeft(text.substr(0, width), width);
  }
  return PadLeft(ExponentForm(x, precision, width), width);
}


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

}  // namespace

std::string FormatReal10(double x) { return FormatReal(x, 10, 6, 1e10, -1e9); }

std::string FormatReal15(double x) { return FormatReal(x, 15, 11, 1e15, -1e14); }

void AppendCardInt(std::string& out, int value, int width) {
  char digits[16];
  const size_t length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (static_cast<size_t>(width) > length) out.append(static_cast<size_t>(width) - length, ' ');
  out.append(digits, length);
}

std::string CardIntField(int value, int width) {
  std::string out;
  AppendCardInt(out, value, width);
  return out;
}

std::string CardRealField(double value, int width) {
  switch (width) {
    case 5: return FormatFixed5(value);
    case 15: return FormatReal15(value);
    default: return FormatReal10(value);
  }
}

std::string FormatFixed5(double x) {
  for (int decimals = 3; decimals >= 0; --decimals) {
    std::string text = vorn::StrFormat("%5.*f", decimals, x);
    if (text.size() <= 5) return text;
  }
  for (int decimals = 2; decimals >= 0; --decimals) {
    std::string text = CompactExponent(vorn::StrFormat("%.*e", decimals, x));
    if (text.size() <= 5) return std::string(5 - text.size(), ' ') + text;
  }
  return "-9e99";  // only negative values below -9.5e99 come here
}


std::string TrimZeros(std::string_view input) {
  std::string text(Trim(input));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n\v\f");
  return text.substr(first, last - first + 1);
}
