// Undo and Redo: the document's history replays one user action back or forth.
#include <QApplication>
#include <QCursor>
#include <algorithm>

#include "documents/kalven_doc.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

void RunUndoCommand(KVEditingContext& context, uint32_t id) {
  if (id == kCommandEditUndo) {
    kvcmd::OnEditUndo(context);
  } else {
    kvcmd::OnEditRedo(context);
  }
}

void UpdateUndoCommand(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) {
    ui.Enable(false);
    return;
  }
  const CKVCommandHistory& history = document->GetHistory();
  const bool undo = ui.GetID() == kCommandEditUndo;
  ui.Enable(undo ? history.CanUndo() : history.CanRedo());
  ui.SetText(undo ? history.GetUndoText() : history.GetRedoText());
}

}  // namespace

std::vector<KVViewCommandRow> UndoCommandRows() {
  return {
      {kCommandEditUndo, kCommandEditUndo, RunUndoCommand, UpdateUndoCommand},
      {kCommandEditRedo, kCommandEditRedo, RunUndoCommand, UpdateUndoCommand},
  };
}

namespace kvcmd {

bool OnEditUndo(KVEditingContext& context) { return ReplayHistoryStep(context, true); }

bool OnEditRedo(KVEditingContext& context) { return ReplayHistoryStep(context, false); }

bool ReplayHistoryStep(KVEditingContext& context, bool undo) {
  CKVDocument* model = context.GetDocument();
  if (model == nullptr) return false;
  CKVCommandHistory& history = model->GetHistory();
  if (undo ? !history.CanUndo() : !history.CanRedo()) return false;
  const bool waitCursor = QApplication::instance() != nullptr;
  if (waitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
  for (KVSelectionEntry& entry : context.GetSelectionList()) context.InvalidateWithFeedback(entry.object);
  // The document's own step marks it changed and redraws its windows.
  CKalvenDoc* kalvenDoc = context.GetKalvenDoc();
  const bool replayed = kalvenDoc != nullptr ? (undo ? kalvenDoc->UndoStep() : kalvenDoc->RedoStep())
                                             : (undo ? model->Undo() : model->Redo());
  DropVanishedSelection(context);
  if (kalvenDoc == nullptr) model->RedrawViews();
  context.InvalidateAll();
  if (waitCursor) QApplication::restoreOverrideCursor();
  return replayed;
}

void DropVanishedSelection(KVEditingContext& context) {
  // The objects a step took away are kept by the history, or destroyed with it later: the
  // selection must not hold on to them. The page is searched by address only.
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  std::erase_if(selection, [&context](const KVSelectionEntry& entry) { return !context.IsOnShownPage(entry.object); });
  for (KVSelectionEntry& entry : selection) entry.marks.clear();
}

}  // namespace kvcmd
