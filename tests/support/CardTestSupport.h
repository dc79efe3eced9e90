#pragma once
// Helpers of the row and table tests: the card layout for a scope, a row's
// card and archive bytes, and rows read from card text or loaded from bytes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Archive.h"
#include "platform/ScopedValue.h"
#include "platform/TextArchive.h"
#include "records/CardFormat.h"
#include "records/MxRecord.h"

// Sets the long-format flag for the life of a test scope.
class LayoutScope : public vorn::ScopedValue<int> {
 public:
  explicit LayoutScope(int longFormat) : vorn::ScopedValue<int>(g_bLongFormat, longFormat) {}
};

// The card text a record writes, or "<none>" when it writes no card.
inline std::string CardOf(CMxRecord& record) {
  std::string out;
  return record.WriteCard(out) ? out : std::string("<none>");
}

// The card text a row writes over "left over".
template <class Row>
std::string Card(Row& row) {
  std::string out = "left over";
  row.WriteCard(out);
  return out;
}

// The bytes a row's archive stores.
template <class Row>
std::string Stored(Row& row) {
  vorn::CArchive ar;
  row.Serialize(ar);
  return ar.Bytes();
}

// A row loaded from bytes; `allTaken` tells whether the whole input was taken.
template <class Row>
Row Loaded(const std::string& bytes, bool* allTaken = nullptr) {
  vorn::CArchive ar(bytes);
  Row row;
  row.Serialize(ar);
  if (allTaken) *allTaken = ar.AtEnd();
  return row;
}

// Loads bytes into an existing record.
template <class Record>
void LoadArchive(Record& record, std::string bytes) {
  vorn::CArchive ar(std::move(bytes));
  record.Serialize(ar);
}

inline vorn::CTextArchive Reader(std::string text) { return vorn::CTextArchive::ForReading(std::move(text)); }

// Reads one row from the text; `line` ends holding the last line read.
template <class Row>
int ReadOne(Row& row, const std::string& text, std::string* line = nullptr) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
  std::string buffer;
  const int result = row.ReadCard(ar, buffer);
  if (line) *line = buffer;
  return result;
}

// A row read from the text, expecting the reader's result `expected`;
// `pending` receives the last line read.
template <class Row>
Row ReadRow(const std::string& text, int expected = 1, std::string* pending = nullptr) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
  Row row;
  std::string line;
  EXPECT_EQ(row.ReadCard(ar, line), expected) << text;
  if (pending) *pending = line;
  return row;
}
