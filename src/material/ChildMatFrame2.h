#pragma once
// The material editor: the top bar with the fields every material has, one
// bar per material model (one shown at a time), the material list and the
// graph pane. The frame keeps no material of its own: it reads a fresh one
// from the bars whenever it needs the edited material.
#include <QMdiSubWindow>
#include <array>
#include <string>

#include "app/CommandTarget.h"
#include "app/WorkCopyOwner.h"
#include "material/MaterialModels.h"

class CDialogBar;
class CMatListView2;
class CMatView2;
class CMxMaterial;
class CZVornDoc;
class QSplitter;

class CChildMatFrame2 : public QMdiSubWindow, public CCommandTarget, public CGotoErrorTarget, public CWorkCopyOwner {
  Q_OBJECT
 public:
  static constexpr int kWindowKind = 16;

  explicit CChildMatFrame2(CZVornDoc& doc, QWidget* parent = nullptr);
  ~CChildMatFrame2() override;

  CZVornDoc& Document() { return m_doc; }
  CDialogBar& TopBar() { return *m_pTopBar; }
  CDialogBar& ModelBar(int index) { return *m_aModelBars[index]; }
  CMatListView2& List() { return *m_pList; }
  CMatView2& Graph() { return *m_pGraph; }
  // The model bar shown, or null.
  CDialogBar* VisibleModelBar() const;

  static int IndexOfModel(int type) { return IndexOfMaterialModel(type); }
  static int ModelOfIndex(int index) { return MaterialModelType(index); }
  void SelectModelInCombo(int type);
  // Shows the bar of the type's model; false (with a message) when the type has none.
  bool ShowModelBar(int type);
  void LoadBars(const CMxMaterial& material, bool withNumber);
  // The fields of the top bar (but the number) and of the chosen model's bar
  // into the material. Told (`tell`), a field that cannot be taken, a missing
  // model or an E without meaning gives its message and false; quiet (the
  // graph's preview), a field that reads not counts 0.
  bool ReadBars(CMxMaterial& material, bool tell);

  void UpdateStiffness();
  void OnModelChange();
  // True when the bars' material is registered (or was already).
  bool OnRegister();
  void OnDelete();
  int OnMaterialSelected(CMxMaterial* material);
  int OnDeleteMaterial(CMxMaterial* material);
  int OnInitFrame();
  void RefreshListAndSelect(int position);

  void OnLibraryDropDown();
  void OnLibrarySelect(int index);
  void OnLibraryRegister();
  void OnLibraryDelete();

  // Whether the bars differ from what was last loaded or registered.
  bool HasUnregisteredWork() const;
  // Asks about the bars' unregistered work; false when it is kept.
  bool LetGoOfWork();
  bool LetGoOfWorkCopies() override { return LetGoOfWork(); }
  // The model was replaced: the bars empty, as in a new window.
  void OnModelReplaced();

  void OnGotoError() override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;

 private:
  void CreateTopBar();
  CDialogBar* CreateModelBar(const MaterialModel& model);
  void RefreshGraph();
  // What the top bar and the bar on show hold.
  std::string ShownState() const;
  void MarkRegistered() { m_strRegistered = ShownState(); }

  CZVornDoc& m_doc;
  CDialogBar* m_pTopBar = nullptr;
  std::array<CDialogBar*, kMaterialModelCount> m_aModelBars{};
  QSplitter* m_pSplitter = nullptr;
  CMatListView2* m_pList = nullptr;
  CMatView2* m_pGraph = nullptr;
  bool m_bLibraryProblemShown = false;
  // ShownState when the bars were last loaded or registered.
  std::string m_strRegistered;
};

// The open material editor, or null.
extern CChildMatFrame2* g_pMatFrame2;
