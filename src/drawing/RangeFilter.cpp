/*
 * Turns typed text such as "1-10;!30-40" into entries and tests numbers against them. Parse cuts
 * the cleaned text at semicolons and ParseToken reads each piece. Match then tries the stored
 * entries through Matches, so it answers for the text parsed last.
 */
#include "drawing/RangeFilter.h"

#include <cctype>
#include <cstdlib>

#include "platform/NumberText.h"

namespace drawing {

namespace {

// Leading white space, an optional sign, then digits; 0 when there are none.
int ReadInt(const std::string& text, size_t pos) {
  if (pos >= text.size()) return 0;
  return static_cast<int>(std::strtol(text.c_str() + pos, nullptr, 10));
}

RangeFilter::Entry ParseToken(const std::string& token) {
  RangeFilter::Entry entry;
  size_t pos = 0;
  if (token[0] == '!' && token.size() > 1) {
    entry.include = false;
    pos = 1;
  }
  if (token.size() == 1 && token[0] == '!') return entry;
  if (pos < token.size() && token[pos] == '%') {
    size_t end = pos + 1;
    while (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end]))) ++end;
    if (end == pos + 1 && pos + 1 >= token.size()) return entry;
    entry.digits = static_cast<int>(end - pos - 1);
    entry.high = entry.digits ? static_cast<int>(std::strtol(token.substr(pos + 1, entry.digits).c_str(), nullptr, 10)) : 0;
    entry.low = 0;
    return entry;
  }
  const size_t dash = token.find('-');
  // A dash at pos leaves the lower end open: "-5" gives low -1, high 5. Otherwise reading stops at
  // the dash, so "10-" gives low 10, high -1.
  entry.low = (dash != std::string::npos && dash <= pos) ? -1 : ReadInt(token, pos);
  if (dash == std::string::npos)
    entry.high = entry.low;
  else if (dash + 1 == token.size())
    entry.high = -1;
  else
    entry.high = ReadInt(token, dash + 1);
  return entry;
}

bool Matches(const RangeFilter::Entry& e, int n) {
  if (e.digits > 0) {
    // For "%05" power is 100 and high 5: 105 matches, but 5 is below power / 10 and does not.
    long long power = 1;
    // The bound keeps power from overflowing on a long suffix.
    for (int i = 0; i < e.digits && power <= 10000000000LL; ++i) power *= 10;
    return n >= power / 10 && n % power == e.high;
  }
  return (e.low <= n && n <= e.high) || (e.low < 0 && n <= e.high) || (e.low <= n && e.high < 0);
}

}  // namespace

void RangeFilter::Parse(const std::string& typed) {
  m_entries.clear();
  m_nExclusions = 0;
  // Typed through an input method, the list may come full-width ("１－５；！７").
  const std::string text = vorn::TypedNumberText(typed, "-!%;");
  std::string compact;
  for (char c : text)
    if (c != ' ') compact += c;
  size_t start = 0;
  while (start <= compact.size()) {
    size_t end = compact.find(';', start);
    if (end == std::string::npos) end = compact.size();
    // Skips empty pieces, as in "1;;2"; ParseToken reads token[0] and needs at least one
    // character.
    if (end > start) {
      Entry entry = ParseToken(compact.substr(start, end - start));
      if (!entry.include) ++m_nExclusions;
      m_entries.push_back(entry);
    }
    start = end + 1;
  }
}

bool RangeFilter::Match(int number, bool include) const {
  // With no entries even an exclusion query matches, so IsVisible tests for that first.
  if (m_entries.empty()) return true;
  for (const Entry& e : m_entries)
    if (e.include == include && Matches(e, number)) return true;
  return false;
}

}  // namespace drawing
