#include "section/PropCell.h"

#include "platform/NumberText.h"
#include "records/CardFormat.h"

std::string RealCellText(double value) { return TrimZeros(FormatReal10(value)); }

void CIntCell::SetValue(int value) {
  m_nValue = value;
  m_strText = vorn::StrFormat("%d", value);
}

void CIntCell::SetFromText(const std::string& text) { SetValue(vorn::TextToInt(text)); }

void CRealCell::SetValue(double value) {
  m_dValue = value;
  m_strText = RealCellText(value);
}

void CRealCell::SetFromText(const std::string& text) { SetValue(vorn::TextToReal(text)); }

void CChoiceCell::SetFromText(const std::string& text) { m_nValue = vorn::TextToInt(text); }
