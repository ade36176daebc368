// Opens the text sheet on the view's current formats and reads its pages' change flags and
// values into the changes the view applies; Apply Now hands the open sheet here as a record.
#include "view/commands/text/text_sheet_runner.h"

#include "dialogs/base/dialog_ids.h"
#include "model/base/app_strings.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "sheets/textsheet/font_page.h"
#include "sheets/textsheet/paragraph_page.h"
#include "sheets/textsheet/tab_stops_page.h"
#include "sheets/textsheet/text_block_page.h"
#include "sheets/textsheet/text_dlg_sheet.h"
#include "shell/frame/active_window.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "view/commands/panels/panel_value_support.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

// Two routes lead from the sheet to the text, and both collect the pages through
// ReadTextSheetChanges. RunTextSheet, installed as the view's runner, creates the sheet, loads it,
// and returns the changes after OK for OnFormatText to apply. ApplyTextSheetRecord receives a
// sheet that is still open and applies the changes itself. The page flags are translated into the
// sheet masks here, so the applying code does not deal with the pages.
constexpr int32_t kTextPropertiesTitle = 296;

// The page's same-value mask from the view's character comparison mask, whose style bits sit in
// bits 16-22 and whose properties sit in the low byte.
uint32_t FontSameMask(uint32_t compared) {
  // Moves the style bits down to where the page expects them: 0x30000, bold and italic uniform,
  // becomes 0x3. The properties follow one at a time because their bits differ between the two
  // masks.
  uint32_t same = (compared >> 16) & 0x7Fu;
  if ((compared & kCharMaskSize) != 0) same |= kFontSameSize;
  if ((compared & kCharMaskColor) != 0) same |= static_cast<uint32_t>(kCharMixedColor);
  if ((compared & kCharMaskFont) != 0) same |= kFontSameFace;
  if ((compared & kCharMaskLanguage) != 0) same |= kFontSameLanguage;
  if ((compared & kCharMaskPos) != 0) same |= kFontSamePosition;
  if ((compared & kCharMaskSpacing) != 0) same |= static_cast<uint32_t>(kCharMixedSpacing);
  return same;
}

void LoadPages(CKVTextDlgSheet& sheet, const KVTextSheetFormats& formats) {
  // Defaults for formats that are null, as the queries return without a document. They live only
  // until this function returns.
  const CKVCharacterRow defaultCharacter;
  const CKVParagraphRow defaultParagraph;
  const CKVTextBlockFormat defaultBlock;
  const CKVTextBlockFormat& block = formats.textBlock != nullptr ? *formats.textBlock : defaultBlock;
  // Without a character format there is nothing that could differ, so the page gets the all-same
  // mask in place of a translated one.
  sheet.GetFontPage()->Load(formats.character != nullptr ? *formats.character : defaultCharacter,
                            formats.character != nullptr ? FontSameMask(formats.characterMask) : kFontAllSame,
                            formats.document);
  sheet.GetParagraphPage()->Load(formats.paragraph != nullptr ? *formats.paragraph : defaultParagraph,
                                 formats.paragraphMask, formats.document);
  sheet.GetTextBlockPage()->Load(block, formats.document);
  // The tab page starts from the same block format as the text-block page.
  sheet.GetTabPage()->Load(block, formats.document);
}

void ReadFontPage(const CKVFontPage& page, KVTextSheetChanges& changes) {
  // The page's flags are the sheet's font mask bit for bit.
  changes.fontMask = page.GetChangeFlags() & (kSheetFontStyleBits | kSheetFontFace | kSheetFontLanguage |
                                              kSheetFontSize | kSheetFontColor | kSheetFontPosition |
                                              kSheetFontSpacing);
  // Merging into 0 yields the checked boxes, and the mask then keeps only those the user changed.
  // Boxes 1 and 4 checked with a change mask of 3 leave 1, so bit 4 is not passed on.
  changes.styleBits = static_cast<uint8_t>(page.MergeStyle(0) & changes.fontMask & kSheetFontStyleBits);
  changes.face = page.GetFont();
  changes.language = static_cast<uint8_t>(page.GetLanguage());
  changes.size = page.GetSize();
  changes.color = page.GetColor();
  // Any position other than 1 or 2 leaves both flags false, which ApplyTextSheet turns into 0.
  changes.superscript = page.GetPosition() == 1;
  changes.subscript = page.GetPosition() == 2;
  changes.spacing = page.GetSpacing();
}

void ReadParagraphPage(const CKVParagraphPage& page, KVTextSheetChanges& changes) {
  // Cuts the page's flags down to the bits the sheet mask knows. The values below are copied
  // regardless, and those without a set bit are ignored when applied.
  changes.paraMask = page.GetChangeFlags() & (kSheetParaAlign | kSheetParaFirstIndent | kSheetParaLeftIndent |
                                              kSheetParaRightIndent | kSheetParaSpaceBefore |
                                              kSheetParaSpaceAfter | kSheetParaLineSpacing);
  changes.align = page.GetAlignment();
  changes.firstIndent = page.GetFirstIndent();
  changes.leftIndent = page.GetLeftIndent();
  changes.rightIndent = page.GetRightIndent();
  changes.spaceBefore = page.GetSpaceBefore();
  changes.spaceAfter = page.GetSpaceAfter();
  changes.lineSpacing = page.GetLineSpacing();
}

void ReadTextBlockPage(const CKVTextBlockPage& page, KVTextSheetChanges& changes) {
  const uint32_t flags = page.GetChangeFlags();
  changes.blockMask = flags & (kSheetBlockVAlign | kSheetBlockLeftMargin | kSheetBlockRightMargin |
                               kSheetBlockTopMargin | kSheetBlockBottomMargin);
  // Colour and transparency go on together as the one background word.
  if ((flags & (kTextBlockColorChanged | kTextBlockTransparencyChanged)) != 0) changes.blockMask |= kSheetBlockBackground;
  changes.verticalAlign = page.GetVerticalAlign();
  changes.leftMargin = page.GetLeftMargin();
  changes.rightMargin = page.GetRightMargin();
  changes.topMargin = page.GetTopMargin();
  changes.bottomMargin = page.GetBottomMargin();
  const uint32_t word = page.GetBackgroundWord();
  // Splits the page's word into plain colour and transparent flag; ApplyTextSheet joins them
  // again.
  changes.background = KV_COLOR(word & ~KV_COLOR::kNone);
  changes.transparentBackground = (word & KV_COLOR::kNone) != 0;
}

void ReadTabPage(const CTabPage& page, KVTextSheetChanges& changes) {
  const uint32_t flags = page.GetChangeFlags();
  // Leaves changes.tabs without a value, so an untouched page neither counts as a change in Empty
  // nor replaces the tab stops.
  if ((flags & (kTabsDefaultStopChanged | kTabsListChanged)) == 0) return;
  KVTabList tabs;
  if ((flags & kTabsDefaultStopChanged) != 0) {
    tabs.flags |= KVTabList::kHasDefaultStep;
    tabs.defaultStep = page.GetDefaultTabStop();
  }
  if ((flags & kTabsListChanged) != 0) {
    // Set even if the user removed all the stops. An empty list with this flag means "no stops",
    // while a list without it means that the stops were not changed.
    tabs.flags |= KVTabList::kHasStops;
    for (const KVTabRecord& tab : page.GetTabs()) tabs.stops.push_back({tab.align, tab.pos});
  }
  changes.tabs = std::move(tabs);
}

std::optional<KVTextSheetChanges> RunTextSheet(KVEditingContext&, const KVTextSheetFormats& formats) {
  CKVTextDlgSheet sheet(GetAppString(kTextPropertiesTitle), GetMainWindow(), 0, kTextSheetAllPages);
  // A sheet lacking a page is treated like a cancelled one, before LoadPages uses the page
  // pointers unchecked.
  if (!sheet.HasAllPages()) return std::nullopt;
  LoadPages(sheet, formats);
  if (sheet.DoModal() != kIdOk) return std::nullopt;
  return ReadTextSheetChanges(sheet);
}

// Apply Now: the sheet stays open and its pages are read as after OK.
bool ApplyTextSheetRecord(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  CKVTextDlgSheet* const* sheet = record.Get<CKVTextDlgSheet*>();
  // The record may hold no sheet pointer, or a null one, so each test has to pass before the next
  // reads through it. False reports that nothing was applied.
  if (sheet == nullptr || *sheet == nullptr || !(*sheet)->HasAllPages()) return false;
  kvcmd::ApplyTextSheet(context, ReadTextSheetChanges(**sheet));
  return true;
}

}  // namespace

// A page that does not exist leaves its mask at 0 or its tabs unset, and so changes nothing.
KVTextSheetChanges ReadTextSheetChanges(const CKVTextDlgSheet& sheet) {
  KVTextSheetChanges changes;
  if (const CKVFontPage* page = sheet.GetFontPage()) ReadFontPage(*page, changes);
  if (const CKVParagraphPage* page = sheet.GetParagraphPage()) ReadParagraphPage(*page, changes);
  if (const CKVTextBlockPage* page = sheet.GetTextBlockPage()) ReadTextBlockPage(*page, changes);
  if (const CTabPage* page = sheet.GetTabPage()) ReadTabPage(*page, changes);
  return changes;
}

// Until this has run, the Format Text command finds an empty runner and does nothing.
void InstallTextSheetRunner() { TextSheetRunner() = RunTextSheet; }

std::vector<KVViewDataRow> TextSheetDataRows() { return {{kTextSheetRecordId, kTextSheetRecordId, ApplyTextSheetRecord}}; }
