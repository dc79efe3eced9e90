#pragma once
// The document: one analysis model, stored as a ".fem" file.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMxDataMng;
struct CRunRequest;
struct ImportOptions;

// The model was edited since it was loaded, created or saved; every editing
// window and dialog sets it. Drives the program's own questions.
extern int g_bModified;
// A solver input file was written since the model was loaded or created.
extern int g_bAnalysisSaved;
// The solver work-array sizes of the dynamic-analysis conditions.
extern int g_nSolverRealSize;
extern int g_nSolverIntSize;

// The path name of a document emptied by File/New: saving it asks for a name.
inline constexpr char kNewDocumentName[] = "新規";
// Said when a command has taken another model but a window could not show it.
inline constexpr char kModelNotShownText[] = "ﾌｧｲﾙは読み込みましたが、ｳｨﾝﾄﾞｳの表示を更新できませんでした。";
// Said, with their titles after it, of the windows closed because they could
// not follow the model.
inline constexpr char kWindowsClosedText[] = "新しいﾓﾃﾞﾙを表示できなかったため、次のｳｨﾝﾄﾞｳを閉じました。";

class CZVornDoc : public QObject {
  Q_OBJECT
 public:
  // A document with an empty model, or with a model read from a file.
  CZVornDoc();
  explicit CZVornDoc(std::unique_ptr<CMxDataMng> model);
  ~CZVornDoc() override;

  CMxDataMng& DataMng() { return *m_pDataMng; }

  // The analysis commands (app/AnalysisCommands.cpp): each edits its
  // conditions in a dialog and prepares the run of its analysis.
  void OnStaticAnalysis();
  void OnPushoverAnalysis();
  void OnDynamicAnalysis();
  void OnEigenAnalysis();
  void OnShowAnalysisResults();
  // Writes the files of the run with the program's dialogs.
  void PrepareAnalysis(const CRunRequest& request);
  // The document's file for a run; "" for a document never saved.
  std::string RunDocumentPath() const;

  // The file this document was read from or saved to; "" for a new document,
  // kNewDocumentName after File/New.
  const std::string& GetPathName() const { return m_strPathName; }
  // Sets the path and the title (the file name); for a file, also the
  // model's document path and directory.
  void SetPathName(const std::string& path);
  // The names SetPathName gives, made apart from the document, so that a
  // command that replaces the model makes them before it does.
  struct Names {
    std::string path, title, documentPath, documentDirectory, modelDirectory;
    bool isFile = false;
  };
  static Names NamesOf(const std::string& path);
  // Takes the names made; nothing here can fail. TitleChanged is left to the caller.
  void TakeNames(Names&& names) noexcept;
  const std::string& GetTitle() const { return m_strTitle; }
  void SetTitle(const std::string& title);
  // True when File/Save must ask for a name first.
  bool NeedsFileName() const;

  // The document's own modified mark (set only by the text import); beside
  // g_bModified it asks whether to save the document when it is closed, and
  // alone at exit.
  bool IsModified() const { return m_bDocModified; }
  void SetModifiedFlag(bool modified = true) { m_bDocModified = modified; }

  // Writes the ".fem" file through a temporary file; throws DocumentError
  // and leaves the old file whole when that fails.
  void Save(const std::string& path);
  // File/New on an open document: the model emptied in place, no question.
  void OnFileNew();
  // Every window of the document shows the model afresh.
  void UpdateAllViews();
  // Connect a part of a window to the signals that tell the windows of the
  // model: ModelReplaced (let go of the old model's rows) and ViewsNeedUpdate
  // (show the model). A plain connect on them would let a part that fails
  // hold back the windows after it.
  template <class Part, class Slot>
  void FollowReplacement(Part* part, Slot slot) {
    connect(this, &CZVornDoc::ModelReplaced, part, Follower(part, slot));
  }
  template <class Part, class Slot>
  void FollowUpdates(Part* part, Slot slot) {
    connect(this, &CZVornDoc::ViewsNeedUpdate, part, Follower(part, slot));
  }
  // Once the model was replaced and the names taken: every window lets go of
  // the old model and shows the new one, and the title follows. A window that
  // fails to follow (memory runs short) holds back no other: it is closed
  // after, and the closed windows are said by their titles. False when the
  // title could not follow.
  bool AnnounceReplacedModel() noexcept;
  // After a merging import: every window shows the changed model; one that
  // cannot holds back no other, and kModelNotShownText is said (its rows are
  // still the model's).
  void AnnounceChangedModel() noexcept;
  // A table was written through one of its windows: once the command is
  // over, every grid window and pane on that table shows it afresh.
  void NotifyTableChanged(int tableId);

  // File/Import and File/Export (app/ImportExport.cpp): the solver text, the
  // exchange formats and the inspection-point file, by the file kind "dat",
  // "zdu", "zfu" or "chk".
  void OnImportZdu();
  void OnImportZfu();
  void OnImportText();
  void OnExportZdu();
  void OnExportZfu();
  void OnExportText();
  void OnExportInspection();
  void ExportData(const std::string& kind, int mode = -1);
  // Replaces the model by the file's (no options, or bReplace) or merges it in.
  void ImportData(const std::string& kind, const ImportOptions* options);

  // The model dialogs of the document's commands and of the jump to a
  // finding; true when the dialog ended with OK.
  // Page 0 damping, 1 gravity, 2 propagation velocity.
  bool EditDynamicParameters(int page);
  // Analysis 0 static, 1 dynamic, 2 eigenvalue selects the tab.
  bool EditInitialState(int analysis);

  // The data version the document was created with.
  int m_nDataVersion;

 signals:
  void ViewsNeedUpdate();
  // The model's rows were replaced by other ones (File/New in place, a
  // replacing import): windows let go of what they hold of the old model.
  // ViewsNeedUpdate follows.
  void ModelReplaced();
  void TitleChanged();
  void TableChanged(int tableId);

 private:
  template <class Part, class Slot>
  auto Follower(Part* part, Slot slot);
  void AddFollower(QObject* part);
  // Tells the windows; true when no signal stopped partway.
  bool Announce(bool replaced, bool& titled) noexcept;
  // A part of a window told of the model while it is announced: one that
  // fails leaves its window behind, whose other parts are told no more.
  void Tell(QObject* part, const std::function<void()>& follow) noexcept;
  void LeaveBehind(QObject* part) noexcept;
  bool IsLeftBehind(QObject* part) const noexcept;
  // Closes the windows left behind and says them by their titles.
  void CloseLeftBehind() noexcept;

  std::unique_ptr<CMxDataMng> m_pDataMng;
  std::string m_strPathName;
  std::string m_strTitle;
  bool m_bDocModified = false;
  std::vector<int> m_aChangedTables;  // written since the command began
  bool m_bAnnouncing = false;
  std::vector<QPointer<QObject>> m_aFollowers;
  // The windows that failed to follow the model being announced, with room
  // for every follower, so that noting one never allocates.
  std::vector<QObject*> m_aLeftBehind;
};

template <class Part, class Slot>
auto CZVornDoc::Follower(Part* part, Slot slot) {
  AddFollower(part);
  return [this, part, slot] {
    if (m_bAnnouncing)
      Tell(part, [&] { std::invoke(slot, part); });
    else
      std::invoke(slot, part);
  };
}
