#pragma once
// The entries of the section editor's property list: every row of the
// seventeen property tables, one entry each, "[%5d] " with the number (a "*"
// after the bracket for a property with self-weight) and the row's name,
// sorted by text, which is the numeric order. Built in one pass over the
// tables and sorted once.
#include <string>
#include <string_view>
#include <vector>

class CMxDataMng;
class CMxRecord;

// The pictures of the kinds, one per property table.
inline constexpr int kPropertyPictureCount = 17;

struct PropertyEntry {
  std::string text;
  CMxRecord* row = nullptr;
  int kind = -1;     // the kind id of the entry's own table (0 fiber section ... 16 truss)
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
PropertyRef ResolvePropertyNumber(CMxDataMng& model, int number);
// The property of an entry: its own row while its table still holds it at
// its slot (two tables may hold one number), else the row its number finds.
PropertyRef EntryProperty(CMxDataMng& model, const PropertyEntry& entry);
