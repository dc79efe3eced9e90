#pragma once
// Rows of the inspection-point tables: the route, the viaducts, the
// superstructures, the piers and the evaluation points of each pier. The
// twelve row classes are one record driven by a descriptor per kind, which
// gives the fields' grid columns, card columns, stored form and the line of
// the inspection-point definition file.
#include <array>
#include <string>
#include <vector>

#include "records/MxRecord.h"

// The kinds in the order the full text export writes their sections.
enum class DkKind { t, h, u, n, a, d, c, p, r, s, k, m };
inline constexpr int kDkKindCount = 12;

// One field of a row, or one item of a stored form.
enum class DkItem {
  integer,    // int slot
  real,       // real slot
  name,       // the text; on the card it takes the rest of the line
  direction,  // the text; on the card a right-aligned field of ten bytes
  positive,   // int slot, written on the inspection line only when above 0
  marker,     // stored form: the int -1 that marks the current form
  skipWord,   // earlier stored form: a 32-bit word read and not used
  intRun,     // stored form: a count, then the ints from the slot to the last
};

struct DkField {
  DkItem item;
  int slot;
};

struct DkColumn {
  DkField field;
  const char* title;
  int width;  // kDkIdWidth: the number-column width at the table's construction
};

inline constexpr int kDkIdWidth = -1;

struct DkKindInfo {
  const char* keyword;
  int tableId;
  const char* displayName;
  int firstVersion;        // first document version that holds the table
  const char* recordKind;  // record kind of the inspection line; null for none
  std::vector<DkColumn> columns;
  std::vector<DkField> card;     // ten columns each, in order
  std::vector<DkField> stored;   // document form, the number first
  std::vector<DkField> earlier;  // form after the number when the marker is missing
  std::vector<DkField> line;     // inspection-line fields after the record kind
};

const DkKindInfo& DkInfo(DkKind kind);

class CMxDkRecord : public CMxRecord {
 public:
  static constexpr int kInts = 8;
  static constexpr int kReals = 2;

  explicit CMxDkRecord(DkKind kind);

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

  // The data fields only: neither the item integers nor the comment.
  void Serialize(vorn::CArchive& ar);
  void Copy(const CMxDkRecord& other);
  // Sets `line` to the row's line of the inspection-point definition file
  // (CP932, ending in CR LF) and returns 1; a kind without a line sets it
  // empty and returns 0.
  int WriteInspectionLine(std::string& line) const;

  DkKind Kind() const { return m_kind; }
  const DkKindInfo& Info() const { return DkInfo(m_kind); }
  // The route, viaduct or superstructure number, or the pier number.
  int GetNumber() const { return m_aInt[0]; }
  // Name or Dir (UTF-8).
  const std::string& GetText() const { return m_strText; }

 private:
  std::string CellText(DkField field) const;
  std::string CardItem(DkField field) const;
  std::string LineItem(DkField field) const;
  void ReadCardFields(const std::string& line);
  void StoreItems(vorn::CArchive& ar) const;
  void Load(vorn::CArchive& ar);
  void LoadItem(vorn::CArchive& ar, DkField field);
  void ResetData();

  DkKind m_kind;
  std::array<int, kInts> m_aInt{};
  std::array<double, kReals> m_aReal{};
  std::string m_strText;
};

// One row class per kind, so that tables and history know their row's type.
template <DkKind K>
class CMxDkRow : public CMxDkRecord {
 public:
  static constexpr DkKind kKind = K;
  CMxDkRow() : CMxDkRecord(K) {}
};

class CMxDkt : public CMxDkRow<DkKind::t> {};  // route
class CMxDkh : public CMxDkRow<DkKind::h> {};  // viaduct
class CMxDku : public CMxDkRow<DkKind::u> {};  // superstructure
class CMxDkn : public CMxDkRow<DkKind::n> {};  // pier
class CMxDka : public CMxDkRow<DkKind::a> {};  // anchors and foundation
class CMxDkd : public CMxDkRow<DkKind::d> {};  // unseating of the girders
class CMxDkc : public CMxDkRow<DkKind::c> {};  // connecting plates
class CMxDkp : public CMxDkRow<DkKind::p> {};  // columns and beams
class CMxDkr : public CMxDkRow<DkKind::r> {};  // rubber bearings
class CMxDks : public CMxDkRow<DkKind::s> {};  // side blocks
class CMxDkk : public CMxDkRow<DkKind::k> {};  // piles and foundation
class CMxDkm : public CMxDkRow<DkKind::m> {};  // regions of elements
