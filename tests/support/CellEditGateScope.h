#pragma once
// The rule the main window sets for the whole program, for tests of a
// window without it: whatever starts something else first enters the value
// being typed in a cell, and stops when the value is refused.
#include <QObject>

#include "app/CellEditGate.h"

class CellEditGateScope {
 public:
  CellEditGateScope() { new CCellEditGate(&m_owner); }

 private:
  QObject m_owner;
};
