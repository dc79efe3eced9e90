#pragma once
// Fixed-column solver cards: the layout flag, the real-number field
// formatters and the cutting of fields out of a card line.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NumberText.h"

// 1 selects the long layout (10-character integers), 0 the short one.
extern int g_bLongFormat;

// Width of an integer card field in the short and the long layout, and in the current one.
inline constexpr int kCardIntWidths[2] = {5, 10};
inline int CardIntWidth() { return kCardIntWidths[g_bLongFormat ? 1 : 0]; }
// Width of a number column in the grids in the current layout: 5 short, 8 long.
int IdColumnWidth();

std::string FormatReal10(double x);
std::string FormatReal15(double x);
// "%5.3f" kept to exactly five characters: fewer decimals, then a short
// exponent form ("1.2e5"), for values that need more room.
std::string FormatFixed5(double x);

// An integer card field: right-aligned in `width` characters ("%5d", "%10d");
// a wider number keeps all its digits.
std::string CardIntField(int value, int width);
void AppendCardInt(std::string& out, int value, int width);
// An integer card field of the current layout.
inline std::string CardIntField(int value) { return CardIntField(value, CardIntWidth()); }
// A real card field by its width: FormatFixed5, FormatReal10 or FormatReal15.
std::string CardRealField(double value, int width);

// The same fields written straight into memory at `at`, returning the end;
// each may use kMaxFieldBytes of room at `at`. An integer takes at most
// max(width, 11) characters, a real at most 15; widths above kMaxFieldBytes
// are not for these.
inline constexpr int kMaxFieldBytes = 32;
char* PutCardInt(char* at, int value, int width);
char* PutCardReal(char* at, double value, int width);

// The first value that a card field could not hold, and where it was.
struct CardFieldOverflow {
  std::string place;   // the table's or the block's name
  int row = -1;        // the table's row (from 0); -1 for a block
  std::string value;   // the value as the program shows it
  int width = 0;       // the field's width
};

// While one lives, the card fields formatted on its thread are checked: a
// number wider than its field (it would run into the next field) or a real
// that no form fits into its width is kept, the first one only, with the
// place that the writer named last. An inner check takes over until it ends.
class CardFieldCheck {
 public:
  CardFieldCheck();
  ~CardFieldCheck();
  CardFieldCheck(const CardFieldCheck&) = delete;
  CardFieldCheck& operator=(const CardFieldCheck&) = delete;

  // Names the place of the fields formatted next, when a check is running:
  // a table and its row, or a block (row -1). The name must outlive the writing.
  static void SetPlace(const std::string& name, int row);
  // Called by the formatters for a value that did not fit.
  static void Report(std::string value, int width);

  // The first value that did not fit; none when all did.
  const std::optional<CardFieldOverflow>& Overflow() const { return m_overflow; }

 private:
  CardFieldCheck* m_pOuter;
  const std::string* m_pPlace = nullptr;
  int m_nRow = -1;
  std::optional<CardFieldOverflow> m_overflow;
};

// Builds card text field by field in a buffer of its own and appends it to
// the string a piece at a time, so that a card costs a few appends rather
// than one or more per field. Finish, the last step, appends the rest.
// Appending may run short of memory: that failure goes to the writer's caller
// as any failed write does. A writer not finished (an exception left it)
// appends nothing more.
class CardWriter {
 public:
  explicit CardWriter(std::string& out) : m_out(out) {}
  CardWriter(const CardWriter&) = delete;
  CardWriter& operator=(const CardWriter&) = delete;

  void Int(int value, int width) {
    if (width > kMaxFieldBytes) {
      Blanks(static_cast<size_t>(width - kMaxFieldBytes));
      width = kMaxFieldBytes;
    }
    m_pAt = PutCardInt(Room(kMaxFieldBytes), value, width);
  }
  // Of the current layout's width.
  void Int(int value) { Int(value, CardIntWidth()); }
  // FormatFixed5, FormatReal10 or FormatReal15 by the width.
  void Real(double value, int width = 10) { m_pAt = PutCardReal(Room(kMaxFieldBytes), value, width); }
  // "%<width>lld", where a number need not fit an int.
  void Int64(int64_t value, int width) {
    m_pAt = vorn::PutInt64(Room(static_cast<size_t>(std::max(width, 20))), value, width);
  }
  // FormatExp3, as the exchange files carry reals.
  void Exp3(double value, int width, int precision) {
    m_pAt = vorn::PutExp3(Room(static_cast<size_t>(width + std::max(precision, 6) + 10)), value, width, precision);
  }
  void Blanks(size_t count);
  void Text(std::string_view bytes);
  void Char(char c) { *Room(1) = c, ++m_pAt; }
  void LineEnd() { Char('\n'); }
  // Characters written so far, those already appended included.
  size_t Size() const { return m_out.size() + static_cast<size_t>(m_pAt - m_aBuffer); }
  // Appends what the buffer still holds.
  void Finish() { Flush(); }

 private:
  void Flush();
  static constexpr size_t kBufferBytes = 512;
  char* Room(size_t count) {
    if (static_cast<size_t>(m_aBuffer + kBufferBytes - m_pAt) < count) Flush();
    return m_pAt;
  }

  std::string& m_out;
  char m_aBuffer[kBufferBytes];
  char* m_pAt = m_aBuffer;
};
std::string TrimZeros(std::string_view text);
int IntPow(int base, int exponent);
int IsShortIdOverflow(int id);
// Whether the value takes at most `width` characters ("%<width>d"): a
// longer number would run into the next field of the card.
bool FitsCardField(int value, int width);
std::string ReplaceAll(std::string text, std::string_view search, std::string_view replacement);

// One field of a card: first column (from 0) and width, in the file's bytes.
struct CardColumn {
  int start;
  int width;
};

// The columns of a card's fields in the short and the long layout, for the
// cards that cut their fields by hand; indexing picks by g_bLongFormat.
struct CardColumns {
  std::vector<CardColumn> shortLayout;
  std::vector<CardColumn> longLayout;

  const CardColumn& operator[](size_t field) const { return (g_bLongFormat ? longLayout : shortLayout)[field]; }
};

// Columns of consecutive widths starting at column 0.
std::vector<CardColumn> ConsecutiveColumns(std::initializer_list<int> widths);

// The characters of a field (fewer, or none, when the line is shorter).
std::string_view CardField(std::string_view line, int start, int width);
inline std::string_view CardField(std::string_view line, const CardColumn& c) {
  return CardField(line, c.start, c.width);
}
int CardInt(std::string_view line, const CardColumn& c);
// A number of a file that no row may hold: a value beyond the range of a
// double ("1e999") or a word for infinity or NaN. The file is damaged.
class NumberFieldError : public std::runtime_error {
 public:
  explicit NumberFieldError(std::string field);
  // The number's text as the file holds it.
  const std::string& Field() const { return m_strField; }

 private:
  std::string m_strField;
};
// A real of a file by atof's rules, as a cell takes it (ParseCellReal):
// no number gives 0. Throws NumberFieldError for a value no row may hold.
double FileReal(std::string_view text);
double CardReal(std::string_view line, const CardColumn& c);
// A text field converted to UTF-8, blanks at both ends removed.
std::string CardText(std::string_view line, const CardColumn& c);

// A text field for a card: the UTF-8 text in CP932, cut to at most `width`
// bytes without splitting a double-byte character, then padded with blanks
// on the right to exactly `width` (on the left when rightAlign).
std::string CardTextField(std::string_view utf8, int width, bool rightAlign = false);

// Blanks removed at both ends.
std::string_view Trim(std::string_view text);
// A keyword line of the solver text: its first character other than a blank
// is "/". Such a line ends the section or card being read, indented or not.
bool IsKeywordLine(std::string_view line);
