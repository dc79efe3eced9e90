/*
 * Maps a support row to grid cells, cards, the archive and the solver's exchange text. One layout
 * table drives the cells and the card, while the exchange methods work line by line: writing
 * expands a node series into single-node lines, and reading turns one line into one row. The
 * restraint bits are the shared state, shown as six flags or as six characters.
 */
#include "records/MxSupport.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/ExchangeFields.h"
#include "records/MxRowSeries.h"

using vorn::StrFormat;

namespace {

using R = CMxSupport;

std::string RestraintText(const R& row) { return row.GetRestraintText(); }
void SetRestraint(R& row, std::string_view text) { row.SetRestraintText(text); }

}  // namespace

const RowLayout<CMxSupport>& CMxSupport::Layout() {
  using C = CardItems<R>;
  // The six flag columns share m_nRestraint, so editing one must leave the other bits alone.
  auto bit = [](int b) { return FlagCell(&R::m_nRestraint, b); };
  static const RowLayout<R> layout{
      .cells = {SeriesCell(&R::m_nNode), bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), NumberCell(&R::m_nEnd),
                NumberCell(&R::m_nInc)},
      .card = {{{&R::m_nNode, C::Text(6, RestraintText, SetRestraint), C::Pad(4, 4), &R::m_nEnd, &R::m_nInc}}},
      .stored = {&R::m_nNode, &R::m_nRestraint, &R::m_nEnd, &R::m_nInc},
      .series = {&R::m_nNode, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

// A comment row writes no exchange line: a row commented out of the solver
// text must not come back as a live restraint.
int CMxSupport::WriteExchange(std::string& out) {
  if (IsComment()) return 0;
  const int64_t lines = NumberSeries::ExchangeLines(m_nNode, m_nEnd, m_nInc);
  if (lines < 0) return 0;
  const std::string restraint = GetRestraintText();
  out.clear();
  for (int64_t k = 0; k < lines; ++k)
    out += StrFormat("%10lld,%10s\n", static_cast<long long>(NumberSeries::Stepped(m_nNode, m_nInc, k)), restraint.c_str());
  return 1;
}

int CMxSupport::ReadExchange(vorn::CTextArchive& ar, std::string& line) {
  const int read = ReadExchangeDataLine(ar, line);
  if (read >= 0) return read;
  std::string_view restraint = line;
  m_nNode = vorn::TextToInt(NextExchangeField(restraint));
  // The mask is written right-aligned in ten columns, so its leading blanks must go before
  // characters are matched to bits. The min covers a rest that is all blank, where the search
  // returns npos.
  restraint.remove_prefix(std::min(restraint.find_first_not_of(" \t"), restraint.size()));
  SetRestraintText(restraint);
  // A line names one node, so no series from earlier contents may remain.
  m_nEnd = m_nInc = 0;
  return 1;
}

void CMxSupport::SerializeData(vorn::CArchive& ar) {
  SerializeInt(ar, m_nNode);
  ar.Serialize(m_nRestraint);
}

void CMxSupport::InitData() { m_nNode = m_nRestraint = 0; }

std::string CMxSupport::GetRestraintText() const {
  // The lowest bit comes first: bits 0 to 2 (value 7) give "111000".
  std::string text(kDirections, '0');
  for (int i = 0; i < kDirections; ++i)
    if ((m_nRestraint >> i) & 1) text[i] = '1';
  return text;
}

void CMxSupport::SetRestraintText(std::string_view text) {
  // Old bits are dropped first, and characters past the sixth are ignored.
  m_nRestraint = 0;
  for (int i = 0; i < kDirections && static_cast<size_t>(i) < text.size(); ++i)
    if (text[i] == '1') m_nRestraint |= 1 << i;
}

int CMxSupport::Covers(int node) const {
  return NumberSeries::Upward(m_nNode, m_nEnd, m_nInc).Holds(node) ? 1 : 0;
}

void RecordCopyFourWords(CMxSupport& to, const CMxSupport& from) { to.Copy(from); }
