/*
 * Moves the text formats' options between their structs and DWORD values in the settings store,
 * and turns stored list indexes into the characters of a flow-data run. Loaders fall back field by
 * field to the struct's defaults, while the store functions write every field and report whether
 * all writes succeeded. For flow data, the indexes stay raw until FlowCharactersFromOptions looks
 * them up, so an index outside its list is harmless to load and store. ChooseFlowCharacters
 * decides whether the indexes come from the store or from the dialog callback.
 */
#include "formats/text/text_format_options.h"

#include <iterator>

#include "platform/settings_store.h"

namespace {

constexpr std::u16string_view kOutlineExportSection = u"ExportText";
// Shared by the outline import and the flow-data options; their value names differ, so neither
// overwrites the other.
constexpr std::u16string_view kTextImportSection = u"ImportText";

uint32_t TextOptionDword(const kvplatform::SettingsStore& store, std::u16string_view section,
                         std::u16string_view name, uint32_t fallback) {
  const std::optional<kvplatform::SettingValue> value = store.GetValue(TextFormatSettingsKey(section), name);
  // A value of another type counts as absent, so `dword` is read only when the setting holds one.
  if (!value || value->type != kvplatform::SettingType::Dword) return fallback;
  return value->dword;
}

bool StoreTextOptionDword(kvplatform::SettingsStore& store, std::u16string_view section,
                          std::u16string_view name, uint32_t value) {
  return store.SetValue(TextFormatSettingsKey(section), name, kvplatform::SettingValue::Dword(value));
}

// N is deduced from the array, so the bound follows the list when entries are added. The index is
// unsigned, so one comparison covers the whole range check.
template <size_t N>
char16_t FlowChoiceOr(const char16_t (&choices)[N], uint32_t index, char16_t fallback) {
  return index < N ? choices[index] : fallback;
}

}  // namespace

// Joins the settings root and the section with a backslash; loading and storing both build their
// key here and so meet at the same place.
std::u16string TextFormatSettingsKey(std::u16string_view section) {
  std::u16string key(kvplatform::kSettingsRootKey);
  key += u'\\';
  key += section;
  return key;
}

KVOutlineExportOptions LoadOutlineExportOptions(const kvplatform::SettingsStore& store) {
  KVOutlineExportOptions o;
  const std::u16string_view s = kOutlineExportSection;
  // The bool default is passed as 0 or 1, and any stored number but 0 reads as true.
  o.useEnums = TextOptionDword(store, s, u"UseEnums", o.useEnums) != 0;
  o.useSpaces = TextOptionDword(store, s, u"UseSpaces", o.useSpaces) != 0;
  o.includeLinks = TextOptionDword(store, s, u"IncludeHLinks", o.includeLinks) != 0;
  o.includeNotes = TextOptionDword(store, s, u"IncludeNotes", o.includeNotes) != 0;
  o.showResult = TextOptionDword(store, s, u"ShowResult", o.showResult) != 0;
  return o;
}

bool StoreOutlineExportOptions(kvplatform::SettingsStore& store, const KVOutlineExportOptions& o) {
  const std::u16string_view s = kOutlineExportSection;
  bool ok = StoreTextOptionDword(store, s, u"UseEnums", o.useEnums);
  // The write stands to the left of `&& ok`, so it is still carried out after an earlier one
  // failed; the other way round, short-circuiting would skip it.
  ok = StoreTextOptionDword(store, s, u"UseSpaces", o.useSpaces) && ok;
  ok = StoreTextOptionDword(store, s, u"IncludeHLinks", o.includeLinks) && ok;
  ok = StoreTextOptionDword(store, s, u"IncludeNotes", o.includeNotes) && ok;
  return StoreTextOptionDword(store, s, u"ShowResult", o.showResult) && ok;
}

KVOutlineImportOptions LoadOutlineImportOptions(const kvplatform::SettingsStore& store) {
  KVOutlineImportOptions o;
  const std::u16string_view s = kTextImportSection;
  o.verticalDistance = static_cast<int32_t>(TextOptionDword(store, s, u"VerticalDistance", o.verticalDistance));
  o.horizontalDistance = static_cast<int32_t>(TextOptionDword(store, s, u"HorizontalDistance", o.horizontalDistance));
  // Not checked against the four directions here; LayOutOutline returns false for a value outside
  // 0 to 3.
  o.direction = static_cast<int32_t>(TextOptionDword(store, s, u"Direction", o.direction));
  o.smartConnect = TextOptionDword(store, s, u"SmartConnect", o.smartConnect) != 0;
  return o;
}

bool StoreOutlineImportOptions(kvplatform::SettingsStore& store, const KVOutlineImportOptions& o) {
  const std::u16string_view s = kTextImportSection;
  // The cast keeps the bit pattern, so a negative distance comes back unchanged through the
  // loader's opposite cast.
  bool ok = StoreTextOptionDword(store, s, u"VerticalDistance", static_cast<uint32_t>(o.verticalDistance));
  ok = StoreTextOptionDword(store, s, u"HorizontalDistance", static_cast<uint32_t>(o.horizontalDistance)) && ok;
  ok = StoreTextOptionDword(store, s, u"Direction", static_cast<uint32_t>(o.direction)) && ok;
  return StoreTextOptionDword(store, s, u"SmartConnect", o.smartConnect) && ok;
}

// The results may be no index of any list: without stored values they are 34, 44 and 59, which the
// callers must pass through FlowListSelection or FlowCharactersFromOptions.
KVFlowFormatOptions LoadFlowFormatOptions(const kvplatform::SettingsStore& store) {
  KVFlowFormatOptions o;
  const std::u16string_view s = kTextImportSection;
  o.delimiterIndex = TextOptionDword(store, s, u"DelimiterCharacter", o.delimiterIndex);
  o.separatorIndex = TextOptionDword(store, s, u"TextSeparator", o.separatorIndex);
  o.commentIndex = TextOptionDword(store, s, u"CommentCharacter", o.commentIndex);
  return o;
}

bool StoreFlowFormatOptions(kvplatform::SettingsStore& store, const KVFlowFormatOptions& o) {
  const std::u16string_view s = kTextImportSection;
  bool ok = StoreTextOptionDword(store, s, u"DelimiterCharacter", o.delimiterIndex);
  ok = StoreTextOptionDword(store, s, u"TextSeparator", o.separatorIndex) && ok;
  return StoreTextOptionDword(store, s, u"CommentCharacter", o.commentIndex) && ok;
}

// For a list of 3 entries a stored 2 gives 2, while 3 or the default 34 gives 1. This is only the
// entry to show; the character used for such a value is the fallback of FlowCharactersFromOptions.
int32_t FlowListSelection(uint32_t stored, int32_t count) {
  return stored < static_cast<uint32_t>(count) ? static_cast<int32_t>(stored) : 1;
}

// Each list is resolved on its own, so one index out of range does not discard the other two
// choices.
KVFlowCharacters FlowCharactersFromOptions(const KVFlowFormatOptions& o, const KVFlowCharacters& fallback) {
  return {FlowChoiceOr(kFlowDelimiterChoices, o.delimiterIndex, fallback.delimiter),
          FlowChoiceOr(kFlowSeparatorChoices, o.separatorIndex, fallback.separator),
          FlowChoiceOr(kFlowCommentChoices, o.commentIndex, fallback.comment)};
}

KVFlowCharacters StoredFlowExportCharacters(const kvplatform::SettingsStore& store) {
  return FlowCharactersFromOptions(LoadFlowFormatOptions(store), kFlowExportDefaultCharacters);
}

// Differs from the export only in its fallback, the default-constructed characters.
KVFlowCharacters StoredFlowImportCharacters(const kvplatform::SettingsStore& store) {
  return FlowCharactersFromOptions(LoadFlowFormatOptions(store), KVFlowCharacters{});
}

std::optional<KVFlowCharacters> ChooseFlowCharacters(
    KVFlowDirection direction, bool showDialogs, const kvplatform::SettingsStore& store,
    const std::function<std::optional<KVFlowFormatOptions>()>& ask) {
  // The conditional yields a temporary, whose life the const reference extends to the end of the
  // function.
  const KVFlowCharacters& fallback =
      direction == KVFlowDirection::kExport ? kFlowExportDefaultCharacters : KVFlowCharacters{};
  // An empty `ask` is handled like dialogs turned off, since calling an empty std::function
  // throws.
  if (!showDialogs || !ask) return FlowCharactersFromOptions(LoadFlowFormatOptions(store), fallback);
  const std::optional<KVFlowFormatOptions> chosen = ask();
  // A cancel is passed on as nullopt and never replaced by the stored choices, so the caller can
  // tell it from a confirmed choice.
  if (!chosen) return std::nullopt;
  // Uses the options that `ask` returned, without reading the store again.
  return FlowCharactersFromOptions(*chosen, fallback);
}
