#pragma once
// Rows of the influence-line (live-load) input tables. The sixteen row
// classes are one record driven by a descriptor per kind: which grid column
// holds which field, how a cell shows it, when the row is empty and how many
// items it stands for. The rows live only in memory and only in the grids.
#include <array>
#include <string>
#include <vector>

#include "records/MxRecord.h"

// The kinds in the order the data manager builds their tables.
enum class InfKind {
  nodes,
  support,
  elements,
  property,
  scalar,
  materials,
  lname,
  skelton,
  line,
  llive,
  tlive,
  sload,
  dimpact,
  rimpact,
  fimpact,
  crowd
};
inline constexpr int kInfKindCount = 16;

// One fixed grid column of a row.
struct InfCell {
  enum Kind { integer, real, text, flag };
  Kind kind;
  int slot;     // int or real slot; the bit number for a flag
  int shownIf;  // kInfHideZero, kInfAlways, or an int slot whose non-zero value shows a zero real
};
inline constexpr int kInfHideZero = -1;
inline constexpr int kInfAlways = -2;
inline constexpr int kInfIdWidth = -1;  // the number-column width at construction

// The entry lists of the skelton and line rows.
enum class InfLists { none, skelton, line };

struct InfKindInfo {
  const char* keyword;
  int tableId;
  const char* displayName;
  std::vector<const char*> titles;
  std::vector<int> widths;
  std::vector<InfCell> cells;  // the fixed columns; list columns follow them
  const char* realFormat;
  InfLists lists;
  int initialCapacity;
  bool emptyWhenAllZero;      // else empty when the key int slots are 0
  std::vector<int> keySlots;
  int countNo, countEnd, countInc;  // int slots of a generated row; countInc -1: one item
};

const InfKindInfo& InfInfo(InfKind kind);

class CMxInfRecord : public CMxRecord {
 public:
  static constexpr int kInts = 12;
  static constexpr int kReals = 9;
  // Entries a list may grow to; a column beyond them is refused.
  static constexpr int kMaxEntries = 65536;

  explicit CMxInfRecord(InfKind kind);

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  CellRefusal RefusalOf(int column, const std::string& text) override;
  int IsEmpty() override;
  int GetCount() override;

  InfKind Kind() const { return m_kind; }
  const InfKindInfo& Info() const { return InfInfo(m_kind); }
  // Entries in each list of a skelton or line row; 0 for the other rows.
  int GetCapacity() const { return m_nCapacity; }

 protected:
  // Enlarges the lists to `entries` (twice the capacity when 0 or less),
  // keeping their entries; never shrinks them.
  void Grow(int entries);

 private:
  // Where a list column points: which list and which entry (from 1).
  struct ListEntry {
    int list = 0;  // 0 girder nodes or offsets, 1 increments
    int entry = 0;
  };
  bool FindListEntry(int column, ListEntry& at) const;
  std::string ListCellText(int column) const;
  int SetListCell(int column, const std::string& text);
  std::string CellText(const InfCell& cell) const;
  void SetCell(const InfCell& cell, const std::string& text);

  InfKind m_kind;
  std::array<int, kInts> m_aInt{};
  std::array<double, kReals> m_aReal{};
  std::string m_strText;
  int m_nCapacity = 0;
  // Entry k (from 1) at index k - 1. Skelton: girder nodes, increments; line: offsets.
  std::vector<int> m_aNodes, m_aIncs;
  std::vector<double> m_aOffsets;
};

template <InfKind K>
class CMxInfRow : public CMxInfRecord {
 public:
  static constexpr InfKind kKind = K;
  CMxInfRow() : CMxInfRecord(K) {}
};

class CMxInfNode : public CMxInfRow<InfKind::nodes> {};
class CMxInfSupport : public CMxInfRow<InfKind::support> {};
class CMxInfElement : public CMxInfRow<InfKind::elements> {};
class CMxInfProperty : public CMxInfRow<InfKind::property> {};
class CMxInfScalar : public CMxInfRow<InfKind::scalar> {};
class CMxInfMaterial : public CMxInfRow<InfKind::materials> {};
class CMxInfLName : public CMxInfRow<InfKind::lname> {};
class CMxInfSkelton : public CMxInfRow<InfKind::skelton> {
 public:
  using CMxInfRecord::Grow;
};
class CMxInfLine : public CMxInfRow<InfKind::line> {
 public:
  using CMxInfRecord::Grow;
};
class CMxInfLLive : public CMxInfRow<InfKind::llive> {};
class CMxInfTLive : public CMxInfRow<InfKind::tlive> {};
class CMxInfSLoad : public CMxInfRow<InfKind::sload> {};
class CMxInfDImpact : public CMxInfRow<InfKind::dimpact> {};
class CMxInfRImpact : public CMxInfRow<InfKind::rimpact> {};
class CMxInfFImpact : public CMxInfRow<InfKind::fimpact> {};
class CMxInfCrowd : public CMxInfRow<InfKind::crowd> {};
