#include "support/TestInputContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMetaObject>
#include <QtPlugin>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatforminputcontextplugin_p.h>

#include "support/InputMethod.h"

namespace InputMethod {
namespace {

QString g_remembered;  // by the context
QString g_shown;       // by the input method
int g_nCommittedAgain = 0;
int g_nCommitDepth = 0;

// Commits nested deeper than this are a focus moved from within the commit
// of the pre-edit, without end.
constexpr int kCommitDepthLimit = 16;

// The input method told to reset: a pre-edit it shows is committed, later.
void ResetInputMethod() {
  if (g_shown.isEmpty()) return;
  const QString shown = std::exchange(g_shown, QString());
  ++g_nCommittedAgain;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [shown] {
        SendEmpty();
        QInputMethodEvent committed;
        committed.setCommitString(shown);
        Send(committed);
      },
      Qt::QueuedConnection);
}

class CTestInputContext : public QPlatformInputContext {
 public:
  bool isValid() const override { return true; }
  void reset() override {
    g_remembered.clear();
    ResetInputMethod();
  }
  void commit() override {
    if (g_nCommitDepth >= kCommitDepthLimit) {
      ADD_FAILURE() << "the focus moved again and again while the input method committed \""
                    << g_remembered.toStdString() << "\" at a focus change";
      g_remembered.clear();
      return;
    }
    ++g_nCommitDepth;
    if (!g_remembered.isEmpty()) {
      QInputMethodEvent event;
      event.setCommitString(g_remembered);
      Send(event);
    }
    g_remembered.clear();
    --g_nCommitDepth;
    ResetInputMethod();
  }
};

}  // namespace

void UseTestInputContext() { qputenv("QT_IM_MODULE", "vorntest"); }
void Show(const QString& preEdit) { g_remembered = g_shown = preEdit; }
void Forget() { g_remembered.clear(); }
void Hide() { g_shown.clear(); }
int CommittedAgain() { return g_nCommittedAgain; }

}  // namespace InputMethod

class CTestInputContextPlugin : public QPlatformInputContextPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QPlatformInputContextFactoryInterface_iid FILE "TestInputContext.json")
 public:
  QPlatformInputContext* create(const QString& key, const QStringList&) override {
    return key == QLatin1String("vorntest") ? new InputMethod::CTestInputContext : nullptr;
  }
};

Q_IMPORT_PLUGIN(CTestInputContextPlugin)

#include "TestInputContext.moc"
