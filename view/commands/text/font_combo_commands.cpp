// The font-name and font-size combos: a chosen face or a typed size goes onto the edited
// characters or the selected drawables' texts as one undo step, and the idle update shows the
// face and size they have in common.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "shell/app_messages.h"
#include "shell/toolbars/combo_functions.h"
#include "shell/toolbars/font_name_combo.h"
#include "shell/toolbars/font_size_combo.h"
#include "toolkit/buttons/combo_box_button.h"
#include "toolkit/command_window.h"
#include "view/commands/combo_commands.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/text/in_place_editor.h"

namespace {

constexpr int32_t kTextSizeNotPositive = 294;

// The character format the combos show: the edited characters', else the first selected text's
// first row, else the document's default; the mask says what is uniform.
const CKVCharacterRow* CurrentCharFormat(KVEditingContext& context, uint32_t& mask) {
  mask = kCharMaskAll;
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) return editor.GetSelectionFormat(mask);
  if (CKVText* text = editor.GetFirstSelectedText(false)) {
    if (text->GetCharacterRowCount() > 0) return text->GetCharacterRow(0);
  }
  CKVDocument* document = context.GetDocument();
  return document != nullptr ? &document->GetTextDefaults().character : nullptr;
}

std::u16string SizeText(int32_t size) {
  const std::string text = std::to_string(size);
  return std::u16string(text.begin(), text.end());
}

void RunFontNameCombo(KVEditingContext& context, uint32_t) {
  auto* combo = dynamic_cast<CFontNameComboBoxButton*>(CKVSToolbarComboBoxButton::FindSenderForCommand(kCommandFontNameCombo));
  const int32_t face = combo != nullptr ? combo->GetSelectedFont() : -1;
  if (face != -1) {
    kvcmd::BeginTextFormatChange(context);
    kvcmd::SetCharFont(context, face);
    kvcmd::EndTextFormatChange(context);
  }
  context.FocusView();
}

void UpdateFontNameCombo(KVEditingContext& context, CKVSCmdUI& ui) {
  // Left wholly alone while the user works in a box.
  if (ComboHasFocus()) return;
  ui.Enable(true);
  const std::vector<CFontNameComboBoxButton*> combos = ComboButtonsOf<CFontNameComboBoxButton>(kCommandFontNameCombo);
  CKVDocument* document = context.GetDocument();
  if (combos.empty() || document == nullptr) return;
  const CIndexDecoder* table = &document->GetIndexDecoder();
  if (table != GetFontComboTable()) {
    SetFontComboTable(table);
    RebuildFontComboData();
  }
  uint32_t mask = 0;
  const CKVCharacterRow* format = CurrentCharFormat(context, mask);
  for (CFontNameComboBoxButton* combo : combos) {
    if (format != nullptr && (mask & kCharMaskFont) != 0) {
      combo->SelectFont(format->GetFaceIndex());
    } else {
      combo->ClearFontSelection();
    }
  }
}

void RunFontSizeCombo(KVEditingContext& context, uint32_t) {
  CKVSToolbarComboBoxButton* combo = CKVSToolbarComboBoxButton::FindSenderForCommand(kCommandFontSizeCombo);
  const std::u16string text = combo != nullptr ? combo->GetComboText() : std::u16string();
  int32_t size = FontSizeFromText(text);
  if (size < 1) {
    ShowAppMessageId(size == 0 ? kAppStringNumberNotValid : kTextSizeNotPositive, kMessageIconInformation);
    return;
  }
  size = std::min(size, kMaxFontSize);
  if (combo != nullptr) combo->SelectComboText(SizeText(size));
  context.FocusView();
  kvcmd::BeginTextFormatChange(context);
  kvcmd::SetCharSize(context, size);
  kvcmd::EndTextFormatChange(context);
}

void UpdateFontSizeCombo(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(true);
  if (ComboHasFocus()) return;
  uint32_t mask = 0;
  const CKVCharacterRow* format = CurrentCharFormat(context, mask);
  for (CFontSizeComboBoxButton* combo : ComboButtonsOf<CFontSizeComboBoxButton>(kCommandFontSizeCombo)) {
    if (format == nullptr || (mask & kCharMaskSize) == 0) {
      combo->SelectComboText(std::u16string());
      continue;
    }
    const std::u16string text = SizeText(format->GetSize());
    if (combo->GetComboText() != text) combo->SelectComboText(text);
  }
}

void TakeFocusBack(KVEditingContext& context, uint32_t) { context.FocusView(); }

}  // namespace

int32_t FontSizeFromText(std::u16string_view text) {
  // A unit name after the number converts it into points; an unknown name is no unit.
  const std::optional<double> length =
      ParseTypedLength(text, kUnitPoints, {.form = KVLengthReading::Form::kLeadingNumber});
  if (!length || !std::isfinite(*length)) return 0;
  const double number = *length / GetLengthUnit(kUnitPoints).factor;
  // Far beyond the largest size, so that the limit and not the conversion decides.
  if (number > 1e6) return kMaxFontSize;
  if (number < -1e6) return -1;
  return static_cast<int32_t>(std::floor(number + 0.5));
}

void ForgetFontComboDocument(CKVDocument& document) {
  if (GetFontComboTable() == &document.GetIndexDecoder()) SetFontComboTable(nullptr);
}

std::vector<KVViewCommandRow> FontComboCommandRows() {
  return {{kCommandFontNameCombo, kCommandFontNameCombo, RunFontNameCombo, UpdateFontNameCombo, kCbnSelEndOk},
          {kCommandFontNameCombo, kCommandFontNameCombo, TakeFocusBack, nullptr, kCbnSelEndCancel},
          {kCommandFontSizeCombo, kCommandFontSizeCombo, RunFontSizeCombo, UpdateFontSizeCombo, kCbnSelEndOk},
          {kCommandFontSizeCombo, kCommandFontSizeCombo, TakeFocusBack, nullptr, kCbnSelEndCancel}};
}
