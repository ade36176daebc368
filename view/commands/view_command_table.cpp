/*
 * Joins the row lists of the command families into two tables, one for commands and one for panel
 * values, and looks rows up in them by id. Each table is built on its first use and then stays
 * unchanged, so the row pointers handed out remain valid. Lookups scan from the front, so where
 * ranges overlap the family listed earlier wins.
 */
#include "view/commands/view_command_table.h"

#include <initializer_list>

#include "view/commands/layer_combo_commands.h"

const std::vector<KVViewCommandRow>& ViewCommandTable() {
  // The lambda runs once, on the first call; rows a family would return differently later are not
  // picked up.
  static const std::vector<KVViewCommandRow> table = [] {
    std::vector<KVViewCommandRow> rows;
    for (const std::vector<KVViewCommandRow>& family :
         {ToolCommandRows(), DisplayCommandRows(), UndoCommandRows(), ArrangeCommandRows(),
          ConnectorCommandRows(), ClipboardCommandRows(), PrintCommandRows(), PageCommandRows(),
          WindowCommandRows(), ComboCommandRows(), TextCommandRows(), PanelDialogActionRows(),
          PanelControlCommandRows(), ColorCommandRows(), LibraryObjectCommandRows(),
          StyleMenuCommandRows(), LayerComboCommandRows(), HyperlinkCommandRows(),
          CustomPropertyCommandRows(), PropertySheetCommandRows(), TextFormatCommandRows(),
          StyleDialogCommandRows(), AlignCommandRows(), CombineCommandRows(),
          FindReplaceCommandRows()}) {
      rows.insert(rows.end(), family.begin(), family.end());
    }
    return rows;
  }();
  return table;
}

const KVViewCommandRow* FindViewCommandRow(uint32_t id, uint32_t code) {
  for (const KVViewCommandRow& row : ViewCommandTable()) {
    // Both ends of the range count, and the notification must match exactly: a row with code 0
    // does not answer a control's nonzero code.
    if (id >= row.first && id <= row.last && row.code == code) return &row;
  }
  return nullptr;
}

const KVViewCommandRow* FindViewUpdateRow(uint32_t id) {
  for (const KVViewCommandRow& row : ViewCommandTable()) {
    // The code is ignored and rows without a rule are passed over, so this may be a different row
    // from the one that handles the command.
    if (id >= row.first && id <= row.last && row.update != nullptr) return &row;
  }
  return nullptr;
}

const std::vector<KVViewDataRow>& ViewDataTable() {
  static const std::vector<KVViewDataRow> table = [] {
    std::vector<KVViewDataRow> rows;
    for (const std::vector<KVViewDataRow>& family : {PanelValueDataRows(), PanelControlDataRows()}) {
      rows.insert(rows.end(), family.begin(), family.end());
    }
    return rows;
  }();
  return table;
}

const KVViewDataRow* FindViewDataRow(uint32_t id, KVPanelChannel channel) {
  for (const KVViewDataRow& row : ViewDataTable()) {
    // The channel is part of the key, so one id can have a separate row for each channel.
    if (id >= row.first && id <= row.last && row.channel == channel) return &row;
  }
  return nullptr;
}
