#include "tables/ImportRuns.h"

#include <climits>

#include "tables/NodesTable.h"

bool IsMergedNode(int64_t node) {
  return node >= INT_MIN && node <= INT_MAX && g_NodeImportMap.IsMerged(static_cast<int>(node));
}
