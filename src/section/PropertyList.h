#pragma once
// The entries of the section editor's property list: every row of the
// seventeen property tables, one entry each, "[%5d] " with the number (a "*"
// after the bracket for a property with self-weight) and the row's name,
// sorted by text, which is the numeric order. Built in one pass over the
// tables and sorted once.
#include <string>
#include <string_view>
#include <vector>

class CDataTable;
class CMxDataMng;
class CMxRecord;

// Property kind ids, as the editor's bars know them.
enum PropertyKind {
  kKindSection = 0,
  kKindScalar = 1,
  kKindNSpring = 2,
  kKindGap = 3,
  kKindGProperty = 4,
  kKindNsp2 = 5,
  kKindMovableBearing = 6,
  kKindFixedBearing = 7,
  kKindCollisionSpring = 8,
  kKindRigid = 9,
  kKindPivotBearing = 10,
  kKindCable = 11,
  kKindPinRoller = 12,
  kKindFixedPin = 13,
  kKindPivotBpb = 14,
  kKindRbcks = 15,
  kKindTruss = 16,
  kPropertyKindCount = 17,
};

struct PropertyEntry {
  std::string text;
  CMxRecord* row = nullptr;
  int kind = -1;     // the kind of the entry's own table
  int slot = -1;     // the row's slot in that table
  int picture = -1;  // the picture of that kind
};

// A property row found by number, with its kind and its slot in that kind's table.
struct PropertyRef {
  CMxRecord* row = nullptr;
  int kind = -1;
  int slot = -1;
};

std::vector<PropertyEntry> ListProperties(CMxDataMng& model);
// The number of an entry: the integer after its first character.
int EntryNumber(std::string_view text);
// The first row with the number, the tables searched in the editor's fixed
// order (whatever table an entry came from); none gives kind -1.
PropertyRef FindPropertyByNumber(CMxDataMng& model, int number);
// The table of a kind; null for an id that is no kind.
CDataTable* PropertyTable(CMxDataMng& model, int kind);
