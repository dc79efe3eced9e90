#pragma once
// The file operations of this folder report failure to their caller as a
// message for the user rather than an exception.
#include <exception>
#include <string>

#include "platform/FileFailure.h"

// What follows the path of a file that cannot be opened, read or written.
inline constexpr char kCannotOpenSuffix[] = "が開けません";

// The message of a failed reading or writing of the file at the path: for a
// failure of the file itself, the path with kCannotOpenSuffix and the cause;
// for content that no model takes, the reader's own message.
inline std::string FileErrorMessage(const std::string& path, const std::exception& error) {
  const std::string cause = vorn::FileFailureCause(error);
  return cause.empty() ? std::string(error.what()) : vorn::WithCause(path + kCannotOpenSuffix, cause);
}

// Runs the action on the file at the path; returns "" when it completes,
// else the FileErrorMessage of the exception it throws.
template <class Action>
std::string FileErrorText(const std::string& path, Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return FileErrorMessage(path, error);
  }
  return {};
}
