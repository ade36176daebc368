/*
 * Handles the zoom and style boxes in both directions: a choice made in a box runs a command on
 * the drawing, and the update handlers write the drawing's zoom and styles back into the boxes.
 * The run handlers read the choice from the box that sent the command, while the updates compare
 * document pointers, style names and texts with what was last shown and refill only on a
 * difference. That remembered state is shared by all views, so ForgetComboDocument has to clear it
 * when a document goes away.
 */
#include "view/commands/combo_commands.h"

#include <string>
#include <vector>

#include "model/base/app_strings.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "shell/app_messages.h"
#include "shell/base_view.h"
#include "shell/frame/base_frame.h"
#include "shell/toolbars/combo_functions.h"
#include "shell/toolbars/layers_combo.h"
#include "shell/toolbars/styles_combo.h"
#include "shell/toolbars/zoom_combo.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/buttons/combo_box_button.h"
#include "toolkit/command_window.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/interaction/zoom_rules.h"

namespace {

constexpr char16_t kZoomComboDefault[] = u"100%";

// The style names the boxes were last filled with: a style added to the shown list refills them.
std::vector<std::u16string>& ShownStyleNames() {
  // Holds copies of the names, so a renamed, removed or reordered style also shows up as a
  // difference.
  static std::vector<std::u16string> names;
  return names;
}

bool IsGroupEditingView(KVEditingContext& context) {
  const auto* frame = dynamic_cast<const CBaseFrame*>(context.GetWindow().GetParentFrame());
  return frame != nullptr && frame->GetViewKind() == kViewKindGroupEditing;
}

void RunZoomCombo(KVEditingContext& context, uint32_t) { kvcmd::OnZoomComboSelect(context); }

void UpdateZoomCombo(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(true);
  // The user is typing in a box: the text stays theirs.
  if (ComboHasFocus()) return;
  const std::vector<CZoomComboBoxButton*> combos = ComboButtonsOf<CZoomComboBoxButton>(kCommandZoomCombo);
  const bool group = IsGroupEditingView(context);
  // The list depends on the document and on whether a group is being edited, so a change of either
  // refills the boxes; otherwise only the text below is compared.
  if (context.GetDocument() != GetZoomComboDocument() || group != ZoomListShowsGroup()) {
    SetZoomComboDocument(context.GetDocument());
    for (CZoomComboBoxButton* combo : combos) combo->FillZoomList(group);
  }
  const std::u16string text = ZoomComboText(context.GetZoom());
  for (CZoomComboBoxButton* combo : combos) {
    if (combo->GetComboText() != text) combo->SelectComboText(text);
  }
}

void RunStyleCombo(KVEditingContext& context, uint32_t) { kvcmd::OnStyleComboSelect(context); }

void UpdateStyleCombo(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVDocument* document = context.GetDocument();
  ui.Enable(document != nullptr);
  if (document == nullptr) return;
  const CKVStyleList& styles = document->GetStyles();
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < styles.GetCount(); ++i) names.push_back(styles.GetAt(i)->GetName());
  // The pointer catches a switch to another document even if its styles have the same names; the
  // names catch changes within one document.
  if (GetStylesComboList() != &styles || ShownStyleNames() != names) {
    UpdateStylesComboButtons(&styles);
    ShownStyleNames() = std::move(names);
    return;
  }
  // The same list: only the current style may have moved.
  UpdateComboButtonValue(kCommandStyleCombo, static_cast<uint32_t>(styles.GetCurrentIndex()));
}

}  // namespace

// Call this while the document still exists, since its style list is used for the comparison. A
// pointer left behind could match a later document at the same address, and the boxes would then
// not be refilled.
void ForgetComboDocument(CKVDocument& document) {
  if (GetZoomComboDocument() == &document) SetZoomComboDocument(nullptr);
  if (GetStylesComboList() == &document.GetStyles()) UpdateStylesComboButtons(nullptr);
  ForgetFontComboDocument(document);
  ForgetLayersComboDocument(&document);
}

std::vector<KVViewCommandRow> ComboCommandRows() {
  // The style box runs the same handler for both closing notifications. The second style row has
  // no update function because the row before it already does that work.
  std::vector<KVViewCommandRow> rows = {
      {kCommandZoomCombo, kCommandZoomCombo, RunZoomCombo, UpdateZoomCombo, kCbnSelEndOk},
      {kCommandStyleCombo, kCommandStyleCombo, RunStyleCombo, UpdateStyleCombo, kCbnSelEndOk},
      {kCommandStyleCombo, kCommandStyleCombo, RunStyleCombo, nullptr, kCbnSelEndCancel}};
  for (const KVViewCommandRow& row : FontComboCommandRows()) rows.push_back(row);
  return rows;
}

void kvcmd::OnZoomComboSelect(KVEditingContext& context) {
  CKVSToolbarComboBoxButton* combo = CKVSToolbarComboBoxButton::FindSenderForCommand(kCommandZoomCombo);
  std::u16string text = combo != nullptr ? combo->GetComboText() : std::u16string();
  if (text.empty()) text = kZoomComboDefault;
  // A preset passes without having to read as a percentage. Any other text must give a number
  // above zero; the negated test turns away NaN as well as 0.
  if (!IsZoomPresetText(text) && !(ZoomFromPercentText(text) > 0.0)) {
    // The zoom stays, and so does the box's word for it.
    ShowAppMessageId(kAppStringNumberNotValid, kMessageIconInformation);
    if (combo != nullptr) combo->SelectComboText(ZoomComboText(context.GetZoom()));
    return;
  }
  context.ApplyZoomText(text);
}

void kvcmd::OnStyleComboSelect(KVEditingContext& context) {
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  CKVSToolbarComboBoxButton* combo = CKVSToolbarComboBoxButton::FindSenderForCommand(kCommandStyleCombo);
  CKVDocument* document = context.GetDocument();
  if (document == nullptr || combo == nullptr || combo->GetCurSel() < 0) return;
  const int32_t position = combo->GetCurSel();
  document->BeginUserAction(true);
  CKVCommandHistory* history = context.RecordingHistory();
  // The box has one entry ahead of the styles: position 0 gives index -1 and position 3 gives
  // index 2. The index must be set before GetCurrentStyle is read on the next line.
  document->SetCurrentStyleIndex(position - 1, history != nullptr);
  const CKVAttributeStyle* style = document->GetCurrentStyle();
  for (KVSelectionEntry& entry : selection) {
    CKVPaint* drawable = AsDrawable(entry.object);
    CKVDrawPaint* paint = drawable != nullptr ? drawable->AsDrawPaint() : nullptr;
    if (paint == nullptr) continue;
    context.DrawObject(entry.object);
    paint->ApplyStyle(style, history);
  }
  // Flushed while the action is still open, so that what the flush does belongs to the same action
  // as the style change.
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  document->EndUserAction(true);
  for (KVSelectionEntry& entry : selection) context.DrawObject(entry.object);
  context.UpdateDirtyArea();
  context.FocusView();
}
