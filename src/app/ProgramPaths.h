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
