#pragma once
// The inspection-point definition file (".chk") as a file. Its content is
// CMxDataMng::WriteInspectionFile.
#include <string>

#include "model/DataMng.h"

// Writes the file through a temporary file that replaces the target only
// when complete. Returns the message for the user, empty on success.
std::string SaveInspectionFile(CMxDataMng& model, const std::string& path);
