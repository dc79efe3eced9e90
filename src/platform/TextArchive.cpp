#include "platform/TextArchive.h"

#include "platform/AtomicFile.h"

namespace vorn {

CTextArchive::CTextArchive(bool crlf) : storing_(true), crlf_(crlf) {}

CTextArchive CTextArchive::ForReading(std::string bytes) {
  CTextArchive archive;
  archive.storing_ = false;
  archive.text_ = std::move(bytes);
  return archive;
}

CTextArchive CTextArchive::FromFile(const std::string& path, size_t limit) {
  return ForReading(ReadWholeFile(path, limit));
}

bool CTextArchive::ReadLine(std::string& line) {
  if (hasPending_) {
    line = std::move(pending_);
    hasPending_ = false;
    ++lineNumber_;
    return true;
  }
  if (position_ >= text_.size()) {
    line.clear();
    return false;
  }
  size_t end = text_.find('\n', position_);
  size_t next = end == std::string::npos ? text_.size() : end + 1;
  if (end == std::string::npos) end = text_.size();
  if (end > position_ && text_[end - 1] == '\r') --end;
  line.assign(text_, position_, end - position_);
  position_ = next;
  ++lineNumber_;
  return true;
}

void CTextArchive::PushBack(std::string line) {
  pending_ = std::move(line);
  hasPending_ = true;
  --lineNumber_;
}

void CTextArchive::Write(std::string_view text) {
  if (!crlf_) {
    text_.append(text);
    return;
  }
  for (char c : text) {
    if (c == '\n') text_.push_back('\r');
    text_.push_back(c);
  }
}

void CTextArchive::WriteLine(std::string_view line) {
  Write(line);
  Write("\n");
}

void CTextArchive::SaveToFile(const std::string& path) const { WriteFileAtomically(path, text_); }

}  // namespace vorn
