#include "records/RowLayout.h"

#include <cctype>
#include <cmath>

#include "platform/Codec.h"

namespace {

// True when the text after blanks and a sign begins with the word.
bool BeginsWithWord(std::string_view text, std::string_view word) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (text.size() - i < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(text[i + k])) != word[k]) return false;
  return true;
}

}  // namespace

std::string IntCellText(int value) { return value ? vorn::StrFormat("%d", value) : std::string(); }

std::string FlagCellText(int bits, int bit) { return (bits >> bit) & 1 ? "1" : "0"; }

void SetFlagBit(int& bits, int bit, std::string_view text) {
  if (!text.empty() && text[0] == '1')
    bits |= 1 << bit;
  else
    bits &= ~(1 << bit);
}

int ParseCellInt(std::string_view text) { return vorn::TextToInt(text); }

bool ParseCellReal(std::string_view text, double& value) {
  double parsed = 0.0;
  if (vorn::ReadLeadingReal(text, parsed)) {
    if (!std::isfinite(parsed)) return false;
  } else if (BeginsWithWord(text, "inf") || BeginsWithWord(text, "nan")) {
    // A word such as "inf" or "nan" has no digits and reads as 0.
    return false;
  }
  value = parsed;
  return true;
}

NamedCardStart ReadNamedCardStart(CMxRecord& row, vorn::CTextArchive& ar, std::string& line, std::string& card) {
  if (!ar.ReadLine(line)) return NamedCardStart::stop;
  if (line.empty()) return NamedCardStart::emptyLine;
  if (IsKeywordLine(line)) return NamedCardStart::stop;
  card = std::move(line);
  line.clear();
  while (!card.empty() && card[0] == '$') {
    line += card;
    if (!ar.ReadLine(card)) {
      line.clear();
      return NamedCardStart::stop;
    }
  }
  // Several name lines join without a separator, the later ones keeping their "$".
  if (!line.empty()) row.SetComment(vorn::FromCp932(std::string_view(line).substr(1)));
  if (IsKeywordLine(card)) {
    line = card;
    return NamedCardStart::stop;
  }
  return NamedCardStart::data;
}

bool ReadNextCardLine(vorn::CTextArchive& ar, std::string& line, std::string_view& data) {
  do {
    if (!ar.ReadLineInPlace(data)) {
      line.clear();
      return false;
    }
  } while (!data.empty() && data[0] == '$');
  if (!IsKeywordLine(data)) return true;
  line.assign(data);
  return false;
}

bool ReadNextCardLine(vorn::CTextArchive& ar, std::string& line) {
  std::string_view data;
  const bool more = ReadNextCardLine(ar, line, data);
  if (more) line.assign(data);
  return more;
}
