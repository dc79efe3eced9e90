#include "records/MxSupport.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/ExchangeFields.h"
#include "records/MxRowFields.h"
#include "records/NumberSeries.h"

using vorn::StrFormat;

namespace {

// Node, restraint text, (four blanks), End, Inc.
const CardLayouts kLayouts = {
    {"%5d%6s    %5d%5d\n", {{0, 5}, {5, 6}, {15, 5}, {20, 5}}},
    {"%10d%6s    %10d%10d\n", {{0, 10}, {10, 6}, {20, 10}, {30, 10}}},
};

const CellField<CMxSupport> kCells[] = {
    {&CMxSupport::m_nNode, CellKind::series},
    {&CMxSupport::m_nRestraint, CellKind::flag, 0},
    {&CMxSupport::m_nRestraint, CellKind::flag, 1},
    {&CMxSupport::m_nRestraint, CellKind::flag, 2},
    {&CMxSupport::m_nRestraint, CellKind::flag, 3},
    {&CMxSupport::m_nRestraint, CellKind::flag, 4},
    {&CMxSupport::m_nRestraint, CellKind::flag, 5},
    {&CMxSupport::m_nEnd, CellKind::number},
    {&CMxSupport::m_nInc, CellKind::number},
};

}  // namespace

int CMxSupport::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  out = StrFormat(kLayouts.Current().intFormat, m_nNode, GetRestraintText().c_str(), m_nEnd, m_nInc);
  return 1;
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

int CMxSupport::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  const CardLayout& layout = kLayouts.Current();
  m_nNode = CardInt(line, layout[0]);
  SetRestraintText(CardField(line, layout[1]));
  m_nEnd = CardInt(line, layout[2]);
  m_nInc = CardInt(line, layout[3]);
  return 1;
}

int CMxSupport::ReadExchange(CTextArchive& ar, std::string& line) {
  const int read = ReadExchangeDataLine(ar, line);
  if (read >= 0) return read;
  std::string_view restraint = line;
  m_nNode = vorn::TextToInt(NextExchangeField(restraint));
  restraint.remove_prefix(std::min(restraint.find_first_not_of(" \t"), restraint.size()));
  SetRestraintText(restraint);
  m_nEnd = m_nInc = 0;
  return 1;
}

std::string CMxSupport::GetFieldText(int column, int item) { return CellText(*this, kCells, column, item); }

std::string CMxSupport::GetFieldValue(int column) { return CellText(*this, kCells, column, 0); }

int CMxSupport::SetField(int column, std::string text) {
  const int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  return SetCellText(*this, kCells, column, text);
}

int CMxSupport::IsEmpty() { return m_nNode == 0 && m_nRestraint == 0 && m_nEnd == 0 && m_nInc == 0 && !IsComment(); }

int CMxSupport::GetCount() { return NumberSeries::Generated(m_nNode, m_nEnd, m_nInc).CountInt(); }

void CMxSupport::SerializeData(CArchive& ar) {
  SerializeInt(ar, m_nNode);
  ar.Serialize(m_nRestraint);
}

void CMxSupport::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeData(ar);
  ar.Serialize(m_nEnd);
  ar.Serialize(m_nInc);
}

void CMxSupport::InitData() { m_nNode = m_nRestraint = 0; }

std::string CMxSupport::GetRestraintText() const {
  std::string text(kDirections, '0');
  for (int i = 0; i < kDirections; ++i)
    if ((m_nRestraint >> i) & 1) text[i] = '1';
  return text;
}

void CMxSupport::SetRestraintText(std::string_view text) {
  m_nRestraint = 0;
  for (int i = 0; i < kDirections && static_cast<size_t>(i) < text.size(); ++i)
    if (text[i] == '1') m_nRestraint |= 1 << i;
}

int CMxSupport::Covers(int node) const {
  return NumberSeries::Upward(m_nNode, m_nEnd, m_nInc).Holds(node) ? 1 : 0;
}

void RecordCopyFourWords(CMxSupport& to, const CMxSupport& from) {
  to.m_nNode = from.m_nNode;
  to.m_nRestraint = from.m_nRestraint;
  to.m_nEnd = from.m_nEnd;
  to.m_nInc = from.m_nInc;
  to.SetComment(from.GetComment());
}
