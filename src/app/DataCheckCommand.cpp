// The main frame's data-check commands: the check of one analysis kind on the
// active document, its findings shown in the error list.
#include <QMdiSubWindow>

#include "app/ErrorListView.h"
#include "app/MainFrame.h"
#include "app/ZVornApp.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "platform/qt/WaitCursor.h"

namespace {

constexpr int kErrorListKind = 17;

// The error list's title after the check of each kind, 1 to 4.
const char* const kErrorListTitles[] = {
    "静解析ﾃﾞｰﾀﾁｪｯｸ",
    "動解析ﾃﾞｰﾀﾁｪｯｸ",
    "固有値解析ﾃﾞｰﾀﾁｪｯｸ",
    "ﾌﾟｯｼｭｵﾊﾞｰ解析ﾃﾞｰﾀﾁｪｯｸ",
};

}  // namespace

int CMainFrame::OnRunDataCheck(int kind) {
  if (kind < 1 || kind > 4) return 1;
  int result = 0;
  {
    CWaitCursor wait;
    CZVornDoc* doc = Context().doc;
    if (!doc) return 1;
    result = doc->DataMng().CheckData(kind);
    if (g_pErrorListView) g_pErrorListView->OnRefreshView();
    OpenWindow(kErrorListKind);
    if (g_pErrorListView)
      if (QMdiSubWindow* list = GetOpenFrame(kErrorListKind))
        list->setWindowTitle(QString::fromUtf8(kErrorListTitles[kind - 1]));
  }
  if (result == -1) vorn::CurrentPrompts().Message("エラーの個数が１００個を超えました");
  return 1;
}
