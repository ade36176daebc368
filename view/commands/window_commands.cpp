// The Window menu's New Window as the drawing view answers it: another window of the document on
// the view's page.
#include "documents/kalven_doc.h"
#include "script/vm/script_machine.h"
#include "shell/frame/main_frame.h"
#include "toolkit/command_window.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"

namespace {

// A running script may be walking the document's windows: none opens under it.
bool IsScriptProgramRunning() { return !GetScriptMachine().frames.empty(); }

void RunNewWindow(KVEditingContext& context, uint32_t) {
  if (IsScriptProgramRunning()) return;
  if (CKalvenDoc* document = context.GetKalvenDoc()) document->OpenPageWindow(context.GetShownPage());
}

void EnableNewWindow(KVEditingContext&, CKVSCmdUI& ui) { ui.Enable(!IsScriptProgramRunning()); }

}  // namespace

std::vector<KVViewCommandRow> WindowCommandRows() {
  return {
      {kCommandNewWindow, kCommandNewWindow, RunNewWindow, EnableNewWindow},
  };
}
