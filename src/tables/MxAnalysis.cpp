/*
 * Writes and reads the analysis card, whose load case fields run on from the header line and wrap
 * at a fixed number per line. WriteCard and ReadCard keep the same field counter, starting from
 * the header's fields, so a change to the wrapping in one must be made in the other. The archive
 * form stores the head, the header values and then the list.
 */
#include "tables/MxAnalysis.h"

#include <memory>

#include "platform/Codec.h"
#include "records/CardFormat.h"

namespace {

// The header holds five fields; seven fields make a line.
constexpr int kHeaderFields = 5;
constexpr int kFieldsPerLine = 7;

}  // namespace

const RowLayout<CMxAnalysis>& CMxAnalysis::Layout() {
  using R = CMxAnalysis;
  // These four values and the row count, which is written separately, make up the five of
  // kHeaderFields.
  static const RowLayout<R> layout{
      .card = {{{&R::m_nMaxIter, &R::m_nType, &R::m_dTold, &R::m_dTolp}}},
      .stored = {&R::m_nMaxIter, &R::m_nType, &R::m_dTold, &R::m_dTolp},
  };
  return layout;
}

int CMxAnalysis::WriteCard(std::string& out) {
  out = CardHead();
  WriteLineFields(*this, Layout().card[0], out);
  out += CardIntField(m_loadCases.CountCards());  // the rows continue the header line
  std::string field;
  // Counting starts behind the header: the rows at counters 5, 6 and 7 fill the first line, as 7 %
  // 7 is 0, and each later full line takes seven rows, the next being 8 .. 14.
  int counter = kHeaderFields;
  for (int i = 0; i < m_loadCases.GetRowCount(); ++i) {
    CMxLoadCase* row = m_loadCases.At(i);
    if (!row || row->IsEmpty() || row->IsComment() || row->WriteCard(field) != 1) continue;
    out += field;
    if (counter % kFieldsPerLine == 0) out += "\n";
    ++counter;
  }
  // A last row that filled its line has already ended it; a second line end would leave a blank
  // line.
  if (out.back() != '\n') out += "\n";
  return 1;
}

int CMxAnalysis::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  if (!ar.ReadLine(line)) return 0;
  if (IsKeywordLine(line)) return 0;
  // An optional line starting with '$' comes before the header; its text is converted from code
  // page 932 and the header is read from the next line.
  if (!line.empty() && line[0] == '$') {
    SetComment(vorn::FromCp932(std::string_view(line).substr(1)));
    if (!ar.ReadLine(line)) return 0;
  }
  const LineLayout<CMxAnalysis>& header = Layout().card[0];
  ReadLineFields(*this, header, line);
  const int rowCount = CardInt(line, {LineWidth(header), CardIntWidth()});
  const int width = CMxLoadCase::FieldWidth();
  int position = LineWidth(header) + CardIntWidth();  // the rows follow the header
  int counter = kHeaderFields;
  for (int r = 0; r < rowCount; ++r) {
    auto row = std::make_unique<CMxLoadCase>();
    std::string field(CardField(line, position, width));
    row->ReadCard(ar, field);
    if (!m_loadCases.AddRow(row.get())) throw TableFullError(m_loadCases.m_strName);
    row.release();
    // Tests the counter before raising it, so the line changes after the same row as in WriteCard.
    if (counter++ % kFieldsPerLine != 0) {
      position += width;
      continue;
    }
    if (!ar.ReadLine(line)) return 0;
    position = 0;
    // Fewer rows than counted: the next section begins here and stays for its reader.
    if (r + 1 < rowCount && IsKeywordLine(line)) return 1;
  }
  return 1;
}

void CMxAnalysis::ResetDefaults() {
  m_nMaxIter = 16;
  m_nType = 0;
  m_dTold = m_dTolp = 0;
  // ReadCard only appends to the list, so the rows of an earlier card have to go here.
  m_loadCases.Clear();
}

void CMxAnalysis::Serialize(vorn::CArchive& ar) {
  SerializeHead(ar);
  SerializeFields(ar, *this, Layout().stored);
  // Loading replaces the list.
  if (ar.IsLoading()) m_loadCases.Clear();
  m_loadCases.Serialize(ar);
}
