/*
 * Matches a block's keyword and label, writes its card and sorts the lines read for it into data,
 * empty, next section or end. The two line readers leave the line they stopped at in the caller's
 * string, so the caller can still use a keyword line that ended the block. SaveCard names the
 * block before WriteCard formats its fields, so that an overflow is reported under the right
 * place.
 */
#include "records/MxBlock.h"

#include "platform/Codec.h"
#include "records/CardFormat.h"

namespace {

bool BeginsWith(const std::string& line, char c) { return !line.empty() && line[0] == c; }

}  // namespace

void CMxBlock::Serialize(vorn::CArchive& ar) { ar.Serialize(m_bDefault); }

int CMxBlock::MatchKeyword(std::string line) const {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty()) return 0;
  // The text may be a shortened keyword but not a longer one: for "/ABC", "/AB" matches and
  // "/ABCD" does not.
  return std::string_view(m_strKeyword).substr(0, trimmed.size()) == trimmed ? 1 : 0;
}

int CMxBlock::MatchLabel(std::string line) const {
  if (line.empty()) return 0;
  // A prefix test as for the keyword, but blanks in the line count.
  return std::string_view(m_strLabel).substr(0, line.size()) == line ? 1 : 0;
}

void CMxBlockRecord::SaveCard(vorn::CTextArchive& ar) {
  if (!ar.IsStoring()) return;
  CardFieldCheck::SetPlace(m_strName.empty() ? m_strKeyword : m_strName, -1);
  std::string out;
  if (WriteCard(out)) ar.Write(out);
}

CMxBlockRecord::BlockLine CMxBlockRecord::ReadBlockLine(vorn::CTextArchive& ar, std::string& line) {
  if (!ar.ReadLine(line)) return BlockLine::end;
  if (line.empty()) return BlockLine::empty;
  if (IsKeywordLine(line)) return BlockLine::nextSection;
  if (line[0] != '$') return BlockLine::data;
  // Only the first "$" line becomes the comment; those directly after it are read past.
  SetComment(vorn::FromCp932(std::string_view(line).substr(1)));
  if (!ar.ReadLine(line)) return BlockLine::end;
  if (!BeginsWith(line, '$')) return BlockLine::data;
  do {
    if (!ar.ReadLine(line)) return BlockLine::end;
  } while (BeginsWith(line, '$'));
  if (line.empty()) return BlockLine::empty;
  return IsKeywordLine(line) ? BlockLine::nextSection : BlockLine::data;
}

// Unlike ReadBlockLine, this leaves the record's comment untouched.
CMxBlockRecord::BlockLine CMxBlockRecord::ReadSkippingComments(vorn::CTextArchive& ar, std::string& line) {
  for (;;) {
    if (!ar.ReadLine(line)) return BlockLine::end;
    if (line.empty()) return BlockLine::empty;
    if (IsKeywordLine(line)) return BlockLine::nextSection;
    if (line[0] != '$') return BlockLine::data;
  }
}

std::string CMxBlockRecord::CardHead() const {
  std::string head = m_strKeyword + "\n";
  if (IsComment()) head += GetCommentCard();
  return head;
}

void CMxBlockRecord::SerializeHead(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  CMxBlock::Serialize(ar);
}
