/*
 * Registers an anchor with one store at a time.
 */
#include "tables/RowAnchor.h"

#include "tables/RowStore.h"

void CRowAnchor::Hold(CRowStore& store, int index) {
  // Must come first: Detach has to reach the old store before m_pStore changes.
  Release();
  store.Attach(*this);
  m_pStore = &store;
  m_nIndex = index;
  m_pRow = store.GetAt(index);
}

void CRowAnchor::Release() {
  if (m_pStore) m_pStore->Detach(*this);
  m_pStore = nullptr;
  m_nIndex = -1;
}
