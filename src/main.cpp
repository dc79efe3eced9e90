#include <QApplication>
#include <QStandardPaths>

#include "app/MainFrame.h"
#include "app/ZVornApp.h"
#include "platform/Memory.h"
#include "platform/Prompts.h"
#include "platform/qt/QtPrompts.h"
#include "platform/qt/QtSettings.h"

int main(int argc, char* argv[]) {
  vorn::KeepFreedMemory();
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Mirvu"));
  QApplication::setApplicationName(QStringLiteral("Fem/Vorn"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorn"));

  vorn::QtPrompts prompts;
  vorn::SetCurrentPrompts(&prompts);
  vorn::QtSettings settings;
  int result = 1;
  {
    CZVornApp app(settings);
    const CZVornApp::Directories directories{
        QCoreApplication::applicationDirPath().toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()};
    if (app.InitInstance(QApplication::arguments(), directories)) {
      prompts.SetParent(app.MainFrame());
      QApplication::exec();
      result = app.ExitInstance();
    }
  }
  vorn::SetCurrentPrompts(nullptr);
  return result;
}
