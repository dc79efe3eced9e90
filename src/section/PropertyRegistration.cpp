/*
 * Moves property records between the model and the work copies that the bars edit. LoadWorkRecord
 * copies a row out and StoreWorkRecord writes it back over the row with its number or into a new
 * one. Store looks only in the table of its own kind, so ClaimNumber has to run first to remove a
 * holder of the number in another table. After a change to the rows the model's properties are
 * bound again.
 */
#include "section/PropertyRegistration.h"

#include <memory>

#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "section/PropertyKinds.h"
#include "section/PropertyList.h"

namespace {

void CopyRow(CMxSection& to, const CMxSection& from) { to.Copy(from); }
// The whole row, the spare reals too: a round trip through the bar must not lose them.
void CopyRow(CMxGProperty& to, const CMxGProperty& from) { HistoryCopy(to, from); }
// The general case; the two plain overloads above win for their own types.
template <class Row>
void CopyRow(Row& to, const Row& from) {
  to.Copy(from);
}

// The cast is unchecked: the kind given to LoadWorkRecord must be that of the row.
template <class Row>
bool Load(Row& work, const CMxRecord& row) {
  CopyRow(work, static_cast<const Row&>(row));
  return true;
}

template <class Table, class Row>
int Store(CMxDataMng& model, Table& table, const Row& work, vorn::Prompts& prompts) {
  const int number = work.m_nNo;
  Row* target = table.FindByNumber(number);
  if (target) {
    // Declining leaves the table as it was and returns -1.
    if (prompts.Message("登録済のﾃﾞｰﾀを書き換えてもよろしいですか?", vorn::Buttons::okCancel, vorn::Icon::question) !=
        vorn::Answer::ok)
      return -1;
  } else {
    // The pointer owns the new row until AddRow accepts it, so a full table frees it on return.
    // After that release hands it to the table.
    auto row = std::make_unique<Row>();
    if (!table.AddRow(row.get())) {
      prompts.Message("表がいっぱいで登録できません。", vorn::Buttons::ok, vorn::Icon::warning);
      return -1;
    }
    target = row.release();
  }
  CopyRow(*target, work);
  table.Touch();
  // Elements may refer to a number that has just gained a row, so binding follows the copy, when
  // the number is in place.
  model.BindProperties();
  return number;
}

}  // namespace

bool LoadWorkRecord(CSecWorkRecords& work, int kind, const CMxRecord& row) {
  switch (kind) {
    case kKindSection: return Load(work.section, row);
    case kKindGProperty: return Load(work.gproperty, row);
    case kKindScalar: return Load(work.scalar, row);
    case kKindNSpring: return Load(work.nspring, row);
    case kKindRigid: return Load(work.rigid, row);
    default: return false;
  }
}

void ClearWorkRecords(CSecWorkRecords& work) {
  CopyRow(work.section, CMxSection());
  CopyRow(work.gproperty, CMxGProperty());
  CopyRow(work.scalar, CMxScalar());
  CopyRow(work.nspring, CMxNSpring());
  CopyRow(work.rigid, CMxRigid());
}

bool ClaimNumber(CMxDataMng& model, int number, int kind, const std::string& itemText, vorn::Prompts& prompts) {
  const PropertyRef found = ResolvePropertyNumber(model, number);
  // A holder of the same kind is no obstacle here, because Store asks about overwriting it.
  if (!found.row || found.kind == kind) return true;
  if (prompts.Message("断面 " + itemText + " を上書きしてよろしいですか?", vorn::Buttons::okCancel,
                      vorn::Icon::information) != vorn::Answer::ok)
    return false;
  DeletePropertyRow(model, found.row, found.kind);
  return true;
}

int StoreWorkRecord(CMxDataMng& model, int kind, CSecWorkRecords& work, vorn::Prompts& prompts) {
  switch (kind) {
    case kKindSection: return Store(model, model.m_sections, work.section, prompts);
    case kKindGProperty: return Store(model, model.m_gproperty, work.gproperty, prompts);
    case kKindScalar: return Store(model, model.m_scalar, work.scalar, prompts);
    case kKindNSpring: return Store(model, model.m_nspring, work.nspring, prompts);
    case kKindRigid: return Store(model, model.m_rigid, work.rigid, prompts);
    default: return -1;
  }
}

int DeletePropertyRow(CMxDataMng& model, const CMxRecord* row, int kind) {
  const int removed = RemoveProperty(model, row, kind);
  // Nothing is bound again when no row was removed.
  if (removed) model.BindProperties();
  return removed;
}
