#pragma once
// The import dialog of the solver-text import (dialog 219): replace the model
// or merge the file into it, with placement, renumbering, duplicate removal
// and the choice of materials and element properties.
#include <QDialog>
#include <map>

#include "io/ImportMerge.h"

class CImportDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CImportDlg(QWidget* parent = nullptr);

  // The control of a dialog item number (1464 "編集中のデータを削除する", ...).
  QWidget* Control(int id) const;

  // The dialog's fields: set before it is shown, read after OK.
  ImportOptions m_options;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // OK: the fields take the controls' values; an edit that holds no number
  // keeps the dialog open.
  void accept() override;

 private:
  void OnInitDialog();
  // Controls to fields (save) or fields to controls; false when an edit's
  // text is not a number.
  bool DoDataExchange(bool save);
  void ExchangeChecks(bool save);
  void EnableControls();
  void OnClickCheck(int id);
  void OnClickRadio(int id);

  std::map<int, QWidget*> m_controls;
  bool m_bInitialised = false;
};
