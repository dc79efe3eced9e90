#include "io/ScrambledCopy.h"

#include <algorithm>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"

namespace {

void AppendScrambled(std::string& out, std::string_view piece, uint32_t key) {
  char record[kCopyRecordBytes];
  std::string_view::size_type i = 0;
  for (; i < piece.size(); ++i) record[i] = piece[i] == '\n' ? ' ' : piece[i];
  for (; i < kCopyRecordBytes; ++i) record[i] = ' ';
  for (size_t w = 0; w < kCopyRecordBytes; w += 4)
    for (size_t b = 0; b < 4; ++b)
      out += static_cast<char>(static_cast<unsigned char>(record[w + b]) ^ ((key >> (8 * b)) & 0xFFu));
}

}  // namespace

std::string ScrambleText(std::string_view text, uint32_t key) {
  std::string out;
  out.reserve((text.size() / 64 + 1) * kCopyRecordBytes);
  // Pieces as a line reader of 160 characters gives them: up to and including
  // a line feed, at most 160 characters.
  for (size_t at = 0; at < text.size();) {
    const size_t feed = text.find('\n', at);
    const size_t lineEnd = feed == std::string_view::npos ? text.size() : feed + 1;
    const size_t pieceEnd = std::min(lineEnd, at + kCopyRecordBytes);
    AppendScrambled(out, text.substr(at, pieceEnd - at), key);
    at = pieceEnd;
  }
  return out;
}

std::string MakeScrambledCopy(const std::string& inputPath, const std::string& copyPath, uint32_t key) {
  std::string input;
  try {
    input = vorn::ReadWholeFile(inputPath, vorn::kMaxTextFileBytes);
  } catch (const vorn::FileReadError&) {
    return kCopyInputUnreadable;
  }
  try {
    vorn::WriteFileAtomically(copyPath, ScrambleText(input, key));
  } catch (const std::exception&) {
    return kCopyNotWritten;
  }
  return {};
}
