// The combo boxes and colour buttons the application puts on its tool bars whenever a bar is
// reset to its resource: font name, size and the text colours on the Font bar, the styles and the
// line, fill and shadow colours on the Formatting bar, the zoom on the Zoom bar.

#include <QGuiApplication>
#include <QScreen>

#include "app/frame/app_bars.h"
#include "app/startup/kalvenstrom_app.h"
#include "app/toolbars/color_menu_button.h"
#include "app/toolbars/font_name_combo.h"
#include "app/toolbars/font_size_combo.h"
#include "app/toolbars/styles_combo.h"
#include "app/toolbars/zoom_combo.h"
#include "model/base/app_strings.h"
#include "toolkit/commands/command_registry.h"

namespace {

constexpr uint32_t kFontBarResource = 2534;
constexpr uint32_t kFormattingBarResource = 2535;
constexpr uint32_t kZoomBarResource = 2543;

int ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
}

// The first button of the command gives its place to the combo; a bar without one (the bars
// carry no resource buttons yet) takes the combo at its end.
void PutComboOnBar(CKVSToolBar& bar, std::unique_ptr<CKVSToolbarButton> combo) {
  const int at = bar.CommandToIndex(combo->m_commandId);
  if (at >= 0) bar.RemoveButton(at);
  bar.InsertButton(combo, at);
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

void CKalvenstromApp::ResetToolbar(uint32_t resourceId) {
  CKVSToolBar* bar = nullptr;
  for (size_t row = 0; row < kToolBarCount; ++row) {
    if (kToolBarTable[row].resourceId == resourceId) bar = GetToolBar(row);
  }
  if (bar == nullptr) return;
  switch (resourceId) {
    case kFontBarResource:
      PutComboOnBar(*bar, std::make_unique<CFontNameComboBoxButton>());
      PutComboOnBar(*bar, std::make_unique<CFontSizeComboBoxButton>());
      PutComboOnBar(*bar, MakeColorButton(kCommandTextColor, kTransparentText));
      PutComboOnBar(*bar, MakeColorButton(kCommandTextBackColor, kTransparentText));
      break;
    case kFormattingBarResource:
      PutComboOnBar(*bar, std::make_unique<CStylesComboBoxButton>());
      PutComboOnBar(*bar, MakeColorButton(kCommandLineColor, kNoneText));
      PutComboOnBar(*bar, MakeColorButton(kCommandFillColor, kNoneText));
      PutComboOnBar(*bar, MakeColorButton(kCommandShadowColor, kNoneText));
      break;
    case kZoomBarResource: PutComboOnBar(*bar, std::make_unique<CZoomComboBoxButton>(ScreenDotsPerInch())); break;
    default: break;
  }
}
