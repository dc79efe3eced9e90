// The section information window: its field texts and its showing and hiding.
#include <QLineEdit>

#include "SectionTestSupport.h"
#include "section/SecInfoDlg.h"

// The pointer position keeps the blanks of its fixed-width numbers; the
// other values start with their first digit or sign; the torsion field
// always reads "---".
TEST_F(SectionDialogTest, SecInfoShowsTheValuesOfASection) {
  CSecInfoDlg info;
  EXPECT_EQ(info.windowTitle(), QStringLiteral("断面情報"));
  EXPECT_EQ(info.FieldText(1139), "---");
  SectionInfo v;
  v.x = 12.5;
  v.y = -3;
  v.area = 3600;
  v.itemCount = 4;
  v.cellCount = 80;
  v.centroidY = 0;
  v.centroidZ = -1.25;
  v.Iy = 5.4e6;
  v.Iz = 4.2e6;
  v.Iyz = -0.5;
  v.J = 1.2e5;
  info.ShowValues(v);
  const std::pair<int, const char*> fields[] = {
      {1169, "(   12.500000,   -3.000000)"}, {1172, "3600.000000"}, {1200, "4"},
      {1180, "80"},                          {1060, "(    0.0000,    -1.2500)"},
      {1128, "5400000.000000"},              {1137, "4200000.000000"},
      {1175, "-0.500000"},                   {1176, "1.200000e+05"},
      {1139, "---"}};
  for (const auto& [id, text] : fields) EXPECT_EQ(info.FieldText(id), text) << id;
  info.show();
  Settle();
  info.grab().save(QString::fromStdString(GrabPath("SecInfo.png")));
  info.hide();
}

// The editor's button shows and hides the window; "閉じる" hides it, and
// values written while it is hidden are there when it shows again.
TEST_F(SectionDialogTest, SecInfoShowsAndHides) {
  CSecInfoDlg info;
  EXPECT_FALSE(info.isVisible());
  info.Toggle();
  EXPECT_TRUE(info.isVisible());
  info.Toggle();
  EXPECT_FALSE(info.isVisible());
  info.Toggle();
  Click(info, kIdOk);
  EXPECT_FALSE(info.isVisible());
  info.ShowCursorPoint(1, 2);
  info.Toggle();
  EXPECT_TRUE(info.isVisible());
  EXPECT_EQ(info.FieldText(1169), "(    1.000000,    2.000000)");
  info.hide();
}
