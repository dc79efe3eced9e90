#pragma once
// Small helpers of the block, loading-list, creep and output-interval tests.
#include <cctype>
#include <string>
#include <string_view>

#include "platform/Archive.h"
#include "platform/TextArchive.h"
#include "records/CardFormat.h"
#include "records/MxRecord.h"

namespace testing_support {

// Sets the card layout for the life of a test scope.
class LayoutScope {
 public:
  explicit LayoutScope(int longFormat) : m_nSaved(g_bLongFormat) { g_bLongFormat = longFormat; }
  ~LayoutScope() { g_bLongFormat = m_nSaved; }
  LayoutScope(const LayoutScope&) = delete;
  LayoutScope& operator=(const LayoutScope&) = delete;

 private:
  int m_nSaved;
};

// Bytes from hexadecimal digits; blanks are ignored.
inline std::string Hex(std::string_view digits) {
  std::string bytes;
  int high = -1;
  for (char c : digits) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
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

inline std::string CardOf(CMxRecord& record) {
  std::string out;
  return record.WriteCard(out) ? out : std::string("<none>");
}

template <class Record>
std::string ArchiveOf(Record& record) {
  vorn::CArchive ar;
  record.Serialize(ar);
  return ar.Bytes();
}

template <class Record>
void LoadArchive(Record& record, std::string bytes) {
  vorn::CArchive ar(std::move(bytes));
  record.Serialize(ar);
}

inline vorn::CTextArchive Reader(std::string text) { return vorn::CTextArchive::ForReading(std::move(text)); }

}  // namespace testing_support
