#include "records/MxForce.h"

#include "records/NumberSeries.h"

const RowSpec<CMxForce>& CMxForce::Spec() {
  using R = CMxForce;
  static const RowSpec<CMxForce> spec{
      .columns = {{&R::m_nLoad}, {&R::m_nNode}, {&R::m_nDir}, {&R::m_dValue, FixedReal104, &R::m_nNode},
                  {&R::m_nEnd}, {&R::m_nInc}, {&R::m_nExtra}},
      .number = &R::m_nNode, .end = &R::m_nEnd, .inc = &R::m_nInc, .numberColumn = 1,
      .emptyFields = {&R::m_nLoad, &R::m_nNode, &R::m_nDir, &R::m_dValue, &R::m_nEnd, &R::m_nInc},
      .card = {&R::m_nLoad, &R::m_nNode, &R::m_nEnd, &R::m_nInc, &R::m_nDir, &R::m_dValue},
      .archive = {&R::m_nLoad, &R::m_nNode, &R::m_nDir, &R::m_dValue, &R::m_nEnd, &R::m_nInc},
  };
  return spec;
}

void CMxForce::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeFields(ar, *this, Spec().archive);
}

void CMxForce::SerializeExt(CArchive& ar) {
  ar.Serialize(m_nNode);
  ar.Serialize(m_nLoad);
  ar.Serialize(m_nExtra);
}

void CMxForce::Copy(const CMxForce& o) {
  m_nLoad = o.m_nLoad;
  m_nNode = o.m_nNode;
  m_nDir = o.m_nDir;
  m_dValue = o.m_dValue;
  m_nExtra = o.m_nExtra;
  m_nEnd = o.m_nEnd;
  m_nInc = o.m_nInc;
  m_strComment = o.m_strComment;
}

int CMxForce::Covers(int node, int load, int direction) const {
  if (load != m_nLoad || direction != m_nDir) return 0;
  return NumberSeries::Upward(m_nNode, m_nEnd, m_nInc).Holds(node) ? 1 : 0;
}
