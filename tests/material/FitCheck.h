#pragma once
// Whether the controls of a bar or dialog got the room their content asks
// for: the faults as readable lines, none when everything fits.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <string>
#include <vector>

// Every field (line edit, combo, spin box) at least one line of its font
// high, every caption and button text whole, and no two of them on one
// another. Controls hidden in `area` are left out.
inline std::vector<std::string> FitFaults(QWidget& area) {
  struct Placed {
    QWidget* widget;
    QRect rect;
  };
  std::vector<Placed> placed;
  std::vector<std::string> faults;
  auto name = [](QWidget* w) {
    QString text = w->objectName();
    if (auto* label = qobject_cast<QLabel*>(w)) text += " \"" + label->text() + "\"";
    if (auto* button = qobject_cast<QAbstractButton*>(w)) text += " \"" + button->text() + "\"";
    return (QString::fromUtf8(w->metaObject()->className()) + " " + text).toStdString();
  };
  auto fault = [&](QWidget* w, const char* what, int has, int needs) {
    faults.push_back(name(w) + ": " + what + " " + std::to_string(has) + " < " + std::to_string(needs));
  };
  for (QWidget* w : area.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&area)) continue;
    QWidget* parent = w->parentWidget();
    // The edit inside an editable combo or a spin box is part of its control.
    if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) continue;
    const QFontMetrics metrics = w->fontMetrics();
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
      if (w->height() < metrics.height()) fault(w, "height", w->height(), metrics.height());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      const int needs = metrics.horizontalAdvance(label->text()) + 2 * label->margin();
      if (label->contentsRect().width() < needs) fault(w, "caption width", label->contentsRect().width(), needs);
      if (w->height() < metrics.height()) fault(w, "height", w->height(), metrics.height());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (button->text().isEmpty()) continue;
      const int needs = qobject_cast<QPushButton*>(w) ? metrics.horizontalAdvance(button->text())
                                                      : button->sizeHint().width();
      if (button->width() < needs) fault(w, "caption width", button->width(), needs);
      if (w->height() < metrics.height()) fault(w, "height", w->height(), metrics.height());
    } else {
      continue;
    }
    placed.push_back({w, QRect(w->mapTo(&area, QPoint(0, 0)), w->size())});
  }
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j)
      if (placed[i].rect.intersects(placed[j].rect))
        faults.push_back(name(placed[i].widget) + " overlaps " + name(placed[j].widget));
  return faults;
}

// Whether a line edit shows its whole text: the text's advance within the
// room the frame and the edit's margins leave.
inline bool ShowsWholeText(const QLineEdit& edit) {
  const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
  const QMargins margins = edit.textMargins() + edit.contentsMargins();
  const int room = edit.width() - 2 * frame - margins.left() - margins.right() - 4;  // 2 pixels each side
  return edit.fontMetrics().horizontalAdvance(edit.text()) <= room;
}

// The faults one to a line, for a failure message.
inline std::string FaultLines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}
