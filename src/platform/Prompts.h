#pragma once
// Everything that asks the user: messages, questions and file dialogs. The
// program answers through Qt; tests answer from a script.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

enum class Answer { ok, cancel, yes, no };
enum class Icon { information, warning, error, question };
// registerDiscardCancel: 登録 / 破棄 / キャンセル, answered as yes / no / cancel.
enum class Buttons { ok, okCancel, yesNo, yesNoCancel, registerDiscardCancel };

class Prompts {
 public:
  virtual ~Prompts() = default;
  // The default button (the one Enter presses) is OK or Yes unless another is named.
  virtual Answer Message(const std::string& text, Buttons buttons = Buttons::ok, Icon icon = Icon::information,
                         std::optional<Answer> defaultButton = std::nullopt) = 0;
  // A file name chosen by the user, or nothing when cancelled. The filter is
  // in the form "説明 (*.fem)".
  virtual std::optional<std::string> OpenFileName(const std::string& title, const std::string& filter,
                                                  const std::string& start) = 0;
  virtual std::optional<std::string> SaveFileName(const std::string& title, const std::string& filter,
                                                  const std::string& start) = 0;
};

// Answers from a script, in order, and records every text it was shown.
class ScriptedPrompts : public Prompts {
 public:
  std::deque<Answer> answers;           // used by Message; ok when empty
  std::deque<std::optional<std::string>> fileNames;  // used by the file dialogs; cancel when empty
  std::vector<std::string> shown;
  std::vector<std::optional<Answer>> defaults;  // the default button named with each message

  Answer Message(const std::string& text, Buttons buttons = Buttons::ok, Icon icon = Icon::information,
                 std::optional<Answer> defaultButton = std::nullopt) override;
  std::optional<std::string> OpenFileName(const std::string& title, const std::string& filter,
                                          const std::string& start) override;
  std::optional<std::string> SaveFileName(const std::string& title, const std::string& filter,
                                          const std::string& start) override;
};

// Asks a question whose OK lets the edits of the open model go; Cancel is the
// default button, so that a reflexive Enter keeps them. True for OK.
bool ConfirmedDiscard(Prompts& prompts, const std::string& question);

// Shows a message that nothing may stop: one that cannot be shown (memory
// runs short) is written to the standard error instead.
void Say(std::string_view text, Icon icon) noexcept;

// The prompts the model code uses when it must ask; the program sets them at
// start-up, tests set scripted ones. Never null: a silent default answers ok.
Prompts& CurrentPrompts();
void SetCurrentPrompts(Prompts* prompts);

}  // namespace vorn
