/*
 * Asks about unregistered edits before windows close, one window after another, and stops at the
 * first refusal.
 */
#include "app/WorkCopyOwner.h"

#include <QApplication>
#include <QList>
#include <QMdiSubWindow>

#include "platform/Prompts.h"

bool AskToRegisterWorkCopy(const std::string& question, const std::function<bool()>& registerCopy) {
  switch (vorn::CurrentPrompts().Message(question, vorn::Buttons::registerDiscardCancel, vorn::Icon::question,
                                         vorn::Answer::cancel)) {
    case vorn::Answer::yes: return registerCopy();
    case vorn::Answer::no: return true;
    default: return false;
  }
}

std::string UnregisteredWorkQuestion(const std::string& what, const std::string& number) {
  return what + (number.empty() ? "" : " " + number + " ") + "の変更が登録されていません。登録しますか？";
}

bool LetGoOfWorkCopies(const QList<QMdiSubWindow*>& windows) {
  // Windows that own no work copies give null in the cast and are passed over. After a refusal the
  // later windows are not asked, but those before it have already let go.
  for (QMdiSubWindow* window : windows)
    if (auto* owner = dynamic_cast<CWorkCopyOwner*>(window); owner && !owner->LetGoOfWorkCopies()) return false;
  return true;
}

bool LetGoOfAllWorkCopies() {
  QList<QMdiSubWindow*> windows;
  // findChildren searches recursively, so child windows nested inside an MDI area are found too.
  for (QWidget* top : QApplication::topLevelWidgets()) windows += top->findChildren<QMdiSubWindow*>();
  return LetGoOfWorkCopies(windows);
}
