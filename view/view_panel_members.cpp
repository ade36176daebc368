// The view's entry points for the panels' values: each finds its row in the view's data table
// and runs it on the view's editing context.
#include "script/vm/script_machine.h"
#include "shell/panelvalues/panel_values.h"
#include "toolkit/command_window.h"
#include "view/commands/view_command_table.h"
#include "view/kalven_view.h"

namespace {

// Reads whether the control's update rule leaves it enabled.
class KVEnableProbe : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = true;
};

}  // namespace

bool CKalvenView::OnCommandWithData(uint32_t id, const KVPanelRecord& record) {
  if (!GetScriptMachine().frames.empty()) return false;
  const KVViewDataRow* row = FindViewDataRow(id, KVPanelChannel::kCommandWithData);
  return row != nullptr && row->handler != nullptr && row->handler(m_editing, id, record);
}

bool CKalvenView::OnPanelControlCommand(uint32_t id, uint16_t value) {
  if (!GetScriptMachine().frames.empty()) return false;
  KVEnableProbe probe(id);
  if (OnUpdateCommand(probe) && !probe.enabled) return false;
  if (const KVViewDataRow* row = FindViewDataRow(id, KVPanelChannel::kControlCommand)) {
    return row->handler != nullptr && row->handler(m_editing, id, KVPanelRecord(int32_t{value}));
  }
  return OnCommand(id, 0);
}
