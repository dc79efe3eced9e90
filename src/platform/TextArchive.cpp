#include "platform/TextArchive.h"

#include "platform/AtomicFile.h"

namespace vorn {

CTextArchive::CTextArchive(bool crlf) : m_bStoring(true), m_bCrlf(crlf) {}

CTextArchive CTextArchive::ForReading(std::string bytes) {
  CTextArchive archive;
  archive.m_bStoring = false;
  archive.m_strText = std::move(bytes);
  return archive;
}

CTextArchive CTextArchive::FromFile(const std::string& path, size_t limit) {
  return ForReading(ReadWholeFile(path, limit));
}

bool CTextArchive::ReadLine(std::string& line) {
  if (m_bHasPending) {
    line = std::move(m_strPending);
    m_bHasPending = false;
    ++m_nLineNumber;
    return true;
  }
  if (m_nPosition >= m_strText.size()) {
    line.clear();
    return false;
  }
  size_t end = m_strText.find('\n', m_nPosition);
  size_t next = end == std::string::npos ? m_strText.size() : end + 1;
  if (end == std::string::npos) end = m_strText.size();
  if (end > m_nPosition && m_strText[end - 1] == '\r') --end;
  line.assign(m_strText, m_nPosition, end - m_nPosition);
  m_nPosition = next;
  ++m_nLineNumber;
  return true;
}

void CTextArchive::PushBack(std::string line) {
  m_strPending = std::move(line);
  m_bHasPending = true;
  --m_nLineNumber;
}

void CTextArchive::Write(std::string_view text) {
  if (!m_bCrlf) {
    m_strText.append(text);
    return;
  }
  for (char c : text) {
    if (c == '\n') m_strText.push_back('\r');
    m_strText.push_back(c);
  }
}

void CTextArchive::WriteLine(std::string_view line) {
  Write(line);
  Write("\n");
}

void CTextArchive::SaveToFile(const std::string& path) const { WriteFileAtomically(path, m_strText); }

}  // namespace vorn
