#include "records/MxPLoad.h"

const RowSpec<CMxPLoad>& CMxPLoad::Spec() {
  using R = CMxPLoad;
  auto real = [](double R::*field) { return GridColumn<R>{field, FixedReal104, &R::m_nElem}; };
  static const RowSpec<CMxPLoad> spec{
      .columns = {{&R::m_nLoad}, {&R::m_nElem}, {&R::m_nDir}, real(&R::m_dLoadI), real(&R::m_dLoadJ),
                  real(&R::m_dPosI), real(&R::m_dPosJ), {&R::m_nEnd}, {&R::m_nInc}},
      .number = &R::m_nElem, .end = &R::m_nEnd, .inc = &R::m_nInc, .numberColumn = 1,
      .emptyFields = {&R::m_nLoad, &R::m_nElem, &R::m_nDir, &R::m_nEnd, &R::m_nInc, &R::m_dLoadI, &R::m_dLoadJ},
      .card = {&R::m_nLoad, &R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_nDir, &R::m_dLoadI, &R::m_dLoadJ,
               &R::m_dPosI, &R::m_dPosJ},
      .archive = {&R::m_nLoad, &R::m_nElem, &R::m_nDir, &R::m_dLoadI, &R::m_dLoadJ, &R::m_dPosI, &R::m_dPosJ,
                  &R::m_nEnd, &R::m_nInc},
  };
  return spec;
}

void CMxPLoad::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeFields(ar, *this, Spec().archive);
}

void CMxPLoad::Copy(const CMxPLoad& o) {
  m_nLoad = o.m_nLoad;
  m_nElem = o.m_nElem;
  m_nDir = o.m_nDir;
  m_dLoadI = o.m_dLoadI;
  m_dLoadJ = o.m_dLoadJ;
  m_dPosI = o.m_dPosI;
  m_dPosJ = o.m_dPosJ;
  m_nEnd = o.m_nEnd;
  m_nInc = o.m_nInc;
  m_strComment = o.m_strComment;
}
