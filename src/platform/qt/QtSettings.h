/*
 * Backs the Settings interface with a QSettings member, so values outlast the program's run.
 */
#pragma once
#include <QSettings>

#include "platform/Settings.h"

namespace vorn {

// The user's profile under organization "Mirvu", application "Fem/Vorn".
class QtSettings : public Settings {
 public:
  QtSettings();
  int GetInt(const std::string& section, const std::string& name, int fallback) override;
  void SetInt(const std::string& section, const std::string& name, int value) override;
  std::string GetText(const std::string& section, const std::string& name, const std::string& fallback) override;
  void SetText(const std::string& section, const std::string& name, const std::string& value) override;

 private:
  // QSettings may hold changes back for a while; it writes out what is pending when it is
  // destroyed with this object.
  QSettings m_settings;
};

}  // namespace vorn
