#pragma once
// Pieces shared by the integer rows that tie nodes together (supports,
// elements, constraints, shell and curved elements): generated series, grid
// cells described by tables, and cards of consecutive integer fields.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/NumberText.h"
#include "records/MxRecord.h"
#include "records/NumberSeries.h"

// A card line of integer fields, each "%5d" in the short and "%10d" in the
// long layout, ending in "\n".
std::string IntCardLine(std::initializer_list<int> values);
// "%5d" or "%10d" by the layout flag.
const char* IntCardFormat();
// Integer field `field` of such a card (consecutive fields of width 5 or 10).
int IntCardField(std::string_view line, int field);

// One grid column of an integer row.
enum class CellKind {
  number,  // "%d", empty when 0
  series,  // as number; item k of a generated row shows value + k * Inc
  flag,    // one bit of the field, "1" or "0"; set by a text beginning with "1"
};

template <class Row>
struct CellField {
  int Row::*field;
  CellKind kind;
  int bit = 0;
};

// The text of a column for item k of the row (k = 0 for the grid).
template <class Row, size_t N>
std::string CellText(const Row& row, const CellField<Row> (&cells)[N], int column, int64_t k) {
  if (column < 0 || static_cast<size_t>(column) >= N) return "";
  const CellField<Row>& cell = cells[column];
  const int value = row.*cell.field;
  switch (cell.kind) {
    case CellKind::flag: return (value >> cell.bit) & 1 ? "1" : "0";
    case CellKind::number: return value ? vorn::StrFormat("%d", value) : "";
    case CellKind::series:
      return value ? vorn::StrFormat("%lld", static_cast<long long>(NumberSeries::Stepped(value, row.m_nInc, k))) : "";
  }
  return "";
}

// Parses the text of a column into its field; 0 for a column the row does not have.
template <class Row, size_t N>
int SetCellText(Row& row, const CellField<Row> (&cells)[N], int column, std::string_view text) {
  if (column < 0 || static_cast<size_t>(column) >= N) return 0;
  const CellField<Row>& cell = cells[column];
  int& value = row.*cell.field;
  if (cell.kind == CellKind::flag) {
    if (!text.empty() && text[0] == '1')
      value |= 1 << cell.bit;
    else
      value &= ~(1 << cell.bit);
  } else {
    value = vorn::TextToInt(text);
  }
  return 1;
}

// True when one of the node fields of an upward series of elements equals the node.
template <class Row, size_t N>
bool SeriesUsesNode(const Row& row, int Row::* const (&nodes)[N], int node) {
  if (row.IsComment()) return false;
  const int64_t count = NumberSeries::Upward(row.m_nNo, row.m_nEnd, row.m_nInc).Count();
  for (int Row::*field : nodes)
    if (NumberSeries::Items(row.*field, row.m_nInc, count).Holds(node)) return true;
  return false;
}

// Rows made only of integer fields use one list of their fields in card
// order for the card, the archive, the emptiness test and the copy.
template <class Row, size_t N>
using IntFieldList = int Row::* const (&)[N];

template <class Row, size_t N>
std::string IntFieldsCard(const Row& row, IntFieldList<Row, N> fields) {
  if (row.IsComment()) return row.GetCommentCard();
  const char* format = IntCardFormat();
  std::string line;
  for (int Row::*field : fields) line += vorn::StrFormat(format, row.*field);
  return line + "\n";
}

template <class Row, size_t N>
void ReadIntFields(Row& row, std::string_view line, IntFieldList<Row, N> fields) {
  for (size_t i = 0; i < N; ++i) row.*fields[i] = IntCardField(line, static_cast<int>(i));
}

template <class Row, size_t N>
void SerializeIntFields(Row& row, CArchive& ar, IntFieldList<Row, N> fields) {
  for (int Row::*field : fields) ar.Serialize(row.*field);
}

template <class Row, size_t N>
bool IntFieldsZero(const Row& row, IntFieldList<Row, N> fields) {
  for (int Row::*field : fields)
    if (row.*field != 0) return false;
  return true;
}

template <class Row, size_t N>
void CopyIntFields(Row& to, const Row& from, IntFieldList<Row, N> fields) {
  for (int Row::*field : fields) to.*field = from.*field;
}

// A row of integer fields on one card line, shown through a cell table: the
// row class gives its fields in card order (kCardFields) and its grid cells
// (kCells); the record operations follow from them.
template <class Row>
class CMxIntFieldRow : public CMxRecord {
 public:
  int WriteCard(std::string& out) override {
    out = IntFieldsCard(Self(), Row::kCardFields);
    return 1;
  }
  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadCard(CTextArchive& ar, std::string& line) override {
    if (int done = ReadCardStart(ar, line); done >= 0) return done;
    ReadIntFields(Self(), line, Row::kCardFields);
    return 1;
  }
  int ReadExchange(CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  std::string GetFieldText(int column, int item) override { return CellText(Self(), Row::kCells, column, item); }
  std::string GetFieldValue(int column) override { return CellText(Self(), Row::kCells, column, 0); }
  int SetField(int column, std::string text) override {
    const int rule = ApplyCommentRule(column, text);
    if (rule >= 0) return rule;
    return SetCellText(Self(), Row::kCells, column, text);
  }
  int IsEmpty() override { return IntFieldsZero(Self(), Row::kCardFields) && !IsComment(); }
  int GetCount() override { return RecordCountOne(); }

  void Serialize(CArchive& ar) {
    CMxRecord::Serialize(ar);
    SerializeIntFields(Self(), ar, Row::kCardFields);
  }
  // Every integer field and the comment; not the links.
  void Copy(const Row& other) {
    CopyIntFields(Self(), other, Row::kCardFields);
    m_strComment = other.m_strComment;
  }

 private:
  Row& Self() { return static_cast<Row&>(*this); }
};
