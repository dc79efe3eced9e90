#pragma once
// Reading a keyword text (the solver input text, the merge import) through a
// list of readers: each line is offered to the readers in order and the
// first that accepts it reads its section or block.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/DataMng.h"
#include "tables/GPropertyTable.h"
#include "records/MxBlock.h"

// One entry of a dispatch: what accepts a keyword line and what reads the
// section or block that it opens.
struct TextReader {
  std::function<int(const std::string&)> accepts;
  std::function<void(vorn::CTextArchive&, std::string&)> read;
  CDataTable* table = nullptr;  // the table a section reader appends to
  // The reading of the section depends on nothing but its lines and its
  // table, and changes nothing else: it may go on at the same time as others.
  // (Such a reader accepts only lines that its table's keyword begins.)
  bool standsApart = false;
  // The reader passes its section over whole, as a merge does with what it
  // does not read; the dispatch notes the section's keyword line.
  bool passesOver = false;
};

// A table's section (keyword match on the first five characters, or the
// whole keyword where the table asks for it).
TextReader SectionReader(CDataTable& table);
// The elastic beams: the process-wide card form is set from the table first.
TextReader ElasticBeamReader(CGPropertyTable& table);
// A block (its keyword begins with the trimmed line).
TextReader BlockReader(CMxBlockRecord& block);

// A text whose content no model may take; the message names the line.
class DamagedTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the large sections of a large text are read at once on the
// workers. The rows, the errors and the line numbers in their messages are
// those of the reading in turn.
enum class LargeSections { inTurn, atOnce };

// Reads the whole text. A reader leaves in hand the line that ended its
// section or block: a keyword line is dispatched at once (also right after a
// block without its card), anything else is passed over, as are the lines
// that no reader accepts. A number that no row may hold (out of range,
// infinity, NaN) stops the reading with a DamagedTextError.
// The report, when given, learns the blocks read and what was passed over:
// keyword lines that no reader accepts (with the lines of their sections),
// the keyword lines of the sections a reader passes over, other lines outside
// any section ("$" and blank lines aside) and the cards that the text cut short.
void ReadSections(vorn::CTextArchive& ar, const std::vector<TextReader>& readers,
                  LargeSections large = LargeSections::inTurn, CMxDataMng::TextReadReport* report = nullptr);

// How many lines passed over a reading lists; the rest are counted.
inline constexpr size_t kMostPassedLinesListed = 5;

// Copies the rows of a bearing input table by type (1, 2, 3) into the three
// tables, and returns the number of rows of other types, which are dropped
// (rows that hold what a new row holds are not counted).
template <class Table>
int DistributeCountingDropped(const Table& input, Table& type1, Table& type2, Table& type3);

// ---------------------------------------------------------------------------

template <class Table>
int DistributeCountingDropped(const Table& input, Table& type1, Table& type2, Table& type3) {
  int dropped = 0;
  for (int i = 0; i < input.GetRowCount(); ++i) {
    auto* row = input.At(i);
    if (row && (row->m_nType < 1 || row->m_nType > 3) && !IsAsConstructed(*row)) ++dropped;
  }
  DistributeByType(input, type1, type2, type3);
  return dropped;
}
