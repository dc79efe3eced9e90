#pragma once
// The application: start-up and shut-down, the one open document, the
// version gate every file passes to be opened, the recent-file list and the
// user's settings.
#include <QObject>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>


class CMainFrame;
class CZVornDoc;
class QMdiSubWindow;
class QPrinter;
class QTranslator;

namespace vorn {
class Settings;
}

// The path of the document most recently opened or saved; "" until then.
extern std::string g_strLastPath;

class CZVornApp : public QObject {
  Q_OBJECT
 public:
  // Where the program keeps its files.
  struct Directories {
    std::string program;   // the directory of the program file
    std::string userData;  // used for the libraries and "run.dat" when the program's is not writable
  };

  explicit CZVornApp(vorn::Settings& settings);
  ~CZVornApp() override;

  // Gives the running application the names its settings and files are
  // kept under.
  static void NameApplication();

  // Loads Qt's own Japanese texts (the standard buttons and dialogs), reads
  // the settings, creates the main window, opens the document named on the
  // command line (or a new one) and loads the libraries. False ends the program.
  bool InitInstance(const QStringList& arguments, const Directories& directories);
  // Writes the settings; returns the exit code.
  int ExitInstance();

  // Opens a document file through the version gate; null when the file is
  // refused or cannot be read, the open document then stays as it was.
  CZVornDoc* OpenDocumentFile(const std::string& path);
  // Asks before the program ends; false to stay.
  bool SaveAllModified();

  CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
  CZVornDoc* GetDocument() const { return m_pDoc.get(); }
  const std::vector<std::string>& RecentFiles() const { return m_recentFiles; }

  // The framework's file commands. File/New asks the save question of an
  // edited model; then it empties the open document in place, or makes a
  // new one.
  void OnFileNew(bool inPlace = false);
  void OnFileOpen();
  void OnFileClose();
  void OnFileSave();
  void OnFileSaveAs();
  void OnFilePrintSetup();
  void OpenRecentFile(int index);
  void OnAppAbout();

  // Closes every window of the document and the document, asking nothing;
  // its edits go with it.
  void CloseDocument();
  // Whether the child window may close: the questions about its unregistered
  // work copies, then the save question when it is the document's last
  // window and the model was edited.
  bool CanCloseFrame(QMdiSubWindow* frame);
  // The last window of the document has gone: the document goes with it.
  void OnLastFrameClosed();
  // The printer shared by printer setup and printing.
  QPrinter& Printer();

 private:
  void LoadQtTranslations();
  // Installs the document and shows it in a node grid window.
  void ShowDocument(std::unique_ptr<CZVornDoc> doc);
  // The editors' questions before their unregistered work copies go with the
  // document; false when one is kept.
  bool LetGoOfDocumentsWorkCopies();
  // The question whether to save the document before it goes: asked when its
  // own modified mark is set, or with anyEdit also after any edit of the model.
  bool SaveModified(bool anyEdit);
  bool DoSave(bool askName);
  void AddToRecentFiles(const std::string& path);
  void ReadRecentFiles();
  void WriteRecentFiles();

  vorn::Settings& m_settings;
  std::unique_ptr<CMainFrame> m_pMainFrame;
  std::unique_ptr<CZVornDoc> m_pDoc;
  std::unique_ptr<QPrinter> m_pPrinter;
  std::unique_ptr<QTranslator> m_pQtTranslator;
  std::vector<std::string> m_recentFiles;
  int m_nNewDocuments = 0;
  bool m_bClosingDocument = false;
};
