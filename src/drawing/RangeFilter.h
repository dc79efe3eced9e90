#pragma once
// A selection of numbers typed as text, such as "1-10;20;!30-40;%05": ranges,
// single numbers and number endings, each included or excluded.
#include <string>
#include <vector>

namespace drawing {

class RangeFilter {
 public:
  struct Entry {
    int low = 0, high = 0;  // -1 leaves a range open; a suffix keeps its value in high
    bool include = true;
    int digits = 0;  // 0 a range, else the digit count of a suffix entry
  };

  // Replaces the entries with those of the text.
  void Parse(const std::string& typed);
  // True when the number matches an entry of the kind (inclusion or exclusion).
  bool Match(int number, bool include) const;
  // The decision: nothing typed, or no exclusion matches and an inclusion
  // does (or every entry is an exclusion).
  bool IsVisible(int number) const {
    if (m_entries.empty()) return true;
    if (m_nExclusions > 0 && Match(number, false)) return false;
    return m_nExclusions == static_cast<int>(m_entries.size()) || Match(number, true);
  }

  const std::vector<Entry>& Entries() const { return m_entries; }
  int ExclusionCount() const { return m_nExclusions; }

 private:
  std::vector<Entry> m_entries;
  int m_nExclusions = 0;
};

}  // namespace drawing
