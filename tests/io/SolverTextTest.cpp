/*
 * Checks the solver text of a model against literal strings, so that a field shifted by one column
 * fails. Most tests pass a model and a mode through SerializeText into an in-memory archive; the
 * last two go through SaveSolverText to disk and read the file back. Modes 0 and 3 give the static
 * input, 1 the dynamic, 2 the eigenvalue input and -1 the full export. Layout and beam form are
 * process-wide state, so tests that need a given layout set it with LayoutScope. Writing can also
 * change the model, which is why the order of writes on one model matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "SmallModel.h"
#include "io/SolverText.h"
#include "platform/AtomicFile.h"
#include "records/MxGProperty.h"
#include "support/CardTestSupport.h"

namespace {

// Each call starts a new archive, so the result holds one write only. The model is not const
// because a writer may store into it, as mode 2 does with m_eigen.m_nOption.
std::string Written(CMxDataMng& model, int mode) {
  vorn::CTextArchive ar;
  model.SerializeText(ar, mode);
  return ar.Text();
}

// The sections and blocks of the small model, by layout (0 short, 1 long).
struct Sections {
  // The -1.5 of node 10 shows the difference in width: 10 columns with six decimals in the short
  // layout, 15 columns with eleven decimals in the long one.
  const char* nodes;
  const char* elements;
  // The flags follow the node number with no blank between them: node 10 with 111111 reads as
  // 10111111 in both layouts.
  const char* support;
  // The load -100.00000 fills its ten columns, so it touches the direction 3 in front of it. Only
  // the column positions separate the two.
  const char* forces;
  // One line per direction: node 3 carries 2.5 in direction 1 and again in direction 2.
  const char* mass;
  const char* beams;
  // The first line is the stress 12.0 on element 1, the second the force 50.0 on element 2, with
  // no /pres line between them.
  const char* stresses;  // the initial force continues the section
  // Kept without the keyword so that the tests can join it to the collision rows under one
  // /hsupport line or give each its own.
  const char* movable;   // bearing rows without their keyword line
  const char* collision;
  const char* dynamic;
  const char* output;
  // The 2 goes with the small model's initial condition; an empty model writes the 5 alone.
  const char* eigen;
  const char* analysis;
};

// Indexed by the layout number, so the short texts must stay first.
const Sections kSections[2] = {
    {
        "/nodes\n"
        "    1    5    2         0         0         0  2.500000         0         0\n"
        "$pier\n"
        "   10    0    0         0         0 -1.500000         0         0         0\n",
        "/elements\n"
        "    1    0    0         1    1    3\n"
        "    2    0    0        11    3   10\n",
        "/support\n"
        "   10111111        0    0\n",
        "/forces\n"
        "    1    5    0    0    3-100.00000\n",
        "/mass\n"
        "    3    0    0    1  2.500000\n"
        "    3    0    0    2  2.500000\n",
        "/gproperty\n"
        "   11    1  0.500000         0         0         0         0         0    1\n"
        "         0         0         0    00.0000.000                             1\n"
        "         0         0  1.000000\n",
        "/prestress\n"
        "    1    1    0    0    0 12.000000\n"
        "    1    2    0    0    0 50.000000\n",
        "   21    1    11000.00000         0         0         0         0         0         0         0    1\n"
        "  1.000000         0         0\n",
        "   23    2    3  0.050000         0         0                             0         0         0    1\n"
        "  1.000000         0         0\n",
        "/dynamic\n"
        " 1000    8         0         0         0 10.000000         0    0\n",
        "/output\n"
        "10000    1\n",
        "/eigen\n"
        "    5    2\n",
        "/analysis\n"
        "   16    0         0         0    1    11  10\n",
    },
    {
        "/nodes\n"
        "         1         5         2              0              0              0  2.500000         0         0\n"
        "$pier\n"
        "        10         0         0              0              0 -1.50000000000         0         0         0\n",
        "/elements\n"
        "         1         0         0         1         1         3\n"
        "         2         0         0        11         3        10\n",
        "/support\n"
        "        10111111             0         0\n",
        "/forces\n"
        "         1         5         0         0         3-100.00000\n",
        "/mass\n"
        "         3         0         0         1  2.500000\n"
        "         3         0         0         2  2.500000\n",
        "/gproperty\n"
        "        11         1  0.500000         0         0         0         0         0    1\n"
        "         0         0         0         0         0         0                   1\n"
        "         0         0  1.000000\n",
        "/prestress\n"
        "         1         1         0         0         0 12.000000\n"
        "         1         2         0         0         0 50.000000\n",
        "        21         1         11000.00000         0         0         0         0         0         0         0    1\n"
        "  1.000000         0         0\n",
        "        23         2         3  0.050000         0         0                             0         0         0    1\n"
        "  1.000000         0         0\n",
        "/dynamic\n"
        "      1000         8         0         0         0 10.000000         0         0\n",
        "/output\n"
        "     10000         1\n",
        "/eigen\n"
        "         5         2\n",
        "/analysis\n"
        "        16         0         0         0         1         11       10\n",
    },
};

// This section and the three below read the same in both layouts, so they stand outside kSections.
const char kTitle[] = "/title\nBridge\n";
const char kDamping[] = "/damping\n  0.020000  1.000000  0.020000 10.000000\n";
const char kRestart[] = "/restart\n          run.rst\n";
const char kInitial[] = "/initial condition\n          dead.ini\n";

}  // namespace

TEST(SolverTextWrite, EmptyModelInEveryMode) {
  struct Case {
    int mode;
    const char* shortText;
    const char* longText;
  };
  // Modes 4 and -2 belong to no writer and must give no text. The eigenvalue input puts /eigen
  // before /output, the full export after it, and only the full export writes /gproperty for an
  // empty table.
  const Case cases[] = {
      {0, "", ""},
      {3, "", ""},
      {1, "/output\n10000    1\n", "/output\n     10000         1\n"},
      {2, "/eigen\n    5\n/output\n10000    1\n", "/eigen\n         5\n/output\n     10000         1\n"},
      {-1, "/gproperty\n/output\n10000    1\n/eigen\n    5\n", "/gproperty\n/output\n     10000         1\n/eigen\n         5\n"},
      {4, "", ""},
      {-2, "", ""},
  };
  for (const Case& c : cases) {
    for (int layout : {0, 1}) {
      LayoutScope scope(layout);
      // A new model for each write keeps what one mode stores in it out of the next.
      CMxDataMng model;
      EXPECT_EQ(Written(model, c.mode), layout ? c.longText : c.shortText) << "mode " << c.mode;
    }
  }
}

TEST(SolverTextWrite, WritersWriteNothingOnALoadingArchive) {
  CMxDataMng model;
  // The model is filled, so an empty result can only come from the archive's direction, not from a
  // lack of data.
  small_model::Fill(model);
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("");
  model.WriteStaticInput(ar);
  model.WriteDynamicInput(ar);
  model.WriteEigenInput(ar);
  model.WriteFullText(ar);
  EXPECT_EQ(ar.Text(), "");
}

// Each writer's order of sections; the bearing springs form one section in
// the analysis inputs and one per table in the full export; the initial force
// continues the initial-stress section.
TEST(SolverTextWrite, SmallModelInEachWriterAndLayout) {
  for (int layout : {0, 1}) {
    LayoutScope scope(layout);
    const Sections& s = kSections[layout];
    const std::string bearings = std::string("/hsupport\n") + s.movable + s.collision;
    const std::string staticText = std::string(kTitle) + s.nodes + s.elements + s.support + s.forces + s.beams +
                                   s.stresses + bearings + s.analysis;
    // The dynamic and eigenvalue inputs carry the masses where the static input has the forces,
    // and leave out the initial stresses.
    const std::string dynamicText = std::string(kTitle) + s.nodes + s.elements + s.support + s.mass + s.beams +
                                    bearings + kDamping + kRestart + s.dynamic + s.output;
    const std::string eigenText = std::string(kTitle) + s.nodes + s.elements + s.support + s.mass + s.beams +
                                  bearings + s.eigen + kInitial + s.output;
    // Here /hsupport appears twice, once per table, and the sections from output to analysis
    // follow an order of their own.
    const std::string fullText = std::string(kTitle) + s.nodes + s.elements + s.support + s.forces + s.mass + s.beams +
                                 s.stresses + kDamping + "/hsupport\n" + s.movable + "/hsupport\n" + s.collision +
                                 s.output + s.eigen + kInitial + kRestart + s.dynamic + s.analysis;
    const std::pair<int, const std::string*> writers[] = {
        {0, &staticText}, {3, &staticText}, {1, &dynamicText}, {2, &eigenText}, {-1, &fullText}};
    for (auto [mode, expected] : writers) {
      CMxDataMng model;
      small_model::Fill(model);
      EXPECT_EQ(Written(model, mode), *expected) << "layout " << layout << " mode " << mode;
      // The keywords blanked for one write are back.
      EXPECT_EQ(model.m_pres.m_strKeyword, "/pres");
      EXPECT_EQ(model.m_fixedBearings.m_strKeyword, "/hsupport");
      EXPECT_EQ(model.m_collisionSprings.m_strKeyword, "/hsupport");
    }
  }
}

TEST(SolverTextWrite, InitialForcesWithoutStressesStandUnderTheirOwnKeyword) {
  LayoutScope scope(0);
  CMxDataMng model;
  auto& force = small_model::Add<CMxPres>(model.m_pres);
  force.m_nLoad = 1;
  force.m_nElem = 2;
  force.m_dAxial = 50.0;
  const char kForces[] = "/pres\n    1    2    0    0    0 50.000000\n";
  EXPECT_EQ(Written(model, 0), kForces);
  // A stress table of empty slots writes its keyword line but no row.
  model.m_prestress.SetRow(1, nullptr);
  // Here /pres stays, unlike in the small model, where a stress row precedes the force: a bare
  // /prestress line is not enough for the forces to continue the section.
  EXPECT_EQ(Written(model, 0), std::string("/prestress\n") + kForces);
}

TEST(SolverTextWrite, FixedBearingsAloneOpenTheBearingSection) {
  LayoutScope scope(0);
  CMxDataMng model;
  auto& fixed = small_model::Add<CMxHSupport>(model.m_fixedBearings);
  fixed.m_nNo = 22;
  fixed.m_nType = 2;
  fixed.m_nDirection = 3;
  auto& collision = small_model::Add<CMxHSupport>(model.m_collisionSprings);
  collision.m_nNo = 23;
  collision.m_nType = 3;
  const std::string text = Written(model, 1);
  EXPECT_EQ(text.find("/hsupport\n"), 0u);
  // The search starts at 1 to pass the keyword found at 0; a second one would mean that the
  // collision springs opened their own section.
  EXPECT_EQ(text.find("/hsupport\n", 1), std::string::npos);
  // The columns run number, direction, type: 22, 3, 2. The collision spring below sets no
  // direction and shows 0.
  EXPECT_NE(text.find("   22    3    2"), std::string::npos);
  EXPECT_NE(text.find("   23    0    3"), std::string::npos);
}

TEST(SolverTextWrite, EigenvalueInputMarksTheInitialStateInTheModel) {
  CMxDataMng model;
  Written(model, 2);
  // With no initial condition in the model the mark is -1.
  EXPECT_EQ(model.m_eigen.m_nOption, -1);
  model.m_initial2.m_strFile = "dead.ini";
  model.m_initial2.m_bDefault = 0;
  Written(model, 2);
  EXPECT_EQ(model.m_eigen.m_nOption, 2);
  model.m_initial2.ResetDefaults();
  Written(model, 0);
  // The initial condition is back at its defaults, but the static input does not touch the mark,
  // so the 2 of the last eigenvalue write remains.
  EXPECT_EQ(model.m_eigen.m_nOption, 2);
}

TEST(SolverTextWrite, ElasticBeamsAreWrittenInTheirTablesForm) {
  CMxDataMng model;  // leaves the process-wide form at the legacy table's 0
  // The check after the write shows a change only if the form starts at 0, so the test stops here
  // otherwise.
  ASSERT_EQ(g_nGPropertyForm, 0);
  small_model::Add<CMxGProperty>(model.m_gproperty).m_nNo = 11;
  Written(model, 1);
  EXPECT_EQ(g_nGPropertyForm, 1);
  // Changes the table's keyword mode so that the full export has to bring back both the keyword
  // and form 1.
  model.m_gproperty.SetKeywordMode(0);
  Written(model, -1);
  EXPECT_EQ(model.m_gproperty.m_strKeyword, "/gproperty");
  EXPECT_EQ(model.m_gproperty.GetForm(), 1);
  EXPECT_EQ(g_nGPropertyForm, 1);
}

TEST(SolverTextFile, SavedThroughATemporaryFile) {
  const std::string dir = ::testing::TempDir() + "solvertext_save";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/model.dat";
  CMxDataMng model;
  EXPECT_EQ(SaveSolverText(model, path, 1), "");
  // No LayoutScope is set, so this expects the long layout as the process-wide default.
  EXPECT_EQ(vorn::ReadWholeFile(path), "/output\n     10000         1\n");
  // A target that cannot be replaced reports the error and stays as it was.
  std::filesystem::create_directories(dir + "/busy.dat");
  // A directory stands at the target path, so the finished text cannot take its place.
  EXPECT_NE(SaveSolverText(model, dir + "/busy.dat", 1), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/busy.dat"));
  EXPECT_NE(SaveSolverText(model, dir + "/missing/model.dat", 1), "");
  // The two entries are model.dat and busy.dat; a third would be a temporary file left by one of
  // the failed saves.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
  std::filesystem::remove_all(dir);
}

TEST(SolverTextFile, ALargeTextIsWrittenWholeAcrossItsWindows) {
  const std::string dir = ::testing::TempDir() + "solvertext_large";
  std::filesystem::create_directories(dir);
  CMxDataMng model;
  std::string expected = "/nodes\n";
  for (int no = 1; no <= 5000; ++no) {  // about 500 kB in the long layout
    small_model::Add<CMxNode>(model.m_nodes).m_nNo = no;
    // A line has 3 x 10 + 3 x 15 + 3 x 10 = 105 columns plus the newline, so 128 leaves room; 5000
    // lines make 530,000 bytes.
    char line[128];
    std::snprintf(line, sizeof line,
                  "%10d         0         0              0              0              0         0         0         0\n",
                  no);
    expected += line;
  }
  // The dynamic input ends with the output block even when the model holds nothing but nodes.
  expected += "/output\n     10000         1\n";
  EXPECT_EQ(SaveSolverText(model, dir + "/large.dat", 1), "");
  EXPECT_EQ(vorn::ReadWholeFile(dir + "/large.dat"), expected);
  std::filesystem::remove_all(dir);
}
