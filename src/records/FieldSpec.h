#pragma once
// Descriptor tables for rows made of plain integer and real fields: their
// grid cells and their cards of leading integers followed by reals.
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "platform/NumberText.h"
#include "records/CardFormat.h"

// One grid column: an integer or a real member, its printf format, and
// whether a zero is shown (otherwise a zero shows as "").
template <class Row>
struct FieldSpec {
  int Row::*intField = nullptr;
  double Row::*realField = nullptr;
  const char* format = "%d";
  bool showZero = false;
};

template <class Row>
constexpr FieldSpec<Row> IntField(int Row::*field, bool showZero = false) {
  return {field, nullptr, "%d", showZero};
}

template <class Row>
constexpr FieldSpec<Row> RealField(double Row::*field, const char* format) {
  return {nullptr, field, format, false};
}

template <class Row>
std::string FieldText(const Row& row, const FieldSpec<Row>& f) {
  if (f.intField) {
    const int v = row.*f.intField;
    return v != 0 || f.showZero ? vorn::StrFormat(f.format, v) : std::string();
  }
  const double v = row.*f.realField;
  return v != 0 ? vorn::StrFormat(f.format, v) : std::string();
}

// Parses a cell text into the field with atoi/atof rules. A real that does
// not fit a double (1e999) is refused: no card or file could carry it.
template <class Row>
bool ParseField(Row& row, const FieldSpec<Row>& f, std::string_view text) {
  if (f.intField) {
    row.*f.intField = vorn::TextToInt(text);
    return true;
  }
  const double v = vorn::TextToReal(text);
  if (!std::isfinite(v)) return false;
  row.*f.realField = v;
  return true;
}

// The text of a grid column of a row described by `columns`; "" for a column
// the row does not have.
template <class Row, size_t N>
std::string ColumnText(const Row& row, const std::array<FieldSpec<Row>, N>& columns, int column) {
  if (column < 0 || column >= static_cast<int>(N)) return "";
  return FieldText(row, columns[column]);
}

// Parses a cell text into a grid column: 1 when taken, 0 for a column the row
// does not have or a text ParseField refuses.
template <class Row, size_t N>
int ParseColumn(Row& row, const std::array<FieldSpec<Row>, N>& columns, int column, std::string_view text) {
  if (column < 0 || column >= static_cast<int>(N)) return 0;
  return ParseField(row, columns[column], text) ? 1 : 0;
}

// A card of integers ("%5d" short, "%10d" long) followed by 10-column reals.
template <class Row>
struct CardSpec {
  std::span<int Row::*const> ints;
  std::span<double Row::*const> reals;
};

template <class Row>
std::string NumbersCard(const Row& row, const CardSpec<Row>& card) {
  const char* intFormat = g_bLongFormat ? "%10d" : "%5d";
  std::string out;
  for (int Row::*f : card.ints) out += vorn::StrFormat(intFormat, row.*f);
  for (double Row::*f : card.reals) out += FormatReal10(row.*f);
  out += "\n";
  return out;
}

template <class Row>
void ReadNumbersCard(Row& row, const CardSpec<Row>& card, std::string_view line) {
  const int intWidth = g_bLongFormat ? 10 : 5;
  int start = 0;
  for (int Row::*f : card.ints) {
    row.*f = CardInt(line, {start, intWidth});
    start += intWidth;
  }
  for (double Row::*f : card.reals) {
    row.*f = CardReal(line, {start, 10});
    start += 10;
  }
}
