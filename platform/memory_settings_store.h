// A settings store held in memory only: the tests' store, and the tree the file-backed store keeps.
#pragma once

#include <memory>

#include "platform/settings_store.h"

namespace kvplatform {

class MemorySettingsStore final : public SettingsStore {
 public:
  MemorySettingsStore();
  ~MemorySettingsStore() override;
  MemorySettingsStore(const MemorySettingsStore&) = delete;
  MemorySettingsStore& operator=(const MemorySettingsStore&) = delete;

  bool CreateKey(std::u16string_view key) override;
  bool KeyExists(std::u16string_view key) const override;
  std::optional<SettingValue> GetValue(std::u16string_view key,
                                       std::u16string_view name) const override;
  bool SetValue(std::u16string_view key, std::u16string_view name,
                const SettingValue& value) override;
  bool DeleteValue(std::u16string_view key, std::u16string_view name) override;
  bool DeleteKey(std::u16string_view key) override;
  std::vector<std::u16string> SubKeyNames(std::u16string_view key) const override;
  std::vector<std::u16string> ValueNames(std::u16string_view key) const override;

  // Removes every key and value.
  void Clear();

 private:
  struct Key;
  const Key* Find(std::u16string_view path) const;
  Key* Find(std::u16string_view path);

  std::unique_ptr<Key> m_root;
};

}  // namespace kvplatform
