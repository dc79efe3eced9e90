#include "records/MxElement.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/ExchangeFields.h"
#include "records/MxRowSeries.h"

using vorn::StrFormat;

// Copies number, property, nodes, End, Inc, region number and comment; not
// the evaluation results, not the links.
const RowLayout<CMxElement>& CMxElement::Layout() {
  using R = CMxElement;
  using C = CardItems<R>;
  static const RowLayout<R> layout{
      .cells = {SeriesCell(&R::m_nNo), NumberCell(&R::m_nProperty), SeriesCell(&R::m_nNodeI),
                SeriesCell(&R::m_nNodeJ), NumberCell(&R::m_nEnd), NumberCell(&R::m_nInc), NumberCell(&R::m_nRegion)},
      // The short card leaves five blanks between Inc and the property number.
      .card = {{{&R::m_nNo, &R::m_nEnd, &R::m_nInc, C::Pad(5, 0), &R::m_nProperty, &R::m_nNodeI, &R::m_nNodeJ}}},
      .stored = FieldsOf<R>(StoredFields<R>::kList),
      .empty = {&R::m_nNo, &R::m_nProperty, &R::m_nNodeI, &R::m_nNodeJ, &R::m_nEnd, &R::m_nInc, &R::m_nRegion},
      .copied = {&R::m_nNo, &R::m_nProperty, &R::m_nNodeI, &R::m_nNodeJ, &R::m_nEnd, &R::m_nInc, &R::m_nRegion},
      .series = {&R::m_nNo, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

// A comment row writes no exchange line: a row commented out of the solver
// text must not come back as a live element.
int CMxElement::WriteExchange(std::string& out) {
  if (IsComment()) return 0;
  const int64_t lines = NumberSeries::ExchangeLines(m_nNo, m_nEnd, m_nInc);
  if (lines < 0) return 0;
  out.clear();
  CardWriter writer(out);
  for (int64_t k = 0; k < lines; ++k) {
    for (int base : {m_nNo, m_nNodeI, m_nNodeJ}) {
      writer.Int64(NumberSeries::Stepped(base, m_nInc, k), 10);
      writer.Char(',');
    }
    writer.Int(m_nProperty, 10);
    writer.LineEnd();
  }
  writer.Finish();
  return 1;
}

int CMxElement::ReadExchange(vorn::CTextArchive& ar, std::string& line) {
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

void CMxElement::SerializeData(vorn::CArchive& ar) {
  SerializeInt(ar, m_nNo);
  ar.Serialize(m_nNodeI);
  ar.Serialize(m_nNodeJ);
  ar.Serialize(m_nProperty);
}

namespace {

using EvalInts = std::array<int, CMxElement::kEvalInts>;
using EvalReals = std::array<double, CMxElement::kEvalReals>;

// The extension record's region and results when its bytes are in the read
// window; false, with nothing read, otherwise. Results that are no number
// are read as not evaluated.
bool ReadExtAtHand(vorn::CArchive& ar, int& region, EvalInts& ints, EvalReals& reals) {
  using A = vorn::CArchive;
  const char* at = ar.AtHand(CMxElement::kExtSize);
  if (!at) return false;
  // Number, region, the integer results, then the real results.
  const char* intsAt = at + 8;
  const char* realsAt = intsAt + 4 * CMxElement::kEvalInts;
  // The number is not used.
  region = A::Int32At(at + 4);
  for (int k = 0; k < CMxElement::kEvalInts; ++k) ints[k] = A::Int32At(intsAt + 4 * k);
  for (int k = 0; k < CMxElement::kEvalReals; ++k) reals[k] = EvalResult(A::DoubleAt(realsAt + 8 * k));
  ar.Skip(CMxElement::kExtSize);
  return true;
}

// Results of all zero bits take no memory; any other bits, a negative zero
// among them, are kept as they are.
void KeepResults(CMxElement& row, const EvalInts& ints, const EvalReals& reals) {
  uint64_t bits = 0;
  for (int value : ints) bits |= static_cast<uint32_t>(value);
  for (double value : reals) bits |= std::bit_cast<uint64_t>(value);
  if (bits == 0) {
    row.m_anEval.Clear();
    row.m_adEval.Clear();
    return;
  }
  row.m_anEval = ints;
  row.m_adEval = reals;
}

}  // namespace

void CMxElement::SerializeExt(vorn::CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt32(m_nNo);
    ar.WriteInt32(m_nRegion);
    for (int value : std::as_const(m_anEval)) ar.WriteInt32(value);
    for (double value : std::as_const(m_adEval)) ar.WriteDouble(value);
    return;
  }
  EvalInts ints;
  EvalReals reals;
  if (!ReadExtAtHand(ar, m_nRegion, ints, reals)) {
    // Field by field, so that a cut record is refused where it stands.
    ar.ReadInt32();
    m_nRegion = ar.ReadInt32();
    ar.ReadInt32s(ints.data(), ints.size());
    for (double& value : reals) value = EvalResult(ar.ReadAnyDouble());
  }
  KeepResults(*this, ints, reals);
}

void CMxElement::InitData() {
  m_nNo = m_nNodeI = m_nNodeJ = m_nProperty = m_nRegion = 0;
  m_anEval.Clear();
  m_adEval.Clear();
  m_nEnd = m_nInc = 0;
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
  const bool valid = row && link >= 1 && link <= kPropertyLinks;
  m_pProperty = valid ? row : nullptr;
  m_nPropertyLink = valid ? link : 0;
}

CMxRecord* CMxElement::GetPropertyLink(int link) const {
  return link != 0 && link == m_nPropertyLink ? m_pProperty : nullptr;
}
