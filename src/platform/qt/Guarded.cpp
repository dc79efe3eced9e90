/*
 * Turns the exception that stopped an entry point into a message for the user, falling back to
 * standard error when a box is already open or cannot be shown.
 */
#include "platform/qt/Guarded.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/FileFailure.h"
#include "platform/Prompts.h"

namespace vorn {
namespace {

bool g_bReporting = false;

// Rethrows to sort the failure by type; bad_alloc comes before its base std::exception, whose
// handler would otherwise take it.
std::string CauseOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "ﾒﾓﾘ不足";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "不明なｴﾗｰ";
  }
}

}  // namespace

void TakeStoppedEvent(QEvent& event) noexcept {
  if (event.type() == QEvent::Close)
    event.ignore();
  else
    event.accept();
}

std::string FailureText(const std::string& cause) {
  return WithCause("処理中にｴﾗｰが発生したため操作を中止しました。\n編集中のﾓﾃﾞﾙはそのまま開いています。", cause);
}

void ReportFailure(const char* where) noexcept {
  const std::exception_ptr failure = std::current_exception();
  try {
    const std::string text = FailureText(CauseOf(failure));
    if (g_bReporting) {
      std::fprintf(stderr, "vorn: %s: %s\n", where, text.c_str());
      return;
    }
    g_bReporting = true;
    Say(text, Icon::error);
    g_bReporting = false;
  } catch (...) {
    // Building the text or Say itself threw; a flag left set would keep later failures from
    // getting a box.
    g_bReporting = false;
    std::fprintf(stderr, "vorn: %s: the failure could not be reported\n", where);
  }
}

}  // namespace vorn
