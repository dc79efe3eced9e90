#include "tables/ImportRenumber.h"

std::vector<int> MergedImportedNodes() {
  std::vector<int> numbers;
  numbers.reserve(g_NodeImportMap.mergedTo.size());
  for (const auto& [number, target] : g_NodeImportMap.mergedTo) numbers.push_back(number);
  return numbers;
}

std::vector<int> DuplicateImportedElements() {
  return std::vector<int>(g_ElementImportMap.duplicateNumbers.begin(), g_ElementImportMap.duplicateNumbers.end());
}

std::vector<int64_t> ItemsAmong(const std::vector<int>& sorted, int first, int inc, int64_t count) {
  std::vector<int64_t> items;
  if (count <= 0) return items;
  if (inc == 0) {
    if (std::binary_search(sorted.begin(), sorted.end(), first)) items.push_back(0);
    return items;
  }
  const int64_t last = GeneratedNumber(first, inc, count - 1);
  const int64_t low = std::min<int64_t>(first, last), high = std::max<int64_t>(first, last);
  auto it = std::lower_bound(sorted.begin(), sorted.end(), low,
                             [](int number, int64_t value) { return number < value; });
  for (; it != sorted.end() && *it <= high; ++it) {
    const int64_t delta = *it - static_cast<int64_t>(first);
    if (delta % inc == 0) items.push_back(delta / inc);
  }
  if (inc < 0) std::reverse(items.begin(), items.end());
  return items;
}
