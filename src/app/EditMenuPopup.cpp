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
    QAction* action = menu.addAction(QString::fromUtf8(command->text));
    action->setData(item.id);
    action->setEnabled(enabled(item.id));
  }
  const QAction* chosen = menu.exec(globalPos);
  return chosen ? chosen->data().toInt() : 0;
}
