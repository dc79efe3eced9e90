#include "records/MxGProperty.h"

int g_nGPropertyForm = 1;

namespace {

using R = CMxGProperty;

constexpr int kMarker = -100;
constexpr int kDampingMarker = -2;  // documents without Ky, Kz and the spare reals

std::string ReleaseText(const R& row) { return row.GetReleaseText(); }
void SetRelease(R& row, std::string_view text) { row.SetReleaseText(text); }

}  // namespace

const PropertyCard<CMxGProperty>& CMxGProperty::OldCard() {
  using F = CardFields<CMxGProperty>;
  static const PropertyCard<CMxGProperty> card{
      {
          {{F::Int(&R::m_nNo), F::Int(&R::m_nMaterial), F::Real(&R::m_dA), F::Real(&R::m_dIy), F::Real(&R::m_dIz),
            F::Real(&R::m_dJ), F::Text(12, ReleaseText, SetRelease)},
           {{70, 5}, {75, 5}}},
          {{F::Real(&R::m_dVx), F::Real(&R::m_dVy), F::Real(&R::m_dVz), F::Int(&R::m_nDampingType),
            F::Ratio(&R::m_dDampingRatio), F::Ratio(&R::m_dFrequency)}},
      },
      [](const R& row, size_t) { return row.HasAxis(); },
  };
  return card;
}

const PropertyCard<CMxGProperty>& CMxGProperty::NewCard() {
  using F = CardFields<CMxGProperty>;
  static const PropertyCard<CMxGProperty> card{
      {
          {{F::Int(&R::m_nNo), F::Int(&R::m_nMaterial), F::Real(&R::m_dA), F::Real(&R::m_dIy), F::Real(&R::m_dIz),
            F::Real(&R::m_dJ), F::Real(&R::m_dSpare1), F::Real(&R::m_dSpare2)},
           {{70, 5}, {80, 5}}},
          {{F::Real(&R::m_dSpare3), F::Real(&R::m_dKy), F::Real(&R::m_dKz), F::Int(&R::m_nDampingType),
            F::Ratio(&R::m_dDampingRatio), F::Ratio(&R::m_dFrequency), F::Pad(5, 0),
            F::Text(12, ReleaseText, SetRelease)},
           {{70, 5}, {75, 5}}},
          {{F::Real(&R::m_dVx), F::Real(&R::m_dVy), F::Real(&R::m_dVz)}},
      },
      [](const R&, size_t) { return true; },
  };
  return card;
}

const PropertyCard<CMxGProperty>& CMxGProperty::Card() { return g_nGPropertyForm ? NewCard() : OldCard(); }

const StoredFields<CMxGProperty>& CMxGProperty::Stored() {
  static const StoredFields<CMxGProperty> fields{
      &R::m_nNo,      &R::m_nMaterial,    &R::m_dVx,          &R::m_dVy,           &R::m_dVz,
      &R::m_dA,       &R::m_dIy,          &R::m_dIz,          &R::m_dJ,            &R::m_nRelease,
      &R::m_nDampingType, &R::m_dDampingRatio, &R::m_dFrequency, &R::m_dKy,        &R::m_dKz,
      &R::m_dSpare1,  &R::m_dSpare2,      &R::m_dSpare3};
  return fields;
}

void CMxGProperty::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNo);
  int marker = kMarker;
  ar.Serialize(marker);
  if (marker == kMarker) {
    SerializeFields<R>(ar, *this,
                       {&R::m_nMaterial, &R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_dA, &R::m_dIy, &R::m_dIz, &R::m_dJ,
                        &R::m_nRelease, &R::m_nDampingType, &R::m_dDampingRatio, &R::m_dFrequency, &R::m_dKy,
                        &R::m_dKz, &R::m_dSpare1, &R::m_dSpare2, &R::m_dSpare3});
    return;
  }
  // Older documents: what they do not hold becomes 0.
  const StoredFields<R> withDamping{&R::m_nMaterial, &R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_dA,
                                    &R::m_dIy,       &R::m_dIz, &R::m_dJ,  &R::m_nRelease, &R::m_nDampingType,
                                    &R::m_dDampingRatio, &R::m_dFrequency};
  ClearFields<R>(*this, {&R::m_nRelease, &R::m_nDampingType, &R::m_dDampingRatio, &R::m_dFrequency, &R::m_dKy,
                         &R::m_dKz, &R::m_dSpare1, &R::m_dSpare2, &R::m_dSpare3});
  if (marker == kDampingMarker) {
    SerializeFields(ar, *this, withDamping);
    return;
  }
  m_nMaterial = marker;
  SerializeFields<R>(ar, *this, {&R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_dA, &R::m_dIy, &R::m_dIz, &R::m_dJ});
}

void CMxGProperty::Copy(const CMxGProperty& other) {
  *this = other;
  m_dSpare1 = m_dSpare2 = m_dSpare3 = 0.0;
}

std::string CMxGProperty::GetReleaseText() const {
  std::string text(12, ' ');
  for (int k = 0; k < 12; ++k)
    if (IsReleased(k)) text[k] = '1';
  return text;
}

void CMxGProperty::SetReleaseText(std::string_view text) {
  for (int k = 0; k < 12; ++k) {
    const char c = k < static_cast<int>(text.size()) ? text[k] : ' ';
    if (c == '0' || c == ' ')
      m_nRelease &= ~(1 << k);
    else
      m_nRelease |= 1 << k;
  }
}
