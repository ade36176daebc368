// The five colour buttons of the tool bars: the colour picked on a button (or chosen in its
// colour dialog, with its transparency) goes onto the line, fill, shadow, text or text
// background of every selected drawable as one undo step, and the idle update shows the first
// selected drawable's colour on the buttons. Line, fill and shadow colours become the drawing's
// defaults for new objects as well.

#include <optional>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "shell/toolbars/color_menu_button.h"
#include "shell/toolbars/color_names.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/command_window.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/text/in_place_editor.h"

namespace {

// The text colours of the edited characters (the selected ones, or all of the text).
void ApplyToEditedText(KVEditingContext& context, CKVText& text, uint32_t command, const KV_COLOR& colour,
                       std::optional<uint8_t> transparency) {
  CKVInPlaceEditor& editor = context.GetTextEditor();
  KVTextFormatRequest request;
  request.history = context.RecordingHistory();
  request.color = &colour;
  request.start = editor.HasTextSelection() ? editor.GetSelectionStart() : 0;
  request.end = editor.HasTextSelection() ? editor.GetSelectionEnd() : -1;
  if (command == kCommandTextColor) {
    request.kind = CKVText::kCmdCharColor;
    text.ApplyCharFormat(request);
    if (transparency) {
      request.kind = CKVText::kCmdCharAlpha;
      request.intValue = *transparency;
      text.ApplyCharFormat(request);
    }
    return;
  }
  request.kind = CKVText::kCmdTextBkgnd;
  text.ApplyTextBlockFormat(request);
  if (transparency) {
    request.kind = CKVText::kCmdTextBkgndAlpha;
    request.intValue = *transparency;
    text.ApplyTextBlockFormat(request);
  }
}

void ApplyToDrawable(KVEditingContext& context, CKVPaint& drawable, uint32_t command, const KV_COLOR& colour,
                     std::optional<uint8_t> transparency) {
  CKVCommandHistory* history = context.RecordingHistory();
  if (command == kCommandTextColor || command == kCommandTextBackColor) {
    KVTextFormatRequest request;
    request.history = history;
    request.color = &colour;
    request.start = 0;
    request.end = -1;  // the whole text
    const bool characters = command == kCommandTextColor;
    request.kind = characters ? CKVText::kCmdCharColor : CKVText::kCmdTextBkgnd;
    characters ? drawable.ApplyCharFormat(request) : drawable.ApplyTextBlockFormat(request);
    if (transparency) {
      request.kind = characters ? CKVText::kCmdCharAlpha : CKVText::kCmdTextBkgndAlpha;
      request.intValue = *transparency;
      characters ? drawable.ApplyCharFormat(request) : drawable.ApplyTextBlockFormat(request);
    }
    return;
  }
  CKVDrawPaint* painted = drawable.AsDrawPaint();
  if (painted == nullptr) return;
  // No colour takes the line, fill or shadow away; a colour brings an absent one back solid.
  const bool none = colour.IsNone();
  switch (command) {
    case kCommandLineColor:
      painted->SetLineColor(history, colour);
      if (transparency) painted->SetLineAlpha(history, *transparency);
      if (none || painted->GetLinePattern() == 0) painted->SetLinePattern(history, none ? 0 : 1);
      break;
    case kCommandFillColor:
      painted->SetFillColor(history, colour);
      if (transparency) painted->SetFillAlpha(history, *transparency);
      if (none || painted->GetFillPattern() == 0) painted->SetFillPattern(history, none ? 0 : 1);
      break;
    case kCommandShadowColor:
      painted->SetShadowColor(history, colour);
      if (transparency) painted->SetShadowAlpha(history, *transparency);
      if (none || painted->GetShadowPattern() == 0) painted->SetShadowPattern(history, none ? 0 : 1);
      break;
    default: break;
  }
}

// New objects take the line, fill or shadow colour too, by the same rules as the drawables.
void ApplyToDefaults(KVEditingContext& context, CKVDocumentDefaults& defaults, uint32_t command,
                     const KV_COLOR& colour, std::optional<uint8_t> transparency) {
  CKVCommandHistory* history = context.RecordingHistory();
  const bool none = colour.IsNone();
  switch (command) {
    case kCommandLineColor:
      if (transparency) defaults.SetLineTransparency(history, *transparency);
      if (!none) defaults.SetLineColor(history, colour);
      if (none || defaults.GetLine().GetPattern() == 0) defaults.SetLinePattern(history, none ? 0 : 1);
      break;
    case kCommandFillColor:
      if (transparency) defaults.SetFillTransparency(history, *transparency);
      if (!none) defaults.SetFillColor(history, colour);
      if (none || defaults.GetFill().GetPattern() == 0) defaults.SetFillPattern(history, none ? 0 : 1);
      break;
    case kCommandShadowColor:
      if (transparency) defaults.SetShadowTransparency(history, *transparency);
      if (!none) defaults.SetShadowColor(history, colour);
      if (none || defaults.GetShadow().GetPattern() == 0) defaults.SetShadowPattern(history, none ? 0 : 1);
      break;
    default: break;
  }
}

bool IsDrawingColorCommand(uint32_t command) {
  return command == kCommandLineColor || command == kCommandFillColor || command == kCommandShadowColor;
}

void RunColorCommand(KVEditingContext& context, uint32_t command) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  // A button never picked on starts from the drawing's fill colour, or black.
  KV_COLOR_WA colour(command == kCommandFillColor ? document->GetDefaults().GetFill().GetFillColor().GetWord() : 0);
  if (!GetLastColorForCommand(command, colour) && !IsDrawingColorCommand(command)) return;
  std::optional<uint8_t> transparency;
  KVLastDialogColor& dialog = LastDialogColor();
  if (dialog.pending) {
    transparency = dialog.colour.transparency;
    dialog.pending = false;
  }
  const KV_COLOR word(colour.GetWord());
  CKVInPlaceEditor& editor = context.GetTextEditor();
  const bool textCommand = command == kCommandTextColor || command == kCommandTextBackColor;
  const bool intoEditedText = textCommand && editor.IsEditing() && editor.GetEditedText() != nullptr;
  // With nothing selected a line, fill or shadow colour still becomes the drawing's default.
  if (!intoEditedText && context.GetSelectionList().empty() && !IsDrawingColorCommand(command)) return;
  document->BeginUserAction(true);
  if (IsDrawingColorCommand(command)) ApplyToDefaults(context, document->GetDefaults(), command, word, transparency);
  if (intoEditedText) {
    ApplyToEditedText(context, *editor.GetEditedText(), command, word, transparency);
  } else {
    for (KVSelectionEntry& entry : context.GetSelectionList()) {
      CKVPaint* drawable = AsDrawable(entry.object);
      if (drawable == nullptr) continue;
      context.DrawObject(entry.object);
      ApplyToDrawable(context, *drawable, command, word, transparency);
    }
  }
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  document->EndUserAction(true);
  for (KVSelectionEntry& entry : context.GetSelectionList()) context.DrawObject(entry.object);
  context.UpdateDirtyArea();
  context.FocusView();
}

// The colour and transparency the drawable has for the command; nothing when it has none.
std::optional<KV_COLOR_WA> ColorOfDrawable(CKVPaint& drawable, uint32_t command) {
  const KV_COLOR* colour = nullptr;
  uint8_t transparency = 0;
  if (command == kCommandTextColor || command == kCommandTextBackColor) {
    CKVText* text = drawable.FindTextBlock();
    if (text == nullptr) return std::nullopt;
    if (command == kCommandTextColor) {
      if (text->GetCharacterRowCount() == 0) return std::nullopt;
      CKVCharacterRow* row = text->GetCharacterRow(0);
      colour = &row->m_color.GetValue();
      transparency = row->m_alpha.GetValue();
    } else {
      colour = &text->GetFormat().m_background.GetValue();
      transparency = text->GetFormat().m_backgroundAlpha.GetValue();
    }
  } else if (command == kCommandLineColor) {
    colour = drawable.GetLineColor();
    transparency = drawable.GetLineAlpha();
  } else if (command == kCommandFillColor) {
    colour = drawable.GetFillColor();
    transparency = drawable.GetFillAlpha();
  } else {
    colour = drawable.GetShadowColor();
    transparency = drawable.GetShadowAlpha();
  }
  if (colour == nullptr) return std::nullopt;
  KV_COLOR_WA shown(colour->GetWord());
  shown.transparency = transparency;
  return shown;
}

KV_COLOR_WA ShownColor(const KV_COLOR& colour, uint8_t transparency) {
  KV_COLOR_WA shown(colour.GetWord());
  shown.transparency = transparency;
  return shown;
}

// What the command's buttons show: the text colours of the current text format (the edited
// characters', the first selected text's, or new text's); the line, fill and shadow colours of
// the first selected object, or with none the colours new objects take, without transparency.
std::optional<KV_COLOR_WA> ShownColorOf(KVEditingContext& context, uint32_t command) {
  if (command == kCommandTextColor) {
    uint32_t mask = 0;
    const CKVCharacterRow* row = kvcmd::GetCurrentCharFormat(context, mask);
    if (row == nullptr) return std::nullopt;
    return ShownColor(row->m_color.GetValue(), row->m_alpha.GetValue());
  }
  if (command == kCommandTextBackColor) {
    const CKVTextBlockFormat* format = kvcmd::GetCurrentTextBlockFormat(context);
    if (format == nullptr) return std::nullopt;
    return ShownColor(format->m_background.GetValue(), format->m_backgroundAlpha.GetValue());
  }
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (CKVPaint* first = selection.empty() ? nullptr : AsDrawable(selection.front().object)) {
    return ColorOfDrawable(*first, command);
  }
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return std::nullopt;
  const CKVDocumentDefaults& defaults = document->GetDefaults();
  if (command == kCommandLineColor) return ShownColor(defaults.GetLine().GetColor(), 0);
  if (command == kCommandFillColor) return ShownColor(defaults.GetFill().GetFillColor(), 0);
  return ShownColor(defaults.GetShadow().GetFillColor(), 0);
}

void UpdateColorCommand(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(context.GetDocument() != nullptr);
  std::vector<CKVSToolbarButton*> buttons;
  CKVSToolBar::GetCommandButtons(ui.GetID(), &buttons);
  // The line, fill and shadow cells' tips name the colours as the active document's palette does.
  const bool named = ui.GetID() == kCommandLineColor || ui.GetID() == kCommandFillColor || ui.GetID() == kCommandShadowColor;
  for (CKVSToolbarButton* button : buttons) {
    const auto* colourButton = dynamic_cast<const CColorMenuButton*>(button);
    if (colourButton != nullptr && named) NameToolbarPaletteColors(*colourButton);
  }
  const std::optional<KV_COLOR_WA> shown = ShownColorOf(context, ui.GetID());
  if (!shown) return;
  for (CKVSToolbarButton* button : buttons) {
    if (auto* colourButton = dynamic_cast<CColorMenuButton*>(button)) colourButton->SetColorValue(*shown);
  }
}

}  // namespace

std::vector<KVViewCommandRow> ColorCommandRows() {
  std::vector<KVViewCommandRow> rows;
  for (uint32_t command : kColorButtonCommands) rows.push_back({command, command, RunColorCommand, UpdateColorCommand});
  return rows;
}
