/*
 * Plays both the context and the input method behind it with two texts: g_remembered, which the
 * context would commit, and g_shown, which the input method has on screen. Qt's calls send the
 * first at once through CommitRemembered, while ResetInputMethod takes the second and posts its
 * hiding to the event loop, so the receiver sees the direct commit first. The state is shared by
 * the whole process, and the tests set it through the functions near the end.
 */
#include "support/TestInputContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMetaObject>
#include <QPointer>
#include <QtPlugin>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatforminputcontextplugin_p.h>

#include "support/InputMethod.h"

namespace InputMethod {
namespace {

Framework g_framework = Framework::ibus;
QString g_remembered;  // by the context
QString g_shown;       // by the input method
// Becomes null when the object is deleted, so a commit to the object the focus left then sends
// nothing.
QPointer<QObject> g_lastFocus;
int g_nCommittedAgain = 0;
bool g_bTakesKeyBeforeReset = false;
int g_nCommitDepth = 0;

// Commits nested deeper than this are a focus moved from within the commit
// of the pre-edit, without end.
constexpr int kCommitDepthLimit = 16;

// The input method told to reset, or losing the focus: a pre-edit it shows
// is hidden, later, and ibus's commits it then.
void ResetInputMethod() {
  // With nothing shown, a key set by TakesAKeyBeforeTheReset stays pending for a later reset.
  if (g_shown.isEmpty()) return;
  // Emptied before the post, so a second reset ahead of the event loop posts nothing more.
  const QString shown = std::exchange(g_shown, QString());
  const bool commitsAgain = g_framework == Framework::ibus;
  const bool showsAgain = std::exchange(g_bTakesKeyBeforeReset, false);
  if (commitsAgain) ++g_nCommittedAgain;
  Post([shown, commitsAgain, showsAgain] {
    if (showsAgain) {
      const QInputMethodEvent again(shown, {{QInputMethodEvent::Cursor, 0, 1, QVariant()}});
      Send(again, [shown] { g_remembered = shown; });
    }
    SendEmpty();
    if (!commitsAgain) return;
    QInputMethodEvent committed;
    committed.setCommitString(shown);
    Send(committed, [] { g_remembered.clear(); });
  });
}

// The context's remembered pre-edit committed to `receiver`.
void CommitRemembered(QObject* receiver) {
  // The text is cleared only after sendEvent returns, so a receiver that moves the focus meanwhile
  // comes back here with the same text. The seventeenth nested call finds the depth at 16, fails
  // the test and ends the chain.
  if (g_nCommitDepth >= kCommitDepthLimit) {
    ADD_FAILURE() << "the focus moved again and again while the input method committed \""
                  << g_remembered.toStdString() << "\" at a focus change";
    g_remembered.clear();
    return;
  }
  ++g_nCommitDepth;
  if (!g_remembered.isEmpty() && receiver) {
    QInputMethodEvent event;
    event.setCommitString(g_remembered);
    QCoreApplication::sendEvent(receiver, &event);
  }
  g_remembered.clear();
  --g_nCommitDepth;
}

class CTestInputContext : public QPlatformInputContext {
 public:
  // Qt discards a context that is not valid, and the base class answers false.
  bool isValid() const override { return true; }
  void reset() override {
    if (g_framework == Framework::fcitx5)
      CommitRemembered(QGuiApplication::focusObject());
    else
      g_remembered.clear();
    ResetInputMethod();
  }
  void commit() override {
    if (g_framework != Framework::ibus) return;
    QObject* focus = QGuiApplication::focusObject();
    if (!focus) {
      g_remembered.clear();
      return;
    }
    CommitRemembered(focus);
    ResetInputMethod();
  }
  void invokeAction(QInputMethod::Action action, int) override {
    if (action == QInputMethod::Click) commit();
  }
  void setFocusObject(QObject* object) override {
    // Recorded under ibus too, so a later switch to fcitx5 starts from the current focus.
    const QPointer<QObject> left = std::exchange(g_lastFocus, object);
    if (g_framework != Framework::fcitx5 || left == object) return;
    CommitRemembered(left);
    ResetInputMethod();
  }
};

}  // namespace

const char* NameOf(Framework framework) { return framework == Framework::ibus ? "ibus" : "fcitx5"; }
void UseTestInputContext() { qputenv("QT_IM_MODULE", "vorntest"); }
// The count of repeated commits runs on across frameworks, so a test has to compare it with an
// earlier reading.
void UseFramework(Framework framework) {
  g_framework = framework;
  g_remembered.clear();
  g_shown.clear();
  g_bTakesKeyBeforeReset = false;
}
void InputMethodShows(const QString& preEdit) { g_shown = preEdit; }
QString ShownByTheInputMethod() { return g_shown; }
void ContextRemembers(const QString& preEdit) { g_remembered = preEdit; }
bool ContextForgetsAtAHide() { return g_framework == Framework::fcitx5; }
int CommittedAgain() { return g_nCommittedAgain; }
void TakesAKeyBeforeTheReset() { g_bTakesKeyBeforeReset = true; }

}  // namespace InputMethod

class CTestInputContextPlugin : public QPlatformInputContextPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QPlatformInputContextFactoryInterface_iid FILE "TestInputContext.json")
 public:
  QPlatformInputContext* create(const QString& key, const QStringList&) override {
    // The key must equal the value UseTestInputContext puts in QT_IM_MODULE.
    return key == QLatin1String("vorntest") ? new InputMethod::CTestInputContext : nullptr;
  }
};

Q_IMPORT_PLUGIN(CTestInputContextPlugin)

#include "TestInputContext.moc"
