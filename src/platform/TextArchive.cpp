/*
 * Turns bytes into lines and lines into bytes. Loading works on the unread bytes between
 * m_nPosition and m_nLimit, wherever Bytes() finds them; the line readers and AtEnd call Refill
 * when these run short, while UnreadText brings in the whole rest. Storing appends to m_strText,
 * which Write hands to the file once a chunk is full, so a last Flush must come before the commit.
 */
#include "platform/TextArchive.h"

#include <cstring>
#include <mutex>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/LineBreaks.h"

namespace vorn {

CTextArchive::CTextArchive(bool crlf) : m_bStoring(true), m_bCrlf(crlf) {}

CTextArchive::CTextArchive(CAtomicFile& file, bool crlf) : CTextArchive(crlf) {
  m_pFile = &file;
  // Write appends first and checks the size afterwards, so the text can pass a full chunk; the
  // extra quarter is room for that.
  m_strText.reserve(kFileChunkBytes + kFileChunkBytes / 4);
}

CTextArchive CTextArchive::ForReading(std::string bytes) {
  CTextArchive archive;
  archive.m_bStoring = false;
  archive.m_strText = std::move(bytes);
  archive.m_nLimit = archive.m_strText.size();
  archive.m_bAtTextStart = true;
  return archive;
}

CTextArchive CTextArchive::FromFile(const std::string& path, size_t limit) {
  CTextArchive archive;
  archive.m_bStoring = false;
  archive.m_pSource = std::make_unique<CFileReader>(path, limit);
  archive.m_nUnreadInFile = archive.m_pSource->Size();
  archive.m_bAtTextStart = true;
  return archive;
}

namespace {

// The room of the last whole text read, kept for the next: a large text
// would otherwise come as fresh pages from the system each time (above what
// the allocator keeps in its heap), whose first touch costs more than the
// read itself. Room for a text above the largest model's is not kept.
constexpr size_t kMostKeptRoom = size_t{256} << 20;
struct KeptRoom {
  std::mutex mutex;
  std::unique_ptr<char[]> bytes;
  size_t size = 0;
};
KeptRoom& Kept() {
  static KeptRoom* const kept = new KeptRoom;  // never destroyed
  return *kept;
}

}  // namespace

CTextArchive::WholeText::~WholeText() {
  // A moved-from WholeText has lost its bytes but still shows its old m_nSize, so the pointer has
  // to be tested.
  if (!m_pBytes || m_nSize > kMostKeptRoom) return;
  KeptRoom& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  if (m_nSize <= kept.size) return;
  kept.bytes = std::move(m_pBytes);
  kept.size = m_nSize;
}

char* CTextArchive::WholeText::Take(size_t size) {
  {
    KeptRoom& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.bytes && kept.size >= size) {
      m_pBytes = std::move(kept.bytes);
      // The block may be larger than asked for; its full size is noted so that it is handed back
      // as what it is.
      m_nSize = kept.size;
      kept.size = 0;
      return m_pBytes.get();
    }
  }
  m_pBytes.reset(new char[size]);  // not filled: the read fills it
  m_nSize = size;
  return m_pBytes.get();
}

// m_bAtTextStart stays false, so a byte order mark at the front of these bytes is read as text.
CTextArchive CTextArchive::Over(std::string_view bytes, int linesBefore) {
  CTextArchive archive;
  archive.m_bStoring = false;
  archive.m_pHeld = bytes.data();
  archive.m_nLimit = bytes.size();
  archive.m_nLineNumber = linesBefore;
  return archive;
}

std::string_view CTextArchive::UnreadText() {
  PassByteOrderMark();
  if (m_nUnreadInFile > 0) {
    const size_t kept = m_nLimit - m_nPosition;
    // Comes before any member of the archive changes, so a failed allocation loses no unread
    // bytes.
    char* whole = m_whole.Take(kept + m_nUnreadInFile);
    std::memcpy(whole, Bytes() + m_nPosition, kept);
    const size_t filled = m_pSource->Read(whole + kept, m_nUnreadInFile);
    m_nUnreadInFile = 0;
    m_pHeld = whole;
    m_nPosition = 0;
    m_nLimit = kept + filled;
    m_strText = std::string();
  }
  return std::string_view(Bytes() + m_nPosition, m_nLimit - m_nPosition);
}

// Nothing is checked: more bytes than are unread would put m_nPosition past m_nLimit, and the
// unsigned difference in Unread() would wrap.
void CTextArchive::Skip(size_t bytes, int lines) {
  m_nPosition += bytes;
  m_nLineNumber += lines;
}

// With a window of 100 bytes read up to 70, the last 30 move to the front and up to 70 new ones
// follow. Views into the window do not survive this.
bool CTextArchive::Refill() {
  if (m_nUnreadInFile == 0) return false;
  const size_t kept = m_nLimit - m_nPosition;
  if (m_strText.empty()) {
    m_strText.resize(kFileChunkBytes);
  } else if (kept == m_strText.size()) {
    m_strText.resize(2 * m_strText.size());  // a line longer than the window
  }
  if (kept && m_nPosition) std::memmove(m_strText.data(), m_strText.data() + m_nPosition, kept);
  const size_t wanted = std::min(m_strText.size() - kept, m_nUnreadInFile);
  const size_t filled = m_pSource->Read(m_strText.data() + kept, wanted);
  // A file that shrank since it was opened ends where its bytes end.
  m_nUnreadInFile = filled < wanted ? 0 : m_nUnreadInFile - filled;
  m_nPosition = 0;
  m_nLimit = kept + filled;
  return filled > 0;
}

bool CTextArchive::ReadLine(std::string& line) {
  if (m_bHasPending) {
    line = std::move(m_strPending);
    m_bHasPending = false;
    ++m_nLineNumber;
    return true;
  }
  std::string_view view;
  const bool read = ReadLineInPlace(view);
  line.assign(view);
  return read;
}

bool CTextArchive::ReadLineInPlace(std::string_view& line) {
  if (m_bHasPending) {
    line = m_strPending;
    m_bHasPending = false;
    ++m_nLineNumber;
    return true;
  }
  PassByteOrderMark();
  size_t end = std::string_view::npos;
  // `searched` counts from the first unread byte, so it stays right when Refill moves the bytes.
  // For "ab\r" it becomes 2: the next round looks at the return again, now with a possible "\n"
  // behind it.
  for (size_t searched = 0;;) {
    const std::string_view rest = Unread();
    end = FindLineBreak(rest, searched);
    // A carriage return that ends the bytes at hand may be the first half of CR LF.
    const bool mayGoOn = end != std::string_view::npos && end + 1 == rest.size() && rest[end] == '\r';
    if (end != std::string_view::npos && !mayGoOn) break;
    searched = end != std::string_view::npos ? end : rest.size();
    if (!Refill()) break;
  }
  const std::string_view rest = Unread();
  // Text that ends in a line break gives no empty line after it: "a\n" is one line.
  if (rest.empty()) {
    line = {};
    m_bRanOut = true;
    return false;
  }
  if (end == std::string_view::npos) {
    line = rest;
    m_nPosition = m_nLimit;
  } else {
    line = rest.substr(0, end);
    m_nPosition += end + LineBreakLength(rest, end);
  }
  ++m_nLineNumber;
  return true;
}

void CTextArchive::PassByteOrderMark() {
  if (!m_bAtTextStart) return;
  m_bAtTextStart = false;
  // A first read may bring fewer bytes than the mark has, so the window is filled until the mark
  // can be compared or the file ends.
  while (Unread().size() < kByteOrderMark.size() && Refill()) {
  }
  if (Unread().starts_with(kByteOrderMark)) m_nPosition += kByteOrderMark.size();
}

// Holds one line: a second call before the next read replaces the first. The count goes back
// because reading the line again raises it.
void CTextArchive::PushBack(std::string line) {
  m_strPending = std::move(line);
  m_bHasPending = true;
  --m_nLineNumber;
}

// May refill the window, which ends the life of a view from ReadLineInPlace.
bool CTextArchive::AtEnd() {
  if (m_bHasPending) return false;
  PassByteOrderMark();
  const bool atEnd = m_nPosition >= m_nLimit && !Refill();
  m_bRanOut = m_bRanOut || atEnd;
  return atEnd;
}

void CTextArchive::Write(std::string_view text) {
  if (!m_bCrlf) {
    m_strText.append(text);
  } else {
    for (char c : text) {
      // Each "\n" gains a return, so "a\nb" becomes "a\r\nb"; text passed in must not carry its
      // own returns before line feeds.
      if (c == '\n') m_strText.push_back('\r');
      m_strText.push_back(c);
    }
  }
  if (m_pFile && m_strText.size() >= kFileChunkBytes) Flush();
}

void CTextArchive::WriteLine(std::string_view line) {
  Write(line);
  Write("\n");
}

void CTextArchive::Flush() {
  if (!m_pFile) return;
  m_pFile->Write(m_strText);
  m_strText.clear();
}

const std::string& CTextArchive::Text() const {
  if (m_pFile) throw std::logic_error("the text of an archive that writes into a file is not held");
  return m_strText;
}

void CTextArchive::SaveToFile(const std::string& path) const { WriteFileAtomically(path, Text()); }

// An exception from the writer skips Commit. Flush has to precede it, since the last part chunk is
// still in the archive.
void SaveTextFile(const std::string& path, const std::function<void(CTextArchive&)>& write, bool crlf) {
  CAtomicFile file(path);
  CTextArchive ar(file, crlf);
  write(ar);
  ar.Flush();
  file.Commit();
}

}  // namespace vorn
