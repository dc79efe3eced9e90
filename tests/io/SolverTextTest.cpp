#include <gtest/gtest.h>

#include "io/SolverText.h"
#include "support/CardTestSupport.h"
#include "SmallModel.h"

namespace {

std::string Written(CMxDataMng& model, int mode) {
  CTextArchive ar;
  model.SerializeText(ar, mode);
  return ar.Text();
}

}  // namespace

TEST(SolverTextWrite, Dump) {
  for (int layout : {0, 1}) {
    LayoutScope scope(layout);
    for (int mode : {0, 1, 2, -1}) {
      CMxDataMng model;
      small_model::Fill(model);
      std::printf("layout %d mode %d:\n%s\n", layout, mode, Written(model, mode).c_str());
    }
  }
}
