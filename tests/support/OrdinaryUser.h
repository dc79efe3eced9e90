#pragma once
// While it lives the process acts as an ordinary user, so that permissions
// hold for a test run as root as well. A test that needs them skips itself
// when the user cannot be changed (Holds() is false).
#include <gtest/gtest.h>
#include <unistd.h>

class OrdinaryUser {
 public:
  OrdinaryUser() : m_bChanged(::geteuid() == 0 && ::seteuid(65534) == 0) {}
  ~OrdinaryUser() {
    if (m_bChanged) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;
  bool Holds() const { return ::geteuid() != 0; }

 private:
  bool m_bChanged;
};
