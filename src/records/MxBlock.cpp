#include "records/MxBlock.h"

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

namespace {

bool BeginsWith(const std::string& line, char c) { return !line.empty() && line[0] == c; }

int IntWidth() { return g_bLongFormat ? 10 : 5; }
const char* IntFormat() { return g_bLongFormat ? "%10d" : "%5d"; }
constexpr int kRealWidth = 10;

}  // namespace

void CMxBlock::Serialize(CArchive& ar) { ar.Serialize(m_bDefault); }

int CMxBlock::MatchKeyword(std::string line) const {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty()) return 0;
  return std::string_view(m_strKeyword).substr(0, trimmed.size()) == trimmed ? 1 : 0;
}

int CMxBlock::MatchLabel(std::string line) const {
  if (line.empty()) return 0;
  return std::string_view(m_strLabel).substr(0, line.size()) == line ? 1 : 0;
}

void CMxBlockRecord::SaveCard(CTextArchive& ar) {
  if (!ar.IsStoring()) return;
  std::string out;
  if (WriteCard(out)) ar.Write(out);
}

CMxBlockRecord::BlockLine CMxBlockRecord::ReadBlockLine(CTextArchive& ar, std::string& line) {
  if (!ar.ReadLine(line)) return BlockLine::end;
  if (line.empty()) return BlockLine::empty;
  if (line[0] == '/') return BlockLine::nextSection;
  if (line[0] != '$') return BlockLine::data;
  SetComment(vorn::FromCp932(std::string_view(line).substr(1)));
  if (!ar.ReadLine(line)) return BlockLine::end;
  if (!BeginsWith(line, '$')) return BlockLine::data;
  do {
    if (!ar.ReadLine(line)) return BlockLine::end;
  } while (BeginsWith(line, '$'));
  if (line.empty()) return BlockLine::empty;
  return line[0] == '/' ? BlockLine::nextSection : BlockLine::data;
}

CMxBlockRecord::BlockLine CMxBlockRecord::ReadSkippingComments(CTextArchive& ar, std::string& line) {
  for (;;) {
    if (!ar.ReadLine(line)) return BlockLine::end;
    if (line.empty()) return BlockLine::empty;
    if (line[0] == '/') return BlockLine::nextSection;
    if (line[0] != '$') return BlockLine::data;
  }
}

std::string CMxBlockRecord::CardHead() const {
  std::string head = m_strKeyword + "\n";
  if (IsComment()) head += GetCommentCard();
  return head;
}

void CMxBlockRecord::SerializeHead(CArchive& ar) {
  CMxRecord::Serialize(ar);
  CMxBlock::Serialize(ar);
}

int CMxBlockRecord::WriteValueCard(std::string& out, BlockValues values) {
  out = CardHead() + FormatBlockValues(values);
  return 1;
}

int CMxBlockRecord::ReadValueCard(CTextArchive& ar, std::string& line, BlockValues values,
                                  bool inUse) {
  switch (ReadBlockLine(ar, line)) {
    case BlockLine::end:
    case BlockLine::nextSection: return 0;
    case BlockLine::empty: return 1;
    case BlockLine::data: break;
  }
  ParseBlockValues(line, values);
  if (inUse) m_bDefault = 0;
  return 1;
}

std::string FormatBlockValues(BlockValues values) {
  std::string text;
  for (const BlockValue& value : values) {
    if (auto* i = std::get_if<int*>(&value))
      text += vorn::StrFormat(IntFormat(), **i);
    else
      text += FormatReal10(*std::get<double*>(value));
  }
  return text + "\n";
}

void ParseBlockValues(std::string_view line, BlockValues values) {
  int start = 0;
  for (const BlockValue& value : values) {
    if (auto* i = std::get_if<int*>(&value)) {
      **i = CardInt(line, {start, IntWidth()});
      start += IntWidth();
    } else {
      *std::get<double*>(value) = CardReal(line, {start, kRealWidth});
      start += kRealWidth;
    }
  }
}

void SerializeBlockValues(CArchive& ar, BlockValues values) {
  for (const BlockValue& value : values) std::visit([&ar](auto* v) { ar.Serialize(*v); }, value);
}
