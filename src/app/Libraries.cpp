#include "app/Libraries.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "app/ProgramPaths.h"
#include "tables/FunctionsTable.h"
#include "tables/MaterialsTable.h"
#include "platform/FileFailure.h"
#include "platform/Prompts.h"

namespace {

struct Library {
  const char* file;
  bool LibraryState::*writable;
  std::function<bool(const std::string&)> load;  // false when the file does not open
  std::function<void(const std::string&)> save;
};

// In the order of loading and saving: waveforms first.
const Library kLibraries[] = {
    {kWaveLibraryFile, &LibraryState::waveWritable,
     [](const std::string& path) { return g_WaveLibrary.LoadLibrary(path); },
     [](const std::string& path) { g_WaveLibrary.SaveLibrary(path); }},
    {kMaterialLibraryFile, &LibraryState::materialWritable,
     [](const std::string& path) { return LoadMaterialLibrary(g_MaterialLibrary, path); },
     [](const std::string& path) { SaveMaterialLibrary(g_MaterialLibrary, path); }},
};

std::map<std::string, std::string>& Problems() {
  static std::map<std::string, std::string> problems;
  return problems;
}

}  // namespace

std::string LibraryProblem(const std::string& file) {
  const auto at = Problems().find(file);
  return at == Problems().end() ? std::string() : at->second;
}

LibraryState LoadLibraries(const std::string& dir, vorn::Prompts& prompts) {
  LibraryState state;
  for (const Library& library : kLibraries) {
    Problems().erase(library.file);
    try {
      library.load(dir + library.file);
    } catch (const std::exception& e) {
      state.*library.writable = false;
      Problems()[library.file] = e.what();
      prompts.Message(std::string(e.what()) + "\nこのライブラリのファイルは終了時にも書き換えません。",
                      vorn::Buttons::ok, vorn::Icon::warning);
    }
  }
  return state;
}

void SaveLibraries(const std::string& dir, const LibraryState& state, vorn::Prompts& prompts) {
  for (const Library& library : kLibraries) {
    if (!(state.*library.writable)) continue;
    const std::string path = dir + library.file;
    try {
      MakeFolder(dir);  // where it could not be made at the start, for the cause
      library.save(path);
    } catch (const std::exception& e) {
      prompts.Message(vorn::WithCause(path + " を保存できませんでした", vorn::FileFailureCause(e)), vorn::Buttons::ok,
                      vorn::Icon::warning);
    }
  }
}
