// What the older site mapper and builder dialogs remember between runs, in the settings store
// under "Software\Brennoch\Samples\SiteMapperExp" and "...\SiteBuilderExp".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

namespace kvwiz {

inline constexpr std::u16string_view kSiteMapperKey = u"Software\\Brennoch\\Samples\\SiteMapperExp";
inline constexpr std::u16string_view kSiteBuilderKey = u"Software\\Brennoch\\Samples\\SiteBuilderExp";
inline constexpr size_t kSiteHistoryLength = 10;

struct SiteMapperEntries {
  std::vector<std::u16string> history;  // most recent first, at most 10
  std::u16string kept;                  // stored lines past the history, written back unchanged
  // A crawl that is left alone reads two levels of the start host only.
  int32_t depth = 2;
  bool depthCheckingOff = false;  // no depth limit: then host only is forced
  bool hostOnly = true;
  bool log = false;
};

struct SiteBuilderEntries {
  std::vector<std::u16string> history;
  std::u16string kept;  // the stored text's first 10 lines
  std::u16string indexName = u"index.htm";
};

// The loads answer true when every value was there; what was read before a missing or damaged
// value stays. The saves answer whether the key could be made.
bool LoadMapperSettings(const kvplatform::SettingsStore& store, SiteMapperEntries& entries);
bool SaveMapperSettings(kvplatform::SettingsStore& store, const SiteMapperEntries& entries);
bool LoadBuilderSettings(const kvplatform::SettingsStore& store, SiteBuilderEntries& entries);
bool SaveBuilderSettings(kvplatform::SettingsStore& store, const SiteBuilderEntries& entries);

std::optional<std::u16string> LoadDefaultBrowser(const kvplatform::SettingsStore& store);
bool SaveDefaultBrowser(kvplatform::SettingsStore& store, const std::u16string& program);

// The entry goes first; an older copy of it leaves, and so does the oldest past ten.
void PushSiteHistory(std::vector<std::u16string>& history, const std::u16string& entry);

// The history part of a stored text: 10 lines, each ended by a line feed.
std::u16string SiteHistoryText(const std::vector<std::u16string>& history);

}  // namespace kvwiz
