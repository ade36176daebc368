#include "shell/settings/user_settings_file.h"

#include <memory>
#include <utility>

#include "platform/file_settings_store.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

void InstallUserSettingsFile(std::u16string* problem) {
  if (problem) problem->clear();
  std::filesystem::path file = kvplatform::DefaultSettingsFilePath();
  if (file.empty()) {
    kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>());
    if (problem) *problem = u"No home folder was found, so settings will not be saved this session.";
    return;
  }
  kvplatform::SetCurrentUserSettings(kvplatform::FileSettingsStore::Open(std::move(file), problem));
}
