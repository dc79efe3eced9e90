#pragma once
// The files of one solver run besides the scrambled copy: the solver input
// with its date header, the batch file that starts the solver, and any text
// file of the run, each written through a temporary file beside its target.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CMxDataMng;

// The date of a run.
struct RunDate {
  int year;   // e.g. 2026
  int month;  // 1 to 12
  int day;    // 1 to 31
};
// The local date now.
RunDate Today();

// Six digits: month, day and the year's last two, two digits each ("121426").
std::string RunDateDigits(const RunDate& date);
// The first 9 bytes of every solver input file: "$ ", the six digits, a line feed.
std::string SolverInputHeader(const std::string& runDigits);

// The fixed part of the copy key. A site whose solvers read copies made with
// another value sets it in the profile ("Analysis", "CopyKey"); the program
// keeps it in g_nCopyKeyConstant.
inline constexpr uint32_t kDefaultCopyKeyConstant = 0x5A3C96E1u;
extern uint32_t g_nCopyKeyConstant;

// The key of a run's copy: the date number (the six digits read as a decimal
// number) spread over the word and combined with the constant by exclusive or.
uint32_t CopyKeyOf(const std::string& runDigits, uint32_t constant);

// The date digits and the key of the last solver input file written.
extern std::string g_szRunDate;
extern uint32_t g_nCopyKey;

// Writes the header and the solver text of the analysis type (0 and 3 static,
// 1 dynamic, 2 eigenvalue) to the file, and sets g_szRunDate and g_nCopyKey
// from the date. Returns 1, or 0 with the error text set (the file name and
// the cause); an earlier file of that name then stays whole. A model with a
// value wider than its card field is refused, and the target is not touched.
int WriteSolverInput(CMxDataMng& model, const std::string& fileName, int type, std::string& errorText,
                     const RunDate& date);
int WriteSolverInput(CMxDataMng& model, const std::string& fileName, int type, std::string& errorText);

// Writes the text as it is. Returns 1, or 0 with the error text set: the file
// name, and the cause of the failure.
int WriteTextFile(const std::string& fileName, const std::string& text, std::string& errorText);

// The path as a command line takes it; paths on this system have no other
// form, so this is the path itself.
std::string ShortPathOf(const std::string& path);
// The first line of the batch file: the solver in the program directory (in
// quotes when the path holds a blank), or its name alone when the joined path
// is longer than 1023 characters.
std::string SolverCommand(const std::string& programDir, const std::string& solver);
// The batch text: the solver command, the extra lines, "PAUSE", each line
// ending in CR LF.
std::string BatchText(const std::string& solverCommand, const std::vector<std::string>& extraLines);

// The lines of the extra-command file without their line ends (each cut to
// 1023 characters); nothing when the file does not exist or cannot be read.
std::optional<std::vector<std::string>> ReadExtraCommandLines(const std::string& path);
// The characters that may not stand in a text put into a batch line, since
// they could change the command: & | < > ^ % " ` $ ; and line breaks.
inline constexpr char kRefusedBatchCharacters[] = "&|<>^%\"`$;\r\n";
bool HasRefusedBatchCharacter(const std::string& text);

// The stem of the run's files: the analysis file's name without its
// extension (the part from its last "."), "NoName" when nothing is left.
std::string StemName(const std::string& analysisPath);
// The analysis file's directory (with its "/") followed by the stem: the
// run's files are this with ".dat", ".bat", ".hot", ".out" and ".ana".
std::string RunFileStem(const std::string& analysisPath);
