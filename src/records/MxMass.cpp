/*
 * Converts a nodal mass row between its grid, card and exchange forms. The directions are held as
 * bits of one integer: a card line carries them as decimal digits, an exchange line as six "0" or
 * "1" characters. Writing a card splits the row into one line per direction, and MergeDir can join
 * such rows again. Writing the exchange form splits it by node instead, through one shared
 * generator of lines.
 */
#include "records/MxMass.h"

#include <algorithm>

#include "records/CardFormat.h"
#include "records/ExchangeFields.h"
#include "records/NumberSeries.h"

using vorn::StrFormat;

namespace {

constexpr int kDirectionCount = 6;

// The bits of a card's direction code: each decimal digit d from 1 to 9 sets bit d - 1.
int DirectionBits(int code) {
  int bits = 0;
  // Code 132 yields the digits 2, 3 and 1, which set bits 1, 2 and 0 and give 7. A zero digit is
  // skipped, a repeated one changes nothing, and a negative code sets no bits because its
  // remainders are never positive.
  for (; code != 0; code /= 10) {
    const int digit = code % 10;
    if (digit >= 1) bits |= 1 << (digit - 1);
  }
  return bits;
}

}  // namespace

const RowLayout<CMxMass>& CMxMass::Layout() {
  using R = CMxMass;
  auto bit = [](int b) { return FlagCell(&R::m_nDirs, b); };
  static const RowLayout<R> layout{
      .cells = {SeriesCell(&R::m_nNode), bit(0), bit(1), bit(2), bit(3), bit(4), bit(5),
                RealCell(&R::m_dMass, "%10.4f"), NumberCell(&R::m_nEnd), NumberCell(&R::m_nInc)},
      .stored = FieldsOf<R>(StoredFields<R>::kList),
      .series = {&R::m_nNode, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

int CMxMass::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  out.clear();
  CardWriter card(out);
  const unsigned bits = static_cast<unsigned>(m_nDirs);
  // Goes through the whole integer, not just the six grid directions, because a card digit from 7
  // to 9 sets bits 6 to 8. A value of 5 writes two lines, for directions 1 and 3; a value of 0
  // writes no data line.
  for (int b = 0; b < 32; ++b) {
    if (!((bits >> b) & 1u)) continue;
    card.Int(m_nNode);
    card.Int(m_nEnd);
    card.Int(m_nInc);
    card.Int(b + 1);
    card.Real(m_dMass);
    card.LineEnd();
  }
  card.Finish();
  return 1;
}

int CMxMass::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  std::string_view data;
  // A result of 0 or more means the line is already dealt with and is passed on; a negative one
  // means `data` holds the fields to read.
  if (int done = ReadCardStart(ar, line, data); done >= 0) return done;
  CardCursor cursor(data);
  m_nNode = cursor.Int();
  m_nEnd = cursor.Int();
  m_nInc = cursor.Int();
  m_nDirs = DirectionBits(cursor.Int());
  m_dMass = cursor.Real();
  return 1;
}

// Hands each exchange line of the row to `put`, one per generated node in
// ascending order; returns WriteExchange's result.
template <class Put>
int CMxMass::ForEachExchangeLine(Put put) const {
  // Direction and mass are the same for each node, so this part of the line is built once, before
  // the loop.
  std::string tail(1, ',');
  tail += GetDirText();
  tail += ',';
  tail += vorn::FormatExp3(m_dMass, 15, 6);
  tail += '\n';
  std::string text;
  auto line = [&](int64_t node) {
    text.clear();
    {
      // The writer has its own block so that it is finished and gone before `text` is handed to
      // `put`.
      CardWriter writer(text);
      writer.Int64(node, 10);
      writer.Text(tail);
      writer.Finish();
    }
    put(text);
  };
  // A negative count hands out no line and returns 0; a count of 0 also hands out none but returns
  // 1.
  const int64_t count = NumberSeries::ExchangeLines(m_nNode, m_nEnd, m_nInc);
  if (count < 0) return 0;
  for (int64_t k = 0; k < count; ++k) line(NumberSeries::Stepped(m_nNode, m_nInc, k));
  return 1;
}

int CMxMass::WriteExchange(std::string& out) {
  // Appends to `out` without clearing it, unlike WriteCard.
  return ForEachExchangeLine([&out](const std::string& line) { out += line; });
}

int CMxMass::WriteExchangeLines(vorn::CTextArchive& ar) {
  // Writes each line as it is made, so a long series is never gathered in one string.
  return ForEachExchangeLine([&ar](const std::string& line) { ar.Write(line); });
}

int CMxMass::ReadExchange(vorn::CTextArchive& ar, std::string& line) {
  const int read = ReadExchangeDataLine(ar, line);
  if (read >= 0) return read;
  std::string_view rest = line;
  m_nNode = vorn::TextToInt(NextExchangeField(rest));
  std::string_view dirs = NextExchangeField(rest);
  // For a field of blanks only, the search gives npos; the minimum limits it to the field's
  // length, which leaves an empty text and no directions.
  dirs.remove_prefix(std::min(dirs.find_first_not_of(' '), dirs.size()));
  m_nDirs = 0;
  // "101000" sets bits 0 and 2 and gives 5. Characters after the sixth are ignored.
  for (size_t b = 0; b < dirs.size() && b < kDirectionCount; ++b)
    if (dirs[b] == '1') m_nDirs |= 1 << b;
  m_dMass = FileReal(NextExchangeField(rest));
  // An exchange line names a single node, so a series left from earlier contents must go.
  m_nEnd = m_nInc = 0;
  return 1;
}

int CMxMass::MergeDir(const CMxMass* next) {
  if (!next || IsComment() || next->IsComment()) return 0;
  // The masses must be exactly equal, as must the node series. Rows with bits 1 and 4 then become
  // one row with 5; `next` itself is not changed, so dropping it is up to the caller.
  if (next->m_nNode != m_nNode || next->m_dMass != m_dMass || next->m_nEnd != m_nEnd || next->m_nInc != m_nInc)
    return 0;
  m_nDirs |= next->m_nDirs;
  return 1;
}

std::string CMxMass::GetDirText() const {
  std::string text;
  // Bit 0 comes first, the order ReadExchange expects; bits above the sixth do not appear.
  for (int b = 0; b < kDirectionCount; ++b) text += (m_nDirs >> b) & 1 ? '1' : '0';
  return text;
}

void CMxOldNodeForce::Serialize(vorn::CArchive& ar) {
  CMxMass::Serialize(ar);
  // The extra integer follows the mass fields in the archive, so the base call has to come first.
  ar.Serialize(m_nLegacy);
}

void CMxOldNodeForce::Copy(const CMxOldNodeForce& o) {
  CMxMass::Copy(o);
  m_nLegacy = o.m_nLegacy;
}
