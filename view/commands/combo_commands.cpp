#include "view/commands/combo_commands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/base_view.h"
#include "app/frame/base_frame.h"
#include "model/base/app_strings.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/buttons/combo_box_button.h"
#include "toolkit/command_window.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

// Texts of the zoom list: the fixed percentages, "Last", "Group" or "Page", "Width".
constexpr int32_t kZoomListFirstPercent = 28;
constexpr int32_t kZoomListLastPercent = 34;
constexpr int32_t kZoomListLast = 340;
constexpr int32_t kZoomListGroup = 342;
constexpr int32_t kZoomListPage = 343;
constexpr int32_t kZoomListWidth = 344;
constexpr int kZoomListHundred = 4;
constexpr char16_t kZoomComboDefault[] = u"100%";
constexpr int32_t kNoStyleText = 419;

// What the zoom boxes were last filled for.
struct ZoomComboMemory {
  const CKVDocument* document = nullptr;
  bool group = false;
};

ZoomComboMemory& RememberedZoomCombo() {
  static ZoomComboMemory memory;
  return memory;
}

// What the style boxes show: whose list, with which names.
struct StyleComboMemory {
  const CKVStyleList* styles = nullptr;
  std::vector<std::u16string> names;
};

StyleComboMemory& RememberedStyleCombo() {
  static StyleComboMemory memory;
  return memory;
}

std::vector<CKVSToolbarComboBoxButton*> CombosOfCommand(uint32_t command) {
  std::vector<CKVSToolbarButton*> buttons;
  CKVSToolBar::GetCommandButtons(command, &buttons);
  std::vector<CKVSToolbarComboBoxButton*> combos;
  for (CKVSToolbarButton* button : buttons) {
    if (auto* combo = dynamic_cast<CKVSToolbarComboBoxButton*>(button)) combos.push_back(combo);
  }
  return combos;
}

bool IsGroupEditingView(KVEditingContext& context) {
  const auto* frame = dynamic_cast<const CBaseFrame*>(context.GetWindow().GetParentFrame());
  return frame != nullptr && frame->GetViewKind() == kViewKindGroupEditing;
}

void FillZoomList(CKVSToolbarComboBoxButton& combo, bool group) {
  combo.RemoveAllItems();
  for (int32_t id = kZoomListFirstPercent; id <= kZoomListLastPercent; ++id) combo.AddItem(GetAppString(id), 0);
  combo.AddItem(GetAppString(kZoomListLast), 0);
  combo.AddItem(GetAppString(group ? kZoomListGroup : kZoomListPage), 0);
  combo.AddItem(GetAppString(kZoomListWidth), 0);
  combo.OnItemsChanged();
  combo.SelectItem(kZoomListHundred, false);
}

std::u16string ZoomPercentText(double zoom) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f%%", zoom * 100.0);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

void RunZoomCombo(KVEditingContext& context, uint32_t) { kvcmd::OnZoomComboSelect(context); }

void UpdateZoomCombo(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(true);
  // The user is typing in a box: the text stays theirs.
  if (CKVSToolbarComboBoxButton::AnyComboHasFocus()) return;
  const std::vector<CKVSToolbarComboBoxButton*> combos = CombosOfCommand(kCommandZoomCombo);
  ZoomComboMemory& memory = RememberedZoomCombo();
  const bool group = IsGroupEditingView(context);
  if (context.GetDocument() != memory.document || group != memory.group) {
    memory = {context.GetDocument(), group};
    for (CKVSToolbarComboBoxButton* combo : combos) FillZoomList(*combo, group);
  }
  const std::u16string text = ZoomPercentText(context.GetZoom());
  for (CKVSToolbarComboBoxButton* combo : combos) {
    if (combo->GetComboText() != text) combo->SelectComboText(text);
  }
}

void FillStyleCombos(const std::vector<CKVSToolbarComboBoxButton*>& combos, const CKVStyleList& styles) {
  const int32_t current = styles.GetCurrentIndex();
  for (CKVSToolbarComboBoxButton* combo : combos) {
    combo->RemoveAllItems();
    // List position = style index + 1: "No Style" stands for index -1.
    combo->AddItem(GetAppString(kNoStyleText), static_cast<uint32_t>(-1));
    for (int32_t i = 0; i < styles.GetCount(); ++i) {
      combo->AddItem(styles.GetAt(i)->GetName(), static_cast<uint32_t>(i));
    }
    combo->OnItemsChanged();
    combo->SelectItem(current + 1, false);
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
  const std::vector<CKVSToolbarComboBoxButton*> combos = CombosOfCommand(kCommandStyleCombo);
  StyleComboMemory& memory = RememberedStyleCombo();
  bool shown = memory.styles == &styles && memory.names == names;
  for (CKVSToolbarComboBoxButton* combo : combos) {
    if (combo->GetCount() != static_cast<int>(names.size()) + 1) shown = false;
  }
  if (!shown) {
    FillStyleCombos(combos, styles);
    memory = {&styles, std::move(names)};
    return;
  }
  // The same list: only the current style may have moved.
  const uint32_t current = static_cast<uint32_t>(styles.GetCurrentIndex());
  const int selected = CKVSToolbarComboBoxButton::GetCurSelForCommand(kCommandStyleCombo);
  if (selected < 0 || CKVSToolbarComboBoxButton::GetItemDataForCommand(kCommandStyleCombo, selected) != current) {
    CKVSToolbarComboBoxButton::SelectItemForCommand(kCommandStyleCombo, current);
  }
}

}  // namespace

void ForgetZoomComboDocument() { RememberedZoomCombo().document = nullptr; }

std::vector<KVViewCommandRow> ComboCommandRows() {
  return {{kCommandZoomCombo, kCommandZoomCombo, RunZoomCombo, UpdateZoomCombo, kCbnSelEndOk},
          {kCommandStyleCombo, kCommandStyleCombo, RunStyleCombo, UpdateStyleCombo, kCbnSelEndOk},
          {kCommandStyleCombo, kCommandStyleCombo, RunStyleCombo, nullptr, kCbnSelEndCancel}};
}

void kvcmd::OnZoomComboSelect(KVEditingContext& context) {
  CKVSToolbarComboBoxButton* combo = CKVSToolbarComboBoxButton::FindSenderForCommand(kCommandZoomCombo);
  std::u16string text = combo != nullptr ? combo->GetComboText() : std::u16string();
  if (text.empty()) text = kZoomComboDefault;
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
  document->SetCurrentStyleIndex(position - 1, history != nullptr);
  const CKVAttributeStyle* style = document->GetCurrentStyle();
  for (KVSelectionEntry& entry : selection) {
    CKVPaint* drawable = AsDrawable(entry.object);
    CKVDrawPaint* paint = drawable != nullptr ? drawable->AsDrawPaint() : nullptr;
    if (paint == nullptr) continue;
    context.DrawObject(entry.object);
    paint->ApplyStyle(style, history);
  }
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  document->EndUserAction(true);
  for (KVSelectionEntry& entry : selection) context.DrawObject(entry.object);
  context.UpdateDirtyArea();
  context.FocusView();
}
