#include "section/PropCell.h"

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/RowLayout.h"

std::string RealCellText(double value) { return TrimZeros(FormatReal10(value)); }

void CIntCell::SetValue(int value) {
  m_nValue = value;
  m_strText = vorn::StrFormat("%d", value);
}

// Read as a grid's whole-number cell reads: an exponent is read whole, a
// number no int holds is refused rather than cut.
bool CIntCell::SetFromText(const std::string& text) {
  int value = 0;
  if (!ParseCellInt(text, value)) return false;
  SetValue(value);
  return true;
}

void CRealCell::SetValue(double value) {
  m_dValue = value;
  m_strText = RealCellText(value);
}

bool CRealCell::SetFromText(const std::string& text) {
  double value = 0.0;
  if (!ParseCellReal(text, value)) return false;
  SetValue(value);
  return true;
}

bool CChoiceCell::SetFromText(const std::string& text) {
  m_nValue = vorn::TextToInt(text);
  return true;
}
