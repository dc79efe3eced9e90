#pragma once
// A replacing import: the file is read into a new model first, and the open
// model gives up its contents for what was read only when the whole file has
// been read. A file that fails leaves the open model, its edit history
// included, as it was.
#include <functional>

#include "model/DataMng.h"

// Runs `read` on a new model that stands as `model` would after ClearAll; when it
// completes, empties `model` as ClearAll does and moves the rows and blocks
// read into it. Exceptions of `read` pass through with `model` untouched.
// Afterwards g_pDataMng points at `model`.
void ReadReplacing(CMxDataMng& model, const std::function<void(CMxDataMng&)>& read);
