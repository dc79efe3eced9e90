// The property list of the section editor: entries of all property tables
// in number order with their self-weight marks, selection and jumps.
#include <QSignalSpy>

#include "SectionTestSupport.h"
#include "app/GridGlobals.h"
#include "app/ZVornDoc.h"
#include "section/SecListView.h"

namespace {

template <class Row, class Table>
Row* AddProperty(Table& table, int number, const char* name = "") {
  auto* row = new Row;
  row->m_nNo = number;
  row->SetComment(name);
  table.AddRow(row);
  return row;
}

CMxSection* AddSection(CMxDataMng& m, int number, int material, const char* name = "") {
  CMxSection* section = AddProperty<CMxSection>(m.m_sections, number, name);
  section->m_nMaterial = material;
  return section;
}

class SecList : public SectionDialogTest {
 protected:
  void SetUp() override {
    SectionDialogTest::SetUp();
    AddMaterial(Model(), 1, 1, "C24", 24.5);
    AddMaterial(Model(), 2, 0, "SS400");
  }
  void TearDown() override {
    g_CurrentError = CMxError();
    SectionDialogTest::TearDown();
  }

  CMxDataMng& Model() { return m_doc.DataMng(); }
  std::vector<std::string> Texts(const CSecListView& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetEntry(i).text);
    return texts;
  }
  int Selected(const CSecListView& list) {
    const QModelIndexList rows = list.selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
  }

  // Sections 1, 3, 7 (heavy) and 12 "P1" (heavy), scalar 2 after an empty
  // slot, gap 7, movable bearing 7, elastic beam 9 of the heavy material.
  void FillModel() {
    CMxDataMng& m = Model();
    AddSection(m, 3, 2);
    AddSection(m, 1, 2);
    AddSection(m, 12, 1, "P1");
    AddSection(m, 7, 0)->AddBlock([] {
      CMxSecBlock block;
      block.m_nMaterial = 1;
      return block;
    }());
    m.m_scalar.AddRow(nullptr);
    AddProperty<CMxScalar>(m.m_scalar, 2);
    AddProperty<CMxGap>(m.m_gap, 7);
    AddProperty<CMxHSupport>(m.m_movableBearings, 7);
    AddProperty<CMxGProperty>(m.m_gproperty, 9, "BEAM")->m_nMaterial = 1;
  }

  CZVornDoc m_doc;
};

}  // namespace

// The texts in numeric order, the marks where the kind tests self-weight,
// the trailing blanks of unnamed sections removed, those of others kept.
TEST_F(SecList, ListsEveryKindInNumberOrder) {
  FillModel();
  CSecListView list(m_doc);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"[    1]", "[    2] ", "[    3]", "[    7] ", "[    7]*",
                                                    "[    7]* ", "[    9]*  BEAM", "[   12]*  P1"}));
  const int pictures[] = {0, 1, 0, 3, 0, 6, 4, 0};
  for (int i = 0; i < list.GetItemCount(); ++i) EXPECT_EQ(list.GetEntry(i).picture, pictures[i]) << i;
  EXPECT_EQ(Selected(list), -1);
  list.resize(200, 160);
  list.show();
  Settle();
  list.grab().save(QString::fromStdString(GrabPath("SecList.png")));
}

// The marks agree with the model's own self-weight test, also for
// materials after an empty material row and for parts of their own material.
TEST_F(SecList, MarksAgreeWithTheModelsSelfWeight) {
  CMxDataMng& m = Model();
  m.m_materials.AddRow(nullptr);
  AddMaterial(m, 5, 1, "late", 23);
  AddSection(m, 1, 5);
  AddSection(m, 2, 2);
  AddSection(m, 3, 0);
  AddSection(m, 4, 2)->AddRebar([] {
    CMxSecRebar rebar;
    rebar.m_nMaterial = 1;
    return rebar;
  }());
  AddProperty<CMxGProperty>(m.m_gproperty, 5)->m_nMaterial = 5;
  AddProperty<CMxGProperty>(m.m_gproperty, 6)->m_nMaterial = 2;
  AddProperty<CMxRigid>(m.m_rigid, 4);
  AddProperty<CMxGTruss>(m.m_trusses, 1);
  CSecListView list(m_doc);
  ASSERT_EQ(list.GetItemCount(), 8);
  for (int i = 0; i < list.GetItemCount(); ++i) {
    const std::string& text = list.GetEntry(i).text;
    SCOPED_TRACE(text);
    EXPECT_EQ(text[7] == '*', m.HasSelfWeight(EntryNumber(text)));
  }
}

// An empty model gives an empty list and no selected property.
TEST_F(SecList, EmptyModel) {
  CSecListView list(m_doc);
  list.FillList(0);
  EXPECT_EQ(list.GetItemCount(), 0);
  int kind = 5, position = -7;
  std::string text = "x";
  EXPECT_EQ(list.GetSelectedProperty(kind, text, position), nullptr);
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(text, "");
}

// Positions past the end select the last entry, -1 none; numbers select and
// find the first entry that has them; one no entry has changes nothing.
TEST_F(SecList, SelectsByPositionAndNumber) {
  FillModel();
  CSecListView list(m_doc);
  list.FillList(100);
  EXPECT_EQ(Selected(list), 7);
  list.FillList(-1);
  EXPECT_EQ(Selected(list), -1);
  EXPECT_EQ(list.SelectByNumber(3), 1);
  EXPECT_EQ(Selected(list), 2);
  EXPECT_EQ(list.SelectByNumber(99), 0);
  EXPECT_EQ(Selected(list), 2);
  std::string text;
  EXPECT_EQ(list.FindItemByNumber(7, text), 1);
  EXPECT_EQ(text, "[    7] ");
  EXPECT_EQ(list.FindItemByNumber(8, text), 0);
  EXPECT_EQ(text, "");
}

// Choosing an entry tells the frame the entry's own property and its slot,
// also where several tables hold its number (gap 7, section 7, bearing 7).
TEST_F(SecList, SelectionReportsTheEntrysOwnProperty) {
  FillModel();
  CSecListView list(m_doc);
  QSignalSpy spy(&list, &CSecListView::propertySelected);
  list.resize(300, 200);
  list.show();
  Settle();
  const struct {
    int position;
    int kind, slot;
    const char* text;
  } cases[] = {{1, 1, 1, "[    2] "}, {3, 3, 0, "[    7] "}, {4, 0, 3, "[    7]*"}, {5, 6, 0, "[    7]* "},
               {6, 4, 0, "[    9]*  BEAM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    spy.clear();
    WindowInput::ClickRow(list, c.position);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), c.kind);
    EXPECT_EQ(spy.at(0).at(1).toInt(), c.slot);
    int kind = -1, position = -1;
    std::string text;
    EXPECT_NE(list.GetSelectedProperty(kind, text, position), nullptr);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(position, c.position);
  }
}

// A jump with no pending finding does nothing; one naming a property row
// selects its entry and tells the frame. A document update refills the list.
TEST_F(SecList, JumpsToTheFindingsRowAndFollowsTheDocument) {
  FillModel();
  CSecListView list(m_doc);
  QSignalSpy spy(&list, &CSecListView::propertySelected);
  EXPECT_EQ(list.OnGotoError(), 1);
  EXPECT_EQ(Selected(list), -1);
  g_CurrentError.m_nCode = 301;
  g_CurrentError.m_pRow = Model().m_scalar.At(1);
  list.OnGotoError();
  EXPECT_EQ(Selected(list), 1);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
  g_CurrentError.m_pRow = Model().m_nspring.At(0);  // no entry has it
  list.OnGotoError();
  EXPECT_EQ(Selected(list), 1);
  EXPECT_EQ(list.SelectRow(Model().m_gap.At(0)), 1);
  EXPECT_EQ(Selected(list), 3);

  AddSection(Model(), 4, 2);
  m_doc.UpdateAllViews();
  EXPECT_EQ(list.GetItemCount(), 9);
  EXPECT_EQ(list.GetEntry(3).text, "[    4]");
  EXPECT_EQ(Selected(list), -1);
}
