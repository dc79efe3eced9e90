/*
 * Opens the section editor's dialogs on the caller's data and reports whether that data changed.
 * Blocks and bar groups share one route: FieldsOf reduces either to a set of pointers, and
 * EditPart loads a dialog through them and writes back after acceptance. The steel generators
 * collect parameters and then build on a copy through ApplySectionGenerator. EditSectionDialog
 * differs in that its dialog works on the caller's section directly.
 */
#include "section/SectionDialogs.h"

#include <exception>
#include <memory>

#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "records/MxSection.h"
#include "section/BlockDlg.h"
#include "section/BlockPolarDlg.h"
#include "section/SectionEditDlg.h"
#include "section/SteelBoxSecDlg.h"
#include "section/SteelPipeSecDlg.h"

namespace {

CMxDataMng* ModelOr(CMxDataMng* model) { return model ? model : g_pDataMng; }

// The part's values into a block dialog and back: a block's divisions,
// thickness and end points; a bar group's further integer, bar count, bar
// area and end points.
struct PartFields {
  // These point into the caller's part, so a PartFields must not outlive it. For an arc, yi and yj
  // are radii and zi and zj angles.
  int* first;
  int* second;
  double* thick;
  double* yi;
  double* yj;
  double* zi;
  double* zj;
  double* cy;
  double* cz;
  int* material;
  bool arc;
};

PartFields FieldsOf(CMxSecBlock& b) {
  return {&b.m_nNT, &b.m_nNW, &b.m_dThick, &b.m_dYi, &b.m_dYj, &b.m_dZi, &b.m_dZj, &b.m_dCy, &b.m_dCz,
          &b.m_nMaterial, b.IsArc()};
}

PartFields FieldsOf(CMxSecRebar& r) {
  // Filled by position, so the order has to follow PartFields: the bar count goes into second and
  // the bar area into thick.
  return {&r.m_nNW, &r.m_nCount, &r.m_dArea, &r.m_dY1, &r.m_dY2, &r.m_dZ1, &r.m_dZ2, &r.m_dCy, &r.m_dCz,
          &r.m_nMaterial, r.IsArc()};
}

bool EditPart(QWidget* parent, const PartFields& f, bool block, CMxDataMng* model) {
  if (f.arc) {
    CBlockPolarDlg dlg(parent);
    dlg.m_pModel = model;
    dlg.m_bBlock = block ? 1 : 0;
    dlg.m_nMaterial = *f.material;
    dlg.m_nFirst = *f.first;
    dlg.m_nSecond = *f.second;
    dlg.m_dR1 = *f.yi;
    dlg.m_dR2 = *f.yj;
    dlg.m_dTheta1 = *f.zi;
    dlg.m_dTheta2 = *f.zj;
    dlg.m_dCy = *f.cy;
    dlg.m_dCz = *f.cz;
    // Nothing has been written yet, so anything but acceptance leaves the part untouched.
    if (dlg.DoModal() != QDialog::Accepted) return false;
    *f.first = dlg.m_nFirst;
    *f.second = dlg.m_nSecond;
    *f.yi = dlg.m_dR1;
    *f.yj = dlg.m_dR2;
    *f.zi = dlg.m_dTheta1;
    *f.zj = dlg.m_dTheta2;
    *f.cy = dlg.m_dCy;
    *f.cz = dlg.m_dCz;
    *f.material = dlg.m_nMaterial;
    return true;
  }
  // The straight dialog is not given a centre, so the part keeps the one it has.
  CBlockDlg dlg(parent);
  dlg.m_pModel = model;
  dlg.m_bBlock = block ? 1 : 0;
  dlg.m_nMaterial = *f.material;
  dlg.m_nFirst = *f.first;
  dlg.m_nSecond = *f.second;
  dlg.m_dThick = *f.thick;
  dlg.m_dYi = *f.yi;
  dlg.m_dYj = *f.yj;
  dlg.m_dZi = *f.zi;
  dlg.m_dZj = *f.zj;
  if (dlg.DoModal() != QDialog::Accepted) return false;
  *f.first = dlg.m_nFirst;
  *f.second = dlg.m_nSecond;
  *f.thick = dlg.m_dThick;
  *f.yi = dlg.m_dYi;
  *f.yj = dlg.m_dYj;
  *f.zi = dlg.m_dZi;
  *f.zj = dlg.m_dZj;
  *f.material = dlg.m_nMaterial;
  return true;
}

// The first integer parameter names the kind of shape. Both the stored count and the vector are
// tested before it is read, so a section without parameters simply holds no shape.
bool HoldsShape(const CMxSection& section, int kind) {
  return section.m_nIntParamCount > 0 && !section.m_aIntParams.empty() && section.m_aIntParams[0] == kind;
}

}  // namespace

bool ApplySectionGenerator(CMxSection& section, bool keepParts, const std::function<void(CMxSection&)>& make) {
  auto work = std::make_unique<CMxSection>();
  work->Copy(section);
  if (!keepParts) work->ClearParts();
  try {
    make(*work);
  } catch (const std::exception& e) {
    vorn::CurrentPrompts().Message(e.what(), vorn::Buttons::ok, vorn::Icon::warning);
    return false;
  }
  // Reached only when make returned normally, so a half-built result never gets into the caller's
  // section.
  section.Copy(*work);
  return true;
}

bool EditBlockDialog(QWidget* parent, CMxSecBlock& block, CMxDataMng* model) {
  return EditPart(parent, FieldsOf(block), true, ModelOr(model));
}

bool EditBarGroupDialog(QWidget* parent, CMxSecRebar& rebar, CMxDataMng* model) {
  return EditPart(parent, FieldsOf(rebar), false, ModelOr(model));
}

bool EditSectionDialog(QWidget* parent, CMxSection& section, std::function<void()> edited) {
  CSectionEditDlg dlg(parent);
  dlg.m_pSection = &section;
  bool changed = false;
  // Captures locals by reference, which holds because exec() returns before they go out of scope.
  dlg.m_fnEdited = [&changed, &edited] {
    changed = true;
    if (edited) edited();
  };
  dlg.exec();
  // The dialog's result is ignored: edits go into the section at once, so even a rejected dialog
  // may have changed it.
  return changed;
}

bool RunSteelBoxDialog(QWidget* parent, CMxSection& section, int steelMaterial, CMxDataMng* model) {
  CSteelBoxSecDlg& dlg = CSteelBoxSecDlg::Instance();
  dlg.m_pModel = ModelOr(model);
  dlg.m_nSteelMaterial = steelMaterial;
  // Cleared on each call, so an earlier choice to add to the existing parts does not carry over.
  dlg.m_bAddToModel = 0;
  // The dialog's values are replaced only if the section holds a steel box; otherwise it opens
  // with those it already has.
  if (HoldsShape(section, kShapeSteelBox)) GetBoxParams(section, dlg.m_params);
  if (dlg.DoModal(parent) != QDialog::Accepted) return false;
  const SteelBoxParams params = dlg.m_params;
  return ApplySectionGenerator(section, dlg.m_bAddToModel != 0, [&](CMxSection& s) { MakeSteelBox(s, params); });
}

bool RunSteelPipeDialog(QWidget* parent, CMxSection& section, CMxDataMng* model) {
  CSteelPipeSecDlg& dlg = CSteelPipeSecDlg::Instance();
  dlg.m_pModel = ModelOr(model);
  if (HoldsShape(section, kShapeSteelCircle)) GetCircleParams(section, dlg.m_params);
  if (dlg.DoModal(parent) != QDialog::Accepted) return false;
  // The generator gets what MakerParams() returns, not the m_params loaded above.
  const SteelCircleParams params = dlg.MakerParams();
  return ApplySectionGenerator(section, dlg.m_bAddToModel != 0,
                               [&](CMxSection& s) { MakeSteelCircle(s, params); });
}
