#include "io/TextDispatch.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <numeric>
#include <utility>

#include "platform/LineBreaks.h"
#include "platform/NumberText.h"
#include "platform/Workers.h"
#include "records/CardFormat.h"
#include "records/MxGProperty.h"

TextReader SectionReader(CDataTable& table) {
  return {[&table](const std::string& line) { return table.MatchKeyword(line); },
          [&table](vorn::CTextArchive& ar, std::string& line) { table.ReadText(ar, line); }, &table, true};
}

TextReader ElasticBeamReader(CGPropertyTable& table) {
  return {[&table](const std::string& line) { return table.MatchKeyword(line); },
          [&table](vorn::CTextArchive& ar, std::string& line) {
            if (table.GetForm() >= 0) g_nGPropertyForm = table.GetForm();
            table.ReadText(ar, line);
          },
          &table};
}

TextReader BlockReader(CMxBlockRecord& block) {
  return {[&block](const std::string& line) { return block.MatchKeyword(line); },
          [&block](vorn::CTextArchive& ar, std::string& line) { block.ReadCard(ar, line); }};
}

namespace {

// Below these sizes the text, or a section, is read in turn: the workers
// would cost more than they save.
constexpr size_t kTextAtOnceFrom = size_t{1} << 20;
constexpr size_t kSectionAtOnceFrom = size_t{64} << 10;
// A text of more keyword lines than this is read in turn (each is offered to
// every reader).
constexpr size_t kMostKeywordLines = 4096;

// A section read ahead on a worker, on the guess that it begins at its
// keyword line and ends at the next line that begins with "/" (or at the end
// of the text). The dispatch takes its outcome when it reaches the keyword
// line with the same reader and finds the guess held: the reader then read
// exactly the lines it would have read in turn, into the same table.
struct SectionAhead {
  const TextReader* reader = nullptr;
  std::string keyword;
  std::string_view body;  // the lines after the keyword line that the guess gives the section
  bool bodyEndsText = false;
  int rowsBefore = 0;
  // The outcome.
  std::exception_ptr failure;
  std::string line;  // what the reader left in hand
  size_t readBytes = 0;
  int readLines = 0;
  std::vector<vorn::CTextArchive::CutShortCard> cutShortCards;  // lines counted from the keyword line
  bool guessHeld = false;
  bool taken = false;
};

// The start of each line whose first character other than a blank is "/":
// the only lines that a section reader's keyword (which begins with "/") can
// match, and the lines that end a section.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::vector<size_t> FindSlashLines(std::string_view text) {
  std::vector<size_t> lines;
  for (size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/', slash + 1)) {
    size_t start = slash;
    while (start > 0 && IsBlank(text[start - 1])) --start;
    if (start == 0 || text[start - 1] == '\n' || text[start - 1] == '\r') lines.push_back(start);
  }
  return lines;
}

// The end of the line that starts at `start`, after its line end.
size_t LineEnd(std::string_view text, size_t start) {
  const size_t end = vorn::FindLineBreak(text, start);
  return end == std::string_view::npos ? text.size() : end + vorn::LineBreakLength(text, end);
}

// The line as ReadLine gives it: without its line end.
std::string LineText(std::string_view text, size_t start) {
  const size_t end = vorn::FindLineBreak(text, start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

// The sections worth reading ahead: those of a reader that may read apart,
// whose table no other reader fills and whose keyword is on one line only.
std::vector<SectionAhead> PlanSections(std::string_view text, const std::vector<TextReader>& readers) {
  const std::vector<size_t> slashLines = FindSlashLines(text);
  if (slashLines.size() > kMostKeywordLines) return {};
  std::vector<std::string> texts;
  for (size_t start : slashLines) texts.push_back(LineText(text, start));
  std::vector<SectionAhead> plan;
  for (const TextReader& reader : readers) {
    if (!reader.standsApart || !reader.table || reader.table->m_strKeyword.rfind('/', 0) != 0) continue;
    const auto sameTable = [&](const TextReader& other) { return other.table == reader.table; };
    if (std::count_if(readers.begin(), readers.end(), sameTable) != 1) continue;
    std::vector<size_t> accepted;
    for (size_t i = 0; i < texts.size() && accepted.size() < 2; ++i)
      if (reader.accepts(texts[i])) accepted.push_back(i);
    if (accepted.size() != 1) continue;
    const size_t k = accepted.front();
    const size_t bodyStart = LineEnd(text, slashLines[k]);
    const size_t bodyEnd = k + 1 < slashLines.size() ? LineEnd(text, slashLines[k + 1]) : text.size();
    if (bodyEnd - bodyStart < kSectionAtOnceFrom) continue;
    SectionAhead& ahead = plan.emplace_back();
    ahead.reader = &reader;
    ahead.keyword = texts[k];
    ahead.body = text.substr(bodyStart, bodyEnd - bodyStart);
    ahead.bodyEndsText = bodyEnd == text.size();
    ahead.rowsBefore = reader.table->GetRowCount();
  }
  return plan;
}

void ReadAhead(SectionAhead& ahead) {
  vorn::CTextArchive ar = vorn::CTextArchive::Over(ahead.body, 0);
  ahead.line = ahead.keyword;
  try {
    ahead.reader->read(ar, ahead.line);
  } catch (...) {
    ahead.failure = std::current_exception();
    return;
  }
  // A reader that found no line where the text goes on, or that handed a
  // line back, would have read on in turn.
  ahead.guessHeld = !ar.HasPushedBack() && (!ar.RanOut() || ahead.bodyEndsText);
  ahead.readBytes = ahead.body.size() - ar.UnreadText().size();
  ahead.readLines = ar.LineNumber();
  ahead.cutShortCards = ar.CutShortCards();
}

void ReadAllAhead(std::vector<SectionAhead>& plan) {
  // The largest first, so that none is left to start last.
  std::vector<int> order(plan.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return plan[a].body.size() > plan[b].body.size(); });
  vorn::ParallelFor(static_cast<int>(order.size()), [&](int i) { ReadAhead(plan[order[i]]); });
}

void DropRowsAhead(SectionAhead& ahead) {
  CDataTable& table = *ahead.reader->table;
  if (table.GetRowCount() > ahead.rowsBefore)
    table.DeleteRows(ahead.rowsBefore, table.GetRowCount() - ahead.rowsBefore, 1);
}

// The sections read ahead; the rows of those that the dispatch did not take
// leave their tables with them.
class SectionsAhead {
 public:
  SectionsAhead(vorn::CTextArchive& ar, const std::vector<TextReader>& readers, LargeSections large) {
    if (large != LargeSections::atOnce || vorn::WorkerCount() < 2 || ar.HasPushedBack()) return;
    std::string_view text;
    try {
      text = ar.UnreadText();
    } catch (const std::bad_alloc&) {
      return;  // no room for the whole text: it is read through the window
    }
    if (text.size() < kTextAtOnceFrom) return;
    m_plan = PlanSections(text, readers);
    ReadAllAhead(m_plan);
  }
  SectionsAhead(const SectionsAhead&) = delete;
  SectionsAhead& operator=(const SectionsAhead&) = delete;
  ~SectionsAhead() {
    for (SectionAhead& ahead : m_plan)
      if (!ahead.taken) DropRowsAhead(ahead);
  }

  // Reads the section that `reader` opens at the keyword line in `line`:
  // takes what was read ahead for it, or reads it in turn.
  void Read(const TextReader& reader, vorn::CTextArchive& ar, std::string& line) {
    SectionAhead* ahead = Find(reader, ar, line);
    if (!ahead) return reader.read(ar, line);
    ahead->taken = true;
    if (ahead->failure || !ahead->guessHeld) {
      // Read again in turn: a fault then stops the reading where it would
      // have, with its line number.
      DropRowsAhead(*ahead);
      return reader.read(ar, line);
    }
    for (auto& card : ahead->cutShortCards) ar.NoteCutShortCard(ar.LineNumber() + card.line, std::move(card.made));
    ar.Skip(ahead->readBytes, ahead->readLines);
    line = std::move(ahead->line);
  }

 private:
  SectionAhead* Find(const TextReader& reader, vorn::CTextArchive& ar, const std::string& line) {
    for (SectionAhead& ahead : m_plan)
      if (ahead.reader == &reader && !ahead.taken && !ar.HasPushedBack() && ahead.keyword == line &&
          ar.UnreadText().data() == ahead.body.data())
        return &ahead;
    return nullptr;
  }

  std::vector<SectionAhead> m_plan;
};

// Keeps what the dispatch passed over: the first few lines and the count.
class PassedOverList {
 public:
  void Note(int line, CMxDataMng::PassReason reason, std::string_view text) {
    ++m_nCount;
    if (m_lines.size() < kMostPassedLinesListed) m_lines.push_back({line, reason, std::string(text), {}});
  }
  // Adds the cards the archive found cut short, each where its line falls.
  void AddCutShortCards(const std::vector<vorn::CTextArchive::CutShortCard>& cards) {
    m_nCount += static_cast<int>(cards.size());
    for (size_t i = 0; i < cards.size() && i < kMostPassedLinesListed; ++i)
      m_lines.push_back({cards[i].line, CMxDataMng::PassReason::cardCutShort, {}, cards[i].made});
    std::stable_sort(m_lines.begin(), m_lines.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    if (m_lines.size() > kMostPassedLinesListed) m_lines.resize(kMostPassedLinesListed);
  }
  void Into(CMxDataMng::TextReadReport& report) {
    report.passedOver = std::move(m_lines);
    report.passedOverCount = m_nCount;
  }

 private:
  std::vector<CMxDataMng::PassedLine> m_lines;
  int m_nCount = 0;
};

bool IsCommentOrBlank(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  return trimmed.empty() || trimmed[0] == '$';
}

void DispatchLines(vorn::CTextArchive& ar, const std::vector<TextReader>& readers, LargeSections large,
                   CMxDataMng::TextReadReport& report) {
  SectionsAhead sections(ar, readers, large);
  PassedOverList passed;
  // After a keyword that no reader knows, the lines of its section go with it.
  bool inUnknownSection = false;
  // A line that a reader left in hand: a section's next keyword line, or a
  // block's card line, which the block has read.
  bool leftByReader = false;
  std::string line;
  bool inHand = ar.ReadLine(line);
  while (inHand) {
    const TextReader* reader = nullptr;
    for (const TextReader& candidate : readers)
      if (candidate.accepts(line)) {
        reader = &candidate;
        break;
      }
    if (reader) {
      inUnknownSection = false;
      if (reader->passesOver)
        passed.Note(ar.LineNumber(), CMxDataMng::PassReason::notMerged, line);
      else if (!reader->table)
        ++report.blocksRead;
      sections.Read(*reader, ar, line);
      leftByReader = !line.empty();
      if (leftByReader) continue;
    } else if (IsKeywordLine(line)) {
      passed.Note(ar.LineNumber(), CMxDataMng::PassReason::unknownKeyword, line);
      inUnknownSection = true;
    } else if (!leftByReader && !inUnknownSection && !IsCommentOrBlank(line)) {
      passed.Note(ar.LineNumber(), CMxDataMng::PassReason::outsideSection, line);
    }
    leftByReader = false;
    inHand = ar.ReadLine(line);
  }
  passed.AddCutShortCards(ar.CutShortCards());
  passed.Into(report);
}

}  // namespace

void ReadSections(vorn::CTextArchive& ar, const std::vector<TextReader>& readers, LargeSections large,
                  CMxDataMng::TextReadReport* report) {
  CMxDataMng::TextReadReport unused;
  try {
    DispatchLines(ar, readers, large, report ? *report : unused);
  } catch (const NumberFieldError& error) {
    throw DamagedTextError(vorn::StrFormat("%d 行目の数値「%s」は範囲外のため、ﾌｧｲﾙを読み込めません。", ar.LineNumber(),
                                           error.Field().c_str()));
  }
}
