#include "support/LargeModel.h"

namespace bench {

void FillNodes(CNodesTable& table, int rows) {
  table.Clear();
  for (int i = 0; i < rows; ++i) {
    auto* node = new CMxNode();
    if (i % 10 == 9) {
      node->SetComment("橋脚 P" + std::to_string(i / 10));
    } else {
      node->m_nNo = i + 1;
      node->m_dX = 12.5 * (i % 400);
      node->m_dY = 0.25 * (i / 400);
      node->m_dZ = -3.75 + 0.001 * i;
    }
    table.AddRow(node);
  }
}

}  // namespace bench
