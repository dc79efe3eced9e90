/*
 * Builds the dialog by hand in dialog units scaled to the font, and moves values between its
 * public members and the controls. The caller fills the members, DoModal writes them into the
 * controls and runs the dialog, and OK reaches accept, which reads them back through UpdateData. A
 * margin that cannot be read keeps the dialog open. Cancel skips the reading, so the members then
 * still hold what the caller put in.
 */
#include "app/PrintStyleDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/DialogFields.h"
#include "platform/qt/Guarded.h"

namespace {

// Dialog units of the dialog's font to pixels.
struct DialogUnits {
  // Four units across make one baseX and eight down make one baseY, rounded down: with bases 7 and
  // 13, x = 10 is 17 pixels and h = 15 is 24.
  int baseX, baseY;
  QRect Rect(int x, int y, int w, int h) const {
    return {x * baseX / 4, y * baseY / 8, w * baseX / 4, h * baseY / 8};
  }
};

// Returns the widget so that it can be made, placed and stored in one expression.
template <class Widget>
Widget* Place(Widget* widget, const DialogUnits& du, int x, int y, int w, int h, const char* name = nullptr) {
  widget->setGeometry(du.Rect(x, y, w, h));
  if (name) widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CPrintStyleDlg::CPrintStyleDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("印刷ｽﾀｲﾙ"));
  QFont dialogFont(QStringLiteral("ＭＳ Ｐゴシック"));
  dialogFont.setPointSize(9);
  setFont(dialogFont);
  CreateControls();
}

void CPrintStyleDlg::CreateControls() {
  // Dialog units of the font, widened where the stand-in Japanese font needs
  // more room than the face the layout was drawn for: the longest texts fit
  // their controls (the check and radio marks take about 14 units).
  const QFontMetrics metrics(font());
  struct Fit {
    const char* text;
    int units;
  };
  int baseX = std::max(metrics.averageCharWidth(), 6);
  // Each text asks for the smallest base that fits it, rounded up, and the largest wins. A text of
  // 310 pixels in 68 units needs (310 * 4 + 67) / 68 = 19, which gives 323 pixels; 18 would give
  // 306 and cut it.
  for (const Fit& fit : {Fit{"ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳのみ印刷", 82 - 14}, Fit{"項目ごとに改ページする", 93 - 14},
                         Fit{"%F:ﾌｧｲﾙ名", 35}, Fit{"段分けする", 47 - 14}})
    baseX = std::max(baseX, (metrics.horizontalAdvance(QString::fromUtf8(fit.text)) * 4 + fit.units - 1) / fit.units);
  const DialogUnits du{baseX, std::max(metrics.height(), 13)};

  Place(new QGroupBox(QStringLiteral("ﾍｯﾀﾞｰ"), this), du, 5, 5, 290, 30);
  Place(new QGroupBox(QStringLiteral("ﾌｯﾀｰ"), this), du, 5, 35, 290, 30);
  const char* const headerNames[] = {"headerLeft", "headerCentre", "headerRight"};
  const char* const footerNames[] = {"footerLeft", "footerCentre", "footerRight"};
  for (int i = 0; i < 3; ++i) {
    m_pHeader[i] = Place(new QLineEdit(this), du, 10 + 95 * i, 15, 90, 15, headerNames[i]);
    m_pFooter[i] = Place(new QLineEdit(this), du, 10 + 95 * i, 45, 90, 15, footerNames[i]);
  }
  Place(new QLabel(QStringLiteral("%P:ﾍﾟｰｼﾞ\n%D:日付\n%T:時間\n%F:ﾌｧｲﾙ名\n%N:ﾀｲﾄﾙ"), this), du, 5, 70, 35, 50)
      ->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Place(new QGroupBox(QStringLiteral("余白(mm)"), this), du, 40, 70, 55, 95);
  const char* const sides[] = {"左", "上", "右", "下"};
  const char* const marginNames[] = {"marginLeft", "marginTop", "marginRight", "marginBottom"};
  for (int i = 0; i < 4; ++i) {
    Place(new QLabel(QString::fromUtf8(sides[i]), this), du, 45, 87 + 20 * i, 10, 10);
    m_pMargin[i] = Place(new QLineEdit(this), du, 55, 85 + 20 * i, 35, 12, marginNames[i]);
  }

  Place(new QGroupBox(QStringLiteral("範囲"), this), du, 100, 70, 90, 60);
  // The radio buttons share one parent, so without groups Qt would let only one of all four be
  // checked. The ids 0 and 1 are the values of m_nRange.
  m_pRange = new QButtonGroup(this);
  m_pRange->addButton(Place(new QRadioButton(QStringLiteral("全ﾘｽﾄ印刷"), this), du, 105, 85, 80, 10, "allLists"), 0);
  m_pRange->addButton(
      Place(new QRadioButton(QStringLiteral("ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳのみ印刷"), this), du, 105, 100, 82, 10, "activeWindow"), 1);

  Place(new QGroupBox(QStringLiteral("密度"), this), du, 100, 135, 90, 45);
  m_pDensity = new QButtonGroup(this);
  m_pDensity->addButton(Place(new QRadioButton(QStringLiteral("普通"), this), du, 105, 151, 30, 10, "normal"), 0);
  m_pDensity->addButton(Place(new QRadioButton(QStringLiteral("詰める"), this), du, 105, 165, 35, 10, "compact"), 1);
  // Stands in the density box but belongs to no group: it is ticked independently of the two radio
  // buttons.
  m_pTiers = Place(new QCheckBox(QStringLiteral("段分けする"), this), du, 140, 151, 47, 10, "tiers");

  Place(new QGroupBox(QStringLiteral("ｵﾌﾟｼｮﾝ"), this), du, 195, 70, 100, 100);
  m_pPagePerItem =
      Place(new QCheckBox(QStringLiteral("項目ごとに改ページする"), this), du, 200, 85, 93, 10, "pagePerItem");
  m_pRowNumbers = Place(new QCheckBox(QStringLiteral("行番号を付加する"), this), du, 200, 95, 93, 10, "rowNumbers");
  m_pExpandGenerated =
      Place(new QCheckBox(QStringLiteral("INC項目は個々に印刷する"), this), du, 200, 105, 93, 10, "expandGenerated");
  m_pFrame = Place(new QCheckBox(QStringLiteral("枠をつける"), this), du, 200, 115, 93, 10, "frame");
  m_pRules = Place(new QCheckBox(QStringLiteral("罫線をつける"), this), du, 200, 125, 93, 10, "rules");

  auto* ok = Place(new QPushButton(QStringLiteral("OK"), this), du, 200, 175, 45, 14, "ok");
  ok->setDefault(true);
  vorn::Connect(ok, &QPushButton::clicked, this, &CPrintStyleDlg::accept);
  auto* cancel = Place(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), du, 250, 175, 45, 14, "cancel");
  vorn::Connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The controls are placed once and do not follow a resize, so the size is fixed.
  setFixedSize(du.Rect(0, 0, 300, 195).size());
}

bool CPrintStyleDlg::UpdateData(bool save) {
  // Both arrays run in the same order, since index i pairs a box with its flag; an added option
  // goes into both and raises the 6 in the loops.
  QCheckBox* const checks[] = {m_pTiers, m_pPagePerItem, m_pRowNumbers, m_pExpandGenerated, m_pFrame, m_pRules};
  int* const flags[] = {&m_bTiers, &m_bPagePerItem, &m_bRowNumbers, &m_bExpandGenerated, &m_bFrame, &m_bRules};
  if (!save) {
    for (int i = 0; i < 3; ++i) {
      m_pHeader[i]->setText(Text(m_strHeader[i]));
      m_pFooter[i]->setText(Text(m_strFooter[i]));
    }
    for (int i = 0; i < 4; ++i) m_pMargin[i]->setText(QString::number(m_nMargin[i]));
    for (int i = 0; i < 6; ++i) checks[i]->setChecked(*flags[i] != 0);
    // button gives null for an id that no button has, so the initial -1 leaves the choice open.
    if (QAbstractButton* b = m_pRange->button(m_nRange)) b->setChecked(true);
    if (QAbstractButton* b = m_pDensity->button(m_nDensity)) b->setChecked(true);
    return true;
  }
  // Whole millimetres, as typed: the field keeps every key, OK refuses what is no whole number.
  std::array<int, 4> margins{};
  // Read into a local array first, so that a refusal at the third margin leaves the first two
  // members, and all the others, as they were.
  for (int i = 0; i < 4; ++i)
    if (!ReadWholeField(m_pMargin[i], margins[i])) return false;
  m_nMargin = margins;
  for (int i = 0; i < 3; ++i) {
    m_strHeader[i] = m_pHeader[i]->text().toStdString();
    m_strFooter[i] = m_pFooter[i]->text().toStdString();
  }
  for (int i = 0; i < 6; ++i) *flags[i] = checks[i]->isChecked() ? 1 : 0;
  // checkedId is -1 when no button is checked, so a choice left open comes back as -1.
  m_nRange = m_pRange->checkedId();
  m_nDensity = m_pDensity->checkedId();
  return true;
}

int CPrintStyleDlg::DoModal() {
  UpdateData(false);
  return exec();
}

void CPrintStyleDlg::accept() {
  if (UpdateData(true)) QDialog::accept();
}
