// Texts on the screen's image are painted by the pixel painter from glyph
// masks the screen painter gave once: each label keeps the pixels the screen
// painter gives it, wherever it stands, in any colour and alignment, and lies
// over what was drawn before it and under what comes after. Kana and kanji,
// which the painter blends in linear light, keep them within a few steps of
// a channel: the painter's tables of light round otherwise here and there,
// and how finely it places such a font's glyphs within a pixel depends on
// the glyph it cached first.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <random>
#include <tuple>

#include "app/ShellTestSupport.h"
#include "drawing/FigScene.h"
#include "platform/qt/ImageCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "platform/PixelPainter.h"
#include "platform/qt/QtGlyphs.h"
#include "support/ReferencePicture.h"

namespace {

// A ground of many colours, so that every blend shows.
QImage Ground(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, (x * y) & 255));
  return image;
}

// The drawing on the image through the pixel painter, and through the screen painter alone.
std::pair<QImage, QImage> PaintedBothWays(int width, int height, const std::function<void(vorn::Canvas&)>& draw) {
  QImage ours = Ground(width, height), screens = ours.copy();
  {
    vorn::ImageCanvas canvas(ours);
    draw(canvas.canvas());
  }
  {
    QPainter painter(&screens);
    vorn::QtCanvas canvas(painter);
    draw(canvas);
  }
  return {ours, screens};
}

// The pixels with a channel more than `tolerance` apart.
int Differing(const QImage& a, const QImage& b, int tolerance = 0) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      differing += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                   std::abs(qBlue(p) - qBlue(q)) > tolerance;
    }
  return differing;
}

// Labels of kana and kanji blend in linear light.
int ToleranceOf(std::string_view label) {
  return std::any_of(label.begin(), label.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) ? 5 : 0;
}

const vorn::Font kDrawingFont = drawing::FigScene().font;
const vorn::Font kOtherFonts[] = {{"DejaVu Sans", 17, 700, false, 0}, {"DejaVu Serif", 11, 400, true, 0}};

constexpr int kBottomCenter = static_cast<int>(vorn::TextAlign::bottom) | static_cast<int>(vorn::TextAlign::center);

TEST(ImageText, LabelsAreLaidOutFromGlyphMasks) {
  TestApplication();
  std::vector<vorn::PlacedGlyph> glyphs;
  vorn::TextBox box;
  // Numbers a letter at a time; letters that kern, kana and kanji shaped.
  for (const char* label : {"0", "65536", "-1.25E+03", "111000", "Node 12", "AV", "特性:1", "材料:3:SS400", "橋脚 P12"}) {
    EXPECT_TRUE(vorn::QtGlyphs::ForThisThread().Lay(kDrawingFont, label, glyphs, box)) << label;
    EXPECT_FALSE(glyphs.empty()) << label;
    EXPECT_EQ(box.width, QFontMetrics(vorn::ToQFont(kDrawingFont)).horizontalAdvance(QString::fromUtf8(label))) << label;
  }
  // Glyphs the painter fills as outlines stay with it.
  const vorn::Font large{"DejaVu Sans", 90, 400, false, 0};
  EXPECT_FALSE(vorn::QtGlyphs::ForThisThread().Lay(large, "12", glyphs, box));
}

TEST(ImageText, LabelsKeepTheScreenPaintersPixels) {
  TestApplication();
  const char* const labels[] = {"0",     "65536", "-0.5E+3", "1.25e-07",     "111000",
                                "Node 12", "a b c", "AVTo",  "材料:3:SS400", "橋脚 ｶﾅ P7"};
  const vorn::Color colours[] = {0, vorn::MakeColor(255, 0, 0), vorn::MakeColor(40, 120, 200), vorn::MakeColor(255, 255, 255)};
  const int aligns[] = {kBottomCenter,
                        static_cast<int>(vorn::TextAlign::top) | static_cast<int>(vorn::TextAlign::center),
                        static_cast<int>(vorn::TextAlign::baseline) | static_cast<int>(vorn::TextAlign::left),
                        static_cast<int>(vorn::TextAlign::vcenter) | static_cast<int>(vorn::TextAlign::right)};
  // Inside, over each edge and corner, and all but gone.
  const vorn::Point places[] = {{40, 25}, {1, 25}, {78, 3}, {40, 48}, {-30, -2}, {119, 58}};
  std::vector<vorn::Font> fonts{kDrawingFont};
  fonts.insert(fonts.end(), std::begin(kOtherFonts), std::end(kOtherFonts));
  int cases = 0;
  for (const vorn::Font& font : fonts)
    for (const char* label : labels)
      for (size_t k = 0; k < std::size(places); ++k) {
        const vorn::Color colour = colours[k % std::size(colours)];
        const int align = aligns[(k + cases) % std::size(aligns)];
        const auto [ours, screens] = PaintedBothWays(120, 60, [&](vorn::Canvas& canvas) {
          canvas.SelectFont(font);
          canvas.SetTextColor(colour);
          canvas.SetTextAlign(align);
          canvas.TextOut(places[k], label);
          // Clipped to a box that cuts the text.
          canvas.SetClip({places[k].x - 3, places[k].y - 6, places[k].x + 9, places[k].y + 5});
          canvas.TextOut({places[k].x, places[k].y + 9}, label);
          canvas.ResetClip();
        });
        EXPECT_EQ(Differing(ours, screens, ToleranceOf(label)), 0) << label << " in " << font.face << " at " << places[k].x << ","
                                               << places[k].y << " align " << align;
        ++cases;
      }
}

// Thousands of lines and labels of other colours drawn in turn, enough to be
// painted in bands on several threads: every label lies over the lines drawn
// before it and under the lines drawn after it, whole across the bands.
TEST(ImageText, LabelsLieBetweenTheShapesDrawnBeforeAndAfterThem) {
  TestApplication();
  const int width = 400, height = 300;
  const auto [ours, screens] = PaintedBothWays(width, height, [&](vorn::Canvas& canvas) {
    std::mt19937 random(5);
    canvas.SelectFont(kDrawingFont);
    canvas.SetTextAlign(kBottomCenter);
    canvas.SetTextColor(vorn::MakeColor(200, 30, 30));
    for (int i = 0; i < 2500; ++i) {
      canvas.SelectPen({vorn::PenStyle::solid, 0, vorn::MakeColor(0, 0, i % 2 ? 160 : 0)});
      const int x = static_cast<int>(random() % width), y = static_cast<int>(random() % height);
      canvas.MoveTo({x, y});
      canvas.LineTo({static_cast<int>(random() % width), static_cast<int>(random() % height)});
      if (i % 3 == 0) canvas.TextOut({x, y}, std::to_string(i * 37));
      if (i % 7 == 0) canvas.TextOut({y, x}, "特性:" + std::to_string(i % 5));
    }
  });
  const PictureOnFailure kept(ours, "structure", "labels-and-lines");
  EXPECT_EQ(Differing(ours, screens, ToleranceOf("特性")), 0);
}

// A number's glyphs, as laid out, lie within the reach its font's plain
// letters give it before it is laid out, in every alignment; a text of
// other letters has none.
TEST(ImageText, NumbersLieWithinTheReachFoundBeforeTheirLayout) {
  TestApplication();
  vorn::QtGlyphs& source = vorn::QtGlyphs::ForThisThread();
  const int aligns[] = {kBottomCenter, static_cast<int>(vorn::TextAlign::top) | static_cast<int>(vorn::TextAlign::right),
                        static_cast<int>(vorn::TextAlign::baseline) | static_cast<int>(vorn::TextAlign::left),
                        static_cast<int>(vorn::TextAlign::vcenter) | static_cast<int>(vorn::TextAlign::center)};
  std::vector<vorn::Font> fonts{kDrawingFont};
  fonts.insert(fonts.end(), std::begin(kOtherFonts), std::end(kOtherFonts));
  for (const vorn::Font& font : fonts) {
    vorn::LaidText laid;
    vorn::TextBox box;
    ASSERT_TRUE(source.Lay(font, "0", laid.glyphs, box));
    const vorn::PlainLetters* plain = source.PlainLettersOf(font);
    ASSERT_NE(plain, nullptr) << font.face;
    for (const char* number : {"0", "7", "65536", "-1.25E+03", "1.5e-07", "111000", "-.8", "+4E-1"}) {
      ASSERT_TRUE(source.Lay(font, number, laid.glyphs, box)) << number;
      laid.FindBox();
      for (const int align : aligns) {
        const vorn::Point origin = vorn::TextOrigin({50, 40}, align, box.width, box.ascent, box.descent);
        // A font may leave a letter out (one that kerns): the drawing's own has them all.
        const std::optional<vorn::Rect> reach = plain->Reach(number, {50, 40}, align);
        EXPECT_TRUE(reach || !(font == kDrawingFont)) << number;
        if (!reach) continue;
        EXPECT_LE(reach->left, laid.left + origin.x) << font.face << " " << number << " " << align;
        EXPECT_GT(reach->right, laid.right + origin.x) << font.face << " " << number << " " << align;
        EXPECT_LE(reach->top, laid.top + origin.y) << font.face << " " << number << " " << align;
        EXPECT_GT(reach->bottom, laid.bottom + origin.y) << font.face << " " << number << " " << align;
      }
    }
    for (const char* other : {"Node 12", "1 2", "特性:1", "x"}) EXPECT_FALSE(plain->Reach(other, {50, 40}, kBottomCenter)) << other;
  }
}

// The box the canvas gives of a text's pixels before it is written holds
// every pixel the text then paints, and little more, in every alignment.
TEST(ImageText, TheBoxOfATextsPixelsHoldsWhatItPaints) {
  TestApplication();
  const int aligns[] = {kBottomCenter, static_cast<int>(vorn::TextAlign::top) | static_cast<int>(vorn::TextAlign::right),
                        static_cast<int>(vorn::TextAlign::baseline) | static_cast<int>(vorn::TextAlign::left)};
  const vorn::Point at{100, 40};
  for (const char* text : {"65536", "特性:12:断面 12", "x", "ｶﾅ 3", ""})
    for (const int align : aligns) {
      QImage image(200, 80, QImage::Format_RGB32);
      image.fill(Qt::white);
      std::optional<vorn::Rect> box;
      {
        vorn::ImageCanvas canvas(image);
        canvas.canvas().SelectFont(kDrawingFont);
        canvas.canvas().SetTextAlign(align);
        canvas.canvas().TextOut({10, 10}, text);  // so that every glyph is known
        box = canvas.canvas().TextPixelBox(text);
      }
      image.fill(Qt::white);
      {
        vorn::ImageCanvas canvas(image);
        canvas.canvas().SelectFont(kDrawingFont);
        canvas.canvas().SetTextAlign(align);
        canvas.canvas().TextOut(at, text);
      }
      ASSERT_TRUE(box) << text << " " << align;
      vorn::Rect painted{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (image.pixel(x, y) != qRgb(255, 255, 255))
            painted = {std::min(painted.left, x), std::min(painted.top, y), std::max(painted.right, x + 1),
                       std::max(painted.bottom, y + 1)};
      if (!*text) {
        EXPECT_EQ(painted.left, INT_MAX);
        EXPECT_TRUE(box->left >= box->right || box->top >= box->bottom);
        continue;
      }
      const vorn::Rect moved{box->left + at.x, box->top + at.y, box->right + at.x, box->bottom + at.y};
      EXPECT_LE(moved.left, painted.left) << text << " " << align;
      EXPECT_LE(moved.top, painted.top) << text << " " << align;
      EXPECT_GE(moved.right, painted.right) << text << " " << align;
      EXPECT_GE(moved.bottom, painted.bottom) << text << " " << align;
      EXPECT_LE(painted.left - moved.left + moved.right - painted.right, 4) << text << " " << align;
      EXPECT_LE(painted.top - moved.top + moved.bottom - painted.bottom, 4) << text << " " << align;
    }
}

// A label of kana and kanji shaped whole is kept as laid out the first time
// and given as kept, its glyphs and box those a copy would have; one not
// laid out yet is not kept, and a number is left to the layout.
TEST(ImageText, LabelsShapedWholeAreGivenAsKept) {
  TestApplication();
  vorn::QtGlyphs& source = vorn::QtGlyphs::ForThisThread();
  vorn::TextBox box, keptBox;
  vorn::LaidText laid;
  EXPECT_EQ(source.KeptLaidOut(kDrawingFont, "材料:7:未だ", keptBox), nullptr);
  for (const char* label : {"特性:12:断面 12", "橋脚 P7", "ｶﾅ 3"}) {
    ASSERT_TRUE(source.Lay(kDrawingFont, label, laid.glyphs, box)) << label;
    laid.FindBox();
    const vorn::LaidText* kept = source.KeptLaidOut(kDrawingFont, label, keptBox);
    ASSERT_NE(kept, nullptr) << label;
    EXPECT_EQ(keptBox.width, box.width) << label;
    EXPECT_EQ(keptBox.ascent, box.ascent) << label;
    EXPECT_EQ(keptBox.descent, box.descent) << label;
    ASSERT_EQ(kept->glyphs.size(), laid.glyphs.size()) << label;
    for (size_t k = 0; k < laid.glyphs.size(); ++k) {
      EXPECT_EQ(kept->glyphs[k].mask, laid.glyphs[k].mask) << label;
      EXPECT_EQ(kept->glyphs[k].x, laid.glyphs[k].x) << label;
      EXPECT_EQ(kept->glyphs[k].y, laid.glyphs[k].y) << label;
    }
    EXPECT_EQ(std::tie(kept->left, kept->right, kept->top, kept->bottom),
              std::tie(laid.left, laid.right, laid.top, laid.bottom))
        << label;
  }
  ASSERT_TRUE(source.Lay(kDrawingFont, "65536", laid.glyphs, box));
  EXPECT_EQ(source.KeptLaidOut(kDrawingFont, "65536", keptBox), nullptr);
}

// The screen painter lands a label of kana and kanji where it landed it the
// first time, whatever else it drew in between.
TEST(ImageText, ARepeatedLabelLandsWhereItLandedFirst) {
  TestApplication();
  auto paint = [](bool before) {
    QImage image = Ground(120, 60);
    QPainter painter(&image);
    vorn::QtCanvas canvas(painter);
    canvas.SelectFont(kDrawingFont);
    canvas.SetTextAlign(kBottomCenter);
    if (before) canvas.TextOut({60, 55}, "特性:1");
    canvas.TextOut({60, 25}, "特性:1");
    return image.copy(0, 0, 120, 30);
  };
  EXPECT_EQ(Differing(paint(false), paint(true)), 0);
}

}  // namespace
