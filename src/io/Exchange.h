#pragma once
// The exchange format of the two related analysis programs (".zdu", ".zfu")
// as a file. The sections themselves are CMxDataMng::SerializeExchange.
#include <string>

#include "model/DataMng.h"

// Writes the exchange file through a temporary file that replaces the target
// only when complete. Returns the message for the user, empty on success.
std::string SaveExchange(CMxDataMng& model, const std::string& path);

// Reads an exchange file into the model. Returns the message for the user, empty on
// success; a file that cannot be read leaves the model as it was.
std::string LoadExchange(CMxDataMng& model, const std::string& path);
