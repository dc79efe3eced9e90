#include "records/MxProperty.h"

#include "platform/Codec.h"

int CMxProperty::WriteExchange(std::string& out) { return RecordWriteExchangeSkip(out); }
int CMxProperty::ReadExchange(CTextArchive& ar, std::string& line) { return RecordReadExchangeSkip(ar, line); }
std::string CMxProperty::GetFieldText(int column, int) { return RecordFieldTextDefault(*this, column); }
std::string CMxProperty::GetFieldValue(int) { return RecordFieldValueEmpty(); }
int CMxProperty::SetField(int, std::string) { return RecordSetFieldIgnored(); }
int CMxProperty::GetCount() { return RecordCountOne(); }

int RecordPrintLines3() { return 3; }
int RecordPrintLines4() { return 4; }

PropertyCardStart ReadPropertyFirstLine(CMxRecord& row, CTextArchive& ar, std::string& line, std::string& card) {
  if (!ar.ReadLine(line)) return PropertyCardStart::stop;
  if (line.empty()) return PropertyCardStart::emptyLine;
  if (line[0] == '/') return PropertyCardStart::stop;
  card = std::move(line);
  line.clear();
  while (!card.empty() && card[0] == '$') {
    line += card;
    if (!ar.ReadLine(card)) {
      line.clear();
      return PropertyCardStart::stop;
    }
  }
  // Several name lines join without a separator, the later ones keeping their "$".
  if (!line.empty()) row.SetComment(vorn::FromCp932(std::string_view(line).substr(1)));
  if (!card.empty() && card[0] == '/') {
    line = card;
    return PropertyCardStart::stop;
  }
  return PropertyCardStart::data;
}

bool ReadPropertyNextLine(CTextArchive& ar, std::string& line) {
  do {
    if (!ar.ReadLine(line)) return false;
  } while (!line.empty() && line[0] == '$');
  return line.empty() || line[0] != '/';
}
