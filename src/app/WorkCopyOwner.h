#pragma once
// Windows that edit copies of rows of the model, which enter the model only
// when the user registers them (the section, material and waveform editors).
#include <QList>
#include <functional>
#include <string>

class QMdiSubWindow;

class CWorkCopyOwner {
 public:
  virtual ~CWorkCopyOwner() = default;
  // Before the window and its work copies go (the window or the document is
  // closed): each work copy that differs from what is registered is asked
  // about. False when one is kept, and the window is to stay.
  virtual bool LetGoOfWorkCopies() = 0;
};

// The question before a work copy that differs from what is registered goes.
// 登録 runs `registerCopy`, which is false when the registration is refused;
// 破棄 lets the copy go; キャンセル, the default, keeps it. True when it may go.
bool AskToRegisterWorkCopy(const std::string& question, const std::function<bool()>& registerCopy);

// "断面 5 の変更が登録されていません。登録しますか？" for the work copy of
// a `what` numbered by the text typed for it; without the number when that is empty.
std::string UnregisteredWorkQuestion(const std::string& what, const std::string& number);

// Every window that owns work copies lets them go; false when one keeps its own.
bool LetGoOfWorkCopies(const QList<QMdiSubWindow*>& windows);
// The same for every child window of the program.
bool LetGoOfAllWorkCopies();
