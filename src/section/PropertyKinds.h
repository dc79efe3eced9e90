#pragma once
// The seventeen kinds of element property the section editor lists, the
// five it edits in bars of their own, and the table of each kind.
#include "model/DataMng.h"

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

// Calls visit(table) with the typed table of the kind; false for a number that is no kind.
template <class Visit>
bool VisitPropertyTable(CMxDataMng& m, int kind, Visit&& visit) {
  switch (kind) {
    case kKindSection: visit(m.m_sections); return true;
    case kKindScalar: visit(m.m_scalar); return true;
    case kKindNSpring: visit(m.m_nspring); return true;
    case kKindGap: visit(m.m_gap); return true;
    case kKindGProperty: visit(m.m_gproperty); return true;
    case kKindNsp2: visit(m.m_nsp2); return true;
    case kKindMovable: visit(m.m_movableBearings); return true;
    case kKindFixed: visit(m.m_fixedBearings); return true;
    case kKindCollision: visit(m.m_collisionSprings); return true;
    case kKindRigid: visit(m.m_rigid); return true;
    case kKindPivot: visit(m.m_pivotBearings); return true;
    case kKindCable: visit(m.m_cables); return true;
    case kKindPinRoller: visit(m.m_pinRollers); return true;
    case kKindFixedPin: visit(m.m_fixedPins); return true;
    case kKindPivotBpb: visit(m.m_pivotBpb); return true;
    case kKindRbcks: visit(m.m_rbcks); return true;
    case kKindTruss: visit(m.m_trusses); return true;
    default: return false;
  }
}

// The table of a kind; null for a number that is no kind.
CDataTable* PropertyTable(CMxDataMng& model, int kind);
// Deletes the row with its record from the table of its kind; 0 when the table does not hold it.
int RemoveProperty(CMxDataMng& model, const CMxRecord* row, int kind);
