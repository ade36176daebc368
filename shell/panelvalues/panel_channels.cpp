/*
 * Looks up the active view afresh for each send and returns that view's own answer. An active view
 * that is not a CKVFrameView counts as none.
 */
#include "shell/panelvalues/panel_channels.h"

#include <QWidget>

#include "shell/frame/active_window.h"
#include "shell/frame/frame_view.h"
#include "shell/panelvalues/panel_ids.h"

namespace {

// The active view of the main window's active document window.
CKVFrameView* TargetView() { return dynamic_cast<CKVFrameView*>(GetActiveFrameView()); }

}  // namespace

bool SendCommandWithData(uint32_t id, const KVPanelRecord& record) {
  CKVFrameView* view = TargetView();
  return view != nullptr && view->OnCommandWithData(id, record);
}

bool SendGeometryCommand(const KVGeometryValue& value) {
  // The panel id marks the record as geometry; the kind inside it says which field changes.
  return SendCommandWithData(kGeometryPanelId, KVPanelRecord(value));
}

bool SendControlCommand(uint32_t id, uint16_t value) {
  CKVFrameView* view = TargetView();
  return view != nullptr && view->OnPanelControlCommand(id, value);
}
