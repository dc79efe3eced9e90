#pragma once
// The section editor (window kind 10, "特性"): the property list and the
// section drawing side by side, the bar of the property kind on show and
// the section tools, with a work record per kind that "登録" writes into the
// model and "削除" removes properties by.
#include <QMdiSubWindow>
#include <QPointer>
#include <array>
#include <string>

#include "app/CommandTarget.h"
#include "app/WorkCopyOwner.h"
#include "section/PropertyRegistration.h"
#include "section/SectionInfo.h"

class CMxDataMng;
class CPropertyBar;
class CSecListView;
class CSecView;
class CZVornDoc;
class QAbstractButton;
class QScrollArea;
class QSplitter;

class CChildSecFrame : public QMdiSubWindow, public CGotoErrorTarget, public CCommandTarget, public CWorkCopyOwner {
  Q_OBJECT
 public:
  explicit CChildSecFrame(CZVornDoc& doc, QWidget* parent = nullptr);
  ~CChildSecFrame() override;

  CZVornDoc& Document() { return m_doc; }
  CMxDataMng& Model();
  CSecView* View() const { return m_pView; }
  CSecListView* ListPane() const { return m_pList; }
  // The bar of an offered kind, null for another kind.
  CPropertyBar* Bar(int kind) const;
  QWidget* MainBar() const { return m_pMainBar; }
  // The scrolled column the property bars stand in.
  QScrollArea* BarColumn() const { return m_pBarColumn; }
  bool IsSelectTool() const;
  // The text of the fiber-section bar's material combo.
  std::string GetMaterialText() const;

  void InitBars();
  // Shows the bar of the kind chosen in the kind combo of the bar on show.
  void OnKindChange();
  // Shows the bar of an offered kind alone, its kind combo on the kind, and
  // makes it the kind that "登録" stores.
  void ShowKind(int kind);
  // Loads the property selected in the list into the bar of its kind, after
  // the question about an unregistered change of that bar.
  void LoadSelection();
  // Copies the row into its kind's work record and bar; the kind's row in
  // the kind table, or -1 for a kind without a bar.
  int FillBar(int kind, const CMxRecord& row);
  // Refills the list and selects the entry at the position (-1 none).
  void RefreshList(int position);
  // Selects the list's first entry with the number, which loads it; 0 when there is none.
  int SelectByNumber(int number);
  // The number registered, or -1.
  int RegisterProperty();
  void OnRegisterProperty();
  void OnDeleteProperty();
  void OnMaterialDropDown();
  void OnSteelBox();
  void OnSteelPipe();
  void OnEditSection();
  void OnSectionInfo();
  void OnSectionEdited();

  // From the drawing.
  void ShowSectionInfo(const SectionInfo& info);
  void ShowCursorPoint(double y, double z);
  const SectionInfo& Info() const { return m_Info; }
  // The section information window that "断面情報..." shows and hides; it
  // follows sectionInfoChanged.
  void SetInfoWindow(QWidget* window) { m_pInfoDlg = window; }
  QWidget* InfoWindow() const { return m_pInfoDlg; }
  void InvalidateRightPane();

  // Whether the fields of the kind's bar (and the fiber section's parts)
  // differ from what was last loaded or registered.
  bool HasUnregisteredWork(int kind);
  // Asks about the unregistered work of the kind (shown for the question);
  // false when it is kept.
  bool LetGoOfWork(int kind);
  // Every bar's unregistered work, the bar on show first.
  bool LetGoOfWorkCopies() override;
  // The model was replaced: every bar empty, as in a new window.
  void OnModelReplaced();

  void OnGotoError() override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;

  // The kind id of the bar on show.
  int m_nCurKind = 0;
  CSecWorkRecords m_Work;
  CMxSection& m_WorkSection = m_Work.section;

 public slots:
  // The list chose the property in a slot of a kind's table. A value typed
  // and refused, or the work of the bar kept at the question, undoes the choice.
  void LoadProperty(int tableKind, int row);

 signals:
  // The numbers of the section information window changed.
  void sectionInfoChanged(const SectionInfo& info);

 private:
  QWidget* MakeMainBar();
  bool CommitTypedValues();
  void LoadRow(int kind, const CMxRecord* row);
  void FillFiberSection(const CMxSection& row, CPropertyBar& bar);
  void FillGProperty(const CMxGProperty& row, CPropertyBar& bar);
  void FillScalar(const CMxScalar& row, CPropertyBar& bar);
  void FillNSpring(const CMxNSpring& row, CPropertyBar& bar);
  void FillRigid(const CMxRigid& row, CPropertyBar& bar);
  // The fields of a bar besides its reals, as typed.
  struct TypedFields {
    int number = 0;
    std::string comment;
    int choice = 0;  // the nonlinear spring's direction, the rigid's master node
  };
  // Every field of the bar on show into `typed` and the reals into the work
  // record; false, with the refused field's message, when one cannot be taken.
  bool ReadBar(CPropertyBar& bar, TypedFields& typed);
  int RegisterFiberSection(CPropertyBar& bar, const TypedFields& typed);
  int RegisterGProperty(CPropertyBar& bar, const TypedFields& typed);
  int RegisterScalar(CPropertyBar& bar, const TypedFields& typed);
  int RegisterNSpring(const TypedFields& typed);
  int RegisterRigid(const TypedFields& typed);
  int StoreAndRefresh();
  std::string MaterialComboText(int number);
  // What the kind's bar holds, with the fiber section's parts.
  std::string ShownState(int kind);
  // What the bar holds now is what is registered.
  void MarkRegistered(int kind);

  CZVornDoc& m_doc;
  QSplitter* m_pSplitter = nullptr;
  CSecView* m_pView = nullptr;
  CSecListView* m_pList = nullptr;
  std::array<CPropertyBar*, 17> m_KindBars{};
  QWidget* m_pMainBar = nullptr;
  QScrollArea* m_pBarColumn = nullptr;
  QAbstractButton* m_pSelectTool = nullptr;
  QPointer<QWidget> m_pInfoDlg;
  SectionInfo m_Info;
  // ShownState of each bar when it was last loaded or registered.
  std::array<std::string, 17> m_Registered;
  // Counts the list's choices, so that a jump knows whether it made one.
  int m_nChoices = 0;
};

// The open section editor; set while its drawing exists.
extern CChildSecFrame* g_pSecFrame;
