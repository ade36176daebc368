// The window a colour menu button drops down: a pop-up menu whose bar is a colour bar. The bar
// hands its choice to the button that opened the window, and tears off as a colour bar of its
// own for the button's command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/colors/color_model.h"
#include "toolkit/menus/popup_menu.h"

class CKVSColorMenuButton;

// What a colour pop-up's bar shows; an empty text means no such button or section.
struct KVSColorBarSettings {
  std::vector<COLORREF> palette;
  COLORREF current = kKVSAutomaticColor;
  std::u16string automaticText;
  std::u16string otherText;
  std::u16string documentCaption;
  std::vector<COLORREF> documentColors;
  int columns = -1;
  int rowsDockedHorizontally = -1;
  int columnsDockedVertically = -1;
  COLORREF automaticColor = 0;
  uint32_t commandId = 0;
  bool useSystemDialog = false;
};

class CColorPopup : public CKVSPopupMenu {
 public:
  explicit CColorPopup(KVSColorBarSettings settings);

  const KVSColorBarSettings& Settings() const { return m_settings; }
  // The colour menu button that opened this window; null once it has gone.
  CKVSColorMenuButton* ColorButton() const;
  // A colour bar of its own for the button's command, built from this window's bar.
  std::unique_ptr<CKVSToolBar> CreateTearOffBar(QWidget* frame, uint32_t barId, const std::u16string& title) override;

 protected:
  CKVSPopupMenuBar* CreateMenuBar() override;

 private:
  KVSColorBarSettings m_settings;
};
