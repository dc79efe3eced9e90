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

  bool IsStoring() const { return storing_; }
  bool IsLoading() const { return !storing_; }

  // Reads the next line without its line end; false at the end of the text.
  // A line handed back with PushBack comes first.
  bool ReadLine(std::string& line);
  void PushBack(std::string line);
  bool AtEnd() const { return !hasPending_ && position_ >= text_.size(); }
  // Number of lines read so far (for messages).
  int LineNumber() const { return lineNumber_; }

  // Writes text whose "\n" line ends are kept (or turned into CRLF).
  void Write(std::string_view text);
  void WriteLine(std::string_view line);

  const std::string& Text() const { return text_; }
  void SaveToFile(const std::string& path) const;  // atomic; throws std::runtime_error

 private:
  bool storing_;
  bool crlf_ = false;
  std::string text_;
  size_t position_ = 0;
  bool hasPending_ = false;
  std::string pending_;
  int lineNumber_ = 0;
};

}  // namespace vorn
