/*
 * Moves one row of ints, reals and a single text between memory and three outside forms: grid
 * cells, fixed-width card lines and archive items. It also writes the row as a tab-separated line.
 * The kind's entry in kKinds lists which slots each form uses and in what order, and the methods
 * walk those lists and switch on the item type. Cards and current archive rows are read by the
 * same list that wrote them, so reordering a list changes the format. An edit of a data cell must
 * pass RefusalOf before it touches the row.
 */
#include "auxdata/MxDkRecord.h"

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/RowLayout.h"

using vorn::StrFormat;

namespace {

// Reading advances by this width for each field, so what CardItem writes must fill it exactly,
// except for a name at the end of the line.
constexpr int kCardWidth = 10;
constexpr int N = kDkIdWidth;

constexpr DkField No{DkItem::integer, 0};
// Name and Dir both live in m_strText, so a kind can carry one of them but not both. The slot 0
// here is a filler that no switch reads.
constexpr DkField Name{DkItem::name, 0};
constexpr DkField Dir{DkItem::direction, 0};
constexpr DkField Marker{DkItem::marker, 0};
constexpr DkField SkipWord{DkItem::skipWord, 0};
constexpr DkField I(int slot) { return {DkItem::integer, slot}; }
constexpr DkField R(int slot) { return {DkItem::real, slot}; }
constexpr DkField Positive(int slot) { return {DkItem::positive, slot}; }
constexpr DkField IntRun(int slot) { return {DkItem::intRun, slot}; }

// Int slots: 0 the number, then the kind's ints in data order; real slots in
// data order; one text (Name or Dir).
const DkKindInfo kKinds[kDkKindCount] = {
    {"/tenken-t", 2001, "路線名", 224, "t",
     {{No, "No.", N}, {Name, "Name", 60}},
     {No, Name},
     {No, Name},
     {},
     {Name}},
    {"/tenken-h", 2002, "高架橋名", 224, "h",
     {{No, "No.", N}, {Name, "Name", 60}},
     {No, Name},
     {No, Name},
     {},
     {Name}},
    // Mesh I1
    {"/tenken-u", 2003, "上部構造名", 224, "u",
     {{No, "No.", N}, {Name, "Name", 60}, {I(1), "Mesh", 8}},
     {No, I(1), Name},
     {No, I(1), Name},
     {},
     {No, Name, I(1)}},
    // Mesh I1; X R0, Y R1
    {"/tenken-n", 2004, "脚名", 224, "n",
     {{No, "No.", N}, {Name, "Name", 60}, {I(1), "Mesh", 8}, {R(0), "X", 14}, {R(1), "Y", 14}},
     {No, I(1), R(0), R(1), Name},
     {No, I(1), Name, R(0), R(1)},
     {},
     {No, Name, R(0), R(1), I(1)}},
    // Node1 I1, Node2 I2; AM1 R0, AM2 R1
    {"/tenken-a", 2005, "アンカーおよび基礎の評価", 224, "a",
     {{No, "No.", N}, {I(1), "Node1", N}, {R(0), "AM1", 14}, {I(2), "Node2", N}, {R(1), "AM2", 14}},
     {No, I(1), R(0), R(1), I(2)},
     {No, Marker, I(1), I(2), R(0), R(1)},
     {I(1), R(0), R(1)},
     {No, I(1), R(0), I(2), R(1)}},
    // Node I1; KL R0
    {"/tenken-d", 2006, "落橋の評価", 224, "d",
     {{No, "No.", N}, {I(1), "Node", N}, {R(0), "KL", 14}},
     {No, I(1), R(0)},
     {No, I(1), R(0)},
     {},
     {No, I(1), R(0)}},
    // Node1 I1, Node2 I2; AD R0
    {"/tenken-c", 2007, "連結板の評価", 224, "c",
     {{No, "No.", N}, {I(1), "Node1", N}, {I(2), "Node2", N}, {R(0), "AD", 14}},
     {No, I(1), I(2), R(0)},
     {No, I(1), I(2), R(0)},
     {},
     {No, I(1), I(2), R(0)}},
    // Type I1, Elem I2; AD R0
    {"/tenken-p", 2008, "柱・梁の評価", 224, "p",
     {{No, "No.", N}, {I(1), "Type", N}, {I(2), "Elem", N}, {R(0), "AD", 14}},
     {No, I(2), R(0), I(1)},
     {No, Marker, I(1), I(2), R(0)},
     {I(2), R(0)},
     {No, I(1), I(2), R(0)}},
    // Elem I1; Dir; AD R0
    {"/tenken-r", 2009, "ゴム支承の評価", 224, "r",
     {{No, "No.", N}, {I(1), "Elem", N}, {Dir, "Dir", 3}, {R(0), "AD", 14}},
     {No, I(1), Dir, R(0)},
     {No, Marker, I(1), R(0), Dir},
     {I(1), SkipWord, R(0)},
     {No, I(1), Dir, R(0)}},
    // Elem I1; Dir; TU R0
    {"/tenken-s", 2012, "サイドブロックの評価", 227, "s",
     {{No, "No.", N}, {I(1), "Elem", N}, {Dir, "Dir", 3}, {R(0), "TU", 14}},
     {No, I(1), Dir, R(0)},
     {No, Marker, I(1), R(0), Dir},
     {I(1), SkipWord, R(0)},
     {No, I(1), Dir, R(0)}},
    // Elem I1; AM R0
    {"/tenken-k", 2010, "杭・基礎の評価", 224, nullptr,
     {{No, "No.", N}, {I(1), "Elem", N}, {R(0), "AM", 10}},
     {No, I(1), R(0)},
     {No, I(1), R(0)},
     {},
     {}},
    // Area I1, Elem1 to Elem6 I2 to I7
    {"/tenken-m", 2011, "領域の定義", 227, "m",
     {{No, "No.", N},
      {I(1), "Area", N},
      {I(2), "Elem", N},
      {I(3), "Elem", N},
      {I(4), "Elem", N},
      {I(5), "Elem", N},
      {I(6), "Elem", N},
      {I(7), "Elem", N}},
     {No, I(1), I(2), I(3), I(4), I(5), I(6), I(7)},
     {No, I(1), IntRun(2)},
     {},
     {No, I(1), Positive(2), Positive(3), Positive(4), Positive(5), Positive(6), Positive(7)}},
};

}  // namespace

// The enum value is the index, so the entries of kKinds must stay in the order of DkKind. Table
// ids do not follow that order: 2012 (s) stands before 2010 (k).
const DkKindInfo& DkInfo(DkKind kind) { return kKinds[static_cast<int>(kind)]; }

CMxDkRecord::CMxDkRecord(DkKind kind) : m_kind(kind) { m_nColumns = static_cast<int>(Info().columns.size()); }

// Gives the grid text of a field. A real of 0 shows as an empty cell, while 1.5 gives "1.5000"
// padded to eight characters. The default case is not reached from the grid, since the column
// lists hold only ints, reals, names and directions.
std::string CMxDkRecord::CellText(DkField field) const {
  switch (field.item) {
    case DkItem::integer: return IntCellText(m_aInt[field.slot]);
    case DkItem::real: return m_aReal[field.slot] != 0 ? StrFormat("%8.4f", m_aReal[field.slot]) : "";
    case DkItem::name:
    case DkItem::direction: return m_strText;
    default: return "";
  }
}

// The inspection rows end their card line with CR LF, unlike the other rows.
int CMxDkRecord::WriteCard(std::string& out) {
  // A comment row puts out its comment alone; any data fields it holds do not reach the card.
  if (IsComment()) {
    out.assign(1, '$');
    out += vorn::ToCp932(m_strComment.str());
    out += "\r\n";
    return 1;
  }
  out.clear();
  for (DkField field : Info().card) out += CardItem(field);
  out += "\r\n";
  return 1;
}

// Formats a field for the card. A name is written without padding or cutting, so it has to be the
// last entry of a card list, as it is for t, h, u and n.
std::string CMxDkRecord::CardItem(DkField field) const {
  switch (field.item) {
    case DkItem::integer: return CardIntField(m_aInt[field.slot], kCardWidth);
    case DkItem::real: return FormatReal10(m_aReal[field.slot]);
    case DkItem::name: return vorn::ToCp932(m_strText);
    // Cut to its field so that the columns after it stay in place.
    case DkItem::direction: return CardTextField(m_strText, kCardWidth, true);
    default: return "";
  }
}

int CMxDkRecord::WriteExchange(std::string& out) { return RecordNoExchangeWrite(out); }

int CMxDkRecord::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  // A result of 0 or more means the start routine has settled the line and is passed on as it is;
  // only a negative one leaves a data line to be split into fields.
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  ReadCardFields(line);
  return 1;
}

// Splits the line by position, one ten-byte column per entry of the card list. For kind n the
// number starts at byte 0, Mesh at 10, X at 20, Y at 30 and the name at 40.
void CMxDkRecord::ReadCardFields(const std::string& line) {
  int start = 0;
  for (DkField field : Info().card) {
    const CardColumn column{start, kCardWidth};
    switch (field.item) {
      case DkItem::integer: m_aInt[field.slot] = CardInt(line, column); break;
      case DkItem::real: m_aReal[field.slot] = CardReal(line, column); break;
      case DkItem::name:
        // The length test comes first because substr throws when the start lies beyond the end, as
        // on a card that stops before its name. The cut is made on the CP932 bytes, before
        // conversion, since the columns count bytes.
        m_strText = static_cast<size_t>(start) < line.size() ? vorn::FromCp932(line.substr(start)) : "";
        break;
      case DkItem::direction: m_strText = CardText(line, column); break;
      default: break;
    }
    start += kCardWidth;
  }
}

int CMxDkRecord::ReadExchange(vorn::CTextArchive& ar, std::string& line) { return RecordNoExchangeRead(ar, line); }

std::string CMxDkRecord::GetFieldText(int column, int) { return GetFieldValue(column); }

std::string CMxDkRecord::GetFieldValue(int column) {
  const auto& columns = Info().columns;
  if (column < 0 || column >= static_cast<int>(columns.size())) return "";
  return CellText(columns[column].field);
}

// Returns 1 when the text was stored and 0 when the row is unchanged. A negative column addresses
// the comment, where setting the same text again also gives 0; a data cell gives 1 even if its
// value stays the same.
int CMxDkRecord::SetField(int column, std::string text) {
  if (column < 0) {
    if (text == m_strComment || !vorn::IsCp932Encodable(text)) return 0;
    m_strComment = std::move(text);
    return 1;
  }
  const auto& columns = Info().columns;
  if (column >= static_cast<int>(columns.size())) return 0;
  const DkField field = columns[column].field;
  // A refused text leaves the row as it was, its comment too.
  if (RefusalOf(column, text) != CellRefusal::none) return 0;
  double real = 0.0;
  if (field.item == DkItem::real) ParseCellReal(text, real);
  const bool isText = field.item == DkItem::name || field.item == DkItem::direction;
  // RefusalOf accepts any text for a name or direction, so the encoding is checked here. Cards and
  // inspection lines are CP932, and the test must come before the comment is cleared to keep a
  // refused row unchanged.
  if (isText && !vorn::IsCp932Encodable(text)) return 0;
  m_strComment.clear();
  switch (field.item) {
    case DkItem::integer: m_aInt[field.slot] = ParseCellInt(text); break;
    case DkItem::real: m_aReal[field.slot] = real; break;
    default: m_strText = std::move(text); break;
  }
  return 1;
}

// Columns outside the grid, the comment included, give none, so this result does not prove that a
// column exists; SetField tests the range itself.
CellRefusal CMxDkRecord::RefusalOf(int column, const std::string& text) {
  const auto& columns = Info().columns;
  if (column < 0 || column >= static_cast<int>(columns.size())) return CellRefusal::none;
  switch (columns[column].field.item) {
    case DkItem::integer: return IntCellRefusal(text);
    case DkItem::real: return RealCellRefusal(text);
    default: return CellRefusal::none;
  }
}

// A row counts as empty only when all ints and reals are 0, the text is empty and it is not a
// comment row. A number alone is enough to keep it.
int CMxDkRecord::IsEmpty() {
  for (int value : m_aInt)
    if (value) return 0;
  for (double value : m_aReal)
    if (value != 0) return 0;
  return m_strText.empty() && !IsComment() ? 1 : 0;
}

int CMxDkRecord::GetCount() { return RecordCountOne(); }

void CMxDkRecord::Serialize(vorn::CArchive& ar) {
  if (ar.IsStoring())
    StoreItems(ar);
  else
    Load(ar);
}

void CMxDkRecord::StoreItems(vorn::CArchive& ar) const {
  for (DkField field : Info().stored) {
    switch (field.item) {
      case DkItem::integer: ar.WriteInt32(m_aInt[field.slot]); break;
      case DkItem::real: ar.WriteDouble(m_aReal[field.slot]); break;
      case DkItem::name:
      case DkItem::direction: ar.WriteString(m_strText); break;
      case DkItem::marker: ar.WriteInt32(-1); break;
      case DkItem::intRun:
        // The count goes first so that the reader knows how many ints follow. IntRun(2) writes 6,
        // then slots 2 to 7.
        ar.WriteInt32(kInts - field.slot);
        for (int i = field.slot; i < kInts; ++i) ar.WriteInt32(m_aInt[i]);
        break;
      default: break;
    }
  }
}

// Reads a row in its current or earlier form. The row is reset first because the earlier form does
// not fill every field: for kind p it gives Elem and AD, and Type stays 0.
void CMxDkRecord::Load(vorn::CArchive& ar) {
  ResetData();
  const DkKindInfo& info = Info();
  for (DkField field : info.stored) {
    if (field.item != DkItem::marker) {
      LoadItem(ar, field);
      continue;
    }
    // Without the marker the row is in its earlier form, and the word read
    // in the marker's place is that form's first field.
    const int word = ar.ReadInt32();
    if (word == -1) continue;
    // The word has already been consumed, so it is stored directly and the loop starts at 1. This
    // needs the first entry of every earlier list to be an int field. For kind a the word is
    // Node1, and AM1 and AM2 follow.
    m_aInt[info.earlier[0].slot] = word;
    for (size_t i = 1; i < info.earlier.size(); ++i) LoadItem(ar, info.earlier[i]);
    return;
  }
}

void CMxDkRecord::LoadItem(vorn::CArchive& ar, DkField field) {
  switch (field.item) {
    case DkItem::integer: m_aInt[field.slot] = ar.ReadInt32(); break;
    case DkItem::real: m_aReal[field.slot] = ar.ReadDouble(); break;
    case DkItem::name:
    case DkItem::direction: m_strText = ar.ReadString(); break;
    case DkItem::skipWord: ar.ReadInt32(); break;
    case DkItem::intRun: {
      const int count = ar.ReadInt32();
      // The count comes from the archive, so it is checked before it drives the loop. With a count
      // of 8 from slot 2, the first six values fill slots 2 to 7 and the last two are read only to
      // keep the archive position right.
      ar.CheckCount(count, 4, "element");
      // A count above the row's capacity is read through and the surplus dropped.
      for (int k = 0; k < count; ++k) {
        const int value = ar.ReadInt32();
        if (field.slot + k < kInts) m_aInt[field.slot + k] = value;
      }
      break;
    }
    default: break;
  }
}

// Leaves the comment alone, because the archive form does not carry it.
void CMxDkRecord::ResetData() {
  m_aInt.fill(0);
  m_aReal.fill(0);
  m_strText.clear();
}

// The kind is not copied, so both rows must be of the same kind: slot 1 is Mesh in one kind and
// Node in another.
void CMxDkRecord::Copy(const CMxDkRecord& other) {
  m_aInt = other.m_aInt;
  m_aReal = other.m_aReal;
  m_strText = other.m_strText;
  m_strComment = other.m_strComment;
}

int CMxDkRecord::WriteInspectionLine(std::string& line) const {
  line.clear();
  const DkKindInfo& info = Info();
  if (!info.recordKind) return 0;
  line = info.recordKind;
  for (DkField field : info.line) {
    // The tab is skipped along with the value, so an unused element leaves no gap. Elements 5, 0
    // and 9 come out as 5, tab, 9.
    if (field.item == DkItem::positive && m_aInt[field.slot] <= 0) continue;
    line += '\t';
    line += LineItem(field);
  }
  line += "\r\n";
  return 1;
}

// Ints are written without padding, unlike on the card, because tabs separate the fields here;
// reals share the card's format.
std::string CMxDkRecord::LineItem(DkField field) const {
  switch (field.item) {
    case DkItem::integer:
    case DkItem::positive: return StrFormat("%d", m_aInt[field.slot]);
    case DkItem::real: return FormatReal10(m_aReal[field.slot]);
    case DkItem::name:
    case DkItem::direction: return vorn::ToCp932(m_strText);
    default: return "";
  }
}
