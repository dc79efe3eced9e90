#pragma once
// Conversion between the UTF-8 texts held in memory and the code page 932
// (Shift-JIS with its vendor extensions) bytes of every file the system reads
// or writes.
#include <string>
#include <string_view>

namespace vorn {

// UTF-8 to CP932. Returns false when a character has no CP932 form; such a
// character is written as '?' so the result still has a sensible length.
// Callers refuse such text where it is entered (IsCp932Encodable).
bool Utf8ToCp932(std::string_view utf8, std::string& cp932);
std::string ToCp932(std::string_view utf8);

// CP932 to UTF-8. A byte that is not CP932 text becomes one of the private-use
// characters U+F780 to U+F7FF, which ToCp932 turns back into that byte: text
// read from a file is written back with the same bytes.
std::string FromCp932(std::string_view cp932);

// True when every character of the UTF-8 text has a CP932 form (the kept
// bytes of FromCp932 included).
bool IsCp932Encodable(std::string_view utf8);

// The message shown where a text that CP932 cannot hold is refused.
inline constexpr const char* kNotCp932Text = "シフトJISで表せない文字が含まれているため、入力できません。";

// True when the byte opens a double-byte CP932 character.
inline bool IsCp932LeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Length of the longest prefix of the CP932 bytes, at most maxBytes long, that
// does not end inside a double-byte character.
size_t Cp932SafeLength(std::string_view cp932, size_t maxBytes);

// Number of CP932 bytes the UTF-8 text takes.
size_t Cp932Length(std::string_view utf8);

}  // namespace vorn
