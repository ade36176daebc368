#include "shell/settings/settings_value_reading.h"

#include "platform/settings_store.h"

namespace kvsettings {

std::optional<uint32_t> ReadDwordSetting(const kvplatform::SettingsStore& store, std::u16string_view key,
                                         std::u16string_view name) {
  std::optional<kvplatform::SettingValue> value = store.GetValue(key, name);
  if (!value) return std::nullopt;
  std::vector<uint8_t> bytes = kvplatform::SettingValueBytes(*value);
  if (bytes.size() != 4) return std::nullopt;
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

std::optional<std::u16string> ReadTextSetting(const kvplatform::SettingsStore& store,
                                              std::u16string_view key, std::u16string_view name,
                                              size_t maxLength) {
  std::optional<kvplatform::SettingValue> value = store.GetValue(key, name);
  if (!value || value->type != kvplatform::SettingType::String) return std::nullopt;
  if (value->text.size() > maxLength) return std::nullopt;
  return value->text;
}

}  // namespace kvsettings
