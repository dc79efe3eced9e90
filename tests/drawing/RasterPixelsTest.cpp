// The drawing's own painting of pixels against the screen painter's: lines
// fall on exactly the same pixels; a whole bridge differs in few pixels (the
// screen painter rounds ellipses and the joints of outlines its own way).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "drawing/BridgeModel.h"
#include "drawing/FigBar.h"
#include "drawing/FigOutput.h"
#include "drawing/FigScene.h"
#include "drawing/PicturePixels.h"
#include "model/DataMng.h"
#include "platform/qt/ImageCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "support/ReferencePicture.h"

namespace {

QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(RasterPixels, LinesFallOnTheScreenPaintersPixels) {
  TestApplication();
  std::mt19937 random(7);
  QImage ours = WhiteImage(160, 120), screens = WhiteImage(160, 120);
  {
    vorn::ImageCanvas canvas(ours);
    QPainter painter(&screens);
    painter.setPen(QPen(Qt::black, 0));
    canvas.canvas().SelectPen({vorn::PenStyle::solid, 0, 0});
    for (int i = 0; i < 2000; ++i) {
      // Ends inside the picture: where a line leaves it, the screen painter
      // clips it first and may land a pixel apart.
      const QPoint a(static_cast<int>(random() % 160), static_cast<int>(random() % 120));
      const QPoint b(static_cast<int>(random() % 160), static_cast<int>(random() % 120));
      canvas.canvas().MoveTo({a.x(), a.y()});
      canvas.canvas().LineTo({b.x(), b.y()});
      painter.drawLine(a, b);
    }
  }
  int differing = 0;
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x) differing += ours.pixel(x, y) != screens.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST(RasterPixels, ABridgeDiffersFromTheScreenPaintersInFewPixels) {
  TestApplication();
  bridge_model::BridgeView bridge(drawing::kSupports | drawing::kNodalLoads | drawing::kDistributedLoads |
                                  drawing::kMasses);
  CFigView& view = bridge.view;
  const QImage ours = view.Render();
  QImage screens = WhiteImage(ours.width(), ours.height());
  {
    QPainter painter(&screens);
    vorn::QtCanvas canvas(painter);
    drawing::DrawFigure(view.Scene(), canvas);
  }
  int inked = 0, differing = 0;
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x) {
      inked += screens.pixel(x, y) != qRgb(255, 255, 255);
      differing += ours.pixel(x, y) != screens.pixel(x, y);
    }
  EXPECT_GT(inked, 5000);
  EXPECT_LT(differing, inked / 50) << differing << " of " << inked;
  const PictureOnFailure kept(screens, "structure", "bridge-qt");
}

// A canvas in front of another that hands on each call as it comes: the
// drawing finds no canvas that gathers parts apart and draws its layers in turn.
class Forwarding : public vorn::BasicCanvas {
 public:
  explicit Forwarding(vorn::Canvas& to) : m_to(to) {}
  vorn::Pen SelectPen(const vorn::Pen& pen) override { return m_to.SelectPen(pen); }
  vorn::Brush SelectBrush(const vorn::Brush& brush) override { return m_to.SelectBrush(brush); }
  vorn::Font SelectFont(const vorn::Font& font) override { return m_to.SelectFont(font); }
  vorn::RasterOp SetRasterOp(vorn::RasterOp op) override { return m_to.SetRasterOp(op); }
  vorn::Color SetTextColor(vorn::Color color) override { return m_to.SetTextColor(color); }
  int SetTextAlign(int align) override { return m_to.SetTextAlign(align); }
  void MoveTo(vorn::Point p) override { m_to.MoveTo(p); }
  void LineTo(vorn::Point p) override { m_to.LineTo(p); }
  void Polyline(const std::vector<vorn::Point>& points) override { m_to.Polyline(points); }
  void Polygon(const std::vector<vorn::Point>& points) override { m_to.Polygon(points); }
  void Rectangle(const vorn::Rect& r) override { m_to.Rectangle(r); }
  void Ellipse(const vorn::Rect& bounds) override { m_to.Ellipse(bounds); }
  void Arc(const vorn::Rect& bounds, vorn::Point start, vorn::Point end) override { m_to.Arc(bounds, start, end); }
  void PolyBezier(const std::vector<vorn::Point>& points) override { m_to.PolyBezier(points); }
  void TextOut(vorn::Point p, const std::string& utf8) override { m_to.TextOut(p, utf8); }
  bool WantsBatches() const override { return false; }
  int TextWidth(const std::string& utf8) override { return m_to.TextWidth(utf8); }
  void SetClip(const vorn::Rect& r) override { m_to.SetClip(r); }
  void ResetClip() override { m_to.ResetClip(); }

 private:
  vorn::Canvas& m_to;
};

// Thousands of elements and rows of every load layer over a grid of nodes:
// each layer's rows are drawn in several parts. Loads of every direction, some rows
// generated, and a distributed load of no direction late in its table,
// which ends that layer.
void FillLoadedGrid(CMxDataMng& model) {
  const int rows = 5000, across = 50;
  for (int i = 0; i < rows; ++i) {
    auto* node = new CMxNode();
    node->m_nNo = i + 1, node->m_dX = 2.0 * (i % across), node->m_dY = 0.3 * (i % 5), node->m_dZ = 2.0 * (i / across);
    model.m_nodes.AddRow(node);
    if (i + 1 < rows) {
      auto* element = new CMxElement();
      element->m_nNo = i + 1, element->m_nNodeI = i + 1, element->m_nNodeJ = i + 2;
      model.m_elements.AddRow(element);
    }
    for (CForcesTable* table : {&model.m_forces, &model.m_endisp}) {
      auto* force = new CMxForce();
      force->m_nLoad = 1 + i % 4 / 3, force->m_nNode = i + 1, force->m_nDir = 1 + (i + (table == &model.m_endisp)) % 6;
      force->m_dValue = (i % 2 ? -1 : 1) * (0.5 + 0.3 * (i % 7));
      if (i % 10 == 0) force->m_nEnd = i + 3, force->m_nInc = 1;
      table->AddRow(force);
    }
    auto* load = new CMxPLoad();
    load->m_nLoad = 1, load->m_nElem = i + 1, load->m_nDir = i == 4200 ? 9 : 1 + i % 6;
    load->m_dLoadI = -0.8, load->m_dLoadJ = -0.4 - 0.1 * (i % 5), load->m_dPosI = 0.1 * (i % 3);
    model.m_pload.AddRow(load);
    auto* mass = new CMxMass();
    mass->m_nNode = i + 1, mass->m_nDirs = 0x07, mass->m_dMass = 1.0 + i % 13;
    model.m_mass.AddRow(mass);
  }
  model.BindNodes();
  model.BindProperties();
}

// The model fitted into a view of the size with the layers, its nodes projected.
drawing::FigScene FittedScene(CMxDataMng& model, unsigned layers, int width, int height) {
  drawing::FigScene scene;
  scene.model = &model;
  scene.flags = drawing::kFit | layers;
  scene.view.rect = {0, 0, width, height};
  scene.Rotate();
  return scene;
}

// The elements and the load layers of a large model drawn in parts on the
// workers paint the pixels of the same layers drawn in turn.
// The scene drawn as the screen draws it (in parts where it can) and, through
// a canvas that forwards each call, in turn. Drawn in parts again, with every
// text known to the glyph source (laid out on the workers), it is the same.
std::pair<QImage, QImage> DrawnInPartsAndInTurn(drawing::FigScene& scene) {
  const int width = scene.view.rect.right - scene.view.rect.left, height = scene.view.rect.bottom - scene.view.rect.top;
  QImage inParts = WhiteImage(width, height), inTurn = WhiteImage(width, height), again = WhiteImage(width, height);
  for (QImage* image : {&inParts, &again}) {
    vorn::ImageCanvas canvas(*image);
    drawing::DrawFigure(scene, canvas.canvas());
  }
  EXPECT_TRUE(again == inParts);
  {
    vorn::ImageCanvas canvas(inTurn);
    Forwarding forwarding(canvas.canvas());
    drawing::DrawFigure(scene, forwarding);
  }
  return {inParts, inTurn};
}

int LayerPixels(const drawing::FigScene& scene, const QImage& image, int layer) {
  const vorn::Color c = scene.colors[layer];
  const QRgb colour = qRgb(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF));
  return PicturePixels::CountColor(image, image.rect(), colour);
}

// With their values written beside them, too.
TEST(RasterPixels, LayersDrawnInPartsPaintThePixelsOfTheLayersDrawnInTurn) {
  TestApplication();
  CMxDataMng model;
  FillLoadedGrid(model);
  for (const unsigned values : {0u, unsigned{drawing::kValueTexts}}) {
    drawing::FigScene scene = FittedScene(model,
                                          drawing::kElements | drawing::kNodes | drawing::kNodalLoads |
                                              drawing::kForcedDisplacements | drawing::kDistributedLoads |
                                              drawing::kMasses | values,
                                          640, 480);
    scene.loadScale = 4;
    scene.symbols.massRadius = 1;  // discs of a few pixels, which leave the loads in sight
    const auto [inParts, inTurn] = DrawnInPartsAndInTurn(scene);
    EXPECT_TRUE(inParts == inTurn) << values;
    const int layers[] = {drawing::kNodalLoadColor, drawing::kForcedDisplacementColor, drawing::kDistributedLoadColor,
                          drawing::kMassColor};
    for (int layer : layers) EXPECT_GT(LayerPixels(scene, inParts, layer), 500) << "layer colour " << layer;
    const PictureOnFailure kept(inParts, "structure", values ? "load-values" : "load-layers");
  }
}

// A grid of nodes, with supports of every kind (each three directions fixed
// or free, so that the triangle and the disc are filled or white), some
// generated, each with its restraint written under it over the nodes below.
void FillSupportedGrid(CMxDataMng& model) {
  const int rows = 2600, across = 65;
  static const char* const kRestraints[] = {"111111", "111000", "000111", "000000", "101010", "010101"};
  for (int i = 0; i < rows; ++i) {
    auto* node = new CMxNode();
    node->m_nNo = i + 1, node->m_dX = 1.0 * (i % across), node->m_dY = 0.2 * (i % 3), node->m_dZ = 1.0 * (i / across);
    model.m_nodes.AddRow(node);
    if (i % 11 == 0) {
      auto* support = new CMxSupport();
      support->m_nNode = i + 1;
      support->SetRestraintText(kRestraints[i / 11 % 6]);
      if (i % 121 == 0) support->m_nEnd = i + 3, support->m_nInc = 1;
      model.m_supports.AddRow(support);
    }
  }
  model.BindNodes();
}

// The nodes, their supports with the restraints' texts, and the node numbers
// drawn in parts on the workers paint the pixels of the same drawn in turn:
// each text stays between the shapes drawn before it and those after.
TEST(RasterPixels, NodesAndSupportsDrawnInPartsPaintThePixelsOfThemDrawnInTurn) {
  TestApplication();
  CMxDataMng model;
  FillSupportedGrid(model);
  for (const unsigned numbers : {0u, unsigned{drawing::kNodeNumbers}}) {
    drawing::FigScene scene = FittedScene(model, drawing::kNodes | drawing::kSupports | numbers, 1200, 900);
    const auto [inParts, inTurn] = DrawnInPartsAndInTurn(scene);
    EXPECT_TRUE(inParts == inTurn) << numbers;
    for (const int layer : {drawing::kNodeColor, drawing::kSupportColor})
      EXPECT_GT(LayerPixels(scene, inParts, layer), 1000) << "layer colour " << layer;
    const PictureOnFailure kept(inParts, "structure", numbers ? "supports-numbers" : "supports");
  }
}

// A grid of elements along X and along Y of three fiber sections (a strip
// with divisions and bars, a ring, bars alone), whose materials and
// properties have Japanese names.
void FillSectionGrid(CMxDataMng& model, int across = 16, int down = 12) {
  for (int m = 1; m <= 2; ++m) {
    auto* material = new CMxMaterial();
    material->m_nNo = m;
    material->SetComment(m == 1 ? "鋼材 SM490Y" : "ｺﾝｸﾘｰﾄ");
    model.m_materials.AddRow(material);
  }
  for (int s = 1; s <= 3; ++s) {
    auto* section = new CMxSection();
    section->m_nNo = s, section->m_nMaterial = 1 + s % 2, section->m_dVz = 1.0;
    section->SetComment("断面 " + std::to_string(s));
    CMxSecBlock block;
    block.m_nNT = 2, block.m_nNW = 3, block.m_dThick = 0.6;
    block.m_dYi = -1.5, block.m_dYj = 1.5, block.m_dZi = 0.2 * s, block.m_dZj = -0.3;
    if (s == 2) block.m_nCoord = -1, block.m_dYi = 0.8, block.m_dYj = 1.4, block.m_dZi = 0, block.m_dZj = 270;
    if (s != 3) section->AddBlock(block);
    CMxSecRebar bars;
    bars.m_nCount = 4, bars.m_dY1 = -1.2, bars.m_dY2 = 1.2, bars.m_dZ1 = bars.m_dZ2 = 0.4, bars.m_dArea = 0.05;
    if (s != 2) section->AddRebar(bars);
    model.m_sections.AddRow(section);
  }
  for (int i = 0; i < across * down; ++i) {
    auto* node = new CMxNode();
    node->m_nNo = i + 1, node->m_dX = 10.0 * (i % across), node->m_dY = 10.0 * (i / across), node->m_dZ = 0.5 * (i % 3);
    model.m_nodes.AddRow(node);
    for (const int next : {i + 1, i + across}) {
      if ((next == i + 1 && i % across == across - 1) || next >= across * down) continue;
      auto* element = new CMxElement();
      element->m_nNo = model.m_elements.GetRowCount() + 1, element->m_nNodeI = i + 1, element->m_nNodeJ = next + 1;
      element->m_nProperty = 1 + i % 3;
      model.m_elements.AddRow(element);
    }
  }
  model.BindNodes();
  model.BindProperties();
}

// The glyphs of the elements, each painted once and put at every element
// of the same vector, axes and section, and the elements' labels drawn in
// parts on the workers, paint the pixels of them all drawn in turn in place.
TEST(RasterPixels, GlyphsPutAtEachElementPaintThePixelsOfThemDrawnInPlace) {
  TestApplication();
  CMxDataMng model;
  FillSectionGrid(model);
  const unsigned labels = drawing::kElementNumbers | drawing::kPropertyNumbers | drawing::kPropertyNames |
                          drawing::kMaterialNumbers | drawing::kMaterialNames;
  for (const unsigned shown : {unsigned{drawing::kSections}, drawing::kAxisVectors | drawing::kLocalAxes,
                               drawing::kSections | drawing::kAxisVectors | drawing::kLocalAxes | labels}) {
    drawing::FigScene scene = FittedScene(model, drawing::kNodes | drawing::kElements | shown, 1100, 800);
    const auto [inParts, inTurn] = DrawnInPartsAndInTurn(scene);
    EXPECT_TRUE(inParts == inTurn) << shown;
    const int layer = shown & drawing::kSections ? drawing::kRebarColor : drawing::kLocalAxesColor;
    EXPECT_GT(LayerPixels(scene, inParts, layer), 100) << shown;
    const PictureOnFailure kept(inParts, "structure", QStringLiteral("glyphs-%1").arg(shown, 0, 16).toStdString());
  }
}

// Thousands of elements, whose glyphs are gathered and placed in several
// parts on the workers, and whose bars are less than a pixel: the same
// pixels as each glyph drawn in turn in place.
TEST(RasterPixels, GlyphsOfThousandsOfElementsPutInPartsPaintThePixelsOfThemDrawnInPlace) {
  TestApplication();
  CMxDataMng model;
  FillSectionGrid(model, 64, 48);
  ASSERT_GT(model.m_elements.GetRowCount(), 4096);
  for (const unsigned shown : {unsigned{drawing::kSections}, drawing::kSections | drawing::kAxisVectors | drawing::kLocalAxes}) {
    drawing::FigScene scene = FittedScene(model, drawing::kNodes | drawing::kElements | shown, 1100, 800);
    const auto [inParts, inTurn] = DrawnInPartsAndInTurn(scene);
    EXPECT_TRUE(inParts == inTurn) << shown;
    EXPECT_GT(LayerPixels(scene, inParts, drawing::kRebarColor), 1000) << shown;
  }
}

// A glyph too large for a stamp among thousands of elements that the other
// glyphs' stamps are put at: a long member axis vector, drawn in place by
// the parts where it reaches into the view and passed over where it does
// not. The same pixels as every glyph drawn in turn in place.
TEST(RasterPixels, GlyphsTooLargeForAStampPaintThePixelsOfThemDrawnInPlace) {
  TestApplication();
  CMxDataMng model;
  FillSectionGrid(model, 64, 48);
  CMxSection& longVector = *model.m_sections.At(2);
  longVector.m_dVx = 600, longVector.m_dVy = -400, longVector.m_dVz = 600;
  drawing::FigScene scene = FittedScene(
      model, drawing::kNodes | drawing::kElements | drawing::kAxisVectors | drawing::kLocalAxes, 1100, 800);
  const auto [inParts, inTurn] = DrawnInPartsAndInTurn(scene);
  EXPECT_TRUE(inParts == inTurn);
  EXPECT_GT(LayerPixels(scene, inParts, drawing::kAxisVectorColor), 1000);
}

}  // namespace

// A mass at a node of its own at the middle of each element, `rise` above it.
static void AddMassesAtMiddles(CMxDataMng& model, double rise = 0) {
  const int elements = model.m_elements.GetRowCount();
  for (int e = 0; e < elements; ++e) {
    const CMxElement& element = *model.m_elements.At(e);
    const CMxNode& i = *model.m_nodes.At(element.m_nNodeI - 1);
    const CMxNode& j = *model.m_nodes.At(element.m_nNodeJ - 1);
    auto* middle = new CMxNode();
    middle->m_nNo = 100 + e, middle->m_dX = (i.m_dX + j.m_dX) / 2, middle->m_dY = (i.m_dY + j.m_dY) / 2,
    middle->m_dZ = (i.m_dZ + j.m_dZ) / 2 + rise;
    model.m_nodes.AddRow(middle);
    auto* mass = new CMxMass();
    mass->m_nNode = 100 + e, mass->m_nDirs = 0x07, mass->m_dMass = 1.0;
    model.m_mass.AddRow(mass);
  }
  model.BindNodes();
  model.BindProperties();
}

// Each kind of glyph at elements whose middles large mass discs cover: drawn
// from the last, a glyph under a disc is left out, and one reaching past it
// (a section's edge, an axis's letter, a long vector) shows as in turn.
TEST(RasterPixels, GlyphsReachingPastTheDiscsOverTheirMiddlesShowAsDrawnInTurn) {
  TestApplication();
  CMxDataMng model;
  FillSectionGrid(model, 4, 3);
  model.m_sections.At(2)->m_dVx = 3, model.m_sections.At(2)->m_dVy = 4.5;
  AddMassesAtMiddles(model);
  for (const unsigned shown : {unsigned{drawing::kSections}, unsigned{drawing::kLocalAxes}, unsigned{drawing::kAxisVectors}}) {
    drawing::FigScene scene = FittedScene(model, drawing::kElements | drawing::kMasses | shown, 1100, 800);
    // Discs wider than an arrow of the local axes, narrower than a section or a vector.
    scene.symbols.massRadius = shown == drawing::kLocalAxes ? 25 : shown == drawing::kSections ? 38 : 80;
    const auto [inParts, inTurn] = DrawnInPartsAndInTurn(scene);
    EXPECT_TRUE(inParts == inTurn) << shown;
    const int layer = shown == drawing::kSections ? drawing::kBlockFillColor
                      : shown == drawing::kLocalAxes ? drawing::kLocalAxesColor
                                                    : drawing::kAxisVectorColor;
    EXPECT_GT(LayerPixels(scene, inParts, layer), 50) << shown;
    const PictureOnFailure kept(inParts, "structure", QStringLiteral("glyphs-past-discs-%1").arg(shown, 0, 16).toStdString());
  }
}

// The labels of elements whose middles mass discs cover, the discs a little
// above or below the middles: drawn from the last, the property and material
// lines under a disc are left out, and those reaching past it show as drawn
// in turn.
TEST(RasterPixels, LabelsReachingPastTheDiscsOverTheirMiddlesShowAsDrawnInTurn) {
  TestApplication();
  const unsigned labels = drawing::kElementNumbers | drawing::kPropertyNumbers | drawing::kMaterialNumbers;
  int shown = 0;
  for (int rise = -8; rise <= 8; rise += 4) {
    CMxDataMng model;
    FillSectionGrid(model, 4, 3);
    AddMassesAtMiddles(model, 0.1 * rise);
    for (const int radius : {30, 40}) {
      drawing::FigScene scene = FittedScene(model, drawing::kElements | drawing::kMasses | labels, 1100, 800);
      scene.symbols.massRadius = radius;
      const auto [inParts, inTurn] = DrawnInPartsAndInTurn(scene);
      EXPECT_TRUE(inParts == inTurn) << rise << " " << radius;
      shown += LayerPixels(scene, inParts, drawing::kPropertyColor) > 0;
      const PictureOnFailure kept(inParts, "structure", "labels-past-discs-" + std::to_string(rise) + "-" + std::to_string(radius));
    }
  }
  EXPECT_GT(shown, 0);
}

// Distributed loads over a short span at their elements' first ends, under
// mass discs about every node: a load whose arrows and band lie under a disc
// is left out, and one whose arrows reach past it shows as drawn in turn.
TEST(RasterPixels, DistributedLoadsReachingPastTheDiscsOverThemShowAsDrawnInTurn) {
  TestApplication();
  CMxDataMng model;
  FillSectionGrid(model, 4, 3);
  for (int e = 0; e < model.m_elements.GetRowCount(); ++e) {
    auto* spread = new CMxPLoad();
    spread->m_nLoad = 1, spread->m_nElem = model.m_elements.At(e)->m_nNo, spread->m_nDir = 3;
    spread->m_dPosJ = 0.05;
    spread->m_dLoadI = spread->m_dLoadJ = e % 2 ? 0.3 : 6.0;  // within a disc, or past it
    model.m_pload.AddRow(spread);
  }
  for (int node = 1; node <= 4 * 3; ++node) {
    auto* mass = new CMxMass();
    mass->m_nNode = node, mass->m_nDirs = 0x07, mass->m_dMass = 1.0;
    model.m_mass.AddRow(mass);
  }
  model.BindNodes();
  model.BindProperties();
  drawing::FigScene scene =
      FittedScene(model, drawing::kElements | drawing::kMasses | drawing::kDistributedLoads, 1100, 800);
  scene.symbols.massRadius = 60;
  const auto [inParts, inTurn] = DrawnInPartsAndInTurn(scene);
  EXPECT_TRUE(inParts == inTurn);
  EXPECT_GT(LayerPixels(scene, inParts, drawing::kDistributedLoadColor), 50);
  const PictureOnFailure kept(inParts, "structure", "loads-past-discs");
}

// A grid of thousands of elements with masses, nodal loads of every
// direction and distributed loads at every third node, and with shells where
// asked.
static void FillEveryLayerGrid(CMxDataMng& model, bool shells) {
  FillSectionGrid(model, 64, 48);
  for (int node = 1; node <= 64 * 48; node += 3) {
    auto* mass = new CMxMass();
    mass->m_nNode = node, mass->m_nDirs = 0x07, mass->m_dMass = 1.0 + node % 5;
    model.m_mass.AddRow(mass);
    auto* force = new CMxForce();
    force->m_nLoad = 1, force->m_nNode = node + 1, force->m_nDir = 1 + node % 6, force->m_dValue = 0.5 + node % 4;
    model.m_forces.AddRow(force);
    auto* spread = new CMxPLoad();
    spread->m_nLoad = 1, spread->m_nElem = node, spread->m_nDir = node % 4 ? 3 : 5;
    spread->m_dLoadI = 0.2 + node % 3, spread->m_dLoadJ = 0.1;
    model.m_pload.AddRow(spread);
  }
  if (shells) {
    auto* shell = new CMxCQuad();
    shell->m_nNo = 1, shell->m_nEnd = 40, shell->m_nInc = 1;
    shell->m_nNode1 = 1, shell->m_nNode2 = 2, shell->m_nNode3 = 66, shell->m_nNode4 = 65;
    model.m_cquad.AddRow(shell);
  }
  model.BindNodes();
  model.BindProperties();
}

// The layers of every check box of the drawing's bar.
static unsigned EveryLayer() {
  unsigned every = 0;
  for (const CFigBar::Check& check : CFigBar::Checks()) every |= check.flag;
  return every;
}

// Every layer at once, drawn from the last with each under those after it
// (the masses' discs and the loads hiding most labels, glyphs and
// distributed loads), paints the pixels of the layers drawn in turn; and so
// does the drawing with the shells' numbers, whose boxes only the screen's
// painter draws.
TEST(RasterPixels, EveryLayerDrawnUnderTheLaterOnesPaintsThePixelsOfTheLayersDrawnInTurn) {
  TestApplication();
  for (const bool shells : {false, true}) {
    CMxDataMng model;
    FillEveryLayerGrid(model, shells);
    drawing::FigScene scene = FittedScene(model, EveryLayer(), 1100, 800);
    const auto [inParts, inTurn] = DrawnInPartsAndInTurn(scene);
    EXPECT_TRUE(inParts == inTurn) << shells;
    for (const int layer : {drawing::kMassColor, drawing::kNodalLoadColor, drawing::kDistributedLoadColor, drawing::kRebarColor})
      EXPECT_GT(LayerPixels(scene, inParts, layer), 100) << shells << " layer colour " << layer;
    const PictureOnFailure kept(inParts, "structure", shells ? "every-layer-shells" : "every-layer");
  }
}

// The same on the page's picture: each layer under those after it, its
// labels passed over by their boxes on the page, paints the pixels of the
// layers drawn in turn. The elements' glyphs are left out: on the page a
// glyph's stamp lands within a pixel of where it lands drawn in place.
TEST(RasterPixels, EveryLayerOnThePagePaintsThePixelsOfTheLayersDrawnInTurn) {
  TestApplication();
  CMxDataMng model;
  FillEveryLayerGrid(model, false);
  const unsigned glyphs = drawing::kSections | drawing::kLocalAxes | drawing::kAxisVectors;
  drawing::FigScene scene = FittedScene(model, EveryLayer() & ~glyphs, 1100, 800);
  const vorn::Rect page{0, 0, 2100, -2970}, client{0, 0, 1100, 800};
  constexpr int kDotsPerInch = 150;
  // Drawn a second time, with every glyph known to the parts.
  drawing::FigurePageImage(scene, page, client, kDotsPerInch);
  const QImage layered = drawing::FigurePageImage(scene, page, client, kDotsPerInch).copy();
  ASSERT_FALSE(layered.isNull());
  QImage inTurn = layered.copy();
  inTurn.fill(Qt::white);
  {
    vorn::ImageCanvas pixels(inTurn);
    Forwarding forwarding(pixels.canvas());
    ASSERT_TRUE(drawing::DrawFigurePageOn(scene, forwarding, inTurn, page, client, kDotsPerInch));
  }
  EXPECT_TRUE(layered == inTurn);
  EXPECT_GT(LayerPixels(scene, layered, drawing::kMassColor), 100);
  const PictureOnFailure kept(layered, "structure", "every-layer-page");
}

// Layers of discs, lines and labels piled on each other, drawn from the last
// with each under those after it, paint the pixels of the layers drawn in
// turn; so do they where the middle one needs the screen's painter (a
// rectangle), which has them drawn again in turn over what the last painted.
TEST(RasterPixels, LayersDrawnUnderTheLaterOnesPaintThePixelsOfThemDrawnInTurn) {
  TestApplication();
  for (const bool rectangle : {false, true}) {
    auto drawLayer = [rectangle](vorn::Canvas& canvas, int layer) {
      const vorn::Color colours[3] = {vorn::MakeColor(200, 0, 0), vorn::MakeColor(0, 120, 0), vorn::MakeColor(0, 0, 160)};
      const vorn::Pen pen = canvas.SelectPen({vorn::PenStyle::solid, 1, colours[layer]});
      const vorn::Brush brush = canvas.SelectBrush({vorn::BrushStyle::solid, colours[(layer + 1) % 3]});
      const vorn::Color text = canvas.SetTextColor(colours[(layer + 2) % 3]);
      for (int k = 0; k < 400; ++k) {
        const int x = (k * 37 + layer * 11) % 300, y = (k * 53 + layer * 7) % 200;
        if (layer == 0) canvas.Ellipse({x, y, x + 9 + k % 7, y + 9 + k % 5});
        if (layer == 1) {
          canvas.MoveTo({x, y});
          canvas.LineTo({x + 40, y + k % 30});
        }
        if (layer == 2) canvas.Polygon({{x, y}, {x + 14, y + 3}, {x + 6, y + 12}});
        if (k % 3 == 0) canvas.TextOut({x + 5, y + 5}, std::to_string(k * (layer + 1)));
      }
      if (layer == 1 && rectangle) canvas.Rectangle({40, 30, 200, 140});
      canvas.SetTextColor(text);
      canvas.SelectBrush(brush);
      canvas.SelectPen(pen);
    };
    QImage under = WhiteImage(300, 200), inTurn = WhiteImage(300, 200);
    {
      vorn::ImageCanvas canvas(under);
      canvas.canvas().DrawLayers(3, [&](int layer) { drawLayer(canvas.canvas(), layer); });
    }
    {
      vorn::ImageCanvas canvas(inTurn);
      Forwarding forwarding(canvas.canvas());
      forwarding.DrawLayers(3, [&](int layer) { drawLayer(forwarding, layer); });
    }
    EXPECT_TRUE(under == inTurn) << rectangle;
    const PictureOnFailure kept(under, "structure", rectangle ? "layers-rectangle" : "layers");
  }
}
