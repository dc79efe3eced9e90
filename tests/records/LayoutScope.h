#pragma once
// Sets the long-format flag for the life of a test scope.
#include "records/CardFormat.h"

class LayoutScope {
 public:
  explicit LayoutScope(int longFormat) : m_saved(g_bLongFormat) { g_bLongFormat = longFormat; }
  ~LayoutScope() { g_bLongFormat = m_saved; }
  LayoutScope(const LayoutScope&) = delete;
  LayoutScope& operator=(const LayoutScope&) = delete;

 private:
  int m_saved;
};
