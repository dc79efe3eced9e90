/*
 * Gives records their default behaviour and the rules for their comment. Base virtuals such as
 * WriteCard hand over to small free functions that derived rows call too, which keeps return codes
 * alike. The comment is the shared state: ReadCardLine and ApplyCommentRule fill it,
 * GetCommentCard and StoreBase put it out. ReadCardStart settles end, keyword, empty and comment
 * lines, so a card reader parses only data lines.
 */
#include "records/MxRecord.h"

#include "platform/Codec.h"
#include "records/CardFormat.h"

int g_nLoadVersion = 603;

void CMxItem::Serialize(vorn::CArchive& ar) { ar.Serialize(m_nStored); }

int CMxRecord::WriteCard(std::string& out) { return RecordNoExchangeWrite(out); }
int CMxRecord::WriteExchange(std::string& out) { return RecordNoExchangeWrite(out); }
int CMxRecord::ReadCard(vorn::CTextArchive& ar, std::string& line) { return RecordNoExchangeRead(ar, line); }
int CMxRecord::ReadExchange(vorn::CTextArchive& ar, std::string& line) { return RecordNoExchangeRead(ar, line); }
std::string CMxRecord::GetFieldText(int, int) { return RecordFieldTextEmpty(); }
std::string CMxRecord::GetFieldValue(int) { return RecordFieldValueEmpty(); }
std::string CMxRecord::GetFieldExact(int column) { return GetFieldValue(column); }
int CMxRecord::SetField(int, std::string) { return RecordSetFieldRefused(); }
int CMxRecord::IsEmpty() { return RecordNeverEmpty(); }
int CMxRecord::GetCount() { return RecordCountOne(); }
CellRefusal CMxRecord::RefusalOf(int, const std::string&) { return CellRefusal::none; }

int CMxRecord::WriteExchangeLines(vorn::CTextArchive& ar) {
  std::string out;
  const int result = WriteExchange(out);
  // A result of 0 leaves the archive untouched, even if out was partly filled.
  if (result) ar.Write(out);
  return result;
}

std::string CMxRecord::GetCommentLine() const {
  std::string line = "$" + m_strComment.str();
  // The leading '$' is not a space, so the search succeeds even for a blank comment, which becomes
  // "$".
  size_t end = line.find_last_not_of(' ');
  line.resize(end + 1);
  return line;
}

std::string CMxRecord::GetCommentCard() const {
  std::string card(1, '$');
  card += vorn::ToCp932(m_strComment.str());
  card += '\n';
  return card;
}

void CMxRecord::StoreBase(vorn::CArchive& ar) const {
  ar.WriteInt32(m_nStored);
  // The flag tells the loader whether a string follows; LoadComment reads just the string, so the
  // flag must be consumed before it.
  ar.WriteInt32(m_strComment.empty() ? 0 : 1);
  if (!m_strComment.empty()) ar.WriteString(m_strComment.str());
}

void CMxRecord::LoadComment(vorn::CArchive& ar) { m_strComment = ar.ReadString(); }

// Returns 1 when the comment was changed, 0 when the text is refused or already there, and -1 when
// it is no comment and still has to be handled as a field.
int CMxRecord::ApplyCommentRule(int column, const std::string& text) {
  if (column < 0) {
    if (text == m_strComment) return 0;
    if (!vorn::IsCp932Encodable(text)) return 0;
    m_strComment = text;
    return 1;
  }
  if (column > 0 && IsComment()) return 0;
  if (column == 0 && !text.empty() && text[0] == '$') {
    // For "$abc" with a line end at index 4 this takes 3 characters; with no line end the count is
    // huge and substr clamps it.
    std::string comment = text.substr(1, text.find_first_of("\r\n") - 1);
    if (!vorn::IsCp932Encodable(comment)) return 0;
    m_strComment = comment;
    return 1;
  }
  m_strComment.clear();
  return -1;
}

CellRefusal CMxRecord::CommentRuleRefusal(int column, const std::string& text) const {
  if (column <= 0 || !IsComment()) return CellRefusal::none;
  // Blank text for a comment row gives no refusal, although ApplyCommentRule still returns 0 for
  // it.
  return text.find_first_not_of(" \t\r\n") == std::string::npos ? CellRefusal::none : CellRefusal::commentRow;
}

CMxRecord::CardLine CMxRecord::ReadCardLine(vorn::CTextArchive& ar, std::string& line, std::string_view& data) {
  if (!ar.ReadLineInPlace(data)) {
    line.clear();
    return CardLine::end;
  }
  // The usual case returns without filling line; the caller gets the text through data alone.
  if (!data.empty() && data[0] != '$' && !IsKeywordLine(data)) return CardLine::data;
  line.assign(data);
  if (line.empty()) return CardLine::empty;
  if (IsKeywordLine(line)) return CardLine::nextSection;
  // A bare "$" becomes one space, since StoreBase would record an empty string as no comment.
  m_strComment = line.size() > 1 ? vorn::FromCp932(std::string_view(line).substr(1)) : " ";
  return CardLine::comment;
}

int CMxRecord::ReadCardStart(vorn::CTextArchive& ar, std::string& line, std::string_view& data) {
  switch (ReadCardLine(ar, line, data)) {
    case CardLine::end:
    case CardLine::nextSection: return 0;
    case CardLine::empty:
    case CardLine::comment: return 1;
    case CardLine::data: break;
  }
  // Negative means a data line awaits parsing; 0 and 1 are final results that the caller returns
  // as they are.
  return -1;
}

int CMxRecord::ReadCardStart(vorn::CTextArchive& ar, std::string& line) {
  std::string_view data;
  const int done = ReadCardStart(ar, line, data);
  // Copied for callers that parse from line and reuse it for continuation lines.
  if (done < 0) line.assign(data);
  return done;
}

int RecordNoExchangeWrite(std::string&) { return 0; }
int RecordWriteNothing(std::string&) { return 0; }
// Returns 1 with nothing written, so the row counts as handled, unlike the 0 of the two functions
// before it.
int RecordWriteExchangeSkip(std::string&) { return 1; }
int RecordNoExchangeRead(vorn::CTextArchive&, std::string&) { return 0; }
int RecordReadNothing(vorn::CTextArchive&, std::string&) { return 0; }
int RecordReadExchangeSkip(vorn::CTextArchive&, std::string&) { return 1; }

int RecordReadExchangeLine(vorn::CTextArchive& ar, std::string& line) {
  if (!ar.ReadLine(line)) return 0;
  // A line opening with a quote gives 0 but has already been read, so it remains available only in
  // line.
  return !line.empty() && line[0] == '"' ? 0 : 1;
}

int RecordReadAnyLine(vorn::CTextArchive& ar, std::string& line) { return ar.ReadLine(line) ? 1 : 0; }

std::string RecordFieldTextDefault(CMxRecord& row, int column) { return row.GetFieldValue(column); }
std::string RecordFieldTextEmpty() { return std::string(); }
std::string RecordFieldValueEmpty() { return std::string(); }
int RecordSetFieldRefused() { return 0; }
int RecordSetFieldIgnored() { return 1; }
int RecordNeverEmpty() { return 0; }
int RecordCountOne() { return 1; }

void SerializeInt(vorn::CArchive& ar, int& value) { ar.Serialize(value); }
void SerializeString(vorn::CArchive& ar, std::string& utf8) { ar.Serialize(utf8); }
