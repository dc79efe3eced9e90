/*
 * Tries texts against a row before they are written, and words the message for one that is
 * refused. CCellEntryCheck keeps a scratch copy that each accepted text changes, so its answers
 * depend on the order of asking. CellRefusalMessage turns the reason into a sentence from a table
 * of formats.
 */
#include "tables/CellRefusal.h"

#include "platform/NumberText.h"

namespace {

struct RefusalText {
  CellRefusal why;
  const char* format;  // row, column title, text, what cannot be done
};

// The formats share one argument order: row, title, text, closing phrase. A new reason needs an
// entry here, or its message comes out empty.
constexpr RefusalText kRefusalTexts[] = {
    {CellRefusal::commentRow, "%d行目はコメント行のため、「%s」に「%s」は%s。"},
    {CellRefusal::outOfRange, "%d行目「%s」の「%s」は扱える数値の範囲を超えるため、%s。"},
    {CellRefusal::notANumber, "%d行目「%s」の「%s」は数値ではないため、%s。"},
    {CellRefusal::notAFlag, "%d行目「%s」の「%s」は0か1ではないため、%s。"},
    {CellRefusal::notWhole, "%d行目「%s」の「%s」は整数ではないため、%s。"},
};

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

CCellEntryCheck::CCellEntryCheck(CDataTable& table, int row)
    : m_table(table), m_nRow(row), m_pScratch(table.ScratchRow(row)) {}

CellRefusal CCellEntryCheck::Ask(int column, const std::string& text) {
  CMxRecord* row = m_pScratch ? m_pScratch.get() : m_table.GetRow(m_nRow);
  // An empty slot in a table without scratch rows has nothing to ask, so the text is taken.
  if (!row) return CellRefusal::none;
  const CellRefusal why = row->RefusalOf(column, text);
  if (why == CellRefusal::none && m_pScratch) m_pScratch->SetField(column, text);
  return why;
}

// Without a scratch row there is nothing to compare, so a change is assumed.
bool CCellEntryCheck::Changes() const { return !m_pScratch || m_table.DiffersFrom(m_nRow, *m_pScratch); }

std::string CellRefusalMessage(const CDataTable& table, int row, int column, const std::string& text,
                               CellRefusal why, CellEntry entry) {
  const char* cannot = entry == CellEntry::typed ? "入力できません" : "貼り付けできません";
  std::string title = Trimmed(table.GetColumnTitle(column));
  // A cell the grid does not show is named by its place (a pasted line may run past the titles).
  if (title.empty()) title = vorn::StrFormat("%d列目", column + 1);
  for (const RefusalText& refusal : kRefusalTexts)
    if (refusal.why == why)
      return vorn::StrFormat(refusal.format, row + 1, title.c_str(), Trimmed(text).c_str(), cannot);
  return std::string();
}
