#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "platform/NumberText.h"

using namespace vorn;

TEST(NumberText, ParsesLikeTheCLibrary) {
  struct IntCase {
    const char* text;
    int value;
  };
  const IntCase ints[] = {{"  12", 12}, {"-7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0},
                          {" 1 2", 1},  {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
                          {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1},
                          {"-2147483647", -2147483647}, {"         -12", -12}, {"                7", 7},
                          {"        \t+5", 5}, {"                ", 0}, {"        x1", 0},
                          {"00000000000000000000042", 42}, {"123456789012345678901234567890", 2147483647}};
  for (const IntCase& c : ints) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;

  struct RealCase {
    const char* text;
    double value;
  };
  const RealCase reals[] = {{" 1.5", 1.5}, {"-2.5e3", -2500.0}, {"1.5E-3x", 0.0015}, {".5", 0.5},
                            {"5.", 5.0},   {"abc", 0.0},        {"1e", 1.0},          {"1,5", 1.0},
                            {"inf", 0.0},  {"nan", 0.0},        {"0x10", 0.0},        {"   ", 0.0},
                            {"           -2.25", -2.25}, {"        \t 1e2", 100.0}, {"                ", 0.0}};
  for (const RealCase& c : reals) EXPECT_DOUBLE_EQ(TextToReal(c.text), c.value) << c.text;
}

TEST(NumberText, FormatsWithCSemantics) {
  EXPECT_EQ(StrFormat("%5d%10d", 12, -3), "   12        -3");
  EXPECT_EQ(StrFormat("%10.4f", 3.14159), "    3.1416");
  EXPECT_EQ(StrFormat("%s", std::string(300, 'x').c_str()).size(), 300u);
  EXPECT_EQ(FormatExp3(1500.0, 15, 6), "  1.500000e+003");
  EXPECT_EQ(FormatExp3(-1.5e-120, 15, 6), " -1.500000e-120");
  EXPECT_EQ(FormatExp3(0.0, 15, 6), "  0.000000e+000");
}

// The exchange files' reals are printf's "%.6e" with a third exponent digit:
// the same rounding, ties and specials, for any value.
TEST(NumberText, Exp3IsPrintfWithThreeExponentDigits) {
  const struct {
    double value;
    const char* text;
  } written[] = {{2.5e-7, "  2.500000e-007"},       {9.9999995, "  9.999999e+000"},    {9.99999951, "  1.000000e+001"},
                 {-1e300, " -1.000000e+300"},       {5e-324, "  4.940656e-324"},      {-0.0, " -0.000000e+000"},
                 {1.0 / 0.0, "            inf"},    {-1.0 / 0.0, "           -inf"},  {123456789.0, "  1.234568e+008"}};
  for (const auto& c : written) EXPECT_EQ(FormatExp3(c.value, 15, 6), c.text) << c.text;
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    // Any bits, or decimals of a few digits, where the ties lie.
    const double value = i % 2 ? std::bit_cast<double>(random())
                               : static_cast<double>(random() % 100000000) * std::pow(10.0, static_cast<int>(random() % 21) - 14);
    if (std::isnan(value)) continue;
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.6e", value);
    std::string expected = reference;
    const size_t digits = expected.find('e') + 2;
    if (expected.size() - digits < 3) expected.insert(digits, 3 - (expected.size() - digits), '0');
    if (expected.size() < 15) expected.insert(0, 15 - expected.size(), ' ');
    ASSERT_EQ(FormatExp3(value, 15, 6), expected) << reference;
  }
}

TEST(NumberText, IgnoresADecimalCommaLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_EQ(StrFormat("%10.4f", 3.14159), "    3.1416");
  EXPECT_EQ(FormatExp3(1500.0, 15, 6), "  1.500000e+003");
  EXPECT_DOUBLE_EQ(TextToReal("1.25"), 1.25);
  std::setlocale(LC_ALL, saved.c_str());
}

// Exact values, bit for bit, where a faster parser could part from strtod:
// the ends of the range, halfway cases, long digit strings, signs.
TEST(NumberText, RealsAreExactlyWhatStrtodGives) {
  const std::string longDigits = "0." + std::string(200, '3');
  const char* const texts[] = {"+1.5",
                               "-0",
                               "1e308",
                               "1e309",
                               "-1e400",
                               "1e-400",
                               "4.9406564584124654e-324",
                               "2.2250738585072011e-308",
                               "9007199254740993",
                               "0.1000000000000000055511151231257827",
                               "123456789012345678901234567890e-20",
                               " -12.750E+02  ",
                               longDigits.c_str()};
  for (const char* text : texts) {
    const double expected = std::strtod(text, nullptr);
    const double parsed = TextToReal(text);
    EXPECT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << text << ": " << parsed << " against " << expected;
  }
  EXPECT_EQ(TextToReal("1e309"), HUGE_VAL);
  EXPECT_EQ(TextToReal("4.9406564584124654e-324"), 0x1p-1074);
}

// Card fields of every shape, compared bit for bit with strtod: short and
// long digit strings, the point anywhere, exponents around the exact range.
TEST(NumberText, RandomCardNumbersAreWhatStrtodGives) {
  std::mt19937_64 random(36);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int n = 0; n < 100000; ++n) {
    std::string text(static_cast<size_t>(pick(0, 4)), ' ');
    if (const int sign = pick(0, 2); sign) text += sign == 1 ? '-' : '+';
    const int digits = pick(1, 22), point = pick(-1, digits);
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + pick(0, 9));
    }
    if (pick(0, 2) == 0) {
      text += pick(0, 1) ? 'E' : 'e';
      text += std::to_string(pick(-30, 30));
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    const double parsed = TextToReal(text);
    ASSERT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << text << ": " << parsed << " against " << expected;
  }
}

namespace {

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// atoi as the C library reads it, with the value clamped to int.
int ReferenceInt(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The number at the start of the text by atof's grammar (white space, sign,
// digits with a point, an exponent only with digits), without infinity, NaN
// and hexadecimal forms; "" when no digit comes first.
std::string LeadingNumber(const std::string& text) {
  const auto isDigit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  for (; isDigit(i); ++i) ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; isDigit(i); ++i) ++digits;
  if (digits == 0) return "";
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (isDigit(j)) {
      while (isDigit(j)) ++j;
      i = j;
    }
  }
  return text.substr(start, i - start);
}

// The text in a heap block of exactly its size, so that a sanitizer build
// catches a parser reading past the end of a field.
struct ExactText {
  explicit ExactText(const std::string& text) : bytes(new char[text.size()]), size(text.size()) {
    std::memcpy(bytes.get(), text.data(), size);
  }
  std::string_view View() const { return {bytes.get(), size}; }
  std::unique_ptr<char[]> bytes;
  size_t size;
};

// Texts of card fields and of what else reaches the parsers: right-aligned
// numbers in fields of 5, 10 and 15 and of any width up to 24, cut short,
// with tabs, signs, long digit runs, exponents and stray bytes of every value.
std::string RandomNumberText(std::mt19937_64& random) {
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::string number;
  if (pick(0, 3) == 0) number += pick(0, 1) ? '\t' : '\n';
  if (const int sign = pick(0, 3); sign == 1) number += '-';
  else if (sign == 2) number += '+';
  const int whole = pick(0, 3) == 0 ? pick(0, 25) : pick(0, 9);
  for (int d = 0; d < whole; ++d) number += static_cast<char>('0' + pick(0, 9));
  if (pick(0, 1)) {
    number += '.';
    const int decimals = pick(0, 3) == 0 ? pick(0, 25) : pick(0, 12);
    for (int d = 0; d < decimals; ++d) number += static_cast<char>('0' + pick(0, 9));
  }
  if (pick(0, 4) == 0) {
    number += pick(0, 1) ? 'E' : 'e';
    if (pick(0, 3)) number += std::to_string(pick(-330, 330));
  }
  for (int n = pick(0, 3) == 0 ? pick(1, 3) : 0; n > 0; --n) {
    const size_t at = static_cast<size_t>(pick(0, static_cast<int>(number.size())));
    number.insert(number.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(pick(0, 255)));
  }
  static const int kWidths[] = {5, 10, 15};
  const int width = pick(0, 1) ? kWidths[pick(0, 2)] : pick(0, 24);
  std::string text = static_cast<int>(number.size()) < width ? std::string(width - number.size(), ' ') + number : number;
  if (pick(0, 5) == 0) text.resize(static_cast<size_t>(pick(0, static_cast<int>(text.size()))));
  return text;
}

}  // namespace

// The parsers read eight bytes at a time; over every shape of field they
// give what the C library gives, bit for bit, and never read past the text.
TEST(NumberText, RandomFieldsParseAsTheCLibraryReadsThem) {
  std::mt19937_64 random(3636);
  for (int n = 0; n < 300000; ++n) {
    const std::string text = RandomNumberText(random);
    const ExactText exact(text);
    ASSERT_EQ(TextToInt(exact.View()), ReferenceInt(text)) << '"' << text << '"';
    const std::string number = LeadingNumber(text);
    const double expected = number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
    double parsed = -1.0;
    ASSERT_EQ(ReadLeadingReal(exact.View(), parsed), !number.empty()) << '"' << text << '"';
    ASSERT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << '"' << text << "\": " << parsed << " against " << expected;
  }
}

// Every byte value right after the digits, at every place of an eight-byte
// group, ends the number unless it is a digit; before them it ends it too
// unless it is white space.
TEST(NumberText, EveryByteAroundTheDigitsCounts) {
  for (int byte = 0; byte < 256; ++byte) {
    for (const char* digits : {"1", "1234567", "12345678", "123456789", "1.25", "12345.678901"}) {
      for (size_t blanks : {0u, 3u, 7u, 8u, 9u}) {
        const std::string text = std::string(blanks, ' ') + digits + static_cast<char>(byte) + "9";
        const ExactText exact(text);
        EXPECT_EQ(TextToInt(exact.View()), ReferenceInt(text)) << byte << " after " << digits;
        const std::string number = LeadingNumber(text);
        EXPECT_EQ(TextToReal(exact.View()), std::strtod(number.c_str(), nullptr)) << byte << " after " << digits;
        const std::string before = std::string(blanks, ' ') + static_cast<char>(byte) + digits;
        const ExactText exactBefore(before);
        EXPECT_EQ(TextToInt(exactBefore.View()), ReferenceInt(before)) << byte << " before " << digits;
        const std::string numberBefore = LeadingNumber(before);
        const double expected = numberBefore.empty() ? 0.0 : std::strtod(numberBefore.c_str(), nullptr);
        EXPECT_EQ(TextToReal(exactBefore.View()), expected) << byte << " before " << digits;
      }
    }
  }
}

// What an input method commits for a number: full-width digits, sign, point,
// exponent, comma and space spell the number; a text with anything else in
// it, or without a digit, is kept as typed.
TEST(NumberText, TypedFullWidthNumbersSpellTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"４５．２５", "45.25"},
      {"－５", "-5"},
      {"−５", "-5"},
      {"＋１．５Ｅ－０３", "+1.5E-03"},
      {"１ｅ７", "1e7"},
      {"４5.２", "45.2"},
      {"　１２　", " 12 "},
      {"１，１０，２", "1,10,2"},
      {"ー５", "-5"},  // kana mode's marks for the minus and the point
      {"１２。５", "12.5"},
      {"ー１２。５ｅー３", "-12.5e-3"},
      {"ー", "ー"},
      {"１！", "１！"},  // a mark that numbers do not have
      {"45.25", "45.25"},
      {"第１径間", "第１径間"},
      {"ｄｅｃｋ", "ｄｅｃｋ"},
      {"１２ａ", "１２ａ"},
      {"－．", "－．"},
      {"ｅ", "ｅ"},
      {"", ""},
  };
  for (const auto& [typed, spelled] : cases) EXPECT_EQ(vorn::TypedNumberText(typed), spelled) << typed;
}

// Character by character, as an input method rewrites a composition: the
// wide forms a typed number may hold in ASCII, whatever stands beside them.
TEST(NumberText, EachWideNumberCharacterInAscii) {
  EXPECT_EQ(vorn::NumberCharactersInAscii("ー"), "-");
  EXPECT_EQ(vorn::NumberCharactersInAscii("−３。"), "-3.");
  EXPECT_EQ(vorn::NumberCharactersInAscii("第１径間ａ"), "第1径間ａ");
}
