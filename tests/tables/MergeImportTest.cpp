// The merge import of generated rows: matched and renumbered as series.
// Small random models are checked against the import done item by item (the
// nodes and elements expanded, every imported node measured against every
// existing one); rows of two thousand million items show that nothing is
// expanded.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tables/ElementsTable.h"
#include "tables/NodesTable.h"
#include "tables/SupportTable.h"
#include "support/MergeFixture.h"

namespace {

// One table row in short form for AddNodes. When comment is set, the row becomes a comment row and
// the numbers are ignored. Only the pointer is kept, so the text must live until AddNodes has run.
struct NodeRow {
  int no, end, inc;
  double x, y, z, dx, dy, dz;
  const char* comment = nullptr;
};

// Appends the rows in order, so an index in the list is also the row index in the table. The tests
// rely on this when they pass the number of leading existing rows as the first imported row.
void AddNodes(CNodesTable& table, const std::vector<NodeRow>& rows) {
  for (const NodeRow& r : rows) {
    auto* node = new CMxNode();
    if (r.comment) {
      node->SetComment(r.comment);
    } else {
      node->m_nNo = r.no, node->m_nEnd = r.end, node->m_nInc = r.inc;
      node->m_dX = r.x, node->m_dY = r.y, node->m_dZ = r.z;
      node->m_dDX = r.dx, node->m_dDY = r.dy, node->m_dDZ = r.dz;
    }
    table.AddRow(node);
  }
}

CMxElement* Element(int no, int end, int inc, int i, int j) {
  auto* row = new CMxElement();
  row->m_nNo = no, row->m_nEnd = end, row->m_nInc = inc, row->m_nNodeI = i, row->m_nNodeJ = j;
  row->m_nProperty = 1;
  return row;
}

CMxSupport* Support(int node, int end, int inc, int restraint) {
  auto* row = new CMxSupport();
  row->m_nNode = node, row->m_nEnd = end, row->m_nInc = inc, row->m_nRestraint = restraint;
  return row;
}

// Writes every row into one string, so a single comparison covers row count, order and fields. An
// empty slot shows as "-;" and so differs from a missing row. Coordinates go out at the stream's
// default six significant digits, which hides rounding noise.
std::string Describe(const CNodesTable& table) {
  std::ostringstream out;
  for (int i = 0; i < table.GetRowCount(); ++i) {
    const CMxNode* n = table.At(i);
    if (!n) out << "-;";
    else if (n->IsComment()) out << "$" << n->GetComment() << ";";
    else
      out << n->m_nNo << "," << n->m_nEnd << "," << n->m_nInc << " @" << n->m_dX << "," << n->m_dY << "," << n->m_dZ
          << " +" << n->m_dDX << "," << n->m_dDY << "," << n->m_dDZ << ";";
  }
  return out.str();
}

// The property is not written, so comparing two of these strings says nothing about m_nProperty.
std::string Describe(const CElementsTable& table) {
  std::ostringstream out;
  for (int i = 0; i < table.GetRowCount(); ++i) {
    const CMxElement* e = table.At(i);
    if (!e) out << "-;";
    else if (e->IsComment()) out << "$" << e->GetComment() << ";";
    else out << e->m_nNo << "," << e->m_nEnd << "," << e->m_nInc << " " << e->m_nNodeI << "-" << e->m_nNodeJ << ";";
  }
  return out.str();
}

std::string Describe(const CSupportTable& table) {
  std::ostringstream out;
  for (int i = 0; i < table.GetRowCount(); ++i) {
    const CMxSupport* s = table.At(i);
    if (!s) out << "-;";
    else if (s->IsComment()) out << "$" << s->GetComment() << ";";
    else out << s->m_nNode << "," << s->m_nEnd << "," << s->m_nInc << " " << s->m_nRestraint << ";";
  }
  return out.str();
}

// Takes 64 bits because a series is expanded without clipping. Items outside 1 to INT_MAX still
// belong to their row, but they neither merge nor serve as a target.
bool TakesPart(int64_t number) { return number >= 1 && number <= INT_MAX; }

// The node side done item by item.
struct NodeReference {
  int merged = 0;
  std::map<int64_t, int64_t> mergedTo;  // first merged imported item with the number wins
  std::string rebuilt;

  // Splits the table at first: rows before it are existing, the rest imported. Matching must
  // finish before the rebuilt text is made, because the runs are cut where an item found a target.
  NodeReference(const CNodesTable& table, int first, double tolerance) {
    // One node of a generated row. Its target is an index into the existing items, not a node
    // number, and -1 means not merged.
    struct Item {
      int64_t number;
      int row;
      int64_t k;
      double x, y, z;
      int64_t target = -1;
    };
    auto expand = [&](int from, int to, std::vector<Item>& items) {
      for (int r = from; r < to; ++r) {
        const CMxNode* n = table.At(r);
        if (!n || n->IsComment()) continue;
        const NumberSeries s = NumberSeries::Generated(n->m_nNo, n->m_nEnd, n->m_nInc);
        // Each position is the start plus k steps, not a running sum, so rounding does not build
        // up along the row.
        for (int64_t k = 0; k < s.Count(); ++k)
          items.push_back({s.Item(k), r, k, n->m_dX + static_cast<double>(k) * n->m_dDX,
                           n->m_dY + static_cast<double>(k) * n->m_dDY, n->m_dZ + static_cast<double>(k) * n->m_dDZ});
      }
    };
    std::vector<Item> existing, imported;
    expand(0, first, existing);
    expand(first, table.GetRowCount(), imported);
    for (Item& m : imported) {
      if (!TakesPart(m.number)) continue;
      for (size_t j = 0; j < existing.size(); ++j) {
        const Item& e = existing[j];
        if (!TakesPart(e.number)) continue;
        const double dx = e.x - m.x, dy = e.y - m.y, dz = e.z - m.z;
        // There is no break, so a later existing item within the tolerance replaces an earlier
        // one. With existing items at 0 and 1, an imported one at 0.5 and tolerance 0.6, the item
        // at 1 wins. The bound is inclusive, so tolerance 0 still merges equal points.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance) m.target = static_cast<int64_t>(j);
      }
      if (m.target >= 0) {
        // Counts items, not numbers: when two imported rows repeat a number and both merge, merged
        // grows by two while mergedTo gains one entry.
        ++merged;
        mergedTo.try_emplace(m.number, existing[m.target].number);
      }
    }
    // The rebuilt rows: runs of items of one row that were not merged.
    std::ostringstream out;
    // Existing rows are written as they are, empty slots included. Imported empty slots are
    // dropped further down.
    for (int i = 0; i < first; ++i) out << Row(table.At(i));
    size_t at = 0;
    for (int r = first; r < table.GetRowCount(); ++r) {
      const CMxNode* n = table.At(r);
      if (!n) continue;
      if (n->IsComment()) {
        out << "$" << n->GetComment() << ";";
        continue;
      }
      // The imported items lie in row order, and empty or comment rows added none, so this row
      // owns the items from at up to end. The count must come from the same series as in the
      // expansion, or all later rows would shift.
      const size_t end = at + static_cast<size_t>(NumberSeries::Generated(n->m_nNo, n->m_nEnd, n->m_nInc).Count());
      while (at < end) {
        if (imported[at].target >= 0) {
          ++at;
          continue;
        }
        size_t stop = at + 1;
        while (stop < end && imported[stop].target < 0) ++stop;
        const Item& f = imported[at];
        CMxNode row;
        row.m_nNo = static_cast<int>(f.number);
        row.m_dX = f.x, row.m_dY = f.y, row.m_dZ = f.z;
        // A run of one sets only number and position. A longer run takes its End from its last
        // item and keeps the row's increments. The start position is that of the first kept item,
        // not of the source row.
        if (stop - at > 1) {
          row.m_nEnd = static_cast<int>(imported[stop - 1].number);
          row.m_nInc = n->m_nInc;
          row.m_dDX = n->m_dDX, row.m_dDY = n->m_dDY, row.m_dDZ = n->m_dDZ;
        }
        out << Row(&row);
        at = stop;
      }
    }
    rebuilt = out.str();
  }

  // Formats one record through a table of its own, so the reference text has the same form as
  // Describe. The table gets a heap copy, because callers pass a local record or a row of another
  // table.
  static std::string Row(const CMxNode* n) {
    CNodesTable one;
    if (n) {
      auto* copy = new CMxNode();
      copy->Copy(*n);
      one.AddRow(copy);
    } else {
      one.AddRow(nullptr);
    }
    return Describe(one);
  }
};

// The element and support sides done item by item, through the reference node map.
std::pair<int, std::string> ElementReference(const CElementsTable& table, int first, const NodeReference& nodes) {
  struct Entry {
    int64_t number, i, j;
    bool renumbered = false, duplicate = false;
  };
  // Both node numbers advance by the element increment: a row 1 to 5 by 2 on nodes 10-11 gives
  // element 3 on 12-13 and element 5 on 14-15.
  auto expand = [&](const CMxElement& e) {
    std::vector<Entry> entries;
    const NumberSeries s = NumberSeries::Generated(e.m_nNo, e.m_nEnd, e.m_nInc);
    for (int64_t k = 0; k < s.Count(); ++k)
      entries.push_back({s.Item(k), e.m_nNodeI + k * e.m_nInc, e.m_nNodeJ + k * e.m_nInc});
    return entries;
  };
  std::vector<Entry> existing;
  std::ostringstream out;
  for (int r = 0; r < first; ++r) {
    const CMxElement* e = table.At(r);
    if (!e) {
      out << "-;";
      continue;
    }
    out << (e->IsComment() ? "$" + e->GetComment() + ";"
                           : std::to_string(e->m_nNo) + "," + std::to_string(e->m_nEnd) + "," +
                                 std::to_string(e->m_nInc) + " " + std::to_string(e->m_nNodeI) + "-" +
                                 std::to_string(e->m_nNodeJ) + ";");
    // Only numbered items of existing rows can make an imported element a duplicate. The
    // const_cast is there because IsEmpty is called on a row held as const.
    if (!e->IsComment() && !const_cast<CMxElement*>(e)->IsEmpty())
      for (const Entry& x : expand(*e))
        if (TakesPart(x.number)) existing.push_back(x);
  }
  int duplicates = 0;
  for (int r = first; r < table.GetRowCount(); ++r) {
    const CMxElement* e = table.At(r);
    if (!e) continue;
    if (e->IsComment()) {
      out << "$" << e->GetComment() << ";";
      continue;
    }
    if (const_cast<CMxElement*>(e)->IsEmpty()) continue;
    std::vector<Entry> entries = expand(*e);
    for (Entry& x : entries) {
      if (!TakesPart(x.number)) continue;
      // Each end is looked up once and the result is not followed further: with 5 merged to 3 and
      // 3 merged to 1, an end at 5 becomes 3. An end merged to its own number still counts as
      // renumbered.
      for (int64_t* node : {&x.i, &x.j}) {
        auto found = nodes.mergedTo.find(*node);
        if (found == nodes.mergedTo.end()) continue;
        *node = found->second;
        x.renumbered = true;
      }
      // Compared after renumbering and in both directions, so 2-1 repeats 1-2. Only existing
      // elements are searched, so two equal imported elements both stay.
      for (const Entry& y : existing)
        if ((y.i == x.i && y.j == x.j) || (y.i == x.j && y.j == x.i)) x.duplicate = true;
      duplicates += x.duplicate;
    }
    for (size_t at = 0; at < entries.size();) {
      if (entries[at].duplicate) {
        ++at;
        continue;
      }
      size_t stop = at + 1;
      // A renumbered element always stands alone, since its nodes may no longer follow the row's
      // increment. The others are gathered up to the next duplicate or renumbered one.
      if (!entries[at].renumbered)
        while (stop < entries.size() && !entries[stop].duplicate && !entries[stop].renumbered) ++stop;
      const Entry& f = entries[at];
      out << f.number << "," << (stop - at > 1 ? entries[stop - 1].number : 0) << "," << (stop - at > 1 ? e->m_nInc : 0)
          << " " << f.i << "-" << f.j << ";";
      at = stop;
    }
  }
  return {duplicates, out.str()};
}

// Restraints on merged nodes are dropped, and the numbers left between them come back as runs.
// Imported comment rows are not told apart here, so callers must pass none.
std::string SupportReference(const CSupportTable& table, int first, const NodeReference& nodes) {
  std::ostringstream out;
  for (int r = 0; r < table.GetRowCount(); ++r) {
    const CMxSupport* s = table.At(r);
    if (r < first) {
      CSupportTable one;
      one.AddRow(s ? new CMxSupport(*s) : nullptr);
      out << Describe(one);
      continue;
    }
    if (!s) continue;
    const NumberSeries series = NumberSeries::Generated(s->m_nNode, s->m_nEnd, s->m_nInc);
    for (int64_t k = 0; k < series.Count();) {
      if (nodes.mergedTo.count(series.Item(k))) {
        ++k;
        continue;
      }
      int64_t stop = k + 1;
      while (stop < series.Count() && !nodes.mergedTo.count(series.Item(stop))) ++stop;
      out << series.Item(k) << "," << (stop - k > 1 ? series.Item(stop - 1) : 0) << ","
          << (stop - k > 1 ? s->m_nInc : 0) << " " << s->m_nRestraint << ";";
      k = stop;
    }
  }
  return out.str();
}

// The import maps are global and filled by matching. Clearing them after each test keeps merged
// numbers out of the next one, also when an assertion ended the test early.
class MergeImport : public testing::Test {
 protected:
  void TearDown() override {
    g_NodeImportMap.Clear();
    g_ElementImportMap.Clear();
  }
};

}  // namespace

// Random models of generated rows (crossing, parallel at spacing ratios such
// as 1 : 2 and 2 : 1, on one point, repeated numbers), matched as series and
// item by item.
TEST_F(MergeImport, AsTheImportItemByItem) {
  // The fixed seed gives the same models on each run, so the round number in a failure message is
  // enough to find the case again.
  std::mt19937 random(11);
  auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const double steps[][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0.5, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                             {1, 1, 0}, {3, 0, 0}, {0, 0, 1.5}, {-0.5, 0, 0}, {1, 2, 0}};
  const double tolerances[] = {0, 1e-6, 0.3, 0.6, 1.0, 1.5};
  auto randomRow = [&](int low, int high) {
    const int count = draw(1, 7);
    const int inc = count == 1 ? (draw(0, 3) == 0 ? draw(1, 3) : 0) : draw(0, 4) == 0 ? -draw(1, 3) : draw(1, 3);
    // A falling row starts high enough to stay positive: with low 1, increment -3 and 7 items it
    // starts at 22 or more and ends at 4 or more.
    const int no = inc < 0 ? draw(low - inc * count, high) : draw(low, high);
    const double* d = steps[draw(0, 10)];
    // A single node has End 0, or End equal to its own number when it carries an increment, so
    // both forms of a one-item row are drawn.
    return NodeRow{no, count == 1 ? (inc ? no : 0) : no + inc * (count - 1),
                   inc,  draw(0, 8) * 0.5, static_cast<double>(draw(0, 2)), 0, d[0], d[1], d[2]};
  };
  for (int round = 0; round < 1000; ++round) {
    SCOPED_TRACE(round);
    std::vector<NodeRow> rows;
    const int existing = draw(1, 4);
    for (int i = 0; i < existing; ++i) rows.push_back(randomRow(1, 40));
    const int imported = draw(1, 4);
    for (int i = 0; i < imported; ++i) {
      if (draw(0, 3) == 0) {
        rows.push_back(rows[draw(0, existing - 1)]);  // an existing row again, renumbered or not
        // Both ends move by 100, but an End of 0 must stay 0, as it marks a single node.
        if (draw(0, 1)) rows.back().no += 100, rows.back().end += rows.back().end ? 100 : 0;
      } else if (draw(0, 6) == 0) {
        rows.push_back({0, 0, 0, 0, 0, 0, 0, 0, 0, "c"});
      } else {
        rows.push_back(randomRow(1, 60));
      }
    }
    const double tolerance = tolerances[draw(0, 5)];
    CNodesTable nodes;
    AddNodes(nodes, rows);
    // Built from the untouched rows. It has to come before the import calls, which replace the
    // imported rows.
    const NodeReference reference(nodes, existing, tolerance);

    CElementsTable elements;
    const int existingElements = draw(0, 3);
    const int elementRowCount = existingElements + draw(0, 3);
    for (int i = 0; i < elementRowCount; ++i) {
      if (i >= existingElements && existingElements > 0 && draw(0, 1)) {
        // An existing element again, on the imported copies of its nodes or reversed.
        const CMxElement& e = *elements.At(draw(0, existingElements - 1));
        // The shift of 100 is the one used for renumbered node copies, so these ends often fall on
        // merged nodes and the element becomes a duplicate.
        const int shift = draw(0, 1) ? 100 : 0;
        const bool reversed = draw(0, 1);
        elements.AddRow(Element(e.m_nNo + 100, e.m_nEnd ? e.m_nEnd + 100 : 0, e.m_nInc,
                                (reversed ? e.m_nNodeJ : e.m_nNodeI) + shift, (reversed ? e.m_nNodeI : e.m_nNodeJ) + shift));
        continue;
      }
      const int count = draw(1, 5), inc = count == 1 ? 0 : draw(1, 2);
      const int no = draw(1, 30);
      const int i0 = draw(1, 40);
      // The second node may equal the first or fall below 1, as with 1 and -3. Such ends are not
      // in the map and must pass through unchanged.
      elements.AddRow(Element(no, count == 1 ? 0 : no + inc * (count - 1), inc, i0, i0 + draw(-3, 3)));
    }
    CSupportTable supports;
    const int supportRowCount = draw(1, 3);
    for (int i = 0; i < supportRowCount; ++i) {
      const int count = draw(1, 6), inc = count == 1 ? 0 : draw(1, 3), node = draw(1, 60);
      supports.AddRow(Support(node, count == 1 ? 0 : node + inc * (count - 1), inc, draw(1, 63)));
    }

    // The order of calls matters: the node match fills the global map, elements and supports read
    // it, and the node rebuild comes last because it empties the map.
    ASSERT_EQ(nodes.ImportMatch(existing, tolerance), reference.merged) << Describe(nodes) << " tol " << tolerance;
    // 200 covers every number drawn: a fresh row ends at 60 + 3 * 6 = 78 at most, and a shifted
    // copy at 40 + 18 + 100 = 158.
    for (int n = 1; n <= 200; ++n) {
      auto found = reference.mergedTo.find(n);
      ASSERT_EQ(g_NodeImportMap.IsMerged(n), found != reference.mergedTo.end()) << n << " " << Describe(nodes);
      if (found != reference.mergedTo.end()) {
        ASSERT_EQ(g_NodeImportMap.MergedNumber(n), found->second) << n;
      }
    }
    // Both references are taken before the tables are changed by the calls below.
    const auto [duplicates, elementRows] = ElementReference(elements, existingElements, reference);
    const std::string supportRows = SupportReference(supports, 0, reference);
    ASSERT_EQ(elements.ImportMatch(existingElements), duplicates) << Describe(elements);
    supports.ImportRenumber(0);
    elements.ImportRebuild(existingElements);
    EXPECT_EQ(Describe(elements), elementRows);
    EXPECT_EQ(Describe(supports), supportRows);
    EXPECT_EQ(nodes.ImportRebuild(existing), reference.merged);
    EXPECT_EQ(Describe(nodes), reference.rebuilt);
  }
}

// An imported card of nodes 1 to 2,147,483,647 a metre apart, two of them on
// existing nodes.
TEST_F(MergeImport, ALongImportedRowIsMatchedAsASeries) {
  CNodesTable nodes;
  AddNodes(nodes, {{1, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 5, 0, 0, 0, 0, 0}, {1, 2147483647, 1, 0, 0, 0, 1, 0, 0}});
  EXPECT_EQ(nodes.ImportMatch(2, 1e-6), 2);
  // Node 6 of the card lies at x = 5, on existing node 2. A number that did not merge is returned
  // as it is.
  EXPECT_EQ(g_NodeImportMap.MergedNumber(6), 2);
  EXPECT_EQ(g_NodeImportMap.MergedNumber(7), 7);

  CSupportTable supports;
  supports.AddRow(Support(1, 2147483647, 2, 7));
  supports.ImportRenumber(0);
  // The row holds the odd nodes. Node 1 merged and is dropped, node 6 is not in the row, so one
  // run from 3 is left.
  EXPECT_EQ(Describe(supports), "3,2147483647,2 7;");

  CElementsTable elements;
  // The last element joins nodes 2147483646 and 2147483647, so the node numbers just reach the top
  // of the int range.
  elements.AddRow(Element(1, 2147483646, 1, 1, 2));
  EXPECT_EQ(elements.ImportMatch(0), 0);
  elements.ImportRebuild(0);
  // Element 1 stands alone because node 1 merged, even though its number stays the same. Node 6
  // became 2, which changes elements 5 and 6. The stretches 2 to 4 and 7 onwards keep their
  // series.
  EXPECT_EQ(Describe(elements), "1,0,0 1-2;2,4,1 2-3;5,0,0 5-2;6,0,0 2-7;7,2147483646,1 7-8;");

  EXPECT_EQ(nodes.ImportRebuild(2), 2);
  // Nodes 1 and 6 are gone. The second run starts at 7 with x = 6, its own place on the card.
  EXPECT_EQ(Describe(nodes),
            "1,0,0 @0,0,0 +0,0,0;2,0,0 @5,0,0 +0,0,0;2,5,1 @1,0,0 +1,0,0;7,2147483647,1 @6,0,0 +1,0,0;");
}

// The same model imported again under other numbers: every node merges, every
// element and restraint is a duplicate, and nothing of the import remains.
TEST_F(MergeImport, AModelImportedOntoItselfLeavesNothing) {
  const int n = 1000000000;
  CNodesTable nodes;
  AddNodes(nodes, {{1, n, 1, 0, 0, 0, 0.5, 0, 0}, {n + 1, 2 * n, 1, 0, 0, 0, 0.5, 0, 0}});
  EXPECT_EQ(nodes.ImportMatch(1, 1e-6), n);
  EXPECT_EQ(g_NodeImportMap.MergedNumber(n + 12345), 12345);

  CElementsTable elements;
  elements.AddRow(Element(1, n - 1, 1, 1, 2));
  // Element n + 1 runs from n + 2 to n + 1, which becomes 2-1 and repeats element 1 the other way
  // round. The row has n - 1 elements, and all of them are duplicates.
  elements.AddRow(Element(n + 1, 2 * n - 1, 1, n + 2, n + 1));
  EXPECT_EQ(elements.ImportMatch(1), n - 1);
  EXPECT_TRUE(g_ElementImportMap.IsDuplicate(2 * n - 1));
  CSupportTable supports;
  supports.AddRow(Support(n + 1, 2 * n, 1, 63));
  supports.ImportRenumber(0);
  EXPECT_EQ(supports.GetRowCount(), 0);
  elements.ImportRebuild(1);
  EXPECT_EQ(Describe(elements), "1,999999999,1 1-2;");
  EXPECT_EQ(nodes.ImportRebuild(1), n);
  EXPECT_EQ(nodes.GetRowCount(), 1);
}

// Imported rows that could only come back as more rows than a table holds
// are refused before anything changes.
TEST_F(MergeImport, RebuiltRowsBeyondTheTableAreRefused) {
  CNodesTable nodes;
  // Existing nodes every 2 m, imported every metre: every other imported node merges.
  AddNodes(nodes, {{1, 1000000, 1, 0, 0, 0, 2, 0, 0}, {2000001, 3000000, 1, 0, 0, 0, 1, 0, 0}});
  // Half of the million imported nodes merge, and the other half would each need a row of its own.
  // The refusal comes from the match, before any row is replaced.
  EXPECT_THROW(nodes.ImportMatch(1, 1e-6), TableFullError);
  EXPECT_EQ(nodes.GetRowCount(), 2);
  g_NodeImportMap.Clear();

  CSupportTable supports;
  supports.AddRow(Support(1, 1000000, 1, 1));
  // Merging the even numbers up to 1000000 leaves 500000 odd nodes, none next to another, so no
  // two fit in one run.
  std::vector<MergedNodes> everyOther{{NumberSeries::Items(2, 2, 500000), 1, 0}};
  g_NodeImportMap.SetMerged(everyOther);
  EXPECT_THROW(supports.ImportRenumber(0), TableFullError);
  EXPECT_EQ(Describe(supports), "1,1000000,1 1;");
}
