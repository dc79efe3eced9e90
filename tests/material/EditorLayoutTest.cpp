// The material and waveform editors as the program opens them in a main
// window of the smaller screen, and the new-waveform dialog: every bar gives
// its fields a line of their font and its captions whole.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/DialogBar.h"
#include "EditorTestSupport.h"
#include "FitCheck.h"
#include "material/ChildFuncFrame.h"
#include "material/ChildMatFrame2.h"
#include "material/MaterialModels.h"
#include "material/NewWaveDlg.h"

namespace {

const QSize kSmallScreen(1024, 768);

class EditorLayout : public ShellTest {
 protected:
  QMdiSubWindow* OpenEditor(int kind) { return OpenInMainWindowOf(kSmallScreen, kind); }
};

TEST_F(EditorLayout, EveryMaterialBarFitsItsFields) {
  auto* frame = dynamic_cast<CChildMatFrame2*>(OpenEditor(16));
  ASSERT_NE(frame, nullptr);
  std::vector<std::string> faults = FitFaults(frame->TopBar());
  EXPECT_TRUE(faults.empty()) << "top bar\n" << FaultLines(faults);
  for (const MaterialModel& model : MaterialModels()) {
    ASSERT_TRUE(frame->ShowModelBar(model.type));
    Settle();
    CDialogBar* bar = frame->VisibleModelBar();
    ASSERT_NE(bar, nullptr);
    faults = FitFaults(*bar);
    EXPECT_TRUE(faults.empty()) << "model " << model.type << "\n" << FaultLines(faults);
    EXPECT_GE(bar->height(), bar->minimumSizeHint().height()) << model.type;
    const PictureOnFailure kept(Frame().grab().toImage(), "material", "material-bar" + std::to_string(model.bar));
  }
}

TEST_F(EditorLayout, TheWaveformBarAndTheNewWaveformDialogFitTheirFields) {
  auto* frame = dynamic_cast<CChildFuncFrame*>(OpenEditor(14));
  ASSERT_NE(frame, nullptr);
  std::vector<std::string> faults = FitFaults(frame->Bar());
  EXPECT_TRUE(faults.empty()) << "waveform bar\n" << FaultLines(faults);
  const PictureOnFailure kept(Frame().grab().toImage(), "material", "wave-bar");

  // A path of the test's own, whatever folder the checkout lies in.
  const std::string path = "/data/waves/elcentro-1940-ns.csv";
  prompts_.fileNames.push_back(path);
  bool checked = false;
  OnNextModal([&](QWidget& window) {
    auto* dlg = qobject_cast<CNewWaveDlg*>(&window);
    ASSERT_NE(dlg, nullptr);
    WindowInput::Click(dlg->Controls().Button(1217));
    Settle();
    QLineEdit* file = dlg->Controls().Edit(1199);
    EXPECT_EQ(file->text().toStdString(), path);
    EXPECT_TRUE(ShowsWholeText(*file)) << file->width();
    const std::vector<std::string> dialogFaults = FitFaults(*dlg);
    EXPECT_TRUE(dialogFaults.empty()) << "new waveform\n" << FaultLines(dialogFaults);
    const PictureOnFailure keptDialog(dlg->grab().toImage(), "material", "wave-new-dialog");
    checked = true;
    dlg->reject();
  });
  WindowInput::Click(frame->Bar().Button(1203));
  EXPECT_TRUE(checked);
}

// A file of a long path keeps the dialog as it stood, on the screen with
// every button in reach: the path scrolls in its field, its end (the file's
// name) in view, and shows whole as the field's tooltip.
TEST_F(EditorLayout, ALongFilePathKeepsTheNewWaveformDialogOnTheScreen) {
  auto* frame = dynamic_cast<CChildFuncFrame*>(OpenEditor(14));
  ASSERT_NE(frame, nullptr);
  std::string path;
  for (int i = 0; i < 30; ++i) path += "/a-folder-deep-down";
  path += "/elcentro-1940-ns.csv";
  prompts_.fileNames.push_back(path);
  bool checked = false;
  OnNextModal([&](QWidget& window) {
    auto* dlg = qobject_cast<CNewWaveDlg*>(&window);
    ASSERT_NE(dlg, nullptr);
    const QRect screen = dlg->screen()->availableGeometry();
    const QRect before = dlg->frameGeometry();
    EXPECT_TRUE(screen.contains(before)) << before.x() << "+" << before.width() << ", " << before.y() << "+"
                                         << before.height() << " on " << screen.width() << "x" << screen.height();
    WindowInput::Click(dlg->Controls().Button(1217));
    Settle();
    EXPECT_EQ(dlg->frameGeometry(), before);
    QLineEdit* file = dlg->Controls().Edit(1199);
    EXPECT_EQ(file->text().toStdString(), path);
    EXPECT_EQ(file->toolTip().toStdString(), path);
    EXPECT_EQ(file->cursorPosition(), file->text().size());
    auto* buttons = dlg->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QWidget* button : std::initializer_list<QWidget*>{dlg->Controls().Button(1217),
                                                           buttons->button(QDialogButtonBox::Ok),
                                                           buttons->button(QDialogButtonBox::Cancel)}) {
      const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
      EXPECT_TRUE(button->isVisible());
      EXPECT_TRUE(screen.contains(place)) << place.x() << "+" << place.width() << " on " << screen.width();
    }
    checked = true;
    dlg->reject();
  });
  WindowInput::Click(frame->Bar().Button(1203));
  EXPECT_TRUE(checked);
}

}  // namespace
