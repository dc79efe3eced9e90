#pragma once
// Model dialogs driven as a user does: an action runs on the dialog once it
// is shown modally, fields are typed into, buttons and tabs clicked, and a
// picture of each dialog is saved under the build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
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
#include "support/NextModal.h"
#include "support/InputMethod.h"

// Runs the action on the dialog of the class once it shows. Looked for
// until then, or until the test ends, which fails when it never came: the
// keys and clicks sent before it shows run the event loop.
template <class Dlg>
void WhenShown(std::function<void(Dlg&)> action, std::source_location where = std::source_location::current()) {
  dialog_wait::Begin(
      []() -> QWidget* {
        Dlg* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* dlg = qobject_cast<Dlg*>(w); dlg && dlg->isVisible()) shown = dlg;
        return shown;
      },
      [action](QWidget& shown) {
        // The keyboard reaches it once the window system has made it the
        // window with the keyboard. (A dialog counts as active while the
        // window it stands over is, so that is not waited for.)
        EXPECT_TRUE(QTest::qWaitFor([&shown] { return QGuiApplication::focusWindow() == shown.windowHandle(); }));
        action(static_cast<Dlg&>(shown));
      },
      where, 10);
}

template <class Widget = QWidget>
Widget* Child(QWidget& parent, const char* name) {
  auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

inline void Press(QWidget& dlg, const char* button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  WindowInput::Click(Child<QPushButton>(dlg, button), {-1, -1}, Qt::LeftButton, modifiers);
}

// Replaces the text of an edit field (or of an editable combo box) by typing.
inline void Type(QWidget& dlg, const char* name, const QString& text) {
  QWidget* w = Child(dlg, name);
  QLineEdit* edit = qobject_cast<QLineEdit*>(w);
  if (!edit) edit = qobject_cast<QComboBox*>(w)->lineEdit();
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  WindowInput::Retype(edit, ascii ? text : QString());
  if (!ascii) InputMethod::Commit(text);  // Japanese comes committed by the input method
}

// Chooses an entry of a list box as a person does: a click opens its list,
// a window of its own, and keys pick the entry.
inline void Choose(QWidget& dlg, const char* name, int index) {
  WindowInput::Click(Child<QComboBox>(dlg, name));
  QWidget* list = QApplication::activePopupWidget();
  ASSERT_NE(list, nullptr) << name;
  WindowInput::Key(list, Qt::Key_Home);
  for (int i = 0; i < index; ++i) WindowInput::Key(list, Qt::Key_Down);
  WindowInput::Key(list, Qt::Key_Return);
}

inline QString FieldText(QWidget& dlg, const char* name) {
  QWidget* w = Child(dlg, name);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  return qobject_cast<QComboBox*>(w)->currentText();
}

// Clicks a check box or radio button on its mark.
inline void ClickMark(QWidget& dlg, const char* name) {
  auto* button = Child<QAbstractButton>(dlg, name);
  WindowInput::Click(button, QPoint(6, button->height() / 2));
}

inline bool Checked(QWidget& dlg, const char* name) { return Child<QAbstractButton>(dlg, name)->isChecked(); }

inline void ClickTab(QWidget& dlg, int tab) {
  auto* tabs = Child<QTabBar>(dlg, "tabs");
  WindowInput::Click(tabs, tabs->tabRect(tab).center());
}

inline void SaveGrab(QWidget& dlg, const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
  QDir().mkpath(dir);
  EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/") + QString::fromStdString(name)));
}

class DlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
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
