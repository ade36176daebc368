#include "shell/settings/settings_reset.h"

#include <string>
#include <vector>

#include "platform/memory_settings_store.h"
#include "platform/regedit4.h"
#include "platform/settings_store.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_sections.h"
#include "shell/settings/settings_value_reading.h"
#include "shell/settings/settings_write_reporter.h"

namespace {

using kvplatform::SettingsStore;

bool CopySettings(const SettingsStore& from, SettingsStore& into, kvplatform::Regedit4Error* error) {
  return kvplatform::ImportRegedit4(into, kvplatform::ExportRegedit4(from), error);
}

// Makes `target` hold exactly what `source` holds, saved once at the end.
bool ReplaceSettings(SettingsStore& target, const SettingsStore& source) {
  target.BeginBatch();
  for (const std::u16string& name : target.ValueNames(u"")) target.DeleteValue(u"", name);
  for (const std::u16string& name : target.SubKeyNames(u"")) target.DeleteKey(name);
  kvplatform::Regedit4Error error;
  bool copied = CopySettings(source, target, &error);
  bool saved = target.EndBatch();
  return copied && saved;
}

std::u16string DescribeImportError(const kvplatform::Regedit4Error& error) {
  std::string line = std::to_string(error.line);
  return u"line " + std::u16string(line.begin(), line.end()) + u": " + error.message;
}

}  // namespace

KVSettingsVersionState ReadSettingsVersion(const SettingsStore& store) {
  KVSettingsVersionState state;
  std::optional<uint32_t> version =
      kvsettings::ReadDwordSetting(store, kvsettings::kSettingsKey, kvsettings::kSettingsVersionValue);
  if (!version) return state;
  state.current = *version >= kvsettings::kSettingsVersion && *version <= kvsettings::kSettingsVersionLast;
  state.lowWordZero = (*version & 0xFFFF) == 0;
  return state;
}

bool WriteSettingsVersion(SettingsStore& store, CKVSettingsWriteReporter& reporter) {
  if (store.SetValue(kvsettings::kSettingsKey, kvsettings::kSettingsVersionValue,
                     kvplatform::SettingValue::Dword(kvsettings::kSettingsVersion))) {
    return true;
  }
  reporter.ReportFailedWrite(u"the tool-bar layout version");
  return false;
}

bool IsSettingsResetWanted(const SettingsStore& store, const KVSettingsResetRequest& request) {
  return request.controlKeyHeld || request.resetSwitch || request.workspaceResetFlag ||
         !store.KeyExists(kvsettings::kControlBarVersionKey) || !ReadSettingsVersion(store).current;
}

bool ResetSettingsToDefaults(SettingsStore& store, std::string_view defaultsText, std::u16string* error) {
  kvplatform::MemorySettingsStore earlier;
  kvplatform::MemorySettingsStore fresh;
  kvplatform::Regedit4Error importError;
  if (!CopySettings(store, earlier, &importError) || !CopySettings(earlier, fresh, &importError)) {
    if (error) *error = u"The settings could not be read for the reset (" + DescribeImportError(importError) + u").";
    return false;
  }
  fresh.DeleteKey(kvsettings::kSettingsKey);
  if (!kvplatform::ImportRegedit4(fresh, defaultsText, &importError)) {
    if (error) {
      *error = u"The default settings are damaged (" + DescribeImportError(importError) +
               u"); the settings were left as they are.";
    }
    return false;
  }
  if (ReplaceSettings(store, fresh)) {
    if (error) error->clear();
    return true;
  }
  // The save failed, so the file still holds the earlier settings; keep memory in step with it.
  ReplaceSettings(store, earlier);
  if (error) *error = u"The default settings could not be saved; the earlier settings are kept.";
  return false;
}

bool ResetSettingsIfWanted(SettingsStore& store, const KVSettingsResetRequest& request, std::u16string* error) {
  if (error) error->clear();
  if (!IsSettingsResetWanted(store, request)) return true;
  return ResetSettingsToDefaults(store, DefaultSettingsText(), error);
}
