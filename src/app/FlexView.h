#pragma once
// The spreadsheet view of one table of the model: a fixed title row, a fixed
// row-number column, one grid row per row slot, and help lines beside the
// last column. Only the visible cells are drawn, so a table of 65,536 rows
// scrolls as a table of ten does.
//
// Rows and columns count from 1 here (row 0 is the title row, column 0 the
// number column); the tables count their rows and columns from 0.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CellEdit.h"
#include "app/CommandTarget.h"
#include "tables/RowAnchor.h"

class CDataTable;
class CMxDataMng;
class CMxRecord;
class QPainter;

// What the find dialog hands back.
struct CFindRequest {
  std::string text;
  int direction = 1;  // 0 upward, 1 downward
  int exact = 0;
};

class CFlexView : public QAbstractScrollArea, public CCommandTarget, public CGotoErrorTarget {
  Q_OBJECT
 public:
  // The selected block, normalised: first row and column the smaller ones.
  struct Block {
    int r1, r2, c1, c2;
  };
  // What ClassifyInput finds in a typed text.
  enum InputKind { inputText = 0, inputValue = 1, inputSeries = 2 };

  static constexpr int kTextColumnFlags = 20;

  CFlexView(CMxDataMng& data, int tableId, QWidget* parent = nullptr);
  ~CFlexView() override;

  // Set by the window kind before OnInitialUpdate.
  void SetHelpLines(std::vector<std::string> lines) { m_aHelpLines = std::move(lines); }
  void SetTextColumn(int column);
  void SetRowLimit(int limit) { m_nRowLimit = limit; }

  // Finds the table, measures the font, builds the strips and takes a
  // pending jump target.
  void OnInitialUpdate();

  // The document's model changed outside this view (load, import, another
  // window): the scroll range follows the table and the grid is redrawn.
  void OnUpdate();

  // Layout and drawing.
  bool CreateGridFont(int pointSize, const QString& face);
  void UpdateScrollPage();
  void UpdateScrollRanges();
  bool GetCellRect(int row, int column, QRect& rect) const;
  bool HitTest(QPoint point, int& row, int& column) const;
  int GetColumnPixelWidth(int column) const;
  int GetFirstColumnOffset() const;
  bool HasTitleRow() const { return (m_nPaneFlags & kTitleRowShown) != 0; }
  bool HasNumberColumn() const { return (m_nPaneFlags & kNumberColumnShown) != 0; }
  void ShowTitleRow(bool show);
  void ShowNumberColumn(bool show);
  // The pane's place in the splitters of its frame: row and column from 0;
  // (0, 0) when the view is in no splitter.
  void GetPanePosition(int& row, int& column) const;
  bool IsFirstPane() const;
  int RowHeight() const { return m_nRowHeight; }
  int NumberColumnWidth() const { return m_nNumberWidth; }
  int RowsPerPage() const;
  // Wide enough for the number column, every column and the help lines.
  QSize sizeHint() const override;
  // Moves the cursor to the pending jump target; 0 when there is none.
  int GotoPendingError();
  void OnGotoError() override { GotoPendingError(); }

  // Cell editing.
  void BeginEdit(int row, int column, const std::string& text, CCellEdit::Opening opening);
  void EditCurrentCell();
  void StartEditWithChar(const QString& text);
  std::string GetCellText(int row, int column) const;
  // 1 when a cell changed, 0 when nothing did or no edit was under way (an
  // edit whose text is still the one it opened with writes nothing), -1
  // when the text was not taken: refused or cancelled (it stays in the
  // editor for correction), or its row deleted meanwhile (the edit is
  // dropped with a message). What asked for the commit stops on -1.
  int OnCellEditCommit();
  static int ClassifyInput(std::string_view text);
  int WriteText(const std::string& text);
  int WriteValue(const std::string& text, const std::string& number);
  // -1 when the series is refused or its question cancelled: nothing is written.
  int WriteSeries(const std::string& text, const std::string& number);

  // Clipboard, rows, history and find.
  // A cell's or the block's copied text: as shown, or exact (every digit held).
  std::string GetCellCopyText(int row, int column, bool exact) const;
  std::string GetBlockCopyText(bool exact) const;
  bool GetClipboardText(std::string& text) const;
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void PasteText(const std::string& text);
  void OnInsertRows();
  void OnDeleteRows();
  void OnEditUndo();
  void OnEditRedo();
  void OnEditFind();
  void OnFindNext();
  bool FindNext(bool upward);
  int FindText(const std::string& text, int& row, int& column, bool upward, bool exact) const;
  bool CanUndo() const;
  bool CanRedo() const;
  bool CanPaste() const;
  // The dialog that asks for a search; replaced by tests.
  std::function<bool(CFindRequest&)> findPrompt;

  // Commands by number, for the menus and the context menu. False when the
  // number is not a grid command.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;
  bool GetCommandState(int id, bool& enabled, bool& checked) const;

  // Cursor, selection and scrolling.
  int MoveCursorTo(int row, int column);
  int MoveCursorBy(int rowDelta, int columnDelta);
  int SetExtent(int rowExtent, int columnExtent);
  int ExtendBy(int rowDelta, int columnDelta);
  int SetScrollPosition(int firstRow, int firstColumn);
  int EnsureVisible(int row, int column);
  int EnsureCursorVisible() { return EnsureVisible(m_nCursorRow, m_nCursorColumn); }
  int ClickAt(QPoint point);
  int ClickCell(int row, int column);
  int ExtendTo(QPoint point, bool final);
  int ExtendToCell(int row, int column, bool final);
  int GetAutoScroll(QPoint point, bool& vertical) const;
  void OnVScroll(int action, int thumb = 0);
  void OnHScroll(int action, int thumb = 0);
  static void OnToggleEnterMove();
  static void OnWheelSpeed(int speed);

  CDataTable* Table() const { return m_pTable; }
  CCellEdit& CellEditor() { return m_edit; }
  const std::vector<std::string>& HelpLines() const { return m_aHelpLines; }
  int TableId() const { return m_nTableId; }
  int RowLimit() const { return m_nRowLimit; }
  int CursorRow() const { return m_nCursorRow; }
  int CursorColumn() const { return m_nCursorColumn; }
  int RowExtent() const { return m_nRowExtent; }
  int ColumnExtent() const { return m_nColumnExtent; }
  int FirstRow() const { return m_nFirstRow; }
  int FirstColumn() const { return m_nFirstColumn; }
  Block GetBlock() const;
  bool IsTextColumn(int column) const;
  int ColumnCount() const;
  const QFont& GridFont() const { return m_font; }
  // The colours of the grid, indexed as the drawing uses them.
  static constexpr int kColourCount = 18;
  const std::array<QColor, kColourCount>& Colours() const { return m_aColours; }

 signals:
  // The model was written through this view (the document's modified flag).
  void modelChanged();

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  static constexpr int kTitleRowShown = 1;
  static constexpr int kNumberColumnShown = 2;

  // Drawing.
  void RenderTitleStrip();
  void RenderRowStrip();
  void Draw3dFrame(QPainter& painter, int left, int top, int right, int bottom) const;
  void DrawPage(QPainter& painter) const;
  void DrawRowText(QPainter& painter, int y, int row, int firstColumn, int lastColumn) const;
  void DrawRowNumbers(QPainter& painter, int y) const;
  void DrawHelpLines(QPainter& painter, const QRect& rect) const;
  void InvertSelection(QPainter& painter, int dataLeft, int pageToWindow) const;
  int PageToWindow() const;
  int LastVisibleColumn(int pageToWindow) const;
  void Redraw();
  void Message(const std::string& text) const;

  // Editing and commands.
  int EffectiveRowLimit() const;
  // The last row the grid reaches: every row of the table and, below them,
  // empty rows down to the row limit, where typing adds rows.
  int LastUsableRow() const;
  void MoveAfterCommit(CCellEdit::Move move);
  void NotifyModified();
  void RunRowChange(const std::function<void()>& change);
  bool RefuseUnencodable(const std::string& text, const char* message) const;
  bool FollowEditedRow();
  int DropEditOfGoneRow();
  int DropUntouchedEdit();
  void KeepRefusedEdit();
  void ApplyHistoryStep(bool undo);
  // A cell about to be typed into: its table column (-1 the comment) and its text.
  struct TypedCell {
    int column;
    const std::string& text;
  };
  // What asking the cells about to be written found: a cell refused its text
  // (and a message said so), or whether any row would change.
  enum class CellsAsked { refused, unchanged, changing };
  CellsAsked AskTypedCells(int lastRow, const std::function<TypedCell(int row, int column)>& cellOf);
  int WriteCells(int lastRow, const std::function<TypedCell(int row, int column)>& cellOf);
  // A row of pasted text: the comment it sets ("" for none) and its cells.
  struct PastedRow {
    std::string comment;
    std::vector<std::string> cells;
  };
  std::vector<PastedRow> ReadPastedRows(const std::string& text, int column) const;
  void FillBlock(std::vector<PastedRow>& rows) const;
  void SpellPastedNumbers(std::vector<PastedRow>& rows, int column) const;
  CellsAsked AskPastedCells(const std::vector<PastedRow>& rows, int row, int column) const;
  void AfterRowCommand();
  void MoveToFound(const std::string& text, bool upward, bool exact);

  // Keys and mouse.
  bool HandleCommandKey(const QKeyEvent& event);
  bool HandleShiftKey(const QKeyEvent& event);
  bool HandlePlainKey(const QKeyEvent& event);
  static bool IsTabKey(const QKeyEvent& event);
  void FinishPlainKey();
  void FinishShiftKey();
  void PlaceEditor(int row, int column);
  QRect CursorCellInView() const;
  void DragScrollStep();
  void SyncScrollBars();
  void FollowPanePosition();
  void ApplyFirstRow(int row);
  void ApplyFirstColumn(int column);

  CMxDataMng& m_data;
  int m_nTableId;
  CDataTable* m_pTable = nullptr;

  // Font and geometry, measured by CreateGridFont.
  QFont m_font;
  int m_nPointSize = 100;  // tenths of a point
  QString m_strFace;
  int m_nCharWidth = 8;
  int m_nCharHeight = 16;  // one line of the drawn texts, fallback fonts included
  int m_nAscent = 12;      // from a line's top to its baseline
  int m_nHMargin = 2;
  int m_nVMargin = 2;
  int m_nNumberDigits = 6;
  int m_nNumberWidth = 0;
  int m_nRowHeight = 20;
  int m_nStripWidth = 0;
  std::vector<int> m_aColumnLeft;  // page x of column c's left edge, c = 1 .. count + 1
  std::array<QColor, kColourCount> m_aColours;
  QPixmap m_titleStrip;
  QPixmap m_rowStrip;

  int m_nFirstRow = 1;
  int m_nFirstColumn = 1;
  int m_nPaneFlags = kTitleRowShown | kNumberColumnShown;
  int m_nRowLimit = 0;
  int m_bDragging = 0;
  int m_nCursorColumn = 1;
  int m_nCursorRow = 1;
  int m_nColumnExtent = 0;
  int m_nRowExtent = 0;
  CCellEdit m_edit;
  // The block the pending edit was opened on; its commit goes there.
  struct EditTarget {
    int row = 1, column = 1, rowExtent = 0, columnExtent = 0;
  };
  EditTarget m_editTarget;
  // The row of the pending edit (or the slot, past the table's rows), held
  // through rows inserted or removed meanwhile by another pane or window.
  CRowAnchor m_editedRow;
  std::vector<std::string> m_aHelpLines;
  std::array<int, kTextColumnFlags> m_aTextColumn{};

  QTimer m_dragTimer;
  QPoint m_dragPoint;
  int m_nWheelRemainder = 0;
};
