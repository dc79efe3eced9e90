#include "drawing/FigScene.h"

#include <algorithm>
#include <optional>

#include "drawing/FigPainter.h"
#include "model/DataMng.h"
#include "platform/CanvasBatch.h"
#include "platform/NumberText.h"

namespace drawing {

FigSymbols FigSymbols::Scaled(double ratio) const {
  auto times = [ratio](int size) { return static_cast<int>(size * ratio); };
  return {std::min(times(nodeRadius), 5), times(localAxisLength), times(triadLength), times(supportSize),
          times(massRadius), times(headLength), times(headHalfWidth)};
}

void FigScene::Rotate() {
  const AngleTrig t = TrigOf(angles);
  if (model) model->ProjectNodes(t.c1, t.c2, t.c3, t.s1, t.s2, t.s3, axisUp);
  ProjectVector(t, axisUp, 1, 0, 0, axis[0][0], axis[0][1]);
  ProjectVector(t, axisUp, 0, 1, 0, axis[1][0], axis[1][1]);
  ProjectVector(t, axisUp, 0, 0, 1, axis[2][0], axis[2][1]);
}

void FigScene::Fit() {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (model) model->GetNodeExtent(minX, minY, maxX, maxY);
  FitExtent(view, minX, minY, maxX, maxY);
}

void DrawFigure(FigScene& scene, vorn::Canvas& target) {
  // Thousands of items of one colour reach a device that wants it as a few calls.
  std::optional<vorn::CanvasBatch> batch;
  if (target.WantsBatches()) batch.emplace(target);
  vorn::Canvas& canvas = batch ? static_cast<vorn::Canvas&>(*batch) : target;
  const vorn::Font oldFont = canvas.SelectFont(scene.font);
  const int oldAlign = canvas.SetTextAlign(static_cast<int>(vorn::TextAlign::bottom) | static_cast<int>(vorn::TextAlign::center));
  if (scene.Has(kFit)) scene.Fit();
  FigPainter painter(scene, canvas, scene.scratch);
  if (scene.Has(kTriad)) painter.DrawAxisTriad();
  // A scene without a model shows the triad and the title alone.
  if (scene.model) {
    // Each over those before it: a canvas may draw the last first and leave
    // out what it hides.
    std::vector<std::function<void()>> layers;
    if (scene.Has(kElements))
      layers.insert(layers.end(), {[&] { painter.DrawElementGlyphs(); }, [&] { painter.DrawElements(); },
                                   [&] { painter.DrawCurvedGlyphs(); }, [&] { painter.DrawCurvedElements(); },
                                   [&] { painter.DrawShells(); }});
    if (scene.Has(kNodes | kSupports)) layers.push_back([&] { painter.DrawNodes(); });
    for (unsigned load : {kNodalLoads, kForcedDisplacements, kDistributedLoads, kMasses})
      if (scene.Has(load)) layers.push_back([&painter, load] { painter.DrawLoadLayers(load); });
    const std::function<void(int)> drawLayer = [&](int layer) {
      scene.scratch.layer = layer;
      layers[static_cast<size_t>(layer)]();
    };
    // The shells' numbers stand in boxes that only a canvas's own painter
    // draws, over what lies under them: then the layers are drawn in turn.
    const bool boxedNumbers = scene.Has(kElements) && scene.Has(kShellNumbers) &&
                              scene.model->m_cquad.GetRowCount() > 0;
    if (boxedNumbers)
      for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) drawLayer(layer);
    else
      canvas.DrawLayers(static_cast<int>(layers.size()), drawLayer);
    scene.scratch.layer = -1;
  }
  painter.DrawTitle();
  canvas.SetTextAlign(oldAlign);
  canvas.SelectFont(oldFont);
  if (batch) batch->Flush();
}

std::string CutRowMessage(const FigScene& scene) {
  const std::optional<FigScratch::CutRow>& cut = scene.scratch.cut;
  if (!cut) return {};
  const std::string head = vorn::StrFormat("表「%s」の %d 行目は %lld 個の項目を表すため、", cut->table.c_str(), cut->row,
                                           static_cast<long long>(cut->items));
  if (cut->drawn == 0) return head + "構造図には描きません。";
  return head + vorn::StrFormat("構造図には先頭の %lld 個だけを描きます。", static_cast<long long>(cut->drawn));
}

}  // namespace drawing
