// The section editor as the program opens it in main windows of the smaller
// and the usual screen: every property bar and the section information
// window give their fields a line of their font and their captions whole.
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "../material/FitCheck.h"
#include "section/PropertyKinds.h"
#include "section/SecInfoDlg.h"
#include "section/SecTestSupport.h"
#include "support/ReferencePicture.h"

namespace {

class SectionLayout : public ShellTest {
 protected:
  CChildSecFrame* OpenEditor(QSize size) { return dynamic_cast<CChildSecFrame*>(OpenInMainWindowOf(size, 10)); }
};

TEST_F(SectionLayout, EveryBarAndTheInformationWindowFitTheirFields) {
  for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
    CChildSecFrame* frame = OpenEditor(size);
    ASSERT_NE(frame, nullptr);
    const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height());
    for (const SecKindRow& row : g_SecKinds) {
      if (row.barId < 0) continue;
      frame->ShowKind(row.kind);
      Settle();
      CPropertyBar& bar = *frame->Bar(row.kind);
      ASSERT_TRUE(bar.isVisible());
      const std::vector<std::string> faults = FitFaults(bar);
      EXPECT_TRUE(faults.empty()) << where << " bar " << row.barId << "\n" << FaultLines(faults);
      EXPECT_GE(bar.height(), bar.minimumSizeHint().height()) << where << " bar " << row.barId;
      const PictureOnFailure kept(Frame().grab().toImage(), "section", "bar" + std::to_string(row.barId) + "-" + where);
    }
    // The fiber-section bar is taller than the editor in the small window: its column scrolls.
    frame->ShowKind(kKindSection);
    Settle();
    if (size.height() == 768) {
      EXPECT_GT(frame->BarColumn()->verticalScrollBar()->maximum(), 0);
    }

    auto* info = qobject_cast<CSecInfoDlg*>(frame->InfoWindow());
    ASSERT_NE(info, nullptr);
    SectionInfo values{};
    values.area = 12345.678901, values.Iy = 1234567.5, values.Iz = 7654321.25, values.Iyz = -12.5;
    values.J = 2.5e7, values.centroidY = -12345.6789, values.centroidZ = 23456.7891;
    values.x = -12345.678901, values.y = 23456.789012;
    values.itemCount = 12, values.cellCount = 3456;
    info->ShowValues(values);
    info->show();
    Settle();
    const std::vector<std::string> faults = FitFaults(*info);
    EXPECT_TRUE(faults.empty()) << where << " information\n" << FaultLines(faults);
    for (QLineEdit* field : info->findChildren<QLineEdit*>())
      EXPECT_TRUE(ShowsWholeText(*field)) << where << " " << field->text().toStdString() << " in "
                                          << field->width();
    const PictureOnFailure kept(info->grab().toImage(), "section", "info-" + where);
    info->hide();
    app_.reset();
  }
}

}  // namespace
