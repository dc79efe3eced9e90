#include "platform/Settings.h"

#include "platform/NumberText.h"

namespace vorn {

int MemorySettings::GetInt(const std::string& section, const std::string& name, int fallback) {
  auto it = values_.find(section + "/" + name);
  return it == values_.end() ? fallback : TextToInt(it->second);
}

void MemorySettings::SetInt(const std::string& section, const std::string& name, int value) {
  values_[section + "/" + name] = std::to_string(value);
}

std::string MemorySettings::GetText(const std::string& section, const std::string& name,
                                    const std::string& fallback) {
  auto it = values_.find(section + "/" + name);
  return it == values_.end() ? fallback : it->second;
}

void MemorySettings::SetText(const std::string& section, const std::string& name, const std::string& value) {
  values_[section + "/" + name] = value;
}

}  // namespace vorn
