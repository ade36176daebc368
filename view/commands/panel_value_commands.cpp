// The value records the panels and the object pages send, applied to the view's selection.
#include "app/panels/panel_values.h"
#include "view/commands/view_command_table.h"

std::vector<KVViewDataRow> PanelValueDataRows() { return {}; }
