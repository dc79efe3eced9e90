#include "records/MxPShell.h"

#include <type_traits>
#include <variant>

#include "platform/NumberText.h"
#include "records/CardFormat.h"

using vorn::StrFormat;

namespace {

// Grid columns, in order; the reference position comes before the thicknesses.
using FieldRef = std::variant<int CMxPShell::*, double CMxPShell::*>;
const FieldRef kColumns[] = {
    &CMxPShell::m_nNo,        &CMxPShell::m_nMaterial,    &CMxPShell::m_dShearCoef, &CMxPShell::m_nIntPoints,
    &CMxPShell::m_nIntMethod, &CMxPShell::m_dRefPosition, &CMxPShell::m_dT1,        &CMxPShell::m_dT2,
    &CMxPShell::m_dT3,        &CMxPShell::m_dT4,
};
constexpr int kColumnCount = sizeof kColumns / sizeof kColumns[0];

// Line 1: number, material, shear coefficient, integration points, integration method.
const CardLayouts kLine1Layouts = {
    ConsecutiveLayout("%5d%5d", {5, 5, 10, 5, 5}),
    ConsecutiveLayout("%10d%10d", {10, 10, 10, 10, 10}),
};
// Line 2, alike in both layouts: T1 to T4 and the reference position.
const CardLayout kLine2 = ConsecutiveLayout("", {10, 10, 10, 10, 10});

}  // namespace

int CMxPShell::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  const CardLayout& layout = kLine1Layouts.Current();
  out = StrFormat(layout.intFormat, m_nNo, m_nMaterial) + FormatReal10(m_dShearCoef) +
        StrFormat(layout.intFormat, m_nIntPoints, m_nIntMethod) + "\n";
  out += FormatReal10(m_dT1) + FormatReal10(m_dT2) + FormatReal10(m_dT3) + FormatReal10(m_dT4) +
         FormatReal10(m_dRefPosition) + "\n";
  return 1;
}

int CMxPShell::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  const CardLayout& layout = kLine1Layouts.Current();
  m_nNo = CardInt(line, layout[0]);
  m_nMaterial = CardInt(line, layout[1]);
  m_dShearCoef = CardReal(line, layout[2]);
  m_nIntPoints = CardInt(line, layout[3]);
  m_nIntMethod = CardInt(line, layout[4]);
  do {
    if (!ar.ReadLine(line)) return 0;
  } while (!line.empty() && line[0] == '$');
  if (!line.empty() && line[0] == '/') return 0;
  m_dT1 = CardReal(line, kLine2[0]);
  m_dT2 = CardReal(line, kLine2[1]);
  m_dT3 = CardReal(line, kLine2[2]);
  m_dT4 = CardReal(line, kLine2[3]);
  m_dRefPosition = CardReal(line, kLine2[4]);
  return 1;
}

int CMxPShell::WriteExchange(std::string& out) { return RecordNoExchangeWrite(out); }
int CMxPShell::ReadExchange(CTextArchive& ar, std::string& line) { return RecordNoExchangeRead(ar, line); }
std::string CMxPShell::GetFieldText(int column, int) { return GetFieldValue(column); }
int CMxPShell::GetCount() { return RecordCountOne(); }

std::string CMxPShell::GetFieldValue(int column) {
  if (column < 0 || column >= kColumnCount) return "";
  return std::visit(
      [this](auto field) -> std::string {
        if constexpr (std::is_same_v<decltype(field), int CMxPShell::*>)
          return this->*field ? StrFormat("%d", this->*field) : "";
        else
          return this->*field != 0 ? StrFormat("%8.4f", this->*field) : "";
      },
      kColumns[column]);
}

int CMxPShell::SetField(int column, std::string text) {
  const int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  if (column >= kColumnCount) return 0;
  std::visit(
      [this, &text](auto field) {
        if constexpr (std::is_same_v<decltype(field), int CMxPShell::*>)
          this->*field = vorn::TextToInt(text);
        else
          this->*field = vorn::TextToReal(text);
      },
      kColumns[column]);
  return 1;
}

int CMxPShell::IsEmpty() {
  if (IsComment()) return 0;
  for (const FieldRef& column : kColumns)
    if (std::visit([this](auto field) { return this->*field != 0; }, column)) return 0;
  return 1;
}

void CMxPShell::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNo);
  ar.Serialize(m_nMaterial);
  ar.Serialize(m_dShearCoef);
  ar.Serialize(m_nIntPoints);
  ar.Serialize(m_nIntMethod);
  ar.Serialize(m_dRefPosition);
  ar.Serialize(m_dT1);
  ar.Serialize(m_dT2);
  ar.Serialize(m_dT3);
  ar.Serialize(m_dT4);
}

void CMxPShell::Copy(const CMxPShell& o) {
  m_strComment = o.m_strComment;
  m_nNo = o.m_nNo;
  m_nMaterial = o.m_nMaterial;
  m_dShearCoef = o.m_dShearCoef;
  m_nIntPoints = o.m_nIntPoints;
  m_nIntMethod = o.m_nIntMethod;
  m_dT1 = o.m_dT1;
  m_dT2 = o.m_dT2;
  m_dT3 = o.m_dT3;
  m_dT4 = o.m_dT4;
  m_dRefPosition = o.m_dRefPosition;
}
