// Result sizes of dynamic runs: the fiber count of the model, the size of
// one stress-and-strain file and of all result files, and the warnings
// before a run. Word counts are formed in 64 bits so that a model too large
// for the solver's 32-bit counts is reported as too large, never as small.
#include "io/OutputSize.h"

#include <cmath>
#include <limits>

#include "io/DataCheckRun.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"

namespace {

// 1 / 2^30, the bytes of one gigabyte as the messages count them.
constexpr double kPerGigabyte = 9.313225750491594e-10;

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t product;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// Items of the data rows of a table, every slot visited.
template <class Table>
int64_t CountItems(const Table& table) {
  int64_t items = 0;
  for (int i = 0; i < table.GetRowCount(); ++i) {
    auto* row = table.At(i);
    if (row && !row->IsComment() && !row->IsEmpty()) items += row->GetCount();
  }
  return items;
}

// Output records per file: the output steps and the initial state.
struct OutputSteps {
  bool any = false;  // false when the output interval is 0 or less
  int64_t steps = 0;
};

OutputSteps StepsOfOutput(const CMxDataMng& model) {
  const int interval = model.m_output.m_nInterval;
  if (interval <= 0) return {};
  return {true, model.m_dynamic.m_nSteps / interval};
}

}  // namespace

int64_t ResultFileBlocks(double words) {
  if (!(words > 0)) words = 0;
  const double r = std::floor(words * (1.0 / 10238.0));
  const double bytes = (words + 2 * r + 1) * 4 + 3;
  return static_cast<int64_t>(std::ceil(bytes * (1.0 / kResultBlockBytes)));
}

int64_t CMxDataMng::CountElementFibers(const CMxElement& element) {
  const auto* section = static_cast<const CMxSection*>(element.GetPropertyLink(CMxElement::linkSection));
  if (!section) return 0;
  int64_t fibers = 0;
  for (const CMxSecBlock* b = section->m_pFirstBlock; b; b = b->next)
    fibers = SaturatingAdd(fibers, SaturatingMul(b->m_nNT, b->m_nNW));
  for (const CMxSecRebar* r = section->m_pFirstRebar; r; r = r->next) fibers = SaturatingAdd(fibers, r->m_nCount);
  return fibers;
}

int64_t CMxDataMng::CountFibers() {
  int64_t fibers = 0;
  WalkDataRows(m_elements, [&](int, CMxElement& row) {
    const int no = row.m_nNo, end = row.m_nEnd, inc = row.m_nInc;
    const bool valid = (end == 0 && inc == 0) || (end != 0 && inc > 0 && no <= end);
    if (!valid) return;
    fibers = SaturatingAdd(fibers, SaturatingMul(SeriesCount(no, end, inc), CountElementFibers(row)));
  });
  return fibers;
}

double CMxDataMng::EstimateStressFileSize(int64_t fibers, int64_t steps) {
  const double records = static_cast<double>(steps) + 1;
  return kResultBlockBytes * static_cast<double>(ResultFileBlocks(3.0 * static_cast<double>(fibers) * records));
}

double CMxDataMng::EstimateOutputSize(int64_t nodes, int64_t elements, int64_t fibers, int64_t steps) {
  const double records = static_cast<double>(steps) + 1;
  const double n = static_cast<double>(nodes), e = static_cast<double>(elements), f = static_cast<double>(fibers);
  const int64_t blocks = ResultFileBlocks(3 * f * records)        // stresses and strains
                         + 3 * ResultFileBlocks(6 * n * records)  // three files of nodal results
                         + ResultFileBlocks(12 * e * records)     // element forces
                         + ResultFileBlocks(3 * f * records)      // the split part of the stresses
                         + ResultFileBlocks(f * records);
  return kResultBlockBytes * static_cast<double>(blocks);
}

bool CMxDataMng::ConfirmOutputSize(int ask) {
  BindProperties();
  const int64_t nodes = CountItems(m_nodes);
  const int64_t elements = CountItems(m_elements);
  const int64_t fibers = CountFibers();
  double stress = 0, total = 0;
  if (const OutputSteps output = StepsOfOutput(*this); output.any) {
    stress = EstimateStressFileSize(fibers, output.steps);
    total = EstimateOutputSize(nodes, elements, fibers, output.steps);
  }
  if (stress < 1073741823.5) return true;
  std::string text =
      vorn::StrFormat("%s %.2lf %s%s", "予測される出力ファイルの合計は、", total * kPerGigabyte, "ＧＢ", "です。");
  if (!ask) {
    vorn::CurrentPrompts().Message(text, vorn::Buttons::ok, vorn::Icon::information);
    return true;
  }
  text += "\n解析を行いますか？";
  const vorn::Answer answer = vorn::CurrentPrompts().Message(text, vorn::Buttons::yesNo, vorn::Icon::question);
  return answer == vorn::Answer::yes || answer == vorn::Answer::ok;
}

void WarnOfLargeStressFile(CMxDataMng& model) {
  const OutputSteps output = StepsOfOutput(model);
  if (!output.any) return;
  CCheckRunScope scope(model);
  scope.Run().EnsureBound();
  const double stress = model.EstimateStressFileSize(model.CountFibers(), output.steps);
  if (!(stress > 2147483647.0)) return;
  const std::string text =
      vorn::StrFormat("%s\n%s %.2lf %s\n%s", "１つの応力およびひずみファイルの大きさが２ＧＢを越えると予測されます。",
                      "（応力ファイル合計サイズ", stress * kPerGigabyte, "ＧＢ）", "ファイルは自動的に分割されます。");
  vorn::CurrentPrompts().Message(text, vorn::Buttons::ok, vorn::Icon::warning);
}
