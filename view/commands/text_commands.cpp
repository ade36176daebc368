// Rows of the text commands: Edit Text starts or ends the in-place edit, Fit to Text sizes the
// selected drawables to their texts, and Text Auto Expand Mode lets edits grow the text's box.
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/arrange_command_ids.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/kalven_view.h"

namespace {

void RunEditText(CKalvenView& view, uint32_t) {
  // The view takes the focus on both paths, before the editor is asked whether it is editing.
  view.setFocus();
  CKVInPlaceEditor& editor = view.GetTextEditor();
  // One command toggles the edit: an open session is finished and the handler returns, so the same
  // click cannot start a new one.
  if (editor.IsEditing()) {
    editor.FinishTextEdit();
    return;
  }
  editor.BeginTextEdit(editor.GetFirstSelectedText(true), true);
}

void EnableEditText(CKalvenView& view, CKVSCmdUI& ui) {
  // A running edit keeps the command enabled even with nothing selected, so it can still be ended
  // from here.
  ui.Enable(view.GetTextEditor().IsEditing() || CountSelectedDrawables(view) > 0);
}

void RunFitToText(CKalvenView& view, uint32_t) { view.FitSelectionToText(); }

void EnableFitToText(CKalvenView& view, CKVSCmdUI& ui) { ui.Enable(CountSelectedDrawables(view) > 0); }

// The flag is reached through a reference and belongs to neither view nor document, so toggling it
// records no undo step.
void RunTextAutoExpand(CKalvenView&, uint32_t) { TextAutoExpandMode() = !TextAutoExpandMode(); }

void UpdateTextAutoExpand(CKalvenView&, CKVSCmdUI& ui) { ui.SetCheck(TextAutoExpandMode() ? 1 : 0); }

}  // namespace

void CKalvenView::FitSelectionToText() {
  CKVDocument* document = GetDocument();
  if (document == nullptr || m_selection.empty()) return;
  std::vector<CKVPaint*> drawables;
  // The last selected entry is fitted first. Entries that are not drawables are dropped, and the
  // separate list keeps the fitting loop independent of m_selection.
  for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
    if (CKVPaint* paint = AsDrawable(it->object)) drawables.push_back(paint);
  }
  document->BeginUserAction(true);
  for (CKVPaint* paint : drawables) {
    // Gluing follows the fit, so that it works with the box the fit has left.
    paint->AutoFitText(&document->GetHistory());
    GlueToGuides(paint);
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
