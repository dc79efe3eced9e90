#pragma once
// Where the program and the files it keeps beside itself live.
#include <string>

// The directory of the program file, ending in "/". The solvers and the
// post-processor are looked for here.
extern std::string g_strExeDir;
// The directory of the libraries, "run.dat" and the other files the program
// keeps beside itself, ending in "/": the program directory when it is
// writable, else the user's data directory.
extern std::string g_strDataDir;

// Sets both directories. The user's data directory is made when it is used.
void SetProgramDirectories(const std::string& programDir, const std::string& userDataDir);

// The path as an absolute one, taken from the current folder when it is
// relative, without "." and doubled or closing slashes; ".." is kept, so
// that the path names the file the system opens; "" stays "". A path that
// enters the program is made absolute at once, so that a change of the
// current folder later never changes the file it names.
std::string AbsolutePath(const std::string& path);

// Makes the folder, and those above it, where they are missing. Throws
// std::system_error with the system's error number when it cannot.
void MakeFolder(const std::string& dir);
