// The combo boxes, colour buttons and drop-down buttons the application puts on its tool bars
// whenever a bar is reset to its resource: font name, size and the text colours on the Font bar,
// the styles and the line, fill and shadow colours on the Formatting bar, the zoom on the Zoom
// bar, and the palettes of the Arrange & Make Same and Routing bars.

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "app/startup/kalvenstrom_app.h"
#include "model/base/app_strings.h"
#include "model/document/document.h"
#include "shell/frame/app_bars.h"
#include "shell/menus/style_menus.h"
#include "shell/toolbars/color_menu_button.h"
#include "shell/toolbars/font_name_combo.h"
#include "shell/toolbars/font_size_combo.h"
#include "shell/toolbars/layers_combo.h"
#include "shell/toolbars/style_menu_items.h"
#include "shell/toolbars/styles_combo.h"
#include "shell/toolbars/zoom_combo.h"
#include "toolkit/bars/command_images.h"
#include "toolkit/buttons/drop_down_button.h"
#include "toolkit/commands/command_registry.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"

namespace {

constexpr uint32_t kFontBarResource = 2534;
constexpr uint32_t kFormattingBarResource = 2535;
constexpr uint32_t kLayersBarResource = 2536;
constexpr uint32_t kZoomBarResource = 2543;
constexpr uint32_t kArrangeBarResource = 2532;
constexpr uint32_t kRoutingBarResource = 472;
constexpr uint32_t kAlignPaletteResource = 2516;
constexpr uint32_t kDistributePaletteResource = 2517;
constexpr uint32_t kMakeSamePaletteResource = 2518;
constexpr uint32_t kArrangePaletteResource = 2522;
constexpr uint32_t kLineJumpShapePaletteResource = 474;
constexpr uint32_t kLineJumpStylePaletteResource = 476;

int ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
}

// The first button of the command gives its place to the combo; a bar without one (a layout the
// user changed) takes the combo at its end. False when the bar refused it.
bool PutComboOnBar(CKVSToolBar& bar, std::unique_ptr<CKVSToolbarButton> combo) {
  const int at = bar.CommandToIndex(combo->m_commandId);
  if (at >= 0) bar.RemoveButton(at);
  return bar.InsertButton(combo, at) >= 0;
}

// Every button of the placeholder command becomes a drop-down button of the palette; a bar
// without the placeholder is left as the user made it. False when the palette is missing or the
// bar refused a button.
bool PutPaletteOnBar(CKVSToolBar& bar, uint32_t placeholder, CKVSToolBar* palette, const std::u16string& name) {
  bool placed = true;
  for (int at = bar.CommandToIndex(placeholder); at >= 0; at = bar.CommandToIndex(placeholder, at + 1)) {
    if (palette == nullptr || palette->GetCount() == 0) return false;
    std::unique_ptr<CKVSToolbarButton> button = std::make_unique<CKVSDropDownToolbarButton>(name, palette);
    bar.RemoveButton(at);
    placed &= bar.InsertButton(button, at) >= 0;
  }
  return placed;
}

// Every button of the placeholder command becomes a menu button with the first pop-up of the
// style menu and the placeholder's image; a bar without the placeholder is left as it is.
bool PutStyleMenuOnBar(CKVSToolBar& bar, uint32_t placeholder, int32_t menuId) {
  const std::unique_ptr<CKVSMenu> menu = BuildStyleMenu(menuId);
  if (menu == nullptr || menu->items.empty() || menu->items.front().subMenu == nullptr) return false;
  const CKVSMenu* popup = menu->items.front().subMenu.get();
  const std::u16string text = CommandTip(placeholder);
  bool placed = true;
  for (int at = bar.CommandToIndex(placeholder); at >= 0; at = bar.CommandToIndex(placeholder, at + 1)) {
    int image = bar.GetButton(at)->ImageInUse();
    if (image < 0) image = GetCommandImage(placeholder, false);
    std::unique_ptr<CKVSToolbarButton> button =
        std::make_unique<CKVSToolbarMenuButton>(placeholder, popup, image, &text, false);
    // The whole button drops the menu down: the button's own command does nothing.
    auto* menuButton = static_cast<CKVSToolbarMenuButton*>(button.get());
    menuButton->m_showArrow = true;
    menuButton->m_menuOnly = true;
    bar.RemoveButton(at);
    placed &= bar.InsertButton(button, at) >= 0;
  }
  return placed;
}

constexpr int32_t kNoneText = 363;
constexpr int32_t kMoreColorsText = 364;
constexpr int32_t kTransparentText = 365;

// A colour button, captioned with its command's name, whose automatic entry stands for no colour.
std::unique_ptr<CKVSToolbarButton> MakeColorButton(uint32_t command, int32_t noColorText) {
  auto button = std::make_unique<CColorMenuButton>(command, CommandTip(command));
  button->EnableAutomaticButton(GetAppString(noColorText), kKVSAutomaticColor);
  button->EnableOtherButton(GetAppString(kMoreColorsText));
  return button;
}

}  // namespace

CKVSToolBar* CKalvenstromApp::GetPaletteBar(uint32_t resourceId) const {
  for (size_t i = 0; i < kPaletteBarCount && i < m_paletteBars.size(); ++i) {
    if (kPaletteBarTable[i].resourceId == resourceId) return m_paletteBars[i].data();
  }
  return nullptr;
}

bool CKalvenstromApp::ResetToolbar(uint32_t resourceId) {
  CKVSToolBar* bar = nullptr;
  for (size_t row = 0; row < kToolBarCount; ++row) {
    if (kToolBarTable[row].resourceId == resourceId) bar = GetToolBar(row);
  }
  if (bar == nullptr) return true;
  bool placed = true;
  switch (resourceId) {
    case kFontBarResource:
      placed &= PutComboOnBar(*bar, std::make_unique<CFontNameComboBoxButton>());
      placed &= PutComboOnBar(*bar, std::make_unique<CFontSizeComboBoxButton>());
      placed &= PutComboOnBar(*bar, MakeColorButton(kCommandTextColor, kTransparentText));
      placed &= PutComboOnBar(*bar, MakeColorButton(kCommandTextBackColor, kTransparentText));
      break;
    case kFormattingBarResource:
      placed &= PutComboOnBar(*bar, std::make_unique<CStylesComboBoxButton>());
      placed &= PutComboOnBar(*bar, MakeColorButton(kCommandLineColor, kNoneText));
      placed &= PutComboOnBar(*bar, MakeColorButton(kCommandFillColor, kNoneText));
      placed &= PutComboOnBar(*bar, MakeColorButton(kCommandShadowColor, kNoneText));
      placed &= PutStyleMenuOnBar(*bar, kCommandLineWeightMenu, kMenuLineWeights);
      placed &= PutStyleMenuOnBar(*bar, kCommandLinePatternMenu, kMenuLinePatterns);
      placed &= PutStyleMenuOnBar(*bar, kCommandLineEndMenu, kMenuLineEnds);
      placed &= PutStyleMenuOnBar(*bar, kCommandFillPatternMenu, kMenuFillPatterns);
      break;
    case kLayersBarResource:
      // The new box fills itself at the next update, from whichever drawing is active then.
      ForgetLayersComboDocument(LayersComboDocument());
      placed &= PutComboOnBar(*bar, std::make_unique<CLayersComboBoxButton>());
      break;
    case kZoomBarResource: placed &= PutComboOnBar(*bar, std::make_unique<CZoomComboBoxButton>(ScreenDotsPerInch())); break;
    case kArrangeBarResource:
      placed &= PutPaletteOnBar(*bar, kCommandAlignPalette, GetPaletteBar(kAlignPaletteResource), u"Align");
      placed &= PutPaletteOnBar(*bar, kCommandDistributePalette, GetPaletteBar(kDistributePaletteResource), u"Distribute");
      placed &= PutPaletteOnBar(*bar, kCommandMakeSamePalette, GetPaletteBar(kMakeSamePaletteResource), u"Make Same");
      placed &= PutPaletteOnBar(*bar, kCommandArrangePalette, GetPaletteBar(kArrangePaletteResource), u"Arange");
      break;
    case kRoutingBarResource:
      placed &= PutPaletteOnBar(*bar, kCommandLineJumpShapePalette, GetPaletteBar(kLineJumpShapePaletteResource), u"Cross Type");
      placed &= PutPaletteOnBar(*bar, kCommandLineJumpStylePalette, GetPaletteBar(kLineJumpStylePaletteResource), u"Cross Style");
      break;
    default: break;
  }
  return placed;
}

bool CKalvenstromApp::DrawStyleMenuItem(CKVMetaDC& port, CKVSToolbarMenuButton& item) {
  const RECT& rect = item.m_rect;
  bool underMouse = false;
  if (item.m_parentBar != nullptr) {
    const QPoint at = item.m_parentBar->mapFromGlobal(QCursor::pos());
    underMouse = at.x() >= rect.left && at.x() < rect.right && at.y() >= rect.top && at.y() < rect.bottom;
  }
  return DrawStyleMenuRow(port, GetActiveDocument(), item.m_commandId, rect, underMouse);
}
