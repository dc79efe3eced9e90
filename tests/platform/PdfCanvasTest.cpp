// The PDF page canvas: the operators each drawing call writes, the glyphs
// and ellipses defined once, the pieces of a large page, and the file around
// the page byte for byte.
#include <gtest/gtest.h>
#include <zlib.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/PdfCanvas.h"
#include "platform/PdfFile.h"

using namespace vorn;

namespace {

// A frame of 100 x 200 points, the printable area 10 points in and 20 down,
// device pixels of half a unit.
const PdfPageFrame kFrame{100, 200, 10, 20, 0.5};
// The scale is 72/254, so one drawing unit is a tenth of a millimetre. The origin sits at 10 and
// 200 - 20 = 180 points. The scale of y is positive, so y grows up the page and drawing downwards
// takes negative values. The closing q saves this state for the clips to return to.
const std::string kPageStart = "/GSa gs\n0.28346456692913385 0 0 0.28346456692913385 10 180 cm\nq\n";

// Glyphs 10 units apart on the baseline: 'a' a square with a curved top,
// ' ' no outline at all; ascent 8 and descent 2.
class SquareGlyphs : public GlyphOutlines {
 public:
  // Selecting a font changes no measure below: a text stays 10 units a byte wide with ascent 8,
  // whatever height is asked for.
  void SelectFont(const Font& font) override { fonts.push_back(font.height); }
  int Ascent() override { return 8; }
  int Descent() override { return 2; }
  int TextWidth(const std::string& utf8) override { return 10 * static_cast<int>(utf8.size()); }
  void Layout(const std::string& utf8, std::vector<Placed>& glyphs) override {
    glyphs.clear();
    // The glyph number is the byte itself, so the texts here must stay ASCII for one glyph to
    // stand for one character.
    for (size_t i = 0; i < utf8.size(); ++i) glyphs.push_back({static_cast<uint32_t>(utf8[i]), 10.0 * i, 0});
  }
  void Outline(uint32_t glyph, std::vector<Element>& path) override {
    // Counted so that a test can tell whether an outline was fetched again or kept from the first
    // use.
    ++outlinesAsked;
    path.clear();
    // The path is cleared before this return, so a space leaves an empty path and not the outline
    // of the glyph before it.
    if (glyph == ' ') return;
    // y down, as fonts give it.
    path = {{Element::move, 0, 0}, {Element::line, 6, 0}, {Element::curve, 6, -4},
            {Element::curve, 3, -8.5}, {Element::curve, 0, -8}, {Element::line, 0, 0}};
  }
  std::vector<int> fonts;
  int outlinesAsked = 0;
};

// The page's operators between its opening and its closing.
std::string Body(PdfCanvas& canvas) {
  std::string all;
  // Finish closes the page, so a canvas goes through here once its drawing is done. The pieces are
  // joined because a cut between them has no meaning.
  for (const std::string& piece : canvas.Finish()) all += piece;
  EXPECT_EQ(all.substr(0, kPageStart.size()), kPageStart);
  // This Q answers the q that ends kPageStart. Both are checked and then stripped, so the expected
  // texts hold only what the drawing calls wrote.
  EXPECT_EQ(all.substr(all.size() - 2), "Q\n");
  return all.substr(kPageStart.size(), all.size() - kPageStart.size() - 2);
}

// Width 0 is the hairline, written as "0 w".
const Pen kRed{PenStyle::solid, 0, MakeColor(255, 0, 0)};
const Brush kBlue{BrushStyle::solid, MakeColor(0, 0, 255)};

// One row of the table below: the calls to make on a fresh canvas and the exact operators expected
// from them. The name goes into the trace of a failure.
struct Case {
  const char* name;
  std::function<void(PdfCanvas&)> draw;
  const char* body;
};

}  // namespace

// Each row is compared as exact text, so a change in number format, operator order or in what
// state is left out shows up here. A row starts from a canvas with no pen, colour or font written
// yet.
TEST(PdfCanvas, EachCallWritesTheOperatorsOfItsPicture) {
  const Case cases[] = {
      {"lines of one pen share one stroke; the state is written once",
       [](PdfCanvas& c) {
         c.SelectPen(kRed);
         c.MoveTo({0, 0});
         c.LineTo({10, -5});
         // A second LineTo writes its own move to the point where the first ended, so the path
         // holds separate segments: "10 -5 m" comes before "20 -5 l".
         c.LineTo({20, -5});
         // Lines takes its points in pairs, one segment a pair, while Polyline below joins its
         // points into one run.
         c.Lines({{1, 2}, {3, 4}});
         // Selecting an equal pen again must not end the stroke: the expected text has a single S
         // after the polyline.
         c.SelectPen(kRed);
         c.Polyline({{0, 0}, {5, 5}, {9, 0}});
       },
       "1 0 0 RG\n0 w 2 J 2 j [] 0 d\n0 0 m\n10 -5 l\n10 -5 m\n20 -5 l\n1 2 m\n3 4 l\n0 0 m\n5 5 l\n9 0 l\nS\n"},
      {"a new colour or width ends the stroke; dashes grow with the width, a hairline's are device pixels",
       [](PdfCanvas& c) {
         c.SelectPen(kRed);
         // With no MoveTo before it, the line starts at 0 0.
         c.LineTo({1, 1});
         // The colour is still red, so only width and dashes are written again. The dashes are 4,
         // 2, 1 and 2 pen widths: at width 3 that gives 12 6 3 6.
         c.SelectPen({PenStyle::dashDot, 3, MakeColor(255, 0, 0)});
         c.LineTo({2, 2});
         // At width 0 the dash lengths count device pixels of half a unit instead, so 4 and 2
         // become [2 1]. The green of 51 is written as 51/255 = 0.2.
         c.SelectPen({PenStyle::dash, 0, MakeColor(0, 51, 255)});
         c.LineTo({3, 3});
         // A pen of style none writes neither its state nor the line, even with a width of 5.
         c.SelectPen({PenStyle::none, 5, 0});
         c.LineTo({4, 4});
       },
       "1 0 0 RG\n0 w 2 J 2 j [] 0 d\n0 0 m\n1 1 l\nS\n3 w 2 J 2 j [12 6 3 6 ] 0 d\n1 1 m\n2 2 l\nS\n"
       "0 0.2 1 RG\n0 w 2 J 2 j [2 1 ] 0 d\n2 2 m\n3 3 l\nS\n"},
      {"polygons fill by the even-odd rule and then stroke; outlines alone join the stroke",
       [](PdfCanvas& c) {
         c.SelectPen(kRed);
         c.SelectBrush(kBlue);
         c.Polygon({{0, 0}, {10, 0}, {5, 8}});
         c.SelectPen({PenStyle::none, 0, 0});
         // Without a pen the shape is only filled, hence f* and not B*. The corners are left 0,
         // top 10, right 20 and bottom 0, and the path starts at the lower left.
         c.Rectangle({0, 10, 20, 0});
         // Red was the last pen written, so choosing it again after the empty pen writes no state.
         // The outline and the line after it then end in one S.
         c.SelectPen(kRed);
         c.SelectBrush({BrushStyle::none, 0});
         c.Polygon({{0, 0}, {10, 0}, {5, 8}});
         c.MoveTo({7, 7});
         c.LineTo({8, 8});
         // A polygon of a single point leaves nothing in the path.
         c.Polygon({{1, 1}});
       },
       "1 0 0 RG\n0 w 2 J 2 j [] 0 d\n0 0 1 rg\n0 0 m\n10 0 l\n5 8 l\nh\nB*\n0 0 m\n20 0 l\n20 10 l\n0 10 l\nh\nf*\n"
       "0 0 m\n10 0 l\n5 8 l\nh\n7 7 m\n8 8 l\nS\n"},
      {"a hatch is a pattern in the pen's colour; the solid brush after it is set again",
       [](PdfCanvas& c) {
         c.SelectPen({PenStyle::none, 0, 0});
         // The blue before /H0 comes from the brush, as the pen here is none. The pattern itself
         // carries no colour, so scn has to supply one.
         c.SelectBrush({BrushStyle::forwardDiagonal, MakeColor(0, 0, 255)});
         c.Polygon({{0, 0}, {10, 0}, {5, 8}});
         // The second polygon has the same brush, so the colour space and the pattern are not
         // written again.
         c.Polygon({{0, 0}, {10, 0}, {5, 9}});
         // The colour is the same blue as the hatch's, but cs has switched the fill to the pattern
         // colour space, so rg must be written to leave it.
         c.SelectBrush(kBlue);
         c.Polygon({{0, 0}, {10, 0}, {5, 8}});
       },
       "/PCSp cs 0 0 1 /H0 scn\n0 0 m\n10 0 l\n5 8 l\nh\nf*\n0 0 m\n10 0 l\n5 9 l\nh\nf*\n"
       "0 0 1 rg\n0 0 m\n10 0 l\n5 8 l\nh\nf*\n"},
      {"ellipses of one size are placed by name at their lower left corner; hatched ones stay where they are",
       [](PdfCanvas& c) {
         c.SelectPen(kRed);
         c.SelectBrush(kBlue);
         // Left 10, top 20, right 18 and bottom 12 make a size of 8 by 8 with its lower left
         // corner at 10 12.
         c.Ellipse({10, 20, 18, 12});
         // Here top is below bottom, yet the size is again 8 by 8, so the ellipse reuses E0 at -4
         // -4.
         c.Ellipse({-4, -4, 4, 4});
         // The definition includes its painting operator, so the same size without a fill needs a
         // second one, E1.
         c.SelectBrush({BrushStyle::none, 0});
         c.Ellipse({0, 0, 8, 8});
         // A pattern is anchored to the content stream that uses it, so inside a placed form the
         // hatch would shift with the ellipse. The curves are written in place instead: radius 1
         // about 1 1 puts the control points 0.5523 from the centre lines.
         c.SelectBrush({BrushStyle::cross, MakeColor(0, 0, 255)});
         c.Ellipse({0, 0, 2, 2});
       },
       "1 0 0 RG\n0 w 2 J 2 j [] 0 d\n0 0 1 rg\nq 1 0 0 1 10 12 cm/E0 Do Q\nq 1 0 0 1 -4 -4 cm/E0 Do Q\n"
       "q 1 0 0 1 0 0 cm/E1 Do Q\n/PCSp cs 0 0 1 /H0 scn\n2 1 m\n2 1.5523 1.5523 2 1 2 c\n0.4477 2 0 1.5523 0 1 c\n"
       "0 0.4477 0.4477 0 1 0 c\n1.5523 0 2 0.4477 2 1 c\nh\nB*\n"},
      {"an arc runs clockwise on the page from the start's ray to the end's (the screen's sense mirrored), "
       "a curve per quarter at most",
       [](PdfCanvas& c) {
         c.SelectPen(kRed);
         // From the top, 50 100, clockwise to the right, 100 50, is one quarter. The curve is
         // written backwards, from the end point to the start, with control points at 50 + 50 *
         // 0.5523 = 77.6142.
         c.Arc({0, 0, 100, 100}, {50, 100}, {100, 50});
         // With the two rays exchanged the arc is the other three quarters, through the bottom and
         // the left, and takes three curves.
         c.Arc({0, 0, 100, 100}, {100, 50}, {50, 100});
       },
       "1 0 0 RG\n0 w 2 J 2 j [] 0 d\n100 50 m\n100 77.6142 77.6142 100 50 100 c\n50 100 m\n"
       "22.3858 100 0 77.6142 0 50 c\n0 22.3858 22.3858 0 50 0 c\n77.6142 0 100 22.3858 100 50 c\nS\n"},
      {"a clip restores the page's state: colours and pens are written again",
       [](PdfCanvas& c) {
         c.SelectPen(kRed);
         c.LineTo({1, 1});
         // The open stroke is painted first, since a clip cannot be set in the middle of a path. Q
         // then drops the old clip along with pen and colour, and a new q keeps the page's base
         // state for the next change.
         c.SetClip({0, 20, 10, 0});
         // The current point is the canvas's own and outlives the clip, so this line still starts
         // at 1 1.
         c.LineTo({2, 2});
         c.ResetClip();
         c.LineTo({3, 3});
       },
       "1 0 0 RG\n0 w 2 J 2 j [] 0 d\n0 0 m\n1 1 l\nS\nQ q 0 0 10 20 re W n\n"
       "1 0 0 RG\n0 w 2 J 2 j [] 0 d\n1 1 m\n2 2 l\nS\n"
       "Q q\n1 0 0 RG\n0 w 2 J 2 j [] 0 d\n2 2 m\n3 3 l\nS\n"},
      {"a text places its glyphs from its origin on the baseline, in the text colour",
       [](PdfCanvas& c) {
         c.SetTextColor(MakeColor(0, 255, 0));
         c.SetTextAlign(static_cast<int>(TextAlign::center) | static_cast<int>(TextAlign::bottom));
         // Three bytes are 30 wide, so centring on 100 starts at 85, and the bottom at -50 puts
         // the baseline 2 higher, at -48. The space draws nothing but still counts in the step of
         // 20 to the second 'a'.
         c.TextOut({100, -50}, "a a");
         c.SetTextAlign(0);
         // Alignment 0 puts the reference point at the top left, so the baseline lies an ascent of
         // 8 below it. The text colour is unchanged and not written again.
         c.TextOut({0, 0}, "a");
         // Turned a quarter counter-clockwise about the reference point, the origin an ascent below it.
         c.SelectFont({"x", 10, 400, false, 900});
         // The angle of 900 is in tenths of a degree. The turn about 30 -40 is one matrix and the
         // drop to the baseline a second one inside it, so the drop is turned too.
         c.TextOut({30, -40}, "a");
       },
       "0 1 0 rg\nq 1 0 0 1 85 -48 cm\n/G0 Do\n1 0 0 1 20 0 cm/G0 Do\nQ\nq 1 0 0 1 0 -8 cm\n/G0 Do\nQ\n"
       "q 0 1 -1 0 30 -40 cm 1 0 0 1 0 -8 cm\n/G0 Do\nQ\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // New glyphs and a new canvas for each row, so that definition names start again at E0, H0 and
    // G0.
    SquareGlyphs glyphs;
    PdfCanvas canvas(kFrame, &glyphs);
    test.draw(canvas);
    EXPECT_EQ(Body(canvas), test.body);
  }
}

TEST(PdfCanvas, DefinitionsComeOnceEachWithTheirBoxes) {
  SquareGlyphs glyphs;
  PdfCanvas canvas(kFrame, &glyphs);
  canvas.SelectPen({PenStyle::solid, 3, 0});
  canvas.SelectBrush(kBlue);
  // Three places but one size of 6 by 4, so all three share E0.
  for (int i = 0; i < 3; ++i) canvas.Ellipse({i, 0, i + 6, 4});
  canvas.SelectBrush({BrushStyle::none, 0});
  canvas.Ellipse({0, 0, 6, 4});
  canvas.SelectBrush({BrushStyle::backwardDiagonal, 0});
  canvas.Rectangle({0, 0, 5, 5});
  canvas.TextOut({0, 0}, "aa a");
  canvas.TextOut({0, 0}, "a");
  // The pieces are not needed here; the page is closed before its definitions are read.
  canvas.Finish();
  const auto& d = canvas.Definitions();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].name, "E0");
  // The half axes are 3 and 2, so the control points lie 3 * 0.5523 = 1.6569 and 2 * 0.5523 =
  // 1.1046 from the centre 3 2.
  EXPECT_EQ(d[0].body,
            "6 2 m\n6 3.1046 4.6569 4 3 4 c\n1.3431 4 0 3.1046 0 2 c\n0 0.8954 1.3431 0 3 0 c\n"
            "4.6569 0 6 0.8954 6 2 c\nh\nB*\n");
  // The box is the 6 by 4 ellipse widened by the full pen width of 3 on each side.
  EXPECT_EQ(std::vector<double>(d[0].box, d[0].box + 4), (std::vector<double>{-3, -3, 9, 7}));  // room for the pen
  EXPECT_EQ(d[1].name, "E1");
  EXPECT_EQ(d[1].body.substr(d[1].body.size() - 4), "h\nS\n");
  EXPECT_EQ(d[2].name, "H0");
  EXPECT_TRUE(d[2].pattern);
  // The two lines lie on x + y = 4 and x + y = 12, one cell of 8 apart, so neighbouring cells join
  // into unbroken diagonals. They run one unit past the cell's edges so that no gap shows at the
  // joins.
  EXPECT_EQ(d[2].body, "1 w\n-1 5 m\n5 -1 l\n3 9 m\n9 3 l\nS\n");
  EXPECT_EQ(d[3].name, "G0");
  // Turned y up; the box holds the curve's control points.
  EXPECT_EQ(d[3].body, "0 0 m\n6 0 l\n6 4 3 8.5 0 8 c\n0 0 l\nf\n");
  EXPECT_EQ(std::vector<double>(d[3].box, d[3].box + 4), (std::vector<double>{0, 0, 6, 8.5}));
  // The empty outline of the space has to be remembered as well, or it would be asked for at each
  // space.
  EXPECT_EQ(glyphs.outlinesAsked, 2);  // 'a' and ' ', each once
  // Half the page's scale, because a hatch is measured in device pixels of half a unit, and with y
  // mirrored.
  EXPECT_EQ(canvas.PatternMatrix(), "[0.14173228346456693 0 0 -0.14173228346456693 10 180]");
}

// The square glyphs with the characters they show ('?' shows none known)
// and their advance.
class LetterGlyphs : public SquareGlyphs {
 public:
  void Layout(const std::string& utf8, std::vector<Placed>& glyphs) override {
    SquareGlyphs::Layout(utf8, glyphs);
    // A unicode of 0 means that the character is not known, which is what drives the ActualText
    // case below.
    for (Placed& g : glyphs) g.unicode = g.glyph == '?' ? 0 : g.glyph;
  }
  // At font height 20 an advance of 10 is half an em, the 500 in the glyph widths expected below.
  double Advance(uint32_t) override { return 10; }
};

// The text between BT and ET of a page's operators.
std::string TextObject(const std::string& body) {
  const size_t begin = body.find("BT\n");
  // The 3 takes in "ET\n" itself. A body without text gives an empty string, so the comparison
  // fails with a readable difference.
  return begin == std::string::npos ? std::string() : body.substr(begin, body.find("ET\n", begin) + 3 - begin);
}

TEST(PdfCanvas, TextsInFontsShowCodesThatMapBackToTheirCharacters) {
  LetterGlyphs glyphs;
  // The fonts live outside the canvas, so codes given on one canvas are still valid on the next
  // one that is handed the same object.
  PdfTextFonts fonts(glyphs);
  PdfCanvas canvas(kFrame, &glyphs, &fonts);
  canvas.SelectFont({"x", 20});
  // Codes are given in order of first use, starting at 1: 'a' is 01, the space 02, and the second
  // 'a' is 01 again.
  canvas.TextOut({0, 0}, "a a");
  // Placed by the text matrix, the font kept from the text before; a turned
  // text's own state goes with it.
  canvas.TextOut({30, -20}, "a");
  canvas.SelectFont({"x", 20, 400, false, 900});
  canvas.TextOut({0, 0}, "a");
  // A new height only changes the size after Tf; the font is still T0 and 'a' is still 01.
  canvas.SelectFont({"x", 10});
  canvas.TextOut({0, 0}, "a");
  EXPECT_EQ(Body(canvas),
            "0 0 0 rg\nBT\n/T0 20 Tf\n1 0 0 1 0 -8 Tm[<01><02><01>] TJ\nET\nBT\n1 0 0 1 30 -28 Tm[<01>] TJ\nET\n"
            "q 0 1 -1 0 0 0 cm 1 0 0 1 0 -8 cm\nBT\n1 0 0 1 0 0 Tm[<01>] TJ\nET\nQ\n"
            "BT\n/T0 10 Tf\n1 0 0 1 0 -8 Tm[<01>] TJ\nET\n");

  // A glyph without its character: the text carries what it shows.
  PdfCanvas next(kFrame, &glyphs, &fonts);
  next.SelectFont({"x", 20});
  // On a new canvas the font has to be named again, while '?' takes the next free code, 03. The
  // ActualText is UTF-16 with its byte order mark: FEFF, then 0061 and 003F.
  next.TextOut({0, 0}, "a?");
  EXPECT_EQ(TextObject(Body(next)),
            "BT\n/Span << /ActualText <FEFF0061003F> >> BDC\n/T0 20 Tf\n1 0 0 1 0 -8 Tm[<01><03>] TJ\nEMC\nET\n");

  ASSERT_EQ(fonts.Fonts().size(), 1u);
  const PdfTextFonts::Font& font = fonts.Fonts()[0];
  ASSERT_EQ(font.chars.size(), 4u);  // code 0, 'a', ' ', '?'
  EXPECT_EQ(font.chars[0].proc, "500 0 0 0 0 0 d1\n") << "half an em, for readers that guess the size";
  // Outlines are stored in thousandths of the em, here at height 20: 6 becomes 300, 4 becomes 200
  // and the highest control point 8.5 becomes 425. The sign of y is turned as well.
  EXPECT_EQ(font.chars[1].proc, "500 0 0 0 300 425 d1\n0 0 m\n300 0 l\n300 200 150 425 0 400 c\n0 0 l\nf\n");
  EXPECT_EQ(font.chars[2].proc, "500 0 0 0 0 0 d1\n");
  // Arguments are the font's index, the object number of its first glyph drawing and that of its
  // character map. The drawings must follow one another in the file, since c0 to c3 are numbered
  // 10 to 13 from the first.
  EXPECT_EQ(fonts.Dictionary(0, 10, 9),
            "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 300 425] /FontMatrix [0.001 0 0 0.001 0 0]\n"
            "/CharProcs << /c0 10 0 R /c1 11 0 R /c2 12 0 R /c3 13 0 R >>\n"
            "/Encoding << /Type /Encoding /Differences [0 /c0/c1/c2/c3] >>\n"
            "/FirstChar 0 /LastChar 3 /Widths [500 500 500 500 ]\n/Resources << >> /ToUnicode 9 0 R >>");
  const std::string map = fonts.ToUnicode(0);
  // Only codes with a known character are mapped, so code 0 and the '?' are left out and the count
  // is 2.
  EXPECT_NE(map.find("2 beginbfchar\n<01> <0061>\n<02> <0020>\nendbfchar\n"), std::string::npos) << map;
}

TEST(PdfFile, PagesShareTheirDefinitionsAndFonts) {
  LetterGlyphs glyphs;
  PdfTextFonts fonts(glyphs);
  PdfCanvas canvas(kFrame, &glyphs, &fonts);
  std::string bytes;
  // The drawing callback is run for each page on the one canvas, and the output arrives piecewise
  // at the last argument. Level 0 leaves the streams readable for the searches below.
  WritePdfPages(
      canvas, &fonts, 2,
      [&canvas](int page) {
        canvas.SelectFont({"x", 20});
        canvas.TextOut({0, 0}, page == 1 ? "a" : "aa");
      },
      {}, 0, [&bytes](std::string_view piece) { bytes += piece; });
  // Pages and their contents alternate from object 6 on, and both pages point to the same
  // resources in object 4.
  EXPECT_NE(bytes.find("3 0 obj\n<< /Type /Pages /Kids [6 0 R 8 0 R] /Count 2 >>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("6 0 obj\n<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 200] /Resources 4 0 R /Contents [7 0 R] >>"),
            std::string::npos);
  EXPECT_NE(bytes.find("/Font << /T0 10 0 R >>"), std::string::npos);
  EXPECT_NE(bytes.find("Tm[<01><01>] TJ"), std::string::npos) << "the second page uses the first page's code";
  EXPECT_NE(bytes.find("stream\n" + kPageStart), std::string::npos) << "every page begins anew";
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "%%EOF\n");
}

TEST(PdfCanvas, TextsWithoutGlyphsAreNotDrawnAndMeasureNothing) {
  PdfCanvas canvas(kFrame, nullptr);
  canvas.SelectFont({"x", 30});
  // Without a glyph source the width is 0, and TextOut leaves no trace, not even the text colour.
  EXPECT_EQ(canvas.TextWidth("abc"), 0);
  canvas.TextOut({0, 0}, "abc");
  EXPECT_EQ(Body(canvas), "");
}

// Numbers that no page holds are held to a far bound rather than written as
// "inf" or "nan", which no reader takes.
TEST(PdfCanvas, CoordinatesBeyondAnyPageStayNumbers) {
  PdfCanvas canvas(kFrame, nullptr);
  canvas.SelectPen(kRed);
  canvas.Arc({0, 0, 2000000000, -2000000000}, {1, 0}, {0, 1});
  const std::string body = Body(canvas);
  EXPECT_EQ(body.find("inf"), std::string::npos);
  EXPECT_EQ(body.find("nan"), std::string::npos);
  // A body with no numbers at all would pass the two checks above, so a large coordinate must
  // really be there.
  EXPECT_NE(body.find("1000000000"), std::string::npos);
}

// A page of many megabytes comes in pieces of a few each, cut between
// operators, that read as one.
TEST(PdfCanvas, ALargePageIsCutBetweenOperators) {
  PdfCanvas canvas(kFrame, nullptr);
  canvas.SelectPen(kRed);
  constexpr int kLines = 1000000;
  std::vector<Point> ends;
  for (int i = 0; i < kLines; ++i) {
    ends = {{i, -i}, {i + 1000, -i - 1000}};
    canvas.Lines(ends);
    // The pen changes after each thousand lines, its width going between 1 and 0, so that cuts are
    // tried among strokes and pen states and not only among lines.
    if (i % 1000 == 999) canvas.SelectPen({PenStyle::solid, i % 2000 == 999 ? 1 : 0, 0});
  }
  const std::vector<std::string>& pieces = canvas.Finish();
  ASSERT_GT(pieces.size(), 2u);
  // Moves are counted within each piece, so one split over two pieces would be missed and the sum
  // would fall short of the million lines.
  size_t moves = 0;
  for (const std::string& piece : pieces) {
    EXPECT_LT(piece.size(), size_t{6} << 20);
    EXPECT_EQ(piece.back(), '\n');
    for (size_t at = piece.find(" m\n"); at != std::string::npos; at = piece.find(" m\n", at + 1)) ++moves;
  }
  EXPECT_EQ(moves, static_cast<size_t>(kLines));
}

namespace {

std::string WholeFile(PdfCanvas& page, const PdfInfo& info, int level) {
  std::string bytes;
  WritePdf(page, info, level, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

std::string Inflate(std::string_view packed) {
  // uncompress needs the whole result to fit, so the buffer allows for twenty times the packed
  // size. A stream packed tighter than that fails the check and needs more room here.
  std::string bytes(packed.size() * 20 + 1024, '\0');
  uLongf size = bytes.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                       packed.size()),
            Z_OK);
  // uncompress has set size to the real length; the zeros after it must go before texts are
  // compared.
  bytes.resize(size);
  return bytes;
}

// The bytes of the compressed stream whose object begins with `head` up to
// its length, inflated.
std::string InflatedStream(const std::string& bytes, const std::string& head) {
  // The newline in front keeps "6 0 obj" from matching inside "16 0 obj". The head must run up to
  // and including "/Length ", since the number is read right after it.
  const size_t at = bytes.find("\n" + head);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no object begins with " << head;
    return {};
  }
  size_t digits = 0;
  const size_t length = std::stoul(bytes.substr(at + 1 + head.size()), &digits);
  // Both " >>\nstream\n" and "\nendstream\n" are 11 bytes long. The checks on either side confirm
  // that the length read is exact before the bytes are inflated.
  const size_t start = at + 1 + head.size() + digits + 11;
  EXPECT_EQ(bytes.substr(start - 11, 11), " >>\nstream\n") << head;
  EXPECT_EQ(bytes.substr(start + length, 11), "\nendstream\n") << head;
  return Inflate(std::string_view(bytes).substr(start, length));
}

}  // namespace

TEST(PdfFile, AOneLinePageIsWrittenByteForByte) {
  PdfCanvas page(kFrame, nullptr);
  page.SelectPen(kRed);
  page.MoveTo({0, 0});
  page.LineTo({100, -50});
  // Level 0 writes the page as it is. Its length of 112 runs to the newline after the last Q and
  // leaves out the extra newline before endstream.
  const std::string bytes = WholeFile(page, {u"T", u"V", "D:20260101000000Z"}, 0);
  const std::string expected =
      "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"
      "1 0 obj\n<< /Title <FEFF0054> /Creator <FEFF0056> /CreationDate (D:20260101000000Z) >>\nendobj\n"
      "2 0 obj\n<< /Type /Catalog /Pages 3 0 R >>\nendobj\n"
      "3 0 obj\n<< /Type /Pages /Kids [4 0 R] /Count 1 >>\nendobj\n"
      "4 0 obj\n<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 200]\n"
      "/Resources << /ExtGState << /GSa 5 0 R >> /ColorSpace << /PCSp [/Pattern /DeviceRGB] >> /Pattern << >>\n"
      "/XObject << >> >>\n/Contents [6 0 R] >>\nendobj\n"
      "5 0 obj\n<< /Type /ExtGState /SA true /SM 0.02 /ca 1.0 /CA 1.0 /AIS false /SMask /None >>\nendobj\n"
      "6 0 obj\n<< /Length 112 >>\nstream\n"
      "/GSa gs\n0.28346456692913385 0 0 0.28346456692913385 10 180 cm\nq\n1 0 0 RG\n0 w 2 J 2 j [] 0 d\n"
      "0 0 m\n100 -50 l\nS\nQ\n"
      "\nendstream\nendobj\n"
      "xref\n0 7\n"
      "0000000000 65535 f \n"
      "0000000015 00000 n \n"
      "0000000108 00000 n \n"
      "0000000157 00000 n \n"
      "0000000214 00000 n \n"
      "0000000424 00000 n \n"
      "0000000520 00000 n \n"
      "trailer\n<< /Size 7 /Info 1 0 R /Root 2 0 R >>\nstartxref\n683\n%%EOF\n";
  EXPECT_EQ(bytes, expected);
  // Each place in the table is where its object begins.
  for (int object = 1; object <= 6; ++object) {
    // The heading is 9 bytes and each row 20. Row 0 is the free entry, so object 1 starts 29 bytes
    // after "xref".
    const size_t row = bytes.find("xref\n0 7\n") + 9 + 20 * static_cast<size_t>(object);
    const size_t at = std::stoul(bytes.substr(row, 10));
    // Eight characters are enough for "1 0 obj\n" only while object numbers have one digit.
    EXPECT_EQ(bytes.substr(at, 8), std::to_string(object) + " 0 obj\n") << object;
  }
  EXPECT_EQ(bytes.substr(683, 5), "xref\n");
}

TEST(PdfFile, DefinitionsAndCompressedPiecesAreObjectsOfThePage) {
  SquareGlyphs glyphs;
  PdfCanvas page(kFrame, &glyphs);
  page.SelectPen(kRed);
  page.SelectBrush({BrushStyle::horizontal, 0});
  // The hatched ellipse is drawn in place and defines only H0. The filled one after it becomes E0
  // and the text G0, which fixes the object order 6, 7, 8.
  page.Ellipse({0, 0, 2, 2});
  page.SelectBrush(kBlue);
  page.Ellipse({0, 0, 2, 2});
  page.TextOut({0, 0}, "a");
  std::string plain;
  // Finish may be called before the page is written: the file must then carry the same bytes, as
  // the last check compares.
  for (const std::string& piece : page.Finish()) plain += piece;
  // Empty information entries are left out; a title outside the first plane comes in two halves.
  const std::string bytes = WholeFile(page, {u"\u56F3\U0001F600", u"", ""}, kPdfFastCompression);
  // U+1F600 becomes the surrogate pair D83D DE00 after 56F3.
  EXPECT_NE(bytes.find("1 0 obj\n<< /Title <FEFF56F3D83DDE00> >>\nendobj\n"), std::string::npos);
  EXPECT_NE(bytes.find("/Pattern << /H0 6 0 R >>\n/XObject << /E0 7 0 R /G0 8 0 R >> >>\n/Contents [9 0 R] >>"),
            std::string::npos);
  EXPECT_EQ(InflatedStream(bytes, "6 0 obj\n<< /Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 "
                                   "/BBox [0 0 8 8] /XStep 8 /YStep 8 "
                                   "/Matrix [0.14173228346456693 0 0 -0.14173228346456693 10 180] "
                                   "/Resources << >> /Filter /FlateDecode /Length "),
            "1 w\n0 4 m\n8 4 l\nS\n");
  // Definition 1 is E0, as H0 came first. Its pen is a hairline, for which the box is widened by 1
  // on each side.
  EXPECT_EQ(InflatedStream(bytes, "7 0 obj\n<< /Type /XObject /Subtype /Form /BBox [-1 -1 3 3] /Filter /FlateDecode "
                                   "/Length "),
            page.Definitions()[1].body);
  EXPECT_EQ(InflatedStream(bytes, "8 0 obj\n<< /Type /XObject /Subtype /Form /BBox [0 0 6 8.5] /Filter /FlateDecode "
                                   "/Length "),
            "0 0 m\n6 0 l\n6 4 3 8.5 0 8 c\n0 0 l\nf\n");
  EXPECT_EQ(InflatedStream(bytes, "9 0 obj\n<< /Filter /FlateDecode /Length "), plain);
}

// The fonts' glyph drawings and their maps to the characters are compressed
// as the pages are.
TEST(PdfFile, TheFontsDrawingsAndMapsAreCompressed) {
  LetterGlyphs glyphs;
  PdfTextFonts fonts(glyphs);
  PdfCanvas canvas(kFrame, &glyphs, &fonts);
  std::string bytes;
  WritePdfPages(
      canvas, &fonts, 1,
      [&canvas](int) {
        canvas.SelectFont({"x", 20});
        canvas.TextOut({0, 0}, "a");
      },
      {}, kPdfFastCompression, [&bytes](std::string_view piece) { bytes += piece; });
  EXPECT_NE(bytes.find("\n8 0 obj\n<< /Type /Font /Subtype /Type3 "), std::string::npos);
  EXPECT_EQ(InflatedStream(bytes, "9 0 obj\n<< /Filter /FlateDecode /Length "),
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
            "1 beginbfchar\n<01> <0061>\nendbfchar\n"
            "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
  // Code 0 has a drawing of its own even though the text never uses it, so 'a' comes in the object
  // after it.
  EXPECT_EQ(InflatedStream(bytes, "10 0 obj\n<< /Filter /FlateDecode /Length "), "500 0 0 0 0 0 d1\n");
  EXPECT_EQ(InflatedStream(bytes, "11 0 obj\n<< /Filter /FlateDecode /Length "),
            "500 0 0 0 300 425 d1\n0 0 m\n300 0 l\n300 200 150 425 0 400 c\n0 0 l\nf\n");
}

// A page of many pieces is written while it is drawn, each piece compressed
// as it is cut, and the page's contents read as the page drawn whole.
TEST(PdfFile, ALargePageIsWrittenWhileItIsDrawn) {
  const auto draw = [](PdfCanvas& canvas) {
    canvas.SelectPen(kRed);
    for (int i = 0; i < 1000000; ++i) canvas.Lines({{i, -i}, {i + 1000, -i - 1000}});
  };
  PdfCanvas whole(kFrame, nullptr);
  draw(whole);
  std::string plain;
  for (const std::string& piece : whole.Finish()) plain += piece;
  // Enough pieces that some must be cut long before the drawing ends; otherwise the check on early
  // writing would prove little.
  ASSERT_GT(whole.Finish().size(), 10u);

  PdfCanvas canvas(kFrame, nullptr);
  std::string bytes;
  size_t writtenWhileDrawn = 0;
  WritePdfPages(
      canvas, nullptr, 1,
      [&](int) {
        draw(canvas);
        // Taken before the callback returns, so it counts only what reached the output during the
        // drawing.
        writtenWhileDrawn = bytes.size();
      },
      {}, kPdfFastCompression, [&bytes](std::string_view piece) { bytes += piece; });
  EXPECT_GT(writtenWhileDrawn, size_t{1} << 20);
  const size_t list = bytes.find("/Contents [");
  ASSERT_NE(list, std::string::npos);
  // The 11 is the length of "/Contents [", so the stream holds just the references up to the
  // closing bracket.
  std::istringstream objects(bytes.substr(list + 11, bytes.find(']', list) - list - 11));
  std::string contents;
  for (int number, generation; objects >> number >> generation;) {
    std::string reference;
    // The "R" has to be read away, or the next number would fail to parse and the loop would stop
    // after one piece.
    objects >> reference;
    contents += InflatedStream(bytes, std::to_string(number) + " 0 obj\n<< /Filter /FlateDecode /Length ");
  }
  // Compared as a plain truth so that a failure prints two sizes instead of many megabytes of
  // operators.
  EXPECT_TRUE(contents == plain) << contents.size() << " bytes for " << plain.size();
}

TEST(PdfFile, SavingReplacesTheFileAndAFailureNamesIt) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorn-pdf-test";
  // Cleared first, as a run that was broken off may have left its files.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "page.pdf").string();
  std::ofstream(path) << "old";
  PdfCanvas page(kFrame, nullptr);
  const std::string missing = (folder / "missing" / "page.pdf").string();
  try {
    // SavePdf must throw here; the message has to carry the path so that a user can tell which
    // file failed.
    SavePdf(missing, page, {});
    ADD_FAILURE() << "saved into a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  // The same page is saved again after the failure, so a failed save must leave the canvas usable.
  SavePdf(path, page, {});
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "%PDF-1.4");
  EXPECT_EQ(std::filesystem::directory_iterator(folder)->path(), path);  // no temporary file left
  std::filesystem::remove_all(folder);
}

// A decimal-comma locale must not reach the file's numbers.
TEST(PdfFile, NumbersIgnoreADecimalCommaLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because the next setlocale call may overwrite the string that the pointer
  // refers to.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  PdfCanvas page({595.2756, 841.8898, 0, 0, 0.5}, nullptr);
  const std::string bytes = WholeFile(page, {}, 0);
  // Restored before the check, so that neither a failure nor the tests that follow run under the
  // comma locale.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_NE(bytes.find("/MediaBox [0 0 595.2756 841.8898]"), std::string::npos);
}
