#include "io/CardOverflow.h"

#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

namespace {

// The message for a value of `what` that does not fit a field of the width.
std::string Refusal(const std::string& what, int value, int width) {
  return what + vorn::StrFormat("の値 %d は %d 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。", value, width);
}

// The waveforms' point counts: five columns of the header line in both layouts.
std::string FindWaveformOverflow(CMxDataMng& model) {
  for (int i = 0; i < model.m_functions.GetRowCount(); ++i) {
    const CMxWave* wave = model.m_functions.At(i);
    if (!wave || FitsCardField(wave->GetPointCount(), CMxWave::kPointWidth)) continue;
    std::string what = vorn::StrFormat("波形%d", wave->m_nNo);
    if (!wave->GetComment().empty()) what += "(" + wave->GetComment() + ")";
    return Refusal(what + "のﾃﾞｰﾀ数", wave->GetPointCount(), CMxWave::kPointWidth);
  }
  return {};
}

// The divisions of the fiber sections' blocks and the bar counts and
// divisions of their bar groups, in integer fields of the current layout.
std::string FindSectionOverflow(CMxDataMng& model) {
  const int width = CardIntWidth();
  for (int i = 0; i < model.m_sections.GetRowCount(); ++i) {
    const CMxSection* section = model.m_sections.At(i);
    if (!section) continue;
    int k = 0;
    for (const CMxSecBlock* block = section->m_pFirstBlock; block; block = block->next) {
      ++k;
      for (int divisions : {block->m_nNT, block->m_nNW})
        if (!FitsCardField(divisions, width))
          return Refusal(vorn::StrFormat("断面%dのﾌﾞﾛｯｸ(No.%d)の分割数", section->m_nNo, k), divisions, width);
    }
    k = 0;
    for (const CMxSecRebar* rebar = section->m_pFirstRebar; rebar; rebar = rebar->next) {
      ++k;
      if (!FitsCardField(rebar->m_nCount, width))
        return Refusal(vorn::StrFormat("断面%dの鉄筋(No.%d)の本数", section->m_nNo, k), rebar->m_nCount, width);
      if (!g_bLongFormat && !FitsCardField(rebar->m_nNW, width))
        return Refusal(vorn::StrFormat("断面%dの鉄筋(No.%d)の分割数", section->m_nNo, k), rebar->m_nNW, width);
    }
  }
  return {};
}

// Each kind of value with the modes whose text carries it.
struct OverflowRule {
  bool (*written)(int mode);
  std::string (*find)(CMxDataMng& model);
};

const OverflowRule kRules[] = {
    {[](int mode) { return mode == 1 || mode == -1; }, FindWaveformOverflow},
    {[](int) { return true; }, FindSectionOverflow},
};

}  // namespace

std::string FindCardOverflow(CMxDataMng& model, int mode) {
  for (const OverflowRule& rule : kRules)
    if (rule.written(mode))
      if (std::string refusal = rule.find(model); !refusal.empty()) return refusal;
  return {};
}
