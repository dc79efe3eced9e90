/*
 * Checks how the tables of a model are tied together by number and what is gathered from them. The
 * ElementLinks tests bind property rows by hand to a single element and read axis, number and name
 * back through the link. The ModelBinding tests fill the tables first, then run BindProperties or
 * BindNodes once and compare the pointers it set with the rows added before. The remaining tests
 * cover the extent of projected nodes, which are projected before the extent is read, and the list
 * of load cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/DataMng.h"

namespace {

// The caller names Row, while Table is deduced. The pointer returned is the very row the table
// holds, so tests can compare bound links with it.
template <class Row, class Table>
Row* AddNumbered(Table& table, int number) {
  auto* row = new Row();
  row->m_nNo = number;
  table.AddRow(row);
  return row;
}

template <class Row, class Table>
Row* AddTyped(Table& table, int number, int type) {
  Row* row = AddNumbered<Row>(table, number);
  row->m_nType = type;
  return row;
}

CMxElement* AddElement(CMxDataMng& model, int no, int nodeI, int nodeJ, int property) {
  auto* row = new CMxElement();
  row->m_nNo = no;
  row->m_nNodeI = nodeI;
  row->m_nNodeJ = nodeJ;
  row->m_nProperty = property;
  model.m_elements.AddRow(row);
  return row;
}

// end, inc, dx and dy describe a series: node 10 with end 16, inc 2 and dx 1.5 stands for 10, 12,
// 14 and 16, each 1.5 further in x. The defaults give a single node.
CMxNode* AddNode(CMxDataMng& model, int no, double x, double y, int end = 0, int inc = 0, double dx = 0, double dy = 0) {
  auto* row = new CMxNode();
  row->m_nNo = no;
  row->m_dX = x;
  row->m_dY = y;
  row->m_nEnd = end;
  row->m_nInc = inc;
  row->m_dDX = dx;
  row->m_dDY = dy;
  model.m_nodes.AddRow(row);
  return row;
}

template <class Table>
void AddComment(Table& table, const char* text) {
  auto* row = new typename std::remove_pointer_t<decltype(table.At(0))>();
  row->SetComment(text);
  table.AddRow(row);
}

// The links set on an element, by number.
std::vector<int> SetLinks(const CMxElement& element) {
  // Link numbers start at 1 and include kPropertyLinks itself. Collecting all of them, not just
  // the first, exposes a link that an earlier binding left behind.
  std::vector<int> links;
  for (int link = 1; link <= CMxElement::kPropertyLinks; ++link)
    if (element.GetPropertyLink(link)) links.push_back(link);
  return links;
}

std::array<double, 3> Axis(const CMxElement& element) {
  // Starting at -1 makes a component that GetAxisVector did not write differ from the 0 expected
  // of an unbound element.
  std::array<double, 3> v{-1, -1, -1};
  element.GetAxisVector(v[0], v[1], v[2]);
  return v;
}

}  // namespace

TEST(ElementLinks, ReadThroughTheFirstLink) {
  CMxElement element;
  EXPECT_EQ(Axis(element), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(element.GetPropertyNumber(), 0);
  EXPECT_EQ(element.GetPropertyName(), "");

  CMxRigid rigid;
  rigid.m_nNo = 40;
  rigid.SetComment("剛体");
  // A rigid row gives the axis (1, 1, 1), though no vector is set on it here.
  element.BindRigid(&rigid);
  EXPECT_EQ(SetLinks(element), std::vector<int>{15});
  EXPECT_EQ(Axis(element), (std::array<double, 3>{1, 1, 1}));
  EXPECT_EQ(element.GetPropertyNumber(), 40);
  EXPECT_EQ(element.GetPropertyName(), "剛体");

  CMxSection section;
  section.m_nNo = 7;
  section.m_dVx = 0.5, section.m_dVy = -1, section.m_dVz = 2;
  section.SetComment("主桁");
  // Nothing is cleared in between: binding the section has to drop link 15 by itself, leaving link
  // 1 alone.
  element.BindSection(&section);
  EXPECT_EQ(SetLinks(element), std::vector<int>{1});
  EXPECT_EQ(Axis(element), (std::array<double, 3>{0.5, -1, 2}));
  EXPECT_EQ(element.GetPropertyNumber(), 7);
  EXPECT_EQ(element.GetPropertyName(), "主桁");

  CMxGTruss truss;
  truss.m_nNo = 16;
  truss.m_dVx = 3, truss.m_dVy = 4, truss.m_dVz = 5;
  element.BindGTruss(&truss);
  EXPECT_EQ(SetLinks(element), std::vector<int>{16});
  EXPECT_EQ(Axis(element), (std::array<double, 3>{3, 4, 5}));
  EXPECT_EQ(element.GetPropertyNumber(), 16);
}

TEST(ElementLinks, BearingsBindByTheirType) {
  CMxElement element;
  CMxHSupport bearing;
  bearing.m_nNo = 8;
  bearing.m_dVx = 1, bearing.m_dVy = 2, bearing.m_dVz = 3;
  // One kind of bearing row serves three links, picked by its type: 1 gives link 7, 2 gives link 8
  // and 3 gives link 9. Types 4 and 0 bind nothing.
  const std::pair<int, std::vector<int>> hsupport[] = {{1, {7}}, {2, {8}}, {3, {9}}, {4, {}}, {0, {}}};
  for (const auto& [type, links] : hsupport) {
    bearing.m_nType = type;
    // Binding a null row clears the links, so each type starts from an element without one and the
    // result depends on the type alone.
    element.BindRigid(nullptr);
    element.BindHSupport(&bearing);
    EXPECT_EQ(SetLinks(element), links) << "type " << type;
  }
  bearing.m_nType = 2;
  element.BindHSupport(&bearing);
  EXPECT_EQ(Axis(element), (std::array<double, 3>{1, 2, 3}));
  EXPECT_EQ(element.GetPropertyNumber(), 8);
  // A null section also removes the bearing's link 8, although that is a link of another kind; the
  // axis then reads as zero again.
  element.BindSection(nullptr);
  EXPECT_TRUE(SetLinks(element).empty());
  EXPECT_EQ(Axis(element), (std::array<double, 3>{0, 0, 0}));

  CMxGSupport pin;
  // Works like the bearings above, with types 1 to 3 leading to links 11 to 13 and type 5 to none.
  const std::pair<int, std::vector<int>> gsupport[] = {{1, {11}}, {2, {12}}, {3, {13}}, {5, {}}};
  for (const auto& [type, links] : gsupport) {
    pin.m_nType = type;
    element.BindGap(nullptr);
    element.BindGSupport(&pin);
    EXPECT_EQ(SetLinks(element), links) << "type " << type;
  }
  element.BindHSupport(nullptr);
  EXPECT_TRUE(SetLinks(element).empty());
}

// Number 100 + k is held by search table k and by every table after it, so
// each element must bind to the first table of the search order.
TEST(ModelBinding, PropertySearchOrder) {
  CMxDataMng model;
  using Add = std::function<CMxRecord*(int)>;
  // One step of the search: add puts a row with the given number into that step's table, and link
  // is the link number a match there must set.
  struct Search {
    Add add;
    int link;
  };
  // Link numbers do not follow the search order: m_nsp2 with link 6 comes before m_gap with 4 and
  // m_gproperty with 5. m_cables and m_pivotBearings share link 10, so 17 searches lead to 16
  // links. Bearing rows need the type that fits their link, because the type picks it.
  const std::vector<Search> order = {
      {[&](int n) { return AddNumbered<CMxSection>(model.m_sections, n); }, 1},
      {[&](int n) { return AddNumbered<CMxScalar>(model.m_scalar, n); }, 2},
      {[&](int n) { return AddNumbered<CMxNSpring>(model.m_nspring, n); }, 3},
      {[&](int n) { return AddNumbered<CMxNsp2>(model.m_nsp2, n); }, 6},
      {[&](int n) { return AddNumbered<CMxGap>(model.m_gap, n); }, 4},
      {[&](int n) { return AddNumbered<CMxGProperty>(model.m_gproperty, n); }, 5},
      {[&](int n) { return AddTyped<CMxHSupport>(model.m_movableBearings, n, 1); }, 7},
      {[&](int n) { return AddTyped<CMxHSupport>(model.m_fixedBearings, n, 2); }, 8},
      {[&](int n) { return AddTyped<CMxHSupport>(model.m_collisionSprings, n, 3); }, 9},
      {[&](int n) { return AddNumbered<CMxPcCable>(model.m_cables, n); }, 10},
      {[&](int n) { return AddNumbered<CMxPcCable>(model.m_pivotBearings, n); }, 10},
      {[&](int n) { return AddTyped<CMxGSupport>(model.m_pinRollers, n, 1); }, 11},
      {[&](int n) { return AddTyped<CMxGSupport>(model.m_fixedPins, n, 2); }, 12},
      {[&](int n) { return AddTyped<CMxGSupport>(model.m_pivotBpb, n, 3); }, 13},
      {[&](int n) { return AddNumbered<CMxRbcks>(model.m_rbcks, n); }, 14},
      {[&](int n) { return AddNumbered<CMxRigid>(model.m_rigid, n); }, 15},
      {[&](int n) { return AddNumbered<CMxGTruss>(model.m_trusses, n); }, 16},
  };
  std::vector<CMxRecord*> expected;
  std::vector<CMxElement*> elements;
  for (size_t k = 0; k < order.size(); ++k) {
    const int number = 100 + static_cast<int>(k);
    expected.push_back(order[k].add(number));
    // For k = 3, number 103 goes into m_nsp2 and the tables after it, but not into m_sections,
    // m_scalar or m_nspring. Searching a later table too early would find its row 103 and set the
    // wrong link.
    for (size_t later = k + 1; later < order.size(); ++later) order[later].add(number);
    elements.push_back(AddElement(model, static_cast<int>(k) + 1, 1, 2, number));
  }
  model.BindProperties();
  for (size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(SetLinks(*elements[k]), std::vector<int>{order[k].link}) << "search " << k + 1;
    // The link number cannot tell m_cables from m_pivotBearings, as both use 10; the row's address
    // can.
    EXPECT_EQ(elements[k]->GetPropertyLink(order[k].link), expected[k]) << "search " << k + 1;
    EXPECT_EQ(elements[k]->GetPropertyNumber(), 100 + static_cast<int>(k));
  }
}

TEST(ModelBinding, UnboundElements) {
  CMxDataMng model;
  CMxSection* section = AddNumbered<CMxSection>(model.m_sections, 7);
  AddNumbered<CMxGap>(model.m_gap, 7);
  AddNumbered<CMxGProperty>(model.m_oldGProperty, 9);      // the old "/property" table is not searched
  AddTyped<CMxHSupport>(model.m_hsupportInput, 11, 1);     // nor the bearing input tables
  AddTyped<CMxGSupport>(model.m_gsupportInput, 12, 1);
  AddTyped<CMxHSupport>(model.m_movableBearings, 13, 4);   // type 4 stops the search unbound
  // Number 13 is a truss as well. If the search went on past the bearing of type 4, the element
  // would end up with link 16.
  AddNumbered<CMxGTruss>(model.m_trusses, 13);
  CMxElement* both = AddElement(model, 1, 1, 2, 7);
  CMxElement* old = AddElement(model, 2, 1, 2, 9);
  CMxElement* input = AddElement(model, 3, 1, 2, 11);
  CMxElement* pinInput = AddElement(model, 4, 1, 2, 12);
  CMxElement* badType = AddElement(model, 5, 1, 2, 13);
  CMxElement* missing = AddElement(model, 6, 1, 2, 99);
  // Binding has to pass over this empty slot and still reach the comment row behind it.
  model.m_elements.AddRow(nullptr);
  auto* comment = new CMxElement();
  comment->SetComment("注記");
  comment->m_nProperty = 7;  // comment rows are bound too
  model.m_elements.AddRow(comment);

  // Links left from an earlier binding are cleared when nothing is found.
  CMxGap stale;
  // Without a link set beforehand, an element that binding skipped would look the same as one it
  // cleared.
  for (CMxElement* element : {old, input, pinInput, badType, missing}) element->BindGap(&stale);
  model.BindProperties();
  // Number 7 is both a section and a gap; the sections are searched first, so the gap is not
  // linked.
  EXPECT_EQ(both->GetPropertyLink(1), section);
  EXPECT_EQ(SetLinks(*both), std::vector<int>{1});
  EXPECT_EQ(SetLinks(*comment), std::vector<int>{1});
  for (CMxElement* element : {old, input, pinInput, badType, missing})
    EXPECT_TRUE(SetLinks(*element).empty()) << "element " << element->m_nNo;
}

TEST(ModelBinding, CurvedElementsAndSectionMaterials) {
  CMxDataMng model;
  CMxMaterial* concrete = AddNumbered<CMxMaterial>(model.m_materials, 2);
  AddNumbered<CMxMaterial>(model.m_materials, 2);  // the first row of a number counts
  CMxSection* section = AddNumbered<CMxSection>(model.m_sections, 5);
  section->m_nMaterial = 2;
  CMxSection* orphan = AddNumbered<CMxSection>(model.m_sections, 6);
  orphan->m_nMaterial = 3;
  // Material 3 does not exist, so binding must reset this pointer to null and not keep it. The
  // section set by hand on the curved element with the unknown number 4 is the same case.
  orphan->m_pMaterial = concrete;
  auto* curved = new CMxCQLine();
  curved->m_nSection = 5;
  auto* unknown = new CMxCQLine();
  unknown->m_nSection = 4;
  unknown->SetSection(section);
  model.m_cqline.AddRow(curved);
  model.m_cqline.AddRow(unknown);
  model.BindProperties();
  EXPECT_EQ(curved->m_pSection, section);
  EXPECT_EQ(unknown->m_pSection, nullptr);
  EXPECT_EQ(section->m_pMaterial, concrete);
  EXPECT_EQ(orphan->m_pMaterial, nullptr);
}

TEST(ModelBinding, NodesOfElementsAndCurvedElements) {
  CMxDataMng model;
  CMxNode* one = AddNode(model, 1, 0, 0);
  // This one row stands for nodes 20, 25 and 30. Generated nodes have no row of their own, so an
  // element at node 25 or 30 gets the pointer to this row.
  CMxNode* series = AddNode(model, 20, 0, 0, 30, 5, 1, 0);
  CMxElement* element = AddElement(model, 1, 1, 25, 0);
  // 26 lies within 20 to 30 but not on a step of 5, and 99 is beyond the series, so neither end
  // finds a node. The pointer set next must be cleared.
  CMxElement* loose = AddElement(model, 2, 26, 99, 0);
  loose->m_pNodeI = one;
  model.m_elements.AddRow(nullptr);
  // This element comes after an empty slot, and its node 30 shows that the end of a series belongs
  // to it.
  CMxElement* after = AddElement(model, 3, 30, 1, 0);
  auto* curved = new CMxCQLine();
  curved->m_nNodeI = 20;
  curved->m_nNodeJ = 1;
  curved->m_nNodeK = 25;
  model.m_cqline.AddRow(curved);
  model.BindNodes();
  EXPECT_EQ(element->m_pNodeI, one);
  EXPECT_EQ(element->m_pNodeJ, series);
  EXPECT_EQ(loose->m_pNodeI, nullptr);
  EXPECT_EQ(loose->m_pNodeJ, nullptr);
  EXPECT_EQ(after->m_pNodeI, series);
  EXPECT_EQ(after->m_pNodeJ, one);
  EXPECT_EQ(curved->m_pNodeI, series);
  EXPECT_EQ(curved->m_pNodeJ, one);
}

TEST(ModelExtent, ProjectedNodesAndTheirSeries) {
  CMxDataMng model;
  // Values other than 0 make sure that the zeros read below were written by GetNodeExtent.
  double extent[4] = {1, 1, 1, 1};
  model.GetNodeExtent(extent[0], extent[1], extent[2], extent[3]);
  EXPECT_EQ(std::vector<double>(extent, extent + 4), (std::vector<double>{0, 0, 0, 0}));

  AddComment(model.m_nodes, "橋脚");
  AddComment(model.m_nodes, "桁");
  // Comment rows add no point, so the extent stays zero even after a projection.
  model.ProjectNodes(1, 0, 1, 0, 0, 0, 3);
  model.GetNodeExtent(extent[0], extent[1], extent[2], extent[3]);
  EXPECT_EQ(std::vector<double>(extent, extent + 4), (std::vector<double>{0, 0, 0, 0}));

  // The first data row starts the extent (zero is not in it unless a node is there).
  AddNode(model, 1, 3, 4);
  model.m_nodes.AddRow(nullptr);
  AddNode(model, 10, 5, 2, 16, 2, 1.5, -1);  // draws from (5, 2) to (9.5, -1)
  // View 3 with these angles draws x across and y up.
  model.ProjectNodes(1, 0, 1, 0, 0, 0, 3);
  model.GetNodeExtent(extent[0], extent[1], extent[2], extent[3]);
  // The order is least x, least y, greatest x, greatest y. Node 1 supplies 3 and 4. Three steps of
  // (1.5, -1) from (5, 2) reach (9.5, -1), so the series counts up to its last node, not just with
  // its first.
  EXPECT_EQ(std::vector<double>(extent, extent + 4), (std::vector<double>{3, -1, 9.5, 4}));
}

TEST(LoadCases, EveryLoadTableInWalkOrderEachCaseOnce) {
  CMxDataMng model;
  auto force = [](int load) {
    auto* row = new CMxForce();
    row->m_nLoad = load;
    return row;
  };
  // Creep rows keep their case in m_nLset, as prestress and strain rows do, while the force and
  // load rows use m_nLoad.
  auto creep = [](int lset) {
    auto* row = new CMxCreep();
    row->m_nLset = lset;
    return row;
  };
  model.m_forces.AddRow(force(3));
  AddComment(model.m_forces, "no case");
  model.m_creep.AddRow(creep(3));
  model.m_creep.AddRow(nullptr);
  model.m_creep.AddRow(creep(5));
  std::vector<int> items;
  model.FillLoadCaseCombo(items);
  // Case 3 is found in two tables but listed once. The comment adds nothing; taken as a data row,
  // it would add a case 0.
  EXPECT_EQ(items, (std::vector<int>{3, 5}));

  // Exact numbers: 1000 is not hidden behind 10000; items already there stay.
  std::vector<int> held = {10000};
  model.m_endisp.AddRow(force(1000));
  model.FillLoadCaseCombo(held);
  // The cases are not sorted: 3 comes from m_forces, 1000 from m_endisp and 5 from m_creep, in the
  // order in which the tables are walked.
  EXPECT_EQ(held, (std::vector<int>{10000, 3, 1000, 5}));

  CMxDataMng walk;
  auto* pload = new CMxPLoad();
  pload->m_nLoad = 30;
  auto* prestress = new CMxPrestress();
  prestress->m_nLset = 40;
  auto* strain = new CMxStrain();
  strain->m_nLset = 60;
  auto* sufload = new CMxSufLoad();
  sufload->m_nLoad = 70;
  // The tables are filled in the reverse of the expected order, so the result shows the order of
  // the walk and not that of the filling.
  walk.m_sufload.AddRow(sufload);
  walk.m_strain.AddRow(strain);
  walk.m_creep.AddRow(creep(50));
  walk.m_prestress.AddRow(prestress);
  walk.m_pload.AddRow(pload);
  walk.m_endisp.AddRow(force(20));
  walk.m_forces.AddRow(force(10));
  walk.m_forces.AddRow(new CMxForce());  // an empty row holds case 0
  std::vector<int> all;
  walk.FillLoadCaseCombo(all);
  // Within a table the row order counts, so the 0 of the empty row follows 10. Case 0 is listed
  // like other cases.
  EXPECT_EQ(all, (std::vector<int>{10, 0, 20, 30, 40, 50, 60, 70}));
}
