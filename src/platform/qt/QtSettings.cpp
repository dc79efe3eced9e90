/*
 * Stores integers and texts in one QSettings object under keys joined from section and name,
 * converting between UTF-8 std::string and QString on the way.
 */
#include "platform/qt/QtSettings.h"

namespace vorn {
namespace {
// Section "View" and name "Zoom" give "View/Zoom"; QSettings takes the slash as its group
// separator.
QString Key(const std::string& section, const std::string& name) {
  return QString::fromStdString(section + "/" + name);
}
}  // namespace

QtSettings::QtSettings() : m_settings(QStringLiteral("Mirvu"), QStringLiteral("Fem/Vorn")) {}

int QtSettings::GetInt(const std::string& section, const std::string& name, int fallback) {
  bool ok = false;
  // The fallback stands in for a missing key here, and below for a stored text that is no integer,
  // such as "abc".
  int value = m_settings.value(Key(section, name), fallback).toInt(&ok);
  return ok ? value : fallback;
}

void QtSettings::SetInt(const std::string& section, const std::string& name, int value) {
  m_settings.setValue(Key(section, name), value);
}

std::string QtSettings::GetText(const std::string& section, const std::string& name, const std::string& fallback) {
  return m_settings.value(Key(section, name), QString::fromStdString(fallback)).toString().toStdString();
}

void QtSettings::SetText(const std::string& section, const std::string& name, const std::string& value) {
  m_settings.setValue(Key(section, name), QString::fromStdString(value));
}

}  // namespace vorn
