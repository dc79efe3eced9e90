#pragma once
// The section dialogs' tests: the application, scripted answers, a small
// model with materials, and the driving of modal dialogs from inside their
// event loop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "app/ShellTestSupport.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "section/IdDialog.h"
#include "support/NextModal.h"
#include "support/WindowInput.h"

inline std::string GrabPath(const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
  QDir().mkpath(dir);
  return (dir + QStringLiteral("/") + QString::fromStdString(name)).toStdString();
}

inline void AddMaterial(CMxDataMng& model, int number, int type, const char* name, double unitWeight = 0) {
  auto* material = new CMxMaterial;
  material->m_nNo = number;
  material->m_nType = type;
  material->m_dUnitWeight = unitWeight;
  material->SetComment(name);
  model.m_materials.AddRow(material);
}

// Runs `act` on the modal dialog that the next call opens, once it is shown.
inline void OnModal(std::function<void(CIdDialog&)> act,
                    std::source_location where = std::source_location::current()) {
  OnNextModal(
      [act](QWidget& window) {
        auto* dialog = dynamic_cast<CIdDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        // A test that fails half-way must not leave the dialog waiting for ever.
        QTimer::singleShot(10000, dialog, [dialog] {
          if (dialog->isVisible()) dialog->reject();
        });
        act(*dialog);
      },
      where);
}

inline QLineEdit* Edit(CIdDialog& dlg, int id) { return qobject_cast<QLineEdit*>(dlg.Control(id)); }
inline QComboBox* Combo(CIdDialog& dlg, int id) { return qobject_cast<QComboBox*>(dlg.Control(id)); }
inline std::string Text(CIdDialog& dlg, int id) { return Edit(dlg, id)->text().toStdString(); }

// A text typed over a box of the dialog.
inline void Type(CIdDialog& dlg, int id, const char* text) {
  ASSERT_TRUE(Edit(dlg, id)->isEnabled()) << id << " takes no keys";
  WindowInput::Retype(Edit(dlg, id), QString::fromUtf8(text));
}

inline void Click(CIdDialog& dlg, int id) {
  auto* button = qobject_cast<QAbstractButton*>(dlg.Control(id));
  ASSERT_NE(button, nullptr) << id;
  WindowInput::Click(button, QPoint(6, button->height() / 2));
}

inline std::vector<std::string> ComboTexts(QComboBox* combo) {
  std::vector<std::string> texts;
  for (int i = 0; i < combo->count(); ++i) texts.push_back(combo->itemText(i).toStdString());
  return texts;
}

// Scripted answers and the application, for each test of a fixture.
class SectionDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    vorn::SetCurrentPrompts(&m_prompts);
  }
  void TearDown() override {
    vorn::SetCurrentPrompts(nullptr);
    Settle();
  }

  vorn::ScriptedPrompts m_prompts;
};
