#pragma once
// Numbers to text and back, with the C library's semantics and never the
// process locale: a decimal comma must not reach a card, a grid or a file.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// atoi: leading white space, an optional sign, decimal digits; anything else
// ends the number. No digits give 0; values beyond int are clamped.
int TextToInt(std::string_view text);

// atof: leading white space, an optional sign, digits with an optional point
// and fraction, an optional exponent. No number gives 0.
double TextToReal(std::string_view text);
// The same, telling whether the text begins with a number: false (and 0)
// when no digit comes before the first character that ends it.
bool ReadLeadingReal(std::string_view text, double& value);

// The one reading of a number typed by a person: an input method gives its
// digits, sign, point, exponent, comma and blanks full-width ("４５．２５",
// "－５", "１ｅ－７"), and in kana mode, with some settings, "ー" for the minus
// key and "。" for the point ("ー５", "１２。５"). A text made only of digits,
// blanks and `marks`, each of either width, with at least one digit, comes
// back in the ASCII characters it spells; any other text ("第１径間", "ｄｅｃｋ")
// comes back as typed. A list of numbers with marks of its own ("１－５；！７")
// names its marks.
inline constexpr std::string_view kNumberMarks = "+-.,eE";
std::string TypedNumberText(std::string_view typed, std::string_view marks = kNumberMarks);
// Each wide character that a typed number may hold, in the ASCII character
// it spells; every other character as it is.
std::string NumberCharactersInAscii(std::string_view typed);

// printf-style formatting in the "C" locale.
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "%<width>lld" written at `at`, which has room for max(width, 20)
// characters; returns the end.
char* PutInt64(char* at, int64_t value, int width);

// "%<width>.<precision>e" with at least three exponent digits, as the
// exchange files have always carried them (1.500000e+003).
std::string FormatExp3(double value, int width, int precision);
// The same written at `at`, which has room for width + precision + 10
// characters (precision at least 6, at most 300); returns the end.
char* PutExp3(char* at, double value, int width, int precision);

}  // namespace vorn
