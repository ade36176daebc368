// The maximised document window's buttons on the menu bar: its system-menu button first, its
// minimise, restore and close buttons at the far end, acting on that window.
#include <algorithm>

#include <QPointer>
#include <QTimer>

#include "platform/ui_host.h"
#include "toolkit/bars/system_menu_button.h"
#include "toolkit/buttons/window_buttons_button.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"

namespace {

bool CloseItemGrayed(const CKVSMenu* menu) {
  if (menu == nullptr) return true;
  for (const CKVSMenuItem& item : menu->items) {
    if (item.id == kScClose) return item.disabled;
  }
  return true;
}

// The window's buttons as its flags allow them; a window that sets no hints has them all.
bool HasHint(const QWidget& window, Qt::WindowType hint) {
  const Qt::WindowFlags flags = window.windowFlags();
  if (!flags.testFlag(Qt::CustomizeWindowHint)) return true;
  return flags.testFlag(hint);
}

}  // namespace

CKVSMDIChildWnd* CKVSMenuBar::MdiChild() const { return m_mdiChild != nullptr ? m_mdiChildWindow : nullptr; }

bool CKVSMenuBar::IsWindowButton(int index) const {
  CKVSToolbarButton* button = GetButton(index);
  return dynamic_cast<CKVSToolbarMenuButtonsButton*>(button) != nullptr ||
         dynamic_cast<CKVSToolbarSystemMenuButton*>(button) != nullptr;
}

CKVSMDIChildWnd* CKVSMenuBar::RemoveMdiChildButtons() {
  if (!m_mdiButtonsShown) return nullptr;
  CKVSMDIChildWnd* child = MdiChild();
  disconnect(m_childWatch);
  m_savedCaptionButtonCount = m_captionButtonCount;
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (IsWindowButton(i)) RemoveButton(i);
  }
  m_captionButtonCount = 0;
  m_mdiButtonsShown = false;
  m_mdiChild = nullptr;
  m_mdiChildWindow = nullptr;
  return child;
}

void CKVSMenuBar::SetMdiChildButtons(CKVSMDIChildWnd* child, bool recalcLayout) {
  if (m_mdiButtonsShown && child == MdiChild()) return;
  RemoveMdiChildButtons();
  if (child != nullptr) {
    m_childSystemMenu = child->SystemMenu();
    m_childIcon = child->windowIcon();
    std::unique_ptr<CKVSToolbarButton> systemButton =
        std::make_unique<CKVSToolbarSystemMenuButton>(m_childSystemMenu, m_childIcon);
    InsertButton(systemButton, 0);
    std::vector<uint32_t> commands;
    if (HasHint(*child, Qt::WindowMinimizeButtonHint)) commands.push_back(kScMinimize);
    if (HasHint(*child, Qt::WindowMaximizeButtonHint)) commands.push_back(kScRestore);
    commands.push_back(kScClose);
    for (const uint32_t command : commands) {
      std::unique_ptr<CKVSToolbarButton> button = std::make_unique<CKVSToolbarMenuButtonsButton>(command);
      if (command == kScClose && CloseItemGrayed(m_childSystemMenu)) button->m_style |= kTbbsDisabled;
      if (InsertButton(button, -1) >= 0) ++m_captionButtonCount;
    }
    m_mdiChild = child;
    m_mdiChildWindow = child;
    m_mdiButtonsShown = true;
    // The system-menu button points at the window's menu: the buttons go with the window. By
    // now the window is past its own destructor, so it is forgotten before anything asks for it.
    m_childWatch = connect(child, &QObject::destroyed, this, [this] {
      m_mdiChild = nullptr;
      m_mdiChildWindow = nullptr;
      if (!m_mdiButtonsShown) return;
      RemoveMdiChildButtons();
      AdjustLayout();
      update();
    });
  }
  if (recalcLayout) {
    AdjustLayout();
    update();
  }
}

void CKVSMenuBar::RestoreMdiChildButtons() {
  if (m_mdiButtonsShown) return;
  CKVSMDIFrameWnd* frame = dynamic_cast<CKVSMDIFrameWnd*>(m_frameWnd.data());
  CKVSMDIChildWnd* child = frame != nullptr ? frame->ActiveChild() : nullptr;
  if (child == nullptr || !child->isMaximized()) return;
  SetMdiChildButtons(child, true);
}

void CKVSMenuBar::PlaceButtons() {
  CKVSToolBar::PlaceButtons();
  if (m_captionButtonCount == 0) return;
  // The window's buttons sit at the far end, the close button last.
  const RECT client = ClientRect();
  const bool horizontal = IsHorizontal();
  const SIZE size = CaptionButtonSize();
  int end = horizontal ? client.right : client.bottom;
  for (int i = GetCount() - 1; i >= 0; --i) {
    auto* button = dynamic_cast<CKVSToolbarMenuButtonsButton*>(GetButton(i));
    if (button == nullptr) continue;
    RECT rect;
    if (horizontal) {
      const int top = client.top + std::max(0, (GetRowHeight() - static_cast<int>(size.cy)) / 2);
      rect = {end - size.cx, top, end, top + size.cy};
      end -= size.cx + 1;
    } else {
      rect = {client.left, end - size.cy, client.left + size.cx, end};
      end -= size.cy + 1;
    }
    button->m_hidden = false;
    if (rect != button->m_rect) {
      button->m_rect = rect;
      button->OnMove();
    }
  }
}

bool CKVSMenuBar::OnSendCommand(CKVSToolbarButton& button) {
  auto* windowButton = dynamic_cast<CKVSToolbarMenuButtonsButton*>(&button);
  if (windowButton == nullptr) return false;
  if ((button.m_style & kTbbsDisabled) != 0) return true;
  CKVSMDIChildWnd* child = MdiChild();
  if (dynamic_cast<CKVSMDIFrameWnd*>(m_frameWnd.data()) == nullptr || child == nullptr) {
    kvplatform::GetUiHost().Beep();
    return true;
  }
  // The command may close the window, which takes these buttons off the bar: it runs once the
  // click is over.
  QTimer::singleShot(0, child, [alive = QPointer<QObject>(child), child, command = windowButton->SystemCommand()] {
    if (alive != nullptr) child->OnSysCommand(command);
  });
  return true;
}
