/*
 * Sizes and paints caption buttons in the tool bar's own colours, with the system command choosing
 * the glyph. The same command also serves as the button's command id, and the size comes from the
 * Qt style through CaptionButtonSize.
 */
#include "toolkit/buttons/window_buttons_button.h"

#include <algorithm>

#include <QApplication>
#include <QStyle>

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/bars/system_menu_button.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

SIZE CaptionButtonSize() {
  // A style without a button size of its own gives 0 or less, and the title bar height less 4
  // stands in: a height of 24 gives 20. The side never falls below the glyph plus 4, and the width
  // is 2 more than the height.
  int side = QApplication::style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
  if (side <= 0) side = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) - 4;
  side = std::max(side, kGlyphSize + 4);
  return {side + 2, side};
}

CKVSToolbarMenuButtonsButton::CKVSToolbarMenuButtonsButton(uint32_t systemCommand)
    : m_systemCommand(systemCommand) {
  m_commandId = systemCommand;
  m_showImage = false;
  m_showText = false;
}

std::unique_ptr<CKVSToolbarButton> CKVSToolbarMenuButtonsButton::CreateEmpty() const {
  return std::make_unique<CKVSToolbarMenuButtonsButton>();
}

void CKVSToolbarMenuButtonsButton::CopyFrom(const CKVSToolbarButton& source) {
  CKVSToolbarButton::CopyFrom(source);
  // A source of another class leaves the system command as it was. A button fresh from CreateEmpty
  // holds 0 until this copy gives it a command.
  if (const auto* other = dynamic_cast<const CKVSToolbarMenuButtonsButton*>(&source)) {
    m_systemCommand = other->m_systemCommand;
  }
}

void CKVSToolbarMenuButtonsButton::Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages*, bool, bool, bool,
                                        bool, bool) {
  int glyph;
  switch (m_systemCommand) {
    case kScMinimize: glyph = kGlyphMinimize; break;
    case kScRestore: glyph = kGlyphRestore; break;
    case kScClose: glyph = kGlyphClose; break;
    // With any other command, such as the initial 0, nothing is painted, not even the face.
    default: return;
  }
  const CKVSGlobalData& data = ToolkitGlobalData();
  const bool pushed = (m_style & kTbbsPressed) != 0;
  const bool inactive = (m_style & kTbbsDisabled) != 0;
  port.FillSolidRectR(rect, data.buttonFace);
  // Two nested edges make the relief; the pressed state puts the dark colours at the top left
  // instead of the light ones.
  if (pushed) {
    Draw3dRect(port, rect, data.darkShadow, data.buttonHighlight);
    Draw3dRect(port, InflatedRect(rect, -1, -1), data.buttonShadow, data.light);
  } else {
    Draw3dRect(port, rect, data.light, data.darkShadow);
    Draw3dRect(port, InflatedRect(rect, -1, -1), data.buttonHighlight, data.buttonShadow);
  }
  // A pressed button shifts its glyph one pixel right and down, to move with the face.
  const int offset = pushed ? 1 : 0;
  // The disabled form of each glyph is expected directly after the normal one.
  DrawGlyph(port, inactive ? glyph + 1 : glyph,
            {(rect.left + rect.right - kGlyphSize) / 2 + offset, (rect.top + rect.bottom - kGlyphSize) / 2 + offset});
}

SIZE CKVSToolbarMenuButtonsButton::CalcSize(CKVMetaDC&, SIZE, bool) { return CaptionButtonSize(); }
