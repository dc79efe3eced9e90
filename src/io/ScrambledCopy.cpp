#include "io/ScrambledCopy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"

namespace {

// The scrambling of records: each record, taken as forty little-endian 32-bit
// words, combined with the key by exclusive or.
class CRecordScrambler {
 public:
  explicit CRecordScrambler(uint32_t key) {
    // The words are little-endian: the key's low byte goes with a word's first byte.
    const unsigned char keyBytes[4] = {static_cast<unsigned char>(key), static_cast<unsigned char>(key >> 8),
                                       static_cast<unsigned char>(key >> 16), static_cast<unsigned char>(key >> 24)};
    std::memcpy(&m_nKeyWord, keyBytes, 4);
  }

  // Appends the records of the complete pieces at the front of the text to
  // `out`, until it holds `enough` bytes, and returns the bytes they took. A
  // piece is what a line reader of 160 characters gives: up to and including
  // a line feed, at most 160 characters; at the end of the text (`last`) the
  // rest is a piece too.
  size_t Scramble(std::string_view text, bool last, std::string& out, size_t enough = SIZE_MAX) const {
    size_t at = 0;
    while (at < text.size() && out.size() < enough) {
      const std::string_view window = text.substr(at, kCopyRecordBytes);
      const size_t feed = window.find('\n');
      if (feed == std::string_view::npos && window.size() < kCopyRecordBytes && !last) break;
      const std::string_view piece = feed == std::string_view::npos ? window : window.substr(0, feed + 1);
      AppendRecord(piece, out);
      at += piece.size();
    }
    return at;
  }

 private:
  void AppendRecord(std::string_view piece, std::string& out) const {
    const size_t start = out.size();
    out.resize(start + kCopyRecordBytes, ' ');
    char* record = out.data() + start;
    std::memcpy(record, piece.data(), piece.size());
    if (piece.back() == '\n') record[piece.size() - 1] = ' ';
    for (size_t w = 0; w < kCopyRecordBytes; w += 4) {
      uint32_t word;
      std::memcpy(&word, record + w, 4);
      word ^= m_nKeyWord;
      std::memcpy(record + w, &word, 4);
    }
  }

  uint32_t m_nKeyWord = 0;
};

}  // namespace

std::string ScrambleText(std::string_view text, uint32_t key) {
  std::string out;
  CRecordScrambler(key).Scramble(text, true, out);
  return out;
}

std::string MakeScrambledCopy(const std::string& inputPath, const std::string& copyPath, uint32_t key) {
  std::unique_ptr<vorn::CFileReader> input;
  try {
    input = std::make_unique<vorn::CFileReader>(inputPath, vorn::kMaxTextFileBytes);
  } catch (const vorn::FileReadError& error) {
    return vorn::WithCause(kCopyInputUnreadable, error.Cause());
  }
  // The input passes through a window, the records through a buffer of about
  // the same size, each written out when full; both are kept to the end.
  const CRecordScrambler scrambler(key);
  std::string window(vorn::kFileChunkBytes, '\0'), records;
  records.reserve(vorn::kFileChunkBytes + kCopyRecordBytes);
  try {
    vorn::CAtomicFile copy(copyPath);
    size_t held = 0, unread = input->Size();
    for (;;) {
      if (unread > 0 && held < window.size()) {
        const size_t wanted = std::min(window.size() - held, unread);
        size_t filled = 0;
        try {
          filled = input->Read(window.data() + held, wanted);
        } catch (const vorn::FileReadError& error) {
          return vorn::WithCause(kCopyInputUnreadable, error.Cause());
        }
        held += filled;
        unread = filled < wanted ? 0 : unread - filled;  // a file that shrank ends where its bytes end
      }
      const size_t used = scrambler.Scramble({window.data(), held}, unread == 0, records, vorn::kFileChunkBytes);
      held -= used;
      std::memmove(window.data(), window.data() + used, held);
      if (records.size() >= vorn::kFileChunkBytes) {
        copy.Write(records);
        records.clear();
      }
      if (unread == 0 && held == 0) break;
    }
    copy.Write(records);
    copy.Commit();
  } catch (const std::exception& error) {
    return vorn::WithCause(kCopyNotWritten, vorn::FileFailureCause(error));
  }
  return {};
}
