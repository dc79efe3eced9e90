#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/OrdinaryUser.h"

// Where the ordinary user cannot reach the folder the test runs as root
// again at once, and it does whenever the user goes.
TEST(OrdinaryUser, RootIsBackWhereTheFolderIsOutOfReachAndWhenTheUserGoes) {
  if (::geteuid() != 0) GTEST_SKIP() << "run as an ordinary user already";
  OrdinaryUserFolder folder;
  std::filesystem::create_directory(folder.File("inner"));
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0700), 0);
  {
    OrdinaryUser user(folder.File("inner"));
    EXPECT_FALSE(user.Holds());
    EXPECT_EQ(::geteuid(), 0u);
    // Said as the reason a test skips itself.
    EXPECT_EQ(user.WhyNot(), "an ordinary user cannot reach " + folder.File("inner"));
  }
  EXPECT_EQ(::geteuid(), 0u);
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  {
    OrdinaryUser user(folder.File("inner"));
    if (!user.Holds()) GTEST_SKIP() << user.WhyNot();
    EXPECT_NE(::geteuid(), 0u);
  }
  EXPECT_EQ(::geteuid(), 0u);
}
