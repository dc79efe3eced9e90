/*
 * Writes and reads consecutive integer card fields; g_bLongFormat sets the width.
 */
#include "records/MxRowFields.h"

#include "records/CardFormat.h"

const char* IntCardFormat() { return g_bLongFormat ? "%10d" : "%5d"; }

std::string IntCardLine(std::initializer_list<int> values) {
  const char* format = IntCardFormat();
  std::string line;
  for (int value : values) line += vorn::StrFormat(format, value);
  line += "\n";
  return line;
}

// Field 2 starts at offset 10 in the short layout, 20 in the long one.
int IntCardField(std::string_view line, int field) {
  const int width = g_bLongFormat ? 10 : 5;
  return CardInt(line, {field * width, width});
}
