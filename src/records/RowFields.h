#pragma once
// Field descriptors of the load, mass and initial-stress rows: one table of
// member pointers per row class drives its grid cells, its print texts, its
// empty test, its generated series and the plain parts of its card, so that
// the row classes differ only in their tables and in what is their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/MxRecord.h"
#include "records/NumberSeries.h"

// An integer or a real member of a row.
template <class Row>
struct RowField {
  int Row::*integer = nullptr;
  double Row::*real = nullptr;

  RowField(int Row::*i) : integer(i) {}
  RowField(double Row::*d) : real(d) {}

  bool IsZero(const Row& row) const { return integer ? row.*integer == 0 : row.*real == 0.0; }
  void Parse(Row& row, std::string_view text) const {
    if (integer) row.*integer = vorn::TextToInt(text);
    else row.*real = vorn::TextToReal(text);
  }
  void Serialize(CArchive& ar, Row& row) const {
    if (integer) ar.Serialize(row.*integer);
    else ar.Serialize(row.*real);
  }
};

// One grid column. Integers show "%d", or nothing while 0. Reals show through
// `format` while `shownWhile` is not 0 (while the value is not 0 when there is
// no such field). A column with a bit shows "1" or "0" for that bit of the
// integer and takes a text beginning with "1" as set, anything else as clear.
template <class Row>
struct GridColumn {
  RowField<Row> field;
  std::string (*format)(double) = nullptr;
  int Row::*shownWhile = nullptr;
  int bit = -1;
};

template <class Row>
struct RowSpec {
  std::vector<GridColumn<Row>> columns;  // by grid column
  // The generated series: the row stands for number, number + Inc, ... up to End.
  int Row::*number;
  int Row::*end;
  int Row::*inc;
  int numberColumn;  // its print text is the number of the generated item
  // The row is empty while these are all 0 and it has no comment.
  std::vector<RowField<Row>> emptyFields;
  // A one-line card: these fields one after another, then "\n". Rows whose
  // card is their own leave it empty.
  std::vector<RowField<Row>> card;
  // The archive after the record base.
  std::vector<RowField<Row>> archive;
};

// "%10.4f", the grid form of most load values.
inline std::string FixedReal104(double value) { return vorn::StrFormat("%10.4f", value); }

// Width of an integer card field: 5 in the short layout, 10 in the long one.
inline int CardIntWidth() { return g_bLongFormat ? 10 : 5; }
// An integer card field in the current layout ("%5d" or "%10d").
inline std::string CardIntField(int value) { return vorn::StrFormat(g_bLongFormat ? "%10d" : "%5d", value); }

// Cuts consecutive card fields out of a line: integers CardIntWidth() wide,
// reals 10 wide; a field beyond the end of the line reads as 0.
class CardCursor {
 public:
  explicit CardCursor(std::string_view line, int column = 0) : m_line(line), m_nColumn(column) {}
  int Int() { return CardInt(m_line, Next(CardIntWidth())); }
  double Real() { return CardReal(m_line, Next(10)); }
  void Read(int& value) { value = Int(); }
  void Read(double& value) { value = Real(); }

 private:
  CardColumn Next(int width) {
    CardColumn column{m_nColumn, width};
    m_nColumn += width;
    return column;
  }
  std::string_view m_line;
  int m_nColumn;
};

template <class Row>
std::string WriteCardFields(const Row& row, const std::vector<RowField<Row>>& fields) {
  std::string text;
  for (const RowField<Row>& f : fields) text += f.integer ? CardIntField(row.*(f.integer)) : FormatReal10(row.*(f.real));
  return text;
}

template <class Row>
void ReadCardFields(Row& row, CardCursor& cursor, const std::vector<RowField<Row>>& fields) {
  for (const RowField<Row>& f : fields) {
    if (f.integer) cursor.Read(row.*(f.integer));
    else cursor.Read(row.*(f.real));
  }
}

template <class Row>
void SerializeFields(CArchive& ar, Row& row, const std::vector<RowField<Row>>& fields) {
  for (const RowField<Row>& f : fields) f.Serialize(ar, row);
}

// The record operations of a row described by Row::Spec().
template <class Row>
class CMxFieldRow : public CMxRecord {
 public:
  int WriteCard(std::string& out) override {
    if (IsComment()) {
      out = GetCommentCard();
      return 1;
    }
    out = WriteCardFields(Self(), Row::Spec().card) + "\n";
    return 1;
  }

  int ReadCard(CTextArchive& ar, std::string& line) override {
    if (int done = ReadCardStart(ar, line); done >= 0) return done;
    CardCursor cursor(line);
    ReadCardFields(Self(), cursor, Row::Spec().card);
    return 1;
  }

  std::string GetFieldText(int column, int item) override {
    const RowSpec<Row>& spec = Row::Spec();
    if (column != spec.numberColumn) return GetFieldValue(column);
    const Row& row = Self();
    if (row.*(spec.number) == 0) return "";
    return vorn::StrFormat("%lld", static_cast<long long>(NumberSeries::Stepped(row.*(spec.number), row.*(spec.inc), item)));
  }

  std::string GetFieldValue(int column) override {
    const GridColumn<Row>* c = Column(column);
    if (!c) return "";
    const Row& row = Self();
    if (c->bit >= 0) return ((row.*(c->field.integer) >> c->bit) & 1) ? "1" : "0";
    if (c->field.integer) {
      const int value = row.*(c->field.integer);
      return value ? vorn::StrFormat("%d", value) : "";
    }
    const double value = row.*(c->field.real);
    const bool shown = c->shownWhile ? row.*(c->shownWhile) != 0 : value != 0.0;
    return shown ? c->format(value) : "";
  }

  int SetField(int column, std::string text) override {
    const int rule = ApplyCommentRule(column, text);
    if (rule >= 0) return rule;
    const GridColumn<Row>* c = Column(column);
    if (!c) return 0;
    if (c->bit >= 0) {
      int& bits = Self().*(c->field.integer);
      if (!text.empty() && text[0] == '1') bits |= 1 << c->bit;
      else bits &= ~(1 << c->bit);
      return 1;
    }
    c->field.Parse(Self(), text);
    return 1;
  }

  int IsEmpty() override {
    if (IsComment()) return 0;
    for (const RowField<Row>& f : Row::Spec().emptyFields)
      if (!f.IsZero(Self())) return 0;
    return 1;
  }

  int GetCount() override {
    const RowSpec<Row>& spec = Row::Spec();
    const Row& row = Self();
    return NumberSeries::Generated(row.*(spec.number), row.*(spec.end), row.*(spec.inc)).CountInt();
  }

 protected:
  Row& Self() { return static_cast<Row&>(*this); }
  const Row& Self() const { return static_cast<const Row&>(*this); }

 private:
  static const GridColumn<Row>* Column(int column) {
    const auto& columns = Row::Spec().columns;
    return column >= 0 && column < static_cast<int>(columns.size()) ? &columns[column] : nullptr;
  }
};
