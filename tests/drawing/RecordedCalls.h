#pragma once
// Questions the drawing tests ask of a recording canvas's calls.
#include <algorithm>
#include <string>
#include <vector>

struct RecordedCalls {
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  // The calls that begin with the prefix.
  static int Count(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }
};
