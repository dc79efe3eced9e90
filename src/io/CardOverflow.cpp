#include "io/CardOverflow.h"

#include <optional>

#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/ScopedValue.h"
#include "platform/TextArchive.h"
#include "records/CardFormat.h"

namespace {

constexpr char kLongLayoutHint[] = "ロングフォーマットで書き出せば収まります。";

// The message for a value of `what` that does not fit a field of the width.
std::string Refusal(const std::string& what, const std::string& value, int width) {
  return what + vorn::StrFormat("の値 %s は %d 桁の欄に収まらないため、ﾌｧｲﾙを書き出せません。", value.c_str(), width);
}
std::string Refusal(const std::string& what, int value, int width) {
  return Refusal(what, vorn::StrFormat("%d", value), width);
}

// The refusal of a value that a card writer found too wide for its field.
std::string Refusal(const CardFieldOverflow& overflow) {
  const std::string what = overflow.row >= 0
                               ? vorn::StrFormat("表「%s」の %d 行目", overflow.place.c_str(), overflow.row + 1)
                               : "「" + overflow.place + "」";
  return Refusal(what, overflow.value, overflow.width);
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

// A title that the card's line would give back as a comment or a keyword.
std::string FindTitleRefusal(CMxDataMng& model) {
  if (CMxTitle::ReadsBack(model.m_title.m_strTitle)) return {};
  return "タイトル「" + model.m_title.m_strTitle + "」は「$」または「/」で始まるため、ﾌｧｲﾙを書き出せません。";
}

// Each kind of value with the modes whose text carries it.
struct OverflowRule {
  bool (*written)(int mode);
  std::string (*find)(CMxDataMng& model);
};

const OverflowRule kRules[] = {
    {[](int mode) { return mode == 1 || mode == -1; }, FindWaveformOverflow},
    {[](int) { return true; }, FindSectionOverflow},
    {[](int) { return true; }, FindTitleRefusal},
};

std::string FindRuleOverflow(CMxDataMng& model, int mode) {
  for (const OverflowRule& rule : kRules)
    if (rule.written(mode))
      if (std::string refusal = rule.find(model); !refusal.empty()) return refusal;
  return {};
}

// The first value of the text of the mode, as written in the current
// layout, that does not fit its field.
std::optional<CardFieldOverflow> WrittenOverflow(CMxDataMng& model, int mode, vorn::CTextArchive& ar) {
  CardFieldCheck check;
  model.SerializeText(ar, mode);
  return check.Overflow();
}

// Whether the long layout, where the short one is in force, would hold
// every value of the text.
bool LongLayoutHolds(CMxDataMng& model, int mode) {
  if (g_bLongFormat) return false;
  vorn::ScopedValue<int> layout(g_bLongFormat, 1);
  vorn::CTextArchive discarded;
  return FindRuleOverflow(model, mode).empty() && !WrittenOverflow(model, mode, discarded);
}

// The refusal with the layout that would hold the text, where there is one.
std::string WithLayoutHint(CMxDataMng& model, int mode, std::string refusal) {
  return LongLayoutHolds(model, mode) ? refusal + kLongLayoutHint : refusal;
}

}  // namespace

std::string FindCardOverflow(CMxDataMng& model, int mode) {
  std::string refusal = FindRuleOverflow(model, mode);
  return refusal.empty() ? refusal : WithLayoutHint(model, mode, std::move(refusal));
}

void WriteCheckedSolverText(CMxDataMng& model, vorn::CTextArchive& ar, int mode) {
  if (std::optional<CardFieldOverflow> overflow = WrittenOverflow(model, mode, ar))
    throw CardOverflowError(WithLayoutHint(model, mode, Refusal(*overflow)));
}
