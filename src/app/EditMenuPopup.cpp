#include "app/EditMenuPopup.h"

#include <QMenu>

#include "app/CommandTable.h"
#include "app/MainMenus.h"

namespace {
constexpr size_t kEditMenu = 1;  // "編集(&E)", the second menu
}  // namespace

int ExecEditMenuPopup(QWidget* parent, QPoint globalPos, const std::function<bool(int command)>& enabled) {
  QMenu menu(parent);
  for (const MenuItem& item : DocumentMenus().at(kEditMenu).items) {
    const CommandEntry* command = FindCommand(item.id);
    if (!command) {
      menu.addSeparator();
      continue;
    }
    QString text = QString::fromUtf8(command->text);
    // The keys as the main menu shows them beside a text that names none.
    if (!text.contains(QLatin1Char('\t')) && !command->keys.empty())
      text += QLatin1Char('\t') + command->keys.front().toString(QKeySequence::NativeText);
    QAction* action = menu.addAction(text);
    action->setData(item.id);
    action->setEnabled(enabled(item.id));
  }
  const QAction* chosen = menu.exec(globalPos);
  return chosen ? chosen->data().toInt() : 0;
}
