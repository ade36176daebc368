/*
 * Draws a button with an arrow strip and runs the life of the popup menu it opens. A left press or
 * a key leads to OnShowMenu, which opens a popup on a clone of the stored menu. When that popup
 * closes, its callback reaches OnMenuClosed, which reads the choice from the shared toolkit
 * context and passes the button's own control ID to the parent. m_open is set for that whole span
 * and blocks a second opening.
 */
#include "toolkit/controls/kvs_menu_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/command_window.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/toolkit_context.h"

CKVSMenuButton::CKVSMenuButton(QWidget* parent) : CKVSButton(parent), m_commandSink(new QObject(this)) {}

CKVSMenuButton::~CKVSMenuButton() {
  // The callback and the target are cleared before CloseChain, so closing the popup cannot call
  // back into a button that is being destroyed.
  if (m_popup != nullptr) {
    m_popup->m_onClosed = nullptr;
    m_popup->m_messageTarget = nullptr;
    m_popup->CloseChain();
  }
}

void CKVSMenuButton::SetMenu(std::unique_ptr<CKVSMenu> menu) { m_menu = std::move(menu); }

void CKVSMenuButton::SetOpenRight(bool right) {
  m_openRight = right;
  update();
}

SIZE CKVSMenuButton::SizeToContent(SIZE* size) {
  SIZE result{};
  CKVSButton::SizeToContent(&result);
  result.cx += kGlyphSize;
  if (size != nullptr) {
    *size = result;
  } else {
    resize(result.cx, result.cy);
  }
  return result;
}

void CKVSMenuButton::OnDraw(CKVMetaDC& port, const RECT& rect, unsigned itemState) {
  RECT content = rect;
  // The strip is kGlyphSize + 10 wide, which leaves the centred arrow (kGlyphSize + 10 -
  // kGlyphSize) / 2 = 5 pixels on either side.
  content.right -= kGlyphSize + 10;
  CKVSButton::OnDraw(port, content, itemState);
  const int stripWidth = rect.right - content.right;
  const int glyph = (m_openRight ? kGlyphMenuButtonRight : kGlyphMenuButtonDown) +
                    ((itemState & kOdsDisabled) != 0 ? 1 : 0);
  DrawGlyph(port, glyph,
            POINT{content.right + (stripWidth - kGlyphSize) / 2,
                  rect.top + (rect.bottom - rect.top - kGlyphSize) / 2});
}

void CKVSMenuButton::OnShowMenu() {
  if (m_menu == nullptr || m_open) return;
  const QPoint corner = m_openRight ? mapToGlobal(QPoint(width(), 0)) : mapToGlobal(QPoint(0, height()));
  if (m_stayPushed) m_pushed = m_hot = true;
  m_open = true;
  repaint();
  KVSToolkitContext& context = ToolkitContext();
  // Another open popup is closed before chosenMenuCommand is zeroed, so a value left by it is not
  // read as this menu's choice.
  if (CKVSPopupMenu* open = context.activePopup) open->CloseChain();
  // The menu's choice is read from the toolkit when the menu goes.
  context.chosenMenuCommand = 0;
  auto* popup = new CKVSPopupMenu();
  m_popup = popup;
  // The popup can outlive the button, so the callback holds a QPointer and does nothing once the
  // button is gone.
  popup->m_onClosed = [button = QPointer<CKVSMenuButton>(this)] {
    if (button != nullptr) button->OnMenuClosed();
  };
  if (popup->Create(this, corner.x(), corner.y(), m_menu->Clone(), false, false)) {
    popup->m_messageTarget = m_commandSink;
  }
}

void CKVSMenuButton::OnMenuClosed() {
  m_popup = nullptr;
  m_lastCommand = ToolkitContext().chosenMenuCommand;
  if (m_lastCommand != 0) {
    // m_lastCommand is already stored here, so the parent's handler can read it. m_open is still
    // true, so OnShowMenu called from the handler returns at once.
    if (auto* target = dynamic_cast<CKVSCommandTarget*>(parentWidget())) target->OnCommand(GetDlgCtrlID(), 0);
  }
  m_pushed = m_hot = false;
  m_open = false;
  repaint();
  m_captured = false;
}

void CKVSMenuButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    CKVSButton::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  OnShowMenu();
}

// Qt reports the second press of a quick pair as a double click; it is treated as an ordinary
// press.
void CKVSMenuButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CKVSMenuButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Down) {
    OnShowMenu();
    return;
  }
  CKVSButton::keyPressEvent(event);
}
