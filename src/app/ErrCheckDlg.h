#pragma once
// The dialog "ｴﾗｰﾁｪｯｸ" (dialog 190) that an analysis run shows when the data
// check found anything: the numbers of fatal findings and warnings, and the
// choice to look at the list, to stop or to go on.
#include <QDialog>
#include <map>

class CMxDataMng;

class CErrCheckDlg : public QDialog {
  Q_OBJECT
 public:
  // What the user chose.
  enum Result { kShowList = 0, kStop = 1, kGoOn = 2 };
  // The controls: the two count boxes and the three buttons.
  static constexpr int kFatalBox = 1301;
  static constexpr int kWarningBox = 1036;
  static constexpr int kShowListButton = 1;
  static constexpr int kStopButton = 2;
  static constexpr int kGoOnButton = 3;

  explicit CErrCheckDlg(QWidget* parent = nullptr);

  // Shows the counts and runs the dialog; the choice is left in m_nResult.
  int DoModal();
  QWidget* Control(int id) const;

  int m_nResult = kStop;
  int m_nFatal = 0;
  int m_nWarning = 0;

 public slots:
  // Escape and the close box stop, as the stop button does.
  void reject() override;

 protected:
  bool event(QEvent* event) override;

 private:
  void CreateControls();
  void Choose(int result);

  std::map<int, QWidget*> m_controls;
};

// The check that opens an analysis run: runs the data check of the kind
// (1 static, 2 dynamic, 3 eigenvalue, 4 pushover) and, when it finds
// anything, asks in dialog 190. Looking at the list has the main frame run
// its data check of the kind, which shows the list. True when the run goes on.
bool PassDataCheckForRun(CMxDataMng& model, int kind, QWidget* parent);
