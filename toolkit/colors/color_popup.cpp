/*
 * Builds the colour grid that a button drops down, and the separate bar made when that grid is
 * torn off. CreateMenuBar makes a new grid from the stored settings, while CreateTearOffBar copies
 * the grid the popup holds at that moment. Both return null when no bar can be made.
 */
#include "toolkit/colors/color_popup.h"

#include "toolkit/colors/color_bar.h"
#include "toolkit/colors/color_menu_button.h"
#include "toolkit/toolkit_context.h"

namespace {

// The result points at the argument itself, so that must be a lasting string such as a member of
// m_settings, not a temporary.
const std::u16string* TextOrNone(const std::u16string& text) { return text.empty() ? nullptr : &text; }

}  // namespace

CColorPopup::CColorPopup(KVSColorBarSettings settings) : m_settings(std::move(settings)) {}

CKVSColorMenuButton* CColorPopup::ColorButton() const {
  return dynamic_cast<CKVSColorMenuButton*>(m_parentButton);
}

CKVSPopupMenuBar* CColorPopup::CreateMenuBar() {
  // No colour grid drops down while the bars are being customised.
  if (ToolkitContext().bars.customizeMode) return nullptr;
  const KVSColorBarSettings& s = m_settings;
  auto* bar = new CKVSColorBar(this, s.palette, s.current, TextOrNone(s.automaticText), TextOrNone(s.otherText),
                               TextOrNone(s.documentCaption), s.documentColors, s.columns,
                               s.rowsDockedHorizontally, s.columnsDockedVertically, s.automaticColor, s.commandId);
  bar->m_useSystemDialog = s.useSystemDialog;
  if (!bar->Create(this, 0, 1, nullptr, s.columns, s.rowsDockedHorizontally, s.columnsDockedVertically)) {
    delete bar;
    return nullptr;
  }
  return bar;
}

std::unique_ptr<CKVSToolBar> CColorPopup::CreateTearOffBar(QWidget* frame, uint32_t barId,
                                                           const std::u16string& title) {
  CKVSColorMenuButton* button = ColorButton();
  auto* source = dynamic_cast<CKVSColorBar*>(GetMenuBar());
  // Tearing off needs both a colour button as parent and a colour bar in the popup.
  if (button == nullptr || source == nullptr) return nullptr;
  // The copy is given the button's command id in place of the one in the settings.
  auto bar = std::make_unique<CKVSColorBar>(*source, button->m_commandId);
  if (!bar->Create(frame, kCbrsAlignTop | kCbrsTooltips | kCbrsFlyby, barId, nullptr, source->Columns(),
                   source->RowsDockedHorz(), source->ColumnsDockedVert())) {
    return nullptr;
  }
  bar->setWindowTitle(QString::fromStdU16String(title));
  return bar;
}
