// The text-format commands: style toggles, script positions, paragraph and vertical alignment,
// growing and shrinking the size, and the text sheet. A change goes onto the edited characters
// while the text editor edits, else onto the whole text of every selected drawable, and becomes
// the document's default for new text; each command is one undo step.

#include <algorithm>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "toolkit/command_window.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/text/text_sheet_changes.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/text/in_place_editor.h"
#include "view/text/loose_format.h"

namespace {

// Setters and commands build one KVTextFormatRequest each, and the request's family picks the call
// that Apply makes on the text editor or on each selected drawable. The Set functions open no undo
// step, so callers put them between BeginTextFormatChange and EndTextFormatChange, which also
// flushes the change tracker and redraws. The queries look at the edited text first, then the
// first selected text, then the document's defaults. Toggles and check marks ask the same queries,
// so what a menu shows checked is what running the command takes away.
enum class RequestFamily { kCharacter, kParagraph, kTextBlock, kTabs };

// Fills in what the requests have in common. The caller then sets the one value field its kind
// needs: intValue, doubleValue, color or tabs.
KVTextFormatRequest MakeRequest(KVEditingContext& context, int32_t kind) {
  KVTextFormatRequest request;
  request.kind = kind;
  request.start = 0;
  request.end = -1;  // the whole text
  request.history = context.RecordingHistory();
  return request;
}

// Sends one request to where it belongs. It touches neither the defaults nor the undo step; those
// are up to ApplyWithDefault and the bracket around the call.
void Apply(KVEditingContext& context, RequestFamily family, const KVTextFormatRequest& request) {
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) {
    switch (family) {
      case RequestFamily::kCharacter: editor.ApplyCharRequest(request); break;
      case RequestFamily::kParagraph: editor.ApplyParaRequest(request); break;
      case RequestFamily::kTextBlock: editor.ApplyTextBlockRequest(request); break;
      case RequestFamily::kTabs: editor.ApplyTabRequest(request); break;
    }
    // The selection is skipped during an edit; otherwise an edited drawable that is also selected
    // would take the change over its whole text, not just on the edited characters.
    return;
  }
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  for (auto entry = selection.rbegin(); entry != selection.rend(); ++entry) {
    CKVPaint* drawable = AsDrawable(entry->object);
    // A selection may hold objects that are not drawables; they take no text format.
    if (drawable == nullptr) continue;
    // The old area too: the text may shrink.
    context.DrawObject(entry->object);
    switch (family) {
      case RequestFamily::kCharacter: drawable->ApplyCharFormat(request); break;
      case RequestFamily::kParagraph: drawable->ApplyRangeFormat(request); break;
      case RequestFamily::kTextBlock: drawable->ApplyTextBlockFormat(request); break;
      case RequestFamily::kTabs: drawable->ApplyTabRequest(request); break;
    }
  }
}

// Applies the request, then makes it the default of new text (tab stops have none).
void ApplyWithDefault(KVEditingContext& context, RequestFamily family, const KVTextFormatRequest& request) {
  Apply(context, family, request);
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  // Reached whether or not Apply found a target. With nothing selected, a command such as Bold
  // therefore still sets how new text will look.
  KVDocumentTextDefaults& defaults = document->GetTextDefaults();
  switch (family) {
    case RequestFamily::kCharacter: ApplyToLooseCharRow(defaults.character, request); break;
    case RequestFamily::kParagraph: ApplyToLooseParaRow(defaults.paragraph, request); break;
    case RequestFamily::kTextBlock: ApplyToLooseTextBlock(defaults.textBlock, request); break;
    case RequestFamily::kTabs: break;
  }
}

// Shared path for the character properties that travel as an integer: font index, language, size,
// size step, position, alpha and the packed style bits. Colour and spacing use other request
// fields and build their own.
void SetCharInt(KVEditingContext& context, int32_t kind, int32_t value) {
  KVTextFormatRequest request = MakeRequest(context, kind);
  request.intValue = value;
  ApplyWithDefault(context, RequestFamily::kCharacter, request);
}

// Shared path for paragraph indents, spaces and line spacing. Alignment is an integer, so
// SetParaAlign does not come through here.
void SetParaDouble(KVEditingContext& context, int32_t kind, double value) {
  KVTextFormatRequest request = MakeRequest(context, kind);
  request.doubleValue = value;
  ApplyWithDefault(context, RequestFamily::kParagraph, request);
}

// The same for the four text margins.
void SetBlockDouble(KVEditingContext& context, int32_t kind, double value) {
  KVTextFormatRequest request = MakeRequest(context, kind);
  request.doubleValue = value;
  ApplyWithDefault(context, RequestFamily::kTextBlock, request);
}

// ---- the commands ----

struct StyleCommand {
  uint32_t command;
  // The bit as it stands in the character row's style byte; UniformlyHasStyle shifts it up by 16
  // to find it in the comparison mask.
  uint8_t bit;
};
// Drives both the lookup in StyleBitOf and the rows in TextFormatCommandRows, so a new entry gets
// its command row and check mark without further code. Bit 8 has no command here and is reached
// only through the text sheet, whose style mask covers 1, 2, 4 and 8.
constexpr StyleCommand kStyleCommands[] = {
    {kCommandBold, 1},         {kCommandItalic, 2},        {kCommandUnderline, 4},
    {kCommandOutlineStyle, 16}, {kCommandShadowStyle, 32}, {kCommandCondensedStyle, 64},
    {kCommandExtendedStyle, 128},
};

uint8_t StyleBitOf(uint32_t command) {
  for (const StyleCommand& row : kStyleCommands) {
    if (row.command == command) return row.bit;
  }
  // Zero is not a style bit, so callers can read it as "not a style command".
  return 0;
}

bool UniformlyHasStyle(KVEditingContext& context, uint8_t bit) {
  uint32_t mask = 0;
  const CKVCharacterRow* format = kvcmd::GetCurrentCharFormat(context, mask);
  // Two things must hold: the characters agree on the bit, and the style they share has it. For
  // italic, bit 2, the mask is tested at 0x20000 and the style byte at 2. A mixed selection fails
  // the first test, and a bit of 0 fails it as well.
  return format != nullptr && (mask & (uint32_t{bit} << 16)) != 0 && (format->GetStyle() & bit) != 0;
}

void RunToggleStyle(KVEditingContext& context, uint32_t command) {
  // An id outside the table yields 0 and changes nothing, not even opening an undo step.
  if (const uint8_t bit = StyleBitOf(command)) kvcmd::ToggleCharStyle(context, bit);
}

void UpdateToggleStyle(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.SetCheck(UniformlyHasStyle(context, StyleBitOf(ui.GetID())) ? 1 : 0);
}

// Anything but superscript counts as subscript. That holds because the row leading here spans only
// the ids from superscript to subscript. The third value, 0, is neither and has no command;
// ToggleCharPosition sets it.
int32_t PositionOf(uint32_t command) { return command == kCommandSuperscript ? 1 : 2; }

bool UniformlyAtPosition(KVEditingContext& context, int32_t position) {
  uint32_t mask = 0;
  const CKVCharacterRow* format = kvcmd::GetCurrentCharFormat(context, mask);
  // The mask is checked before the value, since the row's position says nothing about the other
  // characters when they differ.
  return format != nullptr && (mask & kCharMaskPos) != 0 && format->m_pos.GetValue() == position;
}

void RunTogglePosition(KVEditingContext& context, uint32_t command) {
  kvcmd::ToggleCharPosition(context, PositionOf(command));
}

void UpdateTogglePosition(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.SetCheck(UniformlyAtPosition(context, PositionOf(ui.GetID())) ? 1 : 0);
}

void RunParaAlign(KVEditingContext& context, uint32_t command) {
  kvcmd::BeginTextFormatChange(context);
  // The alignment value is the id's distance from the align-left command: that id gives 0, the
  // next one 1. The ids must therefore stay consecutive and in the order of the alignment values,
  // here and in UpdateParaAlign.
  kvcmd::SetParaAlign(context, static_cast<int32_t>(command - kCommandTextAlignLeft));
  kvcmd::EndTextFormatChange(context);
}

void UpdateParaAlign(KVEditingContext& context, CKVSCmdUI& ui) {
  uint32_t mask = 0;
  const CKVParagraphRow* format = kvcmd::GetCurrentParaFormat(context, mask);
  const int32_t value = static_cast<int32_t>(ui.GetID() - kCommandTextAlignLeft);
  // Bit 0 of the paragraph mask says that the paragraphs agree on their alignment. When they
  // differ, none of the alignment commands is checked.
  ui.SetCheck(format != nullptr && (mask & 1u) != 0 && format->m_hAlign.GetValue() == value ? 1 : 0);
}

void RunVerticalAlign(KVEditingContext& context, uint32_t command) {
  kvcmd::BeginTextFormatChange(context);
  // Same rule as for paragraphs: ids counted from the text-top command must follow the order of
  // the vertical alignment values.
  kvcmd::SetTextVAlign(context, static_cast<int32_t>(command - kCommandTextTop));
  kvcmd::EndTextFormatChange(context);
}

void UpdateVerticalAlign(KVEditingContext& context, CKVSCmdUI& ui) {
  const CKVTextBlockFormat* format = kvcmd::GetCurrentTextBlockFormat(context);
  const int32_t value = static_cast<int32_t>(ui.GetID() - kCommandTextTop);
  // There is no mask to test, as GetCurrentTextBlockFormat reports the format of a single text.
  // With several drawables selected, the check mark follows that one text.
  ui.SetCheck(format != nullptr && format->m_verticalAlign.GetValue() == value ? 1 : 0);
}

void RunGrowFont(KVEditingContext& context, uint32_t) { kvcmd::StepCharSize(context, true); }
void RunShrinkFont(KVEditingContext& context, uint32_t) { kvcmd::StepCharSize(context, false); }

void RunFormatText(KVEditingContext& context, uint32_t) { kvcmd::OnFormatText(context); }

void EnableFormatText(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(context.GetDocument() != nullptr); }

}  // namespace

KVTextSheetRunner& TextSheetRunner() {
  // A local static is built on the first call, so installing a runner does not depend on the order
  // in which files are initialized. It starts empty, and OnFormatText tests for that.
  static KVTextSheetRunner runner;
  return runner;
}

// ---- bracket ----

void kvcmd::BeginTextFormatChange(KVEditingContext& context) {
  // The editor keeps each session's changes as one step of its own.
  if (context.GetTextEditor().IsEditing()) return;
  // The matching close is in EndTextFormatChange, so each call of this function needs one of that.
  if (CKVDocument* document = context.GetDocument()) document->BeginUserAction(true);
}

// Tests the editing state just as BeginTextFormatChange does. An edit must not start or end
// between the two calls, or an action would be left open, or closed without having been opened.
void kvcmd::EndTextFormatChange(KVEditingContext& context) {
  if (context.GetTextEditor().IsEditing()) return;
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  // Flushed while the action is still open, so that what the flush records falls into the same
  // undo step.
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  document->EndUserAction(true);
  // Apply drew the objects before their change; this draws them again with their new extent, then
  // updates the dirty area once for the whole selection.
  for (KVSelectionEntry& entry : context.GetSelectionList()) context.DrawObject(entry.object);
  context.UpdateDirtyArea();
}

// ---- setters ----

void kvcmd::SetCharStyleBits(KVEditingContext& context, uint8_t value, uint8_t mask) {
  // Packs two bytes into one integer: the values from bit 16 up, and the mask of styles to touch
  // in the low byte. Italic on is 0x20002 and italic off is 0x00002. Value 1 with mask 3 gives
  // 0x10003, which sets bold, clears italic and leaves the other styles alone.
  SetCharInt(context, CKVText::kCmdCharStyleBits, static_cast<int32_t>((uint32_t{value} << 16) | mask));
}

void kvcmd::SetCharFont(KVEditingContext& context, int32_t faceIndex) {
  // The index refers to the document's font table, so it has no meaning in another document.
  SetCharInt(context, CKVText::kCmdCharFont, faceIndex);
}

void kvcmd::SetCharLanguage(KVEditingContext& context, uint8_t charSet) {
  SetCharInt(context, CKVText::kCmdCharLanguage, charSet);
}

void kvcmd::SetCharSize(KVEditingContext& context, int32_t points) {
  SetCharInt(context, CKVText::kCmdCharSize, points);
}

// Unlike the plain setters, this brackets itself, so it is a complete command and one undo step.
void kvcmd::StepCharSize(KVEditingContext& context, bool larger) {
  BeginTextFormatChange(context);
  // The value is a direction, 1 for larger and 0 for smaller, and not a size. No current size is
  // read here; the receiver of the request works out the new one.
  SetCharInt(context, CKVText::kCmdCharSizeStep, larger ? 1 : 0);
  EndTextFormatChange(context);
}

void kvcmd::SetCharColor(KVEditingContext& context, const KV_COLOR& colour) {
  KVTextFormatRequest request = MakeRequest(context, CKVText::kCmdCharColor);
  // The request points at the caller's colour and does not copy it, so it is good only while this
  // call lasts.
  request.color = &colour;
  ApplyWithDefault(context, RequestFamily::kCharacter, request);
}

// Takes 0 for normal, 1 for superscript and 2 for subscript.
void kvcmd::SetCharPosition(KVEditingContext& context, int32_t position) {
  SetCharInt(context, CKVText::kCmdCharPos, position);
}

void kvcmd::SetCharSpacing(KVEditingContext& context, double spacing) {
  KVTextFormatRequest request = MakeRequest(context, CKVText::kCmdCharSpacing);
  request.doubleValue = spacing;
  ApplyWithDefault(context, RequestFamily::kCharacter, request);
}

// Alpha is a request of its own, so a colour with transparency needs SetCharColor and this call.
void kvcmd::SetCharAlpha(KVEditingContext& context, uint8_t alpha) {
  SetCharInt(context, CKVText::kCmdCharAlpha, alpha);
}

void kvcmd::SetParaAlign(KVEditingContext& context, int32_t alignment) {
  KVTextFormatRequest request = MakeRequest(context, CKVText::kCmdParaHAlign);
  request.intValue = alignment;
  ApplyWithDefault(context, RequestFamily::kParagraph, request);
}

void kvcmd::SetParaFirstIndent(KVEditingContext& context, double value) {
  SetParaDouble(context, CKVText::kCmdParaFirstInd, value);
}
void kvcmd::SetParaLeftIndent(KVEditingContext& context, double value) {
  SetParaDouble(context, CKVText::kCmdParaLeftInd, value);
}
void kvcmd::SetParaRightIndent(KVEditingContext& context, double value) {
  SetParaDouble(context, CKVText::kCmdParaRightInd, value);
}
void kvcmd::SetParaSpaceBefore(KVEditingContext& context, double value) {
  SetParaDouble(context, CKVText::kCmdParaBefore, value);
}
void kvcmd::SetParaSpaceAfter(KVEditingContext& context, double value) {
  SetParaDouble(context, CKVText::kCmdParaAfter, value);
}
void kvcmd::SetParaLineSpacing(KVEditingContext& context, double value) {
  SetParaDouble(context, CKVText::kCmdParaLineSpacing, value);
}

void kvcmd::SetTextVAlign(KVEditingContext& context, int32_t alignment) {
  // An integer in the text-block family, so SetBlockDouble does not fit it.
  KVTextFormatRequest request = MakeRequest(context, CKVText::kCmdVerticalAlign);
  request.intValue = alignment;
  ApplyWithDefault(context, RequestFamily::kTextBlock, request);
}

void kvcmd::SetTextTopMargin(KVEditingContext& context, double value) {
  SetBlockDouble(context, CKVText::kCmdTopMargin, value);
}
void kvcmd::SetTextBottomMargin(KVEditingContext& context, double value) {
  SetBlockDouble(context, CKVText::kCmdBottomMargin, value);
}
void kvcmd::SetTextLeftMargin(KVEditingContext& context, double value) {
  SetBlockDouble(context, CKVText::kCmdLeftMargin, value);
}
void kvcmd::SetTextRightMargin(KVEditingContext& context, double value) {
  SetBlockDouble(context, CKVText::kCmdRightMargin, value);
}

// A colour word with the KV_COLOR::kNone bit stands for a transparent background; ApplyTextSheet
// builds such a word.
void kvcmd::SetTextBackground(KVEditingContext& context, const KV_COLOR& colour) {
  KVTextFormatRequest request = MakeRequest(context, CKVText::kCmdTextBkgnd);
  request.color = &colour;
  ApplyWithDefault(context, RequestFamily::kTextBlock, request);
}

void kvcmd::SetTextBackgroundAlpha(KVEditingContext& context, uint8_t alpha) {
  KVTextFormatRequest request = MakeRequest(context, CKVText::kCmdTextBkgndAlpha);
  request.intValue = alpha;
  ApplyWithDefault(context, RequestFamily::kTextBlock, request);
}

void kvcmd::SetTabStops(KVEditingContext& context, const KVTabList& tabs) {
  // The kind stays 0 because the kTabs family alone selects the tab calls in Apply. The list is
  // borrowed from the caller for the length of the call.
  KVTextFormatRequest request = MakeRequest(context, 0);
  request.tabs = &tabs;
  Apply(context, RequestFamily::kTabs, request);
}

// ---- queries ----

const CKVCharacterRow* kvcmd::GetCurrentCharFormat(KVEditingContext& context, uint32_t& mask) {
  // A set bit means the property is uniform. Only the editor gets the mask to change; the other
  // branches leave it full, and there the first row speaks for the whole text.
  mask = kCharMaskAll;
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (editor.IsEditing()) return editor.GetSelectionFormat(mask);
  if (CKVText* text = editor.GetFirstSelectedText(false)) {
    // A text without character rows falls through to the document's defaults.
    if (text->GetCharacterRowCount() > 0) return text->GetCharacterRow(0);
  }
  CKVDocument* document = context.GetDocument();
  // The result belongs to the text or the document, so callers must not keep it beyond a change to
  // either. It is null when there is no document to ask, which callers have to check.
  return document != nullptr ? &document->GetTextDefaults().character : nullptr;
}

const CKVParagraphRow* kvcmd::GetCurrentParaFormat(KVEditingContext& context, uint32_t& mask) {
  mask = kParaMaskAll;
  CKVInPlaceEditor& editor = context.GetTextEditor();
  if (CKVText* text = editor.GetEditedText()) {
    const int32_t start = editor.GetSelectionStart();
    // A caret is an empty range, so it is widened by one character to have something to compare.
    // In a text of 20, a caret at 5 gives 5 to 6, and a selection from 5 to 9 stays as it is. A
    // caret at 20 stays empty, as the end is capped at the text length.
    const int32_t end = std::max(editor.GetSelectionEnd(), std::min(start + 1, editor.TextLength()));
    if (CKVParagraphRow* row = text->GetCommonParagraphFormat(start, end, mask)) return row;
    // With no common row, the first one is returned so that callers still have values to show; the
    // mask tells them which of these hold for the whole range.
    return text->GetParagraphRowCount() > 0 ? text->GetParagraphRow(0) : nullptr;
  }
  if (CKVText* text = editor.GetFirstSelectedText(false)) {
    if (text->GetParagraphRowCount() > 0) return text->GetParagraphRow(0);
  }
  CKVDocument* document = context.GetDocument();
  return document != nullptr ? &document->GetTextDefaults().paragraph : nullptr;
}

const CKVTextBlockFormat* kvcmd::GetCurrentTextBlockFormat(KVEditingContext& context) {
  CKVInPlaceEditor& editor = context.GetTextEditor();
  // A text has one block format for all its characters, so there is no range to compare and no
  // mask to return.
  if (CKVText* text = editor.GetEditedText()) return &text->GetFormat();
  if (CKVText* text = editor.GetFirstSelectedText(false)) return &text->GetFormat();
  CKVDocument* document = context.GetDocument();
  return document != nullptr ? &document->GetTextDefaults().textBlock : nullptr;
}

// ---- toggles ----

void kvcmd::ToggleCharStyle(KVEditingContext& context, uint8_t bit) {
  BeginTextFormatChange(context);
  // A uniformly styled selection loses the style; a mixed or plain one gains it.
  SetCharStyleBits(context, UniformlyHasStyle(context, bit) ? 0 : bit, bit);
  EndTextFormatChange(context);
}

void kvcmd::ToggleCharPosition(KVEditingContext& context, int32_t position) {
  BeginTextFormatChange(context);
  // Asking for the position the characters already share returns them to 0; anything else replaces
  // what they have. From superscript, asking for 1 gives 0 and asking for 2 gives subscript, so
  // the two never combine.
  SetCharPosition(context, UniformlyAtPosition(context, position) ? 0 : position);
  EndTextFormatChange(context);
}

// ---- the text sheet ----

KVTextSheetFormats kvcmd::LoadTextSheet(KVEditingContext& context) {
  // Holds pointers into the current text or the defaults, not copies. Use it before anything
  // changes the text.
  KVTextSheetFormats formats;
  formats.document = context.GetDocument();
  formats.character = GetCurrentCharFormat(context, formats.characterMask);
  formats.paragraph = GetCurrentParaFormat(context, formats.paragraphMask);
  formats.textBlock = GetCurrentTextBlockFormat(context);
  return formats;
}

void kvcmd::ApplyTextSheet(KVEditingContext& context, const KVTextSheetChanges& changes) {
  // Leaves before the bracket, so confirming an untouched sheet adds no undo step.
  if (changes.Empty()) return;
  BeginTextFormatChange(context);
  const uint32_t font = changes.fontMask;
  if ((font & kSheetFontStyleBits) != 0) {
    // The mask names the style boxes that changed, and styleBits says which of them are checked.
    // With mask 3 and styleBits 1, bold goes on, italic goes off, and bits 4 and 8 keep their
    // state in each text.
    const auto mask = static_cast<uint8_t>(font & kSheetFontStyleBits);
    SetCharStyleBits(context, static_cast<uint8_t>(changes.styleBits & mask), mask);
  }
  if ((font & kSheetFontFace) != 0) SetCharFont(context, changes.face);
  if ((font & kSheetFontLanguage) != 0) SetCharLanguage(context, changes.language);
  if ((font & kSheetFontSize) != 0) SetCharSize(context, changes.size);
  if ((font & kSheetFontColor) != 0) {
    // The sheet has one colour with transparency, but the text takes them as two requests, so both
    // go on under the one colour flag.
    SetCharColor(context, KV_COLOR(changes.color.GetWord()));
    SetCharAlpha(context, changes.color.transparency);
  }
  if ((font & kSheetFontPosition) != 0) {
    // Superscript wins if both flags are set; with neither, the text returns to the normal
    // position.
    SetCharPosition(context, changes.superscript ? 1 : changes.subscript ? 2 : 0);
  }
  if ((font & kSheetFontSpacing) != 0) SetCharSpacing(context, changes.spacing);

  const uint32_t para = changes.paraMask;
  if ((para & kSheetParaAlign) != 0) SetParaAlign(context, changes.align);
  if ((para & kSheetParaFirstIndent) != 0) SetParaFirstIndent(context, changes.firstIndent);
  if ((para & kSheetParaLeftIndent) != 0) SetParaLeftIndent(context, changes.leftIndent);
  if ((para & kSheetParaRightIndent) != 0) SetParaRightIndent(context, changes.rightIndent);
  if ((para & kSheetParaSpaceBefore) != 0) SetParaSpaceBefore(context, changes.spaceBefore);
  if ((para & kSheetParaSpaceAfter) != 0) SetParaSpaceAfter(context, changes.spaceAfter);
  if ((para & kSheetParaLineSpacing) != 0) SetParaLineSpacing(context, changes.lineSpacing);

  const uint32_t block = changes.blockMask;
  if ((block & kSheetBlockVAlign) != 0) SetTextVAlign(context, changes.verticalAlign);
  if ((block & kSheetBlockLeftMargin) != 0) SetTextLeftMargin(context, changes.leftMargin);
  if ((block & kSheetBlockRightMargin) != 0) SetTextRightMargin(context, changes.rightMargin);
  if ((block & kSheetBlockTopMargin) != 0) SetTextTopMargin(context, changes.topMargin);
  if ((block & kSheetBlockBottomMargin) != 0) SetTextBottomMargin(context, changes.bottomMargin);
  // This mask has two bits, and either is enough: colour and transparency are written together as
  // one word.
  if ((block & kSheetBlockBackground) != 0) {
    const uint32_t word = changes.background.GetWord();
    // The kNone bit is added to the word and the colour's other bits are kept.
    SetTextBackground(context, KV_COLOR(changes.transparentBackground ? word | KV_COLOR::kNone : word));
  }

  if (changes.tabs) SetTabStops(context, *changes.tabs);
  EndTextFormatChange(context);
}

void kvcmd::OnFormatText(KVEditingContext& context) {
  const KVTextSheetRunner& runner = TextSheetRunner();
  // Calling an empty std::function throws, so the runner is tested before use.
  if (!runner || context.GetDocument() == nullptr) return;
  const std::optional<KVTextSheetChanges> changes = runner(context, LoadTextSheet(context));
  // No value means that the sheet was cancelled or could not be shown; the document is then left
  // alone.
  if (changes) ApplyTextSheet(context, *changes);
}

std::vector<KVViewCommandRow> TextFormatCommandRows() {
  std::vector<KVViewCommandRow> rows;
  // One row per style, so the style ids need not be consecutive. The rows for position and
  // alignment below span a range from first to last id, and their callbacks tell the commands
  // apart by the id they receive.
  for (const StyleCommand& row : kStyleCommands) {
    rows.push_back({row.command, row.command, RunToggleStyle, UpdateToggleStyle});
  }
  rows.push_back({kCommandSuperscript, kCommandSubscript, RunTogglePosition, UpdateTogglePosition});
  rows.push_back({kCommandTextAlignLeft, kCommandTextAlignRight, RunParaAlign, UpdateParaAlign});
  rows.push_back({kCommandTextTop, kCommandTextBottom, RunVerticalAlign, UpdateVerticalAlign});
  // Growing and shrinking have no checked state, so these rows carry no update callback.
  rows.push_back({kCommandGrowFont, kCommandGrowFont, RunGrowFont, nullptr});
  rows.push_back({kCommandShrinkFont, kCommandShrinkFont, RunShrinkFont, nullptr});
  rows.push_back({kCommandFormatText, kCommandFormatText, RunFormatText, EnableFormatText});
  return rows;
}
