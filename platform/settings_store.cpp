#include "platform/settings_store.h"

#include "platform/memory_settings_store.h"

namespace kvplatform {

SettingValue SettingValue::Dword(uint32_t value) {
  SettingValue v;
  v.type = SettingType::Dword;
  v.dword = value;
  return v;
}

SettingValue SettingValue::String(std::u16string value) {
  SettingValue v;
  v.type = SettingType::String;
  v.text = std::move(value);
  return v;
}

SettingValue SettingValue::Binary(std::vector<uint8_t> value) {
  SettingValue v;
  v.type = SettingType::Binary;
  v.bytes = std::move(value);
  return v;
}

bool operator==(const SettingValue& a, const SettingValue& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case SettingType::Dword:
      return a.dword == b.dword;
    case SettingType::String:
      return a.text == b.text;
    case SettingType::Binary:
      return a.bytes == b.bytes;
  }
  return false;
}

std::vector<uint8_t> SettingValueBytes(const SettingValue& value) {
  std::vector<uint8_t> bytes;
  switch (value.type) {
    case SettingType::Dword:
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value.dword >> shift));
      break;
    case SettingType::String:
      for (char16_t c : value.text) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
      }
      bytes.push_back(0);
      bytes.push_back(0);
      break;
    case SettingType::Binary:
      bytes = value.bytes;
      break;
  }
  return bytes;
}

SettingsStore::~SettingsStore() = default;

namespace {

std::unique_ptr<SettingsStore>& InstalledStore() {
  static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
  return store;
}

}  // namespace

SettingsStore& CurrentUserSettings() { return *InstalledStore(); }

std::unique_ptr<SettingsStore> SetCurrentUserSettings(std::unique_ptr<SettingsStore> store) {
  if (!store) store = std::make_unique<MemorySettingsStore>();
  std::swap(InstalledStore(), store);
  return store;
}

}  // namespace kvplatform
