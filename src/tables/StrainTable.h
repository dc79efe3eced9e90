/*
 * Supplies the row class and three strings; the base does the rest.
 */
#pragma once
// The initial-strain table "/strain".
#include "tables/CreepTable.h"

class CStrainTable : public CCreepStrainTable<CMxStrain> {
 public:
  CStrainTable() : CCreepStrainTable("/strain", "\"STRAIN\"", "STRAIN") {}
};
