/*
 * Loads the outline export and import choices from the settings store. Each loader starts from a
 * default-constructed options object and offers every field's present value as the fallback, so
 * the defaults are defined only in the struct. All reads pass through OutlineStoredDword.
 */
#include "formats/text/outline_options.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace {

constexpr std::u16string_view kOutlineExportSection = u"ExportText";
constexpr std::u16string_view kOutlineImportSection = u"ImportText";

std::u16string OutlineSettingsKey(std::u16string_view section) {
  std::u16string key(kvplatform::kSettingsRootKey);
  key += u'\\';
  key += section;
  return key;
}

uint32_t OutlineStoredDword(const kvplatform::SettingsStore& store, std::u16string_view section,
                            std::u16string_view name, uint32_t fallback) {
  const std::optional<kvplatform::SettingValue> value = store.GetValue(OutlineSettingsKey(section), name);
  // A value of another type is treated like an absent one, so `dword` is read only when the
  // setting holds one.
  if (!value || value->type != kvplatform::SettingType::Dword) return fallback;
  return value->dword;
}

}  // namespace

OutlineExportOptions LoadOutlineExportOptions(const kvplatform::SettingsStore& store) {
  OutlineExportOptions options;
  // The default travels as 1 or 0; any stored number but 0 counts as true.
  auto flag = [&](std::u16string_view name, bool fallback) {
    return OutlineStoredDword(store, kOutlineExportSection, name, fallback ? 1 : 0) != 0;
  };
  options.useNumbering = flag(u"UseEnums", options.useNumbering);
  options.useSpaces = flag(u"UseSpaces", options.useSpaces);
  options.includeLinks = flag(u"IncludeHLinks", options.includeLinks);
  options.includeNotes = flag(u"IncludeNotes", options.includeNotes);
  options.showResult = flag(u"ShowResult", options.showResult);
  return options;
}

OutlineImportOptions LoadOutlineImportOptions(const kvplatform::SettingsStore& store) {
  OutlineImportOptions options;
  // Signed values pass through the unsigned DWORD and back unchanged: -50 is held as 4294967206 +
  // 40 and returns as -50.
  auto number = [&](std::u16string_view name, int32_t fallback) {
    return static_cast<int32_t>(
        OutlineStoredDword(store, kOutlineImportSection, name, static_cast<uint32_t>(fallback)));
  };
  options.verticalDistance = number(u"VerticalDistance", options.verticalDistance);
  options.horizontalDistance = number(u"HorizontalDistance", options.horizontalDistance);
  // Taken as stored, without a range check; LayOutOutline refuses anything outside 0 to 3.
  options.direction = number(u"Direction", options.direction);
  options.smartConnection = number(u"SmartConnect", options.smartConnection ? 1 : 0) != 0;
  return options;
}
