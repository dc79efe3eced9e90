/*
 * Sets the display bar beside the drawing panes and carries input from its controls to the scene
 * of the active pane, which is then redrawn. The settings live in each view; the bar only mirrors
 * one of them, so UpdateBar has to run for the bar to show another view's layers, scale and load
 * case. That copying does not come back as an edit, because those controls are connected through
 * signals that report user actions alone. The load case list is read from the model each time it
 * drops down.
 */
#include "drawing/ChildFigFrame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "app/DialogFields.h"
#include "drawing/FigBar.h"
#include "drawing/FigView.h"
#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/qt/Guarded.h"
#include "records/CardFormat.h"

CChildFigFrame* g_pFigFrame = nullptr;

namespace {

// The bar keeps the size its controls ask for; a window lower than the bar
// scrolls it.
QScrollArea* BarScroller(QWidget* bar) {
  auto* scroll = new QScrollArea;
  scroll->setWidget(bar);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for the vertical scroll bar is reserved at all times. With the horizontal bar off,
  // controls it pushed aside in a low window could not be reached.
  scroll->setFixedWidth(bar->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() +
                        2 * scroll->frameWidth());
  return scroll;
}

}  // namespace

CChildFigFrame::CChildFigFrame(CZVornDoc& doc, QWidget* parent)
    : CChildFrame(doc, [](CZVornDoc& d, QWidget* pane) { return new CFigView(d, pane); }, parent),
      m_pBar(new CFigBar) {
  setWindowTitle(QStringLiteral("構造図"));
  // The bar stands on the left of the panes.
  QWidget* panes = widget();
  // The panes leave the window before the new body is set, so that the body's layout can take them
  // in beside the bar.
  setWidget(nullptr);
  auto* body = new QWidget;
  auto* layout = new QHBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(BarScroller(m_pBar));
  layout->addWidget(panes, 1);
  setWidget(body);

  // setChecked does not emit clicked, so UpdateBar can set the boxes without running ApplyCheck.
  for (const CFigBar::Check& check : CFigBar::Checks())
    vorn::Connect(m_pBar->CheckBox(check.id), &QCheckBox::clicked, this,
            [this, flag = check.flag](bool state) { ApplyCheck(flag, state); });
  connect(m_pBar->m_pLoadCase, &CLoadCaseCombo::DroppingDown, this, &CChildFigFrame::OnLoadCaseDropDown);
  vorn::Connect(m_pBar->m_pLoadCase, &QComboBox::activated, this, &CChildFigFrame::OnLoadCaseChange);
  vorn::Connect(m_pBar->m_pLoadScale, &QLineEdit::textEdited, this, &CChildFigFrame::OnLoadScaleChange);
  const std::pair<QLineEdit*, drawing::RangeFilter drawing::FigScene::*> filters[] = {
      {m_pBar->m_pNodeFilter, &drawing::FigScene::nodeFilter},
      {m_pBar->m_pElementFilter, &drawing::FigScene::elementFilter},
      {m_pBar->m_pShellFilter, &drawing::FigScene::shellFilter}};
  // Unlike the textEdited used for the scale, textChanged also reports text set by code.
  for (const auto& [edit, filter] : filters)
    vorn::Connect(edit, &QLineEdit::textChanged, this, [this, filter = filter](const QString& text) {
      if (CFigView* view = ActiveView()) {
        (view->Scene().*filter).Parse(text.toStdString());
        view->Redraw();
      }
    });
  g_pFigFrame = this;
  UpdateBar(ActiveView());
}

CChildFigFrame::~CChildFigFrame() {
  // A window created later has taken the pointer over, and the end of an older one must not clear
  // it.
  if (g_pFigFrame == this) g_pFigFrame = nullptr;
}

CFigView* CChildFigFrame::ActiveView() const { return dynamic_cast<CFigView*>(ActivePane()); }

std::vector<CFigView*> CChildFigFrame::Views() const {
  std::vector<CFigView*> views;
  for (QWidget* pane : Panes())
    if (auto* view = dynamic_cast<CFigView*>(pane)) views.push_back(view);
  return views;
}

void CChildFigFrame::UpdateBar(CFigView* view) {
  if (!view) return;
  for (const CFigBar::Check& check : CFigBar::Checks())
    m_pBar->CheckBox(check.id)->setChecked(view->TestFlag(check.flag) != 0);
  const drawing::FigScene& scene = view->Scene();
  m_pBar->m_pLoadScale->setText(QString::fromStdString(TrimZeros(FormatReal10(scene.loadScale))));
  m_pBar->m_pLoadCase->setEditText(QString::fromStdString(vorn::StrFormat("%d", scene.loadCase)));
}

void CChildFigFrame::ApplyCheck(unsigned flag, bool state) {
  if (CFigView* view = ActiveView()) {
    view->SetFlag(flag, state);
    view->Redraw();
  }
}

void CChildFigFrame::OnLoadCaseDropDown() {
  CLoadCaseCombo* combo = m_pBar->m_pLoadCase;
  // clear() empties the edit line too, so the text on show is kept and put back at the end.
  const QString kept = combo->currentText();
  const QSignalBlocker blocker(combo);
  combo->clear();
  if (CFigView* view = ActiveView()) {
    std::vector<int> loads;
    view->Scene().model->FillLoadCaseCombo(loads);
    std::sort(loads.begin(), loads.end());  // the list is sorted, by value
    for (int load : loads) combo->addItem(QString::number(load));
  }
  // The first item added to an empty combo becomes current; -1 undoes that. The call also empties
  // the edit line, so the kept text goes in after it.
  combo->setCurrentIndex(-1);
  combo->setEditText(kept);
}

void CChildFigFrame::OnLoadCaseChange(int index) {
  CFigView* view = ActiveView();
  if (index < 0 || !view) return;
  // The number comes from the item's text, not from its position: with cases 2, 5 and 9 listed,
  // index 1 gives 5.
  view->Scene().loadCase = vorn::TextToInt(m_pBar->m_pLoadCase->itemText(index).toStdString());
  view->Redraw();
}

void CChildFigFrame::OnLoadScaleChange(const QString& text) {
  // Any number other than 0 changes the scale: an empty box, a word or a
  // number being typed ("1e") leaves it as it was.
  double scale = 0.0;
  if (!ReadTypedReal(text, scale) || scale == 0.0) return;
  if (CFigView* view = ActiveView()) {
    view->Scene().loadScale = scale;
    view->Redraw();
  }
}
