#pragma once
// The file operations of this folder report failure to their caller as a
// text rather than an exception.
#include <exception>
#include <string>

// Runs the action; returns the message of the exception it throws, empty when
// it completes.
template <class Action>
std::string ErrorText(Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}
