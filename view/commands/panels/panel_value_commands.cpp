// The value records the panels and the object pages send, applied to the view's selection: the
// line, fill and shadow values, the geometry values, and the objects' information and behaviour.
#include "shell/panelvalues/panel_values.h"
#include "view/commands/panels/panel_value_support.h"
#include "view/commands/view_command_table.h"

std::vector<KVViewDataRow> PanelValueDataRows() {
  std::vector<KVViewDataRow> rows;
  for (const std::vector<KVViewDataRow>& family : {PanelStyleDataRows(), PanelGeometryDataRows(), PanelObjectDataRows(),
                                                     TextSheetDataRows()}) {
    rows.insert(rows.end(), family.begin(), family.end());
  }
  return rows;
}
