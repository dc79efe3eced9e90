#pragma once
// Line-oriented text archive: the solver text, the exchange files, the
// inspection file and the batch files. Lines are the file's own bytes (code
// page 932); the records cut their fixed columns from them and convert only
// their text fields.
#include <string>
#include <string_view>

#include "platform/FileRead.h"

namespace vorn {

class CTextArchive {
 public:
  // A storing archive collecting text in memory; lines end in LF unless the
  // format asks for CRLF.
  explicit CTextArchive(bool crlf = false);
  // A loading archive over the given bytes (LF and CRLF lines both accepted).
  static CTextArchive ForReading(std::string bytes);
  // A loading archive over the whole regular file, of at most `limit` bytes.
  static CTextArchive FromFile(const std::string& path, size_t limit = kMaxTextFileBytes);  // throws FileReadError

  bool IsStoring() const { return m_bStoring; }
  bool IsLoading() const { return !m_bStoring; }

  // Reads the next line without its line end; false at the end of the text.
  // A line handed back with PushBack comes first.
  bool ReadLine(std::string& line);
  void PushBack(std::string line);
  bool AtEnd() const { return !m_bHasPending && m_nPosition >= m_strText.size(); }
  // Number of lines read so far (for messages).
  int LineNumber() const { return m_nLineNumber; }

  // Writes text whose "\n" line ends are kept (or turned into CRLF).
  void Write(std::string_view text);
  void WriteLine(std::string_view line);

  const std::string& Text() const { return m_strText; }
  void SaveToFile(const std::string& path) const;  // atomic; throws std::runtime_error

 private:
  bool m_bStoring;
  bool m_bCrlf = false;
  std::string m_strText;
  size_t m_nPosition = 0;
  bool m_bHasPending = false;
  std::string m_strPending;
  int m_nLineNumber = 0;
};

}  // namespace vorn
