/*
 * Keeps settings in one map whose key is the section and name joined by a slash. Numbers are
 * stored as decimal text, so number and text access to one key share an entry.
 */
#include "platform/Settings.h"

#include "platform/NumberText.h"

namespace vorn {

int MemorySettings::GetInt(const std::string& section, const std::string& name, int fallback) {
  auto it = m_values.find(section + "/" + name);
  // The fallback is returned without being stored, so the key stays absent.
  return it == m_values.end() ? fallback : TextToInt(it->second);
}

void MemorySettings::SetInt(const std::string& section, const std::string& name, int value) {
  m_values[section + "/" + name] = std::to_string(value);
}

std::string MemorySettings::GetText(const std::string& section, const std::string& name,
                                    const std::string& fallback) {
  auto it = m_values.find(section + "/" + name);
  return it == m_values.end() ? fallback : it->second;
}

void MemorySettings::SetText(const std::string& section, const std::string& name, const std::string& value) {
  m_values[section + "/" + name] = value;
}

}  // namespace vorn
