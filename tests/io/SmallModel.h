/*
 * Fills a CMxDataMng with fixed rows in two sizes. Add puts a default row into a table and returns
 * it, and the caller then sets its fields in place; SetCells serves the tables that are filled
 * cell by cell. full_model::Fill runs small_model::Fill first and builds on its rows, so its loads
 * and shells refer to nodes and elements added there. Both append, so they expect an empty model:
 * a second call would double the rows. Tests write such a model as text, read it back and compare,
 * so the values have to survive that trip.
 */
#pragma once
// A small bridge model for the file tests: a few rows in the tables whose
// keyword rules the writers apply, and the blocks each analysis writes.
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

#include "model/DataMng.h"

namespace small_model {

// Row cannot be deduced from the argument and has to be named by the caller. The table takes over
// the row; the returned reference is for setting fields afterwards and is good only while the
// table keeps the row.
template <class Row, class Table>
Row& Add(Table& table) {
  auto row = std::make_unique<Row>();
  // Taken before release(), which leaves the unique_ptr empty.
  Row& held = *row;
  table.AddRow(row.release());
  return held;
}

// The comment is set before the row is added, and the other fields keep their defaults, which
// makes it a comment row like the one between nodes 1 and 10.
inline void AddComment(CDataTable& table, std::string comment, CMxRecord* row) {
  row->SetComment(std::move(comment));
  table.AddRow(row);
}

// Nodes 1, 3, 5 (one generated row) and 10 with a comment row between them;
// elements 1 (fiber section 1) and 2 (elastic beam 11); a support; a nodal
// load; the elastic beam; an initial stress and an initial force; a movable
// bearing and a collision spring; a mass in two directions; the title, the
// damping, the dynamic conditions and restart file, the eigenvalue
// analysis's initial-state file and one load case of the static analysis.
inline void Fill(CMxDataMng& m) {
  m.m_title.m_strTitle = "Bridge";
  auto& n1 = Add<CMxNode>(m.m_nodes);
  // Number 1, end 5 and increment 2 stand for nodes 1, 3 and 5 in one row. Element 1 and the mass
  // use node 3 and the load uses node 5, so a changed end or increment could leave them without
  // their node.
  n1.m_nNo = 1;
  n1.m_nEnd = 5;
  n1.m_nInc = 2;
  n1.m_dDX = 2.5;
  AddComment(m.m_nodes, "pier", new CMxNode());
  auto& n10 = Add<CMxNode>(m.m_nodes);
  n10.m_nNo = 10;
  n10.m_dZ = -1.5;

  auto& e1 = Add<CMxElement>(m.m_elements);
  e1.m_nNo = 1;
  e1.m_nNodeI = 1;
  e1.m_nNodeJ = 3;
  // Section 1 gets its row only in full_model::Fill; here the number is used without one.
  e1.m_nProperty = 1;
  auto& e2 = Add<CMxElement>(m.m_elements);
  e2.m_nNo = 2;
  e2.m_nNodeI = 3;
  e2.m_nNodeJ = 10;
  // Matches beam.m_nNo below, so element 2 is not a fiber element.
  e2.m_nProperty = 11;

  auto& s = Add<CMxSupport>(m.m_supports);
  s.m_nNode = 10;
  s.m_nRestraint = 0b111111;

  auto& f = Add<CMxForce>(m.m_forces);
  f.m_nLoad = 1;
  f.m_nNode = 5;
  f.m_nDir = 3;
  f.m_dValue = -100.0;

  auto& beam = Add<CMxGProperty>(m.m_gproperty);
  beam.m_nNo = 11;
  beam.m_nMaterial = 1;
  beam.m_dA = 0.5;
  beam.m_dVz = 1.0;

  // The initial stress is on fiber element 1 and the initial force on element 2. The text form
  // carries both in one section, and the reader offers to move the data of non-fiber elements, so
  // with the elements swapped the rows would come back in the wrong tables.
  auto& stress = Add<CMxPrestress>(m.m_prestress);
  stress.m_nLset = 1;
  stress.m_nElem = 1;
  stress.m_dPstre = 12.0;
  auto& pres = Add<CMxPres>(m.m_pres);
  pres.m_nLoad = 1;
  pres.m_nElem = 2;
  pres.m_dAxial = 50.0;

  // m_nType has to agree with the table: the reader sorts bearing rows by type, 1 to the movable
  // bearings, 2 to the fixed ones and 3 to the collision springs.
  auto& movable = Add<CMxHSupport>(m.m_movableBearings);
  movable.m_nNo = 21;
  movable.m_nType = 1;
  movable.m_nDirection = 1;
  movable.m_dValue1 = 1000.0;
  auto& collision = Add<CMxHSupport>(m.m_collisionSprings);
  collision.m_nNo = 23;
  collision.m_nType = 3;
  collision.m_nDirection = 2;
  collision.m_dValue1 = 0.05;

  auto& mass = Add<CMxMass>(m.m_mass);
  mass.m_nNode = 3;
  mass.m_nDirs = 0b011;
  mass.m_dMass = 2.5;

  m.m_damping.m_dH1 = 0.02;
  m.m_damping.m_dF1 = 1.0;
  m.m_damping.m_dH2 = 0.02;
  m.m_damping.m_dF2 = 10.0;
  m.m_dynamic.m_nSteps = 1000;
  m.m_dynamic.m_dEnd = 10.0;
  m.m_restart1.m_strFile = "run.rst";
  // 0 marks the block as given; the reading tests find 1 where a text had no such block. Setting
  // the file name does not change the mark.
  m.m_restart1.m_bDefault = 0;
  m.m_initial2.m_strFile = "dead.ini";
  m.m_initial2.m_bDefault = 0;
  auto& loadCase = Add<CMxLoadCase>(m.m_analysis.m_loadCases);
  loadCase.m_nCase = 1;
  loadCase.m_nMethod = 1;
  loadCase.m_nSteps = 10;
}

}  // namespace small_model

namespace full_model {

using small_model::Add;

inline void SetCells(CDataTable& table, std::initializer_list<const char*> cells) {
  // The index one past the last row: the first SetCell there brings the row into being. It is read
  // once, since the count has grown by the second cell.
  const int row = table.GetRowCount();
  int column = 0;
  for (const char* cell : cells) table.SetCell(row, column++, cell);
}

// Every table and block that the solver text carries, each with a row or a
// value that differs from its default. Restart and initial-condition files
// are the dynamic analysis's only, as those are the ones a text gives back.
inline void Fill(CMxDataMng& m) {
  // Has to come first, because the next line undoes one of its settings.
  small_model::Fill(m);
  // The text does not say whose initial-state file it carries, and the reader gives it to
  // m_initial1. Left in m_initial2, the file would come back in the other record and the models
  // would differ.
  m.m_initial2.ResetDefaults();
  m.m_initial1.m_strFile = "dead.ini";
  m.m_initial1.m_bDefault = 0;
  m.m_setspc.m_nRestraint = 10;
  m.m_setspc.m_bDefault = 0;
  m.m_gravity.m_dGravity = 9.81;
  m.m_gravity.m_bDefault = 0;
  m.m_base.m_nNode = 10;
  m.m_base.m_dVx = 250.0;
  m.m_base.m_bDefault = 0;
  m.m_dynamic.m_nType = 2;
  m.m_dynamic.m_dTolp = 0.001;
  m.m_output.m_nInterval = 5;
  m.m_eigen.m_nModes = 12;
  // No load number is set here, while m_ckpoint2 has load 2: the reader tells the two blocks apart
  // by that number, 0 being the dynamic analysis.
  m.m_ckpoint1.m_strFile = "dyn.ck";
  m.m_ckpoint1.m_nStep = 300;
  m.m_ckpoint1.m_bDefault = 0;
  m.m_ckpoint2.m_strFile = "sta.ck";
  m.m_ckpoint2.m_nLoad = 2;
  m.m_ckpoint2.m_nStep = 7;
  m.m_ckpoint2.m_bDefault = 0;
  m.m_analysis.m_nType = 1;
  m.m_analysis.m_dTold = 0.01;

  auto& endisp = Add<CMxForce>(m.m_endisp);
  endisp.m_nLoad = 2;
  endisp.m_nNode = 10;
  endisp.m_nDir = 1;
  endisp.m_dValue = 0.05;
  auto& pload = Add<CMxPLoad>(m.m_pload);
  pload.m_nLoad = 1;
  pload.m_nElem = 1;
  pload.m_nDir = 3;
  pload.m_dLoadI = -2.5;
  pload.m_dLoadJ = -5.0;
  auto& dforce = Add<CMxDForce>(m.m_dforce);
  dforce.m_nNode = 5;
  dforce.m_nDirBits = 0b100;
  // Number 1 is the row added to m_functions near the end; quake.m_nWave has the same number.
  dforce.m_nFunction = 1;
  dforce.m_dMult = 2.0;

  auto& mat = Add<CMxMaterial>(m.m_materials);
  // The number that the beam, the section, its block and rebar, the shell and the truss give as
  // their material.
  mat.m_nNo = 1;
  mat.m_nType = 5;
  mat.m_dP[0] = 235.0;
  mat.SetComment("steel");
  CMxSection& section = Add<CMxSection>(m.m_sections);
  // Gives element 1 the section that its property number names.
  section.m_nNo = 1;
  section.m_nMaterial = 1;
  section.m_dVz = 1.0;
  section.SetComment("box");

  CMxSecBlock block;
  block.m_nNT = 2;
  block.m_nNW = 4;
  block.m_nMaterial = 1;
  block.m_dYi = -0.5;
  block.m_dYj = 0.5;
  block.m_dZi = 0.25;
  block.m_dZj = 0.25;
  block.m_dThick = 0.02;
  // Blocks and rebars are filled before they are added, unlike table rows, which are filled
  // through the returned reference.
  section.AddBlock(block);
  CMxSecRebar rebar;
  rebar.m_nCount = 4;
  rebar.m_nMaterial = 1;
  rebar.m_nNW = 1;
  rebar.m_dY1 = -0.4;
  rebar.m_dY2 = 0.4;
  rebar.m_dZ1 = 0.2;
  rebar.m_dZ2 = 0.2;
  rebar.m_dArea = 0.0005;
  section.AddRebar(rebar);

  auto& scalar = Add<CMxScalar>(m.m_scalar);
  scalar.m_nNo = 31;
  scalar.m_dKx = 1000.0;
  scalar.m_dVz = 1.0;
  auto& gap = Add<CMxGap>(m.m_gap);
  gap.m_nNo = 32;
  gap.m_dGap = 0.1;
  gap.m_dSpring = 5000.0;
  gap.m_dVx = 1.0;
  auto& creep = Add<CMxCreep>(m.m_creep);
  creep.m_nLset = 3;
  creep.m_nElement = 1;
  creep.m_nMid = 1;
  creep.m_dValue = 0.5;
  auto& strain = Add<CMxStrain>(m.m_strain);
  strain.m_nLset = 4;
  strain.m_nElement = 2;
  strain.m_dValue = 0.001;
  auto& pshell = Add<CMxPShell>(m.m_pshell);
  pshell.m_nNo = 41;
  pshell.m_nMaterial = 1;
  pshell.m_dT1 = pshell.m_dT2 = pshell.m_dT3 = pshell.m_dT4 = 0.2;
  auto& cquad = Add<CMxCQuad>(m.m_cquad);
  cquad.m_nNo = 100;
  // The shell property 41 above; sufload then loads this element by its number, 100.
  cquad.m_nSection = 41;
  cquad.m_nNode1 = 1;
  cquad.m_nNode2 = 3;
  cquad.m_nNode3 = 5;
  cquad.m_nNode4 = 10;
  auto& sufload = Add<CMxSufLoad>(m.m_sufload);
  sufload.m_nLoad = 1;
  sufload.m_nElem = 100;
  sufload.m_dLoad1 = -3.0;
  auto& cqline = Add<CMxCQLine>(m.m_cqline);
  cqline.m_nNo = 200;
  cqline.m_nSection = 1;
  cqline.m_nNodeI = 1;
  cqline.m_nNodeJ = 5;
  cqline.m_nNodeK = 3;
  auto& nspring = Add<CMxNSpring>(m.m_nspring);
  nspring.m_nNo = 33;
  nspring.m_nDirection = 1;
  nspring.m_dPd = 100.0;
  nspring.m_dSlope2 = 10.0;
  nspring.m_dSlopeRatio = 5.0;
  // The skeleton the solver text carries for every nonlinear spring.
  nspring.AppendSkelNode({0.0, 1.0, 1.0, 100.0, 1.0, 1.0});
  auto& nsp2 = Add<CMxNsp2>(m.m_nsp2);
  nsp2.m_nNo = 34;
  nsp2.m_nDirection = 2;
  nsp2.m_nKind = 1;
  nsp2.m_nGrade = 10;
  nsp2.m_nUnit = 2;
  nsp2.m_dArea = 0.36;
  nsp2.m_dHeight = 0.1;
  // A second row on element 1, this time with a list of stresses. The first entry and m_dPstre
  // have to be changed together, or the model read back would differ.
  auto& stress = Add<CMxPrestress>(m.m_prestress);
  stress.m_nLset = 2;
  stress.m_nElem = 1;
  stress.m_nKind = -2;
  stress.m_dPstre = 3.0;  // a card with entries gives the first entry's stress here
  stress.AddStress(1, 3.0);
  stress.AddStress(2, -4.0);
  auto& quake = Add<CMxQuake>(m.m_quake);
  quake.m_nNode = 10;
  quake.m_nWave = 1;
  quake.m_nDir = 1;

  auto& fixed = Add<CMxHSupport>(m.m_fixedBearings);
  fixed.m_nNo = 22;
  fixed.m_nType = 2;
  fixed.m_nDirection = 3;
  fixed.m_dValue1 = 2000.0;
  auto& cable = Add<CMxPcCable>(m.m_cables);
  cable.m_nNo = 51;
  cable.m_nDirection = 1;
  cable.m_dStiffness1 = 300.0;
  auto& pivot = Add<CMxPcCable>(m.m_pivotBearings);
  pivot.m_nNo = 52;
  pivot.m_nDirection = 2;
  pivot.m_dSlack = 0.01;
  // The three tables share a row type, which lets one loop fill them. Types 1, 2 and 3 match the
  // reader's sorting and give the values 10, 20 and 30.
  for (auto [table, number, type] : {std::tuple{&m.m_pinRollers, 61, 1}, std::tuple{&m.m_fixedPins, 62, 2},
                                     std::tuple{&m.m_pivotBpb, 63, 3}}) {
    auto& pin = Add<CMxGSupport>(*table);
    pin.m_nNo = number;
    pin.m_nType = type;
    pin.m_nDirection = 1;
    pin.m_dValue1 = 10.0 * type;
  }
  auto& rbcks = Add<CMxRbcks>(m.m_rbcks);
  rbcks.m_nNo = 71;
  rbcks.m_nDirection = 1;
  rbcks.m_dCableYield = 500.0;
  rbcks.m_nCableCount = 2;
  auto& truss = Add<CMxGTruss>(m.m_trusses);
  truss.m_nNo = 81;
  truss.m_nMaterialE = 1;
  truss.m_dArea = 0.01;
  auto& rigid = Add<CMxRigid>(m.m_rigid);
  rigid.m_nNo = 91;
  rigid.m_nMaster = 10;
  auto& ndequal = Add<CMxNdEqual>(m.m_ndequal);
  ndequal.m_nMaster = 3;
  ndequal.m_nSlave = 5;
  ndequal.m_nFlags = 0b000111;

  auto& wave = Add<CMxWave>(m.m_functions);
  wave.m_nNo = 1;
  wave.SetComment("wave");
  wave.m_dDt = 0.02;
  wave.m_dScale = 1.0;
  wave.m_aValues = {0.0, 1.5, -2.25, 0.5};

  // Cells are given by position and as text, so each list has to follow the column order of its
  // table.
  SetCells(m.m_dkt, {"1", "Route 3"});
  SetCells(m.m_dkh, {"1", "Viaduct"});
  SetCells(m.m_dku, {"1", "Deck", "4"});
  SetCells(m.m_dkn, {"10", "P10", "2", "12.5", "-3.25"});
  SetCells(m.m_dka, {"10", "1", "1.5", "3", "2.5"});
  SetCells(m.m_dkd, {"10", "5", "0.75"});
  SetCells(m.m_dkc, {"10", "1", "3", "0.5"});
  SetCells(m.m_dkp, {"10", "2", "1", "0.25"});
  SetCells(m.m_dkr, {"10", "2", "y", "0.125"});
  SetCells(m.m_dks, {"10", "2", "z", "4"});
  SetCells(m.m_dkk, {"10", "1", "6"});
  SetCells(m.m_dkm, {"10", "7", "1", "0", "2"});
}

}  // namespace full_model
