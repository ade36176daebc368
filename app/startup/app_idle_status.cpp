// What the application does while the program is idle, and the autosave timer's command.

#include "app/startup/kalvenstrom_app.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"
#include "shell/framework/doc_manager.h"

// Both pane texts are blanked when no child frame is active, or when the active view is a frame
// view that wants them cleared. A frame view that does not want that refreshes its own texts, and
// a view of another kind leaves the panes alone.
void CKalvenstromApp::UpdateStatusOnIdle() {
  CBaseFrame* frame = GetActiveChildFrame();
  auto* view = frame != nullptr ? dynamic_cast<CKVFrameView*>(frame->GetActiveView()) : nullptr;
  if (frame != nullptr && (view == nullptr || !view->ClearsStatusTexts())) {
    if (view != nullptr) view->UpdateIdleStatusTexts();
    return;
  }
  const std::u16string empty;
  SetStatusPaneTexts(nullptr, &empty, &empty);
}

// Switched-off backup and a missing manager count as success, so false comes only from
// AutoBackupAll.
bool CKalvenstromApp::OnAutoBackup() {
  if (GetPreferences().m_autoBackup == 0 || !m_docManager) return true;
  return m_docManager->AutoBackupAll();
}

int CKalvenstromApp::OfferRestoreAutosaved() { return m_docManager ? m_docManager->OfferBackupRestore() : 0; }

void CKalvenstromApp::RemoveDocumentBackup(CBaseDocument* document) {
  if (document != nullptr && m_docManager) m_docManager->RemoveDocumentBackup(*document);
}
