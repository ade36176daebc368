#include "platform/launcher_registry.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/file_settings_store.h"
#include "platform/memory_settings_store.h"
#include "platform/regedit4.h"
#include "platform/text_encoding.h"

namespace kvplatform {
namespace {

// A key of a few editions is a few hundred bytes; anything far larger is not ours to read whole.
constexpr long kLauncherRegistryMaxBytes = 1L << 20;

std::u16string LauncherValueName(const char* prefix, int number) {
  return Utf8ToUtf16String(std::string(prefix) + std::to_string(number));
}

std::u16string LauncherText(const SettingsStore& store, const std::u16string& name) {
  const std::optional<SettingValue> value = store.GetValue(kLauncherKey, name);
  if (!value || value->type != SettingType::String) return {};
  return value->text;
}

}  // namespace

std::filesystem::path LauncherRegistryPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "Brennoch/kvlaunch.reg";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".config/Brennoch/kvlaunch.reg";
  return {};
}

std::optional<LauncherProgram> ReadLauncherProgram(const std::filesystem::path& file, int number,
                                                   std::u16string* problem) {
  std::unique_ptr<FILE, int (*)(FILE*)> stream(file.empty() ? nullptr : std::fopen(file.c_str(), "rb"), std::fclose);
  if (!stream) return std::nullopt;
  std::string text;
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, stream.get())) > 0) {
    text.append(chunk, got);
    if (static_cast<long>(text.size()) > kLauncherRegistryMaxBytes) {
      if (problem != nullptr) *problem = Utf8ToUtf16String(file.string()) + u": too large for the launcher's key";
      return std::nullopt;
    }
  }
  MemorySettingsStore store;
  Regedit4Error error;
  if (!ImportRegedit4(store, text, &error)) {
    if (problem != nullptr) {
      *problem = Utf8ToUtf16String(file.string()) + u":" + Utf8ToUtf16String(std::to_string(error.line)) + u": " +
                 error.message;
    }
    return std::nullopt;
  }
  LauncherProgram program;
  program.number = number;
  program.path = LauncherText(store, LauncherValueName("KV_PROG", number));
  if (program.path.empty()) return std::nullopt;
  program.title = LauncherText(store, LauncherValueName("KV_TITLE", number));
  return program;
}

bool RecordLauncherProgram(const std::filesystem::path& file, int number, std::u16string_view path,
                           std::u16string_view title, std::u16string* problem) {
  if (file.empty()) {
    if (problem != nullptr) *problem = u"no configuration folder for the launcher's key";
    return false;
  }
  std::u16string opened;
  std::unique_ptr<FileSettingsStore> store = FileSettingsStore::Open(file, &opened);
  store->BeginBatch();
  store->CreateKey(kLauncherKey);
  store->SetValue(kLauncherKey, LauncherValueName("KV_PROG", number), SettingValue::String(std::u16string(path)));
  store->SetValue(kLauncherKey, LauncherValueName("KV_TITLE", number), SettingValue::String(std::u16string(title)));
  if (store->EndBatch()) return true;
  if (problem != nullptr) *problem = Utf8ToUtf16String(file.string()) + u": cannot be written";
  return false;
}

}  // namespace kvplatform
