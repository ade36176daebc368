// Format > Define Styles...: the styles dialog on the view's document and selection. The dialog
// commits its changes itself as one user action; the view then redraws the shapes that follow a
// changed style.
#include <vector>

#include "model/document/document.h"
#include "model/document/view.h"
#include "sheets/styledlg/define_styles_dlg.h"
#include "shell/frame/active_window.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

void RunDefineStyles(KVEditingContext& context, uint32_t) { kvcmd::OnDefineStyles(context); }

void UpdateDefineStyles(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(context.GetDocument() != nullptr); }

}  // namespace

void kvcmd::OnDefineStyles(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  std::vector<CKVPlaceObject*> selection;
  for (const KVSelectionEntry& entry : context.GetSelectionList()) selection.push_back(entry.object);
  {
    CKVDefineStylesDlg dialog(*document, GetMainWindow(), selection);
    dialog.DoModal();
  }
  context.InvalidateAll();
  context.FocusView();
}

std::vector<KVViewCommandRow> StyleDialogCommandRows() {
  return {{kCommandDefineStyles, kCommandDefineStyles, RunDefineStyles, UpdateDefineStyles}};
}
