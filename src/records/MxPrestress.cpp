/*
 * Keeps a fiber section's initial stress as one value or as a list of entries, and moves it
 * between card and archive. The sign of m_nKind tells blocks from rebar groups and its magnitude
 * is the entry count, so both writers take the count from m_aEntries rather than trust the field.
 * Both readers append through AddStress without clearing, and so expect a row with no entries.
 */
#include "records/MxPrestress.h"

#include <algorithm>
#include <cstdlib>

#include "records/NumberSeries.h"

namespace {

// Entries on the first line after the integers, and on each further line.
constexpr int kFirstLineEntries = 3;
constexpr int kFurtherLineEntries = 4;

void ReadEntry(CMxPrestress& row, CardCursor& cursor) {
  // Read into a local first, because the order in which call arguments are evaluated is
  // unspecified and the stress precedes the part number.
  const double stress = cursor.Real();
  row.AddStress(cursor.Int(), stress);
}

}  // namespace

const RowLayout<CMxPrestress>& CMxPrestress::Layout() {
  using R = CMxPrestress;
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nLset), SeriesCell(&R::m_nElem), RealCell(&R::m_dPstre, "%10.4f"),
                NumberCell(&R::m_nEnd), NumberCell(&R::m_nInc)},
      // The leading integers; the stress entries follow in a form of their own.
      .card = {{{&R::m_nLset, &R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_nKind}}},
      .empty = {&R::m_nLset, &R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_dPstre},
      .series = {&R::m_nElem, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

void CMxPrestress::NormaliseKind() {
  const int count = GetStressCount();
  // Only the sign survives: kind -5 with three entries becomes -3, and any kind with no entries
  // becomes 0, the whole-section form.
  m_nKind = m_nKind < 0 ? -count : count;
}

int CMxPrestress::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  NormaliseKind();
  out.clear();
  CardWriter card(out);
  WriteLineFields(*this, Layout().card[0], card);
  if (m_nKind == 0) {
    card.Real(m_dPstre);
    card.LineEnd();
    card.Finish();
    return 1;
  }
  for (int i = 0; i < GetStressCount(); ++i) {
    // Breaks fall before indexes 3, 7, 11 and so on, giving a first line of three entries and
    // further lines of up to four.
    if (i % kFurtherLineEntries == kFirstLineEntries) card.LineEnd();
    card.Real(m_aEntries[i].m_dStress);
    card.Int(m_aEntries[i].m_nPart);
  }
  card.LineEnd();
  card.Finish();
  return 1;
}

int CMxPrestress::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  std::string_view data;
  if (int done = ReadCardStart(ar, line, data); done >= 0) return done;
  CardCursor cursor(data);
  cursor.Read(*this, Layout().card[0]);
  // The whole-section stress stands where the first entry's stress does.
  m_dPstre = CardCursor(cursor).Real();
  // Widened before taking the magnitude, since the lowest 32-bit integer has no positive 32-bit
  // counterpart.
  const int64_t wanted = std::llabs(static_cast<int64_t>(m_nKind));
  int64_t added = 0;
  for (; added < std::min<int64_t>(wanted, kFirstLineEntries); ++added) ReadEntry(*this, cursor);
  // The division matches the writer's breaks: 3 entries need 0 further lines, 4 to 7 need one, 8
  // need two.
  for (int64_t lines = wanted / kFurtherLineEntries; lines > 0; --lines) {
    do {
      if (!ar.ReadLine(line)) return 0;
    } while (!line.empty() && line[0] == '$');
    if (IsKeywordLine(line)) return 0;
    CardCursor further(line);
    for (int k = 0; k < kFurtherLineEntries && added < wanted; ++k, ++added) ReadEntry(*this, further);
  }
  return 1;
}

void CMxPrestress::Serialize(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  ar.Serialize(m_nLset);
  ar.Serialize(m_nElem);
  if (ar.IsStoring()) {
    int count = GetStressCount();
    // The signed count is worked out here without changing m_nKind, so storing leaves the row as
    // it was.
    ar.WriteInt32(m_nKind < 0 ? -count : count);
    for (CMxPrstEntry& entry : m_aEntries) {
      ar.WriteDouble(entry.m_dStress);
      ar.WriteInt32(entry.m_nPart);
    }
  } else {
    m_nKind = ar.ReadInt32();
    const int64_t count = std::llabs(static_cast<int64_t>(m_nKind));
    // Checked before the loop, with 12 bytes for each entry: an 8-byte stress and a 4-byte part
    // number.
    ar.CheckCount(count, 12, "initial-stress entry");
    for (int64_t i = 0; i < count; ++i) {
      const double stress = ar.ReadDouble();
      AddStress(ar.ReadInt32(), stress);
    }
  }
  ar.Serialize(m_nEnd);
  ar.Serialize(m_nInc);
  ar.Serialize(m_dPstre);
}

void CMxPrestress::Copy(const CMxPrestress& o) {
  m_strComment = o.m_strComment;
  m_nLset = o.m_nLset;
  m_nElem = o.m_nElem;
  m_nKind = o.m_nKind;
  m_nEnd = o.m_nEnd;
  m_nInc = o.m_nInc;
  m_dPstre = o.m_dPstre;
  m_aEntries = o.m_aEntries;
}

int CMxPrestress::AddStress(int part, double stress) {
  m_aEntries.push_back({part, stress});
  return 1;
}

const CMxPrstEntry* CMxPrestress::GetStress(int i) const {
  // Tested first because front() on an empty vector is undefined. The returned pointer lasts only
  // until an entry is added or the list is cleared.
  if (m_aEntries.empty()) return nullptr;
  if (i <= 0) return &m_aEntries.front();
  return i < GetStressCount() ? &m_aEntries[i] : nullptr;
}

CMxPrstEntry* CMxPrestress::GetStress(int i) {
  return const_cast<CMxPrstEntry*>(static_cast<const CMxPrestress&>(*this).GetStress(i));
}

int CMxPrestress::CoversElement(int e) const {
  return NumberSeries::Toward(m_nElem, m_nEnd, m_nInc).Holds(e) ? 1 : 0;
}
