/*
 * Builds numbered names and passes DWORDs to and from the current user's settings, where a value
 * of another type reads the same as none at all.
 */
#include "panels/holders/panel_settings_names.h"

#include "platform/settings_store.h"

namespace kvpanels {

std::u16string NumberedName(std::u16string_view prefix, int number) {
  const std::string digits = std::to_string(number);
  std::u16string name(prefix);
  // The digits are plain ASCII, so each widens to one char16_t: "Panel " and 3 give "Panel 3".
  name.append(digits.begin(), digits.end());
  return name;
}

std::optional<uint32_t> ReadDword(const std::u16string& key, std::u16string_view name) {
  const std::optional<kvplatform::SettingValue> value = kvplatform::CurrentUserSettings().GetValue(key, name);
  if (!value || value->type != kvplatform::SettingType::Dword) return std::nullopt;
  return value->dword;
}

bool WriteDword(const std::u16string& key, std::u16string_view name, uint32_t value) {
  return kvplatform::CurrentUserSettings().SetValue(key, name, kvplatform::SettingValue::Dword(value));
}

}  // namespace kvpanels
