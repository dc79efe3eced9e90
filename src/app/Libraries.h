#pragma once
// The waveform library "WaveList.zfc" and the material library "MatList.zml"
// beside the program: loaded at start, and written at each change.
#include <string>

#include "tables/FunctionsTable.h"
#include "tables/MaterialsTable.h"

namespace vorn {
class Prompts;
}

inline constexpr char kWaveLibraryFile[] = "WaveList.zfc";

// Loads both libraries from the directory (ending in "/"); a missing file is
// skipped, one that cannot be read is reported.
void LoadLibraries(const std::string& dir, vorn::Prompts& prompts);
// Why the library of the file stayed empty at start: the load failure, or ""
// when it loaded or had no file. The editors tell the user.
std::string LibraryProblem(const std::string& file);

// The first entry of the name, empty slots passed over; null when none. The
// index of the entry's slot goes to `index` when given.
template <class Table>
typename Table::RowType* FindLibraryEntry(const Table& library, const std::string& name, int* index = nullptr) {
  for (int i = 0; i < library.GetRowCount(); ++i) {
    if (auto* entry = library.At(i); entry && entry->GetComment() == name) {
      if (index) *index = i;
      return entry;
    }
  }
  return nullptr;
}

// Changes of one library entry, found by its name. Several programs may run
// at once over one library, so a change is written when it is made: the file
// in the directory (ending in "/") is read as it now stands, this change is
// applied to it and the file is replaced whole. The library in memory then
// holds what the file holds, the other programs' entries included. When the
// file cannot be read or written the change is reported and returns false;
// the file and the library stay as they were.
//
// The material goes over the first entry of its name, its number included,
// or is added with number 0.
bool PutLibraryMaterial(CMaterialsTable& library, const std::string& dir, const CMxMaterial& material,
                        vorn::Prompts& prompts);
// The first entry of the name goes; nothing changes when there is none.
bool RemoveLibraryMaterial(CMaterialsTable& library, const std::string& dir, const std::string& name,
                           vorn::Prompts& prompts);
// The first entry of the waveform's name, or a new one, takes the
// waveform's source settings (not its number or values).
bool PutLibraryWave(CFunctionsTable& library, const std::string& dir, const CMxWave& wave, vorn::Prompts& prompts);
