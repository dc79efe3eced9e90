#pragma once
// While it lives the process acts as an ordinary user, so that permissions
// hold for a test run as root as well. A test that needs them skips itself
// when the user cannot be changed, or the ordinary user could not reach the
// temporary folder (Holds() is false).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

class OrdinaryUser {
 public:
  OrdinaryUser() : m_bChanged(::geteuid() == 0 && ::seteuid(65534) == 0) {
    // The test's files lie in the temporary folder, which the user must reach.
    if (m_bChanged && ::faccessat(AT_FDCWD, std::filesystem::temp_directory_path().c_str(), X_OK, AT_EACCESS) != 0) {
      EXPECT_EQ(::seteuid(0), 0);
      m_bChanged = false;
    }
  }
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
