#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SmallModel.h"
#include "io/SolverText.h"
#include "io/TextDispatch.h"
#include "model/Document.h"
#include "platform/Prompts.h"
#include "records/MxWave.h"
#include "support/CardTestSupport.h"
#include "support/TempFolder.h"

namespace {

// A model whose large sections (nodes, elements, forces, masses in two
// directions of a node, initial stresses, a long waveform) each take far more
// than the size from which a section is read on a worker; comment rows here
// and there.
void FillLarge(CMxDataMng& m) {
  full_model::Fill(m);
  constexpr int kRows = 9000;
  for (int i = 0; i < kRows; ++i) {
    if (i % 2500 == 7) small_model::AddComment(m.m_nodes, "span " + std::to_string(i), new CMxNode());
    auto& node = small_model::Add<CMxNode>(m.m_nodes);
    node.m_nNo = 100 + i;
    node.m_dX = 0.25 * i;
    node.m_dY = -1.0 / (i + 1);
    node.m_dZ = 3.0e-3 * (i % 17);
    auto& element = small_model::Add<CMxElement>(m.m_elements);
    element.m_nNo = 100 + i;
    element.m_nNodeI = 100 + i;
    element.m_nNodeJ = 101 + i;
    element.m_nProperty = 1 + i % 3;
    auto& force = small_model::Add<CMxForce>(m.m_forces);
    force.m_nLoad = 1 + i % 4;
    force.m_nNode = 100 + i;
    force.m_nDir = 1 + i % 6;
    force.m_dValue = -12.5 * (i % 9);
    auto& mass = small_model::Add<CMxMass>(m.m_mass);
    mass.m_nNode = 100 + i;
    mass.m_nDirs = i % 3 == 0 ? 0b011 : 0b100;
    mass.m_dMass = 0.5 + i % 11;
    if (i % 3 == 0) {
      auto& stress = small_model::Add<CMxPrestress>(m.m_prestress);
      stress.m_nLset = 1;
      stress.m_nElem = 100 + i;
      stress.m_dPstre = 1.5 * (i % 13);
    }
  }
  auto& wave = small_model::Add<CMxWave>(m.m_functions);
  wave.m_nNo = 7;
  for (int i = 0; i < 30000; ++i) wave.m_aValues.push_back(0.001 * ((i * 37) % 2001 - 1000));
  // A recorded ground motion beside it.
  auto& record = small_model::Add<CMxWave>(m.m_functions);
  record.m_nNo = 8;
  record.m_dDt = 0.02;
  std::ifstream csv(std::string(VORN_TEST_DATA) + "/elcentro-1940-ns.csv");
  std::string sample;
  std::getline(csv, sample);  // the header
  while (std::getline(csv, sample)) record.m_aValues.push_back(std::stod(sample.substr(sample.find(',') + 1)));
  EXPECT_EQ(record.m_aValues.size(), size_t{1560});
}

const std::string& LargeText() {
  static const std::string text = [] {
    LayoutScope scope(0);
    CMxDataMng model;
    FillLarge(model);
    vorn::CTextArchive ar;
    model.WriteFullText(ar);
    return ar.Text();
  }();
  return text;
}

size_t LineStart(const std::string& text, const std::string& line, size_t from = 0) {
  const size_t at = text.find("\n" + line + "\n", from);
  EXPECT_NE(at, std::string::npos) << line;
  return at + 1;
}

// The start of the line `count` lines after the one at `start`.
size_t LinesOn(const std::string& text, size_t start, int count) {
  for (int i = 0; i < count; ++i) start = text.find('\n', start) + 1;
  return start;
}

int LineNumberAt(const std::string& text, size_t at) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The start of the first line from `start` on that holds a real (digits
// around a ".", five or more characters), and where that real is.
struct RealAt {
  size_t line, first, last;
};
RealAt FirstReal(const std::string& text, size_t start) {
  for (size_t end = text.find('\n', start); end != std::string::npos; start = end + 1, end = text.find('\n', start))
    for (size_t dot = text.find('.', start); dot < end; dot = text.find('.', dot + 1)) {
      const size_t first = text.find_last_of(' ', dot) + 1, last = text.find_first_of(" \r\n", dot);
      if (first > start && last - first >= 5) return {start, first, last};
    }
  ADD_FAILURE() << "no real after " << start;
  return {start, start, start};
}

// Puts a number no row may hold in place of that real.
std::string Damaged(std::string text, size_t start) {
  const RealAt real = FirstReal(text, start);
  text.replace(real.first, real.last - real.first, std::string(real.last - real.first - 5, ' ') + "1e999");
  return text;
}

std::string Inserted(std::string text, size_t at, const std::string& lines) { return text.insert(at, lines); }

std::string WithCrlf(const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// What a reading left: the model's document bytes, the error's message, and
// where the archive stands.
struct Outcome {
  std::string document;
  std::string error;
  int lineNumber = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "error \"" << o.error << "\" at line " << o.lineNumber << ", " << o.document.size() << " document bytes";
}

// Reads the text through the readers of the sections the large text holds
// (and one of a block) into a new model.
Outcome ReadThrough(const std::string& text, LargeSections large) {
  CMxDataMng model;
  model.ClearAll();
  const std::vector<TextReader> readers = {
      BlockReader(model.m_title),     SectionReader(model.m_nodes),    SectionReader(model.m_elements),
      SectionReader(model.m_supports), SectionReader(model.m_forces),  SectionReader(model.m_mass),
      SectionReader(model.m_dforce),  SectionReader(model.m_prestress), SectionReader(model.m_functions),
      SectionReader(model.m_creep),
  };
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
  Outcome outcome;
  try {
    ReadSections(ar, readers, large);
  } catch (const std::exception& error) {
    outcome.error = error.what();
  }
  outcome.document = DocumentBytes(model);
  outcome.lineNumber = ar.LineNumber();
  return outcome;
}

}  // namespace

// The large sections of a text read at once on the workers give the rows, the
// error (the first in the text, with its line number) and the place where the
// reading stopped that the reading in turn gives, also where the sections are
// not where a look at the keyword lines would place them.
TEST(TextDispatch, SectionsReadAtOnceGiveWhatTheReadingInTurnGives) {
  LayoutScope scope(0);
  const std::string& text = LargeText();
  ASSERT_GT(text.size(), size_t{2} << 20);
  const size_t nodes = LineStart(text, "/nodes"), elements = LineStart(text, "/elements");
  const size_t mass = LineStart(text, "/mass"), forces = LineStart(text, "/forces");
  const size_t functions = LineStart(text, "/functions");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"as written", text},
      {"CR LF line ends", WithCrlf(text)},
      {"cut inside the last row", text.substr(0, text.size() - 9)},
      {"no final line end", text.substr(0, text.size() - 1)},
      {"a second nodes section", text + "/nodes\n  99999\n"},
      // The nodes reader takes the line as data; the creep section it seems
      // to open is never read.
      {"a keyword line with blanks before it inside a section",
       Inserted(text, LinesOn(text, nodes, 4000), "   /creep\n")},
      // A block with a comment takes the next line as its data, the keyword
      // line of the elements included: their lines are passed over.
      {"a keyword line taken as a block's data", Inserted(text, elements, "/title\n$ named\n")},
      // A line beginning with "/" that no reader accepts ends the masses.
      {"a section ended early", Inserted(text, LinesOn(text, mass, 5000), "/unknown\n")},
      {"a fault in a large section", Damaged(text, LinesOn(text, mass, 3001))},
      {"faults in two large sections", Damaged(Damaged(text, LinesOn(text, forces, 8000)), LinesOn(text, nodes, 20))},
      {"a fault in the large section read last", Damaged(text, LinesOn(text, functions, 4000))},
  };
  for (const auto& c : cases) {
    const Outcome inTurn = ReadThrough(c.text, LargeSections::inTurn);
    EXPECT_EQ(ReadThrough(c.text, LargeSections::atOnce), inTurn) << c.name;
  }
  // The cases show what they are meant to.
  const Outcome fault = ReadThrough(Damaged(text, LinesOn(text, mass, 3001)), LargeSections::atOnce);
  EXPECT_EQ(fault.error, std::to_string(LineNumberAt(text, FirstReal(text, LinesOn(text, mass, 3001)).line)) +
                             " 行目の数値「1e999」は範囲外のため、ﾌｧｲﾙを読み込めません。");
  const Outcome two = ReadThrough(Damaged(Damaged(text, LinesOn(text, forces, 8000)), LinesOn(text, nodes, 20)),
                                  LargeSections::atOnce);
  EXPECT_EQ(two.error.substr(0, two.error.find(' ')),
            std::to_string(LineNumberAt(text, FirstReal(text, LinesOn(text, nodes, 20)).line)));
}

// A large text read as the replacing import reads it: the rows come back in
// their order and write the same text again; a fault deep in it leaves the
// open model as it was, with the line named.
TEST(TextDispatch, ALargeTextReadsBackAndAFaultLeavesTheModel) {
  LayoutScope scope(0);
  vorn::ScriptedPrompts prompts;
  prompts.answers = {vorn::Answer::no};
  vorn::SetCurrentPrompts(&prompts);
  const std::string& text = LargeText();
  CMxDataMng back;
  back.ClearAll();
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(text);
  back.ReadSolverText(in);
  vorn::CTextArchive out;
  back.WriteFullText(out);
  EXPECT_TRUE(out.Text() == text);

  TempFolder folder;
  const size_t fault = FirstReal(text, LinesOn(text, LineStart(text, "/forces"), 7000)).line;
  const std::string path = folder.Write("damaged.dat", Damaged(text, fault));
  CMxDataMng model;
  small_model::Fill(model);
  const std::string before = DocumentBytes(model);
  CMxDataMng::TextReadReport report;
  EXPECT_EQ(LoadSolverText(model, path, report),
            std::to_string(LineNumberAt(text, fault)) + " 行目の数値「1e999」は範囲外のため、ﾌｧｲﾙを読み込めません。");
  EXPECT_TRUE(DocumentBytes(model) == before);
  vorn::SetCurrentPrompts(nullptr);
}

// A reader that takes lines beginning with "/" as its own reads on past the
// place where the section seemed to end: it is read again in turn, and gives
// the rows it gives there.
TEST(TextDispatch, AReaderThatReadsPastTheSeemingEndGivesItsRowsInTurn) {
  const auto read = [](LargeSections large) {
    CMxDataMng model;
    model.ClearAll();
    CNodesTable& nodes = model.m_nodes;
    const TextReader toEnd = {
        [](const std::string& line) { return line == "/lengths" ? 1 : 0; },
        [&nodes](vorn::CTextArchive& ar, std::string& line) {
          while (ar.ReadLine(line) && line != "/end") {
            auto row = std::make_unique<CMxNode>();
            row->m_nNo = static_cast<int>(line.size());
            nodes.AddRow(row.release());
          }
        },
        &nodes, true};
    std::string text = "/lengths\n";
    for (int i = 0; i < 60000; ++i) text += std::string(1 + i % 40, i == 30000 ? '/' : 'x') + "\n";
    text += "/end\n";
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
    ReadSections(ar, {BlockReader(model.m_title), toEnd}, large);
    std::vector<int> lengths;
    for (int i = 0; i < nodes.GetRowCount(); ++i) lengths.push_back(nodes.At(i)->m_nNo);
    return lengths;
  };
  const std::vector<int> inTurn = read(LargeSections::inTurn);
  ASSERT_EQ(inTurn.size(), size_t{60000});
  EXPECT_TRUE(read(LargeSections::atOnce) == inTurn);
}
