#include "records/MxNdEqual.h"

#include "records/CardFormat.h"
#include "records/MxRowFields.h"

namespace {

const CellField<CMxNdEqual> kCells[] = {
    {&CMxNdEqual::m_nMaster, CellKind::series},
    {&CMxNdEqual::m_nFlags, CellKind::flag, 0},
    {&CMxNdEqual::m_nFlags, CellKind::flag, 1},
    {&CMxNdEqual::m_nFlags, CellKind::flag, 2},
    {&CMxNdEqual::m_nFlags, CellKind::flag, 3},
    {&CMxNdEqual::m_nFlags, CellKind::flag, 4},
    {&CMxNdEqual::m_nFlags, CellKind::flag, 5},
    {&CMxNdEqual::m_nSlave, CellKind::number},
    {&CMxNdEqual::m_nEnd, CellKind::number},
    {&CMxNdEqual::m_nInc, CellKind::number},
};

}  // namespace

int CMxNdEqual::WriteCard(std::string& out) {
  out = IsComment() ? GetCommentCard() : IntCardLine({m_nMaster, m_nEnd, m_nInc, m_nSlave, GetDirectionDigits()});
  return 1;
}

int CMxNdEqual::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  m_nMaster = IntCardField(line, 0);
  m_nEnd = IntCardField(line, 1);
  m_nInc = IntCardField(line, 2);
  m_nSlave = IntCardField(line, 3);
  // All six directions, 123456, overflow the five characters of the short
  // layout by one: the last field is read with that sixth character.
  SetDirectionDigits(g_bLongFormat ? IntCardField(line, 4) : CardInt(line, {20, 6}));
  return 1;
}

std::string CMxNdEqual::GetFieldText(int column, int item) { return CellText(*this, kCells, column, item); }

std::string CMxNdEqual::GetFieldValue(int column) { return CellText(*this, kCells, column, 0); }

int CMxNdEqual::SetField(int column, std::string text) {
  const int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  return SetCellText(*this, kCells, column, text);
}

// End, Inc, the slave node and the flags are not looked at.
int CMxNdEqual::IsEmpty() { return m_nMaster == 0 && !IsComment(); }

void CMxNdEqual::SerializeData(CArchive& ar) {
  SerializeInt(ar, m_nMaster);
  ar.Serialize(m_nEnd);
  ar.Serialize(m_nInc);
  ar.Serialize(m_nSlave);
  ar.Serialize(m_nFlags);
}

void CMxNdEqual::InitData() { m_nMaster = m_nEnd = m_nInc = m_nSlave = m_nFlags = 0; }

void CMxNdEqual::Copy(const CMxNdEqual& o) {
  m_nMaster = o.m_nMaster;
  m_nEnd = o.m_nEnd;
  m_nInc = o.m_nInc;
  m_nSlave = o.m_nSlave;
  m_nFlags = o.m_nFlags;
  m_strComment = o.m_strComment;
}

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
