#pragma once
// Working data of one merge import on the element side: the expanded element
// entries, existing entries first. Built by CElementsTable::ImportMatch, read
// by the renumbering steps of the tables that refer to elements, freed by
// CElementsTable::ImportRebuild.
#include <string>
#include <unordered_set>
#include <vector>

struct ElementImportMap {
  struct Entry {
    int number;       // negative index into comments for an imported comment row
    int sourceRow;
    int duplicateOf;  // -1, or the index of the existing entry it duplicates
    int i, j;
    int property;
    bool renumbered;
  };
  std::vector<Entry> entries;
  int oldCount = 0;
  std::vector<std::string> comments;
  // Numbers of the imported elements that duplicate existing ones.
  std::unordered_set<int> duplicateNumbers;

  int Count() const { return static_cast<int>(entries.size()); }
  // True when the imported element `number` was found to duplicate an existing one.
  bool IsDuplicate(int number) const { return duplicateNumbers.count(number) != 0; }
  void Clear() {
    entries.clear();
    entries.shrink_to_fit();
    comments.clear();
    duplicateNumbers.clear();
    oldCount = 0;
  }
};

extern ElementImportMap g_ElementImportMap;
