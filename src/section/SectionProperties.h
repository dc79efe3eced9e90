#pragma once
// The section properties of the drawn items, for the information window.
#include "section/SectionInfo.h"

class CSecEditItemList;

// Everything but the pointer position, which stays 0.
SectionInfo ComputeSectionInfo(const CSecEditItemList& items);
