#include <gtest/gtest.h>

#include "platform/Archive.h"

using vorn::ArchiveError;
using vorn::CArchive;

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

}  // namespace

TEST(Archive, IntegersAndRealsAreLittleEndian) {
  CArchive ar;
  ar.WriteInt32(-2);
  ar.WriteInt32(0x01020304);
  ar.WriteDouble(1.0);
  EXPECT_EQ(ar.Bytes(), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

  CArchive in(ar.Bytes());
  EXPECT_EQ(in.ReadInt32(), -2);
  EXPECT_EQ(in.ReadInt32(), 0x01020304);
  EXPECT_EQ(in.ReadDouble(), 1.0);
  EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, CountedTextPrefixAtEveryLengthBoundary) {
  struct Case {
    size_t length;
    std::string prefix;
  };
  const Case cases[] = {
      {0, Bytes({0x00})},
      {254, Bytes({0xFE})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {65533, Bytes({0xFF, 0xFD, 0xFF})},
      {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    std::string text(c.length, 'a');
    CArchive ar;
    ar.WriteString(text);
    ASSERT_EQ(ar.Bytes().size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(ar.Bytes().substr(0, c.prefix.size()), c.prefix) << c.length;
    CArchive in(ar.Bytes());
    EXPECT_EQ(in.ReadString(), text) << c.length;
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(Archive, JapaneseTextIsCountedInShiftJisBytes) {
  CArchive ar;
  ar.WriteString("節点");
  EXPECT_EQ(ar.Bytes(), Bytes({0x04, 0x90, 0xDF, 0x93, 0x5F}));
  CArchive in(ar.Bytes());
  EXPECT_EQ(in.ReadString(), "節点");
}

TEST(Archive, TruncatedDataFailsCleanly) {
  EXPECT_THROW(CArchive(Bytes({1, 2, 3})).ReadInt32(), ArchiveError);
  EXPECT_THROW(CArchive(Bytes({1, 2, 3, 4, 5, 6, 7})).ReadDouble(), ArchiveError);
  // A length prefix promising more bytes than remain.
  EXPECT_THROW(CArchive(Bytes({0x10, 'a', 'b'})).ReadString(), ArchiveError);
  EXPECT_THROW(CArchive(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})).ReadString(), ArchiveError);
  EXPECT_THROW(CArchive(Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80})).ReadString(), ArchiveError);
  CArchive counts(Bytes({1, 2, 3, 4}));
  EXPECT_THROW(counts.CheckCount(1000000, 4, "row"), ArchiveError);
  EXPECT_THROW(counts.CheckCount(-1, 4, "row"), ArchiveError);
  EXPECT_NO_THROW(counts.CheckCount(1, 4, "row"));
}
