/*
 * Describes the eigenvalue block's card and archive, which differ: the archive holds the mode
 * count alone.
 */
#include "records/MxEigen.h"

const RowLayout<CMxEigen>& CMxEigen::Layout() {
  using R = CMxEigen;
  // The option is written while not negative and never read.
  static const RowLayout<R> layout{
      .card = {{{&R::m_nModes,
                 CardItem<R>(&R::m_nOption)
                     .Shown([](const R& row) { return row.m_nOption < 0 ? CardShow::omit : CardShow::write; })
                     .ReadIf([](const R&) { return false; })}}},
      .stored = {&R::m_nModes},
  };
  return layout;
}

void CMxEigen::ResetDefaults() {
  m_bDefault = 1;
  // A reset block counts as empty, whereas a newly constructed one starts with 5 modes.
  m_nModes = 0;
  m_nOption = -1;
}
