#pragma once
// The frames of the material and waveform editors, as the window registry makes them.
class CZVornDoc;
class QMdiSubWindow;

QMdiSubWindow* CreateWaveEditorFrame(CZVornDoc& doc);
QMdiSubWindow* CreateMaterialEditorFrame(CZVornDoc& doc);
