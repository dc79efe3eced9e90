// The element's property links read through the row classes they point to.
#include "records/MxElement.h"
#include "records/MxGSupport.h"
#include "records/MxGTruss.h"
#include "records/MxGap.h"
#include "records/MxGProperty.h"
#include "records/MxHSupport.h"
#include "records/MxNSpring.h"
#include "records/MxNsp2.h"
#include "records/MxPcCable.h"
#include "records/MxRbcks.h"
#include "records/MxRigid.h"
#include "records/MxScalar.h"
#include "records/MxSection.h"

namespace {

// The link set, with its number; 0 and null for none.
std::pair<int, CMxRecord*> FirstLink(const CMxElement& element) {
  // Number and row are taken together, so a caller can choose the row's class by the number before
  // it casts.
  const int link = element.GetBoundLink();
  return {link, element.GetPropertyLink(link)};
}

}  // namespace

// Each binder pairs a link number with the row class it stands for. The casts in GetAxisVector and
// GetPropertyNumber rely on that pairing, so a wrong constant here would make them read another
// class's fields.
void CMxElement::BindSection(CMxSection* row) { BindProperty(linkSection, row); }
void CMxElement::BindScalar(CMxScalar* row) { BindProperty(linkScalar, row); }
void CMxElement::BindNSpring(CMxNSpring* row) { BindProperty(linkNSpring, row); }
void CMxElement::BindGap(CMxGap* row) { BindProperty(linkGap, row); }
void CMxElement::BindGProperty(CMxGProperty* row) { BindProperty(linkGProperty, row); }
void CMxElement::BindNsp2(CMxNsp2* row) { BindProperty(linkNsp2, row); }
void CMxElement::BindPcCable(CMxPcCable* row) { BindProperty(linkPcCable, row); }
void CMxElement::BindRbcks(CMxRbcks* row) { BindProperty(linkRbcks, row); }
void CMxElement::BindRigid(CMxRigid* row) { BindProperty(linkRigid, row); }
void CMxElement::BindGTruss(CMxGTruss* row) { BindProperty(linkGTruss, row); }

void CMxElement::BindHSupport(CMxHSupport* row) {
  const int type = row ? row->m_nType : 0;
  // Types 1 to 3 map to three consecutive link numbers, so type 3 gives linkMovableBearing + 2;
  // those constants must stay adjacent and in type order. A null row or another type gives link 0.
  BindProperty(type >= 1 && type <= 3 ? linkMovableBearing + type - 1 : 0, row);
}

void CMxElement::BindGSupport(CMxGSupport* row) {
  const int type = row ? row->m_nType : 0;
  // The same mapping from linkPinRoller: type 2 gives linkPinRoller + 1.
  BindProperty(type >= 1 && type <= 3 ? linkPinRoller + type - 1 : 0, row);
}

void CMxElement::GetAxisVector(double& vx, double& vy, double& vz) const {
  auto [link, row] = FirstLink(*this);
  vx = vy = vz = 0.0;
  if (link == linkRigid) {
    // For a rigid link the vector is fixed and the row is not read.
    vx = vy = vz = 1.0;
  } else if (link == linkSection) {
    const auto* section = static_cast<const CMxSection*>(row);
    vx = section->m_dVx, vy = section->m_dVy, vz = section->m_dVz;
  } else if (row) {
    // Rows of the remaining links are cast to CMxProperty, so a class not derived from it needs
    // its own branch here and in GetPropertyNumber.
    const auto* property = static_cast<const CMxProperty*>(row);
    vx = property->m_dVx, vy = property->m_dVy, vz = property->m_dVz;
  }
}

int CMxElement::GetPropertyNumber() const {
  auto [link, row] = FirstLink(*this);
  if (!row) return 0;
  if (link == linkRigid) return static_cast<const CMxRigid*>(row)->m_nNo;
  if (link == linkSection) return static_cast<const CMxSection*>(row)->m_nNo;
  return static_cast<const CMxProperty*>(row)->m_nNo;
}

std::string CMxElement::GetPropertyName() const {
  const CMxRecord* row = FirstLink(*this).second;
  return row ? row->GetComment() : std::string();
}
