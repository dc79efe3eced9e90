#pragma once
// A dialog bar of an editor frame: labelled controls in a column, each found
// by its control id, as the editors' transfer tables name them.
#include <QComboBox>
#include <QScrollArea>
#include <QWidget>
#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// A record is registered under a number of 1 or more; an empty number field
// reads 0 and is refused with this message, which names the field.
std::string RefusedNumberMessage(std::string_view label);

// The balloon cells of the section drawing read a typed real as the grid
// does: a value that no card can carry ("1e999", "nan") is refused with this
// message, which names the field.
std::string RefusedRealMessage(std::string_view label);

// What the user can change in one control, as text: a line edit's or combo
// box's text, a check or radio button's state; "" for any other control.
std::string InputState(const QWidget& control);

// The width of a line edit that shows the text whole, frame and margins included.
int LineEditWidthFor(const QLineEdit& edit, const QString& text);

// The column at the side of an editor holding its bars, of which one shows at
// a time: as wide as the widest bar asks, each bar at least as tall as it
// asks, and scrolled when the frame is lower than the bar on show.
QScrollArea* NewBarColumn(const std::vector<QWidget*>& bars, QWidget* parent);

// A combo box that tells when its list is about to drop down.
class CDropDownCombo : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void droppedDown();

 protected:
  bool event(QEvent* event) override;
};

class CDialogBar : public QWidget {
  Q_OBJECT
 public:
  // A bar lays its controls out in a column, or in one line when `inLine`.
  CDialogBar(int resource, QWidget* parent = nullptr, bool inLine = false);

  int Resource() const { return m_nResource; }

  QLineEdit* AddEdit(int id, const char* label, bool readOnly = false);
  CDropDownCombo* AddCombo(int id, const char* label, bool editable);
  QPushButton* AddButton(int id, const char* text);
  // Radio buttons of one group share `group`; a title starts a new group box line.
  QRadioButton* AddRadio(int id, const char* text, QButtonGroup* group);
  QTreeWidget* AddList(int id, const char* label);
  void AddHeading(const char* text);
  // Puts the widgets added after it on one line (buttons side by side).
  void BeginRow();
  // Ends the line with its spare room, or gives that room to `stretched`.
  void EndRow(QWidget* stretched = nullptr);

  // The control of the id, or null when the bar has none.
  QWidget* Control(int id) const;
  bool Has(int id) const { return Control(id) != nullptr; }
  QLineEdit* Edit(int id) const;
  QComboBox* Combo(int id) const;
  QRadioButton* Radio(int id) const;
  QPushButton* Button(int id) const;

  // The text of an edit or of a combo's edit field; "" for no such control.
  std::string Text(int id) const;
  // Sets the text of an edit or of a combo's edit field (a text change).
  void SetText(int id, const std::string& text);
  // The fields as the editors read them (FieldExchange): a refused value
  // gives its message and the focus to its field, and false; the value stays.
  // A real edit shows the value (EditorRealText) and reads it back
  // unchanged while its text stays as shown.
  void SetReal(int id, double value);
  bool ReadReal(int id, double& value) const;
  // The same without a word, for a preview: false for a text that reads not.
  bool PeekReal(int id, double& value) const;
  // A whole number from low to high (empty reads 0); `outOfRange` is said
  // for a number outside them.
  bool ReadNumber(int id, int& value, int low = INT_MIN, int high = INT_MAX,
                  const std::string& outOfRange = {}) const;
  // A text that is stored: refused when the Shift-JIS code page cannot hold it.
  bool ReadText(int id, std::string& text) const;
  bool IsChecked(int id) const;
  void SetChecked(int id, bool on);
  void Enable(int id, bool on);
  // Everything the fields hold, as one text: equal texts, nothing changed.
  std::string FieldState() const;
  // Empties every field and choice, the first radio button of each group
  // checked, as the bar stands when made.
  void ClearFields();

 private:
  void Place(const char* label, QWidget* control);
  void Register(int id, QWidget* control);

  int m_nResource;
  QFormLayout* m_pForm;
  QWidget* m_pRow = nullptr;
  std::map<int, QWidget*> m_controls;
};
