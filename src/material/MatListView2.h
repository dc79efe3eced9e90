#pragma once
// The left pane of the material editor: one row per material of the model,
// sorted by its text, where a material is picked, deleted with the Delete
// key, or found for a data-check finding.
#include <QListWidget>
#include <string>

class CChildMatFrame2;
class CMaterialsTable;
class CMxMaterial;

class CMatListView2 : public QListWidget {
  Q_OBJECT
 public:
  CMatListView2(CChildMatFrame2& frame, QWidget* parent = nullptr);
  ~CMatListView2() override;

  // "[%5d]* name" for a material with a unit weight, "[%5d]  name" without.
  static std::string RowText(const CMxMaterial& material);
  // The image of a material type.
  static int TypeImage(int type);

  void Refill();
  void RefillAndSelect(int position);
  // The document was changed elsewhere: refill, and tell the frame nothing is selected.
  void OnUpdate();
  // The material of the first selected row, or null (also when it has left the table).
  CMxMaterial* GetSelectedMaterial() const;
  // The first selected row's text and position, and the first material of the
  // number in that text; null with an empty text when no row is selected.
  CMxMaterial* GetSelectedItem(std::string& text, int& position) const;
  // Selects the row of the material the pending finding names.
  void OnGotoError();
  // Selects the material's row without choosing it; false when no row shows it.
  bool ShowSelected(const CMxMaterial* material);

  CChildMatFrame2& GetFrame() { return m_frame; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CMaterialsTable& Table() const;
  // The row's material while it is still a row of the table; null once it has gone.
  CMxMaterial* MaterialOf(const QListWidgetItem* item) const;
  void SelectRow(int row);
  // A material chosen is loaded into the frame's bars once their unregistered
  // work is let go; kept, the selection goes back to the row chosen before.
  void OnSelectionChanged();
  void SelectQuietly(int row);

  CChildMatFrame2& m_frame;
  // The row whose material the bars were loaded from, -1 none.
  int m_nChosenRow = -1;
  bool m_bQuiet = false;
};

// The list pane of the open material editor, the target of material jumps; null when none is open.
extern CMatListView2* g_pMatListView2;
