#pragma once
// The shared part of the element-property rows: the leading number and member
// axis vector, the name kept as the row's comment, the line-by-line reading of
// a property card, and card lines and archives described as field lists.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/MxRecord.h"

// The leading part of a property row with a member axis: the property number
// that elements name, then the axis vector. Code that works on a property row
// of any kind reads only this part.
class CMxProperty : public CMxRecord {
 public:
  // Property rows are not grid rows and have no exchange form.
  int WriteExchange(std::string& out) override;
  int ReadExchange(CTextArchive& ar, std::string& line) override;
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int GetCount() override;

  bool HasAxis() const { return m_dVx != 0.0 || m_dVy != 0.0 || m_dVz != 0.0; }

  int m_nNo = 0;
  double m_dVx = 0.0, m_dVy = 0.0, m_dVz = 0.0;
};

// Text lines one row takes on a printed property sheet.
int RecordPrintLines3();
int RecordPrintLines4();


// ---------------------------------------------------------------------------
// Reading a property card. Usable by any numbered row whose name is its
// comment; `line` is the section reader's line buffer throughout.

enum class PropertyCardStart {
  stop,       // the row ends with result 0: end of input, or the next keyword left in `line`
  emptyLine,  // result 1 with no field set
  data,       // `card` holds the first data line; name lines have set the row's name
};
PropertyCardStart ReadPropertyFirstLine(CMxRecord& row, CTextArchive& ar, std::string& line, std::string& card);

// Reads a further line of the card into `line`, discarding "$" lines. False
// when the row ends with result 0 (a keyword line left in `line`, or the end
// of the input with `line` emptied).
bool ReadPropertyNextLine(CTextArchive& ar, std::string& line);

// ---------------------------------------------------------------------------
// Card lines as field lists. Fields follow each other from column 1; a field's
// width depends on the layout (integers 5 or 10, reals 10, damping ratios and
// frequencies 5 or 10).

enum class CardShow { write, blank, omit };

template <class Row>
struct PropertyField {
  enum Kind { pad, integer, real, text };
  Kind kind = pad;
  int width[2] = {0, 0};  // short layout, long layout
  int Row::*intMember = nullptr;
  double Row::*realMember = nullptr;
  int constant = 0;  // written for an integer field without a member; never read
  std::string (*getText)(const Row&) = nullptr;
  void (*setText)(Row&, std::string_view) = nullptr;
  CardShow (*show)(const Row&) = nullptr;  // null: always written
  bool (*readIf)(const Row&) = nullptr;    // null: always read

  int Width() const { return width[g_bLongFormat ? 1 : 0]; }
};

// Builders of the fields of one row class (members of a base class convert).
template <class Row>
struct CardFields {
  using Field = PropertyField<Row>;
  using Show = CardShow (*)(const Row&);

  static Field Int(int Row::*member, Show show = nullptr) {
    Field f;
    f.kind = Field::integer;
    f.width[0] = 5;
    f.width[1] = 10;
    f.intMember = member;
    f.show = show;
    return f;
  }
  static Field Const(int value) {
    Field f = Int(nullptr);
    f.constant = value;
    return f;
  }
  static Field Real(double Row::*member, Show show = nullptr) {
    Field f;
    f.kind = Field::real;
    f.width[0] = f.width[1] = 10;
    f.realMember = member;
    f.show = show;
    return f;
  }
  // A damping ratio or frequency: "%5.3f" in the short layout.
  static Field Ratio(double Row::*member) {
    Field f = Real(member);
    f.width[0] = 5;
    return f;
  }
  static Field Pad(int shortWidth, int longWidth) {
    Field f;
    f.width[0] = shortWidth;
    f.width[1] = longWidth;
    return f;
  }
  static Field Text(int width, std::string (*get)(const Row&), void (*set)(Row&, std::string_view)) {
    Field f;
    f.kind = Field::text;
    f.width[0] = f.width[1] = width;
    f.getText = get;
    f.setText = set;
    return f;
  }
  static Field ReadIf(Field f, bool (*readIf)(const Row&)) {
    f.readIf = readIf;
    return f;
  }
};

template <class Row>
struct PropertyLine {
  std::vector<PropertyField<Row>> fields;
  // The continuation flag that announces the next line, by layout; start -1: none.
  CardColumn flag[2] = {{-1, 0}, {-1, 0}};
  // The line's fields are set to 0 before the flag that announces it is read.
  bool clearedFirst = false;

  const CardColumn& Flag() const { return flag[g_bLongFormat ? 1 : 0]; }
};

template <class Row>
struct PropertyCard {
  std::vector<PropertyLine<Row>> lines;
  // Whether line `index` + 1 follows line `index` when writing.
  bool (*continues)(const Row&, size_t index) = nullptr;
};

// The column of field `index` of a line in the current layout.
template <class Row>
CardColumn PropertyFieldColumn(const PropertyLine<Row>& line, size_t index) {
  int start = 0;
  for (size_t i = 0; i < index; ++i) start += line.fields[i].Width();
  return {start, line.fields[index].Width()};
}

namespace property_card_detail {
inline void PadTo(std::string& out, size_t lineStart, int column) {
  size_t end = lineStart + static_cast<size_t>(column);
  if (out.size() < end) out.append(end - out.size(), ' ');
}
}  // namespace property_card_detail

// Writes the fields of one line, then, when `flagged`, the flag "    1" at
// its column; no line end.
template <class Row>
void WritePropertyLine(const Row& row, const PropertyLine<Row>& line, bool flagged, std::string& out) {
  using Field = PropertyField<Row>;
  using property_card_detail::PadTo;
  const size_t lineStart = out.size();
  int column = 0;
  for (const Field& f : line.fields) {
    const int width = f.Width();
    const int start = column;
    column += width;
    const CardShow show = f.show ? f.show(row) : CardShow::write;
    if (show == CardShow::omit) continue;
    PadTo(out, lineStart, start);
    if (show == CardShow::blank || f.kind == Field::pad) {
      PadTo(out, lineStart, column);
      continue;
    }
    switch (f.kind) {
      case Field::integer:
        out += vorn::StrFormat("%*d", width, f.intMember ? row.*f.intMember : f.constant);
        break;
      case Field::real: {
        const double x = row.*f.realMember;
        out += width == 5 ? FormatFixed5(x) : FormatReal10(x);
        break;
      }
      case Field::text: out += CardTextField(f.getText(row), width); break;
      case Field::pad: break;
    }
  }
  if (flagged) {
    PadTo(out, lineStart, line.Flag().start);
    out += "    1";
  }
}

// Cuts the fields of one line out of `text`.
template <class Row>
void ReadPropertyLine(Row& row, const PropertyLine<Row>& line, std::string_view text) {
  using Field = PropertyField<Row>;
  int start = 0;
  for (const Field& f : line.fields) {
    const CardColumn column{start, f.Width()};
    start += column.width;
    if (f.readIf && !f.readIf(row)) continue;
    switch (f.kind) {
      case Field::integer:
        if (f.intMember) row.*f.intMember = CardInt(text, column);
        break;
      case Field::real: row.*f.realMember = CardReal(text, column); break;
      case Field::text: f.setText(row, CardField(text, column)); break;
      case Field::pad: break;
    }
  }
}

template <class Row>
void ClearPropertyLine(Row& row, const PropertyLine<Row>& line) {
  for (const PropertyField<Row>& f : line.fields) {
    if (f.intMember) row.*f.intMember = 0;
    if (f.realMember) row.*f.realMember = 0.0;
  }
}

// The whole card: the name line when the row has a name, then the lines, each
// further line announced by the flag of the line before. Replaces `out`.
template <class Row>
int WritePropertyCard(const Row& row, const PropertyCard<Row>& card, std::string& out) {
  out = row.IsComment() ? row.GetCommentCard() : std::string();
  for (size_t i = 0; i < card.lines.size(); ++i) {
    const bool more = i + 1 < card.lines.size() && card.continues(row, i);
    WritePropertyLine(row, card.lines[i], more, out);
    out += "\n";
    if (!more) break;
  }
  return 1;
}

// The lines after the first: each read when the flag of the line before is
// not 0. Returns the row's result.
template <class Row>
int ReadPropertyLinesAfter(Row& row, const PropertyCard<Row>& card, size_t first, std::string_view firstText,
                           CTextArchive& ar, std::string& line) {
  std::string text(firstText);
  for (size_t i = first;; ++i) {
    ReadPropertyLine(row, card.lines[i], text);
    if (i + 1 >= card.lines.size()) return 1;
    const PropertyLine<Row>& next = card.lines[i + 1];
    if (next.clearedFirst) ClearPropertyLine(row, next);
    if (CardInt(text, card.lines[i].Flag()) == 0) return 1;
    if (!ReadPropertyNextLine(ar, line)) return 0;
    text = line;
  }
}

template <class Row>
int ReadPropertyCard(Row& row, const PropertyCard<Row>& card, CTextArchive& ar, std::string& line) {
  std::string first;
  switch (ReadPropertyFirstLine(row, ar, line, first)) {
    case PropertyCardStart::stop: return 0;
    case PropertyCardStart::emptyLine: return 1;
    case PropertyCardStart::data: break;
  }
  return ReadPropertyLinesAfter(row, card, 0, first, ar, line);
}

// ---------------------------------------------------------------------------
// Archives as field lists: int32 and float64 members in stored order.

template <class Row>
struct StoredField {
  StoredField(int Row::*member) : integer(member) {}
  StoredField(double Row::*member) : real(member) {}
  int Row::*integer = nullptr;
  double Row::*real = nullptr;
};

template <class Row>
using StoredFields = std::vector<StoredField<Row>>;

template <class Row>
void SerializeFields(CArchive& ar, Row& row, const StoredFields<Row>& fields) {
  for (const StoredField<Row>& f : fields) {
    if (f.integer)
      ar.Serialize(row.*f.integer);
    else
      ar.Serialize(row.*f.real);
  }
}

template <class Row>
void ClearFields(Row& row, const StoredFields<Row>& fields) {
  for (const StoredField<Row>& f : fields) {
    if (f.integer)
      row.*f.integer = 0;
    else
      row.*f.real = 0.0;
  }
}

template <class Row>
bool AllFieldsZero(const Row& row, const StoredFields<Row>& fields) {
  for (const StoredField<Row>& f : fields) {
    if (f.integer ? row.*f.integer != 0 : row.*f.real != 0.0) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// A property row whose card and archive are its field lists: Row::Card() and
// Row::Stored() (every field of the row, in archive order).
template <class Row>
class CMxPropertyRow : public CMxProperty {
 public:
  int WriteCard(std::string& out) override { return WritePropertyCard(Self(), Row::Card(), out); }
  int ReadCard(CTextArchive& ar, std::string& line) override {
    return ReadPropertyCard(Self(), Row::Card(), ar, line);
  }
  // Every field 0 and no name.
  int IsEmpty() override { return AllFieldsZero(Self(), Row::Stored()) && !IsComment() ? 1 : 0; }

  void Serialize(CArchive& ar) {
    CMxRecord::Serialize(ar);
    SerializeFields(ar, Self(), Row::Stored());
  }
  // The name and every field.
  void Copy(const Row& other) { Self() = other; }
  // Every field to the value of a new row; the name stays.
  void InitData() {
    std::string name = std::move(m_strComment);
    Self() = Row();
    m_strComment = std::move(name);
  }

 protected:
  Row& Self() { return static_cast<Row&>(*this); }
  const Row& Self() const { return static_cast<const Row&>(*this); }
};
