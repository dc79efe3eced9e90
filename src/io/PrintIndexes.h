#pragma once
// Running positions of the lists of one print job: where each print line of
// a table with expanded generated rows begins, and where each section's print
// rows begin, so that any line of a page is found without walking the rows
// before it.
#include <vector>

#include "io/PrintFramework.h"

struct CListPrinter::LineIndex {
  unsigned long generation = 0;
  std::vector<long long> firstLine;  // per row slot, then the line count

  void Build(CDataTable& table);
  long long LineCount() const { return firstLine.empty() ? 0 : firstLine.back(); }
  // The row slot that prints the line, with the line's item in that row
  // (0 for the row's first generated number); -1 past the end.
  int Find(long long line, int& item) const;
};

struct CListPrinter::SectionIndex {
  unsigned long generation = 0;
  std::vector<const CMxSection*> sections;  // the sections in slot order, empty slots left out
  std::vector<long long> firstRow;         // running print row of each section's row 0, then the total

  void Build(const CSectionsTable& table);
  // The section that holds the running print row, with the row inside it; null past the end.
  const CMxSection* Find(long long printRow, int& rowInSection) const;
};
