/*
 * Builds the editors' frames behind plain functions, so callers need only the QMdiSubWindow base.
 */
#include "material/EditorFrames.h"

#include "material/ChildFuncFrame.h"
#include "material/ChildMatFrame2.h"

QMdiSubWindow* CreateWaveEditorFrame(CZVornDoc& doc) { return new CChildFuncFrame(doc); }

QMdiSubWindow* CreateMaterialEditorFrame(CZVornDoc& doc) { return new CChildMatFrame2(doc); }
