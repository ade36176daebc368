// The stored options of the text formats' dialogs, each a DWORD value in the settings store: the
// outline export under "...\ExportText", the outline import and the flow-data format under
// "...\ImportText". Values absent from the store take their defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "formats/text/flow_data_text.h"

namespace kvplatform {
class SettingsStore;
}

struct KVOutlineExportOptions {
  bool useEnums = false;      // "UseEnums": number every line
  bool useSpaces = false;     // "UseSpaces": indent with 8 spaces instead of a tab
  bool includeLinks = true;   // "IncludeHLinks"
  bool includeNotes = true;   // "IncludeNotes"
  bool showResult = true;     // "ShowResult": open the written file afterwards
};

struct KVOutlineImportOptions {
  int32_t verticalDistance = 100;    // "VerticalDistance", model units
  int32_t horizontalDistance = 100;  // "HorizontalDistance"
  int32_t direction = 2;             // "Direction": 0 right, 1 left, 2 down, 3 up
  bool smartConnect = true;          // "SmartConnect"
};

// List indexes once the dialog was confirmed; the defaults are character codes, not indexes, so
// a list shows its entry 1 until then.
struct KVFlowFormatOptions {
  uint32_t delimiterIndex = 34;  // "DelimiterCharacter"
  uint32_t separatorIndex = 44;  // "TextSeparator"
  uint32_t commentIndex = 59;    // "CommentCharacter"
};

std::u16string TextFormatSettingsKey(std::u16string_view section);  // "ExportText", "ImportText"

KVOutlineExportOptions LoadOutlineExportOptions(const kvplatform::SettingsStore& store);
bool StoreOutlineExportOptions(kvplatform::SettingsStore& store, const KVOutlineExportOptions& options);
KVOutlineImportOptions LoadOutlineImportOptions(const kvplatform::SettingsStore& store);
bool StoreOutlineImportOptions(kvplatform::SettingsStore& store, const KVOutlineImportOptions& options);
KVFlowFormatOptions LoadFlowFormatOptions(const kvplatform::SettingsStore& store);
bool StoreFlowFormatOptions(kvplatform::SettingsStore& store, const KVFlowFormatOptions& options);

// The index a list shows for a stored value: the value when it is an index of a list of `count`
// entries, else 1.
int32_t FlowListSelection(uint32_t stored, int32_t count);
// The characters behind stored indexes; an index that is none of its list's takes `fallback`'s.
KVFlowCharacters FlowCharactersFromOptions(const KVFlowFormatOptions& options, const KVFlowCharacters& fallback);
// What a file is written with when no choice was confirmed: each list's first entry.
inline constexpr KVFlowCharacters kFlowExportDefaultCharacters{u'\'', u',', u';'};
// The characters of a run without the dialog (dialogs turned off): the stored choices, and for a
// list without one the export's first entry or the reader's default.
KVFlowCharacters StoredFlowExportCharacters(const kvplatform::SettingsStore& store);
KVFlowCharacters StoredFlowImportCharacters(const kvplatform::SettingsStore& store);

enum class KVFlowDirection { kExport, kImport };
// The characters of one flow-data run. With dialogs shown, `ask` runs the options dialog (which
// stores what it confirms) and a cancel gives nothing; with dialogs turned off, the stored choices.
std::optional<KVFlowCharacters> ChooseFlowCharacters(
    KVFlowDirection direction, bool showDialogs, const kvplatform::SettingsStore& store,
    const std::function<std::optional<KVFlowFormatOptions>()>& ask);
