// Rows of the text commands: Edit Text starts or ends the in-place edit, Fit to Text sizes the
// selected drawables to their texts, and Text Auto Expand Mode lets edits grow the text's box.
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/arrange/arrange_command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/text/in_place_editor.h"

namespace {

// Each command is a pair of free functions, one to run it and one to set its menu state, and
// TextCommandRows binds the pair to its id as both ends of the row's range. Edit Text works
// through the context's in-place editor, while Text Auto Expand flips one mode that does not
// depend on the context.
void RunEditText(KVEditingContext& context, uint32_t) {
  context.FocusView();
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) {
    editor.FinishTextEdit();
    return;
  }
  editor.BeginTextEdit(editor.GetFirstSelectedText(true), true);
}

void EnableEditText(KVEditingContext& context, CKVSCmdUI& ui) {
  // An edit in progress keeps the command enabled with nothing selected, because running it then
  // is what finishes the edit.
  ui.Enable(context.GetTextEditor().IsEditing() || CountSelectedDrawables(context) > 0);
}

void RunFitToText(KVEditingContext& context, uint32_t) { kvcmd::FitSelectionToText(context); }

void EnableFitToText(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(CountSelectedDrawables(context) > 0); }

void RunTextAutoExpand(KVEditingContext&, uint32_t) { TextAutoExpandMode() = !TextAutoExpandMode(); }

void UpdateTextAutoExpand(KVEditingContext&, CKVSCmdUI& ui) { ui.SetCheck(TextAutoExpandMode() ? 1 : 0); }

}  // namespace

void kvcmd::FitSelectionToText(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (document == nullptr || selection.empty()) return;
  std::vector<CKVPaint*> drawables;
  // Collects the drawables first, from the last selected to the first, and drops other objects, so
  // the loop that changes them no longer walks the selection list.
  for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
    if (CKVPaint* paint = AsDrawable(it->object)) drawables.push_back(paint);
  }
  document->BeginUserAction(true);
  for (CKVPaint* paint : drawables) {
    // The fit goes into the history inside the open action. Gluing comes second, so it works on
    // the drawable as fitted.
    paint->AutoFitText(&document->GetHistory());
    context.GlueToGuides(paint);
  }
  document->EndUserAction(true);
}

std::vector<KVViewCommandRow> TextCommandRows() {
  return {
      {kCommandEditText, kCommandEditText, RunEditText, EnableEditText},
      {kCommandFitToText, kCommandFitToText, RunFitToText, EnableFitToText},
      {kCommandTextAutoExpand, kCommandTextAutoExpand, RunTextAutoExpand, UpdateTextAutoExpand},
  };
}
