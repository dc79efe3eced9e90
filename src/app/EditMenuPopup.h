#pragma once
// The main menu's Edit menu shown as a popup over a view.
#include <QPoint>
#include <functional>

class QWidget;

// Shows the Edit menu's commands at `globalPos`, each enabled as `enabled`
// says; the command chosen, or 0 when the popup was closed without one.
int ExecEditMenuPopup(QWidget* parent, QPoint globalPos, const std::function<bool(int command)>& enabled);
