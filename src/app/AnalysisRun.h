#pragma once
// The run road from a checked model to the files of one solver run: the data
// check gate, the output-size question, the analysis file, the save of the
// document, the solver input, the auxiliary file, the batch file and last the
// scrambled copy. The program never starts the solver; the results command
// starts the post-processor.
#include <functional>
#include <string>

class CMxDataMng;

// The arguments of a run.
struct CRunRequest {
  std::string solver;        // executable name in the program directory, e.g. "quil3s.exe"
  std::string documentPath;  // the document's file; "" for a document never saved
  std::string analysisPath;  // "" to ask for the analysis file
  int type = 0;              // 0 static, 1 dynamic, 2 eigenvalue, 3 pushover
  int checkBeforeAnalysis = 1;
  CMxDataMng* model = nullptr;
  double loadFactor = 0.0;   // pushover only
};

// What a run asks of the program around it. The program's answers come from
// its dialogs (ProgramRunHooks); tests give their own.
struct RunHooks {
  // Runs the data check of the kind (the analysis type plus 1) and, when it
  // finds anything, lets the user choose; true when the run goes on.
  std::function<bool(CMxDataMng& model, int kind)> passDataCheck;
  // Saves the modified document to its file; false when it was not saved.
  std::function<bool()> saveDocument;
  // Edits the mail settings (dialog 260); false on Cancel.
  std::function<bool(std::string& subject, std::string& recipients)> editMailSettings;
  // The extra-command file whose lines a Shift run adds to the batch file.
  std::string extraCommandFile;
};

// How a run form ended.
struct RunOutcome {
  bool wroteInput = false;
  std::string inputPath;  // the solver input written
};

// The two forms of a run: the batch form, and the monitor form (Ctrl, when
// the monitor program is present), which leaves out the output-size question
// and the extra commands and empties the output file.
RunOutcome RunAnalysisBatch(const CRunRequest& request, const RunHooks& hooks);
RunOutcome RunAnalysisMonitor(const CRunRequest& request, const RunHooks& hooks);
// Chooses the form by the model's run-key state and, when the solver input
// was written, makes its scrambled copy.
void PrepareAnalysis(const CRunRequest& request, const RunHooks& hooks);

// The monitor program's path in the program directory; "" when it is absent.
std::string MonitorProgramPath();
// A program of the program directory by its name: the name, or for a name
// ending in ".exe" the name without it (a program built for this system),
// whichever exists; the name itself when neither does.
std::string ProgramFileIn(const std::string& directory, const std::string& name);

// The extra-command line with "%name%", "%subject%" and "%mail%" replaced, in
// that order.
std::string ExpandExtraCommand(std::string line, const std::string& stem, const std::string& subject,
                               const std::string& recipients);
// The analysis file proposed for a document: its path without extension, the
// direction of the pushover load factor ("_正方向", "_負方向") and ".dat".
std::string ProposedAnalysisFile(const std::string& documentPath, double loadFactor);

// The results command: starts the post-processor on the document's
// result-information file (the path without extension, then ".dat.in").
void ShowAnalysisResults(const std::string& documentPath);

// The extra-command file in the user's configuration directory.
std::string ExtraCommandFilePath();
