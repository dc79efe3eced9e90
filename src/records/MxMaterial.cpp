#include "records/MxMaterial.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

using vorn::StrFormat;

namespace {

// What follows the plain reals of a parameter line.
enum class Tail {
  none,
  hardeningRule,  // type 5: p5 with "%10.0f" at 50-59
  confined,       // type 7: p6, p7 and the earthquake type p8
  shearSetting,   // type 10: ten blanks, then p6 as an integer at 70
};

struct ParamLine {
  int first;  // first parameter of the line
  int reals;  // plain 10-character reals from column 0
  Tail tail = Tail::none;
};

struct MaterialType {
  int code;
  int category;
  int paramCount;
  bool cardCarriesE;
  std::vector<ParamLine> lines;
};

const MaterialType kTypes[] = {
    {0, CMxMaterial::steel, 6, false, {{0, 6}}},
    {1, CMxMaterial::concrete, 7, false, {{0, 3}, {3, 4}}},
    {2, CMxMaterial::concrete, 10, false, {{0, 6}, {6, 4}}},
    {3, CMxMaterial::concrete, 6, false, {{0, 2}, {2, 4}}},
    {4, CMxMaterial::other, 4, false, {{0, 4}}},
    {5, CMxMaterial::steel, 6, false, {{0, 5, Tail::hardeningRule}}},
    {6, CMxMaterial::steel, 10, false, {{0, 6}, {6, 4}}},
    {7, CMxMaterial::concrete, 13, false, {{0, 6, Tail::confined}, {9, 4}}},
    {8, CMxMaterial::steel, 12, false, {{0, 8}, {8, 4}}},
    {10, CMxMaterial::shear, 7, true, {{0, 6, Tail::shearSetting}}},
    {11, CMxMaterial::other, 3, true, {{0, 3}}},
    {21, CMxMaterial::other, 6, false, {{0, 6}}},
    {30, CMxMaterial::steel, 6, false, {{0, 6}}},
    {CMxMaterial::kLinearType, CMxMaterial::other, 0, true, {}},
};

const MaterialType* FindType(int code) {
  for (const MaterialType& type : kTypes)
    if (type.code == code) return &type;
  return nullptr;
}

// Header: number, type, shear coefficient, unit weight, header value 3, E.
enum HeaderField { kNo, kType, kShear, kWeight, kHeader3, kModulus };
const CardColumns kHeaderColumns = {
    ConsecutiveColumns({5, 5, 10, 10, 10, 10}),
    ConsecutiveColumns({10, 10, 10, 10, 10, 10}),
};

constexpr int kRealWidth = 10;

// A real truncated toward zero to an integer field, held within int.
int Truncated(double value) {
  if (!(value == value)) return 0;
  const double limit = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(value), -limit, limit));
}

// The short layout's five-character factor field of type 7: "%10.5f", blanks
// removed, cut to five characters.
std::string ShortFactor(double value) {
  std::string text(Trim(StrFormat("%10.5f", value)));
  return text.substr(0, 5);
}

bool HasPoint(std::string_view line, int start) { return CardField(line, start, 5).find('.') != std::string::npos; }

constexpr int kMarkerNewest = -501;
constexpr int kMarkerLinearMinusOne = -500;
constexpr int kMarkerShellSteelIsLinear = -201;
constexpr int kMarkerNoModulus = -200;
constexpr int kMarkerTwelveParams = 100;

}  // namespace

int CMxMaterial::CategoryOf(int type) {
  const MaterialType* t = FindType(type);
  return t ? t->category : other;
}

bool CMxMaterial::IsKnownType(int type) { return FindType(type) != nullptr; }

int CMxMaterial::ParamCountOf(int type) {
  const MaterialType* t = FindType(type);
  return t ? t->paramCount : 0;
}

// ---- card ----

int CMxMaterial::WriteCard(std::string& out) {
  const MaterialType* type = FindType(m_nType);
  out = IsComment() ? GetCommentCard() : std::string();
  out += CardIntField(m_nNo) + CardIntField(m_nType == kLinearType ? -1 : m_nType);
  out += FormatReal10(m_dShearCoef) + FormatReal10(m_dUnitWeight) + FormatReal10(m_dHeader3);
  if (type && type->cardCarriesE) out += FormatReal10(m_dE);
  out += "\n";
  // Readers drop a card of an unknown type together with one parameter line,
  // so one is written: without it the next material would be taken for it.
  if (!type) {
    out += FormatReal10(m_dP[0]) + "\n";
    return 1;
  }
  for (const ParamLine& line : type->lines) {
    for (int i = 0; i < line.reals; ++i) out += FormatReal10(m_dP[line.first + i]);
    switch (line.tail) {
      case Tail::none: break;
      case Tail::hardeningRule: out += StrFormat("%10.0f", m_dP[5]); break;
      case Tail::confined:
        if (g_bLongFormat)
          out += FormatReal10(m_dP[6]) + FormatReal10(m_dP[7]) + CardIntField(Truncated(m_dP[8]));
        else
          out += ShortFactor(m_dP[6]) + ShortFactor(m_dP[7]) + CardIntField(Truncated(m_dP[8]));
        break;
      case Tail::shearSetting:
        out += std::string(kRealWidth, ' ') + CardIntField(Truncated(m_dP[6]));
        break;
    }
    out += "\n";
  }
  return 1;
}

int CMxMaterial::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  // A card of a type code the card does not know is dropped after its one
  // parameter line, and the next card is read in its place.
  for (;;) {
    const int result = ReadOneCard(ar, line);
    if (result != kRejected) return result;
    Assign(nullptr);
  }
}

int CMxMaterial::ReadOneCard(vorn::CTextArchive& ar, std::string& line) {
  if (!ar.ReadLine(line)) return 0;
  if (line.empty()) return 1;
  if (line[0] == '$') {
    std::string joined;
    while (!line.empty() && line[0] == '$') {
      joined += line;
      if (!ar.ReadLine(line)) return 0;
    }
    m_strComment = vorn::FromCp932(std::string_view(joined).substr(1));
  }
  if (IsKeywordLine(line)) return 0;

  const CardColumns& layout = kHeaderColumns;
  m_nNo = CardInt(line, layout[kNo]);
  m_nType = CardInt(line, layout[kType]);
  m_dShearCoef = CardReal(line, layout[kShear]);
  m_dUnitWeight = CardReal(line, layout[kWeight]);
  m_dHeader3 = CardReal(line, layout[kHeader3]);
  // Any header line that reaches past the third value carries E, whatever the type.
  m_dE = CardReal(line, layout[kModulus]);

  if (m_nType == -1) {
    m_nType = kLinearType;
    return 1;
  }
  if (!IsKnownType(m_nType)) {
    if (!ReadNextParamLine(ar, line) || (IsKeywordLine(line))) return 0;
    return kRejected;
  }

  const int cutShort = ReadParamLines(ar, line);
  if (cutShort >= 0) return cutShort;
  if (m_nType == kLinearType) std::fill(std::begin(m_dP), std::end(m_dP), 0.0);
  std::fill(m_dP + ParamCountOf(m_nType), std::end(m_dP), 0.0);
  return 1;
}

// Reads the next line of the card past "$" lines; false at the end of the input.
bool CMxMaterial::ReadNextParamLine(vorn::CTextArchive& ar, std::string& line) {
  do {
    if (!ar.ReadLine(line)) return false;
  } while (!line.empty() && line[0] == '$');
  return true;
}

// Reads the parameter lines of the type; "$" lines between them are read past.
// Returns -1 when every line was read; otherwise the result of ReadCard: 0 at
// the end of the input or at a keyword line (left in `line`), 1 at an empty
// line (the row stands as read so far).
int CMxMaterial::ReadParamLines(vorn::CTextArchive& ar, std::string& line) {
  const MaterialType& type = *FindType(m_nType);
  // A linear material given with 999 rather than -1 has one further line.
  const std::vector<ParamLine> linearLine = {{0, 0}};
  const std::vector<ParamLine>& lines = type.code == kLinearType ? linearLine : type.lines;
  for (const ParamLine& card : lines) {
    if (!ReadNextParamLine(ar, line)) return 0;
    if (line.empty()) return 1;
    if (IsKeywordLine(line)) return 0;
    for (int i = 0; i < card.reals; ++i) m_dP[card.first + i] = CardReal(line, {i * kRealWidth, kRealWidth});
    switch (card.tail) {
      case Tail::none: break;
      case Tail::hardeningRule: m_dP[5] = CardReal(line, {50, 10}); break;
      case Tail::confined:
        if (!g_bLongFormat || (HasPoint(line, 60) && HasPoint(line, 65))) {
          m_dP[6] = CardReal(line, {60, 5});
          m_dP[7] = CardReal(line, {65, 5});
          m_dP[8] = CardInt(line, {70, CardIntWidth()});
        } else {
          m_dP[6] = CardReal(line, {60, 10});
          m_dP[7] = CardReal(line, {70, 10});
          m_dP[8] = CardInt(line, {80, 10});
        }
        break;
      case Tail::shearSetting: m_dP[6] = CardInt(line, {70, CardIntWidth()}); break;
    }
  }
  return -1;
}

int CMxMaterial::WriteExchange(std::string& out) { return RecordWriteExchangeSkip(out); }
int CMxMaterial::ReadExchange(vorn::CTextArchive& ar, std::string& line) { return RecordReadExchangeSkip(ar, line); }
std::string CMxMaterial::GetFieldText(int column, int) { return RecordFieldTextDefault(*this, column); }
std::string CMxMaterial::GetFieldValue(int) { return RecordFieldValueEmpty(); }
int CMxMaterial::SetField(int, std::string) { return RecordSetFieldRefused(); }
int CMxMaterial::GetCount() { return RecordCountOne(); }

int CMxMaterial::IsEmpty() {
  return m_nNo == 0 && m_nType == 0 && m_dShearCoef == 0 && m_dUnitWeight == 0 && m_dHeader3 == 0 && m_dE == 0 &&
         std::all_of(std::begin(m_dP), std::end(m_dP), [](double p) { return p == 0; }) && !IsComment();
}

// ---- archive ----

void CMxMaterial::DeriveModulus() {
  if (m_dE >= 1e-99) return;
  if (m_dP[1] == 0) return;
  const double quotient = m_dP[0] / m_dP[1];
  if (std::isfinite(quotient)) m_dE = quotient;
}

void CMxMaterial::Serialize(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNo);
  if (ar.IsStoring()) {
    DeriveModulus();
    ar.WriteInt32(kMarkerNewest);
    ar.WriteInt32(m_nType);
    for (double v : {m_dShearCoef, m_dUnitWeight, m_dHeader3, m_dE}) ar.WriteDouble(v);
    for (double p : m_dP) ar.WriteDouble(p);
    return;
  }

  const int marker = ar.ReadInt32();
  int headerCount = 4;
  int paramCount = kParamCount;
  switch (marker) {
    case kMarkerNewest:
    case kMarkerLinearMinusOne:
    case kMarkerShellSteelIsLinear: m_nType = ar.ReadInt32(); break;
    case kMarkerNoModulus:
      m_nType = ar.ReadInt32();
      headerCount = 3;
      m_dE = 0;
      break;
    case kMarkerTwelveParams:
      m_nType = ar.ReadInt32();
      headerCount = 3;
      paramCount = 12;
      break;
    default:
      // The oldest form has no marker: the value is the type code itself
      // (-1 for a linear material). Any other negative value is a layout
      // this program does not know; reading on would go out of step.
      if (marker < -1)
        throw vorn::ArchiveError(StrFormat("unknown layout marker %d of material %d before offset %zu", marker, m_nNo,
                                           ar.Position()));
      m_nType = marker;
      headerCount = 3;
      paramCount = 10;
      break;
  }
  double* header[] = {&m_dShearCoef, &m_dUnitWeight, &m_dHeader3, &m_dE};
  for (int i = 0; i < headerCount; ++i) *header[i] = ar.ReadDouble();
  for (int i = 0; i < paramCount; ++i) m_dP[i] = ar.ReadDouble();
  if (marker == kMarkerLinearMinusOne && m_nType == -1) m_nType = kLinearType;
  if (marker == kMarkerShellSteelIsLinear && m_nType == 11) m_nType = kLinearType;
  DeriveModulus();
}

// ---- editor operations ----

std::string CMxMaterial::GetLabel() const {
  if (IsComment()) return m_strComment;
  if (m_nNo != 0) return StrFormat("%d", m_nNo);
  return std::string();
}

void CMxMaterial::Assign(const CMxMaterial* source) {
  static const CMxMaterial kEmpty;
  Copy(source ? *source : kEmpty);
}

void CMxMaterial::Copy(const CMxMaterial& o) {
  if (this == &o) return;
  m_nNo = o.m_nNo;
  m_nType = o.m_nType;
  m_dShearCoef = o.m_dShearCoef;
  m_dUnitWeight = o.m_dUnitWeight;
  m_dHeader3 = o.m_dHeader3;
  m_dE = o.m_dE;
  std::copy(std::begin(o.m_dP), std::end(o.m_dP), m_dP);
  m_strComment = o.m_strComment;
}

int CMxMaterial::IsEqual(const CMxMaterial* o) const {
  if (!o) return 0;
  return m_nNo == o->m_nNo && m_nType == o->m_nType && m_dShearCoef == o->m_dShearCoef &&
         m_dUnitWeight == o->m_dUnitWeight && m_dHeader3 == o->m_dHeader3 && m_dE == o->m_dE &&
         m_strComment == o->m_strComment && std::equal(std::begin(m_dP), std::end(m_dP), std::begin(o->m_dP));
}
