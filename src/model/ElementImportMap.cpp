/*
 * Defines the one global element import map that the program shares.
 */
#include "model/ElementImportMap.h"

ElementImportMap g_ElementImportMap;
