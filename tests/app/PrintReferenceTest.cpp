// Each kind of printed page compared with its reference picture: the first
// page of the sample bridge's lists on an A4 sheet at 50 dots an inch.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "SampleBridge.h"
#include "ShellTestSupport.h"
#include "app/PrintCanvas.h"
#include "io/PrintFramework.h"
#include "support/ReferencePicture.h"

namespace {

constexpr int kDotsPerInch = 50;
// The printable area of an A4 sheet in 0.1 mm, y upward.
constexpr vorn::Rect kSheet{0, 0, 2000, -2800};
constexpr int kDefaultOptions = PRINT_OPT_TIERS | PRINT_OPT_FRAME | PRINT_OPT_EXPAND_GENERATED |
                                PRINT_OPT_ROW_NUMBERS | PRINT_OPT_NORMAL_DENSITY | PRINT_OPT_RULES;

// The sample bridge with a scalar spring and a gap, which it lacks.
void FillModel(CMxDataMng& m) {
  sample_bridge::Build(m);
  auto* spring = new CMxScalar;
  spring->m_nNo = 5;
  spring->SetComment("支承バネ");
  m.m_scalar.AddRow(spring);
  auto* gap = new CMxGap;
  gap->m_nNo = 6;
  gap->SetComment("遊間 50mm");
  m.m_gap.AddRow(gap);
  m.BindProperties();
}

QImage PrintFirstPage(CMxDataMng& m) {
  const double scale = kDotsPerInch / 254.0;
  QImage image(static_cast<int>(kSheet.right * scale), static_cast<int>(-kSheet.bottom * scale),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  CPrintCanvas canvas(painter);
  CListPrinter lists(m);
  // A fixed clock for the header's date and time.
  lists.m_clock = [] {
    std::tm t{};
    t.tm_year = 2024 - 1900, t.tm_mon = 2, t.tm_mday = 15, t.tm_hour = 9, t.tm_min = 30;
    return t;
  };
  if (lists.CountPages(canvas, kSheet) < 1) return {};
  lists.DrawPage(canvas, kSheet, 1);
  return image;
}

}  // namespace

TEST(PrintReference, EachKindOfPage) {
  TestApplication();
  ReferenceConditions conditions;
  ASSERT_TRUE(conditions.Apply());
  CMxDataMng model;
  FillModel(model);
  const struct {
    const char* name;
    std::vector<int> items;
    int options;
  } cases[] = {
      {"nodes-expanded", {1}, kDefaultOptions},
      {"nodes-as-rows", {1}, kDefaultOptions & ~PRINT_OPT_EXPAND_GENERATED},
      {"elements-compact-unruled", {2}, PRINT_OPT_TIERS | PRINT_OPT_EXPAND_GENERATED},
      {"loads-and-masses", {3, 11, 13, 15}, kDefaultOptions & ~PRINT_OPT_TIERS},
      {"materials", {4}, kDefaultOptions},
      {"sections", {5}, kDefaultOptions},
      {"properties", {6, 9}, kDefaultOptions},
      {"waveforms", {21}, kDefaultOptions},
      {"conditions", {18, 19, 20, 22, 23, 24, 25}, kDefaultOptions},
  };
  for (const auto& c : cases) {
    CPrintSettings& s = model.m_print;
    s.flags = c.options;
    SetPrintDensity(s, (c.options & PRINT_OPT_NORMAL_DENSITY) != 0);
    ClearPrintItems(s);
    for (int item : c.items) SelectPrintItem(s, item);
    EXPECT_TRUE(MatchesReference(PrintFirstPage(model), "print", c.name)) << c.name;
  }
}
