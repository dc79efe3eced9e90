#include "records/MxNdEqual.h"

#include "records/CardFormat.h"

const RowLayout<CMxNdEqual>& CMxNdEqual::Layout() {
  using R = CMxNdEqual;
  auto bit = [](int b) { return FlagCell(&R::m_nFlags, b); };
  static const RowLayout<R> layout{
      .cells = {SeriesCell(&R::m_nMaster), bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), NumberCell(&R::m_nSlave),
                NumberCell(&R::m_nEnd), NumberCell(&R::m_nInc)},
      // The direction digits follow in a form of their own.
      .card = {{{&R::m_nMaster, &R::m_nEnd, &R::m_nInc, &R::m_nSlave}}},
      .stored = {&R::m_nMaster, &R::m_nEnd, &R::m_nInc, &R::m_nSlave, &R::m_nFlags},
      // End, Inc, the slave node and the flags are not looked at.
      .empty = {&R::m_nMaster},
      .series = {&R::m_nMaster, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

int CMxNdEqual::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  out.clear();
  WriteLineFields(*this, Layout().card[0], out);
  out += CardIntField(GetDirectionDigits()) + "\n";
  return 1;
}

int CMxNdEqual::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  const LineLayout<CMxNdEqual>& leading = Layout().card[0];
  ReadLineFields(*this, leading, line);
  // All six directions, 123456, overflow the five characters of the short
  // layout by one: the last field is read with that sixth character.
  SetDirectionDigits(CardInt(line, {LineWidth(leading), g_bLongFormat ? 10 : 6}));
  return 1;
}

void CMxNdEqual::SerializeData(vorn::CArchive& ar) { SerializeFields(ar, *this, Layout().stored); }

void CMxNdEqual::InitData() { ClearFields(*this, Layout().stored); }

int CMxNdEqual::GetDirectionDigits() const {
  int digits = 0;
  for (int d = 1; d <= kDirections; ++d)
    if ((m_nFlags >> (d - 1)) & 1) digits = digits * 10 + d;
  return digits;
}

void CMxNdEqual::SetDirectionDigits(int digits) {
  m_nFlags = 0;
  for (; digits > 0; digits /= 10) {
    const int d = digits % 10;
    if (d > 0) m_nFlags |= 1 << (d - 1);
  }
}
