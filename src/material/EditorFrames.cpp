#include "material/EditorFrames.h"

#include "material/ChildFuncFrame.h"

QMdiSubWindow* CreateWaveEditorFrame(CZVornDoc& doc) { return new CChildFuncFrame(doc); }
