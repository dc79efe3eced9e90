/*
 * Reads and describes an output-interval row, whose card may follow "$" lines that become the
 * comment of that same row.
 */
#include "records/MxSOutput.h"

#include "platform/Codec.h"

namespace {

bool BeginsWith(const std::string& line, char c) { return !line.empty() && line[0] == c; }

}  // namespace

const RowLayout<CMxSOutput>& CMxSOutput::Layout() {
  using R = CMxSOutput;
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nCase), NumberCell(&R::m_nInterval)},
      .card = {{{&R::m_nCase, &R::m_nInterval}}},
      .stored = {&R::m_nCase, &R::m_nInterval},
  };
  return layout;
}

int CMxSOutput::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  std::string current;
  if (!ar.ReadLine(current)) {
    line.clear();
    return 0;
  }
  if (current.empty()) {
    line = current;
    return 1;
  }
  // The keyword line is handed back in `line` with 0, so the caller can tell which section starts.
  if (IsKeywordLine(current)) {
    line = current;
    return 0;
  }
  // Consecutive "$" lines make one comment, joined without separators.
  line.clear();
  while (BeginsWith(current, '$')) {
    line += current;
    if (!ar.ReadLine(current)) {
      line.clear();
      return 0;
    }
  }
  // Only the first "$" is dropped: "$a" and "$b" give "a$b". The comment is set before the keyword
  // test below, and the data line is parsed in the same call.
  if (BeginsWith(line, '$')) SetComment(vorn::FromCp932(std::string_view(line).substr(1)));
  if (IsKeywordLine(current)) {
    line = current;
    return 0;
  }
  ReadLineFields(*this, Layout().card[0], current);
  line = current;
  return 1;
}
