#pragma once
// Why a file operation failed, in the words of the user interface: one text
// per cause, whichever reader or writer met it. A message for the user is
// the text of the failed operation, an empty line and the cause.
#include <cstddef>
#include <exception>
#include <string>

namespace vorn {

enum class FileAccess { read, write };

// The cause of a failure from the system's error number. A file that is
// written is created, so a missing name there is a missing folder. A number
// outside the causes of the user interface gives the system's own text and
// the number.
std::string FileErrorCauseText(int errorNumber, FileAccess access = FileAccess::write);

// The cause of a failure of the file itself (it cannot be opened, read or
// written, or the memory runs short); empty for any other failure.
std::string FileFailureCause(const std::exception& error);

// The cause of a failed reading of binary data: a failure of the file
// itself, a real that is no number ending at the offset, or else data that
// ends early or holds what no such file holds, found at the offset.
std::string ReadFailureCause(const std::exception& error, size_t offset);
// Data that ends at the offset or is not what such a file holds.
std::string DataEndsCause(size_t offset);

// The text, an empty line and the cause (the text alone without a cause).
std::string WithCause(const std::string& text, const std::string& cause);

}  // namespace vorn
