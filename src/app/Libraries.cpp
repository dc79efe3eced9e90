#include "app/Libraries.h"

#include <map>
#include <stdexcept>

#include "app/ProgramPaths.h"
#include "platform/FileFailure.h"
#include "platform/Prompts.h"

namespace {

// Each library's file and its reading and writing, in the order of loading: waveforms first.
bool Load(CFunctionsTable& library, const std::string& path) { return library.LoadLibrary(path); }
bool Load(CMaterialsTable& library, const std::string& path) { return LoadMaterialLibrary(library, path); }
void Save(CFunctionsTable& library, const std::string& path) { library.SaveLibrary(path); }
void Save(CMaterialsTable& library, const std::string& path) { SaveMaterialLibrary(library, path); }
const char* FileOf(const CFunctionsTable&) { return kWaveLibraryFile; }
const char* FileOf(const CMaterialsTable&) { return kMaterialLibraryFile; }

std::map<std::string, std::string>& Problems() {
  static std::map<std::string, std::string> problems;
  return problems;
}

template <class Table>
void LoadLibrary(Table& library, const std::string& dir, vorn::Prompts& prompts) {
  const char* file = FileOf(library);
  Problems().erase(file);
  try {
    Load(library, dir + file);
  } catch (const std::exception& e) {
    Problems()[file] = e.what();
    prompts.Message(std::string(e.what()) + "\nこのライブラリへの登録と削除はファイルを直すまでできません。",
                    vorn::Buttons::ok, vorn::Icon::warning);
  }
}

// Reads the file as it stands, applies the change, replaces the file and
// takes its rows into the library. The change returns why it cannot be
// made ("" when it is made); the file is then left alone.
template <class Table, class Change>
bool ChangeLibrary(Table& library, const std::string& dir, vorn::Prompts& prompts, Change change) {
  const std::string path = dir + FileOf(library);
  Table current;
  try {
    Load(current, path);
  } catch (const std::exception& e) {
    prompts.Message(e.what() + std::string("\nライブラリは変更されていません。"), vorn::Buttons::ok,
                    vorn::Icon::warning);
    return false;
  }
  if (const std::string refusal = change(current); !refusal.empty()) {
    prompts.Message(refusal, vorn::Buttons::ok, vorn::Icon::warning);
    return false;
  }
  try {
    MakeFolder(dir);  // the user's data folder is made when it is first used
    Save(current, path);
  } catch (const std::exception& e) {
    prompts.Message(vorn::WithCause(path + " を保存できませんでした", vorn::FileFailureCause(e)), vorn::Buttons::ok,
                    vorn::Icon::warning);
    return false;
  }
  library.TakeRowsOf(current);
  return true;
}

// The first entry of the name, or a new one added at the end; null when the
// library holds all it can.
template <class Table>
typename Table::RowType* EntryFor(Table& library, const std::string& name, bool* added) {
  using Row = typename Table::RowType;
  *added = false;
  if (Row* entry = FindLibraryEntry(library, name)) return entry;
  if (!library.CanHold(1)) return nullptr;
  auto* entry = new Row;
  library.AddRow(entry);
  *added = true;
  return entry;
}

}  // namespace

std::string LibraryProblem(const std::string& file) {
  const auto at = Problems().find(file);
  return at == Problems().end() ? std::string() : at->second;
}

void LoadLibraries(const std::string& dir, vorn::Prompts& prompts) {
  LoadLibrary(g_WaveLibrary, dir, prompts);
  LoadLibrary(g_MaterialLibrary, dir, prompts);
}

bool PutLibraryMaterial(CMaterialsTable& library, const std::string& dir, const CMxMaterial& material,
                        vorn::Prompts& prompts) {
  return ChangeLibrary(library, dir, prompts, [&](CMaterialsTable& current) -> std::string {
    bool added = false;
    CMxMaterial* entry = EntryFor(current, material.GetComment(), &added);
    if (!entry) return "材料をこれ以上登録できません";
    entry->Assign(&material);
    if (added) entry->m_nNo = 0;
    current.Touch();
    return "";
  });
}

bool RemoveLibraryMaterial(CMaterialsTable& library, const std::string& dir, const std::string& name,
                           vorn::Prompts& prompts) {
  return ChangeLibrary(library, dir, prompts, [&](CMaterialsTable& current) -> std::string {
    int index = -1;
    if (FindLibraryEntry(current, name, &index)) current.DeleteRows(index, 1, 1);
    return "";
  });
}

bool PutLibraryWave(CFunctionsTable& library, const std::string& dir, const CMxWave& wave, vorn::Prompts& prompts) {
  return ChangeLibrary(library, dir, prompts, [&](CFunctionsTable& current) -> std::string {
    bool added = false;
    CMxWave* entry = EntryFor(current, wave.GetComment(), &added);
    if (!entry) return "波形をこれ以上登録できません。";
    entry->CopySource(wave);
    current.Touch();
    return "";
  });
}
