#pragma once
// The solver input text as a file: written for one analysis type or as the
// full export, and read back into the model. The sections themselves are
// CMxDataMng::SerializeText and its writers.
#include <string>

#include "io/TextDispatch.h"
#include "model/DataMng.h"

// Writes the text of the mode (as CMxDataMng::SerializeText) through a
// temporary file that replaces the target only when complete. Returns the
// message for the user, empty on success; on failure an earlier file stays
// whole. A model with a value wider than its card field (FindCardOverflow,
// WriteCheckedSolverText) is refused, and the target is not touched.
std::string SaveSolverText(CMxDataMng& model, const std::string& path, int mode);

// Reads a solver text file into the model. Returns the message for the
// user, empty on success; a file that cannot be read, or that holds what no
// model may take, leaves the model as it was.
std::string LoadSolverText(CMxDataMng& model, const std::string& path, CMxDataMng::TextReadReport& report);

// The readers of a solver text into the model, in the order of the dispatch.
std::vector<TextReader> SolverTextReaders(CMxDataMng& model);
