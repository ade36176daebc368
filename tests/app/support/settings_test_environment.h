// A private configuration folder and temporary folder for each test, so the user's settings are
// never touched, and a settings store whose saves a test can make fail.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "tests/support/temp_folder.h"

class SettingsFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.path().empty());
    Remember("XDG_CONFIG_HOME");
    Remember("TMPDIR");
    std::filesystem::create_directories(tempFolder());
    setenv("XDG_CONFIG_HOME", configFolder().c_str(), 1);
    setenv("TMPDIR", tempFolder().c_str(), 1);
  }
  void TearDown() override {
    kvplatform::SetCurrentUserSettings(nullptr);  // saves and closes a file store the test installed
    for (const auto& [name, value] : m_savedEnvironment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  std::filesystem::path configFolder() const { return m_folder.path() / "config"; }
  std::filesystem::path tempFolder() const { return m_folder.path() / "tmp"; }
  std::filesystem::path settingsFile() const { return configFolder() / "Kalvenstrom Wirelattice" / "settings.reg"; }

  void WriteSettingsFile(const std::string& text) {
    std::filesystem::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile(), std::ios::binary) << text;
  }
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  void Remember(const char* name) {
    const char* value = std::getenv(name);
    m_savedEnvironment.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  TempFolder m_folder;
  std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnvironment;
};

// Keeps every change in memory, as the file store does, but answers as a store whose file could not
// be written while `failSaves` is set.
class SaveFailingSettingsStore final : public kvplatform::SettingsStore {
 public:
  bool failSaves = false;
  int failedSaves = 0;
  int saves = 0;  // times the whole store would have been written

  bool CreateKey(std::u16string_view key) override { return m_tree.CreateKey(key) && Saved(); }
  bool KeyExists(std::u16string_view key) const override { return m_tree.KeyExists(key); }
  std::optional<kvplatform::SettingValue> GetValue(std::u16string_view key,
                                                   std::u16string_view name) const override {
    return m_tree.GetValue(key, name);
  }
  bool SetValue(std::u16string_view key, std::u16string_view name,
                const kvplatform::SettingValue& value) override {
    return m_tree.SetValue(key, name, value) && Saved();
  }
  bool DeleteValue(std::u16string_view key, std::u16string_view name) override {
    return m_tree.DeleteValue(key, name) && Saved();
  }
  bool DeleteKey(std::u16string_view key) override { return m_tree.DeleteKey(key) && Saved(); }
  std::vector<std::u16string> SubKeyNames(std::u16string_view key) const override { return m_tree.SubKeyNames(key); }
  std::vector<std::u16string> ValueNames(std::u16string_view key) const override { return m_tree.ValueNames(key); }
  void BeginBatch() override { ++m_batchDepth; }
  bool EndBatch() override {
    if (m_batchDepth > 0 && --m_batchDepth > 0) return true;
    return Saved();
  }

 private:
  bool Saved() {
    if (m_batchDepth > 0) return true;
    ++saves;
    if (failSaves) ++failedSaves;
    return !failSaves;
  }
  kvplatform::MemorySettingsStore m_tree;
  int m_batchDepth = 0;
};
