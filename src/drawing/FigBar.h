#pragma once
// The display bar of the structure drawing: layers and labels, the node,
// element and shell selections, the load case and the load scale. The
// controls carry their numbers as object names ("1226", "1264", ...).
#include <QComboBox>
#include <QWidget>
#include <map>
#include <vector>

class QCheckBox;
class QLineEdit;

// The load-case list, refilled each time it drops down.
class CLoadCaseCombo : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void DroppingDown();

 protected:
  bool event(QEvent* event) override;
};

class CFigBar : public QWidget {
  Q_OBJECT
 public:
  struct Check {
    int id;
    const char* text;
    unsigned flag;  // the display flag it switches
  };
  // The eighteen check boxes.
  static const std::vector<Check>& Checks();

  explicit CFigBar(QWidget* parent = nullptr);

  QCheckBox* CheckBox(int id) const { return m_checks.at(id); }
  QLineEdit* m_pNodeFilter;     // 1264
  QLineEdit* m_pElementFilter;  // 1267
  QLineEdit* m_pShellFilter;    // 1268
  CLoadCaseCombo* m_pLoadCase;  // 1229
  QLineEdit* m_pLoadScale;      // 1263

 private:
  std::map<int, QCheckBox*> m_checks;
};
