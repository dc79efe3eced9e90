#include "records/MxElement.h"

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/ExchangeFields.h"
#include "records/MxRowFields.h"
#include "records/NumberSeries.h"

using vorn::StrFormat;

namespace {

// Number, End, Inc, property number, i node, j node; the short card leaves
// five blanks between Inc and the property number.
const CardLayouts kLayouts = {
    {"%5d%5d%5d     %5d%5d%5d\n", {{0, 5}, {5, 5}, {10, 5}, {20, 5}, {25, 5}, {30, 5}}},
    {"%10d%10d%10d%10d%10d%10d\n", {{0, 10}, {10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}}},
};

const CellField<CMxElement> kCells[] = {
    {&CMxElement::m_nNo, CellKind::series},     {&CMxElement::m_nProperty, CellKind::number},
    {&CMxElement::m_nNodeI, CellKind::series},  {&CMxElement::m_nNodeJ, CellKind::series},
    {&CMxElement::m_nEnd, CellKind::number},    {&CMxElement::m_nInc, CellKind::number},
    {&CMxElement::m_nRegion, CellKind::number},
};

}  // namespace

int CMxElement::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  out = StrFormat(kLayouts.Current().intFormat, m_nNo, m_nEnd, m_nInc, m_nProperty, m_nNodeI, m_nNodeJ);
  return 1;
}

// A comment row writes no exchange line: a row commented out of the solver
// text must not come back as a live element.
int CMxElement::WriteExchange(std::string& out) {
  if (IsComment()) return 0;
  const int64_t lines = NumberSeries::ExchangeLines(m_nNo, m_nEnd, m_nInc);
  if (lines < 0) return 0;
  out.clear();
  for (int64_t k = 0; k < lines; ++k)
    out += StrFormat("%10lld,%10lld,%10lld,%10d\n", static_cast<long long>(NumberSeries::Stepped(m_nNo, m_nInc, k)),
                     static_cast<long long>(NumberSeries::Stepped(m_nNodeI, m_nInc, k)),
                     static_cast<long long>(NumberSeries::Stepped(m_nNodeJ, m_nInc, k)), m_nProperty);
  return 1;
}

int CMxElement::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  const CardLayout& layout = kLayouts.Current();
  m_nNo = CardInt(line, layout[0]);
  m_nEnd = CardInt(line, layout[1]);
  m_nInc = CardInt(line, layout[2]);
  m_nProperty = CardInt(line, layout[3]);
  m_nNodeI = CardInt(line, layout[4]);
  m_nNodeJ = CardInt(line, layout[5]);
  return 1;
}

int CMxElement::ReadExchange(CTextArchive& ar, std::string& line) {
  const int read = ReadExchangeDataLine(ar, line);
  if (read >= 0) return read;
  std::string_view rest = line;
  m_nNo = vorn::TextToInt(NextExchangeValue(rest));
  m_nNodeI = vorn::TextToInt(NextExchangeValue(rest));
  m_nNodeJ = vorn::TextToInt(NextExchangeValue(rest));
  m_nProperty = vorn::TextToInt(NextExchangeValue(rest));
  m_nEnd = m_nInc = 0;
  return 1;
}

std::string CMxElement::GetFieldText(int column, int item) { return CellText(*this, kCells, column, item); }

std::string CMxElement::GetFieldValue(int column) { return CellText(*this, kCells, column, 0); }

int CMxElement::SetField(int column, std::string text) {
  const int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  return SetCellText(*this, kCells, column, text);
}

int CMxElement::IsEmpty() {
  return m_nNo == 0 && m_nProperty == 0 && m_nNodeI == 0 && m_nNodeJ == 0 && m_nEnd == 0 && m_nInc == 0 &&
         m_nRegion == 0 && !IsComment();
}

int CMxElement::GetCount() { return NumberSeries::Generated(m_nNo, m_nEnd, m_nInc).CountInt(); }

void CMxElement::SerializeData(CArchive& ar) {
  SerializeInt(ar, m_nNo);
  ar.Serialize(m_nNodeI);
  ar.Serialize(m_nNodeJ);
  ar.Serialize(m_nProperty);
}

void CMxElement::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeData(ar);
  ar.Serialize(m_nEnd);
  ar.Serialize(m_nInc);
}

void CMxElement::SerializeExt(CArchive& ar) {
  int number = m_nNo;
  ar.Serialize(number);
  ar.Serialize(m_nRegion);
  for (int& value : m_anEval) ar.Serialize(value);
  for (double& value : m_adEval) ar.Serialize(value);
}

void CMxElement::InitData() {
  m_nNo = m_nNodeI = m_nNodeJ = m_nProperty = m_nRegion = 0;
  m_anEval.fill(0);
  m_adEval.fill(0.0);
  m_nEnd = m_nInc = 0;
}

void CMxElement::Copy(const CMxElement& o) {
  m_nNo = o.m_nNo;
  m_nProperty = o.m_nProperty;
  m_nNodeI = o.m_nNodeI;
  m_nNodeJ = o.m_nNodeJ;
  m_nEnd = o.m_nEnd;
  m_nInc = o.m_nInc;
  m_nRegion = o.m_nRegion;
  m_strComment = o.m_strComment;
}

int CMxElement::* const CMxElement::kNodeFields[2] = {&CMxElement::m_nNodeI, &CMxElement::m_nNodeJ};

int CMxElement::UsesNode(int node) const { return SeriesUsesNode(*this, kNodeFields, node) ? 1 : 0; }

int CMxElement::Covers(int number) const {
  if (IsComment()) return 0;
  return NumberSeries::Upward(m_nNo, m_nEnd, m_nInc).Holds(number) ? 1 : 0;
}

int CMxElement::GetNumberAt(int k) const {
  const NumberSeries series = NumberSeries::Toward(m_nNo, m_nEnd, m_nInc);
  return k >= 0 && k < series.Count() ? static_cast<int>(series.Item(k)) : 0;
}

void CMxElement::BindProperty(int link, CMxRecord* row) {
  m_apProperty.fill(nullptr);
  if (row && link >= 1 && link <= kPropertyLinks) m_apProperty[link - 1] = row;
}

CMxRecord* CMxElement::GetPropertyLink(int link) const {
  return link >= 1 && link <= kPropertyLinks ? m_apProperty[link - 1] : nullptr;
}
