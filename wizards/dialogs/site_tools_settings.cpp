/*
 * Saves and restores what two site dialogs remember, as texts and four-byte numbers in a settings
 * store. A text gets a subkey of its own, while the numbers sit directly in the mapper's key. One
 * stored text holds both a ten-line history and lines that are only carried along: the mapper puts
 * the history first, the builder puts it second. Each save pads its first part to ten lines,
 * because the matching load finds the border by counting lines.
 */
#include "wizards/dialogs/site_tools_settings.h"

#include <algorithm>

namespace kvwiz {
namespace {

std::u16string SiteSubKey(std::u16string_view key, std::u16string_view sub) {
  return std::u16string(key) + u"\\" + std::u16string(sub);
}

// A value of another type counts as missing, so callers handle only text or nothing.
std::optional<std::u16string> SiteDefaultText(const kvplatform::SettingsStore& store, std::u16string_view key,
                                              std::u16string_view sub) {
  const auto value = store.GetValue(SiteSubKey(key, sub), u"");
  if (!value || value->type != kvplatform::SettingType::String) return std::nullopt;
  return value->text;
}

bool SiteSetDefaultText(kvplatform::SettingsStore& store, std::u16string_view key, std::u16string_view sub,
                        const std::u16string& text) {
  return store.SetValue(SiteSubKey(key, sub), u"", kvplatform::SettingValue::String(text));
}

// A line feed at the very end adds no empty line: "a\nb\n" gives "a" and "b", and an empty text
// gives no lines. Empty lines in between are kept, because the split into history and kept lines
// goes by position.
std::vector<std::u16string> SiteSplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Lines [first, first + 10) are the history; the others, each with its line feed, are kept.
void SiteSplitStoredText(std::u16string_view text, size_t historyFirst, std::vector<std::u16string>& history,
                         std::u16string& kept) {
  const std::vector<std::u16string> lines = SiteSplitLines(text);
  history.clear();
  kept.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i >= historyFirst && i < historyFirst + kSiteHistoryLength) {
      // Blank history lines are padding from SiteHistoryText; they are dropped here but still
      // count as positions.
      if (!lines[i].empty()) history.push_back(lines[i]);
    } else {
      kept += lines[i] + u"\n";
    }
  }
}

std::optional<int32_t> SiteFourBytes(const kvplatform::SettingsStore& store, std::u16string_view name) {
  const auto value = store.GetValue(kSiteMapperKey, name);
  if (!value || value->type != kvplatform::SettingType::Binary || value->bytes.size() != 4) return std::nullopt;
  const std::vector<uint8_t>& b = value->bytes;
  // The low byte comes first, so 2C 01 00 00 reads as 300. Each byte is widened to unsigned before
  // its shift, since a top byte of 80 or more shifted by 24 would not fit a signed int.
  return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
}

kvplatform::SettingValue SiteFourByteValue(int32_t number) {
  const auto u = static_cast<uint32_t>(number);
  return kvplatform::SettingValue::Binary({static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                                           static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)});
}

}  // namespace

std::u16string SiteHistoryText(const std::vector<std::u16string>& history) {
  std::u16string text;
  // A short history is filled up with empty lines: {"a"} becomes "a" and ten line feeds in all.
  // Entries past the tenth are not written.
  for (size_t i = 0; i < kSiteHistoryLength; ++i) {
    if (i < history.size()) text += history[i];
    text += u'\n';
  }
  return text;
}

void PushSiteHistory(std::vector<std::u16string>& history, const std::u16string& entry) {
  // The duplicate leaves before the length is checked, so choosing an entry again from a full list
  // loses nothing else: ten become nine, and the insert makes ten. A new entry on a full list cuts
  // off the oldest first.
  history.erase(std::remove(history.begin(), history.end(), entry), history.end());
  if (history.size() >= kSiteHistoryLength) history.resize(kSiteHistoryLength - 1);
  history.insert(history.begin(), entry);
}

bool LoadMapperSettings(const kvplatform::SettingsStore& store, SiteMapperEntries& entries) {
  const std::optional<std::u16string> data = SiteDefaultText(store, kSiteMapperKey, u"DATA");
  if (data) SiteSplitStoredText(*data, 0, entries.history, entries.kept);
  // A missing history text does not stop the numbers from being read, but the first missing number
  // ends the load.
  const std::optional<int32_t> depth = SiteFourBytes(store, u"DEPTH");
  if (!depth) return false;
  // A stored depth outside the up-down control's range means none was chosen.
  entries.depth = *depth >= 0 && *depth <= 100 ? *depth : 2;
  const std::optional<int32_t> depthOff = SiteFourBytes(store, u"CHECKDEPTH");
  if (!depthOff) return false;
  entries.depthCheckingOff = *depthOff != 0;
  const std::optional<int32_t> hostOnly = SiteFourBytes(store, u"CHECKHOST");
  if (!hostOnly) return false;
  // This needs CHECKDEPTH to be read first: when it is set, a stored CHECKHOST of 0 still yields
  // true.
  entries.hostOnly = *hostOnly != 0 || entries.depthCheckingOff;
  const std::optional<int32_t> log = SiteFourBytes(store, u"CHECKLOG");
  if (!log) return false;
  entries.log = *log != 0;
  return data.has_value();
}

bool SaveMapperSettings(kvplatform::SettingsStore& store, const SiteMapperEntries& entries) {
  if (!store.CreateKey(kSiteMapperKey)) return false;
  // The history text is ten lines whatever its length, so the kept lines start at the eleventh,
  // where the load looks for them.
  SiteSetDefaultText(store, kSiteMapperKey, u"DATA", SiteHistoryText(entries.history) + entries.kept);
  store.SetValue(kSiteMapperKey, u"DEPTH", SiteFourByteValue(entries.depth));
  store.SetValue(kSiteMapperKey, u"CHECKDEPTH", SiteFourByteValue(entries.depthCheckingOff ? 1 : 0));
  store.SetValue(kSiteMapperKey, u"CHECKHOST", SiteFourByteValue(entries.hostOnly ? 1 : 0));
  store.SetValue(kSiteMapperKey, u"CHECKLOG", SiteFourByteValue(entries.log ? 1 : 0));
  return true;
}

bool LoadBuilderSettings(const kvplatform::SettingsStore& store, SiteBuilderEntries& entries) {
  const std::optional<std::u16string> data = SiteDefaultText(store, kSiteBuilderKey, u"DATA");
  if (data) SiteSplitStoredText(*data, kSiteHistoryLength, entries.history, entries.kept);
  const std::optional<std::u16string> index = SiteDefaultText(store, kSiteBuilderKey, u"INDEX");
  if (index && !index->empty()) entries.indexName = *index;
  return data.has_value() && index.has_value();
}

bool SaveBuilderSettings(kvplatform::SettingsStore& store, const SiteBuilderEntries& entries) {
  if (!store.CreateKey(kSiteBuilderKey)) return false;
  // The kept part is always ten lines, so the history after it is found again on loading.
  std::vector<std::u16string> kept = SiteSplitLines(entries.kept);
  // Shorter text gains empty lines here, and lines past the tenth are cut off.
  kept.resize(kSiteHistoryLength);
  SiteSetDefaultText(store, kSiteBuilderKey, u"DATA", SiteHistoryText(kept) + SiteHistoryText(entries.history));
  SiteSetDefaultText(store, kSiteBuilderKey, u"INDEX", entries.indexName);
  return true;
}

std::optional<std::u16string> LoadDefaultBrowser(const kvplatform::SettingsStore& store) {
  std::optional<std::u16string> program = SiteDefaultText(store, kSiteMapperKey, u"Default browser");
  if (program && program->empty()) return std::nullopt;
  return program;
}

// Unlike the two dialog saves, this makes no key first and answers with the result of the write
// itself.
bool SaveDefaultBrowser(kvplatform::SettingsStore& store, const std::u16string& program) {
  return SiteSetDefaultText(store, kSiteMapperKey, u"Default browser", program);
}

}  // namespace kvwiz
