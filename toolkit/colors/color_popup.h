// The window a colour menu button drops down: a pop-up menu whose bar is a colour bar. It hands
// the bar's choice to the button that opened it, and runs the other-colours dialog for the bar.
// The dialog's loop, or anything else, may destroy the opening button or this window meanwhile:
// each step checks that they are still there.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/colors/color_bar_seam.h"
#include "toolkit/menus/popup_menu.h"

class CKVSColorMenuButton;

class CColorPopup : public CKVSPopupMenu {
 public:
  explicit CColorPopup(KVSColorBarSettings settings);

  const KVSColorBarSettings& Settings() const { return m_settings; }
  // The colour menu button that opened this window; null once it has gone.
  CKVSColorMenuButton* ColorButton() const;
  // A colour picked on the bar: the button and every bar of its command show it, the command
  // runs and the menu chain closes. Without the button the chain closes and nothing runs.
  void DeliverColor(COLORREF color);
  // The other-colours button: hides the window and opens the button's dialog. A colour chosen
  // is delivered; a cancel closes the chain without a command. False when nothing was chosen.
  bool PickOtherColor();
  std::unique_ptr<CKVSToolBar> CreateTearOffBar(QWidget* frame, uint32_t barId, const std::u16string& title) override;

 protected:
  CKVSPopupMenuBar* CreateMenuBar() override;

 private:
  KVSColorBarSettings m_settings;
};
