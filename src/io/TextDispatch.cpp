#include "io/TextDispatch.h"

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/MxGProperty.h"

TextReader SectionReader(CDataTable& table) {
  return {[&table](const std::string& line) { return table.MatchKeyword(line); },
          [&table](vorn::CTextArchive& ar, std::string& line) { table.ReadText(ar, line); }, &table};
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

void DispatchLines(vorn::CTextArchive& ar, const std::vector<TextReader>& readers) {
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
      reader->read(ar, line);
      if (!line.empty()) continue;
    }
    inHand = ar.ReadLine(line);
  }
}

}  // namespace

void ReadSections(vorn::CTextArchive& ar, const std::vector<TextReader>& readers) {
  try {
    DispatchLines(ar, readers);
  } catch (const NumberFieldError& error) {
    throw DamagedTextError(vorn::StrFormat("%d 行目の数値「%s」は範囲外のため、ﾌｧｲﾙを読み込めません。", ar.LineNumber(),
                                           error.Field().c_str()));
  }
}
