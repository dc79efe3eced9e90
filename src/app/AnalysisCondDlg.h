#pragma once
// What the four analysis-condition dialogs share: the run button "解析開始...",
// the save-and-close button "解析データを保存して閉じる" (the default, so Enter
// presses it) and Cancel, the result they leave, and the keys held at the run
// button.
#include <QDialog>

class QBoxLayout;
class QFormLayout;
class QLineEdit;
class QPushButton;

class CAnalysisCondDlg : public QDialog {
  Q_OBJECT
 public:
  // Shows the members in the controls and the dialog; QDialog::Accepted when
  // left with one of the two run buttons.
  int DoModal();

  // 0 Cancel, 1 the run button, 3 the save-and-close button.
  int m_nResult = 0;
  // The keys held at the run button: 0 none, 1 Shift, 2 Ctrl. The
  // save-and-close button leaves 0.
  int m_nRunKeyState = 0;

 public slots:
  void reject() override;

 protected:
  CAnalysisCondDlg(QWidget* parent, const QString& title);
  bool event(QEvent* event) override;
  // Members into the controls.
  virtual void ShowFields() = 0;
  // Controls into the members; false (after a message) keeps the dialog open.
  virtual bool ReadFields() = 0;

  // The three buttons under the dialog's content; the run button shown or hidden.
  void AddButtons(QBoxLayout* layout, bool runVisible);
  QLineEdit* AddEdit(QFormLayout* form, int id, const QString& label);

 private:
  void OnRun();
  void OnSaveAndClose();
};
