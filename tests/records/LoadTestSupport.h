#pragma once
// Small helpers of the load, mass and initial-stress tests.
#include <cctype>
#include <string>
#include <string_view>

#include "platform/Archive.h"
#include "platform/TextArchive.h"
#include "records/CardFormat.h"

// Selects a card layout for the life of the scope.
class CardLayoutScope {
 public:
  explicit CardLayoutScope(int longFormat) : m_nSaved(g_bLongFormat) { g_bLongFormat = longFormat; }
  ~CardLayoutScope() { g_bLongFormat = m_nSaved; }
  CardLayoutScope(const CardLayoutScope&) = delete;
  CardLayoutScope& operator=(const CardLayoutScope&) = delete;

 private:
  int m_nSaved;
};

// Bytes written as hexadecimal pairs, blanks ignored: Hex("01 00 00 00").
inline std::string Hex(std::string_view text) {
  std::string bytes;
  int high = -1;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<char>(high * 16 + v));
      high = -1;
    }
  }
  return bytes;
}

// The bytes a row's archive stores.
template <class Row>
std::string Stored(Row& row) {
  vorn::CArchive ar;
  row.Serialize(ar);
  return ar.Bytes();
}

// A row loaded from bytes; the whole input must be taken.
template <class Row>
Row Loaded(const std::string& bytes, bool* allTaken = nullptr) {
  vorn::CArchive ar(bytes);
  Row row;
  row.Serialize(ar);
  if (allTaken) *allTaken = ar.AtEnd();
  return row;
}

// The card text a row writes.
template <class Row>
std::string Card(Row& row) {
  std::string out = "left over";
  row.WriteCard(out);
  return out;
}

// Reads one row from the text; `line` ends holding the last line read.
template <class Row>
int ReadOne(Row& row, const std::string& text, std::string* line = nullptr) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
  std::string buffer;
  const int result = row.ReadCard(ar, buffer);
  if (line) *line = buffer;
  return result;
}
