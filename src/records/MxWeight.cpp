/*
 * Stores the conditions block in a versioned archive and writes three of its numbers as a card.
 * The member lists below set the archive order, so changing one changes the file format. Serialize
 * picks the lists by the version number that leads the archive, while reading a card only steps
 * over its lines.
 */
#include "records/MxWeight.h"

#include "records/CardFormat.h"

namespace {

using R = CMxWeight;

// The archive of the current version.
const Fields<R> kStored = {&R::m_nEvaluation, &R::m_nInitialDisp, &R::m_dPierWeight, &R::m_dUpperWeight,
                           &R::m_nSafety,     &R::m_nGround,       &R::m_nRegion,     &R::m_dPeriod,
                           &R::m_nUnits,      &R::m_dPierHeight,   &R::m_nDeadLoadAxial, &R::m_nPushoverCase,
                           &R::m_dLoadFactor};
// Version 200: a real after the two weights that is no longer kept, and
// neither the pushover case nor the load factor.
const Fields<R> kStored200Head = {&R::m_nEvaluation, &R::m_nInitialDisp, &R::m_dPierWeight, &R::m_dUpperWeight};
const Fields<R> kStored200Tail = {&R::m_nSafety, &R::m_nGround,     &R::m_nRegion,
                                  &R::m_dPeriod, &R::m_nUnits,      &R::m_dPierHeight,
                                  &R::m_nDeadLoadAxial};
// One card line: the two weights, then the load factor. The other members are kept by the archive
// alone.
const LineLayout<R> kCard = {{&R::m_dPierWeight, &R::m_dUpperWeight, &R::m_dLoadFactor}};

}  // namespace

int CMxWeight::WriteCard(std::string& out) {
  out = m_strKeyword + "\n";
  WriteLineFields(*this, kCard, out);
  out += "\n";
  return 1;
}

int CMxWeight::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  // The data line is taken but not parsed.
  const BlockLine kind = ReadSkippingComments(ar, line);
  // 0 tells the caller that the block is over; 1 means a line was consumed, with the members
  // unchanged.
  return kind == BlockLine::end || kind == BlockLine::nextSection ? 0 : 1;
}

int CMxWeight::IsEmpty() {
  return m_dPierWeight == 0 && m_dUpperWeight == 0 && m_nSafety == 0 && m_nGround == 0 && m_nRegion == 0 &&
         m_dPierHeight == 0 && m_nPushoverCase == 0 && m_dLoadFactor == 0;
}

void CMxWeight::ResetDefaults() {
  m_dLoadFactor = 1.0;
  m_nUnits = 1;
  m_nEvaluation = m_nInitialDisp = 0;
  m_dPeriod = m_dPierWeight = m_dUpperWeight = 0;
  m_nGround = m_nSafety = m_nRegion = 0;
  m_dPierHeight = 0;
  m_nDeadLoadAxial = 0;
}

void CMxWeight::Serialize(vorn::CArchive& ar) {
  // Storing writes the current version; loading overwrites this local with the archive's own.
  int version = kVersion;
  ar.Serialize(version);
  if (ar.IsLoading() && version == 200) {
    SerializeFields(ar, *this, kStored200Head);
    // Read and dropped, so that the fields after it are taken from the right position.
    ar.ReadDouble();
    SerializeFields(ar, *this, kStored200Tail);
    // Version 200 holds neither member, so both are set here; otherwise values from before the
    // load would remain.
    m_dLoadFactor = 1.0;
    m_nPushoverCase = 0;
    return;
  }
  SerializeFields(ar, *this, kStored);
}
