/*
 * Answers prompts from queues filled beforehand and holds the pointer to the current prompter,
 * which Say reaches through CurrentPrompts. While that pointer is null, a scripted prompter that
 * starts with empty queues stands in.
 */
#include "platform/Prompts.h"

#include <cstdio>

namespace vorn {

Answer ScriptedPrompts::Message(const std::string& text, Buttons buttons, Icon,
                                std::optional<Answer> defaultButton) {
  shown.push_back(text);
  defaults.push_back(defaultButton);
  // The named default button is recorded but not followed: with no answers queued,
  // ConfirmedDiscard gets ok and returns true, though it names cancel.
  if (answers.empty())
    return buttons == Buttons::yesNo || buttons == Buttons::yesNoCancel || buttons == Buttons::registerDiscardCancel
               ? Answer::yes
               : Answer::ok;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedPrompts::OpenFileName(const std::string& title, const std::string&,
                                                         const std::string&) {
  shown.push_back(title);
  if (fileNames.empty()) return std::nullopt;
  auto name = fileNames.front();
  fileNames.pop_front();
  return name;
}

std::optional<std::string> ScriptedPrompts::SaveFileName(const std::string& title, const std::string& filter,
                                                         const std::string& start) {
  // Both dialogs take from one queue, so names must be queued in call order.
  return OpenFileName(title, filter, start);
}

void Say(std::string_view text, Icon icon) noexcept {
  try {
    // The string copy can throw too, so it stays inside the try.
    CurrentPrompts().Message(std::string(text), Buttons::ok, icon);
  } catch (...) {
    std::fprintf(stderr, "vorn: %.*s\n", static_cast<int>(text.size()), text.data());
  }
}

bool ConfirmedDiscard(Prompts& prompts, const std::string& question) {
  return prompts.Message(question, Buttons::okCancel, Icon::information, Answer::cancel) == Answer::ok;
}

namespace {
ScriptedPrompts& Silent() {
  static ScriptedPrompts silent;
  return silent;
}
// Not owned: whoever sets it must reset it before the object dies.
Prompts* g_current = nullptr;
}  // namespace

Prompts& CurrentPrompts() { return g_current ? *g_current : Silent(); }

void SetCurrentPrompts(Prompts* prompts) { g_current = prompts; }

}  // namespace vorn
