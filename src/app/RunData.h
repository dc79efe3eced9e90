#pragma once
// "run.dat": the names of the last document's run files, for the programs
// that pick up where this one stops. Rewritten when the main window closes.
#include <string>

inline constexpr char kRunDataFile[] = "run.dat";

// The document path without its extension (the part from the last "." on,
// when that "." comes after the last "/"); "NoName" for an empty path.
std::string RunDataStem(const std::string& documentPath);

// The five lines, each ending in CR LF: stem.dat, stem.ana, stem.out, the
// document path, stem.ind.in.
std::string RunDataText(const std::string& documentPath);

// Writes the lines in the program's code page through a temporary file,
// making its folder when it is missing. Throws std::runtime_error when the
// file cannot be written.
void WriteRunData(const std::string& runDataPath, const std::string& documentPath);
