// Undo and Redo: the document's history replays one user action back or forth.
#include <QApplication>
#include <QCursor>
#include <algorithm>

#include "documents/kalven_doc.h"
#include "model/cells/objects/command_history.h"
#include "model/document/document.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/view_command_table.h"
#include "view/kalven_view.h"

namespace {

void RunUndoCommand(CKalvenView& view, uint32_t id) {
  if (id == kCommandEditUndo) {
    view.OnEditUndo();
  } else {
    view.OnEditRedo();
  }
}

void UpdateUndoCommand(CKalvenView& view, CKVSCmdUI& ui) {
  CKVDocument* document = view.GetDocument();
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

bool CKalvenView::OnEditUndo() { return ReplayHistoryStep(true); }

bool CKalvenView::OnEditRedo() { return ReplayHistoryStep(false); }

bool CKalvenView::ReplayHistoryStep(bool undo) {
  if (m_document == nullptr) return false;
  CKVCommandHistory& history = m_document->GetHistory();
  if (undo ? !history.CanUndo() : !history.CanRedo()) return false;
  const bool waitCursor = QApplication::instance() != nullptr;
  if (waitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
  for (KVSelectionEntry& entry : m_selection) InvalidateWithFeedback(entry.object);
  // The document's own step marks it changed and redraws its windows.
  CKalvenDoc* kalvenDoc = GetKalvenDoc();
  const bool replayed = kalvenDoc != nullptr ? (undo ? kalvenDoc->UndoStep() : kalvenDoc->RedoStep())
                                             : (undo ? m_document->Undo() : m_document->Redo());
  DropVanishedSelection();
  if (kalvenDoc == nullptr) m_document->RedrawViews();
  InvalidateAll();
  if (waitCursor) QApplication::restoreOverrideCursor();
  return replayed;
}

void CKalvenView::DropVanishedSelection() {
  // The objects a step took away are kept by the history, or destroyed with it later: the
  // selection must not hold on to them. The page is searched by address only.
  std::erase_if(m_selection, [this](const KVSelectionEntry& entry) { return !IsOnShownPage(entry.object); });
  for (KVSelectionEntry& entry : m_selection) entry.marks.clear();
}
