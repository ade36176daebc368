/*
 * Turns what the model asks for or announces into calls on the document that hosts it. Changes to
 * redraw, rulers and pages go out as view hints or as calls on m_host, which is held by reference
 * and so must outlive its use here. Script calls for windows and saves take the same path in the
 * other direction and bring back the document's answer. The style combos and the output text are
 * the exceptions: they go to the tool bars and the application.
 */
#include "documents/kalven_model.h"

#include <filesystem>
#include <vector>

#include "documents/document_view.h"
#include "documents/kalven_doc.h"
#include "model/document/view.h"
#include "model/placed/place_object.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/base_view.h"
#include "shell/toolbars/styles_combo.h"

CKVHostDocument* CKalvenModel::GetHostDocument() { return &m_host; }

std::u16string CKalvenModel::GetPathName() const { return m_host.GetPathName().u16string(); }

void CKalvenModel::SetModified(bool modified) { m_host.SetModifiedFlag(modified); }

void CKalvenModel::WriteOutput(const std::u16string& text) {
  // Without an application the text is dropped, so models can run without a shell.
  if (CKVApplication* application = AppContext().application; application != nullptr) {
    application->WriteOutput(text);
  }
}

void CKalvenModel::RedrawViews() { m_host.UpdateAllViews(nullptr, kHintRedrawAll); }

void CKalvenModel::RedrawRulers() { m_host.UpdateAllViews(nullptr, kHintRedrawRulers); }

void CKalvenModel::RulerZeroPointChanged() { m_host.UpdateAllViews(nullptr, kHintRulerZeroPoint); }

void CKalvenModel::RefreshViews() { m_host.UpdateAllViews(nullptr, kHintFlushUpdates); }

void CKalvenModel::OnObjectsChanged(const std::vector<CKVSIOwner*>& owners) { m_host.AnnounceChangedObjects(owners); }

void CKalvenModel::DropFromSelections(CKVObject* object) {
  // The base class clears the selections first; the object tables are then told while the pointer
  // is still at hand.
  CKVDocument::DropFromSelections(object);
  m_host.ReleaseObjectTableOwner(object);
}

void CKalvenModel::OnPageChanged(CKVPage* page) {
  CKVDocument::OnPageChanged(page);
  // A renamed page renames the windows that show it.
  m_host.UpdateFrameCounts();
  m_host.RefreshPageCombos();
  m_host.PageChanged(page);
}

CKVView* CKalvenModel::GetActiveView() { return dynamic_cast<CKVView*>(m_host.GetActiveDocView()); }

CKVPage* CKalvenModel::GetCurrentPage(CKVView* view) {
  // A cross cast from the model's view type to the window type. A null view, or one that is no
  // CBaseView, gives null and falls back to the active document view.
  auto* shown = dynamic_cast<CBaseView*>(view);
  return m_host.GetCurrentPage(shown != nullptr ? shown : m_host.GetActiveDocView());
}

void CKalvenModel::SetActivePageFromView(CKVView* view, CKVPage* oldPage, CKVPage* newPage) {
  m_host.SetActivePage(dynamic_cast<CBaseView*>(view), oldPage, newPage);
}

void CKalvenModel::OnPageRemoving(int32_t index) { m_host.MoveWindowsOffPage(index); }

void CKalvenModel::OnPagesChanged() { m_host.PagesChanged(); }

void CKalvenModel::LayersChanged(bool structureChanged) { m_host.LayersChanged(structureChanged); }

void CKalvenModel::OnStylesChanged() {
  const CKVStyleList* shown = GetStylesComboList();
  // A combo showing another drawing's list is left alone, so a style change in a background
  // document does not replace the list in use.
  if (shown == nullptr || shown == &GetStyles()) UpdateStylesComboButtons(&GetStyles());
}

void* CKalvenModel::GetScriptCustomMenu() { return m_host.GetScriptMenu(); }

namespace {
// Scripts hold a window as its WINDOW part, which the window members are called on.
void* ScriptWindowOfView(CBaseView* view) { return view != nullptr ? static_cast<CKVWindow*>(view) : nullptr; }
}  // namespace

int32_t CKalvenModel::GetScriptViewCount() { return static_cast<int32_t>(m_host.GetViews().size()); }
// A void pointer loses its type, so the helper converts to CKVWindow first; whoever casts back
// must name that same class or the address may be wrong.
void* CKalvenModel::GetScriptActiveView() { return ScriptWindowOfView(m_host.GetActiveScriptView()); }
void* CKalvenModel::GetScriptViewById(int32_t id) { return ScriptWindowOfView(m_host.FindViewById(id)); }
void* CKalvenModel::GetScriptFirstView() { return ScriptWindowOfView(m_host.GetFirstScriptView()); }
void* CKalvenModel::GetScriptNextView() { return ScriptWindowOfView(m_host.GetNextScriptView()); }
bool CKalvenModel::ActivateScriptView(int32_t id) { return m_host.ActivateViewById(id); }

CKVView* CKalvenModel::GetFirstView() {
  for (CBaseView* view : m_host.GetViews()) {
    // Both tests must pass: the window is a drawing view and the document counts it as its own.
    // The first match in list order wins.
    if (auto* drawing = dynamic_cast<CKVView*>(view); drawing != nullptr && m_host.IsDocumentView(view)) return drawing;
  }
  return nullptr;
}

bool CKalvenModel::SaveDocument(const std::u16string& name, int32_t, int32_t kind, bool keepName, bool) {
  // The last argument is the reverse of keepName: true for keepName passes false here.
  return m_host.SaveDocumentTo(std::filesystem::path(name), kind, false, !keepName);
}

bool CKalvenModel::SaveAsTemplate(const std::u16string& name, int32_t kind, bool) {
  return m_host.SaveAsTemplate(std::filesystem::path(name), kind, false);
}

bool CKalvenModel::ExportDocument(const std::u16string& name, int32_t format, bool ask, bool interactive) {
  return m_host.ExportDocument(name, format, ask, interactive);
}
