#pragma once
// The scrambled copy of a solver input file (".ana"): fixed records of 160
// bytes, one or more per line, each scrambled word by word with the run's key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t kCopyRecordBytes = 160;

inline constexpr char kCopyInputUnreadable[] = "解析データを保存できませんでした。";
inline constexpr char kCopyNotWritten[] = "ソルバー用中間ファイルを出力できませんでした。";

// The records of the text. Each line fills records of up to 160 characters;
// its line feed becomes a blank, and the last record of the line is filled
// with blanks to 160 bytes. A line of 160 or more characters goes on in the
// following records, so that no character is lost. Every record, taken as
// forty little-endian 32-bit words, is combined with the key by exclusive or.
std::string ScrambleText(std::string_view text, uint32_t key);

// Makes the copy of the solver input file. Returns "" when written, else the
// message for the user: kCopyInputUnreadable when the input cannot be read
// (no copy then), kCopyNotWritten when the copy cannot be written (an
// earlier copy then stays whole), each followed by the cause.
std::string MakeScrambledCopy(const std::string& inputPath, const std::string& copyPath, uint32_t key);
