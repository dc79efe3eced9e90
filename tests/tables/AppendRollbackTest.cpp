#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "records/MxTitle.h"
#include "tables/AppendRollback.h"
#include "tables/NodesTable.h"

namespace {

// A table of two rows and a title, with a rollback that keeps both, and a
// restore that fails as memory running short would.
struct Fixture {
  static int Fill(CNodesTable& table) {
    table.SetCell(0, 0, "1");
    table.SetCell(1, 0, "2");
    return table.GetRowCount();
  }
  Fixture() {
    title.m_strTitle = "before";
    rollback.Keep(title);
    rollback.OnFailure([] { throw std::bad_alloc(); });
    rollback.OnFailure([this] { ++laterRestores; });
  }
  void Change() {
    table.SetCell(4, 0, "5");
    title.m_strTitle = "after";
  }

  CNodesTable table;
  int rows = Fill(table);
  CMxTitle title;
  CAppendRollback rollback{{&table}};
  int laterRestores = 0;
};

}  // namespace

// A change that throws or says it does not stand is taken back whole, also
// when one of the restores fails: the others still run and that failure goes
// on (the taking back runs in no destructor, where a failure would end the
// program).
TEST(AppendRollback, AFailedChangeIsTakenBackWhenARestoreFailsToo) {
  {
    Fixture f;
    EXPECT_THROW(f.rollback.Run([&] {
      f.Change();
      throw std::runtime_error("stopped");
      return true;
    }),
                 std::bad_alloc);
    EXPECT_EQ(f.table.GetRowCount(), 2);
    EXPECT_EQ(f.title.m_strTitle, "before");
    EXPECT_EQ(f.laterRestores, 1);
  }
  {
    Fixture f;
    EXPECT_THROW(f.rollback.Run([&] {
      f.Change();
      return false;
    }),
                 std::bad_alloc);
    EXPECT_EQ(f.table.GetRowCount(), 2);
    EXPECT_EQ(f.title.m_strTitle, "before");
    EXPECT_EQ(f.laterRestores, 1);
  }
}

TEST(AppendRollback, AChangeThatStandsIsKeptOrRefusedAsItSays) {
  CNodesTable table;
  table.SetCell(0, 0, "1");
  CAppendRollback rollback({&table});
  int restores = 0;
  rollback.OnFailure([&] { ++restores; });
  EXPECT_FALSE(rollback.Run([&] {
    table.SetCell(3, 0, "4");
    return false;
  }));
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(restores, 1);
  EXPECT_TRUE(rollback.Run([&] {
    table.SetCell(3, 0, "4");
    return true;
  }));
  EXPECT_EQ(table.GetRowCount(), 4);
  EXPECT_EQ(restores, 1);
}
