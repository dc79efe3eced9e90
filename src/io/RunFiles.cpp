/*
 * Writes the text files of a solver run and builds the names, command lines and key that go with
 * them. A run date becomes six digits, which go into the input file's header and, once that file
 * is written, into g_szRunDate and through CopyKeyOf into g_nCopyKey. Both file writers go through
 * WriteText, which turns an exception into a message, so callers see 1 or 0 and an error text. The
 * remaining functions work on strings, apart from ReadExtraCommandLines, which reads the lines
 * that BatchText can append.
 */
#include "io/RunFiles.h"

#include <cerrno>
#include <ctime>
#include <functional>

#include "io/CardOverflow.h"
#include "model/DataMng.h"
#include "platform/Codec.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"
#include "platform/NumberText.h"
#include "platform/TextArchive.h"

uint32_t g_nCopyKeyConstant = kDefaultCopyKeyConstant;
std::string g_szRunDate;
uint32_t g_nCopyKey = 0;

namespace {

constexpr size_t kMaxCommandLine = 1023;

std::string SolverInputNotSaved(const std::string& fileName) { return "解析ﾌｧｲﾙ" + fileName + "が保存できません"; }

// Writes the text through a temporary file as the writer gives it: "" when it
// is whole, else the failed operation's text with the cause (a hardware error
// when the failure names none).
std::string WriteText(const std::string& path, const std::string& failed,
                      const std::function<void(vorn::CTextArchive&)>& write) {
  try {
    vorn::SaveTextFile(path, write);
  } catch (const CardOverflowError& refusal) {
    // The refusal's own text serves as the cause here; the general handler below would look for a
    // file failure instead.
    return vorn::WithCause(failed, refusal.what());
  } catch (const std::exception& error) {
    const std::string cause = vorn::FileFailureCause(error);
    return vorn::WithCause(failed, cause.empty() ? vorn::FileErrorCauseText(EIO) : cause);
  }
  return {};
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

RunDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: December 2026 arrives as 126 and 11 and becomes
  // 2026 and 12.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string RunDateDigits(const RunDate& date) {
  return vorn::StrFormat("%02d%02d%02d", date.month, date.day, date.year % 100);
}

std::string SolverInputHeader(const std::string& runDigits) { return "$ " + runDigits + "\n"; }

uint32_t CopyKeyOf(const std::string& runDigits, uint32_t constant) {
  // A leading zero drops out of the number: "010526" gives 10526. The unsigned product below wraps
  // modulo 2^32, so the key is the same on every build.
  const auto dateNumber = static_cast<uint32_t>(vorn::TextToInt(runDigits));
  return constant ^ (dateNumber * 0x9E3779B1u);
}

int WriteSolverInput(CMxDataMng& model, const std::string& fileName, int type, std::string& errorText,
                     const RunDate& date) {
  // Checked before WriteText opens anything, so a refused model creates no temporary file.
  if (std::string refusal = FindCardOverflow(model, type); !refusal.empty()) {
    errorText = vorn::WithCause(SolverInputNotSaved(fileName), refusal);
    return 0;
  }
  const std::string digits = RunDateDigits(date);
  errorText = WriteText(fileName, SolverInputNotSaved(fileName), [&](vorn::CTextArchive& ar) {
    ar.Write(SolverInputHeader(digits));
    WriteCheckedSolverText(model, ar, type);
  });
  // The globals change only after a complete write; after a failure they still describe the last
  // input file written, which a copy made from that file needs.
  if (!errorText.empty()) return 0;
  g_szRunDate = digits;
  g_nCopyKey = CopyKeyOf(digits, g_nCopyKeyConstant);
  return 1;
}

int WriteSolverInput(CMxDataMng& model, const std::string& fileName, int type, std::string& errorText) {
  return WriteSolverInput(model, fileName, type, errorText, Today());
}

int WriteTextFile(const std::string& fileName, const std::string& text, std::string& errorText) {
  errorText = WriteText(fileName, "ﾌｧｲﾙ名:" + fileName + "が保存できません",
                        [&text](vorn::CTextArchive& ar) { ar.Write(text); });
  return errorText.empty() ? 1 : 0;
}

std::string ShortPathOf(const std::string& path) { return path; }

std::string SolverCommand(const std::string& programDir, const std::string& solver) {
  // The two parts are joined as they are, so programDir has to end with its "/".
  const std::string joined = ShortPathOf(programDir + solver);
  // The limit is measured before quotes are added.
  if (joined.empty() || joined.size() > kMaxCommandLine) return solver;
  // Without a short form, a path with blanks is kept together by quotes.
  return joined.find(' ') == std::string::npos ? joined : "\"" + joined + "\"";
}

std::string BatchText(const std::string& solverCommand, const std::vector<std::string>& extraLines) {
  std::string text = solverCommand + "\r\n";
  for (const std::string& line : extraLines) text += line + "\r\n";
  return text + "PAUSE\r\n";
}

std::optional<std::vector<std::string>> ReadExtraCommandLines(const std::string& path) {
  std::string bytes;
  try {
    bytes = vorn::ReadWholeFile(path, vorn::kMaxTextFileBytes);
  } catch (const vorn::FileReadError&) {
    return std::nullopt;
  }
  std::vector<std::string> lines;
  // A final line feed adds no empty line, while blank lines inside the file are kept: "a\r\n\r\nb"
  // gives "a", "" and "b".
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // The cut counts CP932 bytes, so it has to come before the conversion.
    line.resize(vorn::Cp932SafeLength(line, kMaxCommandLine));
    lines.push_back(vorn::FromCp932(line));
    at = end + 1;
  }
  return lines;
}

bool HasRefusedBatchCharacter(const std::string& text) {
  return text.find_first_of(kRefusedBatchCharacters) != std::string::npos;
}

std::string StemName(const std::string& analysisPath) {
  std::string name = FileNameOf(analysisPath);
  const size_t dot = name.rfind('.');
  // Only the last extension goes: "bridge.v2.dat" gives "bridge.v2", while ".dat" leaves nothing
  // and becomes "NoName".
  if (dot != std::string::npos) name.resize(dot);
  return name.empty() ? "NoName" : name;
}

std::string RunFileStem(const std::string& analysisPath) {
  const size_t slash = analysisPath.rfind('/');
  // The slash stays with the directory, so "/runs/a.dat" gives "/runs/a"; a bare file name gets no
  // directory.
  const std::string directory = slash == std::string::npos ? std::string() : analysisPath.substr(0, slash + 1);
  return directory + StemName(analysisPath);
}
