#pragma once
// One description of a row's fields, read by every part of the row that
// deals with them: the grid cells, the card lines of the short and the long
// layout, the document archive, the empty test and the copy. A row class
// gives its RowLayout once; the record operations follow from it
// (CMxLayoutRow, CMxGridRow), and rows with a form of their own use the same
// helpers for the parts they share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/MxRecord.h"
#include "records/NumberSeries.h"

// ---------------------------------------------------------------------------
// Cell texts, and the one parse of every number typed into a cell.

// "%d", or "" for 0.
std::string IntCellText(int value);
// The shortest text that reads back as the same real ("1234.56789012").
std::string ExactRealText(double value);
// "1" or "0" for one bit of a flag field.
std::string FlagCellText(int bits, int bit);
// Sets or clears one bit of a flag field by a flag text that
// FlagCellRefusal takes: one that reads as 1 sets it.
void SetFlagBit(int& bits, int bit, std::string_view text);
// An integer typed into a cell, by atoi's rules (no number gives 0); a
// number with an exponent is read whole ("1E+05" is 100000).
int ParseCellInt(std::string_view text);
// The same, false with `value` left alone for a number beyond the range of
// an int ("123456789012", "1e10") or one with an exponent that is not whole
// ("15e-1"): such a number is refused, never cut.
bool ParseCellInt(std::string_view text, int& value);
// A real typed into a cell, by atof's rules (no number gives 0). False, with
// `value` left alone, for what no card or file can carry: a value beyond the
// range of a double ("1e999") and the words atof takes for infinity or NaN.
bool ParseCellReal(std::string_view text, double& value);
// Why an integer, a real or a flag cell refuses the text (none: taken). A
// flag takes a number that reads as 0 or 1 by atof's rules ("", "0", "1").
CellRefusal IntCellRefusal(std::string_view text);
CellRefusal RealCellRefusal(std::string_view text);
CellRefusal FlagCellRefusal(std::string_view text);
// Whether a flag text FlagCellRefusal takes sets the bit (it reads as 1).
bool FlagCellSet(std::string_view text);

// ---------------------------------------------------------------------------
// A field: an integer or a real member of a row.

template <class Row>
class Field {
 public:
  Field(int Row::*member) : m_int(member) {}
  Field(double Row::*member) : m_real(member) {}

  bool Holds(const Row& row, double value) const { return m_int ? row.*m_int == value : row.*m_real == value; }
  void Clear(Row& row) const {
    if (m_int) row.*m_int = 0;
    else row.*m_real = 0.0;
  }
  void Copy(Row& to, const Row& from) const {
    if (m_int) to.*m_int = from.*m_int;
    else to.*m_real = from.*m_real;
  }
  void Serialize(vorn::CArchive& ar, Row& row) const {
    if (m_int) ar.Serialize(row.*m_int);
    else ar.Serialize(row.*m_real);
  }
  // Bytes in the archive.
  size_t Bytes() const { return m_int ? 4 : 8; }
  // Loads the field from its bytes in place; returns the bytes taken and
  // or-s into `notFinite` whether a real is no number.
  size_t LoadAt(const char* bytes, Row& row, uint32_t& notFinite) const {
    if (m_int) {
      row.*m_int = vorn::CArchive::Int32At(bytes);
      return 4;
    }
    row.*m_real = vorn::CArchive::DoubleAt(bytes);
    notFinite |= vorn::CArchive::NotFiniteAt(bytes);
    return 8;
  }

 private:
  int Row::*m_int = nullptr;
  double Row::*m_real = nullptr;
};

template <class Row>
using Fields = std::vector<Field<Row>>;

// The bytes the fields take in the archive.
template <class Row>
size_t FieldBytes(const Fields<Row>& fields) {
  size_t bytes = 0;
  for (const Field<Row>& f : fields) bytes += f.Bytes();
  return bytes;
}

// Stores or loads the fields in order (int32 and float64), which take
// `bytes` in the archive.
template <class Row>
void SerializeFields(vorn::CArchive& ar, Row& row, const Fields<Row>& fields, size_t bytes) {
  if (ar.IsLoading()) {
    if (const char* at = ar.AtHand(bytes)) {
      uint32_t notFinite = 0;
      for (const Field<Row>& f : fields) at += f.LoadAt(at, row, notFinite);
      if (!notFinite) return ar.Skip(bytes);
    }
  }
  for (const Field<Row>& f : fields) f.Serialize(ar, row);
}

template <class Row>
void SerializeFields(vorn::CArchive& ar, Row& row, const Fields<Row>& fields) {
  SerializeFields(ar, row, fields, ar.IsLoading() ? FieldBytes(fields) : 0);
}

// A row class whose table grows large may list its stored fields when
// compiling, by a specialization after the class:
//   template <> struct StoredFields<Row> { static constexpr std::tuple kList{&Row::m_nA, ...}; };
// its layout's `stored` is then made from the list (FieldsOf), and its rows
// load their fields in straight-line code instead of a walk over the layout.
template <class Row>
struct StoredFields;

template <class Row, class List>
Fields<Row> FieldsOf(const List& list) {
  return std::apply([](auto... members) { return Fields<Row>{Field<Row>(members)...}; }, list);
}

template <class Row>
size_t LoadFieldAt(const char* bytes, Row& row, int Row::*member, uint32_t&) {
  row.*member = vorn::CArchive::Int32At(bytes);
  return 4;
}
template <class Row>
size_t LoadFieldAt(const char* bytes, Row& row, double Row::*member, uint32_t& notFinite) {
  row.*member = vorn::CArchive::DoubleAt(bytes);
  notFinite |= vorn::CArchive::NotFiniteAt(bytes);
  return 8;
}

// Loads the listed fields from their bytes in place; false when a real among
// them is no number (the fields are then partly set).
template <class Row, class List>
bool LoadListedAt(const char* bytes, Row& row, const List& list) {
  uint32_t notFinite = 0;
  std::apply([&](auto... members) { ((bytes += LoadFieldAt(bytes, row, members, notFinite)), ...); }, list);
  return !notFinite;
}

template <class Row>
void ClearFields(Row& row, const Fields<Row>& fields) {
  for (const Field<Row>& f : fields) f.Clear(row);
}

template <class Row>
void CopyFields(Row& to, const Row& from, const Fields<Row>& fields) {
  for (const Field<Row>& f : fields) f.Copy(to, from);
}

// A field and the value it holds in an empty row.
template <class Row>
struct EmptyValue {
  EmptyValue(int Row::*member) : field(member) {}
  EmptyValue(double Row::*member, double empty = 0.0) : field(member), value(empty) {}
  Field<Row> field;
  double value = 0.0;
};

// ---------------------------------------------------------------------------
// Grid cells.

// When a cell shows its field; otherwise it shows "".
enum class Shown {
  nonZero,     // while the value is not 0
  always,      // also 0
  whileSet,    // while the `by` field is not 0, whatever the value
  orWhileSet,  // while the value or the `by` field is not 0
};

template <class Row>
struct Cell {
  enum Kind {
    number,  // "%d"
    series,  // "%d"; item k of a generated row prints value + k * Inc
    flag,    // one bit of the field, "1" or "0"
    onOff,   // "%d"; a typed number other than 0 sets 1
    real,    // through `format`
  };
  Kind kind = number;
  int Row::*intField = nullptr;
  double Row::*realField = nullptr;
  Shown shown = Shown::nonZero;
  int Row::*by = nullptr;
  int bit = 0;
  const char* format = nullptr;                   // printf format of a real
  std::string (*formatter)(double) = nullptr;     // in place of `format`
  std::string (*printFormatter)(double) = nullptr;  // print text of a real; null: as in the grid
  double Row::*step = nullptr;                    // item k of a generated row prints value + k * step

  Cell As(Kind cellKind, int flagBit = 0) const {
    Cell c = *this;
    c.kind = cellKind;
    c.bit = flagBit;
    return c;
  }
  Cell ShownAlways() const { return With(Shown::always, nullptr); }
  Cell ShownWhile(int Row::*field) const { return With(Shown::whileSet, field); }
  Cell ShownAlsoWhile(int Row::*field) const { return With(Shown::orWhileSet, field); }
  Cell Stepping(double Row::*field) const {
    Cell c = *this;
    c.step = field;
    return c;
  }
  Cell Printed(std::string (*print)(double)) const {
    Cell c = *this;
    c.printFormatter = print;
    return c;
  }

 private:
  Cell With(Shown rule, int Row::*field) const {
    Cell c = *this;
    c.shown = rule;
    c.by = field;
    return c;
  }
};

template <class Row>
Cell<Row> NumberCell(int Row::*field) {
  Cell<Row> c;
  c.intField = field;
  return c;
}
template <class Row>
Cell<Row> SeriesCell(int Row::*field) { return NumberCell(field).As(Cell<Row>::series); }
template <class Row>
Cell<Row> FlagCell(int Row::*field, int bit) { return NumberCell(field).As(Cell<Row>::flag, bit); }
template <class Row>
Cell<Row> OnOffCell(int Row::*field) { return NumberCell(field).As(Cell<Row>::onOff); }
template <class Row>
Cell<Row> RealCell(double Row::*field, const char* format) {
  Cell<Row> c;
  c.kind = Cell<Row>::real;
  c.realField = field;
  c.format = format;
  return c;
}
template <class Row>
Cell<Row> RealCell(double Row::*field, std::string (*formatter)(double)) {
  Cell<Row> c = RealCell(field, static_cast<const char*>(nullptr));
  c.formatter = formatter;
  return c;
}

// ---------------------------------------------------------------------------
// Card lines. Fields follow each other from column 1; a field's width depends
// on the layout, and its format follows from its kind and width: integers
// right-aligned ("%5d", "%10d"), reals FormatFixed5, FormatReal10 or
// FormatReal15 for 5, 10 or 15 characters.

enum class CardShow { write, blank, omit };

template <class Row>
struct CardItem {
  enum Kind { pad, integer, real, computed, text };
  Kind kind = pad;
  int width[2] = {0, 0};  // short layout, long layout
  int Row::*intField = nullptr;  // also what a computed integer is read into, when given
  double Row::*realField = nullptr;
  int (*compute)(const Row&) = nullptr;
  std::string (*getText)(const Row&) = nullptr;
  void (*setText)(Row&, std::string_view) = nullptr;
  CardShow (*show)(const Row&) = nullptr;  // null: always written
  bool (*readIf)(const Row&) = nullptr;    // null: always read

  CardItem() = default;
  // An integer of the layout's integer width, a real of ten characters.
  CardItem(int Row::*field) : kind(integer), width{kCardIntWidths[0], kCardIntWidths[1]}, intField(field) {}
  CardItem(double Row::*field) : kind(real), width{10, 10}, realField(field) {}

  int Width() const { return width[g_bLongFormat ? 1 : 0]; }
  CardItem Widths(int shortWidth, int longWidth) const {
    CardItem c = *this;
    c.width[0] = shortWidth;
    c.width[1] = longWidth;
    return c;
  }
  CardItem Shown(CardShow (*rule)(const Row&)) const {
    CardItem c = *this;
    c.show = rule;
    return c;
  }
  CardItem ReadIf(bool (*rule)(const Row&)) const {
    CardItem c = *this;
    c.readIf = rule;
    return c;
  }
};

// Builders of card items that are not a plain field.
template <class Row>
struct CardItems {
  using Item = CardItem<Row>;
  // A damping ratio or frequency: five characters in the short layout.
  static Item Ratio(double Row::*field) { return Item(field).Widths(5, 10); }
  static Item Pad(int shortWidth, int longWidth) { return Item().Widths(shortWidth, longWidth); }
  // An integer the row works out when writing; read into `field` when one is given.
  static Item Computed(int (*compute)(const Row&), int Row::*field = nullptr) {
    Item c = Item(field);
    c.kind = Item::computed;
    c.compute = compute;
    return c;
  }
  static Item Text(int width, std::string (*get)(const Row&), void (*set)(Row&, std::string_view)) {
    Item c = Pad(width, width);
    c.kind = Item::text;
    c.getText = get;
    c.setText = set;
    return c;
  }
};

template <class Row>
struct LineLayout {
  std::vector<CardItem<Row>> items = {};
  // The continuation flag that announces the next line, by layout; start -1: none.
  CardColumn flag[2] = {{-1, 0}, {-1, 0}};
  // This line's fields are set to 0 before the flag that announces it is read.
  bool clearedFirst = false;

  const CardColumn& Flag() const { return flag[g_bLongFormat ? 1 : 0]; }
  bool HasFlag() const { return Flag().start >= 0; }
};

// The column of item `index` of a line in the current layout.
template <class Row>
CardColumn ItemColumn(const LineLayout<Row>& line, size_t index) {
  int start = 0;
  for (size_t i = 0; i < index; ++i) start += line.items[i].Width();
  return {start, line.items[index].Width()};
}

// The width of a whole line in the current layout.
template <class Row>
int LineWidth(const LineLayout<Row>& line) {
  int width = 0;
  for (const CardItem<Row>& item : line.items) width += item.Width();
  return width;
}

// Writes the items of one line and, when `flagged`, the flag "    1" at its
// column; no line end.
template <class Row>
void WriteLineFields(const Row& row, const LineLayout<Row>& line, CardWriter& out, bool flagged = false) {
  using Item = CardItem<Row>;
  const size_t lineStart = out.Size();
  // A field that ran over its width pushes the next one to the right.
  const auto padTo = [&out, lineStart](int column) {
    const size_t end = lineStart + static_cast<size_t>(column);
    if (out.Size() < end) out.Blanks(end - out.Size());
  };
  const int layout = g_bLongFormat ? 1 : 0;
  int column = 0;
  for (const Item& item : line.items) {
    const int width = item.width[layout];
    const int start = column;
    column += width;
    const CardShow show = item.show ? item.show(row) : CardShow::write;
    if (show == CardShow::omit) continue;
    padTo(start);
    if (show == CardShow::blank || item.kind == Item::pad) {
      padTo(column);
      continue;
    }
    switch (item.kind) {
      case Item::integer: out.Int(row.*item.intField, width); break;
      case Item::computed: out.Int(item.compute(row), width); break;
      case Item::real: out.Real(row.*item.realField, width); break;
      case Item::text: out.Text(CardTextField(item.getText(row), width)); break;
      case Item::pad: break;
    }
  }
  if (flagged && line.HasFlag()) {
    padTo(line.Flag().start);
    out.Text("    1");
  }
}

// The same appended to a string.
template <class Row>
void WriteLineFields(const Row& row, const LineLayout<Row>& line, std::string& out, bool flagged = false) {
  CardWriter writer(out);
  WriteLineFields(row, line, writer, flagged);
  writer.Finish();
}

// Cuts the items of one line out of `text`.
template <class Row>
void ReadLineFields(Row& row, const LineLayout<Row>& line, std::string_view text) {
  using Item = CardItem<Row>;
  const int layout = g_bLongFormat ? 1 : 0;
  int start = 0;
  for (const Item& item : line.items) {
    const CardColumn column{start, item.width[layout]};
    start += column.width;
    if (item.readIf && !item.readIf(row)) continue;
    switch (item.kind) {
      case Item::integer:
      case Item::computed:
        if (item.intField) row.*item.intField = CardInt(text, column);
        break;
      case Item::real: row.*item.realField = CardReal(text, column); break;
      case Item::text: item.setText(row, CardField(text, column)); break;
      case Item::pad: break;
    }
  }
}

template <class Row>
void ClearLineFields(Row& row, const LineLayout<Row>& line) {
  for (const CardItem<Row>& item : line.items) {
    if (item.intField) row.*item.intField = 0;
    if (item.realField) row.*item.realField = 0.0;
  }
}

// Cuts consecutive card fields out of a line, for the cards whose fields
// repeat: integers of the current layout's width, reals 10 wide; a field
// beyond the end of the line reads as 0.
class CardCursor {
 public:
  explicit CardCursor(std::string_view line, int column = 0) : m_line(line), m_nColumn(column) {}
  int Int() { return CardInt(m_line, Next(CardIntWidth())); }
  double Real() { return CardReal(m_line, Next(10)); }
  // Reads the items of a card line from the cursor on.
  template <class Row>
  void Read(Row& row, const LineLayout<Row>& line) {
    const int width = LineWidth(line);
    ReadLineFields(row, line, CardField(m_line, m_nColumn, width));
    m_nColumn += width;
  }

 private:
  CardColumn Next(int width) {
    CardColumn column{m_nColumn, width};
    m_nColumn += width;
    return column;
  }
  std::string_view m_line;
  int m_nColumn;
};

// ---------------------------------------------------------------------------
// Reading a card whose "$" lines are the row's name (named rows: materials,
// properties, rigid bodies). `line` is the section reader's line buffer.

enum class NamedCardStart {
  stop,       // the row ends with result 0: end of input, or the next keyword left in `line`
  emptyLine,  // result 1 with no field set
  data,       // `card` holds the first data line; name lines have set the row's name
};
NamedCardStart ReadNamedCardStart(CMxRecord& row, vorn::CTextArchive& ar, std::string& line, std::string& card);

// Reads a further line of a card into `line`, passing over "$" lines. False
// when the row ends with result 0 (a keyword line left in `line`, or the end
// of the input with `line` emptied).
bool ReadNextCardLine(vorn::CTextArchive& ar, std::string& line);
// The same with the line read in place into `data` (valid until the next
// read); `line` then keeps what it held.
bool ReadNextCardLine(vorn::CTextArchive& ar, std::string& line, std::string_view& data);

// ---------------------------------------------------------------------------
// The description of a row.

// The number, End and Inc fields of a generated row, which stands for the
// items number, number + Inc, ... up to End.
template <class Row>
struct Series {
  int Row::*number = nullptr;
  int Row::*end = nullptr;
  int Row::*inc = nullptr;
};

template <class Row>
struct RowLayout {
  std::vector<Cell<Row>> cells = {};  // by grid column
  std::vector<LineLayout<Row>> card = {};
  // Whether line i + 1 follows line i when writing; null: every line.
  bool (*continues)(const Row&, size_t i) = nullptr;
  // The comment is the row's name, written before its card; otherwise a
  // comment row writes only its comment.
  bool named = false;
  // The archive after the record base.
  Fields<Row> stored = {};
  // The row is empty while these hold their values and it has no comment;
  // none given: while every stored field is 0.
  std::vector<EmptyValue<Row>> empty = {};
  // What a copy takes besides the comment; none given: the stored fields.
  Fields<Row> copied = {};
  Series<Row> series = {};  // of a generated row
};

// What a cell's text is for: the grid, the print of item k, or a copy that
// is to come back as the value held (a real with every digit it needs).
enum class CellTextFor { grid, print, exact };

// The text of a grid column for item k of the row (k = 0 but for the print);
// "" for a column the row does not have.
template <class Row>
std::string CellText(const Row& row, const RowLayout<Row>& layout, int column, int64_t k, CellTextFor use) {
  const bool print = use == CellTextFor::print;
  if (column < 0 || static_cast<size_t>(column) >= layout.cells.size()) return "";
  const Cell<Row>& c = layout.cells[column];
  using C = Cell<Row>;
  if (c.kind == C::flag) return FlagCellText(row.*c.intField, c.bit);
  const double value = c.kind == C::real ? row.*c.realField : row.*c.intField;
  if (print && c.kind == C::series) {
    const int number = row.*c.intField;
    return number ? vorn::StrFormat("%lld", static_cast<long long>(NumberSeries::Stepped(number, row.*layout.series.inc, k)))
                   : "";
  }
  bool shown = value != 0;
  switch (c.shown) {
    case Shown::nonZero: break;
    case Shown::always: shown = true; break;
    case Shown::whileSet: shown = row.*c.by != 0; break;
    case Shown::orWhileSet: shown = shown || row.*c.by != 0; break;
  }
  if (!shown) return "";
  if (c.kind != C::real) return vorn::StrFormat("%d", row.*c.intField);
  const double item = c.step ? value + static_cast<double>(k) * row.*c.step : value;
  if (use == CellTextFor::exact) return ExactRealText(item);
  if (print && c.printFormatter) return c.printFormatter(item);
  return c.formatter ? c.formatter(item) : vorn::StrFormat(c.format, item);
}

// Why the column would refuse the text: an integer beyond an int, a real
// ParseCellReal refuses, a flag other than 0 or 1. A column the row does not
// have refuses nothing (it takes nothing either).
template <class Row>
CellRefusal CellRefusalOf(const RowLayout<Row>& layout, int column, std::string_view text) {
  if (column < 0 || static_cast<size_t>(column) >= layout.cells.size()) return CellRefusal::none;
  switch (layout.cells[column].kind) {
    case Cell<Row>::real: return RealCellRefusal(text);
    case Cell<Row>::flag: return FlagCellRefusal(text);
    case Cell<Row>::onOff: return CellRefusal::none;
    default: return IntCellRefusal(text);
  }
}

// Sets the field of a grid column from its text: 1 when taken, 0 for a
// column the row does not have or a text it refuses (the row unchanged).
template <class Row>
int SetCellText(Row& row, const RowLayout<Row>& layout, int column, std::string_view text) {
  if (column < 0 || static_cast<size_t>(column) >= layout.cells.size()) return 0;
  const Cell<Row>& c = layout.cells[column];
  switch (c.kind) {
    case Cell<Row>::flag:
      if (FlagCellRefusal(text) != CellRefusal::none) return 0;
      SetFlagBit(row.*c.intField, c.bit, text);
      return 1;
    case Cell<Row>::onOff: row.*c.intField = ParseCellInt(text) != 0 ? 1 : 0; return 1;
    case Cell<Row>::real: return ParseCellReal(text, row.*c.realField) ? 1 : 0;
    default: return ParseCellInt(text, row.*c.intField) ? 1 : 0;
  }
}

// Appends the card lines, each further line announced by the flag of the
// line before; each line ends in "\n".
template <class Row>
void WriteCardLines(const Row& row, const RowLayout<Row>& layout, std::string& out) {
  CardWriter writer(out);
  const size_t lines = layout.card.size();
  for (size_t i = 0; i < lines; ++i) {
    const bool more = i + 1 < lines && (!layout.continues || layout.continues(row, i));
    WriteLineFields(row, layout.card[i], writer, more);
    writer.LineEnd();
    if (!more) break;
  }
  writer.Finish();
}

// Reads line `first` of the card from `text` and the lines after it: a line
// with a flag announces the next one when the flag is not 0, a line without
// one is always followed by the next. Returns the row's result.
template <class Row>
int ReadCardLinesAfter(Row& row, const RowLayout<Row>& layout, size_t first, std::string_view firstText,
                       vorn::CTextArchive& ar, std::string& line) {
  // `firstText` may be `line` itself or a line read in place: it is not looked
  // at once the next line is read.
  std::string_view text = firstText;
  for (size_t i = first;; ++i) {
    const LineLayout<Row>& current = layout.card[i];
    ReadLineFields(row, current, text);
    if (i + 1 >= layout.card.size()) return 1;
    const LineLayout<Row>& next = layout.card[i + 1];
    if (next.clearedFirst) ClearLineFields(row, next);
    if (current.HasFlag() && CardInt(text, current.Flag()) == 0) return 1;
    if (!ReadNextCardLine(ar, line, text)) return 0;
  }
}

template <class Row>
bool IsEmptyRow(const Row& row, const RowLayout<Row>& layout) {
  if (row.IsComment()) return false;
  if (layout.empty.empty()) {
    for (const Field<Row>& f : layout.stored)
      if (!f.Holds(row, 0.0)) return false;
    return true;
  }
  for (const EmptyValue<Row>& e : layout.empty)
    if (!e.field.Holds(row, e.value)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// The record operations of a row described by Row::Layout(): its card, its
// empty test, its archive (the record base, then `stored`) and its copy.
template <class Row, class Base = CMxRecord>
class CMxLayoutRow : public Base {
 public:
  int WriteCard(std::string& out) override {
    const RowLayout<Row>& layout = Row::Layout();
    out = this->IsComment() ? this->GetCommentCard() : std::string();
    if (this->IsComment() && !layout.named) return 1;
    WriteCardLines(Self(), layout, out);
    return 1;
  }

  int ReadCard(vorn::CTextArchive& ar, std::string& line) override {
    const RowLayout<Row>& layout = Row::Layout();
    if (!layout.named) {
      std::string_view data;
      if (int done = this->ReadCardStart(ar, line, data); done >= 0) return done;
      return ReadCardLinesAfter(Self(), layout, 0, data, ar, line);
    }
    std::string first;
    switch (ReadNamedCardStart(*this, ar, line, first)) {
      case NamedCardStart::stop: return 0;
      case NamedCardStart::emptyLine: return 1;
      case NamedCardStart::data: break;
    }
    return ReadCardLinesAfter(Self(), layout, 0, first, ar, line);
  }

  int IsEmpty() override { return IsEmptyRow(Self(), Row::Layout()) ? 1 : 0; }

  void Serialize(vorn::CArchive& ar) {
    CMxRecord::Serialize(ar);
    // Asked once: a table loads thousands of rows in a row.
    static const Fields<Row>& stored = Row::Layout().stored;
    static const size_t storedBytes = FieldBytes(stored);
    if constexpr (requires { StoredFields<Row>::kList; }) {
      if (ar.IsLoading()) {
        const char* at = ar.AtHand(storedBytes);
        if (at && LoadListedAt(at, Self(), StoredFields<Row>::kList)) {
          ar.Skip(storedBytes);
          return;
        }
      }
    }
    SerializeFields(ar, Self(), stored, storedBytes);
  }

  // The copied fields and the comment.
  void Copy(const Row& other) {
    const RowLayout<Row>& layout = Row::Layout();
    CopyFields(Self(), other, layout.copied.empty() ? layout.stored : layout.copied);
    this->m_strComment = other.m_strComment;
  }

 protected:
  Row& Self() { return static_cast<Row&>(*this); }
  const Row& Self() const { return static_cast<const Row&>(*this); }
};

// A grid row: the layout's cells serve the grid and the print, the comment
// rule of the record base comes first, and a generated row counts its items.
template <class Row, class Base = CMxRecord>
class CMxGridRow : public CMxLayoutRow<Row, Base> {
 public:
  std::string GetFieldText(int column, int item) override {
    return CellText(this->Self(), Row::Layout(), column, item, CellTextFor::print);
  }
  std::string GetFieldValue(int column) override {
    return CellText(this->Self(), Row::Layout(), column, 0, CellTextFor::grid);
  }
  std::string GetFieldExact(int column) override {
    return CellText(this->Self(), Row::Layout(), column, 0, CellTextFor::exact);
  }

  int SetField(int column, std::string text) override {
    // A refused text must leave the row as it was, its comment too.
    if (GridRowRefusal(column, text) != CellRefusal::none) return 0;
    const int rule = this->ApplyCommentRule(column, text);
    if (rule >= 0) return rule;
    return SetCellText(this->Self(), Row::Layout(), column, text);
  }

  CellRefusal RefusalOf(int column, const std::string& text) override { return GridRowRefusal(column, text); }

  int GetCount() override {
    const Series<Row>& series = Row::Layout().series;
    if (!series.number) return RecordCountOne();
    const Row& row = this->Self();
    return NumberSeries::Generated(row.*series.number, row.*series.end, row.*series.inc).CountInt();
  }

 private:
  // The comment rule first: a comment row refuses its other cells, and a
  // "$" entry in column 0 is a comment, not a number.
  CellRefusal GridRowRefusal(int column, const std::string& text) const {
    if (const CellRefusal rule = this->CommentRuleRefusal(column, text); rule != CellRefusal::none) return rule;
    if (column == 0 && text.starts_with('$')) return CellRefusal::none;
    return CellRefusalOf(Row::Layout(), column, text);
  }
};
