#pragma once
// The integer card fields that a value of the model can overflow while no
// rule of the editors keeps it small: a number wider than its field would run
// into the next field, and the solver, or this program reading the file
// back, would take other values. The writers of the solver text ask here
// before they open their file, and write nothing when a value does not fit.
#include <string>

class CMxDataMng;

// The message that refuses the solver text of the mode (as
// CMxDataMng::SerializeText: 0 to 3, or -1 for the full export) in the
// current layout, naming the first value that does not fit its field; empty
// when every value fits.
std::string FindCardOverflow(CMxDataMng& model, int mode);
