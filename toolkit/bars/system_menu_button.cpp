/*
 * Puts a document window's icon and system menu at the start of the menu bar. SetSystemMenu builds
 * the rows from the menu and copies the item states onto them, and Draw paints the icon over the
 * bar's face colour. OnDblClick consults the same menu before it closes the active child window.
 * The menu is only borrowed, so SetSystemMenu must be called with another one, or null, before it
 * goes away.
 */
#include "toolkit/bars/system_menu_button.h"

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>

#include "model/base/draw/meta_dc.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/toolkit_context.h"

namespace {

int SmallIconMetric() { return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize); }
int SmallCaptionMetric() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

// The frame that holds the window; a floating bar's frame is owned by the main frame.
CKVSMDIFrameWnd* MdiFrameOf(QWidget* window) {
  for (QWidget* w = window; w != nullptr; w = w->parentWidget()) {
    if (auto* frame = dynamic_cast<CKVSMDIFrameWnd*>(w)) return frame;
  }
  return nullptr;
}

// Without a menu or a close item the answer is false, so closing stays allowed.
bool CloseItemDisabled(const CKVSMenu* menu) {
  if (menu == nullptr) return false;
  for (const CKVSMenuItem& item : menu->items) {
    if (item.id == kScClose) return item.disabled;
  }
  return false;
}

}  // namespace

// A 32 pixel icon with a caption of 24 gives 16 x 16, while a 16 pixel icon with the same caption
// keeps its size.
SIZE SystemMenuIconSize(int smallIcon, int smallCaptionHeight) {
  if (smallCaptionHeight < smallIcon) return {16, 16};
  return {smallIcon, smallIcon};
}

CKVSToolbarSystemMenuButton::CKVSToolbarSystemMenuButton(const CKVSMenu* systemMenu, const QIcon& icon)
    : CKVSToolbarMenuButton(0, systemMenu, -1, nullptr, false), m_icon(icon) {
  SetSystemMenu(systemMenu);
}

std::unique_ptr<CKVSToolbarButton> CKVSToolbarSystemMenuButton::CreateEmpty() const {
  return std::make_unique<CKVSToolbarSystemMenuButton>();
}

// Both buttons then point to the same system menu, so it must outlive the copy too.
void CKVSToolbarSystemMenuButton::CopyFrom(const CKVSToolbarButton& source) {
  CKVSToolbarMenuButton::CopyFrom(source);
  const auto* other = dynamic_cast<const CKVSToolbarSystemMenuButton*>(&source);
  if (other == nullptr) return;
  m_icon = other->m_icon;
  m_systemMenu = other->m_systemMenu;
}

void CKVSToolbarSystemMenuButton::SetSystemMenu(const CKVSMenu* systemMenu) {
  m_systemMenu = systemMenu;
  CreateFromMenu(systemMenu);
  if (systemMenu == nullptr) return;
  // The rows take the states of the real menu, item by item.
  const size_t count = std::min(m_subItems.size(), systemMenu->items.size());
  // Rows and items are matched by position. States are only added, never removed, which relies on
  // CreateFromMenu having made the rows anew.
  for (size_t i = 0; i < count; ++i) {
    const CKVSMenuItem& item = systemMenu->items[i];
    CKVSToolbarButton& row = *m_subItems[i];
    if (item.checked) row.m_style |= kTbbsChecked;
    if (item.disabled) row.m_style |= kTbbsDisabled;
  }
}

SIZE CKVSToolbarSystemMenuButton::CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) {
  (void)port, (void)horizontal;
  return {SmallIconMetric(), defaultSize.cy};
}

void CKVSToolbarSystemMenuButton::Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages* images,
                                       bool horizontal, bool customizeMode, bool highlighted,
                                       bool drawBorder, bool grayDisabled) {
  (void)images, (void)horizontal, (void)customizeMode, (void)highlighted, (void)drawBorder, (void)grayDisabled;
  if (m_icon.isNull()) return;
  const SIZE size = SystemMenuIconSize(SmallIconMetric(), SmallCaptionMetric());
  // Qt may return a pixmap smaller than asked for; drawing it into the full cell rectangle below
  // scales it up.
  QImage icon = m_icon.pixmap(QSize(size.cx, size.cy)).toImage();
  if (icon.isNull()) return;
  // The port takes opaque rows: the icon goes onto the bar's face first.
  QImage cell(size.cx, size.cy, QImage::Format_RGB32);
  cell.fill(QColorOf(ToolkitGlobalData().buttonFace));
  {
    QPainter painter(&cell);
    painter.drawImage(QRect(0, 0, size.cx, size.cy), icon);
  }
  // Centred vertically: a 16 pixel icon in a row from 0 to 22 starts at 3.
  const int top = rect.top + (rect.bottom - rect.top - size.cy) / 2;
  const RECT box{rect.left, top, rect.left + size.cx, top + size.cy};
  const int width = size.cx;
  const int height = size.cy;
  const short stride = static_cast<short>(cell.bytesPerLine());
  port.DrawDib(box, box, &width, &height, &stride, cell.constBits(), nullptr, nullptr);
}

void CKVSToolbarSystemMenuButton::OnDblClick(QWidget* window) {
  if (ToolkitContext().bars.customizeMode) return;
  OnCancelMode();
  CKVSMDIFrameWnd* frame = MdiFrameOf(window);
  if (frame == nullptr) return;
  CKVSMDIChildWnd* child = frame->ActiveChild();
  if (child == nullptr || CloseItemDisabled(m_systemMenu)) return;
  // Closing comes last, because the system menu belongs to the window and may go with it.
  child->close();
}
