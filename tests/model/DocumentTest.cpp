#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

#include "model/DataMng.h"
#include "model/Document.h"
#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "support/FailingAllocation.h"
#include "support/TempFolder.h"
#include "support/TestBytes.h"

using vorn::CArchive;

namespace {

const char kBadFile[] = "データファイルが正しくありません";

// A counted text of fewer than 255 bytes.
std::string Text(const std::string& cp932) { return std::string(1, static_cast<char>(cp932.size())) + cp932; }

// The record base of a block without comment, then its defaults flag.
ByteBuilder& BlockHead(ByteBuilder& b, int defaultsFlag) { return b.I(0).I(0).I(defaultsFlag); }

// ---------------------------------------------------------------------------
// The document body as this test knows it: every member in file order with the
// first version whose files hold it. The bytes of each member come from the
// member's own archive (tested with its row or block); what is tested here is
// the order, the thresholds and the conversions of the body.

using StoreMember = std::function<void(CMxDataMng&, vorn::CArchive&, int version)>;

struct BodyMember {
  const char* name;
  int fromVersion;
  StoreMember store;
};

// Sections of files older than 224 have no shape parameters: their rows end
// before the two parameter counts that a new row stores.
void StoreSectionsOfVersion(CSectionsTable& table, vorn::CArchive& ar, int version) {
  if (version >= 224) return table.Serialize(ar);
  ar.WriteInt32(table.GetRowCount());
  for (int i = 0; i < table.GetRowCount(); ++i) {
    CMxSection* row = table.At(i);
    ar.WriteInt32(row ? 1 : 0);
    if (!row) continue;
    vorn::CArchive one;
    row->Serialize(one);
    const std::string& bytes = one.Bytes();
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string(8, '\0')) << "fixture sections carry no parameters";
    ar.WriteBytes(bytes.substr(0, bytes.size() - 8));
  }
}

#define MEMBER(from, m) \
  BodyMember { #m, from, [](CMxDataMng& d, vorn::CArchive& a, int) { d.m.Serialize(a); } }
#define EXTENSION(from, m) \
  BodyMember { #m " extension", from, [](CMxDataMng& d, vorn::CArchive& a, int) { d.m.SerializeExt(a); } }

const std::vector<BodyMember>& Body() {
  static const std::vector<BodyMember> body = {
      MEMBER(0, m_title),
      MEMBER(0, m_nodes),
      MEMBER(0, m_elements),
      MEMBER(0, m_supports),
      MEMBER(0, m_forces),
      MEMBER(0, m_endisp),
      MEMBER(0, m_pload),
      MEMBER(0, m_mass),
      MEMBER(0, m_oldNodeForces),
      MEMBER(0, m_materials),
      {"m_sections", 0, [](CMxDataMng& d, vorn::CArchive& a, int v) { StoreSectionsOfVersion(d.m_sections, a, v); }},
      MEMBER(0, m_scalar),
      MEMBER(0, m_nspring),
      MEMBER(0, m_gap),
      MEMBER(0, m_gravity),
      MEMBER(0, m_damping),
      MEMBER(0, m_quake),
      MEMBER(0, m_prestress),
      MEMBER(0, m_base),
      MEMBER(0, m_initial1),
      MEMBER(0, m_restart1),
      MEMBER(0, m_restart2),
      MEMBER(0, m_ckpoint1),
      MEMBER(0, m_ckpoint2),
      MEMBER(0, m_dynamic),
      MEMBER(0, m_analysis),
      MEMBER(0, m_functions),
      MEMBER(101, m_gproperty),
      MEMBER(102, m_output),
      MEMBER(103, m_eigen),
      MEMBER(104, m_nsp2),
      MEMBER(105, m_initial2),
      EXTENSION(200, m_elements),
      MEMBER(200, m_le),
      MEMBER(200, m_weight),
      EXTENSION(201, m_forces),
      MEMBER(222, m_creep),
      MEMBER(222, m_strain),
      MEMBER(223, m_setspc),
      MEMBER(224, m_dkt),
      MEMBER(224, m_dkh),
      MEMBER(224, m_dku),
      MEMBER(224, m_dkn),
      MEMBER(224, m_dka),
      MEMBER(224, m_dkd),
      MEMBER(224, m_dkc),
      MEMBER(224, m_dkp),
      MEMBER(224, m_dkr),
      MEMBER(224, m_dkk),
      MEMBER(225, m_movableBearings),
      MEMBER(225, m_fixedBearings),
      MEMBER(225, m_collisionSprings),
      MEMBER(225, m_cables),
      MEMBER(226, m_pinRollers),
      MEMBER(226, m_fixedPins),
      MEMBER(226, m_pivotBpb),
      MEMBER(226, m_rbcks),
      MEMBER(227, m_dkm),
      MEMBER(227, m_dks),
      MEMBER(400, m_rigid),
      MEMBER(400, m_ndequal),
      MEMBER(401, m_pres),
      MEMBER(402, m_pivotBearings),
      MEMBER(500, m_pshell),
      MEMBER(500, m_cquad),
      MEMBER(501, m_sufload),
      MEMBER(600, m_cqline),
      MEMBER(601, m_trusses),
  };
  return body;
}

std::string MemberBytes(CMxDataMng& dm, const BodyMember& member, int version = g_nDataVersion) {
  vorn::CArchive ar;
  member.store(dm, ar, version);
  return ar.Bytes();
}

// A file of the given version made of the members that version holds.
std::string Fixture(CMxDataMng& source, int version) {
  ByteBuilder file;
  file.I(version);
  for (const BodyMember& member : Body())
    if (member.fromVersion <= version) file.Raw(MemberBytes(source, member, version));
  return file.bytes;
}

// ---------------------------------------------------------------------------
// A populated model: comment rows, empty slots inside and at the end of the
// tables, sections with parts, waveforms, and every block away from its defaults.

// Row 0 a comment, row 1 and row 3 numbers in every column, rows 2 and 4 empty slots.
void FillRows(CDataTable& table, int base) {
  table.SetCell(0, 0, "$注記 " + std::to_string(base));
  for (int c = 0; c < table.GetColumnCount(); ++c) table.SetCell(1, c, std::to_string(base + c));
  for (int c = 0; c < table.GetColumnCount(); ++c) table.SetCell(3, c, std::to_string(base + 10 + c) + ".25");
  table.SetRow(4, nullptr);
  ASSERT_EQ(table.GetRowCount(), 5) << table.m_strKeyword;
  ASSERT_NE(table.GetRow(1), nullptr) << table.m_strKeyword;
  ASSERT_NE(table.GetRow(3), nullptr) << table.m_strKeyword;
}

// Rows that take no cell text (materials, element properties): row 0 named,
// rows 1 and 3 numbered, rows 2 and 4 empty slots.
template <class Table>
void FillNamed(Table& table, int base) {
  using Row = typename Table::RowType;
  auto* named = new Row;
  named->m_nNo = base;
  named->SetComment("名前 " + std::to_string(base));
  table.SetRow(0, named);
  for (int i : {1, 3}) {
    auto* row = new Row;
    row->m_nNo = base + i;
    if constexpr (std::is_base_of_v<CMxProperty, Row>) row->m_dVx = 1.0, row->m_dVz = -0.5 * i;
    table.SetRow(i, row);
  }
  table.SetRow(4, nullptr);
}

CMxElement* Element(int number, int property, int nodeI, int nodeJ, int end = 0, int inc = 0) {
  auto* e = new CMxElement;
  e->m_nNo = number, e->m_nProperty = property, e->m_nNodeI = nodeI, e->m_nNodeJ = nodeJ;
  e->m_nEnd = end, e->m_nInc = inc;
  return e;
}

CMxPrestress* Prestress(int loadCase, int element, double stress, std::vector<std::pair<int, double>> entries = {},
                        int end = 0, int inc = 0) {
  auto* p = new CMxPrestress;
  p->m_nLset = loadCase, p->m_nElem = element, p->m_dPstre = stress, p->m_nEnd = end, p->m_nInc = inc;
  for (auto [part, value] : entries) p->AddStress(part, value);
  return p;
}

CMxSection* Section(int number, const std::string& name, bool withParameters) {
  auto* s = new CMxSection;
  s->m_nNo = number;
  s->m_nMaterial = 1;
  s->m_dKy = 1.25;
  s->SetComment(name);
  CMxSecBlock block;
  block.m_nNT = 2, block.m_nNW = 4, block.m_dYi = -0.5, block.m_dYj = 0.5, block.m_dThick = 0.02;
  s->AddBlock(block);
  CMxSecRebar bars;
  bars.m_nCount = 6, bars.m_nNW = 1, bars.m_dY1 = -0.4, bars.m_dY2 = 0.4, bars.m_dArea = 0.0005;
  s->AddRebar(bars);
  if (withParameters) {
    s->ReserveParams(2, 1);
    s->m_aIntParams = {3, 4};
    s->m_aRealParams = {0.75};
  }
  return s;
}

CMxWave* Wave(int number, const std::string& name, std::vector<double> values, int pairs = 0) {
  auto* w = new CMxWave;
  w->m_nNo = number;
  w->m_nPairs = pairs;
  w->SetComment(name);
  w->m_aValues = std::move(values);
  w->UpdateRange();
  return w;
}

// Elements 1 (fiber section 1), 2 and 10..20 by 5 (scalar spring 6); initial
// stresses on each of them, of which the last two belong to no fiber section.
void PutConvertibleRows(CMxDataMng& dm, bool sectionParameters) {
  dm.m_elements.SetCell(0, 0, "$梁");
  CMxElement* fiber = Element(1, 1, 1, 2);
  fiber->m_nRegion = 2;
  fiber->m_anEval[0] = 4;
  fiber->m_adEval[2] = 1.5;
  dm.m_elements.SetRow(1, fiber);
  dm.m_elements.SetRow(3, Element(2, 6, 2, 3));
  dm.m_elements.SetRow(4, Element(10, 6, 3, 4, 20, 5));
  dm.m_elements.SetRow(5, nullptr);

  dm.m_sections.SetRow(0, Section(1, "pier", sectionParameters));
  dm.m_sections.SetRow(2, Section(3, "deck", false));
  FillNamed(dm.m_scalar, 5);  // numbers 5, 6 and 8

  dm.m_prestress.SetCell(0, 0, "$初期応力");
  dm.m_prestress.SetRow(1, Prestress(1, 1, 50.0, {{1, 20.0}}));
  dm.m_prestress.SetRow(3, Prestress(2, 2, 150.0));
  dm.m_prestress.SetRow(4, Prestress(3, 10, 0.0, {{2, 3.5}, {8, 1.0}}, 20, 5));
}

void Populate(CMxDataMng& dm, bool sectionParameters = true) {
  PutConvertibleRows(dm, sectionParameters);

  dm.m_title.m_strTitle = "高架橋モデル";
  dm.m_title.m_bDefault = 0;
  dm.m_setspc.m_nRestraint = 101001;
  dm.m_setspc.m_bDefault = 0;
  dm.m_gravity.m_dGravity = 9.81;
  dm.m_gravity.m_bDefault = 0;
  dm.m_damping.m_dH1 = 0.02, dm.m_damping.m_dF1 = 1.5, dm.m_damping.m_dH2 = 0.05, dm.m_damping.m_dF2 = 8.0;
  dm.m_damping.SetComment("減衰");
  dm.m_base.m_nNode = 7, dm.m_base.m_dVx = 100.0, dm.m_base.m_dVz = -3.0;
  dm.m_base.m_bDefault = 0;
  dm.m_initial1.m_strFile = "init1.dat";
  dm.m_initial2.m_strFile = "init2.dat";
  dm.m_initial2.m_bDefault = 0;
  dm.m_restart1.m_strFile = "re1.dat";
  dm.m_restart2.m_strFile = "re2.dat";
  dm.m_ckpoint1.m_dTime = 2.5, dm.m_ckpoint1.m_nStep = 125, dm.m_ckpoint1.m_strFile = "ck1";
  dm.m_ckpoint1.m_bDefault = 0;
  dm.m_ckpoint2.m_nLoad = 3, dm.m_ckpoint2.m_nStep = 9, dm.m_ckpoint2.m_strFile = "ck2";
  dm.m_dynamic.m_nSteps = 1000, dm.m_dynamic.m_nType = 2, dm.m_dynamic.m_dEnd = 20.0, dm.m_dynamic.m_dAlpha = -0.1;
  dm.m_analysis.m_nMaxIter = 30, dm.m_analysis.m_dTold = 0.001;
  FillRows(dm.m_analysis.m_loadCases, 1);
  dm.m_output.m_nFirst = 500, dm.m_output.m_nInterval = 5;
  dm.m_eigen.m_nModes = 12;
  dm.m_weight.m_nEvaluation = 1, dm.m_weight.m_dPierWeight = 2500.0, dm.m_weight.m_nGround = 2;
  dm.m_weight.m_nPushoverCase = 4, dm.m_weight.m_dLoadFactor = 1.2;

  int base = 10;
  for (CDataTable* table : std::initializer_list<CDataTable*>{
           &dm.m_nodes, &dm.m_supports, &dm.m_forces, &dm.m_endisp, &dm.m_pload,   &dm.m_mass,   &dm.m_quake,
           &dm.m_le,    &dm.m_creep,    &dm.m_strain, &dm.m_dkt,    &dm.m_dkh,     &dm.m_dku,    &dm.m_dkn,
           &dm.m_dka,   &dm.m_dkd,      &dm.m_dkc,    &dm.m_dkp,    &dm.m_dkr,     &dm.m_dkk,    &dm.m_dkm,
           &dm.m_dks,   &dm.m_ndequal,  &dm.m_pres,   &dm.m_pshell, &dm.m_cquad,   &dm.m_sufload, &dm.m_cqline}) {
    FillRows(*table, base);
    base += 20;
  }
  FillNamed(dm.m_materials, 1);
  FillNamed(dm.m_nspring, 100);
  FillNamed(dm.m_gap, 110);
  FillNamed(dm.m_gproperty, 120);
  FillNamed(dm.m_nsp2, 130);
  FillNamed(dm.m_movableBearings, 140);
  FillNamed(dm.m_fixedBearings, 150);
  FillNamed(dm.m_collisionSprings, 160);
  FillNamed(dm.m_cables, 170);
  FillNamed(dm.m_pivotBearings, 180);
  FillNamed(dm.m_pinRollers, 190);
  FillNamed(dm.m_fixedPins, 200);
  FillNamed(dm.m_pivotBpb, 210);
  FillNamed(dm.m_rbcks, 220);
  FillNamed(dm.m_rigid, 230);
  FillNamed(dm.m_trusses, 240);
  dm.m_forces.At(1)->m_nExtra = 0;

  auto* legacy = new CMxOldNodeForce;
  legacy->m_nNode = 3, legacy->m_nDirs = 5, legacy->m_dMass = 2.5, legacy->m_nLegacy = 7;
  dm.m_oldNodeForces.SetRow(1, legacy);

  dm.m_functions.SetRow(0, Wave(1, "El Centro", {0.0, 1.5, -2.25}));
  dm.m_functions.SetRow(2, Wave(2, "対", {0.0, 1.0, 0.01, -1.0}, 1));
}

// The parts of a model that the document does not keep.
void PopulateUnstored(CMxDataMng& dm) {
  FillRows(dm.m_dforce, 900);
  FillNamed(dm.m_oldGProperty, 920);
  FillNamed(dm.m_hsupportInput, 940);
  FillNamed(dm.m_gsupportInput, 960);
  FillRows(dm.m_soutput, 980);
  FillRows(dm.m_cp, 1000);
  dm.m_ckpoint3.m_strFile = "buffer";
}

// Where two byte strings first differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "equal";
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
         std::to_string(i);
}

// Keeps the test's prompts in force for the life of a scope.
class PromptsScope {
 public:
  PromptsScope() { vorn::SetCurrentPrompts(&prompts); }
  ~PromptsScope() { vorn::SetCurrentPrompts(nullptr); }
  vorn::ScriptedPrompts prompts;
};

}  // namespace

// ---------------------------------------------------------------------------

TEST(Document, NewModelIsStoredAsTheVersionThenEveryMemberInOrder) {
  ByteBuilder b;
  b.I(603);
  BlockHead(b, 1).Raw(Text(""));                              // title
  for (int i = 0; i < 13; ++i) b.I(0);                        // nodes ... gaps
  BlockHead(b, 1).D(9.8).I(1);                                // gravity
  BlockHead(b, 0).D(0).D(0).D(0).D(0).I(0);                   // damping: in use from the start
  b.I(0).I(0);                                                // ground accelerations, initial stresses
  BlockHead(b, 1).I(0).D(0).D(0).D(0).I(1);                   // propagation velocity
  for (int i = 0; i < 3; ++i) BlockHead(b, 1).Raw(Text("")).I(1);       // initial condition 1, restarts 1 and 2
  for (int i = 0; i < 2; ++i) BlockHead(b, 1).I(0).I(0).D(0).Raw(Text("")).I(1);  // checkpoints 1 and 2
  BlockHead(b, 1).I(0).I(8).I(0).D(0).D(0).D(0).D(0).D(0);    // dynamic parameters
  BlockHead(b, 1).I(16).I(0).D(0).D(0).I(0);                  // static parameters, empty loading list
  b.I(0);                                                     // waveforms
  b.I(0);                                                     // elastic beams (101)
  BlockHead(b, 1).I(10000).I(1);                              // output control (102)
  BlockHead(b, 1).I(5);                                       // eigenvalue parameters (103)
  b.I(0);                                                     // rubber bearings (104)
  BlockHead(b, 1).Raw(Text("")).I(1);                         // initial condition 2 (105)
  b.I(200).I(0);                                              // element extension (200)
  b.I(0);                                                     // effective failure-length regions (200)
  b.I(201).I(0).I(0).D(0).D(0).I(0).I(0).I(0).D(0).I(1).D(0).I(0).I(0).D(0);  // weight (200)
  b.I(201).I(0);                                              // nodal-load extension (201)
  b.I(0).I(0);                                                // creep, initial strains (222)
  BlockHead(b, 1).I(0);                                       // global constraint (223)
  for (int i = 0; i < 10; ++i) b.I(0);                        // inspection tables (224)
  for (int i = 0; i < 4; ++i) b.I(0);                         // bearing springs, cables (225)
  for (int i = 0; i < 4; ++i) b.I(0);                         // pin bearings, unseating-prevention cables (226)
  b.I(0).I(0);                                                // region definitions, side blocks (227)
  b.I(0).I(0);                                                // rigid bodies, two-point constraints (400)
  b.I(0);                                                     // initial forces (401)
  b.I(0);                                                     // pivot bearings (402)
  b.I(0).I(0);                                                // shell sections and elements (500)
  b.I(0);                                                     // shell surface loads (501)
  b.I(0);                                                     // curved elements (600)
  b.I(0);                                                     // trusses (601)

  CMxDataMng dm;
  const std::string bytes = DocumentBytes(dm);
  EXPECT_EQ(bytes.substr(0, 4), Hex("5B 02 00 00"));
  EXPECT_EQ(bytes, b.bytes) << FirstDifference(bytes, b.bytes);
}

TEST(Document, PopulatedModelIsStoredInTheOrderOfTheBody) {
  CMxDataMng dm;
  Populate(dm);
  PopulateUnstored(dm);
  EXPECT_EQ(DocumentBytes(dm), Fixture(dm, 603)) << FirstDifference(DocumentBytes(dm), Fixture(dm, 603));
}

TEST(Document, PopulatedModelSavedLoadedAndSavedAgainGivesTheSameBytes) {
  CMxDataMng dm;
  Populate(dm);
  PopulateUnstored(dm);
  const std::string first = DocumentBytes(dm);
  std::unique_ptr<CMxDataMng> loaded = LoadDocumentBytes(first);
  const std::string second = DocumentBytes(*loaded);
  EXPECT_EQ(first, second) << FirstDifference(first, second);

  // Empty slots and comment rows come back in their places.
  ASSERT_EQ(loaded->m_nodes.GetRowCount(), 5);
  EXPECT_EQ(loaded->m_nodes.GetRow(0)->GetComment(), "注記 10");
  EXPECT_EQ(loaded->m_nodes.GetRow(2), nullptr);
  EXPECT_EQ(loaded->m_nodes.GetRow(4), nullptr);
  ASSERT_EQ(loaded->m_sections.GetRowCount(), 3);
  EXPECT_EQ(loaded->m_sections.At(0)->GetComment(), "pier");
  EXPECT_EQ(loaded->m_sections.At(0)->GetBlockCount(), 1);
  EXPECT_EQ(loaded->m_sections.At(0)->GetRebarCount(), 1);
  EXPECT_EQ(loaded->m_sections.At(0)->m_aRealParams[0], 0.75);
  ASSERT_EQ(loaded->m_functions.GetRowCount(), 3);
  EXPECT_EQ(loaded->m_functions.At(0)->m_aValues, (std::vector<double>{0.0, 1.5, -2.25}));
  EXPECT_EQ(loaded->m_title.m_strTitle, "高架橋モデル");
  EXPECT_EQ(loaded->m_elements.At(1)->m_nRegion, 2);
  EXPECT_EQ(loaded->m_forces.At(1)->m_nExtra, 0);
  EXPECT_EQ(loaded->m_oldNodeForces.At(1)->m_nLegacy, 7);

  // What the document does not keep comes back empty or at its defaults.
  for (CDataTable* table : std::initializer_list<CDataTable*>{&loaded->m_dforce, &loaded->m_oldGProperty,
                                                              &loaded->m_hsupportInput, &loaded->m_gsupportInput,
                                                              &loaded->m_soutput, &loaded->m_cp})
    EXPECT_EQ(table->GetRowCount(), 0) << table->m_strKeyword;
  EXPECT_EQ(loaded->m_ckpoint3.m_strFile, "");
}

TEST(Document, EachVersionLoadsItsMembersAndLeavesTheLaterOnesAtTheirDefaults) {
  CMxDataMng source;
  Populate(source, false);
  CMxDataMng fresh;

  for (int version : {100, 101, 102, 103, 104, 105, 150, 200, 201, 222, 223, 224, 225, 226, 227, 300, 400, 401, 402,
                      500, 501, 550, 600, 601, 602, 603}) {
    SCOPED_TRACE(version);
    vorn::CArchive ar(Fixture(source, version).substr(4));
    CMxDataMng loaded;
    loaded.Serialize(ar, version);
    EXPECT_TRUE(ar.AtEnd()) << ar.Remaining() << " bytes not read";
    EXPECT_EQ(g_nLoadVersion, 603) << "the load version is restored";

    const bool converted = version < 401;
    for (const BodyMember& member : Body()) {
      const std::string name = member.name;
      if (converted && (name == "m_prestress" || name == "m_pres")) continue;
      if (member.fromVersion > version && name.find("extension") != std::string::npos) continue;
      const std::string expected =
          member.fromVersion <= version ? MemberBytes(source, member) : MemberBytes(fresh, member);
      EXPECT_EQ(MemberBytes(loaded, member), expected) << name;
    }

    // Extension fields of files that lack them keep their defaults.
    if (version < 200) {
      EXPECT_EQ(loaded.m_elements.At(1)->m_nRegion, 0);
      EXPECT_EQ(loaded.m_elements.At(1)->m_anEval[0], 0);
      EXPECT_EQ(loaded.m_elements.At(1)->m_adEval[2], 0.0);
    }
    if (version < 201) {
      EXPECT_EQ(loaded.m_forces.At(1)->m_nExtra, 1);
    }

    if (converted) {
      // The stresses of elements 2 and 10..20 (no fiber section) became initial forces.
      ASSERT_EQ(loaded.m_prestress.GetRowCount(), 3);
      EXPECT_TRUE(loaded.m_prestress.At(0)->IsComment());
      EXPECT_EQ(loaded.m_prestress.At(1)->m_nElem, 1);
      EXPECT_EQ(loaded.m_prestress.At(2), nullptr);
      ASSERT_EQ(loaded.m_pres.GetRowCount(), 2);
      const CMxPres& axial = *loaded.m_pres.At(0);
      EXPECT_EQ(axial.m_nLoad, 2);
      EXPECT_EQ(axial.m_nElem, 2);
      EXPECT_EQ(axial.m_dAxial, 150.0);
      const CMxPres& range = *loaded.m_pres.At(1);
      EXPECT_EQ(range.m_nElem, 10);
      EXPECT_EQ(range.m_nEnd, 20);
      EXPECT_EQ(range.m_nInc, 5);
      EXPECT_EQ(range.m_dShearY, 3.5);
      EXPECT_EQ(range.m_dAxial, 0.0);
    }
  }
}

TEST(Document, VersionFixturesLoadThroughTheDocument) {
  CMxDataMng source;
  Populate(source, false);

  // 100: members 1 to 27; initial stresses of elements without fiber section become initial forces.
  auto v100 = LoadDocumentBytes(Fixture(source, 100));
  EXPECT_EQ(v100->m_pres.GetRowCount(), 2);
  EXPECT_EQ(v100->m_gproperty.GetRowCount(), 0);
  EXPECT_EQ(v100->m_eigen.m_nModes, 5);
  EXPECT_EQ(v100->m_setspc.m_nRestraint, 0);
  EXPECT_EQ(v100->m_weight.m_dPierWeight, 0.0);
  EXPECT_EQ(v100->m_sections.At(0)->GetBlockCount(), 1);

  // 224: the ten inspection tables, not the region definitions and side blocks of 227.
  auto v224 = LoadDocumentBytes(Fixture(source, 224));
  EXPECT_EQ(v224->m_dkk.GetRowCount(), 5);
  EXPECT_EQ(v224->m_dkr.GetRowCount(), 5);
  EXPECT_EQ(v224->m_dkm.GetRowCount(), 0);
  EXPECT_EQ(v224->m_dks.GetRowCount(), 0);
  auto v227 = LoadDocumentBytes(Fixture(source, 227));
  EXPECT_EQ(v227->m_dkm.GetRowCount(), 5);
  EXPECT_EQ(v227->m_dks.GetRowCount(), 5);
  EXPECT_EQ(v227->m_rigid.GetRowCount(), 0);

  // 400 converts, 401 keeps the initial stresses and reads its initial forces.
  auto v400 = LoadDocumentBytes(Fixture(source, 400));
  EXPECT_EQ(v400->m_prestress.GetRowCount(), 3);
  EXPECT_EQ(v400->m_pres.GetRowCount(), 2);
  EXPECT_EQ(v400->m_rigid.GetRowCount(), 5);
  auto v401 = LoadDocumentBytes(Fixture(source, 401));
  EXPECT_EQ(v401->m_prestress.GetRowCount(), 5);
  EXPECT_EQ(v401->m_pres.GetRowCount(), source.m_pres.GetRowCount());
  EXPECT_EQ(v401->m_pivotBearings.GetRowCount(), 0);

  // 603 gives the whole model back.
  auto v603 = LoadDocumentBytes(Fixture(source, 603));
  EXPECT_EQ(DocumentBytes(*v603), DocumentBytes(source));
}

TEST(Document, VersionGate) {
  struct Case {
    int version;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {604, kBadFile},
      {100000, kBadFile},
      {99, kBadFile},
      {0, kBadFile},
      {-603, kBadFile},
      {202, "データのバージョンを確認してください(202)"},
      {403, "読み込むことのできないバージョンのファイルです。(403)"},
      {450, "読み込むことのできないバージョンのファイルです。(450)"},
      {499, "読み込むことのできないバージョンのファイルです。(499)"},
      {100, ""},
      {201, ""},
      {203, ""},
      {402, ""},
      {500, ""},
      {603, ""},
  };
  CMxDataMng source;
  Populate(source, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(CheckDocumentVersion(c.version), c.refusal);
    if (c.refusal.empty()) continue;
    // The whole model of a readable version, refused by its version alone.
    std::string file = DocumentBytes(source);
    file.replace(0, 4, ByteBuilder().I(c.version).bytes);
    try {
      LoadDocumentBytes(file);
      ADD_FAILURE() << "not refused";
    } catch (const DocumentError& e) {
      EXPECT_EQ(std::string(e.what()), c.refusal);
    }
  }
}

TEST(Document, FilesShorterThan104BytesAreRefusedBeforeTheirVersion) {
  CMxDataMng empty;
  ByteBuilder v100;
  v100.I(100);
  for (const BodyMember& member : Body())
    if (member.fromVersion <= 100) v100.Raw(MemberBytes(empty, member));
  ASSERT_GT(v100.bytes.size(), 104u);
  EXPECT_NO_THROW(LoadDocumentBytes(v100.bytes));

  // A 104-byte file passes the length gate and meets the version gate.
  std::string gated = v100.bytes.substr(0, 104);
  gated.replace(0, 4, ByteBuilder().I(202).bytes);
  try {
    LoadDocumentBytes(gated);
    ADD_FAILURE() << "not refused";
  } catch (const DocumentError& e) {
    EXPECT_EQ(std::string(e.what()), "データのバージョンを確認してください(202)");
  }
  gated.pop_back();
  try {
    LoadDocumentBytes(gated);
    ADD_FAILURE() << "not refused";
  } catch (const DocumentError& e) {
    EXPECT_EQ(std::string(e.what()),
              std::string(kBadFile) + "\n\n先頭から 103 ﾊﾞｲﾄ目でﾃﾞｰﾀが途切れているか、ﾃﾞｰﾀが正しくありません");
  }
}

TEST(Document, TruncatedOrDamagedFileIsRefusedAndTheOpenModelStays) {
  CMxDataMng open;
  Populate(open);
  const std::string openBytes = DocumentBytes(open);
  ASSERT_EQ(g_pDataMng, &open);

  // A small model with a section with parts, a waveform, initial stresses
  // with entries, comment rows, empty slots and extension data.
  CMxDataMng small;
  PutConvertibleRows(small, true);
  small.m_functions.SetRow(1, Wave(4, "w", {1.0, 2.0}));
  FillRows(small.m_analysis.m_loadCases, 3);
  small.m_title.m_strTitle = "t";
  const std::string file = DocumentBytes(small);
  g_pDataMng = &open;

  for (size_t cut = 0; cut < file.size(); ++cut) {
    SCOPED_TRACE(cut);
    try {
      LoadDocumentBytes(file.substr(0, cut));
      ADD_FAILURE() << "a file cut at " << cut << " of " << file.size() << " bytes was taken";
    } catch (const DocumentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(kBadFile, 0), 0u) << e.what();
    }
    ASSERT_EQ(g_pDataMng, &open);
    ASSERT_EQ(g_nLoadVersion, 603);
  }

  // Impossible counts: a table of more rows than the file holds, and more than a table can hold.
  const size_t nodesCount = 4 + 12 + 2;  // the version, the title's record base and flag, its text "t"
  ASSERT_EQ(file.substr(nodesCount, 4), ByteBuilder().I(0).bytes);
  for (int count : {1000, 70000, -1}) {
    std::string damaged = file;
    damaged.replace(nodesCount, 4, ByteBuilder().I(count).bytes);
    EXPECT_THROW(LoadDocumentBytes(damaged), DocumentError) << count;
    EXPECT_EQ(g_pDataMng, &open);
  }

  EXPECT_EQ(DocumentBytes(open), openBytes);
  // The whole file is taken, and the new model is then the one named.
  auto whole = LoadDocumentBytes(file);
  EXPECT_EQ(g_pDataMng, whole.get());
}

TEST(Document, TimeFunctionForcesAreNotKeptAndSavingSaysSo) {
  TempFolder dir;
  const std::string path = dir.File("model.fem");
  PromptsScope scope;

  CMxDataMng dm;
  Populate(dm);
  SaveDocument(dm, path);
  EXPECT_TRUE(scope.prompts.shown.empty()) << "no warning without time-function forces";
  EXPECT_EQ(vorn::ReadWholeFile(path), DocumentBytes(dm));

  FillRows(dm.m_dforce, 5);
  SaveDocument(dm, path);
  ASSERT_EQ(scope.prompts.shown.size(), 1u);
  EXPECT_EQ(scope.prompts.shown[0],
            "節点力（/dforce）のデータはデータファイル（.fem）には保存されません。\n"
            "解析データ（.dat）には出力されます。");

  auto reopened = LoadDocument(path);
  EXPECT_EQ(reopened->m_dforce.GetRowCount(), 0);
  EXPECT_EQ(reopened->m_nodes.GetRowCount(), 5);
}

TEST(Document, FileErrors) {
  TempFolder dir;
  try {
    LoadDocument(dir.File("missing.fem"));
    ADD_FAILURE() << "not refused";
  } catch (const DocumentError& e) {
    EXPECT_EQ(std::string(e.what()), "データファイルが存在しません\n\nﾌｧｲﾙ未定義");
  }

  CMxDataMng dm;
  EXPECT_THROW(SaveDocument(dm, dir.File("no-such-folder/model.fem")), DocumentError);

  // A failed save leaves the old file whole.
  const std::string path = dir.File("kept.fem");
  SaveDocument(dm, path);
  const std::string before = vorn::ReadWholeFile(path);
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Populate(dm);
  if (access(dir.Path().c_str(), W_OK) != 0) {  // not when the tests run with rights over every file
    EXPECT_THROW(SaveDocument(dm, path), DocumentError);
    EXPECT_EQ(vorn::ReadWholeFile(path), before);
  }
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
}

// Nothing but a regular file within the bound is read as a document: a pipe
// would block, a device would fill the memory, a folder is no document. The
// open model stays as it was.
TEST(Document, OnlyARegularFileWithinTheBoundIsOpened) {
  TempFolder dir;
  CMxDataMng open;
  Populate(open);
  const std::string openBytes = DocumentBytes(open);
  const std::string path = dir.File("model.fem");
  SaveDocument(open, path);
  const std::string fifo = dir.File("pipe.fem");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  struct Case {
    std::string path;
    size_t limit;
    std::string message;  // the start of it
  };
  const Case cases[] = {
      {dir.File("missing.fem"), vorn::kMaxDocumentBytes, "データファイルが存在しません"},
      {dir.Path(), vorn::kMaxDocumentBytes, "データファイルが存在しません"},
      {fifo, vorn::kMaxDocumentBytes, "データファイルが存在しません"},
      {"/dev/zero", vorn::kMaxDocumentBytes, "データファイルが存在しません"},
      {path, openBytes.size() - 1, std::string(kBadFile) + "\n\n大きすぎます"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      LoadDocument(c.path, c.limit);
      ADD_FAILURE() << "opened";
    } catch (const DocumentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
    EXPECT_EQ(g_pDataMng, &open);
  }
  EXPECT_EQ(DocumentBytes(open), openBytes);
  EXPECT_EQ(DocumentBytes(*LoadDocument(path, openBytes.size())), openBytes) << "a file at the bound is read";
}

TEST(Document, SavingThroughALinkWritesItsTargetAndKeepsTheLinkAndTheMode) {
  TempFolder dir;
  const std::string target = dir.File("target.fem");
  const std::string link = dir.File("link.fem");
  CMxDataMng dm;
  SaveDocument(dm, target);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(symlink("target.fem", link.c_str()), 0);

  Populate(dm);
  SaveDocument(dm, link);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(vorn::ReadWholeFile(target), DocumentBytes(dm));
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(DocumentBytes(*LoadDocument(link)), DocumentBytes(dm));
}

// The save writes the document into the file piece by piece as it is
// stored; a model of several megabytes arrives whole.
TEST(Document, ALargeModelIsSavedWhole) {
  TempFolder dir;
  CMxDataMng dm;
  Populate(dm);
  for (int i = 0; i < 40000; ++i) {
    auto* node = new CMxNode;
    node->m_nNo = 100 + i;
    node->m_dX = 0.5 * i;
    if (i % 7 == 0) node->SetComment("節点 " + std::to_string(i));
    dm.m_nodes.AddRow(node);
  }
  const std::string bytes = DocumentBytes(dm);
  ASSERT_GT(bytes.size(), size_t{2} << 20);
  const std::string path = dir.File("large.fem");
  SaveDocument(dm, path);
  EXPECT_EQ(vorn::ReadWholeFile(path), bytes);
  EXPECT_EQ(DocumentBytes(*LoadDocument(path)), bytes);
}

// The sample bridge opened with each allocation failing in turn: the opening
// fails as a whole or gives the whole document; no section comes without
// some of its blocks or bars.
TEST(Document, AnOpeningStoppedByALackOfMemoryGivesNothing) {
  const std::string bytes = vorn::ReadWholeFile(std::string(VORN_TEST_DATA) + "/../../res/sample/bridge.fem");
  ASSERT_EQ(DocumentBytes(*LoadDocumentBytes(bytes)), bytes);
  const int stopped = test_support::RunWithEachAllocationFailing(
      [&] {
        std::unique_ptr<CMxDataMng> model;
        try {
          model = LoadDocumentBytes(bytes);
        } catch (const DocumentError&) {
          throw std::bad_alloc();  // the lack of memory, as the opening reports it
        }
        ASSERT_EQ(DocumentBytes(*model), bytes);
      },
      [] {});
  EXPECT_GT(stopped, 1);
}
