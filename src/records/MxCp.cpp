/*
 * Gives the row's field lists and ties cell editing to them.
 */
#include "records/MxCp.h"

#include "records/MxLe.h"

const RowLayout<CMxCp>& CMxCp::Layout() {
  using R = CMxCp;
  // m_dFifth has a cell and is copied, but is absent from the card list, so card text does not
  // carry it.
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nNo), NumberCell(&R::m_nNode), RealCell(&R::m_dH, "%8.4f"),
                RealCell(&R::m_dW, "%8.4f"), RealCell(&R::m_dFifth, "%8.4f")},
      .card = {{{&R::m_nNo, &R::m_nNode, &R::m_dH, &R::m_dW}}},
      // Stored with the record base alone.
      .empty = {&R::m_nNo, &R::m_nNode, &R::m_dH, &R::m_dW, &R::m_dFifth},
      .copied = {&R::m_nNo, &R::m_nNode, &R::m_dH, &R::m_dW, &R::m_dFifth},
  };
  return layout;
}

// SetField and RefusalOf use the same layout, so both work from one cell description.
int CMxCp::SetField(int column, std::string text) { return SetPlainRowField(*this, Layout(), column, text); }
CellRefusal CMxCp::RefusalOf(int column, const std::string& text) { return CellRefusalOf(Layout(), column, text); }
