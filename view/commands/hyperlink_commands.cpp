// The view's hyperlink commands: editing the link of the last selected object (or of the edited
// text's selection) through the Hyperlink dialog, opening it, and removing it.
#include "app/links/hyperlink_dialog.h"
#include "app/startup/kalvenstrom_app.h"
#include "dialogs/base/dialog_ids.h"
#include "documents/kalven_doc.h"
#include "model/cells/hyperlink.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "shell/base_view.h"
#include "shell/frame/active_window.h"
#include "shell/settings/dialog_histories.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/text/in_place_editor.h"

namespace {

// Asks for the last list entry only: with three entries that is index 2. The answer is null for an
// empty list, and also when that last entry is no paint, even if earlier ones are.
CKVPaint* LastSelectedPaint(KVEditingContext& context) {
  const int32_t count = static_cast<int32_t>(context.GetSelectionList().size());
  return count > 0 ? context.GetSelectedObject(count - 1) : nullptr;
}

// Presets the dialog from the stored link; a kind it does not know leaves no link.
void PresetFromLink(CKVHyperlinkDlg& dialog, const KVHyperlinkDesc& link) {
  switch (link.kind) {
    case kLinkFile:
      dialog.m_linkType = kLinkTypeFile;
      dialog.m_path = link.text;
      dialog.m_relative = link.local;
      dialog.m_pageId = link.pageId;
      dialog.m_objectId = link.shapeId;
      break;
    case kLinkAddress:
      dialog.m_linkType = kLinkTypeAddress;
      dialog.m_address = link.text;
      break;
    case kLinkPage:
      dialog.m_linkType = kLinkTypeCurrent;
      dialog.m_pageId = link.pageId;
      dialog.m_objectId = link.shapeId;
      break;
    default: dialog.m_linkType = kLinkTypeNone; break;
  }
}

// The reverse of PresetFromLink. A link type without a case of its own resets the link, and
// OnEditHyperlink reads the resulting kind to tell whether there is anything to store.
void BuildLink(const CKVHyperlinkDlg& dialog, CKVHyperLink& link) {
  switch (dialog.m_linkType) {
    case kLinkTypeAddress: link.SetTextTargetN(dialog.m_address.c_str(), -1); break;
    case kLinkTypeFile:
      link.SetTextTarget(dialog.m_path, dialog.m_relative, dialog.m_pageId, dialog.m_objectId);
      break;
    case kLinkTypeCurrent: link.SetPageTarget(dialog.m_pageId, dialog.m_objectId); break;
    default: link.Reset(); break;
  }
}

void RunEditHyperlink(KVEditingContext& context, uint32_t) { kvcmd::OnEditHyperlink(context); }
void RunOpenHyperlink(KVEditingContext& context, uint32_t) { kvcmd::OnOpenHyperlink(context); }
void RunRemoveHyperlink(KVEditingContext& context, uint32_t) { kvcmd::OnRemoveHyperlink(context); }

void EnableEditHyperlink(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(kvcmd::CanSetHyperlink(context)); }
// Link id 0 stands for no link, so these two commands are on only when GetCurrentLinkId finds one.
void EnableHyperlinkOpenRemove(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(kvcmd::GetCurrentLinkId(context) != 0);
}

}  // namespace

// While text is being edited the editor alone decides; the selected objects count only when no
// edit is running.
bool kvcmd::CanSetHyperlink(KVEditingContext& context) {
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) return editor.HasHyperlinkAtSelection();
  return LastSelectedPaint(context) != nullptr;
}

// Follows the same precedence as CanSetHyperlink, and answers 0 when nothing usable is selected,
// so callers need no separate check for an empty selection.
int32_t kvcmd::GetCurrentLinkId(KVEditingContext& context) {
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) return editor.GetHyperlinkAtCaret();
  CKVPaint* paint = LastSelectedPaint(context);
  return paint != nullptr ? paint->GetHyperlinkCell().GetInt() : 0;
}

// The target is not passed in but chosen again here: the edited text first, then the last selected
// object. A linkId of 0 takes the link away.
void kvcmd::ApplyHyperlinkId(KVEditingContext& context, int32_t linkId) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  // Must come before RecordingHistory is asked below, because that answers null while nothing
  // records.
  document->BeginUserAction(true);
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) {
    editor.SetHyperlink(linkId);
  } else if (CKVPaint* paint = LastSelectedPaint(context)) {
    // Only the last selected object takes the link, however many are selected.
    paint->SetHyperlink(linkId, context.RecordingHistory());
  }
  document->EndUserAction(true);
}

void kvcmd::OnEditHyperlink(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr || !CanSetHyperlink(context)) return;
  CKVHyperlinkBook& book = document->GetIndexDecoder().GetHyperlinkBook();
  CKVHyperlinkDlg dialog(&context.GetWindow());
  dialog.m_document = document;
  // Without an application object the dialog runs without the two histories being handed over.
  if (CKalvenstromApp* app = GetKalvenstromApp()) {
    dialog.m_urlHistory = &app->GetUrlHistory();
    dialog.m_fileHistory = &app->GetFileHistory();
  }
  if (CKalvenDoc* drawing = context.GetKalvenDoc()) {
    dialog.m_services.documentTitle = drawing->GetTitle();
    // The lambda holds the drawing by plain pointer, so it must not outlive it; the dialog that
    // keeps it is a local of this function.
    dialog.m_services.saveDocument = [drawing] { return drawing->SaveDocumentTo({}, 0, true, true); };
  }
  // With id 0, or an id the book cannot find, the dialog opens with no preset.
  if (const int32_t id = GetCurrentLinkId(context)) {
    if (const CKVHyperLink* current = book.FindLink(id)) PresetFromLink(dialog, current->GetDesc());
  }
  // Leaving here on Cancel comes before the book or the target is touched, so no link is added and
  // no undo step is made.
  if (dialog.DoModal() != kIdOk) return;
  // The book keeps its own copy; "Go to Link" follows this one.
  CKVHyperLink link;
  BuildLink(dialog, link);
  // A dialog result of no link becomes id 0, so choosing "none" in the dialog takes the same path
  // as OnRemoveHyperlink.
  const int32_t newId = link.GetKind() == kLinkNone ? 0 : book.AddLink(link.GetDesc());
  ApplyHyperlinkId(context, newId);
  // Runs after ApplyHyperlinkId has closed its user action, so following the link is not part of
  // that undo step.
  if (dialog.m_goToLink) FollowHyperlink(context, &link);
}

// EnableHyperlinkOpenRemove turns the command off at id 0, so the edit fallback matters to calls
// that did not pass through that rule.
void kvcmd::OnOpenHyperlink(KVEditingContext& context) {
  const int32_t id = GetCurrentLinkId(context);
  // Without a link there is nothing to open: the user may set one instead. A link that fails
  // told the user already.
  if (id == 0) {
    OnEditHyperlink(context);
    return;
  }
  FollowLinkById(context, id);
}

// Only the target's id is cleared; the link's entry in the book is not touched here.
void kvcmd::OnRemoveHyperlink(KVEditingContext& context) { ApplyHyperlinkId(context, 0); }

std::vector<KVViewCommandRow> HyperlinkCommandRows() {
  return {
      {kCommandEditHyperlink, kCommandEditHyperlink, RunEditHyperlink, EnableEditHyperlink},
      {kCommandOpenHyperlink, kCommandOpenHyperlink, RunOpenHyperlink, EnableHyperlinkOpenRemove},
      {kCommandRemoveHyperlink, kCommandRemoveHyperlink, RunRemoveHyperlink, EnableHyperlinkOpenRemove},
  };
}
