#pragma once
// The work records of the section editor's five bars and their registration
// into the model's tables.
#include <functional>
#include <string>

#include "records/MxGProperty.h"
#include "records/MxNSpring.h"
#include "records/MxRigid.h"
#include "records/MxScalar.h"
#include "records/MxSection.h"

class CMxDataMng;
namespace vorn {
class Prompts;
}

// The copies the bars show and edit; they enter the model only by registration.
struct CSecWorkRecords {
  CMxSection section;
  CMxScalar scalar;
  CMxNSpring nspring;
  CMxGProperty gproperty;
  CMxRigid rigid;
};

// Copies a row of an offered kind into the work record of its kind; false for another kind.
bool LoadWorkRecord(CSecWorkRecords& work, int kind, const CMxRecord& row);
// Every work record as a new row of its kind.
void ClearWorkRecords(CSecWorkRecords& work);

// Makes the number free for the kind: a property of another kind that holds
// it is deleted after the question naming its list text (`itemText`). False
// when the user declines or the number cannot be resolved.
bool ClaimNumber(CMxDataMng& model, int number, int kind, const std::string& itemText, vorn::Prompts& prompts);

// Writes the work record of the kind into its table: over the row with its
// number after a question, else into a new row at the end. Elements are
// bound to the property rows afresh. The number, or -1 when nothing was written.
int StoreWorkRecord(CMxDataMng& model, int kind, CSecWorkRecords& work, vorn::Prompts& prompts);

// Deletes a property of any kind and binds the elements afresh; 0 when its table does not hold it.
int DeletePropertyRow(CMxDataMng& model, const CMxRecord* row, int kind);
