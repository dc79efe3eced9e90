#pragma once
// The seventeen kinds of element property the section editor lists, the
// five it edits in bars of their own, and the table of each kind.
class CDataTable;
class CMxDataMng;
class CMxRecord;

// Kind ids.
enum SecKind {
  kKindSection = 0, kKindScalar = 1, kKindNSpring = 2, kKindGap = 3, kKindGProperty = 4, kKindNsp2 = 5,
  kKindMovable = 6, kKindFixed = 7, kKindCollision = 8, kKindRigid = 9, kKindPivot = 10, kKindCable = 11,
  kKindPinRoller = 12, kKindFixedPin = 13, kKindPivotBpb = 14, kKindRbcks = 15, kKindTruss = 16,
};

// One row of the kind table: its position, the template and control id of
// its bar (negative: the kind has no bar) and the kind id.
struct SecKindRow {
  int row;
  int barTemplate;
  int barId;
  int kind;
};

inline constexpr int g_nSecKindCount = 17;
extern const SecKindRow g_SecKinds[g_nSecKindCount];
// The label of each row's kind in the kind combos; empty for rows without a bar.
extern const char* const g_SecKindLabels[g_nSecKindCount];

// The row of an offered kind, -1 for a kind without a bar.
int FindSecKindRow(int kind);
// The kind's place among the offered kinds (its item in a kind combo), -1 when not offered.
int GetSecKindComboIndex(int kind);

// The table of a kind; null for a number that is no kind.
CDataTable* PropertyTable(CMxDataMng& model, int kind);
// Deletes the row with its record from the table of its kind; 0 when the table does not hold it.
int RemoveProperty(CMxDataMng& model, const CMxRecord* row, int kind);
