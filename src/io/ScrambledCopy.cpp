#include "io/ScrambledCopy.h"

#include <cstring>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"

namespace {

// The pieces of the text as a line reader of 160 characters gives them: up
// to and including a line feed, at most 160 characters.
template <class Visit>
void ForEachPiece(std::string_view text, Visit visit) {
  for (size_t at = 0; at < text.size();) {
    const std::string_view window = text.substr(at, kCopyRecordBytes);
    const size_t feed = window.find('\n');
    const std::string_view piece = feed == std::string_view::npos ? window : window.substr(0, feed + 1);
    visit(piece);
    at += piece.size();
  }
}

}  // namespace

std::string ScrambleText(std::string_view text, uint32_t key) {
  size_t records = 0;
  ForEachPiece(text, [&records](std::string_view) { ++records; });
  // The words are little-endian: the key's low byte goes with a word's first byte.
  const unsigned char keyBytes[4] = {static_cast<unsigned char>(key), static_cast<unsigned char>(key >> 8),
                                     static_cast<unsigned char>(key >> 16), static_cast<unsigned char>(key >> 24)};
  uint32_t keyWord;
  std::memcpy(&keyWord, keyBytes, 4);
  std::string out(records * kCopyRecordBytes, ' ');
  char* record = out.data();
  ForEachPiece(text, [&record, keyWord](std::string_view piece) {
    std::memcpy(record, piece.data(), piece.size());
    if (piece.back() == '\n') record[piece.size() - 1] = ' ';
    for (size_t w = 0; w < kCopyRecordBytes; w += 4) {
      uint32_t word;
      std::memcpy(&word, record + w, 4);
      word ^= keyWord;
      std::memcpy(record + w, &word, 4);
    }
    record += kCopyRecordBytes;
  });
  return out;
}

std::string MakeScrambledCopy(const std::string& inputPath, const std::string& copyPath, uint32_t key) {
  std::string input;
  try {
    input = vorn::ReadWholeFile(inputPath, vorn::kMaxTextFileBytes);
  } catch (const vorn::FileReadError& error) {
    return vorn::WithCause(kCopyInputUnreadable, error.Cause());
  }
  try {
    vorn::WriteFileAtomically(copyPath, ScrambleText(input, key));
  } catch (const std::exception& error) {
    return vorn::WithCause(kCopyNotWritten, vorn::FileFailureCause(error));
  }
  return {};
}
