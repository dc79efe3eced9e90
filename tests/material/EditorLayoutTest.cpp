// The material and waveform editors as the program opens them in a main
// window of the smaller screen, and the new-waveform dialog: every bar gives
// its fields a line of their font and its captions whole.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "EditorTestSupport.h"
#include "FitCheck.h"
#include "material/ChildFuncFrame.h"
#include "material/ChildMatFrame2.h"
#include "material/DialogBar.h"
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
    Frame().grab().save(GrabPath(("material-bar" + std::to_string(model.bar) + "-1024x768.png").c_str()));
  }
}

TEST_F(EditorLayout, TheWaveformBarAndTheNewWaveformDialogFitTheirFields) {
  auto* frame = dynamic_cast<CChildFuncFrame*>(OpenEditor(14));
  ASSERT_NE(frame, nullptr);
  std::vector<std::string> faults = FitFaults(frame->Bar());
  EXPECT_TRUE(faults.empty()) << "waveform bar\n" << FaultLines(faults);
  Frame().grab().save(GrabPath("wave-bar-1024x768.png"));

  const std::string path = std::string(VORN_TEST_DATA) + "/elcentro-1940-ns.csv";
  prompts_.fileNames.push_back(path);
  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<CNewWaveDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    QTest::mouseClick(dlg->Controls().Button(1217), Qt::LeftButton);
    Settle();
    QLineEdit* file = dlg->Controls().Edit(1199);
    EXPECT_EQ(file->text().toStdString(), path);
    EXPECT_TRUE(ShowsWholeText(*file)) << file->width();
    const std::vector<std::string> dialogFaults = FitFaults(*dlg);
    EXPECT_TRUE(dialogFaults.empty()) << "new waveform\n" << FaultLines(dialogFaults);
    dlg->grab().save(GrabPath("wave-new-dialog.png"));
    checked = true;
    dlg->reject();
  });
  QTest::mouseClick(frame->Bar().Button(1203), Qt::LeftButton);
  EXPECT_TRUE(checked);
}

}  // namespace
