// The section drawing: fitting, selection, in-place editing, pan and zoom,
// the colour file keys, the rubber-band frame and pictures of two sections.
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QMimeData>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/CellEdit.h"
#include "records/SteelBoxGenerator.h"
#include "section/SecTestSupport.h"
#include "support/ReferencePicture.h"
#include "section/XorFrame.h"

namespace {

// Drives a real section editor window with mouse, wheel and keys, then checks the view's scale and
// centre, its items, the frame's computed properties, the clipboard and the model. Most tests put
// blocks into the frame's working section, call ReloadItems, and paint before clicking, because
// balloons get their places only when drawn. An in-place edit goes from the cell editor to the
// item, and registering carries it on into the model's section table. Prompts are scripted and the
// colour file lies in a scratch folder, so neither needs a user.
QPoint Centre(const QWidget& w) { return QPoint(w.width() / 2, w.height() / 2); }

// Paints the view now, so that the items hold this drawing's places.
void Paint(CSecView& view) { (void)view.grab(); }

// The middle of a cell's balloon, the view zoomed out with the wheel until it is in sight.
QPoint InSight(CSecView& view, const CPropCell& cell) {
  // The cell's rectangle belongs to the last drawing, so every wheel step is followed by a paint
  // before the test is made again. Zooming out about the centre draws a balloon beyond the edge
  // inwards.
  for (Paint(view); !view.rect().contains(Middle(cell.m_rect)); Paint(view)) WindowInput::Wheel(&view, Centre(view), -1);
  return Middle(cell.m_rect);
}

CMxMaterial* AddMaterial(CMxDataMng& model, int number, int type, const char* name) {
  auto* material = new CMxMaterial;
  material->m_nNo = number, material->m_nType = type;
  material->SetComment(name);
  model.m_materials.AddRow(material);
  return material;
}

// Looks at every second pixel in both directions, a quarter of the picture, so a count of 1000
// stands for about 4000 pixels. Whatever is not pure white counts, including the soft edges of
// lines.
int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) inked += image.pixel(x, y) != qRgb(255, 255, 255);
  return inked;
}

}  // namespace

TEST_F(SectionEditorTest, AnEmptySectionFitsAtScaleOneAroundTheOrigin) {
  CChildSecFrame& frame = OpenFrame();
  Paint(*frame.View());
  EXPECT_EQ(frame.View()->Scale(), 1.0);
  EXPECT_EQ(frame.View()->CenterY(), 0.0);
  EXPECT_EQ(frame.Info().area, 0.0);
  EXPECT_EQ(frame.Info().itemCount, 0);
  // Items on one vertical line fit by their height alone.
  frame.m_WorkSection.AddBlock(StripBlock(2, 0, 2, 10, 0));
  frame.View()->ReloadItems();
  Paint(*frame.View());
  // The strip has no width, only the height from z 0 to 10, so the width cannot give a scale. The
  // fit leaves a tenth of the height free: a view 600 pixels high would get 600 / 10 * 0.9 = 54
  // pixels per unit.
  EXPECT_DOUBLE_EQ(frame.View()->Scale(), frame.View()->height() / 10.0 * 0.9);
  EXPECT_EQ(frame.View()->CenterY(), 2.0);
}

TEST_F(SectionEditorTest, ThicknessEditedInPlaceChangesTheItemAndTheProperties) {
  CChildSecFrame& frame = OpenFrame();
  CSecView& view = *frame.View();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2, 2, 10));
  view.ReloadItems();
  Paint(view);
  // Length 10 times thickness 2.
  EXPECT_EQ(frame.Info().area, 20);

  // The fit puts the only block in the middle of the view, so a click there hits it.
  WindowInput::Click(&view, Centre(view));
  CSecEditItem& item = *view.Items().GetAt(0);
  ASSERT_TRUE(item.m_bSelected);
  Paint(view);  // the selected block's balloons show its numbers
  // An empty rectangle would mean that the balloon was not drawn, and the next click would then
  // land on the view's corner.
  ASSERT_FALSE(item.m_Thick.m_rect == vorn::Rect{});
  WindowInput::Click(&view, Middle(item.m_Thick.m_rect));
  CCellEdit& editor = *view.CellEdit();
  ASSERT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.text(), QStringLiteral("2."));
  // Typing replaces the text the editor opened with; were it added to the end, the value would
  // become 2.4.
  WindowInput::Type(QStringLiteral("4"));
  WindowInput::Key(Qt::Key_Return);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(item.m_Thick.m_dValue, 4);
  EXPECT_EQ(item.m_Thick.m_strText, "4.");
  Paint(view);
  EXPECT_EQ(frame.Info().area, 40);
  // The strip is 10 wide and now 4 thick, so width * thickness^3 / 12 = 10 * 64 / 12, about 53.3.
  EXPECT_NEAR(frame.Info().Iy, 10.0 * 64 / 12, 1e-9);

  // Escape drops an edit: the cell keeps its value.
  WindowInput::Click(&view, InSight(view, item.m_Y2));
  ASSERT_TRUE(editor.isVisible());
  WindowInput::Type(QStringLiteral("99"));
  WindowInput::Key(Qt::Key_Escape);
  // A press elsewhere enters an open edit, so this click shows that nothing of the dropped 99 is
  // left to enter.
  WindowInput::Click(&view, QPoint(5, 5));
  EXPECT_EQ(item.m_Y2.m_dValue, 10);

  // Registering takes the edited item.
  frame.Bar(0)->SetText(1153, "1");
  // The number put into the bar's field is the one the section is registered under; the model's
  // block then has to hold the 4 typed in the view.
  ASSERT_EQ(frame.RegisterProperty(), 1);
  EXPECT_EQ(Model().m_sections.At(0)->GetBlock(0)->m_dThick, 4);
}

// A value that no card can carry, typed in place, is refused with the cell's
// name and stays in the editor for correction; the block keeps its number.
TEST_F(SectionEditorTest, AnInPlaceValueNoCardCanCarryIsRefused) {
  CChildSecFrame& frame = OpenFrame();
  CSecView& view = *frame.View();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2, 2, 10));
  view.ReloadItems();
  CCellEdit& editor = OpenThicknessBalloon(view);
  CSecEditItem& item = *view.Items().GetAt(0);
  ASSERT_TRUE(editor.isVisible());
  // This is beyond the range of a double, so it cannot be read as a finite number.
  WindowInput::Type(QStringLiteral("1e999"));
  WindowInput::Key(Qt::Key_Return);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"厚さの値が大きすぎます"});
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.text(), QStringLiteral("1e999"));
  EXPECT_EQ(item.m_Thick.m_dValue, 2);
  EXPECT_EQ(item.m_Thick.m_strText, "2.");
  // After a refusal the text stays as typed, so it is selected as a whole before the 3 replaces
  // it.
  WindowInput::Key(Qt::Key_A, Qt::ControlModifier);
  WindowInput::Type(QStringLiteral("3"));
  WindowInput::Key(Qt::Key_Return);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(item.m_Thick.m_dValue, 3);

  // A press elsewhere is refused with the text, which stays for correction
  // until Escape drops it.
  WindowInput::Click(&view, InSight(view, item.m_Y2));
  ASSERT_TRUE(editor.isVisible());
  WindowInput::Type(QStringLiteral("-inf"));
  WindowInput::Click(&view, QPoint(5, 5));
  EXPECT_EQ(prompts_.shown.back(), "yの値が大きすぎます");
  EXPECT_TRUE(editor.isVisible());
  // The press went to the view, so the refusal has to hand the focus back, or the Escape below
  // would not reach the editor.
  EXPECT_EQ(QApplication::focusWidget(), &editor);
  WindowInput::Key(Qt::Key_Escape);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(item.m_Y2.m_dValue, 10);

  frame.Bar(0)->SetText(1153, "1");
  ASSERT_EQ(frame.RegisterProperty(), 1);
  // Only accepted values arrive here: the thickness corrected to 3, and the end's y still 10 after
  // its refused edit.
  const CMxSecBlock& block = *Model().m_sections.At(0)->GetBlock(0);
  EXPECT_EQ(block.m_dThick, 3);
  EXPECT_EQ(block.m_dYj, 10);
}

// A block's thickness 2 is clicked in place and 4 typed, without Enter, when
// a button of the bars or the copy of the picture comes: each enters the 4
// first, so that what it reads or replaces holds it.
TEST_F(SectionEditorTest, EveryBarButtonEntersTheValueTypedInPlaceFirst) {
  using Act = std::function<void(CChildSecFrame&)>;
  auto button = [](const char* name) {
    return Act([name](CChildSecFrame& frame) {
      // The button is looked up by object name, first in the section's bar and then in the main
      // bar. A failed assertion leaves only this function, so the checks of the case still run.
      QAbstractButton* pressed = frame.Bar(0)->findChild<QPushButton*>(QString::fromLatin1(name));
      if (!pressed) pressed = frame.MainBar()->findChild<QToolButton*>(QString::fromLatin1(name));
      ASSERT_NE(pressed, nullptr) << name;
      // A dialog the button opens is cancelled.
      QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
      });
      WindowInput::Click(pressed);
    });
  };
  auto copyFromTheMenu = [](CChildSecFrame& frame) {
    // The timer is local, so it can act only while the right click is still being handled, that
    // is, while the menu is open. It tries every 10 ms until the menu is visible.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) return;
      // Stopped before the key is sent, so that handling the key cannot bring a second round.
      poll.stop();
      // The last enabled entry ends up active; the copy is the only one, as the context menu test
      // checks.
      for (QAction* action : menu->actions())
        if (action->isEnabled() && !action->isSeparator()) menu->setActiveAction(action);
      WindowInput::Key(Qt::Key_Return);
    });
    poll.start(10);
    WindowInput::Click(frame.View(), QPoint(5, 5), Qt::RightButton);
  };
  const std::pair<const char*, Act> cases[] = {
      {"登録", button("c1058")},       {"削除", button("c1062")}, {"断面情報...", button("c1357")},
      {"BOX", button("c1174")},        {"CIRCLE", button("c1177")}, {"ﾘｽﾄ", button("c1178")},
      {"ｺﾋﾟｰ", Act(copyFromTheMenu)},
  };
  for (const auto& [name, act] : cases) {
    SCOPED_TRACE(name);
    CChildSecFrame& frame = OpenFrame();
    CSecView& view = *frame.View();
    frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2, 2, 10));
    view.ReloadItems();
    // Gives the register button a number to store the section under.
    WindowInput::Retype(frame.Bar(0)->Combo(1153)->lineEdit(), QStringLiteral("1"));
    CCellEdit& editor = OpenThicknessBalloon(view);
    ASSERT_TRUE(editor.isVisible());
    WindowInput::Type(QStringLiteral("4"));

    act(frame);
    QApplication::processEvents();
    EXPECT_FALSE(editor.isVisible());
    // Still one item: the cancelled dialogs added nothing, and the delete button left the drawing
    // alone.
    ASSERT_EQ(view.Items().GetCount(), 1);
    EXPECT_EQ(view.Items().GetAt(0)->m_Thick.m_dValue, 4);
    // The name is a plain character pointer, so it is made a string to compare the text and not
    // the address.
    if (std::string(name) == "登録") {
      ASSERT_NE(Model().m_sections.At(0), nullptr);
      EXPECT_EQ(Model().m_sections.At(0)->GetBlock(0)->m_dThick, 4);
    }
    if (std::string(name) == "ｺﾋﾟｰ") {
      EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
    }
    // The window goes before the rows it works on. Emptying the table lets the next case start
    // without section 1, so that At(0) can only be its own.
    frame_.reset();
    Model().m_sections.Clear();
  }
}

TEST_F(SectionEditorTest, AClickSelectsTheSmallestItemAndEmptySpaceDeselects) {
  CChildSecFrame& frame = OpenFrame();
  CSecView& view = *frame.View();
  frame.m_WorkSection.AddBlock(StripBlock(-5, 0, 5, 0, 4));
  CMxSecRebar bar;
  bar.m_nCount = 1, bar.m_dY1 = 0, bar.m_dZ1 = 0, bar.m_dY2 = 0, bar.m_dZ2 = 0, bar.m_dArea = 0.5;
  frame.m_WorkSection.AddRebar(bar);
  view.ReloadItems();
  Paint(view);
  // The bar sits at the origin, inside the 10 by 4 strip, so both lie under the click and the
  // smaller has to win. Blocks come before bars in the items: 0 is the strip, 1 the bar.
  WindowInput::Click(&view, Centre(view));
  EXPECT_FALSE(view.Items().GetAt(0)->m_bSelected);
  EXPECT_TRUE(view.Items().GetAt(1)->m_bSelected);
  WindowInput::Click(&view, QPoint(3, 3));
  EXPECT_FALSE(view.Items().GetAt(1)->m_bSelected);
}

TEST_F(SectionEditorTest, DragsPanBeyondThreePixelsAndWheelZoomStaysPositive) {
  CChildSecFrame& frame = OpenFrame();
  CSecView& view = *frame.View();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2));
  view.ReloadItems();
  Paint(view);
  const double scale = view.Scale(), centre = view.CenterY();
  const QPoint start = Centre(view) + QPoint(0, 100);
  // Both drags start from the same point. The one of 3 pixels must not move the view and the one
  // of 4 must move it by all 4, not by the one pixel past the threshold, so the sum expected below
  // is 4 / scale.
  for (int move : {3, 4}) {
    WindowInput::Press(&view, start);
    WindowInput::Move(&view, start + QPoint(move, 0));
    WindowInput::Release(&view, start + QPoint(move, 0));
  }
  EXPECT_DOUBLE_EQ(view.CenterY(), centre - 4 / scale);

  // Far more steps than the zoom has room for: the scale has to stop at its lower bound and not
  // reach zero, by which the conversion from pixels would divide.
  WindowInput::Wheel(&view, QPoint(10, 10), -400);
  EXPECT_EQ(view.Scale(), 1e-10);
  WindowInput::Key(Qt::Key_Return);  // fit again
  Paint(view);
  EXPECT_DOUBLE_EQ(view.Scale(), scale);
}

TEST_F(SectionEditorTest, ZoomBoxCentresAndScalesTheBox) {
  CChildSecFrame& frame = OpenFrame();
  CSecView& view = *frame.View();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2));
  view.ReloadItems();
  Paint(view);
  const double scale = view.Scale();
  const int w = view.width(), h = view.height();
  const QPoint from(w / 4, h / 4), to(w / 4 + w / 2, h / 4 + h / 2);
  WindowInput::Press(&view, from, Qt::LeftButton, Qt::ShiftModifier);
  WindowInput::Move(&view, to);
  WindowInput::Release(&view, to, Qt::LeftButton, Qt::ShiftModifier);
  // A box of half the view's width and height has to fill the view, which doubles the scale. The
  // 1% allows for whole pixels: a width of 801 gives a box of 400, a factor of 2.0025.
  EXPECT_NEAR(view.Scale(), 2 * scale, 2 * scale * 0.01);
}

TEST_F(SectionEditorTest, F9KeepsTheColoursForTheNextWindowAndShiftF9DropsThem) {
  CChildSecFrame& frame = OpenFrame();
  const SecColorTable shown = frame.View()->Colors();
  frame.View()->setFocus();
  WindowInput::Key(Qt::Key_F9);
  // SetUp points the data directory at the scratch folder, so this is the file the key has just
  // written.
  const std::string file = folder_.File("RGB.txt");
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"配色を保存しました。"});
  {
    std::ofstream(file, std::ios::app) << "";  // the file as written
    CChildSecFrame second(doc_);
    EXPECT_EQ(second.View()->Colors(), shown);
  }
  // Opening without append empties the file, and the temporary stream closes at the end of the
  // statement, so the line is on disk before the next window reads it.
  std::ofstream(file) << "1 2 3\n";
  {
    CChildSecFrame third(doc_);
    // The first line of the file belongs to entry 5 of the table, not to entry 0.
    EXPECT_EQ(third.View()->Colors()[5], vorn::MakeColor(1, 2, 3));
  }
  WindowInput::Key(Qt::Key_F9, Qt::ShiftModifier);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(prompts_.shown.back(), "配色を削除しました。");
}

TEST_F(SectionEditorTest, CopyPutsThePictureOnTheClipboardAndOutlinesToggle) {
  CChildSecFrame& frame = OpenFrame();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2));
  frame.View()->ReloadItems();
  frame.View()->setFocus();
  // The frame answers for all three commands, but answering does not mean enabling: the axis
  // command is known here and still greyed.
  CCmdUI copy(57634), outline(32847), axis(32843);
  EXPECT_TRUE(frame.OnUpdateCommand(copy));
  EXPECT_TRUE(copy.m_bEnabled);
  EXPECT_TRUE(frame.OnUpdateCommand(axis));
  EXPECT_FALSE(axis.m_bEnabled);
  ASSERT_TRUE(frame.OnCommand(57634));
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  // The clipboard holds the picture twice, as an image and as SVG.
  EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("Z-Vorn"));
  ASSERT_TRUE(frame.OnCommand(32847));
  EXPECT_EQ(g_bOutlineOnly, 1);
  // Asked after the toggle, since the check mark follows the global flag.
  frame.OnUpdateCommand(outline);
  EXPECT_TRUE(outline.m_bChecked);
}

// The context menu is the document's Edit menu, with its shortcuts and
// separators, in which only the copy can be chosen.
TEST_F(SectionEditorTest, TheContextMenuIsTheEditMenuWithOnlyTheCopy) {
  CChildSecFrame& frame = OpenFrame();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2));
  frame.View()->ReloadItems();
  // Emptied first, so that an image found at the end can only come from this menu.
  QApplication::clipboard()->clear();
  QStringList texts, enabled;
  int separators = 0;
  // Queued before the click, because the open menu holds the click until it is closed. The lists
  // are therefore filled by the time they are checked.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* copy = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) {
        ++separators;
        continue;
      }
      texts << action->text();
      // Remembers the last enabled entry; the comparison with a list of one below proves that it
      // was the only one.
      if (action->isEnabled()) enabled << action->text(), copy = action;
    }
    menu->setActiveAction(copy);
    WindowInput::Key(Qt::Key_Return);
  });
  WindowInput::Click(frame.View(), Centre(*frame.View()), Qt::RightButton);
  EXPECT_TRUE(texts.contains(QString::fromUtf8("元に戻す\tCtrl+Z")));
  EXPECT_TRUE(texts.contains(QString::fromUtf8("検索...\tCtrl+F")));
  EXPECT_EQ(separators, 2);
  EXPECT_EQ(enabled, QStringList{QString::fromUtf8("ｺﾋﾟｰ(&C)\tCtrl+C")});
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage()) << "the copy chosen in the menu";
}

TEST(XorFrame, DrawnTwiceRestoresThePicture) {
  SectionTestApp();
  QImage image(60, 40, QImage::Format_RGB32);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) image.setPixel(x, y, qRgb(x * 4, y * 6, 77));
  const QImage before = image.copy();
  QPainter painter(&image);
  // The corners are given from bottom right to top left, so the frame has to put them in order
  // itself.
  DrawXorFrame(painter, 50, 30, 10, 5, 2);
  painter.end();
  EXPECT_NE(image, before);
  // The mask flips red, green and blue and leaves the alpha byte as it is.
  EXPECT_EQ(image.pixel(10, 20), before.pixel(10, 20) ^ 0x00FFFFFF);  // left band
  EXPECT_EQ(image.pixel(10, 5), before.pixel(10, 5));                 // a corner, inverted twice
  painter.begin(&image);
  DrawXorFrame(painter, 50, 30, 10, 5, 2);
  // With the first frame undone, a frame of line width 0 and one of no extent must leave the
  // picture as it was.
  DrawXorFrame(painter, 10, 10, 30, 30, 0);
  DrawXorFrame(painter, 10, 10, 10, 10, 3);
  painter.end();
  EXPECT_EQ(image, before);
}

TEST_F(SectionEditorTest, PictureOfAGeneratedSteelBox) {
  AddMaterial(Model(), 1, 0, "SM490");
  CChildSecFrame& frame = OpenFrame();
  SteelBoxParams box;
  box.ty = 0.032, box.by = 2.4, box.tz = 0.028, box.bz = 1.8;
  box.ny = 4, box.rty = 0.022, box.rwy = 0.22, box.nz = 3, box.rtz = 0.02, box.rwz = 0.2;
  MakeSteelBox(frame.m_WorkSection, box);
  frame.View()->ReloadItems();
  Paint(*frame.View());
  // At least 18 items: four plates, 2 * 4 ribs on one pair of sides and 2 * 3 on the other.
  EXPECT_GT(frame.Info().itemCount, 4 + 8 + 6 - 1);
  EXPECT_GT(frame.Info().area, 0.0);
  // The box is symmetric about both axes, so its centroid falls on the origin.
  EXPECT_NEAR(frame.Info().centroidY, 0, 1e-9);
  EXPECT_NEAR(frame.Info().centroidZ, 0, 1e-9);
  EXPECT_GT(InkedPixels(frame.View()->grab().toImage()), 1000);
  const PictureOnFailure kept(frame.grab().toImage(), "section", "steel-box-window");
}

TEST_F(SectionEditorTest, PictureOfAReinforcedConcretePierInMaterialColours) {
  AddMaterial(Model(), 1, 1, "C30");
  AddMaterial(Model(), 2, 5, "SD345");
  CChildSecFrame& frame = OpenFrame();
  CMxSection& pier = frame.m_WorkSection;
  pier.m_nMaterial = 1;
  pier.AddBlock(StripBlock(-1.25, 0, 1.25, 0, 1.8, 9, 12));  // a 2.5 x 1.8 wall pier
  CMxSecBlock nose;  // rounded ends
  // Polar block: radii 0 to 0.9 and angles -90 to 90 about y = 1.25, a half disc whose radius is
  // half the wall's thickness of 1.8.
  nose.m_nCoord = -1, nose.m_dYi = 0, nose.m_dYj = 0.9, nose.m_dZi = -90, nose.m_dZj = 90, nose.m_dCy = 1.25;
  nose.m_nNT = 3, nose.m_nNW = 6;
  pier.AddBlock(nose);
  nose.m_dZi = 90, nose.m_dZj = 270, nose.m_dCy = -1.25;
  pier.AddBlock(nose);
  for (double z : {-0.8, 0.8}) {
    CMxSecRebar row;
    row.m_nMaterial = 2, row.m_nCount = 11, row.m_dArea = 0.000794, row.m_nNW = 1;
    row.m_dY1 = -1.25, row.m_dY2 = 1.25, row.m_dZ1 = z, row.m_dZ2 = z;
    pier.AddRebar(row);
  }
  // Each arc spans 160 degrees and stops 10 short of the vertical on both sides, which keeps its
  // end bars clear of those ending the straight rows at y = 1.25 and -1.25.
  for (auto [cy, from] : {std::pair{1.25, -80.0}, std::pair{-1.25, 100.0}}) {
    CMxSecRebar arc;
    arc.m_nCoord = -1, arc.m_nMaterial = 2, arc.m_nCount = 7, arc.m_dArea = 0.000794, arc.m_nNW = 1;
    arc.m_dCy = cy, arc.m_dY1 = 0.8, arc.m_dZ1 = from, arc.m_dZ2 = from + 160;
    pier.AddRebar(arc);
  }
  frame.View()->ReloadItems();
  Paint(*frame.View());
  // The two half discs make one full circle of radius 0.9, so 4.5 + pi * 0.81, about 7.045. The
  // bars add nothing to this area.
  const double area = 2.5 * 1.8 + 3.14159265358979 * 0.81;
  EXPECT_NEAR(frame.Info().area, area, 1e-6);
  EXPECT_NEAR(frame.Info().centroidY, 0, 1e-12);
  // Three blocks, two straight rows and two arcs; a row counts once, however many bars it has.
  EXPECT_EQ(frame.Info().itemCount, 7);
  const PictureOnFailure kept(frame.grab().toImage(), "section", "rc-pier-window");
  frame.View()->setFocus();
  WindowInput::Key(Qt::Key_F5);
  EXPECT_EQ(g_bColorByMaterial, 1);
  EXPECT_GT(InkedPixels(frame.View()->grab().toImage()), 1000);
  const PictureOnFailure keptColours(frame.grab().toImage(), "section", "rc-pier-colours-window");
  // The flag is global and would otherwise outlast this test's window.
  g_bColorByMaterial = 0;
}
