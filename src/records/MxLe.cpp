/*
 * Lays out the failure-length row for grid and card, edits its cells and comment, and archives its
 * data with a version number that tells whether D is present.
 */
#include "records/MxLe.h"

#include "platform/Codec.h"

const RowLayout<CMxLe>& CMxLe::Layout() {
  using R = CMxLe;
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nNo), RealCell(&R::m_dA, "%8.4f"), RealCell(&R::m_dD, "%8.4f")},
      .card = {{{&R::m_nNo, &R::m_dA, &R::m_dD}}},
      .empty = {&R::m_nNo, &R::m_dA},
      .copied = {&R::m_nNo, &R::m_dA, &R::m_dSecond, &R::m_dD},
  };
  return layout;
}

int SetPlainRowComment(CMxRecord& row, const std::string& text) {
  // Unchanged text gives 0 just like text that cannot be encoded, so 0 means only that the row was
  // not changed.
  if (text == row.GetComment() || !vorn::IsCp932Encodable(text)) return 0;
  row.SetComment(text);
  return 1;
}

int CMxLe::SetField(int column, std::string text) { return SetPlainRowField(*this, Layout(), column, text); }
CellRefusal CMxLe::RefusalOf(int column, const std::string& text) { return CellRefusalOf(Layout(), column, text); }

void CMxLe::Serialize(vorn::CArchive& ar) {
  SerializeInt(ar, m_nNo);
  int version = kVersion;
  ar.Serialize(version);
  ar.Serialize(m_nExtra);
  ar.Serialize(m_dA);
  ar.Serialize(m_dSecond);
  // Records up to version 200 hold no D; they get 1.0, the value a new row starts with.
  if (ar.IsStoring() || version > 200)
    ar.Serialize(m_dD);
  else
    m_dD = 1.0;
}
