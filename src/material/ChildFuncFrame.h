#pragma once
// The waveform editor: a work waveform read from its text file through the
// new-waveform dialog or copied from the model or the library, shown as a
// value list and as a graph with its response spectrum, registered in the
// model's waveform table and in the waveform library, or deleted.
#include <QMdiSubWindow>
#include <QPointer>

#include "app/CommandTarget.h"
#include "app/WorkCopyOwner.h"
#include "records/MxWave.h"

class CDialogBar;
class CFuncListView;
class CFuncView;
class CNewWaveDlg;
class CZVornDoc;
class QSplitter;

class CChildFuncFrame : public QMdiSubWindow, public CCommandTarget, public CWorkCopyOwner {
  Q_OBJECT
 public:
  static constexpr int kWindowKind = 14;
  // The damping ratio a waveform's first spectrum is offered with.
  static constexpr double kDefaultDamping = 0.05;

  explicit CChildFuncFrame(CZVornDoc& doc, QWidget* parent = nullptr);
  ~CChildFuncFrame() override;

  CZVornDoc& Document() { return m_doc; }
  CDialogBar& Bar() { return *m_pBar; }
  CFuncListView& List() { return *m_pList; }
  CFuncView& Graph() { return *m_pGraph; }
  CMxWave& WorkWave() { return m_wave; }
  int DisplayMode() const { return m_nMode; }

  // The work waveform into the bar, the value list and the graph; reads its
  // file first when it holds no values.
  void ShowWave();
  void OnWaveSelected();
  void RefreshList(int index);

  // The new-waveform dialog: preset from the work waveform, and on OK applied
  // to it. A file that does not read with the dialog's settings is reported,
  // the work waveform stays as it was and the dialog stays open (false).
  void OnNewWave();
  void PresetNewWave(CNewWaveDlg& dlg);
  bool ApplyNewWave(const CNewWaveDlg& dlg);

  // True when the work waveform is registered.
  bool OnRegister();
  void OnDelete();
  void OnShowInput();
  void OnShowSpectrum();
  void OnNameDropDown();
  void OnNameSelChange(int index);
  void OnUnitSelChange();
  int UnitIndex() const;

  // Whether the work waveform, its number or its name differ from what was
  // last loaded or registered.
  bool HasUnregisteredWork();
  // Asks about the unregistered work; false when it is kept.
  bool LetGoOfWork();
  bool LetGoOfWorkCopies() override { return LetGoOfWork(); }
  // The model was replaced: no waveform, as in a new window.
  void OnModelReplaced();

  bool OnCommand(int id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;

 private:
  void CreateBar();
  void InitBar();
  void FillValueList();
  void ShowFields();
  void SetMode(int mode);
  std::string ShownState();
  void MarkRegistered() { m_strRegistered = ShownState(); }

  CZVornDoc& m_doc;
  CDialogBar* m_pBar = nullptr;
  CMxWave m_wave;
  int m_nMode = 0;
  QSplitter* m_pSplitter = nullptr;
  CFuncListView* m_pList = nullptr;
  CFuncView* m_pGraph = nullptr;
  bool m_bLibraryProblemShown = false;
  // ShownState when the waveform was last loaded or registered.
  std::string m_strRegistered;
};

// The open waveform editor, or null.
extern CChildFuncFrame* g_pFuncFrame;
