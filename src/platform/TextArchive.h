#pragma once
// Line-oriented text archive: the solver text, the exchange files, the
// inspection file and the batch files. Lines are the file's own bytes (code
// page 932); the records cut their fixed columns from them and convert only
// their text fields.
//
// Over a file the text passes through a window of fixed size, so that a large
// text is never held whole: a storing archive hands each full window to the
// file being replaced (CAtomicFile), a loading archive reads the next window
// from the file (CFileReader) when a line runs past the bytes at hand.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileRead.h"

namespace vorn {

class CAtomicFile;

class CTextArchive {
 public:
  // A storing archive collecting text in memory; lines end in LF unless the
  // format asks for CRLF.
  explicit CTextArchive(bool crlf = false);
  // A storing archive that writes into the file as it goes; Flush writes the
  // text still held before the file is committed.
  explicit CTextArchive(CAtomicFile& file, bool crlf = false);
  // A loading archive over the given bytes. Lines end as LineBreaks.h says
  // (LF, CR LF or a lone CR); a UTF-8 byte order mark before the first line
  // is passed over, also in a file.
  static CTextArchive ForReading(std::string bytes);
  // A loading archive over the regular file, of at most `limit` bytes, read
  // as it goes: the text ends where the file ended when it was opened.
  static CTextArchive FromFile(const std::string& path, size_t limit = kMaxTextFileBytes);  // throws FileReadError
  // A loading archive over bytes held elsewhere, which outlive it; its line
  // numbers go on from `linesBefore`.
  static CTextArchive Over(std::string_view bytes, int linesBefore);

  bool IsStoring() const { return m_bStoring; }
  bool IsLoading() const { return !m_bStoring; }

  // Reads the next line without its line end; false at the end of the text.
  // A line handed back with PushBack comes first. Over a file, a failed read
  // throws FileReadError.
  bool ReadLine(std::string& line);
  // The same without a copy: `line` looks into the archive's own bytes and
  // stays valid until the next read.
  bool ReadLineInPlace(std::string_view& line);
  void PushBack(std::string line);
  bool AtEnd();
  // Whether a read found no line left (ReadLine false or AtEnd true).
  bool RanOut() const { return m_bRanOut; }
  bool HasPushedBack() const { return m_bHasPending; }

  // The bytes not yet read, the rest of a file read into memory first (into
  // storage not filled beforehand); they stay where they are until the
  // archive goes. Over a file, a failed read throws FileReadError, and a
  // lack of memory std::bad_alloc with the archive as it was.
  std::string_view UnreadText();
  // Passes over the first `bytes` of UnreadText(), which hold `lines` lines.
  void Skip(size_t bytes, int lines);
  // Number of lines read so far (for messages).
  int LineNumber() const { return m_nLineNumber; }

  // Cards that a reader began and that the text cut short: a keyword line or
  // the end of the text came before their last line. Each is the number of
  // the line the card began on, with what the reader made of the card (empty
  // when the card was dropped), for the message after an import.
  struct CutShortCard {
    int line = 0;
    std::string made;
  };
  void NoteCutShortCard(int line, std::string made = {}) { m_aCutShortCards.push_back({line, std::move(made)}); }
  const std::vector<CutShortCard>& CutShortCards() const { return m_aCutShortCards; }

  // Writes text whose "\n" line ends are kept (or turned into CRLF).
  void Write(std::string_view text);
  void WriteLine(std::string_view line);
  // Storing into a file: writes the text still held.
  void Flush();

  // Storing in memory: the text written so far.
  const std::string& Text() const;
  void SaveToFile(const std::string& path) const;  // atomic; throws std::runtime_error

 private:
  // Reading a file: keeps the bytes not yet read and fills the window behind
  // them. False when the file has no more bytes.
  bool Refill();
  void PassByteOrderMark();
  std::string_view Unread() const { return std::string_view(Bytes() + m_nPosition, m_nLimit - m_nPosition); }

  bool m_bStoring;
  bool m_bCrlf = false;
  const char* Bytes() const { return m_pHeld ? m_pHeld : m_strText.data(); }

  // Room for the rest of a file, taken from the room kept since the last
  // whole text and handed back to it when the archive goes.
  class WholeText {
   public:
    WholeText() = default;
    WholeText(WholeText&&) = default;
    WholeText& operator=(WholeText&&) = default;
    ~WholeText();
    char* Take(size_t size);

   private:
    std::unique_ptr<char[]> m_pBytes;
    size_t m_nSize = 0;
  };

  // Storing: the text not yet handed to the file (all of it in memory).
  // Loading: the window; its bytes from m_nPosition up to m_nLimit are unread,
  // unless the text is held whole elsewhere (m_pHeld).
  std::string m_strText;
  const char* m_pHeld = nullptr;
  WholeText m_whole;  // the rest of a file, once UnreadText asked for it
  CAtomicFile* m_pFile = nullptr;
  std::unique_ptr<CFileReader> m_pSource;
  size_t m_nPosition = 0;
  size_t m_nLimit = 0;
  size_t m_nUnreadInFile = 0;  // bytes of the file not yet in the window
  bool m_bHasPending = false;
  bool m_bRanOut = false;
  std::string m_strPending;
  int m_nLineNumber = 0;
  bool m_bAtTextStart = false;  // a byte order mark may come next
  std::vector<CutShortCard> m_aCutShortCards;
};

// Writes a text file through a CAtomicFile as the writer produces it: the file
// is replaced only when the writer completes. Throws std::runtime_error.
void SaveTextFile(const std::string& path, const std::function<void(CTextArchive&)>& write, bool crlf = false);

}  // namespace vorn
