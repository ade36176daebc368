#include "shell/settings/settings_removal.h"

#include <string_view>

#include "platform/settings_store.h"
#include "shell/settings/settings_sections.h"

namespace {

constexpr std::u16string_view kMakerKey = u"Software\\Brennoch";

}  // namespace

bool RemoveApplicationSettings(kvplatform::SettingsStore& store) {
  store.BeginBatch();
  store.DeleteKey(kvsettings::kAppKey);
  if (store.KeyExists(kMakerKey) && store.SubKeyNames(kMakerKey).empty() && store.ValueNames(kMakerKey).empty()) {
    store.DeleteKey(kMakerKey);
  }
  bool saved = store.EndBatch();
  return saved && !store.KeyExists(kvsettings::kAppKey);
}
