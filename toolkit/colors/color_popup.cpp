#include "toolkit/colors/color_popup.h"

#include <QPointer>

#include "toolkit/colors/color_menu_button.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

CColorPopup::CColorPopup(KVSColorBarSettings settings) : m_settings(std::move(settings)) {}

CKVSColorMenuButton* CColorPopup::ColorButton() const {
  return dynamic_cast<CKVSColorMenuButton*>(m_parentButton);
}

CKVSPopupMenuBar* CColorPopup::CreateMenuBar() {
  // No colour grid drops down while the bars are being customised.
  if (ToolkitContext().bars.customizeMode) return nullptr;
  const auto& make = ColorBarHooks().makePopupBar;
  return make ? make(*this, m_settings) : nullptr;
}

void CColorPopup::DeliverColor(COLORREF color) {
  QPointer<CColorPopup> self(this);
  CKVSPopupMenuBar* bar = GetMenuBar();
  CKVSColorMenuButton* button = ColorButton();
  if (button == nullptr || bar == nullptr) {
    CloseChain();
    return;
  }
  const uint32_t command = button->m_commandId;
  button->SetColor(color, true);
  // Repainting the other bars cannot close this window, but a command handler can.
  if (self == nullptr) return;
  bar->ExecuteCommand(command);
}

bool CColorPopup::PickOtherColor() {
  CKVSColorMenuButton* button = ColorButton();
  QPointer<CKVSPopupMenuBar> bar = GetMenuBar();
  if (button == nullptr || bar == nullptr) {
    CloseChain();
    return false;
  }
  QPointer<CColorPopup> self(this);
  const COLORREF initial = m_settings.current != kKVSAutomaticColor ? m_settings.current : m_settings.automaticColor;
  // Executing keeps the chain open while the dialog runs; hidden, the window leaves it the screen.
  bar->SetExecuting(true);
  hide();
  COLORREF chosen = initial;
  const bool picked = button->OpenColorDialog(initial, &chosen);
  // The dialog's loop may have closed this window or destroyed the button that opened it.
  if (self == nullptr || bar == nullptr) return false;
  bar->SetExecuting(false);
  if (!picked) {
    bar->ExecuteCommand(0);
    return false;
  }
  DeliverColor(chosen);
  return true;
}

std::unique_ptr<CKVSToolBar> CColorPopup::CreateTearOffBar(QWidget* frame, uint32_t barId,
                                                           const std::u16string& title) {
  CKVSColorMenuButton* button = ColorButton();
  const auto& make = ColorBarHooks().makeTearOffBar;
  if (button == nullptr || GetMenuBar() == nullptr || !make) return nullptr;
  std::unique_ptr<CKVSToolBar> bar = make(*GetMenuBar(), button->m_commandId, frame, barId);
  if (bar == nullptr) return nullptr;
  bar->setWindowTitle(QString::fromStdU16String(title));
  return bar;
}
