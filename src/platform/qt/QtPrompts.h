/*
 * Declares the Qt side of the Prompts interface, whose dialogs open over one parent widget that
 * can be exchanged between calls.
 */
#pragma once
#include <QWidget>

#include "platform/Prompts.h"

namespace vorn {

// Message boxes and file dialogs of the running program.
class QtPrompts : public Prompts {
 public:
  explicit QtPrompts(QWidget* parent = nullptr) : m_pParent(parent) {}
  void SetParent(QWidget* parent) { m_pParent = parent; }

  Answer Message(const std::string& text, Buttons buttons = Buttons::ok, Icon icon = Icon::information,
                 std::optional<Answer> defaultButton = std::nullopt) override;
  std::optional<std::string> OpenFileName(const std::string& title, const std::string& filter,
                                          const std::string& start) override;
  std::optional<std::string> SaveFileName(const std::string& title, const std::string& filter,
                                          const std::string& start) override;

 private:
  // Not owned: the widget has to live as long as dialogs are opened over it. Null opens them
  // without a parent.
  QWidget* m_pParent;
};

}  // namespace vorn
