#pragma once
// Gives a process-wide setting a value for the life of a scope and restores
// the earlier value when the scope ends, also when it ends by an exception.

namespace vorn {

template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : m_variable(variable), m_saved(variable) { m_variable = value; }
  ~ScopedValue() { m_variable = m_saved; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& m_variable;
  T m_saved;
};

}  // namespace vorn
