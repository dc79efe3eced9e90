#include <gtest/gtest.h>

#include "platform/TextArchive.h"

using namespace vorn;

TEST(TextArchive, ReadsLfAndCrlfLinesAndHandsBackAPendingLine) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("one\r\ntwo\n\nlast");
  std::string line;
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "two");
  ar.PushBack(line);
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(ar.ReadLine(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(ar.ReadLine(line));
  EXPECT_EQ(line, "");
}

TEST(TextArchive, WritesLfOrCrlf) {
  vorn::CTextArchive lf;
  lf.Write("a\nb\n");
  EXPECT_EQ(lf.Text(), "a\nb\n");
  vorn::CTextArchive crlf(true);
  crlf.WriteLine("a");
  EXPECT_EQ(crlf.Text(), "a\r\n");
}
