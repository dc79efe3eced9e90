#pragma once
// The colour table of the section drawing's material colouring: read from
// the colour file "RGB.txt" beside the libraries, or generated.
#include <array>
#include <string>

#include "platform/Canvas.h"

inline constexpr int kSecColorCount = 2000;
inline constexpr char kSecColorFile[] = "RGB.txt";
using SecColorTable = std::array<vorn::Color, kSecColorCount>;

// Reads the colours of the file's lines that hold three numbers (red, green,
// blue, each taken to its low eight bits) and repeats them to fill the
// table. False, with the table untouched, when the file cannot be read or
// holds no such line.
bool ReadSecColors(const std::string& path, SecColorTable& colors);
// 24 distinct colours, neither too dark nor too light, repeated; the same on every run.
void GenerateSecColors(SecColorTable& colors);
// The file's colours, else the generated ones.
SecColorTable LoadSecColors(const std::string& path);

// The file form: one line "r  g  b" per colour.
std::string SecColorFileText(const SecColorTable& colors);
// Replaces the file whole; throws std::runtime_error when it cannot be written.
void WriteSecColors(const std::string& path, const SecColorTable& colors);
