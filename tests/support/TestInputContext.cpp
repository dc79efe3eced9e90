#include "support/TestInputContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QtPlugin>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatforminputcontextplugin_p.h>

namespace InputMethod {
namespace {

QString g_remembered;
int g_nCommitDepth = 0;

// Commits nested deeper than this are a focus moved from within the commit
// of the pre-edit, without end.
constexpr int kCommitDepthLimit = 16;

class CTestInputContext : public QPlatformInputContext {
 public:
  bool isValid() const override { return true; }
  void reset() override { g_remembered.clear(); }
  void commit() override {
    if (g_nCommitDepth >= kCommitDepthLimit) {
      ADD_FAILURE() << "the focus moved again and again while the input method committed \""
                    << g_remembered.toStdString() << "\" at a focus change";
      g_remembered.clear();
      return;
    }
    ++g_nCommitDepth;
    QObject* focus = QGuiApplication::focusObject();
    if (focus && !g_remembered.isEmpty()) {
      QInputMethodEvent event;
      event.setCommitString(g_remembered);
      QCoreApplication::sendEvent(focus, &event);
    }
    g_remembered.clear();
    --g_nCommitDepth;
  }
};

}  // namespace

void UseTestInputContext() { qputenv("QT_IM_MODULE", "vorntest"); }
void Remember(const QString& preEdit) { g_remembered = preEdit; }
void Forget() { g_remembered.clear(); }
const QString& Remembered() { return g_remembered; }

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
