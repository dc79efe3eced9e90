#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>

#include "platform/Codec.h"

using namespace vorn;

namespace {

// The decoding by the system's converter, text by text: what FromCp932 must
// give. A byte where the converter stops is kept as its escape (U+F700 + the
// byte) and decoding goes on at the next byte; a lead byte and a trail byte
// above ASCII there (a pair that is no character) are kept as two escapes.
class ReferenceDecoder {
 public:
  ReferenceDecoder() : m_cd(iconv_open("UTF-8", "CP932")) {}
  ~ReferenceDecoder() { iconv_close(m_cd); }
  std::string Decode(std::string_view in) {
    std::string out;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    while (left) {
      char buffer[4096];
      char* dst = buffer;
      size_t room = sizeof buffer;
      iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
      const size_t rc = iconv(m_cd, &src, &left, &dst, &room);
      out.append(buffer, dst - buffer);
      if (rc != static_cast<size_t>(-1)) continue;
      const auto trail = left > 1 ? static_cast<unsigned char>(src[1]) : 0;
      const bool pair = OpensCharacter(*src) && trail >= 0x80 && trail <= 0xFC;
      for (size_t k = 0; k < (pair ? 2u : 1u); ++k) {
        Keep(static_cast<unsigned char>(*src), out);
        ++src;
        --left;
      }
    }
    return out;
  }

  // Whether the converter takes the byte for the start of a character.
  bool OpensCharacter(char byte) {
    char* src = &byte;
    size_t left = 1;
    char buffer[8];
    char* dst = buffer;
    size_t room = sizeof buffer;
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    const bool opens = iconv(m_cd, &src, &left, &dst, &room) == static_cast<size_t>(-1) && errno == EINVAL;
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    return opens;
  }

  static void Keep(unsigned char byte, std::string& out) {
    const char32_t kept = 0xF700 + byte;
    out += static_cast<char>(0xE0 | (kept >> 12));
    out += static_cast<char>(0x80 | ((kept >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (kept & 0x3F));
  }

 private:
  iconv_t m_cd;
};

}  // namespace

// Every text of one and two bytes, and random texts of bytes that are
// characters, lead bytes, trail bytes and bytes of no character, decode as
// the system's converter decodes them.
TEST(Codec, DecodesAsTheSystemConverter) {
  ReferenceDecoder reference;
  for (int first = 0; first < 256; ++first) {
    for (int second = -1; second < 256; ++second) {
      std::string bytes(1, static_cast<char>(first));
      if (second >= 0) bytes += static_cast<char>(second);
      ASSERT_EQ(FromCp932(bytes), reference.Decode(bytes)) << first << " " << second;
    }
  }
  const unsigned char pool[] = {'a', ' ', '\\', '~', 0x7F, 0x80, 0x81, 0x82, 0x85, 0x87, 0x88, 0x90, 0x9F,
                                0xA0, 0xB1, 0xDF, 0xE0, 0xEA, 0xED, 0xF0, 0xFA, 0xFC, 0xFD, 0xFF,
                                0x40, 0x5C, 0x7E, 0x9E, 0xA1, 0x00};
  std::mt19937 random(36);
  for (int i = 0; i < 20000; ++i) {
    std::string bytes(random() % 24, '\0');
    for (char& c : bytes) c = static_cast<char>(pool[random() % sizeof pool]);
    ASSERT_EQ(FromCp932(bytes), reference.Decode(bytes)) << testing::PrintToString(bytes);
  }
}

TEST(Codec, MapsTheCp932Extensions) {
  struct Case {
    const char* utf8;
    const char* cp932;
  };
  const Case cases[] = {
      {"Ⅰ", "\x87\x54"},   {"Ⅱ", "\x87\x55"}, {"～", "\x81\x60"}, {"ｱ", "\xB1"},
      {"節点番号", "\x90\xDF\x93\x5F\x94\xD4\x8D\x86"}, {"abc", "abc"}, {"①", "\x87\x40"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_TRUE(Utf8ToCp932(c.utf8, out)) << c.utf8;
    EXPECT_EQ(out, c.cp932) << c.utf8;
    EXPECT_EQ(FromCp932(c.cp932), c.utf8) << c.utf8;
  }
}

TEST(Codec, ReportsCharactersOutsideCp932) {
  std::string out;
  EXPECT_FALSE(Utf8ToCp932("a😀b", out));
  EXPECT_EQ(out, "a?b");
  EXPECT_FALSE(IsCp932Encodable("한국어"));
  EXPECT_TRUE(IsCp932Encodable("鉄筋コンクリート"));
}

TEST(Codec, BytesThatAreNotCp932ComeBackUnchanged) {
  struct Case {
    std::string cp932;
    std::string utf8;  // each kept byte b as U+F700 + b
  };
  const Case cases[] = {
      {"a\x81", "a\xEF\x9E\x81"},                        // a lone lead byte at the end
      {"\x81 x", "\xEF\x9E\x81 x"},                      // a lead byte before a byte that cannot follow it
      {"\x85\x40", "\xEF\x9E\x85@"},                      // a lead byte of no assigned row
      {"\x80\xA0", "\xEF\x9E\x80\xEF\x9E\xA0"},            // single bytes with no character
      {"\xFD\xFF", "\xEF\x9F\xBD\xEF\x9F\xBF"},
      {"\x90\xDF\x82", "\xE7\xAF\x80\xEF\x9E\x82"},       // a character, then a cut one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromCp932(c.cp932), c.utf8);
    std::string back;
    EXPECT_TRUE(Utf8ToCp932(c.utf8, back));
    EXPECT_EQ(back, c.cp932);
    EXPECT_TRUE(IsCp932Encodable(c.utf8));
    EXPECT_EQ(Cp932Length(c.utf8), c.cp932.size());
  }
}

TEST(Codec, EveryOneAndTwoByteTextSurvivesARoundTrip) {
  // Written back, every text gives its own bytes again, or (for the
  // duplicate codes of a few characters) bytes that read as the same text.
  int duplicates = 0;
  for (int first = 0; first < 256; ++first) {
    for (int second = -1; second < 256; ++second) {
      std::string bytes(1, static_cast<char>(first));
      if (second >= 0) bytes += static_cast<char>(second);
      const std::string text = FromCp932(bytes);
      std::string back;
      ASSERT_TRUE(Utf8ToCp932(text, back)) << first << " " << second;
      if (back == bytes) continue;
      ASSERT_EQ(FromCp932(back), text) << first << " " << second;
      ++duplicates;
    }
  }
  EXPECT_LT(duplicates, 1000);
}

// Read, written and read again, every text of a pair of bytes and a byte
// after it is written with the bytes of its first writing: a pair that is no
// character is kept whole, so that its second byte never opens a character
// with the byte after it whose bytes writing could change.
TEST(Codec, AWrittenTextReadsAndWritesBackToItsOwnBytes) {
  for (int first = 0x80; first < 256; ++first)
    for (int second = 0x40; second < 256; ++second)
      for (int third : {0x40, 0x5C, 0x78, 0x95, 0xA1, 0xFC}) {
        const std::string bytes{static_cast<char>(first), static_cast<char>(second), static_cast<char>(third)};
        const std::string written = ToCp932(FromCp932(bytes));
        ASSERT_EQ(ToCp932(FromCp932(written)), written) << first << " " << second << " " << third;
      }
  EXPECT_EQ(FromCp932("\xEE\xED"), "\xEF\x9F\xAE\xEF\x9F\xAD");
  EXPECT_EQ(ToCp932(FromCp932("\xEE\xEDx")), "\xEE\xEDx");
}

TEST(Codec, SafeLengthNeverSplitsADoubleByteCharacter) {
  std::string s = ToCp932("ab節点");  // a b [2] [2]
  EXPECT_EQ(Cp932SafeLength(s, 3), 2u);
  EXPECT_EQ(Cp932SafeLength(s, 4), 4u);
  EXPECT_EQ(Cp932SafeLength(s, 5), 4u);
  EXPECT_EQ(Cp932SafeLength(s, 100), 6u);
  EXPECT_EQ(Cp932SafeLength("\xB1\xB2", 1), 1u);  // half-width katakana is one byte
  EXPECT_EQ(Cp932Length("節点"), 4u);
}
