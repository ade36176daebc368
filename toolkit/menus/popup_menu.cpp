#include "toolkit/menus/popup_menu.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>

#include "render/ports/port_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

CKVSPopupMenu::CKVSPopupMenu() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

CKVSPopupMenu::~CKVSPopupMenu() {
  KVSToolkitContext& context = ToolkitContext();
  CKVSPopupMenu* parentPopup = ParentPopup();
  if (m_parentButton != nullptr) {
    m_parentButton->SetPopup(nullptr);
    m_parentButton->m_clickedOnArrow = false;
    if (m_parentButton->m_parentBar != nullptr) m_parentButton->m_parentBar->update();
  }
  if (parentPopup == nullptr) context.menusExpanded = false;
  if (context.activePopup == this || context.activePopup == nullptr) {
    context.activePopup = parentPopup;
  }
  if (parentPopup == nullptr) {
    if (CKVSFrameWnd* frame = FindToolkitFrame(m_owner)) frame->OnShowPopupMenu(nullptr);
  }
}

CKVSPopupMenu* CKVSPopupMenu::ParentPopup() const { return m_parentPopup; }

QObject* CKVSPopupMenu::CommandOwner() const {
  if (m_owner == nullptr) return nullptr;
  return m_owner->window();
}

bool CKVSPopupMenu::IsExecuting() const { return m_menuBar != nullptr && m_menuBar->m_executing; }

bool CKVSPopupMenu::Create(QWidget* owner, int x, int y, std::unique_ptr<CKVSMenu> menu, bool locked,
                           bool ownerIsTarget) {
  m_owner = owner;
  m_menu = std::move(menu);
  if (m_parentButton != nullptr) {
    if (auto* bar = dynamic_cast<CKVSPopupMenuBar*>(m_parentButton->m_parentBar.data())) {
      m_parentPopup = bar->GetPopup();
    }
  }
  if (x == -1 && y == -1) {
    const QPoint corner = owner != nullptr ? owner->mapToGlobal(QPoint(5, 5)) : QPoint(0, 0);
    x = corner.x();
    y = corner.y();
  }
  m_x = m_initialX = x;
  m_y = m_initialY = y;
  if (ownerIsTarget) {
    m_messageTarget = owner;
  } else if (CKVSPopupMenu* parentPopup = ParentPopup()) {
    m_messageTarget = parentPopup->m_messageTarget;
  }
  m_menuBar = new CKVSPopupMenuBar(this);
  m_menuBar->m_locked = locked;
  if (!FillBar()) {
    if (!m_closing) {
      m_closing = true;
      deleteLater();
    }
    return false;
  }
  m_menuBar->show();
  show();
  return true;
}

bool CKVSPopupMenu::FillBar() {
  const bool ofMenuBar = m_parentButton != nullptr &&
                         dynamic_cast<CKVSMenuBar*>(m_parentButton->m_parentBar.data()) != nullptr;
  if (m_menu != nullptr && !m_menuBar->LoadFromMenuHandle(m_menu.get(), !ofMenuBar)) return false;
  m_menuBar->OnUpdateCmdUI(m_menuBar->GetCommandTarget(), false);
  if (CKVSFrameWnd* frame = FindToolkitFrame(m_owner)) {
    if (!frame->OnShowPopupMenu(this)) return false;
  }
  ToolkitContext().activePopup = this;
  RecalcLayout();
  return true;
}

void CKVSPopupMenu::RecalcLayout() {
  const SIZE barSize = m_menuBar->CalcSize(true);
  int width = barSize.cx + 4;
  int height = barSize.cy + 4;
  const QScreen* screen = QGuiApplication::screenAt(QPoint(m_x, m_y));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect work = screen->availableGeometry();
    m_x = std::clamp(m_x, work.left(), std::max(work.left(), work.right()));
    m_y = std::clamp(m_y, work.top(), std::max(work.top(), work.bottom()));
    if (m_x + width > work.right()) {
      CKVSPopupMenu* parentPopup = ParentPopup();
      m_x = parentPopup != nullptr ? parentPopup->x() - width : work.right() - width - 1;
      m_x = std::max(m_x, work.left());
    }
    if (m_y + height > work.bottom()) {
      m_y = std::max(work.top(), m_y - height);
      height = std::min(height, work.height());
    }
  }
  setGeometry(m_x, m_y, width, height);
  m_menuBar->setGeometry(2, 2, width - 4, height - 4);
  m_menuBar->PlaceButtons();
}

void CKVSPopupMenu::paintEvent(QPaintEvent* event) {
  const QRect box = event->rect();
  QImage buffer(size(), QImage::Format_RGB32);
  {
    QPainter painter(&buffer);
    CKVScreenDC port(nullptr, &painter);
    const CKVSGlobalData& data = ToolkitGlobalData();
    const RECT whole{0, 0, width(), height()};
    port.FillSolidRectR(whole, data.buttonFace);
    Draw3dRect(port, whole, data.light, data.darkShadow);
    Draw3dRect(port, InflatedRect(whole, -1, -1), data.buttonHighlight, data.buttonShadow);
  }
  QPainter onWidget(this);
  onWidget.drawImage(box, buffer, box);
}

bool CKVSPopupMenu::OnKeyDown(int key) {
  switch (key) {
    case Qt::Key_Escape:
      CloseMenu(true);
      return true;
    case Qt::Key_Left: {
      CKVSToolBar* parentBar = m_parentButton != nullptr ? m_parentButton->m_parentBar.data() : nullptr;
      if (parentBar != nullptr && dynamic_cast<CKVSPopupMenuBar*>(parentBar) == nullptr) {
        parentBar->PrevMenuButton();
      } else if (m_parentButton != nullptr) {
        CloseMenu(true);
      }
      return true;
    }
    case Qt::Key_Right: {
      CKVSToolbarButton* row = m_menuBar->GetHotButton();
      CKVSToolbarMenuButton* menu = row != nullptr ? row->AsMenuButton() : nullptr;
      if (menu != nullptr && row->m_commandId == kNoCommand && (row->m_style & kTbbsDisabled) == 0) {
        if (menu->GetPopup() == nullptr) menu->OpenPopupMenu(m_menuBar);
        menu->SelectFirstRow();
        return true;
      }
      CKVSToolBar* parentBar = m_parentButton != nullptr ? m_parentButton->m_parentBar.data() : nullptr;
      if (auto* parentPopupBar = dynamic_cast<CKVSPopupMenuBar*>(parentBar)) {
        if (parentPopupBar->GetPopup() != nullptr) return parentPopupBar->GetPopup()->OnKeyDown(key);
      } else if (parentBar != nullptr) {
        parentBar->NextMenuButton();
      }
      return true;
    }
    default:
      break;
  }
  if (ToolkitContext().bars.customizeMode &&
      (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End ||
       key == Qt::Key_Return || key == Qt::Key_Enter)) {
    return false;
  }
  return m_menuBar->OnKey(key);
}

void CKVSPopupMenu::CloseMenu(bool restoreFocus) {
  if (m_closing) return;
  m_closing = true;
  CKVSPopupMenu* parentPopup = ParentPopup();
  if (parentPopup != nullptr) {
    m_closeParentOnDestroy = false;
    ToolkitContext().activePopup = parentPopup;
  } else {
    ToolkitContext().activePopup = nullptr;
    if (restoreFocus && m_parentButton != nullptr && m_parentButton->m_parentBar != nullptr) {
      m_parentButton->m_parentBar->RestoreFocus();
    }
  }
  if (m_parentButton != nullptr) {
    m_parentButton->SetPopup(nullptr);
    m_parentButton->m_closePending = false;
    m_parentButton->m_clickedOnArrow = false;
    if (m_parentButton->m_parentBar != nullptr) m_parentButton->m_parentBar->update();
    // The button may go before this window does.
    m_parentButton = nullptr;
  }
  close();
}

void CKVSPopupMenu::CloseChain() {
  std::vector<QPointer<CKVSPopupMenu>> chain;
  for (CKVSPopupMenu* popup = this; popup != nullptr; popup = popup->ParentPopup()) chain.emplace_back(popup);
  for (const QPointer<CKVSPopupMenu>& popup : chain) {
    if (popup != nullptr) {
      popup->m_closeParentOnDestroy = false;
      popup->CloseMenu(false);
    }
  }
}

void CKVSPopupMenu::ShowAllRows() {
  if (m_parentButton == nullptr) return;
  ToolkitContext().menusExpanded = true;
  m_x = m_initialX;
  m_y = m_initialY;
  FillBar();
  update();
}

void CKVSPopupMenu::closeEvent(QCloseEvent* event) {
  m_closing = true;
  QWidget::closeEvent(event);
}
