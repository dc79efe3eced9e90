/*
 * Supplies fixed answers for the grid and exchange operations that property rows do not take part
 * in.
 */
#include "records/MxProperty.h"

int CMxProperty::WriteExchange(std::string& out) { return RecordWriteExchangeSkip(out); }
int CMxProperty::ReadExchange(vorn::CTextArchive& ar, std::string& line) { return RecordReadExchangeSkip(ar, line); }
// Goes through the virtual GetFieldValue, so a row that overrides only that changes this text too.
std::string CMxProperty::GetFieldText(int column, int) { return RecordFieldTextDefault(*this, column); }
std::string CMxProperty::GetFieldValue(int) { return RecordFieldValueEmpty(); }
int CMxProperty::SetField(int, std::string) { return RecordSetFieldIgnored(); }
int CMxProperty::GetCount() { return RecordCountOne(); }

int RecordPrintLines3() { return 3; }
int RecordPrintLines4() { return 4; }
