// A settings store that takes nothing, as on a full disk: every write fails, and reads see the
// store underneath, which Release hands back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

// Forwards reads to a store it owns and answers changes with false without passing them on, so
// code that goes on after a failed write still reads the old values. CreateKey alone can return
// true, for a key the store below already has.
class FullDiskSettingsStore : public kvplatform::SettingsStore {
 public:
  explicit FullDiskSettingsStore(std::unique_ptr<kvplatform::SettingsStore> below) : m_below(std::move(below)) {}
  bool CreateKey(std::u16string_view key) override { return m_below->KeyExists(key); }
  bool KeyExists(std::u16string_view key) const override { return m_below->KeyExists(key); }
  std::optional<kvplatform::SettingValue> GetValue(std::u16string_view key, std::u16string_view name) const override {
    return m_below->GetValue(key, name);
  }
  bool SetValue(std::u16string_view, std::u16string_view, const kvplatform::SettingValue&) override { return false; }
  bool DeleteValue(std::u16string_view, std::u16string_view) override { return false; }
  bool DeleteKey(std::u16string_view) override { return false; }
  std::vector<std::u16string> SubKeyNames(std::u16string_view key) const override { return m_below->SubKeyNames(key); }
  std::vector<std::u16string> ValueNames(std::u16string_view key) const override { return m_below->ValueNames(key); }
  bool EndBatch() override { return false; }
  // Moves the inner store out and leaves m_below null. The reads and CreateKey dereference it, so
  // call this last, when the wrapper is no longer in use.
  std::unique_ptr<kvplatform::SettingsStore> Release() { return std::move(m_below); }

 private:
  std::unique_ptr<kvplatform::SettingsStore> m_below;
};
