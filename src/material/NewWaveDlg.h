#pragma once
// The dialog "新規波形": where a waveform comes from (number, name, scale,
// time step, file, first line and the layout of the file), with a preview
// of the file's lines under a character ruler.
#include <QDialog>
#include <functional>
#include <string>

class CDialogBar;
class QTreeWidget;

class CNewWaveDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxNumber = 100000;
  static constexpr char kRuler[] =
      "----5---10---15---20---25---30---35---40---45---50---55---60---65---70---75---80---85---90---95--100";

  explicit CNewWaveDlg(QWidget* parent = nullptr);

  double m_dTimeStep = 0;
  std::string m_strFile;
  int m_nNumber = 0;
  std::string m_strName;
  int m_nColumns = 0;
  int m_nWidth = 0;
  double m_dScale = 0;
  int m_nStartLine = 0;
  std::string m_strRanges;
  std::string m_strDelimiter;
  int m_nTimeChoice = -1;  // 0 the time step given, 1 times read from the file
  int m_nFormat = -1;      // 0 delimiter, 1 fixed fields, 2 column ranges; -1 none

  CDialogBar& Controls() { return *m_pControls; }
  QTreeWidget& Preview() { return *m_pPreview; }

  // Members into the controls, or the controls into the members (false,
  // with a message, when a field does not read or lies outside its range).
  bool UpdateData(bool save);
  void OnChooseFile();
  // Shows the file's lines; -1 when it cannot be read, else the line count + 1.
  int PreviewFile(const std::string& path);

  // Reads the file with the dialog's settings on OK; the dialog closes only
  // when it returns true.
  void SetReader(std::function<bool(const CNewWaveDlg&)> reader) { m_reader = std::move(reader); }
  void accept() override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void EnableControls();
  void ShowError();

  CDialogBar* m_pControls;
  QTreeWidget* m_pPreview;
  bool m_bInitialized = false;
  std::function<bool(const CNewWaveDlg&)> m_reader;
};
