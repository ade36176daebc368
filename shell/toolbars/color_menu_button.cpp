/*
 * Keeps each colour button's program colour word, m_colorValue, beside the toolkit's plain
 * m_color. Palette picks and the automatic entry arrive through SetColor, which records the word
 * per command in LastPickedColors. A confirmed colour dialog goes through PickOtherColor, which
 * fills LastDialogColor and marks it pending. SetColorValue shows a colour given from outside and
 * touches neither record.
 */
#include "shell/toolbars/color_menu_button.h"

#include <algorithm>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/colors/color_dlg.h"
#include "shell/toolbars/color_names.h"
#include "toolkit/bars/tool_bar.h"

std::map<uint32_t, KV_COLOR>& LastPickedColors() {
  static std::map<uint32_t, KV_COLOR> colors;
  return colors;
}

KVLastDialogColor& LastDialogColor() {
  static KVLastDialogColor last;
  return last;
}

bool GetLastColorForCommand(uint32_t command, KV_COLOR_WA& colour) {
  const auto& colors = LastPickedColors();
  // A find is used because operator[] would add an entry for a command never set, and later
  // lookups would then succeed.
  const auto found = colors.find(command);
  if (found == colors.end()) return false;
  colour = KV_COLOR_WA(found->second.GetWord());
  return true;
}

CColorMenuButton::CColorMenuButton() { LoadRememberedColor(); }

CColorMenuButton::CColorMenuButton(uint32_t commandId, const std::u16string& text,
                                   const std::vector<COLORREF>* palette)
    : CKVSColorMenuButton(commandId, text, palette) {
  LoadRememberedColor();
}

std::unique_ptr<CKVSToolbarButton> CColorMenuButton::CreateEmpty() const { return std::make_unique<CColorMenuButton>(); }

void CColorMenuButton::LoadRememberedColor() {
  ColorFromColorRef(m_color, m_colorValue, KVColorRefMode::kIndexOrRgb, ActiveDocumentPalette());
}

void CColorMenuButton::CopyFrom(const CKVSToolbarButton& source) {
  CKVSColorMenuButton::CopyFrom(source);
  if (const auto* other = dynamic_cast<const CColorMenuButton*>(&source)) {
    m_colorValue = other->m_colorValue;
  }
}

void CColorMenuButton::Load(CKVSRecordReader& reader) {
  CKVSColorMenuButton::Load(reader);
  LoadRememberedColor();
}

void CColorMenuButton::SetColor(COLORREF color, bool notify) {
  auto& picked = LastPickedColors();
  // The emplace below leaves an existing key alone, so the old entry must go first or the map
  // would keep the earlier colour.
  picked.erase(m_commandId);
  if (color == kKVSAutomaticColor) {
    // The colour bits stay under the mark. A colour that is neither automatic nor in m_palette
    // takes neither branch, so the word already in the button, such as one PickOtherColor stored,
    // is recorded unchanged.
    m_colorValue.SetWord(m_colorValue.GetWord() | KV_COLOR::kNone);
  } else if (std::find(m_palette.begin(), m_palette.end(), color) != m_palette.end()) {
    ColorFromColorRef(color, m_colorValue, KVColorRefMode::kIndexOrRgb, ActiveDocumentPalette());
  }
  picked.emplace(m_commandId, KV_COLOR(m_colorValue.GetWord()));
  if (color != kKVSAutomaticColor) CKVSColorMenuButton::SetColor(color, notify);
}

bool CColorMenuButton::OpenColorDialog(COLORREF initial, COLORREF* chosen) {
  (void)initial;  // the button's own colour word says more than the bar's RGB value
  return PickOtherColor(chosen);
}

bool CColorMenuButton::PickOtherColor(COLORREF* chosen) {
  // These copies are taken before the dialog runs, because members may be touched afterwards only
  // once the button is found on a bar again. The change flags are measured against kept.
  const uint32_t command = m_commandId;
  const KV_COLOR_WA kept = m_colorValue;
  QWidget* parent = m_parentBar != nullptr ? m_parentBar->window() : nullptr;
  CKVColorDlg dialog(m_colorValue, parent);
  if (dialog.DoModal() != kIdOk) return false;
  KV_COLOR_WA result = dialog.GetColor();
  // The dialog keeps the no-colour mark of a colour it started on; a button has no other way to
  // take the mark off, so a colour the user chose there is a colour to show.
  if (((result.GetWord() ^ kept.GetWord()) & ~KV_COLOR::kNone) != 0) result.SetWord(result.GetWord() & ~KV_COLOR::kNone);
  uint8_t changes = 0;
  if (result.GetWord() != kept.GetWord()) changes |= KV_COLOR_WA::kColorChanged;
  if (result.transparency != kept.transparency) changes |= KV_COLOR_WA::kTransparencyChanged;
  result.changes = changes;
  if (chosen != nullptr) *chosen = KV_COLOR(result.GetWord() & ~KV_COLOR::kNone).ToRGB(dialog.GetPickerColorTable());
  // The dialog's loop may have taken the button away with its bar; only a button still on a bar
  // of its command keeps the colour.
  std::vector<CKVSToolbarButton*> buttons;
  CKVSToolBar::GetCommandButtons(command, &buttons);
  if (std::find(buttons.begin(), buttons.end(), static_cast<CKVSToolbarButton*>(this)) != buttons.end()) {
    m_colorValue = result;
    NameToolbarColor(m_colorValue);
  }
  // Recorded even when the button is gone, so the choice still reaches LastDialogColor. A
  // cancelled dialog has returned earlier and leaves the previous record.
  KVLastDialogColor& last = LastDialogColor();
  last.colour = result;
  last.pending = true;
  return true;
}

void CColorMenuButton::SetColorValue(const KV_COLOR_WA& colour) {
  m_colorValue = colour;
  NameToolbarColor(m_colorValue);
  // With no active document there is no palette to convert with, so m_color keeps its old value
  // while the word is already the new one.
  if (const KVColorTable* palette = ActiveDocumentPalette()) {
    m_color = colour.IsNone() ? kKVSAutomaticColor : colour.ToRGB(palette);
  }
}
