/*
 * Checks that a forwarding canvas adds and loses nothing between its caller and the canvas behind
 * it. The same script of calls runs twice, once straight on a recording canvas and once through
 * the forwarder onto a second one. The script returns the answers as text while each recording
 * canvas keeps the calls it received, and both lists must match. The recording canvas gives
 * unusual answers on purpose, so that a call answered on the way shows up as a difference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ForwardingCanvas.h"
#include "platform/NumberText.h"
#include "platform/RecordingCanvas.h"

using namespace vorn;

namespace {

// A recording that notes the calls of the optional methods too, and answers
// each otherwise than a basic canvas does.
class Answering : public RecordingCanvas {
 public:
  void Lines(const std::vector<Point>& ends) override { Note("lines", ends.size(), 0); }
  void Polylines(const std::vector<Point>& points, const std::vector<int>& counts) override {
    Note("polylines", points.size(), counts.size());
  }
  void Polygons(const std::vector<Point>& points, const std::vector<int>& counts) override {
    Note("polygons", points.size(), counts.size());
  }
  void PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) override {
    Note("beziers", points.size(), counts.size());
  }
  bool WantsBatches() const override { return false; }
  // Draws on this canvas at once, at a fixed origin, so the callback's own calls land in the
  // record: a LineTo(origin) shows as a line to (1,2).
  std::shared_ptr<const CanvasStamp> MakeStamp(const std::function<void(Canvas&, Point)>& draw) override {
    draw(*this, {1, 2});
    return m_stamp;
  }
  // Compares pointers, so the answer is yes only for this object's own stamp.
  bool PlaceStamp(const std::shared_ptr<const CanvasStamp>& stamp, Point p) override {
    Note("place", p.x, p.y);
    return stamp == m_stamp;
  }
  // Returns two entries however many draws come in, so one draw answers "stamps 2", a count that
  // cannot come from counting the draws.
  std::vector<std::shared_ptr<const CanvasStamp>> MakeStamps(
      const std::vector<std::function<void(Canvas&, Point)>>& draws) override {
    for (const auto& draw : draws) draw(*this, {3, 4});
    return {m_stamp, nullptr};
  }
  bool DrawsParts() const override { return true; }
  bool DrawParts(int parts, const std::function<void(Canvas&, int)>& draw) override {
    for (int part = 0; part < parts; ++part) draw(*this, part);
    return true;
  }
  // The last layer first.
  void DrawLayers(int layers, const std::function<void(int)>& draw) override {
    // The test lowers the number before the body runs: two layers are drawn as 1, then 0, and zero
    // layers draw nothing.
    for (int layer = layers; layer-- > 0;) draw(layer);
  }
  bool Hides(const Rect& box) const override { return box.left == 5; }
  // The right edge is the length in bytes, so "abc" gives the box 0 -7 3 2 and a changed text
  // would show.
  std::optional<Rect> TextPixelBox(const std::string& utf8) override {
    return Rect{0, -7, static_cast<int>(utf8.size()), 2};
  }

  const std::shared_ptr<const CanvasStamp>& Stamp() const { return m_stamp; }

 private:
  void Note(const char* call, size_t a, size_t b) { calls.push_back(StrFormat("%s %zu %zu", call, a, b)); }

  // Each object makes its own stamp, so the stamps of two canvases never compare equal while both
  // live.
  const std::shared_ptr<const CanvasStamp> m_stamp = std::make_shared<CanvasStamp>();
};

// Makes every call of a canvas once; what they answer, as text.
std::vector<std::string> CallEach(Canvas& canvas, const std::shared_ptr<const CanvasStamp>& stamp) {
  std::vector<std::string> answers;
  auto answer = [&answers](bool b) { answers.push_back(b ? "yes" : "no"); };
  answers.push_back(StrFormat("pen %d", canvas.SelectPen({PenStyle::dash, 3, 0x112233}).width));
  answers.push_back(StrFormat("brush %06X", canvas.SelectBrush({BrushStyle::cross, 0x445566}).color));
  answers.push_back("font " + canvas.SelectFont({"Gothic", 20}).face);
  answers.push_back(StrFormat("rop %d", static_cast<int>(canvas.SetRasterOp(RasterOp::xorPen))));
  answers.push_back(StrFormat("textcolor %06X", canvas.SetTextColor(0x778899)));
  answers.push_back(StrFormat("align %d", canvas.SetTextAlign(6)));
  answers.push_back(StrFormat("align %d", canvas.SetTextAlign(0)));
  canvas.MoveTo({1, 2});
  canvas.LineTo({3, 4});
  canvas.Polyline({{1, 1}, {2, 2}});
  canvas.Polygon({{1, 1}, {2, 2}, {3, 1}});
  canvas.Rectangle({1, 2, 3, 4});
  canvas.Ellipse({5, 6, 7, 8});
  canvas.Arc({0, 0, 10, 10}, {10, 5}, {5, 0});
  canvas.PolyBezier({{0, 0}, {1, 1}, {2, 1}, {3, 0}});
  canvas.TextOut({9, 9}, "節点");
  canvas.Lines({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  canvas.Polylines({{0, 0}, {1, 1}, {2, 2}}, {3});
  canvas.Polygons({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, {3, 3});
  canvas.PolyBeziers({{0, 0}, {1, 1}, {2, 1}, {3, 0}}, {4});
  answer(canvas.WantsBatches());
  // Compared by identity, since the stamp expected is that of the canvas which finally answers,
  // not of the one called.
  answer(canvas.MakeStamp([](Canvas& on, Point origin) { on.LineTo(origin); }) == stamp);
  answer(canvas.PlaceStamp(stamp, {7, 8}));
  const auto stamps = canvas.MakeStamps({[](Canvas& on, Point origin) { on.MoveTo(origin); }});
  answers.push_back(StrFormat("stamps %zu", stamps.size()));
  answer(canvas.DrawsParts());
  answer(canvas.DrawParts(2, [](Canvas& on, int part) { on.LineTo({part, part}); }));
  // The callback gets only a layer number, so it draws on the captured canvas; in the forwarded
  // run these moves pass through the forwarder too.
  canvas.DrawLayers(2, [&canvas](int layer) { canvas.MoveTo({layer, 0}); });
  answer(canvas.Hides({5, 0, 6, 1}));
  // Only the left edge differs in a way that counts, 4 against 5, so the two answers must be yes
  // and then no.
  answer(canvas.Hides({4, 0, 6, 1}));
  answers.push_back(StrFormat("width %d", canvas.TextWidth("abcd")));
  const std::optional<Rect> box = canvas.TextPixelBox("abc");
  answers.push_back(box ? StrFormat("box %d %d %d %d", box->left, box->top, box->right, box->bottom) : "no box");
  canvas.SetClip({1, 1, 9, 9});
  canvas.ResetClip();
  return answers;
}

}  // namespace

// Each call reaches the canvas behind as it was made, and its answer comes
// back: none is answered on the way as a basic canvas would.
TEST(ForwardingCanvas, HandsEveryCallOnAndItsAnswerBack) {
  // Both start in the same state, so any difference after the script comes from the forwarder.
  Answering direct, behind;
  ForwardingCanvas forwarding(behind);
  const std::vector<std::string> answers = CallEach(direct, direct.Stamp());
  // The stamp passed is that of the canvas behind, because MakeStamp through the forwarder must
  // return that one; direct's stamp would turn the stamp answers to "no".
  EXPECT_EQ(CallEach(forwarding, behind.Stamp()), answers);
  EXPECT_EQ(behind.calls, direct.calls);
}
