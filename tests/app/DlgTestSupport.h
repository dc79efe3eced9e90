#pragma once
// Model dialogs driven as a user does: an action runs on the dialog once it
// is shown modally, fields are typed into, buttons and tabs clicked, and a
// picture of each dialog is saved under the build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "GridTestSupport.h"
#include "app/ZVornDoc.h"
#include "platform/Prompts.h"

// Runs the action on the dialog of the class once it shows.
template <class Dlg>
void WhenShown(std::function<void(Dlg&)> action) {
  QTimer::singleShot(0, [action] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dlg = qobject_cast<Dlg*>(w); dlg && dlg->isVisible()) {
        action(*dlg);
        return;
      }
    ADD_FAILURE() << "the dialog did not show";
  });
}

template <class Widget = QWidget>
Widget* Child(QWidget& parent, const char* name) {
  auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

inline void Press(QWidget& dlg, const char* button) {
  QTest::mouseClick(Child<QPushButton>(dlg, button), Qt::LeftButton);
}

// Replaces the text of an edit field (or of an editable combo box) by typing.
inline void Type(QWidget& dlg, const char* name, const QString& text) {
  QWidget* w = Child(dlg, name);
  QLineEdit* edit = qobject_cast<QLineEdit*>(w);
  if (!edit) edit = qobject_cast<QComboBox*>(w)->lineEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(edit, text);
  } else {  // Japanese comes committed by the input method
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
  }
}

inline QString FieldText(QWidget& dlg, const char* name) {
  QWidget* w = Child(dlg, name);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  return qobject_cast<QComboBox*>(w)->currentText();
}

// Clicks a check box or radio button on its mark.
inline void ClickMark(QWidget& dlg, const char* name) {
  auto* button = Child<QAbstractButton>(dlg, name);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline bool Checked(QWidget& dlg, const char* name) { return Child<QAbstractButton>(dlg, name)->isChecked(); }

inline void ClickTab(QWidget& dlg, int tab) {
  auto* tabs = Child<QTabBar>(dlg, "tabs");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

inline void SaveGrab(QWidget& dlg, const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
  QDir().mkpath(dir);
  EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/") + QString::fromStdString(name)));
}

class DlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GridApp();
    vorn::SetCurrentPrompts(&prompts);
    g_bModified = 0;
  }
  void TearDown() override {
    vorn::SetCurrentPrompts(nullptr);
    g_bModified = 0;
  }

  CMxDataMng model;
  vorn::ScriptedPrompts prompts;
};
