/*
 * Keeps one current colour per command in the toolkit context's colorByCommand map and draws it as
 * a strip on the command's buttons. A pick goes through SetColor, which writes the map, repaints
 * this button and, when asked to notify, hands the colour to the command's other buttons and
 * colour bars. The drop-down grid is a CColorPopup built from the settings that MakeBarSettings
 * gathers. Store and Load must agree field for field; the colour itself is not in the record.
 */
#include "toolkit/colors/color_menu_button.h"

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/colors/color_bar.h"
#include "toolkit/colors/color_popup.h"
#include "toolkit/command_window.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/record_archive.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/workspace/workspace.h"

namespace {

// A palette no screen could show; more is damage.
constexpr uint32_t kMaxPaletteColors = 4096;

}  // namespace

// Looks up with find, not operator[], so asking about a command that has no colour adds no entry
// to the map.
COLORREF ColorForCommand(uint32_t command) {
  const auto& colors = ToolkitContext().colorByCommand;
  const auto found = colors.find(command);
  return found != colors.end() ? found->second : kKVSAutomaticColor;
}

// Store and Load both ask this, so the one answer decides whether the two docked fields stand in
// the record. Without a current workspace the answer is no.
bool ColorButtonRecordsHaveDockedGeometry() {
  const CKVSWorkspace* workspace = CKVSWorkspace::Current();
  return workspace != nullptr && workspace->StoredVersionMajor() > 3 && workspace->StoredVersionMinor() > 70;
}

CKVSColorMenuButton::CKVSColorMenuButton() = default;

// The colour is looked up by command, so a button made after a pick starts on the picked colour;
// with no entry it starts on automatic.
CKVSColorMenuButton::CKVSColorMenuButton(uint32_t commandId, const std::u16string& text,
                                         const std::vector<COLORREF>* palette)
    : CKVSToolbarMenuButton(commandId, nullptr, GetCommandImage(commandId, false), &text, false) {
  CKVSColorBar::LoadPaletteColors(palette, &m_palette);
  m_color = ColorForCommand(commandId);
}

std::unique_ptr<CKVSToolbarButton> CKVSColorMenuButton::CreateEmpty() const {
  return std::make_unique<CKVSColorMenuButton>();
}

// Switching the entry off keeps the earlier text and colour. MakeBarSettings then leaves the text
// out, but m_automaticColor still counts: Draw uses it whenever the button's colour is automatic.
void CKVSColorMenuButton::EnableAutomaticButton(const std::u16string& text, COLORREF automaticColor, bool enable) {
  m_showAutomatic = enable;
  if (!enable) return;
  m_automaticText = text;
  m_automaticColor = automaticColor;
}

// The flag is kept inverted: asking for the toolkit's dialog clears m_useSystemDialog. Like the
// text, it changes only when the entry is switched on.
void CKVSColorMenuButton::EnableOtherButton(const std::u16string& text, bool useToolkitDialog, bool enable) {
  m_showOther = enable;
  if (!enable) return;
  m_otherText = text;
  m_useSystemDialog = !useToolkitDialog;
}

void CKVSColorMenuButton::EnableDocumentColors(const std::u16string& caption, bool enable) {
  m_showDocumentColors = enable;
  if (enable) m_documentCaption = caption;
}

void CKVSColorMenuButton::SetColor(COLORREF color, bool notify) {
  m_color = color;
  ToolkitContext().colorByCommand[m_commandId] = color;
  // A button may sit in no bar, and then there is nothing to repaint.
  if (m_parentBar != nullptr) {
    m_parentBar->update(QRect(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top));
  }
  // Peers are called with notify off, so the spread ends after one step: with buttons A and B on
  // one command, A calls B, and B only stores and repaints. Passing true there would send the two
  // calling each other without end.
  if (!notify) return;
  std::vector<CKVSToolbarButton*> same;
  CKVSToolBar::GetCommandButtons(m_commandId, &same);
  for (CKVSToolbarButton* button : same) {
    auto* other = dynamic_cast<CKVSColorMenuButton*>(button);
    if (other != nullptr && other != this) other->SetColor(color, false);
  }
  // A bar may go while another repaints; walk a copy of the list.
  for (CKVSToolBar* bar : std::vector<CKVSToolBar*>(ToolkitContext().bars.allBars)) {
    auto* colorBar = dynamic_cast<CKVSColorBar*>(bar);
    if (colorBar != nullptr && colorBar->GetCommandId() == m_commandId) colorBar->SetColor(color);
  }
}

bool CKVSColorMenuButton::OpenColorDialog(COLORREF initial, COLORREF* chosen) {
  // A button outside any bar opens the dialog without a parent.
  QWidget* parent = m_parentBar != nullptr ? m_parentBar->window() : nullptr;
  return RunColorDialog(parent, initial, m_useSystemDialog, chosen);
}

// No on/off flags are passed: an entry that is switched off keeps the settings' default text,
// while the colours, geometry and command go in regardless.
KVSColorBarSettings CKVSColorMenuButton::MakeBarSettings(const std::vector<COLORREF>& documentColors) const {
  KVSColorBarSettings settings;
  settings.palette = m_palette;
  settings.current = m_color;
  if (m_showAutomatic) settings.automaticText = m_automaticText;
  if (m_showOther) settings.otherText = m_otherText;
  if (m_showDocumentColors) settings.documentCaption = m_documentCaption;
  settings.documentColors = documentColors;
  settings.columns = m_columns;
  settings.rowsDockedHorizontally = m_rowsDockedHorizontally;
  settings.columnsDockedVertically = m_columnsDockedVertically;
  settings.automaticColor = m_automaticColor;
  settings.commandId = m_commandId;
  settings.useSystemDialog = m_useSystemDialog;
  return settings;
}

RECT CKVSColorMenuButton::ColorStripRect(CKVMetaDC& port, const RECT& rect, const CKVSButtonImages* images,
                                         bool horizontal) const {
  // The all-zero rectangle means no strip; Draw tests for it by comparing the edges.
  if (!m_showImage || !HasImage() || images == nullptr) return {};
  const SIZE image = images->GetDrawSize();
  if (m_isMenuItem) {
    // Along the bottom of the image column, one pixel in from each end.
    return {rect.left + 3, rect.bottom - 6, rect.left + 1 + image.cx, rect.bottom - 2};
  }
  // The drop-down arrow doubles with large icons, and its share of the face is taken off before
  // the strip is centred under the image.
  const int scale = ToolkitContext().bars.largeIcons ? 2 : 1;
  RECT area = rect;
  RECT strip;
  if (horizontal) {
    area.right -= kGlyphSize * scale + 4;
    // Text takes its share too, measured without the mnemonic mark. If 28 pixels remain from 0 and
    // the image is 16 wide, left is (0 + 28 - 16) / 2 = 6 and the strip runs from 7 to 21, five
    // pixels high.
    if (m_showText && !m_text.empty()) area.right -= port.GetTextExtent(TextWithoutMnemonic(m_text)).cx + 6;
    const int left = (area.left + area.right - image.cx) / 2;
    strip = {left + 1, rect.bottom - 7, left + image.cx - 1, rect.bottom - 2};
  } else {
    // On a vertical bar the arrow's room comes off the bottom, and the strip stands along the
    // right edge instead of lying at the bottom.
    area.bottom -= kGlyphSize * scale + 4;
    const int top = (area.top + area.bottom - image.cy) / 2;
    strip = {rect.right - 7, top + 1, rect.right - 2, top + image.cy - 1};
  }
  // A face shown down moves the strip one pixel right and down, but not when the click was on the
  // arrow. Menu items have returned above and never shift.
  const bool shownDown = (m_style & (kTbbsPressed | kTbbsChecked)) != 0 || IsDroppedDown();
  if (shownDown && !m_clickedOnArrow) strip = {strip.left + 1, strip.top + 1, strip.right + 1, strip.bottom + 1};
  return strip;
}

void CKVSColorMenuButton::Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images, bool horizontal,
                               bool customizeMode, bool highlighted, bool drawBorder, bool grayDisabled) {
  // The base face has to come first, as the strip is painted over it.
  CKVSToolbarMenuButton::Draw(port, rect, images, horizontal, customizeMode, highlighted, drawBorder, grayDisabled);
  // The automatic choice shows the colour it stands for; none at all shows no strip.
  const COLORREF shown = m_color != kKVSAutomaticColor ? m_color : m_automaticColor;
  if (shown == kKVSAutomaticColor || (m_style & kTbbsDisabled) != 0) return;
  const RECT strip = ColorStripRect(port, rect, images, horizontal);
  if (strip.right > strip.left && strip.bottom > strip.top) port.FillSolidRectR(strip, shown);
}

// The frame is asked for the document's colours at each opening, so the grid follows the document
// as it stands. With no bar or no toolkit frame the list stays empty and the pop-up is still made.
// No pointer to it is kept here.
CKVSPopupMenu* CKVSColorMenuButton::CreatePopupWindow() {
  std::vector<COLORREF> documentColors;
  if (m_showDocumentColors && m_parentBar != nullptr) {
    CKVSFrameWnd* frame = FindToolkitFrame(m_parentBar->window());
    if (frame != nullptr) frame->OnGetDocumentColors(m_commandId, &documentColors);
  }
  return new CColorPopup(MakeBarSettings(documentColors));
}

// m_isMenuItem picks the strip's layout in ColorStripRect, so it is worked out again for each new
// bar; a null bar leaves it as it was. Text is switched on for menus but never off again here.
void CKVSColorMenuButton::OnParentBarChanged(CKVSToolBar* bar) {
  m_parentBar = bar;
  if (bar != nullptr) {
    const bool inPopup = dynamic_cast<CKVSPopupMenuBar*>(bar) != nullptr;
    if (inPopup || dynamic_cast<CKVSMenuBar*>(bar) != nullptr) m_showText = true;
    m_isMenuItem = inPopup;
  }
  m_showArrow = true;
}

// A source of another class gives only the base part. Otherwise the source's colour also becomes
// the command's in the map, automatic included. Fields are copied by hand, so a new member needs a
// line here, and in Store and Load if it is to be saved.
void CKVSColorMenuButton::CopyFrom(const CKVSToolbarButton& source) {
  CKVSToolbarMenuButton::CopyFrom(source);
  const auto* colorButton = dynamic_cast<const CKVSColorMenuButton*>(&source);
  if (colorButton == nullptr) return;
  m_color = colorButton->m_color;
  ToolkitContext().colorByCommand[m_commandId] = m_color;
  m_palette = colorButton->m_palette;
  m_showAutomatic = colorButton->m_showAutomatic;
  m_showOther = colorButton->m_showOther;
  m_showDocumentColors = colorButton->m_showDocumentColors;
  m_automaticColor = colorButton->m_automaticColor;
  m_automaticText = colorButton->m_automaticText;
  m_otherText = colorButton->m_otherText;
  m_documentCaption = colorButton->m_documentCaption;
  m_columns = colorButton->m_columns;
  m_columnsDockedVertically = colorButton->m_columnsDockedVertically;
  m_rowsDockedHorizontally = colorButton->m_rowsDockedHorizontally;
  m_useSystemDialog = colorButton->m_useSystemDialog;
}

// The palette goes out as its count followed by that many colours, which is how Load knows where
// the columns begin.
void CKVSColorMenuButton::Store(CKVSRecordWriter& writer) const {
  CKVSToolbarMenuButton::Store(writer);
  writer.PutU32(static_cast<uint32_t>(m_palette.size()));
  for (COLORREF color : m_palette) writer.PutU32(color);
  writer.PutI32(m_columns);
  if (ColorButtonRecordsHaveDockedGeometry()) {
    writer.PutI32(m_columnsDockedVertically);
    writer.PutI32(m_rowsDockedHorizontally);
  }
  writer.PutBool(m_showAutomatic);
  writer.PutBool(m_showOther);
  writer.PutBool(m_showDocumentColors);
  writer.PutText(m_automaticText);
  writer.PutText(m_otherText);
  writer.PutText(m_documentCaption);
  writer.PutU32(m_automaticColor);
  writer.PutBool(m_useSystemDialog);
}

void CKVSColorMenuButton::Load(CKVSRecordReader& reader) {
  CKVSToolbarMenuButton::Load(reader);
  const uint32_t count = reader.GetCount(kMaxPaletteColors, 4);
  // Filled as a local and moved in afterwards, so m_palette never holds a half-read list.
  std::vector<COLORREF> palette(count);
  for (COLORREF& color : palette) color = reader.GetU32();
  m_palette = std::move(palette);
  m_columns = reader.GetI32();
  // Set before the test, so a record without the docked fields leaves both at their default of -1
  // rather than at an earlier value.
  m_columnsDockedVertically = -1;
  m_rowsDockedHorizontally = -1;
  if (ColorButtonRecordsHaveDockedGeometry()) {
    m_columnsDockedVertically = reader.GetI32();
    m_rowsDockedHorizontally = reader.GetI32();
  }
  m_showAutomatic = reader.GetBool();
  m_showOther = reader.GetBool();
  m_showDocumentColors = reader.GetBool();
  m_automaticText = reader.GetText();
  m_otherText = reader.GetText();
  m_documentCaption = reader.GetText();
  m_automaticColor = reader.GetU32();
  m_useSystemDialog = reader.GetBool();
  // The colour is not kept: a live button of the command lends its own.
  std::vector<CKVSToolbarButton*> same;
  // Buttons on automatic lend nothing, and with several others the last in the list wins. If none
  // qualifies, m_color stays as it was. The map is not written here.
  CKVSToolBar::GetCommandButtons(m_commandId, &same);
  for (CKVSToolbarButton* button : same) {
    auto* other = dynamic_cast<CKVSColorMenuButton*>(button);
    if (other != nullptr && other != this && other->m_color != kKVSAutomaticColor) m_color = other->m_color;
  }
}
