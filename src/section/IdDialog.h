#pragma once
// A dialog whose controls are known by their item numbers, as the templates
// number them, so that the code and the tests address them alike.
#include <QDialog>
#include <QString>
#include <map>

// The item numbers of the OK and cancel buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

class QDialogButtonBox;

class CIdDialog : public QDialog {
 public:
  using QDialog::QDialog;

  // The control of an item number; null for a number the dialog lacks.
  QWidget* Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
  }

 protected:
  // The one guard of the dialogs' handlers (platform/qt/Guarded.h).
  bool event(QEvent* event) override;
  // The buttons "OK" (the default) and "ｷｬﾝｾﾙ", bound to accept and reject.
  QDialogButtonBox* OkCancelButtons();

  template <class Widget>
  Widget* Add(int id, Widget* widget) {
    m_controls[id] = widget;
    widget->setObjectName(QString::number(id));
    return widget;
  }

 private:
  std::map<int, QWidget*> m_controls;
};
