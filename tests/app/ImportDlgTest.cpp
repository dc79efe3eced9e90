/*
 * Drives the import dialog by simulated clicks and typing, then reads which controls are enabled
 * or checked and what OK left in m_options. The options go in before the dialog is shown and are
 * read back once OK has closed it. The fixture's single dialog serves the tests on checks and
 * fields, while the enabling test makes a new one for each case. Refusals are seen through the
 * scripted prompts, which SetUp installs and TearDown takes out.
 */
#include "app/ImportDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <set>

#include "ShellTestSupport.h"
#include "support/WindowInput.h"
#include "io/ImportCommands.h"

namespace {

// Every control whose enabling the dialog decides.
const int kRuled[] = {1486, 1465, 1467, 1555, 1560, 1609, 1610, 1611, 1559, 1561, 1054, 1478, 1479,
                      1466, 1480, 1468, 1470, 1431, 1432, 1613, 1469, 1471, 1472, 1473, 1474, 1475,
                      1476, 1477, 1593};
// What a click on 1464 alone enables; the other merge cases add to this set.
const std::set<int> kMerge = {1486, 1465, 1467, 1555, 1560, 1609};

// Takes the set by value, so kMerge itself stays as it is.
std::set<int> With(std::set<int> ids, std::initializer_list<int> more) {
  ids.insert(more);
  return ids;
}

std::string GrabPath(const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
  QDir().mkpath(dir);
  return (dir + QStringLiteral("/") + QString::fromStdString(name)).toStdString();
}

class ImportDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    vorn::SetCurrentPrompts(&m_prompts);
    m_pDialog = std::make_unique<CImportDlg>();
    m_pDialog->m_options = InitialImportOptions();
    m_pDialog->show();
    m_pDialog->activateWindow();
    // A control has the keyboard focus only in an active window, so the hasFocus checks depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDialog.get()));
  }
  // The prompts are a member of the fixture, so the global pointer must be cleared before the
  // fixture is destroyed.
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }

  void Click(int id) { ClickMark(*m_pDialog, id); }
  // On the mark of a check box or radio button.
  static void ClickMark(CImportDlg& dialog, int id) {
    // Qt's check boxes and radio buttons answer clicks only on the mark and its text, so the
    // centre of a wide control could miss. Six pixels in from the left, at half height, lands on
    // the mark.
    WindowInput::Click(dialog.Control(id), QPoint(6, dialog.Control(id)->height() / 2));
  }
  bool Checked(int id) { return static_cast<QAbstractButton*>(m_pDialog->Control(id))->isChecked(); }
  void Type(int id, const char* text) { WindowInput::Retype(m_pDialog->Control(id), QString::fromUtf8(text)); }
  QPushButton* OkButton() {
    for (QPushButton* button : m_pDialog->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("OK")) return button;
    return nullptr;
  }

  vorn::ScriptedPrompts m_prompts;
  std::unique_ptr<CImportDlg> m_pDialog;  // made once the application is there
};

}  // namespace

// Clicks on the checks and radios, from the dialog as the command shows it
// (replace on, the rest off), and the controls enabled afterwards.
TEST_F(ImportDialog, EnablingFollowsTheChecksAndRadios) {
  EXPECT_EQ(m_pDialog->windowTitle(), QStringLiteral("ｲﾝﾎﾟｰﾄﾀﾞｲｱﾛｸﾞ"));
  // Clicks run in order, and each set is the whole expected result, not a difference. In "points",
  // for example, 1480 adds 1469 and 1471 to 1477 but takes away 1468, 1470, 1431, 1432 and 1613,
  // which "nodes" had. "replace again" clicks 1464 twice: the checks made in between no longer
  // enable anything.
  const struct {
    const char* name;
    std::vector<int> clicks;
    std::set<int> enabled;
  } cases[] = {
      {"replace", {}, {}},
      {"merge", {1464}, kMerge},
      {"read materials", {1464, 1560}, With(kMerge, {1610})},
      {"read sections", {1464, 1609}, With(kMerge, {1611})},
      {"renumber automatically", {1464, 1467}, With(kMerge, {1559, 1561, 1054, 1478})},
      {"given offset", {1464, 1467, 1478}, With(kMerge, {1559, 1561, 1054, 1478, 1479})},
      {"back to automatic", {1464, 1467, 1478, 1054}, With(kMerge, {1559, 1561, 1054, 1478})},
      {"nodes", {1464, 1465}, With(kMerge, {1466, 1480, 1468, 1470, 1431, 1432, 1613})},
      {"points", {1464, 1465, 1480}, With(kMerge, {1466, 1480, 1469, 1471, 1472, 1473, 1474, 1475, 1476, 1477})},
      {"duplicates", {1464, 1555}, With(kMerge, {1593})},
      {"replace again", {1464, 1465, 1467, 1555, 1464}, {}},
  };
  for (const auto& c : cases) {
    CImportDlg dialog;  // each case on a dialog of its own
    dialog.m_options = InitialImportOptions();
    dialog.show();
    Settle();
    for (int id : c.clicks) ClickMark(dialog, id);
    std::set<int> enabled;
    // Only controls listed in kRuled are compared, so a newly ruled control goes unnoticed until
    // it is added there. 1464 is checked apart because it must stay enabled in both states, as the
    // way back.
    for (int id : kRuled)
      if (dialog.Control(id)->isEnabled()) enabled.insert(id);
    EXPECT_EQ(enabled, c.enabled) << c.name;
    EXPECT_TRUE(dialog.Control(1464)->isEnabled());
  }
}

// Renumbering with material numbers reads and keeps the materials; turning
// renumbering off clears reading and keeping of both.
TEST_F(ImportDialog, RenumberingChecksSetReadingAndKeeping) {
  Click(1464);
  // 1467 is enabled only after 1464, and a click on a disabled control does nothing, so the order
  // of clicks matters here and in the tests below.
  Click(1467);
  Click(1559);
  EXPECT_TRUE(Checked(1560));
  EXPECT_TRUE(Checked(1610));
  EXPECT_FALSE(Checked(1609));
  Click(1561);
  EXPECT_TRUE(Checked(1609));
  EXPECT_TRUE(Checked(1611));
  Click(1561);
  EXPECT_FALSE(Checked(1609));
  EXPECT_FALSE(Checked(1611));
  Click(1467);
  EXPECT_FALSE(Checked(1560));
  EXPECT_FALSE(Checked(1610));
  EXPECT_TRUE(Checked(1559)) << "the material-number check itself stays";
  // 1559 kept its check while renumbering was off, so turning 1467 on again sets 1560 and 1610
  // without another click on 1559.
  Click(1467);
  EXPECT_TRUE(Checked(1560));
  EXPECT_TRUE(Checked(1610));
  // A radio clears its partner, also when clicked twice.
  Click(1478);
  Click(1478);
  EXPECT_TRUE(Checked(1478));
  EXPECT_FALSE(Checked(1054));
}

TEST_F(ImportDialog, OkTakesTheFieldsAndRefusesAnEditWithoutANumber) {
  EXPECT_EQ(static_cast<QLineEdit*>(m_pDialog->Control(1593))->text(), QStringLiteral("1e-06"));
  Click(1464);
  Click(1465);
  Click(1480);
  Click(1467);
  Click(1478);
  Type(1479, "5000");
  Type(1474, "1.5");
  Type(1476, "-2");
  // The one bad entry among good ones: OK must give a single message, stay open and put the focus
  // on this field.
  Type(1473, "x");
  EXPECT_TRUE(m_pDialog->grab().save(QString::fromStdString(GrabPath("import-dialog.png"))));
  WindowInput::Click(OkButton());
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{"数値を入力してください。"});
  EXPECT_TRUE(m_pDialog->isVisible());
  EXPECT_TRUE(m_pDialog->Control(1473)->hasFocus());

  // Spaces around the number are accepted, and 7e2 is read as 700.
  Type(1473, " 7e2 ");
  WindowInput::Click(OkButton());
  EXPECT_FALSE(m_pDialog->isVisible());
  EXPECT_EQ(m_pDialog->result(), QDialog::Accepted);
  const ImportOptions& o = m_pDialog->m_options;
  EXPECT_EQ(o.bReplace, 0);
  EXPECT_EQ(o.bTransform, 1);
  EXPECT_EQ(o.nPointMode, 1);
  EXPECT_EQ(o.bRenumber, 1);
  EXPECT_EQ(o.nOffsetMode, 1);
  EXPECT_EQ(o.nOffset, 5000);
  EXPECT_EQ(o.dImpX1, 1.5);
  EXPECT_EQ(o.dImpY2, -2.0);
  EXPECT_EQ(o.dCurY2, 700.0);
  // Nothing was typed here, and 1593 is disabled while 1555 is off, yet the tolerance still comes
  // back as the 1e-6 shown at the start.
  EXPECT_EQ(o.dTolerance, 1e-6);
}

// The fields read as every dialog field does: a whole number may carry an
// exponent, and a real must be finite.
TEST_F(ImportDialog, FieldsReadAsEveryDialogFieldDoes) {
  Click(1464);
  Click(1465);
  Click(1480);
  Click(1467);
  Click(1478);
  Type(1479, "1e3");
  // Common number parsers accept "nan" as a real, so a check that parsing succeeded would not be
  // enough to refuse it. The 1e3 in the whole-number field passes, and so there is only one
  // message.
  Type(1473, "nan");
  WindowInput::Click(OkButton());
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{"数値を入力してください。"});
  EXPECT_TRUE(m_pDialog->Control(1473)->hasFocus());
  Type(1473, "2.5");
  WindowInput::Click(OkButton());
  EXPECT_EQ(m_pDialog->result(), QDialog::Accepted);
  EXPECT_EQ(m_pDialog->m_options.nOffset, 1000);
  EXPECT_EQ(m_pDialog->m_options.dCurY2, 2.5);
}
