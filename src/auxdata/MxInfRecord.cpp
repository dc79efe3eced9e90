/*
 * Holds one row of an influence-line table and serves its grid cells. Each kind has a descriptor
 * whose fixed cells point into shared int, real and text slots; columns past those cells go to
 * growable lists, which only the skelton and line kinds have. Reading a cell leaves the lists as
 * they are, while setting one enlarges them as far as the entry needs. RefusalOf has to pass a
 * text before SetCell or SetListCell parses it. The descriptor also decides when a row is empty
 * and how many items it stands for.
 */
#include "auxdata/MxInfRecord.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/NumberText.h"
#include "records/RowLayout.h"

using vorn::StrFormat;

namespace {

constexpr int N = kInfIdWidth;

// The third value matters only for reals; CellText hands ints to IntCellText without looking at
// it.
constexpr InfCell Int(int slot) { return {InfCell::integer, slot, kInfHideZero}; }
constexpr InfCell Real(int slot) { return {InfCell::real, slot, kInfHideZero}; }
constexpr InfCell RealAlways(int slot) { return {InfCell::real, slot, kInfAlways}; }
// A real shown also when 0 once the int slot is not 0.
constexpr InfCell RealShownBy(int slot, int intSlot) { return {InfCell::real, slot, intSlot}; }
// The slot here is a bit number, not an int slot. All six flags share the int at kFlagSlot, so a
// kind with flags must keep that slot free of other cells, as the support row does by placing END
// and INC in slots 2 and 3.
constexpr InfCell Flag(int bit) { return {InfCell::flag, bit, kInfAlways}; }
constexpr InfCell Text{InfCell::text, 0, kInfHideZero};

// The int slot of the six restraint flags of a support row.
constexpr int kFlagSlot = 1;

constexpr const char* kReal11 = "%11.4f";
// Marks a kind whose rows are not generated from a range. It is no valid slot, so GetCount tests
// for it before using countInc as an index.
constexpr int kOneItem = -1;

const std::vector<int> kFirstKey = {0};

// Impact rows: DIMP, then per series j the columns ID, END, INC; the row
// keeps the four IDs first in its integers (0-3), then the four ENDs (4-7),
// then the four INCs (8-11).
std::vector<InfCell> ImpactCells() {
  // The grid order differs from the slot order. Column 5, END2, is int slot 5, but column 6, INC2,
  // is slot 9.
  std::vector<InfCell> cells = {Real(0)};
  for (int j = 0; j < 4; ++j) cells.insert(cells.end(), {Int(j), Int(4 + j), Int(8 + j)});
  return cells;
}

// The key slots 0 to 3 are the four IDs, so a row with only DIMP filled in counts as empty.
InfKindInfo Impact(const char* keyword, int tableId) {
  return {keyword, tableId, "",
          {"DIMP", "ID1", "END1", "INC1", "ID2", "END2", "INC2", "ID3", "END3", "INC3", "ID4", "END4", "INC4"},
          {10, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
          ImpactCells(), kReal11, InfLists::none, 0, false, {0, 1, 2, 3}, 0, 0, kOneItem};
}

InfKindInfo Loading(const char* keyword, int tableId) {
  return {keyword, tableId, "",
          {"ICASE", "L1", "L2", "CROSS1", "CROSS2"},
          {5, 5, 5, 5, 5},
          {Int(0), Int(1), Int(2), Int(3), Int(4)},
          kReal11, InfLists::none, 0, false, kFirstKey, 0, 0, kOneItem};
}

// Title, width and cell are added together because the three lists are matched by index; the new
// column is number 5 and shows real slot 0.
InfKindInfo LoadingWithReal(const char* keyword, int tableId, const char* realTitle, int realWidth) {
  InfKindInfo info = Loading(keyword, tableId);
  info.titles.push_back(realTitle);
  info.widths.push_back(realWidth);
  info.cells.push_back(Real(0));
  return info;
}

// The table is built on the first call and kept, so references to its entries stay valid. Entries
// must follow the order of InfKind, which InfInfo uses as the index.
const std::vector<InfKindInfo>& Kinds() {
  static const std::vector<InfKindInfo> kinds = {
      // EXND, END, INC; X, Y, Z, DX, DY, DZ
      {"/nodes", 1002, "影響線用節点",
       {"EXND", "END", "INC", "X", "Y", "Z", "DX", "DY", "DZ"},
       {N, N, N, 10, 10, 10, 10, 10, 10},
       {Int(0), Int(1), Int(2), RealShownBy(0, 0), RealShownBy(1, 0), RealShownBy(2, 0), RealShownBy(3, 2),
        RealShownBy(4, 2), RealShownBy(5, 2)},
       "%10.4f", InfLists::none, 0, true, {}, 0, 1, 2},
      // SPC, flags, END, INC
      {"/support", 1003, "",
       {"SPC", "1", "2", "3", "4", "5", "6", "END", "INC"},
       {5, 5, 5, 5, 5, 5, 5, 5, 5},
       {Int(0), Flag(0), Flag(1), Flag(2), Flag(3), Flag(4), Flag(5), Int(2), Int(3)},
       kReal11, InfLists::none, 0, true, {}, 0, 2, 3},
      {"/elements", 1004, "",
       {"ELID", "END", "INC", "SECID", "INCI1", "INCI2"},
       {5, 5, 5, 5, 5, 5},
       {Int(0), Int(1), Int(2), Int(3), Int(4), Int(5)},
       kReal11, InfLists::none, 0, false, kFirstKey, 0, 1, 2},
      // PROPID, IMAT; AX, IY, IZ, J, V1, V2, V3
      {"/property", 1005, "",
       {"PROPID", "IMAT", "AX", "IY", "IZ", "J", "V1", "V2", "V3"},
       {5, 5, 10, 10, 10, 10, 10, 10, 10},
       {Int(0), Int(1), Real(0), Real(1), Real(2), Real(3), RealAlways(4), RealAlways(5), RealAlways(6)},
       kReal11, InfLists::none, 0, false, kFirstKey, 0, 0, kOneItem},
      // PROPID, TYPE; KX, KY, KZ, KMX, KMY, KMZ, V1, V2, V3
      {"/scalar", 1006, "",
       {"PROPID", "TYPE", "KX", "KY", "KZ", "KMX", "KMY", "KMZ", "V1", "V2", "V3"},
       {5, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10},
       {Int(0), Int(1), Real(0), Real(1), Real(2), Real(3), Real(4), Real(5), RealAlways(6), RealAlways(7),
        RealAlways(8)},
       kReal11, InfLists::none, 0, false, kFirstKey, 0, 0, kOneItem},
      {"/materials", 1007, "",
       {"MATID", "G", "gamma", "alpha", "E"},
       {5, 10, 10, 10, 10},
       {Int(0), Real(0), Real(1), Real(2), Real(3)},
       kReal11, InfLists::none, 0, false, kFirstKey, 0, 0, kOneItem},
      {"/lname", 1008, "",
       {"ICASE", "NAME"},
       {5, 20},
       {Int(0), Text},
       kReal11, InfLists::none, 0, false, kFirstKey, 0, 0, kOneItem},
      // CROSS1, CROSS2, then the girder-node and increment entries
      {"/skelton", 1009, "",
       {"CROSS1", "CROSS2", "P1", "INC1", "P2", "INC2", "P3", "INC3", "P4", "INC4", "P5", "INC5", "P6", "INC6"},
       {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
       {Int(0), Int(1)},
       kReal11, InfLists::skelton, 12, false, kFirstKey, 0, 0, kOneItem},
      // CROSS1, CROSS2, G1, then the offset entries
      {"/line", 1010, "",
       {"CROSS1", "CROSS2", "G1"},
       {5, 5, 5},
       {Int(0), Int(1), Int(2)},
       kReal11, InfLists::line, 7, false, kFirstKey, 0, 0, kOneItem},
      Loading("/llive", 1011),
      Loading("/tlive", 1012),
      LoadingWithReal("/sload", 1013, "q", 5),
      Impact("/dimpact", 1016),
      Impact("/rimpact", 1017),
      Impact("/fimpact", 1018),
      LoadingWithReal("/crowd", 1019, "crowd", 10),
  };
  return kinds;
}

}  // namespace

const InfKindInfo& InfInfo(InfKind kind) { return Kinds()[static_cast<int>(kind)]; }

CMxInfRecord::CMxInfRecord(InfKind kind) : m_kind(kind) {
  const InfKindInfo& info = Info();
  // Columns are counted from the titles, not the cells, since list columns have titles but no
  // cell: skelton has 14 titles and two cells.
  m_nColumns = static_cast<int>(info.titles.size());
  Grow(info.initialCapacity);
}

// Influence-line data has no card, exchange line or printed form.
int CMxInfRecord::WriteCard(std::string& out) { return RecordWriteNothing(out); }
int CMxInfRecord::WriteExchange(std::string& out) { return RecordNoExchangeWrite(out); }
int CMxInfRecord::ReadCard(vorn::CTextArchive& ar, std::string& line) { return RecordReadNothing(ar, line); }
int CMxInfRecord::ReadExchange(vorn::CTextArchive& ar, std::string& line) { return RecordNoExchangeRead(ar, line); }
std::string CMxInfRecord::GetFieldText(int column, int) { return GetFieldValue(column); }

// Fixed cells come first and any later column is looked up in the lists. A column the kind does
// not have gives an empty text.
std::string CMxInfRecord::GetFieldValue(int column) {
  const InfKindInfo& info = Info();
  if (column < 0) return "";
  if (column < static_cast<int>(info.cells.size())) return CellText(info.cells[column]);
  return ListCellText(column);
}

std::string CMxInfRecord::CellText(const InfCell& cell) const {
  switch (cell.kind) {
    case InfCell::integer: return IntCellText(m_aInt[cell.slot]);
    case InfCell::flag: return FlagCellText(m_aInt[kFlagSlot], cell.slot);
    case InfCell::text: return m_strText;
    case InfCell::real: break;
  }
  const double value = m_aReal[cell.slot];
  // A non-zero value is always shown; the rest decides about 0. In a node row, X at 0 appears as
  // 0.0000 once EXND is set, and DX once INC is set. The test for 0 or more keeps the two negative
  // codes from being used as an index.
  const bool shown = value != 0 || cell.shownIf == kInfAlways || (cell.shownIf >= 0 && m_aInt[cell.shownIf] != 0);
  return shown ? StrFormat(Info().realFormat, value) : "";
}

int CMxInfRecord::SetField(int column, std::string text) {
  if (column < 0) {
    if (text == m_strComment) return 0;
    m_strComment = std::move(text);
    return 1;
  }
  // A value the cell cannot hold is refused with the row unchanged; any
  // other cell edit turns a comment row into a data row, even one of a
  // column the row does not have.
  if (RefusalOf(column, text) != CellRefusal::none) return 0;
  const InfKindInfo& info = Info();
  const bool fixed = column < static_cast<int>(info.cells.size());
  m_strComment.clear();
  // Fixed cells report 1 after the edit; a list column reports what SetListCell returns, which is
  // 0 when the kind has no such column.
  if (fixed) {
    SetCell(info.cells[column], text);
    return 1;
  }
  return SetListCell(column, text);
}

// Judges a text without changing the row. A column with no entry behind it gives none, so the
// caller still has to find out whether the column exists.
CellRefusal CMxInfRecord::RefusalOf(int column, const std::string& text) {
  if (column < 0) return CellRefusal::none;
  const InfKindInfo& info = Info();
  if (column < static_cast<int>(info.cells.size())) {
    switch (info.cells[column].kind) {
      case InfCell::integer: return IntCellRefusal(text);
      case InfCell::real: return RealCellRefusal(text);
      case InfCell::text: return CellRefusal::none;
      // An empty text is let through for a flag because SetCell then does nothing with it.
      case InfCell::flag: return text.empty() ? CellRefusal::none : FlagCellRefusal(text);
    }
  }
  ListEntry at;
  if (!FindListEntry(column, at)) return CellRefusal::none;
  return info.lists == InfLists::line ? RealCellRefusal(text) : IntCellRefusal(text);
}

void CMxInfRecord::SetCell(const InfCell& cell, const std::string& text) {
  switch (cell.kind) {
    case InfCell::integer: m_aInt[cell.slot] = ParseCellInt(text); break;
    // Parses straight into the row, so the text must already have passed RefusalOf.
    case InfCell::real: ParseCellReal(text, m_aReal[cell.slot]); break;
    case InfCell::text: m_strText = text; break;
    case InfCell::flag:
      // An empty text leaves the flag as it is.
      if (!text.empty()) SetFlagBit(m_aInt[kFlagSlot], cell.slot, text);
      break;
  }
}

// Turns a grid column into a list and an entry counted from 1. Skelton alternates nodes and
// increments after its two fixed columns: column 2 is node 1, column 3 increment 1, column 13
// increment 6. In a line row column 3 is offset 1. The result is false outside 1 to kMaxEntries,
// and the limit bounds how much memory a far column can claim.
bool CMxInfRecord::FindListEntry(int column, ListEntry& at) const {
  switch (Info().lists) {
    case InfLists::none: return false;
    case InfLists::skelton: at = {column % 2, column / 2}; break;
    case InfLists::line: at = {0, column - 2}; break;
  }
  return at.entry >= 1 && at.entry <= kMaxEntries;
}

std::string CMxInfRecord::ListCellText(int column) const {
  ListEntry at;
  // An entry beyond the capacity reads as empty instead of growing the list, which keeps this
  // method const.
  if (!FindListEntry(column, at) || at.entry > m_nCapacity) return "";
  const int index = at.entry - 1;
  if (Info().lists == InfLists::line) {
    const double value = m_aOffsets[index];
    return value != 0 ? StrFormat(Info().realFormat, value) : "";
  }
  return IntCellText(at.list == 0 ? m_aNodes[index] : m_aIncs[index]);
}

int CMxInfRecord::SetListCell(int column, const std::string& text) {
  ListEntry at;
  if (!FindListEntry(column, at)) return 0;
  // Growing must come before the index is used. Setting column 40 of a new skelton row means entry
  // 20, so both lists go from 12 to 20.
  Grow(at.entry);
  const int index = at.entry - 1;
  if (Info().lists == InfLists::line)
    ParseCellReal(text, m_aOffsets[index]);
  else
    (at.list == 0 ? m_aNodes : m_aIncs)[index] = ParseCellInt(text);
  return 1;
}

// Does nothing for kinds without lists, so the constructor can call it for every kind.
void CMxInfRecord::Grow(int entries) {
  const InfLists lists = Info().lists;
  if (lists == InfLists::none) return;
  // A request of 0 doubles the capacity, from 12 to 24 for a new skelton row. At kMaxEntries the
  // cap makes the wanted size equal to the present one and the call ends without change.
  long long wanted = entries > 0 ? entries : 2LL * m_nCapacity;
  wanted = std::min<long long>(wanted, kMaxEntries);
  if (wanted <= m_nCapacity) return;
  m_nCapacity = static_cast<int>(wanted);
  if (lists == InfLists::line) {
    m_aOffsets.resize(m_nCapacity, 0.0);
  } else {
    // Both lists get the same length, because the single m_nCapacity is the bound for either of
    // them.
    m_aNodes.resize(m_nCapacity, 0);
    m_aIncs.resize(m_nCapacity, 0);
  }
}

int CMxInfRecord::IsEmpty() {
  // Comment rows stay, as in the node and support tables.
  if (IsComment()) return 0;
  const InfKindInfo& info = Info();
  // Only the key slots count here, so an lname row with a name but ICASE 0 is empty. With no key
  // slots all_of would be true for any row, which is why the node and support kinds, whose key
  // lists are empty, set emptyWhenAllZero.
  if (!info.emptyWhenAllZero)
    return std::all_of(info.keySlots.begin(), info.keySlots.end(), [this](int slot) { return m_aInt[slot] == 0; });
  return std::all_of(m_aInt.begin(), m_aInt.end(), [](int v) { return v == 0; }) &&
         std::all_of(m_aReal.begin(), m_aReal.end(), [](double v) { return v == 0; });
}

int CMxInfRecord::GetCount() {
  const InfKindInfo& info = Info();
  // The order of the two tests matters: the first keeps -1 from being used as an index, and the
  // second keeps a zero increment out of the division below.
  if (info.countInc == kOneItem || m_aInt[info.countInc] == 0) return 1;
  // Worked out in 64 bits, since the difference of two ints can exceed the int range; the result
  // is capped before it is narrowed. Number 1, END 10 and INC 1 give 10.
  const long long span = static_cast<long long>(m_aInt[info.countEnd]) - m_aInt[info.countNo] + 1;
  const long long count = std::llabs(span / m_aInt[info.countInc]);
  return static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max()));
}
