/*
 * Gives a load case row one layout for its grid cells, card field and stored values, and lets the
 * list count and search its rows. The card form is a fixed-width field without a line end, so that
 * several can stand side by side on a line.
 */
#include "tables/LoadCaseTable.h"

const RowLayout<CMxLoadCase>& CMxLoadCase::Layout() {
  using R = CMxLoadCase;
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nCase), OnOffCell(&R::m_nMethod).ShownWhile(&R::m_nCase), NumberCell(&R::m_nSteps)},
      // Case, a one-character method and the steps: ten characters short, twenty long.
      .card = {{{&R::m_nCase, CardItem<R>(&R::m_nMethod).Widths(1, 1), CardItem<R>(&R::m_nSteps).Widths(4, 9)}}},
      .stored = {&R::m_nCase, &R::m_nMethod, &R::m_nSteps},
  };
  return layout;
}

int CMxLoadCase::FieldWidth() { return LineWidth(Layout().card[0]); }

int CMxLoadCase::WriteCard(std::string& out) {
  out.clear();
  if (IsComment()) return 0;
  WriteLineFields(*this, Layout().card[0], out);
  return 1;
}

int CMxLoadCase::ReadCard(vorn::CTextArchive&, std::string& line) {
  ReadLineFields(*this, Layout().card[0], line);
  return 1;
}

CLoadCaseTable::CLoadCaseTable() {
  m_strKeyword = "";
  SetColumns({"荷重ケース", "計算方法", "荷重ｽﾃｯﾌﾟ数"}, {12, 10, 12});
}

int CLoadCaseTable::CountCards() const {
  int count = 0;
  std::string field;
  for (int i = 0; i < GetRowCount(); ++i) {
    CMxLoadCase* row = At(i);
    // These are the tests of CMxAnalysis::WriteCard, which puts this count on the card ahead of
    // the fields it writes.
    if (row && !row->IsEmpty() && !row->IsComment() && row->WriteCard(field) == 1) ++count;
  }
  return count;
}

int CLoadCaseTable::HasLoadStep(int loadCase, int steps) const {
  for (int i = 0; i < GetRowCount(); ++i) {
    CMxLoadCase* row = At(i);
    if (!row || row->IsComment() || row->IsEmpty()) continue;
    // A row also covers smaller step numbers: with m_nSteps 10 it answers 1 for steps 4, but is
    // passed over for steps 11.
    if (row->m_nCase == loadCase && row->m_nSteps >= steps) return 1;
  }
  return 0;
}
