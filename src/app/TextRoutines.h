#pragma once
// Small text routines of the application: the directory of a path, replacing
// every occurrence of a text, and the message of a program-start result code.
#include <string>

// The part of the path before its last "/", without it; "" when the path has none.
std::string DirectoryOfPath(const std::string& path);

// Replaces every occurrence of `searched` in `text` by `replacement`, searching
// on behind each inserted replacement; returns the number of replacements.
int ReplaceAllText(std::string& text, const std::string& replacement, const std::string& searched);

// The message for a program-start result code; `executable` names the program.
std::string WinExecErrorText(int code, const std::string& executable);
