#pragma once
// Fixed-column solver cards: the layout flag, the real-number field
// formatters and the cutting of fields out of a card line.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// 1 selects the long layout (10-character integers), 0 the short one.
extern int g_bLongFormat;
// Width of a number column in the grids, indexed by g_bLongFormat.
extern const int g_nIdColumnWidth[2];

std::string FormatReal10(double x);
std::string FormatReal15(double x);
// "%5.3f" kept to exactly five characters: fewer decimals, then a short
// exponent form ("1.2e5"), for values that need more room.
std::string FormatFixed5(double x);
std::string TrimZeros(std::string_view text);
int IntPow(int base, int exponent);
int IsShortIdOverflow(int id);
std::string ReplaceAll(std::string text, std::string_view search, std::string_view replacement);

// One field of a card: first column (from 0) and width, in the file's bytes.
struct CardColumn {
  int start;
  int width;
};

// The columns of a card in one layout, with the C format of its leading integers.
struct CardLayout {
  const char* intFormat;
  std::vector<CardColumn> columns;

  const CardColumn& operator[](size_t field) const { return columns[field]; }
};

// A row class's short and long layouts; Current() picks by g_bLongFormat.
struct CardLayouts {
  CardLayout shortLayout;
  CardLayout longLayout;
  const CardLayout& Current() const { return g_bLongFormat ? longLayout : shortLayout; }
};

// Builds a layout from consecutive widths starting at column 0.
CardLayout ConsecutiveLayout(const char* intFormat, std::initializer_list<int> widths);

// The characters of a field (fewer, or none, when the line is shorter).
std::string_view CardField(std::string_view line, int start, int width);
inline std::string_view CardField(std::string_view line, const CardColumn& c) {
  return CardField(line, c.start, c.width);
}
int CardInt(std::string_view line, const CardColumn& c);
double CardReal(std::string_view line, const CardColumn& c);
// A text field converted to UTF-8, blanks at both ends removed.
std::string CardText(std::string_view line, const CardColumn& c);

// A text field for a card: the UTF-8 text in CP932, cut to at most `width`
// bytes without splitting a double-byte character, then padded with blanks
// on the right to exactly `width` (on the left when rightAlign).
std::string CardTextField(std::string_view utf8, int width, bool rightAlign = false);

// Blanks removed at both ends.
std::string_view Trim(std::string_view text);
