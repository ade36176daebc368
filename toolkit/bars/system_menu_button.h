// The first button of the menu bar while a document window is maximised: it shows the window's
// small icon, opens the window's system menu and closes the window on a double click.
#pragma once

#include <memory>

#include <QIcon>

#include "toolkit/menus/menu_button.h"

// Command id of the system menu's close item.
inline constexpr uint32_t kScClose = 0xF060;

class CKVSToolbarSystemMenuButton : public CKVSToolbarMenuButton {
 public:
  CKVSToolbarSystemMenuButton() = default;
  // `systemMenu` is the window's own and must outlive the button (or be replaced first).
  CKVSToolbarSystemMenuButton(const CKVSMenu* systemMenu, const QIcon& icon);

  std::string_view GetClassName() const override { return "CKVSToolbarSystemMenuButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void CopyFrom(const CKVSToolbarButton& source) override;
  SIZE CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) override;
  void Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images, bool horizontal,
            bool customizeMode, bool highlighted, bool drawBorder, bool grayDisabled) override;
  // Closes the active document window of the frame that holds `window`, unless the window's
  // close item is disabled or the toolkit is customising.
  void OnDblClick(QWidget* window);
  // The button's rows again from the system menu, with its checked and disabled states.
  void SetSystemMenu(const CKVSMenu* systemMenu);

  QIcon m_icon;
  const CKVSMenu* m_systemMenu = nullptr;  // not owned
};

// The size the icon is drawn at: the small-icon size, or 16 x 16 when the small caption is
// lower than the small icon.
SIZE SystemMenuIconSize(int smallIcon, int smallCaptionHeight);
