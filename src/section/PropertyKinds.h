#pragma once
// The seventeen kinds of element property the section editor lists, the
// five it edits in bars of their own, and finding and removing a property
// by number across all seventeen tables (one number space).
#include <string>

class CDataTable;
class CMxDataMng;
class CMxRecord;

// Kind ids.
enum SecKind {
  kSecSection = 0, kSecScalar = 1, kSecNSpring = 2, kSecGap = 3, kSecGProperty = 4, kSecNsp2 = 5,
  kSecMovable = 6, kSecFixed = 7, kSecCollision = 8, kSecRigid = 9, kSecPivot = 10, kSecCable = 11,
  kSecPinRoller = 12, kSecFixedPin = 13, kSecPivotBpb = 14, kSecRbcks = 15, kSecTruss = 16,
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
CDataTable* KindTableOf(CMxDataMng& model, int kind);
// The number of a property row of the kind.
int PropertyNumber(const CMxRecord& row, int kind);
// The first row with the number, the tables searched in the order of kinds
// 0 to 8, 10 to 15, 9, 16; null and kind -1 when none holds it.
CMxRecord* FindPropertyByNumber(CMxDataMng& model, int number, int& kind);
// Deletes the row with its record from the table of its kind; 0 when the table does not hold it.
int RemoveProperty(CMxDataMng& model, const CMxRecord* row, int kind);
