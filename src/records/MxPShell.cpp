#include "records/MxPShell.h"

// The grid shows the reference position before the thicknesses, the card
// after them on its second line, alike in both layouts.
const RowLayout<CMxPShell>& CMxPShell::Layout() {
  using R = CMxPShell;
  auto real = [](double R::*field) { return RealCell(field, "%8.4f"); };
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nNo), NumberCell(&R::m_nMaterial), real(&R::m_dShearCoef),
                NumberCell(&R::m_nIntPoints), NumberCell(&R::m_nIntMethod), real(&R::m_dRefPosition),
                real(&R::m_dT1), real(&R::m_dT2), real(&R::m_dT3), real(&R::m_dT4)},
      .card = {{{&R::m_nNo, &R::m_nMaterial, &R::m_dShearCoef, &R::m_nIntPoints, &R::m_nIntMethod}},
               {{&R::m_dT1, &R::m_dT2, &R::m_dT3, &R::m_dT4, &R::m_dRefPosition}}},
      .stored = {&R::m_nNo, &R::m_nMaterial, &R::m_dShearCoef, &R::m_nIntPoints, &R::m_nIntMethod,
                 &R::m_dRefPosition, &R::m_dT1, &R::m_dT2, &R::m_dT3, &R::m_dT4},
  };
  return layout;
}
