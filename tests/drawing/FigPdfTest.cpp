// The structure drawing written as a PDF file by our own page canvas: the
// same picture as the print canvas draws, the same text widths, and the
// choice between our writer and Qt's by the printer's output.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextLayout>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "app/PrintCanvas.h"
#include "app/PrintGlyphs.h"
#include "app/PrintJob.h"
#include "app/ShellTestSupport.h"
#include "drawing/FigOutput.h"
#include "drawing/FigView.h"
#include "platform/PdfCanvas.h"
#include "records/MxMaterial.h"
#include "records/MxSection.h"
#include "support/PdfText.h"
#include "support/TempFolder.h"
#include "support/TwoNodeModel.h"

using namespace drawing;

namespace {

// Plays a page's operators back on a painter whose coordinates are the
// page's points, y up: the operators that our page canvas writes.
class PdfReplay {
 public:
  PdfReplay(QPainter& painter, const vorn::PdfCanvas& page) : m_painter(painter), m_page(page) {
    for (const auto& d : page.Definitions()) m_definitions[d.name] = &d;
  }

  void Run(std::string operators) {
    // Arrays and names stand apart from what touches them ("cm/E0", "[12 6 ]").
    std::string spaced;
    for (char c : operators) {
      if (c == '[' || c == ']') spaced += std::string(" ") + c + " ";
      else if (c == '/') spaced += " /";
      else spaced += c;
    }
    std::istringstream in(spaced);
    std::string token;
    while (in >> token) {
      if (token == "[") {  // a dash array, kept as one operand
        std::string part, all;
        while (in >> part && part != "]") all += part + " ";
        m_operands.push_back(all);
      } else if (std::isdigit(static_cast<unsigned char>(token.front())) || token.front() == '-' ||
                 token.front() == '.' || token.front() == '/') {
        m_operands.push_back(token);
      } else {
        Operator(token);
      }
    }
  }

 private:
  double Number(size_t fromEnd) const { return std::stod(m_operands[m_operands.size() - fromEnd]); }
  QPointF PointAt(size_t fromEnd) const { return {Number(fromEnd), Number(fromEnd - 1)}; }

  QPen Pen() const {
    QPen pen(m_stroke, m_width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    if (m_width > 0 && !m_dashes.empty()) {
      QList<qreal> pattern;
      for (double d : m_dashes) pattern << d / m_width;
      pen.setDashPattern(pattern);
    }
    return pen;
  }

  // A hatch: the tile drawn large, laid on the page as the pattern's matrix puts it.
  QBrush PatternBrush(const std::string& name, QColor color) {
    constexpr int kScale = 8;
    QImage tile(8 * kScale, 8 * kScale, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
      QPainter p(&tile);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(kScale, kScale);
      vorn::PdfCanvas none({}, nullptr);
      PdfReplay replay(p, none);
      replay.m_stroke = color;
      replay.Run(m_definitions.at(name)->body);
    }
    double m[6];
    std::istringstream matrix(m_page.PatternMatrix().substr(1));
    for (double& v : m) matrix >> v;
    QBrush brush(tile);
    const QTransform pattern(m[0], m[1], m[2], m[3], m[4], m[5]);
    brush.setTransform(QTransform::fromScale(1.0 / kScale, 1.0 / kScale) * pattern * m_base *
                       m_painter.worldTransform().inverted());
    return brush;
  }

  void Paint(bool fill, Qt::FillRule rule, bool stroke) {
    m_path.setFillRule(rule);
    // Glyphs, the only shapes filled by the nonzero rule, are smoothed as Qt smooths its texts.
    m_painter.setRenderHint(QPainter::Antialiasing, rule == Qt::WindingFill && !stroke);
    if (fill) m_painter.fillPath(m_path, m_fill);
    if (stroke) m_painter.strokePath(m_path, Pen());
    m_path = QPainterPath();
  }

  void Operator(const std::string& op) {
    if (op == "q") {
      m_painter.save();
      m_saved.push_back({m_stroke, m_fill, m_width, m_dashes});
    } else if (op == "Q") {
      m_painter.restore();
      std::tie(m_stroke, m_fill, m_width, m_dashes) = m_saved.back();
      m_saved.pop_back();
    } else if (op == "cm") {
      m_painter.setWorldTransform(
          QTransform(Number(6), Number(5), Number(4), Number(3), Number(2), Number(1)) * m_painter.worldTransform());
      if (m_base.isIdentity() && m_saved.empty()) m_base = m_painter.worldTransform();
    } else if (op == "m") {
      m_path.moveTo(PointAt(2));
    } else if (op == "l") {
      m_path.lineTo(PointAt(2));
    } else if (op == "c") {
      m_path.cubicTo(PointAt(6), PointAt(4), PointAt(2));
    } else if (op == "h") {
      m_path.closeSubpath();
    } else if (op == "re") {
      m_path.addRect(Number(4), Number(3), Number(2), Number(1));
    } else if (op == "S") {
      Paint(false, Qt::WindingFill, true);
    } else if (op == "f") {
      Paint(true, Qt::WindingFill, false);
    } else if (op == "f*") {
      Paint(true, Qt::OddEvenFill, false);
    } else if (op == "B*") {
      Paint(true, Qt::OddEvenFill, true);
    } else if (op == "W") {
      m_painter.setClipPath(m_path, Qt::IntersectClip);
    } else if (op == "n") {
      m_path = QPainterPath();
    } else if (op == "RG") {
      m_stroke = QColor::fromRgbF(Number(3), Number(2), Number(1));
    } else if (op == "rg") {
      m_fill = QColor::fromRgbF(Number(3), Number(2), Number(1));
    } else if (op == "scn") {
      m_fill = PatternBrush(m_operands.back().substr(1), QColor::fromRgbF(Number(4), Number(3), Number(2)));
    } else if (op == "w") {
      m_width = Number(1);
    } else if (op == "d") {
      m_dashes.clear();
      std::istringstream dashes(m_operands[m_operands.size() - 2]);
      for (double d; dashes >> d;) m_dashes.push_back(d);
    } else if (op == "Do") {
      const vorn::PdfCanvas::Definition& form = *m_definitions.at(m_operands.back().substr(1));
      m_operands.clear();
      Operator("q");
      m_painter.setClipRect(QRectF(QPointF(form.box[0], form.box[1]), QPointF(form.box[2], form.box[3])),
                            Qt::IntersectClip);
      Run(form.body);
      Operator("Q");
    }
    m_operands.clear();
  }

  QPainter& m_painter;
  const vorn::PdfCanvas& m_page;
  std::map<std::string, const vorn::PdfCanvas::Definition*> m_definitions;
  std::vector<std::string> m_operands;
  QPainterPath m_path;
  QColor m_stroke = Qt::black;
  QBrush m_fill = QBrush(Qt::black);
  double m_width = 1;
  std::vector<double> m_dashes;
  std::vector<std::tuple<QColor, QBrush, double, std::vector<double>>> m_saved;
  QTransform m_base;  // the page's units onto the image
};

// Pixels per 0.1 mm of the compared pictures, and their size in those units.
constexpr double kPixelsPerUnit = 1.0;
constexpr int kWidth = 600, kHeight = 400;

// A page of kWidth x kHeight units on a white image, its printable area from the top left corner.
QImage WhitePage() {
  QImage image(static_cast<int>(kWidth * kPixelsPerUnit), static_cast<int>(kHeight * kPixelsPerUnit),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The drawing as the print canvas paints it on an image.
QImage ThroughPrintCanvas(const std::function<void(vorn::Canvas&)>& draw) {
  QImage image = WhitePage();
  QPainter painter(&image);
  painter.scale(kPixelsPerUnit, kPixelsPerUnit);
  CPrintCanvas canvas(painter);
  draw(canvas);
  return image;
}

// The drawing written by our page canvas and played back on an image.
QImage ThroughPdfCanvas(const std::function<void(vorn::Canvas&)>& draw) {
  QImage image = WhitePage();
  // The image's pixel stands for a device pixel of the page.
  const double points = 72.0 / 254.0;
  vorn::PdfPageFrame frame{kWidth * points, kHeight * points, 0, 0, 1.0 / kPixelsPerUnit};
  CPrintGlyphs glyphs(image);
  vorn::PdfCanvas page(frame, &glyphs);
  draw(page);
  std::string operators;
  for (const std::string& piece : page.Finish()) operators += piece;
  QPainter painter(&image);
  const double scale = kPixelsPerUnit / points;
  painter.setWorldTransform(QTransform(scale, 0, 0, -scale, 0, frame.height * scale));
  PdfReplay(painter, page).Run(operators);
  return image;
}

void SaveSideBySide(const QImage& ours, const QImage& reference, const QString& name) {
  QImage both(ours.width() * 2 + 10, ours.height(), QImage::Format_RGB32);
  both.fill(Qt::gray);
  QPainter p(&both);
  p.drawImage(0, 0, ours);
  p.drawImage(ours.width() + 10, 0, reference);
  p.end();
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
  QDir().mkpath(dir);
  EXPECT_TRUE(both.save(dir + QStringLiteral("/") + name));
}

bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The share of the inked pixels of `a` that find a pixel of nearly their
// colour within `radius` in `b`: antialiasing moves edges by a pixel or so.
double MatchedShare(const QImage& a, const QImage& b, int radius = 2) {
  int inked = 0, matched = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pixel = a.pixel(x, y);
      if (Near(pixel, qRgb(255, 255, 255), 40)) continue;
      ++inked;
      bool found = false;
      for (int dy = -radius; dy <= radius && !found; ++dy)
        for (int dx = -radius; dx <= radius && !found; ++dx)
          found = b.valid(x + dx, y + dy) && Near(b.pixel(x + dx, y + dy), pixel, 100);
      matched += found;
    }
  return inked ? static_cast<double>(matched) / inked : 1.0;
}

// The box of the pixels darker than mid grey within the area.
QRect DarkBox(const QImage& image, QRect area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

// The figure of the test's frame drawn two ways shows the same picture: nearly
// every inked pixel of each has one near it in the other, and the support
// glyph with its restraint label below the left node stands where it stood.
void ExpectSameFigure(const QImage& ours, const QImage& reference, double share) {
  EXPECT_GT(MatchedShare(ours, reference), share);
  EXPECT_GT(MatchedShare(reference, ours), share);
  const QRect left(0, kHeight / 2 + 5, kWidth / 3, kHeight / 2 - 5);
  const QRect theirs = DarkBox(reference, left), mine = DarkBox(ours, left);
  ASSERT_FALSE(theirs.isEmpty());
  EXPECT_LE((theirs.topLeft() - mine.topLeft()).manhattanLength(), 3);
  EXPECT_LE((theirs.bottomRight() - mine.bottomRight()).manhattanLength(), 3);
}

const vorn::Color kRed = vorn::MakeColor(255, 0, 0), kBlue = vorn::MakeColor(0, 0, 255),
                  kGreen = vorn::MakeColor(0, 160, 0), kYellow = vorn::MakeColor(255, 220, 0),
                  kMagenta = vorn::MakeColor(200, 0, 200), kBlack = 0;

// Lines of two pens, discs of one colour and of two overlapping, a hatched
// polygon, an arc and a caption, in units of 0.1 mm with y up.
void DrawScene(vorn::Canvas& c) {
  c.SelectPen({vorn::PenStyle::solid, 0, kRed});
  c.MoveTo({20, -20});
  c.LineTo({580, -20});
  c.SelectPen({vorn::PenStyle::solid, 8, kBlue});
  c.Polyline({{20, -60}, {300, -60}, {300, -150}});
  c.SelectPen({vorn::PenStyle::solid, 0, kGreen});
  c.SelectBrush({vorn::BrushStyle::solid, kGreen});
  for (int x : {60, 80, 100}) c.Ellipse({x - 15, -200 + 15, x + 15, -200 - 15});
  c.SelectPen({vorn::PenStyle::solid, 2, kBlack});
  c.SelectBrush({vorn::BrushStyle::solid, kYellow});
  for (int x : {160, 185}) c.Ellipse({x - 20, -200 + 20, x + 20, -200 - 20});
  c.SelectPen({vorn::PenStyle::solid, 0, kMagenta});
  c.SelectBrush({vorn::BrushStyle::forwardDiagonal, kMagenta});
  c.Polygon({{350, -60}, {550, -60}, {550, -160}, {350, -160}});
  c.SelectBrush({vorn::BrushStyle::none, 0});
  c.SelectPen({vorn::PenStyle::solid, 4, kBlack});
  c.Arc({380, -220, 480, -320}, {480, -270}, {380, -270});  // the lower half: the page mirrors the screen
  c.SelectFont({"ＭＳ ゴシック", 53});
  c.SetTextColor(kBlack);
  c.SetTextAlign(static_cast<int>(vorn::TextAlign::center) | static_cast<int>(vorn::TextAlign::bottom));
  c.TextOut({150, -330}, "支点 A12");
}

}  // namespace

TEST(FigPdf, OurPageShowsWhatThePrintCanvasDraws) {
  TestApplication();
  const QImage reference = ThroughPrintCanvas(DrawScene);
  const QImage ours = ThroughPdfCanvas(DrawScene);
  SaveSideBySide(ours, reference, QStringLiteral("pdf-page-scene.png"));
  // Every inked pixel has its like nearby in the other picture.
  EXPECT_GT(MatchedShare(ours, reference), 0.97);
  EXPECT_GT(MatchedShare(reference, ours), 0.97);
  for (const QImage* image : {&reference, &ours}) {
    SCOPED_TRACE(image == &ours ? "ours" : "print canvas");
    EXPECT_EQ(image->pixel(300, 20), qRgb(255, 0, 0));    // the hairline
    EXPECT_EQ(image->pixel(150, 60), qRgb(0, 0, 255));    // the wide line, 8 pixels across
    EXPECT_EQ(image->pixel(150, 63), qRgb(0, 0, 255));
    EXPECT_EQ(image->pixel(150, 66), qRgb(255, 255, 255));
    EXPECT_EQ(image->pixel(80, 200), qRgb(0, 160, 0));    // the middle of the green discs
    // The second yellow disc lies over the first: its rim on the first's
    // fill, its fill over the first's rim.
    EXPECT_EQ(image->pixel(165, 200), qRgb(0, 0, 0));
    EXPECT_EQ(image->pixel(180, 200), qRgb(255, 220, 0));
    EXPECT_EQ(image->pixel(430, 319), qRgb(0, 0, 0));     // the bottom of the arc
    EXPECT_EQ(image->pixel(430, 221), qRgb(255, 255, 255));  // no upper half
    // The hatch tints the polygon without filling it.
    int tinted = 0, white = 0;
    for (int y = 70; y < 150; ++y)
      for (int x = 360; x < 540; ++x) {
        const QRgb p = image->pixel(x, y);
        white += p == qRgb(255, 255, 255);
        tinted += qGreen(p) < 200 && qRed(p) > qGreen(p) + 40;
      }
    EXPECT_GT(tinted, 500);
    EXPECT_GT(white + tinted, 0);
    EXPECT_LT(tinted, 180 * 80 * 9 / 10);
  }
  // The caption stands in the same box, its glyphs the same size.
  const QRect area(20, 250, 270, 100);
  const QRect ourCaption = DarkBox(ours, area), theirCaption = DarkBox(reference, area);
  ASSERT_FALSE(theirCaption.isEmpty());
  EXPECT_LE(std::abs(ourCaption.left() - theirCaption.left()), 2);
  EXPECT_LE(std::abs(ourCaption.right() - theirCaption.right()), 2);
  EXPECT_LE(std::abs(ourCaption.top() - theirCaption.top()), 2);
  EXPECT_LE(std::abs(ourCaption.bottom() - theirCaption.bottom()), 2);
  EXPECT_LT(theirCaption.bottom(), 330);  // standing on its reference point with its descent below
}

// The page's texts are measured as the print canvas on the same printer measures them.
TEST(FigPdf, TextsMeasureAsOnThePrinter) {
  TestApplication();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  TempFolder folder;
  printer.setOutputFileName(QString::fromStdString(folder.File("fig-widths.pdf")));
  QPainter painter(&printer);
  const double unit = printer.resolution() / 254.0;
  painter.scale(unit, unit);
  CPrintCanvas theirs(painter);
  CPrintGlyphs glyphs(printer);
  vorn::PdfCanvas ours(PdfFrame(printer), &glyphs);
  for (const vorn::Font& font : {vorn::Font{"ＭＳ ゴシック", 53}, vorn::Font{"ＭＳ 明朝", 35}, vorn::Font{"Arial", 100}}) {
    theirs.SelectFont(font);
    ours.SelectFont(font);
    for (const std::string text : {"", "1", "111000", "-12.345", "支点 A12", "Pz=1.000E+03 kN", "ｶﾅ かな", "AVATAR To Wo",
                                   "office flow", "e\u0301te", "a\tb"}) {
      SCOPED_TRACE(font.face + " " + text);
      EXPECT_EQ(ours.TextWidth(text), theirs.TextWidth(text));
    }
  }
  painter.end();
}

// A text is laid out character by character where that gives the places of
// the text shaped whole: kerned pairs, ligatures, combining marks, tabs and
// a mix of scripts and fonts land where shaping puts them.
TEST(FigPdf, TextsAreLaidOutAsShapedWhole) {
  TestApplication();
  QPrinter printer(QPrinter::HighResolution);
  CPrintGlyphs glyphs(printer);
  std::vector<vorn::GlyphOutlines::Placed> placed;
  std::vector<vorn::GlyphOutlines::Element> outline, shapedOutline;
  bool kerned = false;
  for (const vorn::Font& font : {vorn::Font{"ＭＳ ゴシック", 53}, vorn::Font{"Arial", 100}}) {
    glyphs.SelectFont(font);
    const QFont page = CPrintCanvas::PageFont(font, printer);
    // Twice: the second time from what the first one learnt.
    for (int pass = 0; pass < 2; ++pass)
      for (const std::string text : {"AVATAR To Wo", "Pz=1.000E+03 kN", "特性:12:橋脚 P1", "office flow", "e\u0301te",
                                     "a\tb", "要素 -0.5 AV"}) {
        SCOPED_TRACE(font.face + " " + text);
        QTextLayout layout(QString::fromStdString(text), page, &printer);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        std::vector<QPointF> shaped;
        std::vector<QPainterPath> shapes;
        for (const QGlyphRun& run : layout.glyphRuns())
          for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            shaped.push_back(run.positions()[i] - QPointF(0, line.ascent()));
            shapes.push_back(run.rawFont().pathForGlyph(run.glyphIndexes()[i]));
          }
        glyphs.Layout(text, placed);
        ASSERT_EQ(placed.size(), shaped.size());
        double unkerned = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
          EXPECT_EQ(placed[i].x, shaped[i].x()) << i;
          EXPECT_EQ(placed[i].y, shaped[i].y()) << i;
          glyphs.Outline(placed[i].glyph, outline);
          EXPECT_EQ(static_cast<qsizetype>(outline.size()), shapes[i].elementCount()) << i;
          if (i + 1 < placed.size()) unkerned += glyphs.Advance(placed[i].glyph);
        }
        kerned |= std::abs(unkerned - placed.back().x) > 1;
      }
  }
  EXPECT_TRUE(kerned);  // the fonts kern some pair, or the test shows nothing
}

namespace {

// Two nodes with a support on the first, an element and a nodal load.
class FigPdfPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    vorn::SetCurrentPrompts(&prompts);
    g_nAxisUp = 3;
    CMxDataMng& dm = doc.DataMng();
    AddTwoNodesAndAnElement(dm);
    auto* support = new CMxSupport();
    support->m_nNode = 1, support->m_nRestraint = 7;
    dm.m_supports.AddRow(support);
    AddNodalLoadOnNodeTwo(dm);
    view = std::make_unique<CFigView>(doc);
    view->resize(400, 300);
    view->Scene().angles = {0, 0, 0};
    view->Scene().flags |= kNodalLoads | kSupports;
    view->Render();
  }
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }

  QByteArray Print(QPrinter& printer, bool printed = true) {
    EXPECT_EQ(view->PrintPage(printer), printed);
    QFile file(printer.outputFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  void ToPdfFile(QPrinter& printer, const std::string& name) const {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QString::fromStdString(folder.File(name)));
  }

  TempFolder folder;  // the files printed, removed with it
  CZVornDoc doc;
  std::unique_ptr<CFigView> view;
  vorn::ScriptedPrompts prompts;
};

}  // namespace

// The figure on the page as the print canvas paints it and as our page
// canvas writes it, played back: the same picture, the support where it was.
TEST_F(FigPdfPrint, TheFigureOnOurPageIsThePrintCanvasFigure) {
  auto draw = [this](vorn::Canvas& canvas) {
    ASSERT_TRUE(DrawFigurePage(view->Scene(), canvas, {0, 0, kWidth, -kHeight}, {0, 0, 400, 300}));
  };
  const QImage reference = ThroughPrintCanvas(draw);
  const QImage ours = ThroughPdfCanvas(draw);
  SaveSideBySide(ours, reference, QStringLiteral("pdf-page-figure.png"));
  ExpectSameFigure(ours, reference, 0.97);
}

TEST_F(FigPdfPrint, APdfFileIsOursAndAnythingElseGoesThroughQt) {
  QPrinter pdf(QPrinter::HighResolution);
  ToPdfFile(pdf, "fig-ours.pdf");
  pdf.setDocName(QStringLiteral("図"));
  EXPECT_TRUE(WritesPdfFile(pdf));
  const QByteArray ours = Print(pdf);
  EXPECT_TRUE(ours.startsWith("%PDF-1.4\n"));
  EXPECT_TRUE(ours.contains("/Subtype /Form"));  // glyphs and node circles defined once
  EXPECT_TRUE(ours.contains("/Title <FEFF56F3>"));
  EXPECT_FALSE(ours.contains("/FontFile2"));  // texts are in fonts of their glyphs' outlines, no font files embedded
  EXPECT_TRUE(ours.endsWith("%%EOF\n"));

  QPrinter grey(QPrinter::HighResolution);
  ToPdfFile(grey, "fig-grey.pdf");
  grey.setColorMode(QPrinter::GrayScale);
  EXPECT_TRUE(WritesPdfFile(grey));
  EXPECT_FALSE(Print(grey).contains("/FontFile2"));

  QPrinter native(QPrinter::HighResolution);
  native.setOutputFormat(QPrinter::NativeFormat);
  EXPECT_FALSE(WritesPdfFile(native));
  QPrinter unnamed(QPrinter::HighResolution);
  unnamed.setOutputFormat(QPrinter::PdfFormat);
  unnamed.setOutputFileName(QString());
  EXPECT_FALSE(WritesPdfFile(unnamed));
  EXPECT_TRUE(prompts.shown.empty());
}

// The element's labels of the section's and the material's comments and the
// support's restraint, as a reader searches and copies them from the file,
// in colours and in greys: digits inside Japanese, half-width katakana, a
// date and kanji come back as they were drawn, each a line of its own.
TEST_F(FigPdfPrint, TheLabelsInOurFileGiveBackTheirTexts) {
  CMxDataMng& dm = doc.DataMng();
  auto* material = new CMxMaterial();
  material->m_nNo = 1, material->m_nType = 1;
  material->SetComment("ｺﾝｸﾘｰﾄ 24N 第3径間");
  dm.m_materials.AddRow(material);
  auto* section = new CMxSection();
  section->m_nNo = 1, section->m_nMaterial = 1;
  section->SetComment("橋脚 P1 の断面 2024年3月5日 支 行");
  dm.m_sections.AddRow(section);
  dm.m_elements.At(0)->m_nProperty = 1;
  view->Scene().flags |= kPropertyNames | kMaterialNames;
  view->Render();
  for (const bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "colour");
    QPrinter printer(QPrinter::HighResolution);
    const std::string name = grey ? "fig-text-grey.pdf" : "fig-text.pdf";
    ToPdfFile(printer, name);
    if (grey) printer.setColorMode(QPrinter::GrayScale);
    const QByteArray bytes = Print(printer);
    EXPECT_TRUE(bytes.contains("/Subtype /Type3"));
    const std::optional<std::string> extracted = PdfText(printer.outputFileName());
    if (!extracted) GTEST_SKIP() << kNoExtractor;
    if (getenv("VORN_KEEP_PDF"))  // to be looked at: out of the folder that goes with the test
      std::filesystem::copy_file(folder.File(name), testing::TempDir() + name,
                                 std::filesystem::copy_options::overwrite_existing);
    const std::string lines = "\n" + *extracted + "\n";
    for (const char* label : {"特性:橋脚 P1 の断面 2024年3月5日 支 行", "材料:ｺﾝｸﾘｰﾄ 24N 第3径間", "111000"})
      EXPECT_NE(lines.find(std::string("\n") + label + "\n"), std::string::npos) << label << " in\n" << *extracted;
  }
}

// The page lands where the printer's own PDF output puts it: the media box
// of the paper in points, the printable area's corner as the page's origin.
TEST_F(FigPdfPrint, ThePageFrameFollowsThePrintersLayout) {
  QPrinter printer(QPrinter::HighResolution);
  ToPdfFile(printer, "fig-frame.pdf");
  printer.setPageOrientation(QPageLayout::Landscape);
  const vorn::PdfPageFrame frame = PdfFrame(printer);
  EXPECT_EQ(frame.width, 842);
  EXPECT_EQ(frame.height, 595);
  const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
  EXPECT_DOUBLE_EQ(frame.left, printable.left() * 72.0 / printer.resolution());
  EXPECT_DOUBLE_EQ(frame.top, printable.top() * 72.0 / printer.resolution());
  EXPECT_DOUBLE_EQ(frame.devicePixel, 254.0 / printer.resolution());
  EXPECT_TRUE(Print(printer).contains("/MediaBox [0 0 842 595]"));
  printer.setFullPage(true);
  EXPECT_EQ(PdfFrame(printer).left, 0);
}

TEST_F(FigPdfPrint, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
  QPrinter printer(QPrinter::HighResolution);
  ToPdfFile(printer, "no-such-folder/fig.pdf");
  EXPECT_TRUE(Print(printer, false).isEmpty());
  ASSERT_EQ(prompts.shown.size(), 1u);
  const std::string path = printer.outputFileName().toStdString();
  EXPECT_EQ(prompts.shown[0].rfind(path + " を保存できませんでした\n\n", 0), 0u) << prompts.shown[0];

  // A file that stands is replaced only by a whole page.
  ToPdfFile(printer, "fig-kept.pdf");
  { QFile old(printer.outputFileName()); ASSERT_TRUE(old.open(QIODevice::WriteOnly)); old.write("old"); }
  QFile::setPermissions(QString::fromStdString(folder.Path()), QFile::ReadOwner | QFile::ExeOwner);
  const bool locked = ::access(folder.Path().c_str(), W_OK) != 0;  // not so for the superuser
  if (locked) Print(printer, false);
  QFile::setPermissions(QString::fromStdString(folder.Path()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (locked) {
    QFile kept(printer.outputFileName());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
  }
}

// Where a PDF rasteriser is installed: our file and Qt's own PDF of the same
// figure, rasterised alike, show the same picture; our file for a printer
// set to greys holds greys only, those Qt writes for it.
TEST_F(FigPdfPrint, OurFileRasterisesAsQtsOwnPdf) {
  const QString rasteriser = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (rasteriser.isEmpty()) GTEST_SKIP() << "no pdftoppm on this machine";
  auto rasterise = [&rasteriser](const QString& pdf, bool grey) {
    const QString stem = pdf.chopped(4);
    QStringList arguments{QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-singlefile"), pdf, stem};
    if (grey) arguments.prepend(QStringLiteral("-gray"));
    QProcess process;
    process.start(rasteriser, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    QImage image(stem + (grey ? QStringLiteral(".pgm") : QStringLiteral(".ppm")));
    EXPECT_FALSE(image.isNull());
    return image.convertToFormat(QImage::Format_RGB32);
  };
  QPrinter printer(QPrinter::HighResolution);
  ToPdfFile(printer, "fig-raster-ours.pdf");
  Print(printer);
  const QImage ours = rasterise(printer.outputFileName(), true);
  // Qt's own: the print canvas on the printer's painter.
  ToPdfFile(printer, "fig-raster-qt.pdf");
  printer.setColorMode(QPrinter::GrayScale);
  {
    QPainter painter(&printer);
    const double unit = printer.resolution() / 254.0;
    painter.scale(unit, unit);
    CPrintCanvas canvas(painter);
    ASSERT_TRUE(DrawFigurePage(view->Scene(), canvas, PrintableArea(printer), {0, 0, 400, 300}));
  }
  const QImage theirs = rasterise(printer.outputFileName(), true);
  SaveSideBySide(ours, theirs, QStringLiteral("pdf-page-rasterised.png"));
  ASSERT_EQ(ours.size(), theirs.size());
  const QRect page = ours.rect();
  EXPECT_EQ(DarkBox(ours, page), DarkBox(theirs, page));
  EXPECT_GT(MatchedShare(ours, theirs, 1), 0.99);
  EXPECT_GT(MatchedShare(theirs, ours, 1), 0.99);

  ToPdfFile(printer, "fig-raster-grey.pdf");
  Print(printer);
  const QImage grey = rasterise(printer.outputFileName(), false);
  const QImage qtGrey = rasterise(QString::fromStdString(folder.File("fig-raster-qt.pdf")), false);
  int inked = 0;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) {
      const QRgb pixel = grey.pixel(x, y);
      inked += qGray(pixel) < 200;
      ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << "," << y;
    }
  EXPECT_GT(inked, 100);
  EXPECT_GT(MatchedShare(grey, qtGrey, 1), 0.99);
  EXPECT_GT(MatchedShare(qtGrey, grey, 1), 0.99);
}

// In the print preview the figure is painted on the preview's page as one
// picture of the page, which shows what the printer's own painting showed;
// a file the printer names is neither written nor touched.
TEST_F(FigPdfPrint, ThePreviewShowsThePrintersFigure) {
  const vorn::Rect page{0, 0, kWidth, -kHeight};
  auto draw = [this, page](vorn::Canvas& canvas) {
    ASSERT_TRUE(DrawFigurePage(view->Scene(), canvas, page, {0, 0, 400, 300}));
  };
  const QImage reference = ThroughPrintCanvas(draw);
  const QImage ours = FigurePageImage(view->Scene(), page, {0, 0, 400, 300}, static_cast<int>(254 * kPixelsPerUnit));
  ASSERT_EQ(ours.size(), reference.size());
  SaveSideBySide(ours, reference, QStringLiteral("print-page-image.png"));
  ExpectSameFigure(ours, reference, 0.95);

  // The preview of a printer that last printed to a PDF file, beside that of an empty page.
  QPrinter printer(QPrinter::HighResolution);
  ToPdfFile(printer, "fig-preview.pdf");
  QFile::remove(printer.outputFileName());
  auto previewed = [&printer](const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&paint](QPrinter* target) { paint(*target); });
    preview.resize(600, 800);
    preview.updatePreview();
    return preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage shown = previewed([this](QPrinter& target) { EXPECT_TRUE(view->PrintPage(target)); });
  const QImage empty = previewed([](QPrinter& target) { QPainter painter(&target); });
  SaveSideBySide(shown, empty, QStringLiteral("print-preview.png"));
  EXPECT_FALSE(QFile::exists(printer.outputFileName()));
  ASSERT_EQ(shown.size(), empty.size());
  int drawn = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) drawn += qGray(shown.pixel(x, y)) + 60 < qGray(empty.pixel(x, y));
  EXPECT_GT(drawn, 30);
}
