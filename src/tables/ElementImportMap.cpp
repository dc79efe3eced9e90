#include "tables/ElementImportMap.h"

ElementImportMap g_ElementImportMap;
