/*
 * Keeps a section as header fields, two owned linked lists (blocks and rebar groups) and two
 * parameter arrays, and moves it between cards, archive and copies. The card header and the
 * archive both give the part counts ahead of the parts, and the counts are taken from the lists
 * themselves. Reading clears the old parts first, then reads each part into a local object and
 * links a copy at the tail, so list order is file order. The archive picks its field set by a
 * negative layout marker, while the parameters depend on g_nLoadVersion.
 */
#include "records/MxSection.h"

#include <algorithm>

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/RowLayout.h"

using vorn::StrFormat;


namespace {

// The header card line.
enum HeaderItem { kBlocks = 2, kRebars = 3 };
// The order here is the column order of the card, and HeaderItem indexes into it, so an item put
// before the two counts must shift kBlocks and kRebars as well. The counts have no setter:
// ReadCard takes them from their columns itself.
const LineLayout<CMxSection>& HeaderLine() {
  using R = CMxSection;
  using C = CardItems<R>;
  static const LineLayout<R> line{{
      &R::m_nNo,
      &R::m_nMaterial,
      C::Computed([](const R& row) { return row.GetBlockCount(); }),
      C::Computed([](const R& row) { return row.GetRebarCount(); }),
      C::Text(12, [](const R& row) { return row.GetReleaseText(); },
              [](R& row, std::string_view text) { row.SetReleaseText(text); }),
      C::Pad(0, 3),
      CardItem<R>(&R::m_nDampingType).Widths(3, 10),
      &R::m_dVx,
      &R::m_dVy,
      &R::m_dVz,
      C::Ratio(&R::m_dDampingRatio),
      C::Ratio(&R::m_dRefFrequency),
      &R::m_nTorsion,
      &R::m_dKy,
      &R::m_dKz,
      &R::m_dKx,
  }};
  return line;
}

// Archive layouts of the data fields; the oldest has no marker.
constexpr int kLayoutKx = -1202;      // written
constexpr int kLayoutSpare3 = -1200;  // without Kx
constexpr int kLayoutSpare3Too = -1201;  // the same fields as -1200
constexpr int kLayoutShear = -1100;   // without spare integer 3
constexpr int kLayoutDamping = -1000; // without Ky and Kz
constexpr int kLayoutOldest = 0;      // no marker, no damping type

// A section loaded from a lower data version ends after its parts and has no generator parameters.
constexpr int kParamsFromVersion = 224;
constexpr int kInitialParamCapacity = 30;

template <class Part>
int CountParts(const Part* head) {
  int count = 0;
  for (; head; head = head->next) ++count;
  return count;
}

// Gives the address of the null link that ends the list. For an empty list that is the head
// itself, so appending needs no special case.
template <class Part>
Part** TailOf(Part*& head) {
  Part** tail = &head;
  while (*tail) tail = &(*tail)->next;
  return tail;
}

// Links a copy of the part's data fields at the tail and advances the tail.
// A copy that cannot be made throws: a section never loses a part silently.
template <class Part>
int AddCopyAt(Part**& tail, const Part& source) {
  Part* part = new Part;
  part->SetData(source);
  *tail = part;
  // Moving the tail on lets a loop add many parts without walking the list again for each one.
  tail = &part->next;
  return 1;
}

// A copy of the list of parts, made whole or not at all.
template <class Part>
Part* CopyOfParts(const Part* head) {
  Part* copy = nullptr;
  // The tail points into the local copy, so the nodes made so far can all be reached and freed
  // when a later one throws.
  Part** tail = &copy;
  try {
    for (; head; head = head->next) AddCopyAt(tail, *head);
  } catch (...) {
    FreeLinkedList(copy);
    throw;
  }
  return copy;
}

// Walks from the head each time; an index past the end gives null.
template <class Part>
Part* PartAt(Part* head, int i) {
  for (int k = 0; head && k < i; ++k) head = head->next;
  return head;
}

template <class Part>
int DeletePartAt(Part*& head, int i) {
  if (i < 0) return 0;
  // Works on the link that leads to the part, so taking out the first one updates the head in the
  // same way as any other. Returns 0 when there is no part at the index.
  Part** link = &head;
  for (int k = 0; *link && k < i; ++k) link = &(*link)->next;
  Part* part = *link;
  if (!part) return 0;
  *link = part->next;
  delete part;
  return 1;
}

}  // namespace

CMxSection::CMxSection() : m_aIntParams(kInitialParamCapacity, 0), m_aRealParams(kInitialParamCapacity, 0.0) {}

CMxSection::~CMxSection() { ClearParts(); }

// ---- card, exchange line, cells, empty test and item count ----

int CMxSection::WriteCard(std::string& out) {
  // A comment is the section's name here, not a comment row: the "$" line is written first and the
  // data lines still follow.
  out = IsComment() ? GetCommentCard() : std::string();
  WriteLineFields(*this, HeaderLine(), out);
  out += "\n";
  std::string card;
  for (CMxSecBlock* block = m_pFirstBlock; block; block = block->next) {
    block->WriteCard(card);
    out += card;
  }
  for (CMxSecRebar* rebar = m_pFirstRebar; rebar; rebar = rebar->next) {
    rebar->WriteCard(card);
    out += card;
  }
  return 1;
}

int CMxSection::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  // Taken before the first read, so a note about a cut-short card names the line where the section
  // began, even when that is its "$" line.
  const int firstLine = ar.LineNumber() + 1;
  if (!ar.ReadLine(line)) return 0;
  if (line.empty() || IsKeywordLine(line)) return 0;
  if (line[0] == '$') {
    std::string name = line.substr(1);
    for (;;) {
      if (!ar.ReadLine(line)) return 0;
      if (line.empty() || line[0] != '$') break;
      name += line;
    }
    if (IsKeywordLine(line)) return 0;
    // The name is stored only once a line that is not a keyword follows it; at the end of the
    // input or before a keyword the section keeps its old comment. Later lines keep their "$", so
    // "$A" and "$B" give "A$B".
    m_strComment = vorn::FromCp932(name);
  }

  ReadLineFields(*this, HeaderLine(), line);
  // The counts the header asks for must be held apart, since GetBlockCount and GetRebarCount count
  // only the parts linked so far.
  const int blockCount = CardInt(line, ItemColumn(HeaderLine(), kBlocks));
  const int rebarCount = CardInt(line, ItemColumn(HeaderLine(), kRebars));

  // Part cards cut short by the end of the input or by the next keyword:
  // the section keeps what it read, and the keyword line goes back to the
  // input so that the table reader meets it next. A kind whose count in the
  // header is below 0 has no part to read and is not named.
  auto cutShort = [&] {
    std::string wanted, found;
    auto add = [&](const char* kind, int count, int read) {
      if (count < 0) return;
      // Chosen before `wanted` grows, so both texts get the same joint. With 3 blocks and 1 rebar
      // group in the header and input ending after 2 blocks, the note gives 3 and 1 as wanted, 2
      // and 0 as found.
      const char* joint = wanted.empty() ? "" : "と";
      wanted += StrFormat("%s%s %d 個", joint, kind, count);
      found += StrFormat("%s%s %d 個", joint, kind, read);
    };
    add("ﾌﾞﾛｯｸ", blockCount, GetBlockCount());
    add("鉄筋", rebarCount, GetRebarCount());
    ar.NoteCutShortCard(firstLine,
                        StrFormat("断面 %d は", m_nNo) + wanted + "のうち" + found + "しかなく、それだけで読み込みました");
    // An empty line holds no keyword to hand back. The result is 1 because the shortened section
    // is still a row.
    if (!line.empty()) ar.PushBack(line);
    return 1;
  };
  // Old parts must go before the loops, or they would stay ahead of the new ones and be counted as
  // read by cutShort.
  ClearParts();
  CMxSecBlock** blockTail = &m_pFirstBlock;
  for (int i = 0; i < blockCount; ++i) {
    CMxSecBlock block;
    // A part whose card fails stays in the local object and never reaches the list.
    if (!block.ReadCard(ar, line)) return cutShort();
    AddCopyAt(blockTail, block);
  }
  CMxSecRebar** rebarTail = &m_pFirstRebar;
  for (int i = 0; i < rebarCount; ++i) {
    CMxSecRebar rebar;
    if (!rebar.ReadCard(ar, line)) return cutShort();
    AddCopyAt(rebarTail, rebar);
  }
  return 1;
}

int CMxSection::WriteExchange(std::string& out) { return RecordWriteExchangeSkip(out); }
int CMxSection::ReadExchange(vorn::CTextArchive& ar, std::string& line) { return RecordReadExchangeSkip(ar, line); }
std::string CMxSection::GetFieldText(int column, int) { return RecordFieldTextDefault(*this, column); }
std::string CMxSection::GetFieldValue(int) { return RecordFieldValueEmpty(); }
int CMxSection::SetField(int, std::string) { return RecordSetFieldIgnored(); }
int CMxSection::GetCount() { return 1; }

int CMxSection::IsEmpty() {
  return m_nNo == 0 && m_nMaterial == 0 && m_nSpare1 == 0 && m_nSpare2 == 0 && m_nTorsion == 0 && m_dVx == 0 &&
         m_dVy == 0 && m_dVz == 0 && m_dDampingRatio == 0 && m_dRefFrequency == 0 && m_dKy == 0 && m_dKz == 0 &&
         m_dKx == 0 && m_nRelease == 0 && !m_pFirstBlock && !m_pFirstRebar && !IsComment();
}

// ---- data ----

void CMxSection::InitData() {
  // Resets just the fields that SerializeData moves. Release bits, damping ratio, reference
  // frequency, parts, parameters and comment stay as they are.
  m_nNo = 0;
  m_dVx = m_dVy = m_dVz = 0;
  m_nMaterial = 0;
  m_nSpare1 = m_nSpare2 = 0;
  m_nTorsion = 0;
  m_nDampingType = 0;
  m_dKy = m_dKz = 0;
  m_nSpare3 = 0;
  m_dKx = 0;
}

// Whatever can fail comes first, so that a copy that fails leaves the
// section as it was.
void CMxSection::Copy(const CMxSection& o) {
  if (this == &o) return;
  CMxSecBlock* blocks = CopyOfParts(o.m_pFirstBlock);
  CMxSecRebar* rebars = nullptr;
  vorn::SlimString comment;
  std::vector<int> intParams;
  std::vector<double> realParams;
  try {
    rebars = CopyOfParts(o.m_pFirstRebar);
    comment = o.m_strComment;
    intParams = o.m_aIntParams;
    realParams = o.m_aRealParams;
    // Keeps each array at least as long as its count, which the loops in Serialize index by: a
    // count of 40 over 30 entries grows the copy to 40. A negative count is taken as 0.
    intParams.resize(std::max<size_t>(intParams.size(), std::max(o.m_nIntParamCount, 0)));
    realParams.resize(std::max<size_t>(realParams.size(), std::max(o.m_nRealParamCount, 0)));
  } catch (...) {
    FreeLinkedList(blocks);
    FreeLinkedList(rebars);
    throw;
  }
  m_strComment = std::move(comment);
  m_nNo = o.m_nNo;
  m_dVx = o.m_dVx;
  m_dVy = o.m_dVy;
  m_dVz = o.m_dVz;
  m_nMaterial = o.m_nMaterial;
  m_nSpare1 = o.m_nSpare1;
  m_nSpare2 = o.m_nSpare2;
  m_nTorsion = o.m_nTorsion;
  m_nDampingType = o.m_nDampingType;
  m_dKy = o.m_dKy;
  m_dKz = o.m_dKz;
  m_nSpare3 = o.m_nSpare3;
  m_dKx = o.m_dKx;
  m_nRelease = o.m_nRelease;
  m_dDampingRatio = o.m_dDampingRatio;
  m_dRefFrequency = o.m_dRefFrequency;

  // The old nodes are freed before the heads are overwritten, as nothing else points to them.
  ClearParts();
  m_pFirstBlock = blocks;
  m_pFirstRebar = rebars;

  m_nGenFamily = o.m_nGenFamily;
  m_aIntParams = std::move(intParams);
  m_aRealParams = std::move(realParams);
  m_nIntParamCount = std::max(o.m_nIntParamCount, 0);
  m_nRealParamCount = std::max(o.m_nRealParamCount, 0);
}

void CMxSection::Serialize(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeData(ar);
  ar.Serialize(m_nRelease);
  ar.Serialize(m_dDampingRatio);
  ar.Serialize(m_dRefFrequency);

  // Storing writes these counts; loading overwrites them with the file's, which then drive the
  // loops below.
  int blockCount = GetBlockCount();
  int rebarCount = GetRebarCount();
  ar.Serialize(blockCount);
  ar.Serialize(rebarCount);
  if (ar.IsStoring()) {
    for (CMxSecBlock* block = m_pFirstBlock; block; block = block->next) block->Serialize(ar);
    for (CMxSecRebar* rebar = m_pFirstRebar; rebar; rebar = rebar->next) rebar->Serialize(ar);
  } else {
    ClearParts();
    // The count comes from the file, so it is checked before the loop starts to allocate parts.
    ar.CheckCount(blockCount, 8, "section block");
    CMxSecBlock** blockTail = &m_pFirstBlock;
    for (int i = 0; i < blockCount; ++i) {
      CMxSecBlock block;
      block.Serialize(ar);
      AddCopyAt(blockTail, block);
    }
    ar.CheckCount(rebarCount, 8, "section rebar group");
    CMxSecRebar** rebarTail = &m_pFirstRebar;
    for (int i = 0; i < rebarCount; ++i) {
      CMxSecRebar rebar;
      rebar.Serialize(ar);
      AddCopyAt(rebarTail, rebar);
    }
  }

  // Only a load can stop here, leaving the parameters as they were; storing goes on to write them
  // whatever the version.
  if (ar.IsLoading() && g_nLoadVersion < kParamsFromVersion) return;
  // When storing, this keeps the loops below inside the arrays: a count of 35 over 30 entries
  // writes 30. When loading, the values read next replace both.
  int intCount = std::clamp(m_nIntParamCount, 0, GetIntCapacity());
  int realCount = std::clamp(m_nRealParamCount, 0, GetRealCapacity());
  ar.Serialize(intCount);
  ar.Serialize(realCount);
  if (ar.IsLoading()) {
    ar.CheckCount(intCount, 4, "section integer parameter");
    ar.CheckCount(realCount, 8, "section real parameter");
    // The arrays only grow: loading 12 values into 30 entries keeps all 30 and sets the count to
    // 12.
    if (GetIntCapacity() < intCount) m_aIntParams.resize(intCount);
    if (GetRealCapacity() < realCount) m_aRealParams.resize(realCount);
    m_nIntParamCount = intCount;
    m_nRealParamCount = realCount;
  }
  for (int i = 0; i < intCount; ++i) ar.Serialize(m_aIntParams[i]);
  for (int i = 0; i < realCount; ++i) ar.Serialize(m_aRealParams[i]);
}

void CMxSection::SerializeData(vorn::CArchive& ar) {
  SerializeInt(ar, m_nNo);
  int layout = kLayoutKx;
  if (ar.IsStoring()) {
    ar.WriteInt32(layout);
  } else {
    layout = ar.ReadInt32();
    // Markers are negative, so a value of 0 or more is the material number of the oldest layout: a
    // 5 here means material 5, and no separate material field follows.
    if (layout >= 0) {
      m_nMaterial = layout;
      layout = kLayoutOldest;
    } else if (layout != kLayoutKx && layout != kLayoutSpare3Too && layout != kLayoutSpare3 &&
               layout != kLayoutShear && layout != kLayoutDamping) {
      // The marker decides how many fields follow, so with an unknown one everything after it
      // would be read out of step.
      throw vorn::ArchiveError(
          StrFormat("unknown layout marker %d of fiber section %d before offset %zu", layout, m_nNo, ar.Position()));
    }
  }
  if (layout == kLayoutOldest) {
    ar.Serialize(m_nSpare1);
    ar.Serialize(m_nSpare2);
    ar.Serialize(m_nTorsion);
    ar.Serialize(m_dVx);
    ar.Serialize(m_dVy);
    ar.Serialize(m_dVz);
    m_nDampingType = 0;
    return;
  }
  ar.Serialize(m_nMaterial);
  ar.Serialize(m_nSpare1);
  ar.Serialize(m_nSpare2);
  ar.Serialize(m_nTorsion);
  ar.Serialize(m_nDampingType);
  ar.Serialize(m_dVx);
  ar.Serialize(m_dVy);
  ar.Serialize(m_dVz);
  // Each older layout is a shorter run of the same order, so reading stops where that layout ends;
  // -1100, for example, ends after Kz. Fields beyond the stop keep the values they had. Storing
  // uses the newest marker and passes every stop.
  if (layout == kLayoutDamping) return;
  ar.Serialize(m_dKy);
  ar.Serialize(m_dKz);
  if (layout == kLayoutShear) return;
  ar.Serialize(m_nSpare3);
  if (layout != kLayoutKx) return;
  ar.Serialize(m_dKx);
}

// ---- parts ----

void CMxSection::ClearParts() {
  FreeLinkedList(m_pFirstBlock);
  FreeLinkedList(m_pFirstRebar);
}

// Copies the caller's block, which stays the caller's; AppendBlock links the node itself.
int CMxSection::AddBlock(const CMxSecBlock& block) {
  CMxSecBlock** tail = TailOf(m_pFirstBlock);
  return AddCopyAt(tail, block);
}

int CMxSection::AddRebar(const CMxSecRebar& rebar) {
  CMxSecRebar** tail = TailOf(m_pFirstRebar);
  return AddCopyAt(tail, rebar);
}

// The section takes over the node and will delete it, so it must come from new and belong to no
// other list. Its `next` must be null or lead to nodes handed over with it.
void CMxSection::AppendBlock(CMxSecBlock* block) { *TailOf(m_pFirstBlock) = block; }
void CMxSection::AppendRebar(CMxSecRebar* rebar) { *TailOf(m_pFirstRebar) = rebar; }

CMxSecBlock* CMxSection::GetBlock(int i) const { return PartAt(m_pFirstBlock, i); }
CMxSecRebar* CMxSection::GetRebar(int i) const { return PartAt(m_pFirstRebar, i); }
int CMxSection::DeleteBlock(int i) { return DeletePartAt(m_pFirstBlock, i); }
int CMxSection::DeleteRebar(int i) { return DeletePartAt(m_pFirstRebar, i); }
// Counted by walking the list on each call, so there is no stored count to keep in step when parts
// come and go.
int CMxSection::GetBlockCount() const { return CountParts(m_pFirstBlock); }
int CMxSection::GetRebarCount() const { return CountParts(m_pFirstRebar); }

void CMxSection::ReserveParams(int intCount, int realCount) {
  intCount = std::max(intCount, 0);
  realCount = std::max(realCount, 0);
  // Growing clears the whole array, not just the new entries: asking for 40 over 30 gives 40
  // zeros. Asking for 20 leaves the values alone and only lowers the count.
  if (GetIntCapacity() < intCount) m_aIntParams.assign(intCount, 0);
  if (GetRealCapacity() < realCount) m_aRealParams.assign(realCount, 0.0);
  m_nIntParamCount = intCount;
  m_nRealParamCount = realCount;
}

// ---- release bits, materials, extent ----

void CMxSection::SetReleaseText(std::string_view text) {
  std::string padded(text);
  // The padding makes every index below kReleaseBits valid and a short text clear the rest: "1"
  // sets bit 0 and clears the others. Any character but "0" and blank sets its bit.
  padded.append(kReleaseBits, ' ');
  for (int k = 0; k < kReleaseBits; ++k) {
    if (padded[k] == '0' || padded[k] == ' ')
      m_nRelease &= ~(1 << k);
    else
      m_nRelease |= 1 << k;
  }
}

std::string CMxSection::GetReleaseText() const {
  // Set bits become "1" and clear ones blanks, a text that SetReleaseText turns back into the same
  // bits.
  std::string text(kReleaseBits, ' ');
  for (int k = 0; k < kReleaseBits; ++k)
    if (IsReleased(k)) text[k] = '1';
  return text;
}

int CMxSection::IsReleased(int n) const { return n >= 0 && n < kReleaseBits ? (m_nRelease >> n) & 1 : 0; }

int CMxSection::UsesMaterial(int n) const {
  // A field left at 0 names no material, so 0 is never reported as used.
  if (n == 0) return 0;
  if (m_nMaterial == n) return 1;
  for (const CMxSecBlock* block = m_pFirstBlock; block; block = block->next)
    if (block->m_nMaterial == n) return 1;
  for (const CMxSecRebar* rebar = m_pFirstRebar; rebar; rebar = rebar->next)
    if (rebar->m_nMaterial == n) return 1;
  return 0;
}

void CMxSection::GetExtent(double& ymin, double& ymax, double& zmin, double& zmax) const {
  // Only blocks count towards the extent; a section without any gives four zeros.
  ymin = ymax = zmin = zmax = 0;
  bool first = true;
  for (const CMxSecBlock* block = m_pFirstBlock; block; block = block->next) {
    double y[4], z[4];
    block->GetCorners(y, z);
    // Starting from a real corner keeps the zeros above out of the result: a block from y = 2 to 5
    // gives ymin 2, not 0.
    if (first) {
      ymin = ymax = y[0];
      zmin = zmax = z[0];
      first = false;
    }
    for (int k = 0; k < 4; ++k) {
      ymin = std::min(ymin, y[k]);
      ymax = std::max(ymax, y[k]);
      zmin = std::min(zmin, z[k]);
      zmax = std::max(zmax, z[k]);
    }
  }
}
