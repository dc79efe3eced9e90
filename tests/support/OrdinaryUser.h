#pragma once
// While it lives the process acts as an ordinary user, so that permissions
// hold for a test run as root as well. A test that needs them makes its files
// in an OrdinaryUserFolder, and skips itself when the user cannot be changed
// or cannot reach that folder (Holds() is false).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "support/TempFolder.h"

class OrdinaryUser {
 public:
  // The user must reach `folder`: every folder on its path lets it in.
  explicit OrdinaryUser(const std::string& folder) {
    if (::geteuid() != 0) {
      m_strWhyNot = "not run as root: permissions stop writes already";
      return;
    }
    if (::seteuid(kUser) != 0) {
      m_strWhyNot = "run as root and cannot act as another user: permissions do not stop writes";
      return;
    }
    m_switch.bOn = true;
    if (::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) != 0) {
      m_switch.Restore();
      m_strWhyNot = "an ordinary user cannot reach " + folder;
    }
  }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;
  bool Holds() const { return ::geteuid() != 0; }
  // Why the process does not act as the ordinary user; empty when it does.
  const std::string& WhyNot() const { return m_strWhyNot; }

  // Makes the calling process the ordinary user for good, groups and all: for
  // a child of a test run as root, before it runs its program. Whether it held.
  static bool BecomeForGood() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(kGroup) == 0 && ::setuid(kUser) == 0;
  }
  // Gives `path` and everything in it to the ordinary user, when run as root.
  static void Own(const std::string& path) {
    if (::geteuid() != 0) return;
    auto give = [](const std::filesystem::path& entry) {
      EXPECT_EQ(::lchown(entry.c_str(), kUser, kGroup), 0) << entry;
    };
    give(path);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) give(entry.path());
  }

 private:
  static constexpr uid_t kUser = 65534;
  static constexpr gid_t kGroup = 65534;
  // Root again when it goes, however the constructor ends.
  struct Switch {
    bool bOn = false;
    void Restore() {
      if (bOn) {
        EXPECT_EQ(::seteuid(0), 0);
      }
      bOn = false;
    }
    ~Switch() { Restore(); }
  };
  Switch m_switch;
  std::string m_strWhyNot;
};

// A fresh folder, as TempFolder's, that the ordinary user can reach: under
// the temporary directory where every folder on its path lets that user in,
// else under /var/tmp where it does. Where neither does, the folder is made
// under the temporary directory all the same (never at the root of the file
// system), and a test that needs the user there skips itself with the reason:
// OrdinaryUser(folder.Path()).Holds() is then false.
class OrdinaryUserFolder : public TempFolder {
 public:
  OrdinaryUserFolder() : TempFolder(Base()) {}

 private:
  static std::filesystem::path Base() {
    std::error_code unset;
    const std::filesystem::path bases[] = {std::filesystem::temp_directory_path(unset), "/var/tmp"};
    for (const std::filesystem::path& base : bases)
      if (!base.empty() && OrdinaryUser(base.string()).Holds()) return base;
    return std::filesystem::temp_directory_path();
  }
};
