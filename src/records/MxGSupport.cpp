/*
 * Lays the pin bearing row out on two card lines, with predicates over its axis and type deciding
 * which items are written, blanked or left out.
 */
#include "records/MxGSupport.h"

namespace {

using R = CMxGSupport;

CardShow AxisOrBlank(const R& row) { return row.HasAxis() ? CardShow::write : CardShow::blank; }
// A type outside 1 to 3 leaves the first three values off the second line.
CardShow ForKnownTypes(const R& row) {
  return row.m_nType >= 1 && row.m_nType <= 3 ? CardShow::write : CardShow::omit;
}
// Serves reading as well as writing: the fourth value is taken from the card only for types 1 and
// 3, so the type on the first line has to be read before it.
bool HasMovement(const R& row) { return row.m_nType == 1 || row.m_nType == 3; }
CardShow ForMovableTypes(const R& row) { return HasMovement(row) ? CardShow::write : CardShow::omit; }

}  // namespace

const RowLayout<CMxGSupport>& CMxGSupport::Layout() {
  using I = CardItem<R>;
  using C = CardItems<R>;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nDirection, &R::m_nType, C::Pad(10, 20), I(&R::m_dVx).Shown(AxisOrBlank),
                 I(&R::m_dVy).Shown(AxisOrBlank), I(&R::m_dVz).Shown(AxisOrBlank)},
                {{55, 5}, {80, 5}}},
               {{I(&R::m_dValue1).Shown(ForKnownTypes), I(&R::m_dValue2).Shown(ForKnownTypes),
                 I(&R::m_dValue3).Shown(ForKnownTypes), I(&R::m_dValue4).Shown(ForMovableTypes).ReadIf(HasMovement)},
                {{-1, 0}, {-1, 0}},
                true}},
      .named = true,
      .stored = {&R::m_nNo, &R::m_nDirection, &R::m_nType, &R::m_dValue1, &R::m_dValue2, &R::m_dValue3,
                 &R::m_dValue4, &R::m_dVx, &R::m_dVy, &R::m_dVz},
  };
  return layout;
}
