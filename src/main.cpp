#include <QApplication>

#include "app/MainFrame.h"
#include "platform/Prompts.h"
#include "platform/qt/QtPrompts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Mirvu"));
  QApplication::setApplicationName(QStringLiteral("Fem/Vorn"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorn"));

  CMainFrame frame;
  vorn::QtPrompts prompts(&frame);
  vorn::SetCurrentPrompts(&prompts);
  frame.show();
  int result = QApplication::exec();
  vorn::SetCurrentPrompts(nullptr);
  return result;
}
