/*
 * Derives the run-file names from the document path and writes them in code page 932, replacing
 * the file as a whole.
 */
#include "app/RunData.h"

#include "app/ProgramPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Codec.h"

std::string RunDataStem(const std::string& documentPath) {
  const size_t dot = documentPath.rfind('.');
  const size_t slash = documentPath.rfind('/');
  std::string stem = documentPath;
  // The dot counts only behind the last slash: "/a.b/model.fem" gives "/a.b/model", while
  // "/a.b/model" stays whole because its dot belongs to the folder.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
  return stem.empty() ? "NoName" : stem;
}

std::string RunDataText(const std::string& documentPath) {
  const std::string stem = RunDataStem(documentPath);
  std::string text;
  for (const std::string& line : {stem + ".dat", stem + ".ana", stem + ".out", documentPath, stem + ".ind.in"})
    text += line + "\r\n";
  return text;
}

void WriteRunData(const std::string& runDataPath, const std::string& documentPath) {
  // A folder that could not be made at the start is tried again, so that the
  // failure names its cause.
  if (const size_t slash = runDataPath.rfind('/'); slash != std::string::npos && slash > 0)
    MakeFolder(runDataPath.substr(0, slash));
  vorn::WriteFileAtomically(runDataPath, vorn::ToCp932(RunDataText(documentPath)));
}
