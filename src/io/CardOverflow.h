#pragma once
// The integer card fields that a value of the model can overflow while no
// rule of the editors keeps it small: a number wider than its field would run
// into the next field, and the solver, or this program reading the file
// back, would take other values. The writers of the solver text ask here
// before they open their file, and write every card under a check of its
// fields; a value that does not fit refuses the whole file.
#include <stdexcept>
#include <string>

class CMxDataMng;
namespace vorn {
class CTextArchive;
}

// The message that refuses the solver text of the mode (as
// CMxDataMng::SerializeText: 0 to 3, or -1 for the full export) in the
// current layout, naming the first value that does not fit its field and
// the long layout when that would hold the text; empty when every value fits.
std::string FindCardOverflow(CMxDataMng& model, int mode);

// The refusal of a text whose card field could not hold its value.
class CardOverflowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the solver text of the mode (CMxDataMng::SerializeText) with every
// integer and real field of every card checked against its width in the
// current layout. When a value did not fit, throws CardOverflowError at the
// end, naming the first such value and its place, and the long layout when
// that would hold the whole text; the caller then keeps nothing it wrote.
void WriteCheckedSolverText(CMxDataMng& model, vorn::CTextArchive& ar, int mode);
