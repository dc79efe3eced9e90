#pragma once
// The user's stored profile: values by section and name.
#include <map>
#include <string>

namespace vorn {

class Settings {
 public:
  virtual ~Settings() = default;
  virtual int GetInt(const std::string& section, const std::string& name, int fallback) = 0;
  virtual void SetInt(const std::string& section, const std::string& name, int value) = 0;
  virtual std::string GetText(const std::string& section, const std::string& name, const std::string& fallback) = 0;
  virtual void SetText(const std::string& section, const std::string& name, const std::string& value) = 0;
};

// Settings kept in memory, for tests and for a run without a profile.
class MemorySettings : public Settings {
 public:
  int GetInt(const std::string& section, const std::string& name, int fallback) override;
  void SetInt(const std::string& section, const std::string& name, int value) override;
  std::string GetText(const std::string& section, const std::string& name, const std::string& fallback) override;
  void SetText(const std::string& section, const std::string& name, const std::string& value) override;

 private:
  std::map<std::string, std::string> m_values;
};

}  // namespace vorn
