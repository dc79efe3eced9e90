/*
 * Lays out the elastic-beam row for two card forms and reads three generations of its archive
 * record. A global flag picks the card form, while both forms share one list of stored fields, so
 * the choice of card does not change what is archived. Serialize tells the generations apart by
 * the integer that follows the row number. The release bits travel in the archive as one integer
 * but on the card as twelve characters.
 */
#include "records/MxGProperty.h"

int g_nGPropertyForm = 1;

namespace {

using R = CMxGProperty;

constexpr int kMarker = -100;
constexpr int kDampingMarker = -2;  // documents without Ky, Kz and the spare reals

std::string ReleaseText(const R& row) { return row.GetReleaseText(); }
void SetRelease(R& row, std::string_view text) { row.SetReleaseText(text); }

// The row number must stay first: Serialize handles it ahead of the marker and then takes this
// list from the second entry on.
const Fields<CMxGProperty>& AllFields() {
  static const Fields<R> fields{&R::m_nNo,          &R::m_nMaterial,     &R::m_dVx,        &R::m_dVy, &R::m_dVz,
                                &R::m_dA,           &R::m_dIy,           &R::m_dIz,        &R::m_dJ,  &R::m_nRelease,
                                &R::m_nDampingType, &R::m_dDampingRatio, &R::m_dFrequency, &R::m_dKy, &R::m_dKz,
                                &R::m_dSpare1,      &R::m_dSpare2,       &R::m_dSpare3};
  return fields;
}

}  // namespace

const RowLayout<CMxGProperty>& CMxGProperty::OldLayout() {
  using C = CardItems<R>;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nMaterial, &R::m_dA, &R::m_dIy, &R::m_dIz, &R::m_dJ,
                 C::Text(12, ReleaseText, SetRelease)},
                {{70, 5}, {75, 5}}},
               {{&R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_nDampingType, C::Ratio(&R::m_dDampingRatio),
                 C::Ratio(&R::m_dFrequency)}}},
      .continues = [](const R& row, size_t) { return row.HasAxis(); },
      .named = true,
      .stored = AllFields(),
  };
  return layout;
}

const RowLayout<CMxGProperty>& CMxGProperty::NewLayout() {
  using C = CardItems<R>;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nMaterial, &R::m_dA, &R::m_dIy, &R::m_dIz, &R::m_dJ, &R::m_dSpare1,
                 &R::m_dSpare2},
                {{70, 5}, {80, 5}}},
               {{&R::m_dSpare3, &R::m_dKy, &R::m_dKz, &R::m_nDampingType, C::Ratio(&R::m_dDampingRatio),
                 C::Ratio(&R::m_dFrequency), C::Pad(5, 0), C::Text(12, ReleaseText, SetRelease)},
                {{70, 5}, {75, 5}}},
               {{&R::m_dVx, &R::m_dVy, &R::m_dVz}}},
      .named = true,
      .stored = AllFields(),
  };
  return layout;
}

const RowLayout<CMxGProperty>& CMxGProperty::Layout() { return g_nGPropertyForm ? NewLayout() : OldLayout(); }

void CMxGProperty::Serialize(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNo);
  // Storing sends this value out and goes on with the current form; loading replaces it with what
  // the document holds.
  int marker = kMarker;
  ar.Serialize(marker);
  if (marker == kMarker) {
    const Fields<R>& all = AllFields();
    SerializeFields(ar, *this, Fields<R>(all.begin() + 1, all.end()));
    return;
  }
  // Older documents: what they do not hold becomes 0.
  const Fields<R> withDamping{&R::m_nMaterial, &R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_dA,
                                    &R::m_dIy,       &R::m_dIz, &R::m_dJ,  &R::m_nRelease, &R::m_nDampingType,
                                    &R::m_dDampingRatio, &R::m_dFrequency};
  // Clearing comes before either older form is read, so a field that form lacks ends as 0 instead
  // of keeping the row's previous value.
  ClearFields<R>(*this, {&R::m_nRelease, &R::m_nDampingType, &R::m_dDampingRatio, &R::m_dFrequency, &R::m_dKy,
                         &R::m_dKz, &R::m_dSpare1, &R::m_dSpare2, &R::m_dSpare3});
  if (marker == kDampingMarker) {
    SerializeFields(ar, *this, withDamping);
    return;
  }
  // The oldest form has no marker, so the integer just read is the material number itself: 7 here
  // means material 7. The two markers are negative to stay apart from such numbers.
  m_nMaterial = marker;
  SerializeFields<R>(ar, *this, {&R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_dA, &R::m_dIy, &R::m_dIz, &R::m_dJ});
}

void CMxGProperty::Copy(const CMxGProperty& other) {
  *this = other;
  // The assignment has already taken these three over; HistoryCopy sets them again from its source
  // after calling Copy.
  m_dSpare1 = m_dSpare2 = m_dSpare3 = 0.0;
}

std::string CMxGProperty::GetReleaseText() const {
  std::string text(12, ' ');
  // Bit 0 is the leftmost character: a value of 5 has bits 0 and 2 set and gives "1", a blank, "1"
  // and nine blanks.
  for (int k = 0; k < 12; ++k)
    if (IsReleased(k)) text[k] = '1';
  return text;
}

void CMxGProperty::SetReleaseText(std::string_view text) {
  // Bits 12 and above keep their values. The text "01" clears bit 0, sets bit 1 and clears bits 2
  // to 11, since the missing characters count as blanks.
  for (int k = 0; k < 12; ++k) {
    const char c = k < static_cast<int>(text.size()) ? text[k] : ' ';
    if (c == '0' || c == ' ')
      m_nRelease &= ~(1 << k);
    else
      m_nRelease |= 1 << k;
  }
}
