/*
 * Runs the Grid & Rulers and Snap & Glue dialogs on the document's model. Both functions answer
 * false for a foreign id, which lets the caller offer it elsewhere.
 */
#include "documents/gridsnap/gridsnap_commands.h"

#include "dialogs/base/dialog_ids.h"
#include "documents/gridsnap/grid_ruler_dialog.h"
#include "documents/gridsnap/snap_glue_dialog.h"
#include "documents/kalven_doc.h"
#include "shell/frame/active_window.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

bool RunGridSnapCommand(CKalvenDoc& document, uint32_t id) {
  if (id == kCommandGridAndRulers) {
    CKVRulerDlg dialog(&document.Model(), GetMainWindow());
    dialog.DoModal();
    // True means that the command was handled, even if the user cancelled.
    return true;
  }
  if (id == kCommandSnapAndGlue) {
    CKVDlgSnapAndGlue dialog(&document.Model(), GetMainWindow());
    dialog.DoModal();
    return true;
  }
  return false;
}

bool UpdateGridSnapCommand(CKalvenDoc&, CKVSCmdUI& ui) {
  if (ui.GetID() != kCommandGridAndRulers && ui.GetID() != kCommandSnapAndGlue) return false;
  // Neither command depends on the document's state.
  ui.Enable(true);
  return true;
}
