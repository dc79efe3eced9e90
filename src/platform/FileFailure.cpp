/*
 * Turns an error number or a caught exception into the short text that explains a failure to the
 * user. Exceptions are sorted by type: a FileReadError brings its own text, a std::system_error
 * goes through the error number table, and a lack of memory has a fixed text. An empty result
 * means that the exception says nothing about the file itself; ReadFailureCause then falls back on
 * the byte offset, and WithCause leaves the message as it is.
 */
#include "platform/FileFailure.h"

#include <cerrno>
#include <new>
#include <system_error>

#include "platform/Archive.h"
#include "platform/FileRead.h"
#include "platform/NumberText.h"

namespace vorn {
namespace {

// The position in this list is the cause number used by kByError and the constants below, so a
// text inserted in the middle shifts those after it. EROFS, for example, maps to 5, ﾌｧｲﾙｱｸｾｽ禁止.
const char* const kCauses[] = {
    "ｴﾗｰなし",
    "未定義ｴﾗｰ",
    "ﾌｧｲﾙ未定義",
    "不正ﾊﾟｽ",
    "ｵｰﾌﾟﾝﾌｧｲﾙ数超過",
    "ﾌｧｲﾙｱｸｾｽ禁止",
    "不正ﾌｧｲﾙﾊﾝﾄﾞﾙ使用",
    "作業中のｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘの削除不可",
    "ﾃﾞｨﾚｸﾄﾘﾌﾙ",
    "ﾌｧｲﾙﾎﾟｲﾝﾀ設定ｴﾗｰ",
    "ﾊｰﾄﾞｳｪｱｴﾗｰ",
    "SHARE.EXE未ﾛｰﾄﾞまたは共有領域ﾛｯｸ済み",
    "ﾛｯｸ済み領域のﾛｯｸ要求",
    "ﾃﾞｨｽｸﾌﾙ",
    "ﾌｧｲﾙの終わりに到達",
};
constexpr int kUndefined = 1;
constexpr int kFileNotFound = 2;
constexpr int kBadPath = 3;

struct Cause {
  int errorNumber;
  int cause;
};
const Cause kByError[] = {
    {0, 0},       {ENOENT, kBadPath}, {ENOTDIR, kBadPath}, {ENAMETOOLONG, kBadPath}, {ELOOP, kBadPath},
    {EMFILE, 4},  {ENFILE, 4},        {EACCES, 5},         {EPERM, 5},               {EROFS, 5},
    {EISDIR, 5},  {EBADF, 6},         {EMLINK, 8},         {ESPIPE, 9},              {EIO, 10},
    {EBUSY, 11},  {ETXTBSY, 11},      {ENOLCK, 12},        {ENOSPC, 13},             {EDQUOT, 13},
    {EFBIG, 13},
};

constexpr char kNoMemory[] = "ﾒﾓﾘ不足";

}  // namespace

std::string FileErrorCauseText(int errorNumber, FileAccess access) {
  // Has to come before the table, which holds ENOENT as a bad path for files being written.
  if (errorNumber == ENOENT && access == FileAccess::read) return kCauses[kFileNotFound];
  for (const Cause& c : kByError)
    if (c.errorNumber == errorNumber) return kCauses[c.cause];
  // Outside the table: the system's own words keep the cause.
  const std::string system = std::generic_category().message(errorNumber);
  if (system.empty()) return kCauses[kUndefined];
  return StrFormat("%s (%d)", system.c_str(), errorNumber);
}

std::string FileFailureCause(const std::exception& error) {
  if (const auto* read = dynamic_cast<const FileReadError*>(&error)) return read->Cause();
  // The access defaults to writing here, so a system_error with ENOENT gives 不正ﾊﾟｽ, not ﾌｧｲﾙ未定義.
  if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return FileErrorCauseText(system->code().value());
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error)) return kNoMemory;
  return {};
}

std::string ReadFailureCause(const std::exception& error, size_t offset) {
  if (std::string cause = FileFailureCause(error); !cause.empty()) return cause;
  if (dynamic_cast<const ArchiveNotFiniteError*>(&error))
    return StrFormat("先頭から %zu ﾊﾞｲﾄ目までの実数が数値ではありません", offset);
  return DataEndsCause(offset);
}

std::string DataEndsCause(size_t offset) {
  return StrFormat("先頭から %zu ﾊﾞｲﾄ目でﾃﾞｰﾀが途切れているか、ﾃﾞｰﾀが正しくありません", offset);
}

std::string WithCause(const std::string& text, const std::string& cause) {
  return cause.empty() ? text : text + "\n\n" + cause;
}

}  // namespace vorn
