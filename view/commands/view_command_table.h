// The view's command table: every menu, tool-bar and accelerator command the drawing view answers,
// one row per command id (or id range) with the handler that carries it out and the rule that sets
// its enabled and checked state while the program is idle. Each family of commands keeps its rows
// in its own file; the table is their concatenation.
#pragma once

#include <cstdint>
#include <vector>

class CKVSCmdUI;
class KVEditingContext;
class KVPanelRecord;

// Carries out the command; `id` tells a range's commands apart.
using KVViewCommandHandler = void (*)(KVEditingContext& context, uint32_t id);
// Sets the item's state; a row without one leaves the state alone.
using KVViewUpdateRule = void (*)(KVEditingContext& context, CKVSCmdUI& ui);

struct KVViewCommandRow {
  uint32_t first = 0;
  uint32_t last = 0;  // equal to `first` for a single command
  KVViewCommandHandler handler = nullptr;
  KVViewUpdateRule update = nullptr;
  // The notification of a tool-bar control the handler answers; 0 for menus, buttons and keys.
  uint32_t code = 0;
};

// The rows of each family.
std::vector<KVViewCommandRow> ToolCommandRows();
std::vector<KVViewCommandRow> DisplayCommandRows();
std::vector<KVViewCommandRow> UndoCommandRows();
std::vector<KVViewCommandRow> ArrangeCommandRows();
std::vector<KVViewCommandRow> ConnectorCommandRows();
std::vector<KVViewCommandRow> ClipboardCommandRows();
std::vector<KVViewCommandRow> PrintCommandRows();
std::vector<KVViewCommandRow> PageCommandRows();
std::vector<KVViewCommandRow> WindowCommandRows();
std::vector<KVViewCommandRow> ComboCommandRows();
// The font-name and font-size combos, which ComboCommandRows includes.
std::vector<KVViewCommandRow> FontComboCommandRows();
std::vector<KVViewCommandRow> TextCommandRows();
std::vector<KVViewCommandRow> TextFormatCommandRows();
// The colour buttons of the tool bars.
std::vector<KVViewCommandRow> ColorCommandRows();
// The rows of the Formatting bar's style menus and their buttons.
std::vector<KVViewCommandRow> StyleMenuCommandRows();
// Substitute, Replace and Put into Library.
std::vector<KVViewCommandRow> LibraryObjectCommandRows();
// The commands that open the shape property sheet.
std::vector<KVViewCommandRow> PropertySheetCommandRows();
// The object sheets' bracket around their pages' values.
std::vector<KVViewCommandRow> PanelDialogActionRows();
// The panels' controls: their states and values (panel_control_commands.cpp).
std::vector<KVViewCommandRow> PanelControlCommandRows();
// Edit, Open and Remove of the hyperlink commands.
std::vector<KVViewCommandRow> HyperlinkCommandRows();
// Custom Properties (custom_property_commands.cpp).
std::vector<KVViewCommandRow> CustomPropertyCommandRows();
// Define Styles (style_dialog_commands.cpp).
std::vector<KVViewCommandRow> StyleDialogCommandRows();
// Align, Distribute and Make Same (align_commands.cpp).
std::vector<KVViewCommandRow> AlignCommandRows();
// Combine, Join and Separate (combine_commands.cpp).
std::vector<KVViewCommandRow> CombineCommandRows();
// Find/Replace (find_replace_commands.cpp).
std::vector<KVViewCommandRow> FindReplaceCommandRows();

// ---- values sent by the panels and object pages ----
// How the value reached the view: as a value record, or as a panel control's command with a
// small value (the record then holds that value as an int32_t).
enum class KVPanelChannel { kCommandWithData, kControlCommand };
// Applies the record; false when it does not take it (another kind of record).
using KVViewDataHandler = bool (*)(KVEditingContext& context, uint32_t id, const KVPanelRecord& record);

// One row per record id (or id range) of a channel.
struct KVViewDataRow {
  uint32_t first = 0;
  uint32_t last = 0;  // equal to `first` for a single id
  KVViewDataHandler handler = nullptr;
  KVPanelChannel channel = KVPanelChannel::kCommandWithData;
};

// The value records the panels and the object pages send.
std::vector<KVViewDataRow> PanelValueDataRows();
// The panels' control commands with their check state or chosen entry.
std::vector<KVViewDataRow> PanelControlDataRows();

// Every family's data rows, built once.
const std::vector<KVViewDataRow>& ViewDataTable();
// The row of the id on that channel; null when none.
const KVViewDataRow* FindViewDataRow(uint32_t id, KVPanelChannel channel);

// Every family's rows, built once.
const std::vector<KVViewCommandRow>& ViewCommandTable();
// The row whose handler answers the command with that notification; null when the table has none.
const KVViewCommandRow* FindViewCommandRow(uint32_t id, uint32_t code = 0);
// The row that sets the command's state, whichever notification its handler answers.
const KVViewCommandRow* FindViewUpdateRow(uint32_t id);
