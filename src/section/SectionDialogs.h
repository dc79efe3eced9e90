#pragma once
// The dialogs of the section editor as its frame calls them. Each returns
// true when it changed what it was given; Cancel, or a generator that
// refuses its input (with a message), leaves it as it was.
#include <functional>

class CMxDataMng;
class CMxSecBlock;
class CMxSecRebar;
class CMxSection;
class QWidget;

// One block: the straight dialog, or the polar one for an arc block. The
// model's materials are listed (the model the program edits when none is given).
bool EditBlockDialog(QWidget* parent, CMxSecBlock& block, CMxDataMng* model = nullptr);
// One bar group, straight or on an arc.
bool EditBarGroupDialog(QWidget* parent, CMxSecRebar& rebar, CMxDataMng* model = nullptr);
// The list of the section's blocks and bar groups. `edited` runs after every
// change while the dialog is open, so that the caller's drawing follows.
bool EditSectionDialog(QWidget* parent, CMxSection& section, std::function<void()> edited = {});

// The steel generators. The caller first stores its drawn parts into the
// section: the box or pipe is added to them when the user asks for that,
// else it replaces them. The box takes the section's stored box values when
// it has them, and offers the plate parameters with the steel material
// `steelMaterial` (0: none).
bool RunSteelBoxDialog(QWidget* parent, CMxSection& section, int steelMaterial = 0, CMxDataMng* model = nullptr);
bool RunSteelPipeDialog(QWidget* parent, CMxSection& section, CMxDataMng* model = nullptr);

// Runs a generator on a copy of the section, its parts kept or cleared, and
// takes the copy only when the generator succeeded; a generator that throws
// has its message shown and leaves the section as it was.
bool ApplySectionGenerator(CMxSection& section, bool keepParts, const std::function<void(CMxSection&)>& make);
