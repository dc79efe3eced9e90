#include "app/VornApplication.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/FileFailure.h"
#include "platform/Prompts.h"

CVornApplication::CVornApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CVornApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    Report("ﾒﾓﾘ不足");
  } catch (const std::exception& e) {
    Report(e.what());
  } catch (...) {
    Report("不明なｴﾗｰ");
  }
  return false;
}

std::string CVornApplication::FailureText(const std::string& cause) {
  return vorn::WithCause("処理中にｴﾗｰが発生したため操作を中止しました。\n編集中のﾓﾃﾞﾙはそのまま開いています。", cause);
}

void CVornApplication::Report(const std::string& cause) {
  const std::string text = FailureText(cause);
  // The message box runs events of its own; a handler that fails again
  // meanwhile is not answered with a second box.
  if (m_bReporting) {
    std::fprintf(stderr, "vorn: %s\n", text.c_str());
    return;
  }
  m_bReporting = true;
  try {
    vorn::CurrentPrompts().Message(text, vorn::Buttons::ok, vorn::Icon::error);
  } catch (...) {
    std::fprintf(stderr, "vorn: %s\n", text.c_str());
  }
  m_bReporting = false;
}
