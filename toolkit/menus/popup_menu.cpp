/*
 * Runs a menu's pop-up window from creation to self-deletion. Create makes the bar, has FillBar
 * load the rows and RecalcLayout fit the window to the screen, and then shows it. Sub-menus form a
 * chain through m_parentPopup, and the context's activePopup follows the innermost one. OnKeyDown
 * moves within the rows, along the chain or across the parent bar. CloseMenu detaches the window
 * from its button, and the destructor closes sub-menus still open and tidies the shared state.
 */
#include "toolkit/menus/popup_menu.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include "render/ports/port_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

CKVSPopupMenu::CKVSPopupMenu() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  // The window owns itself: closing it also deletes it, so a pointer kept across a close has to be
  // a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  m_animationTimer = new QTimer(this);
  m_animationTimer->setInterval(kMenuAnimationStepMs);
  connect(m_animationTimer, &QTimer::timeout, this, [this] { AnimationStep(); });
  m_scrollTimer = new QTimer(this);
  m_scrollTimer->setInterval(kMenuScrollStepMs);
  connect(m_scrollTimer, &QTimer::timeout, this, [this] { ScrollStep(); });
}

CKVSPopupMenu::~CKVSPopupMenu() {
  // A sub-menu still open goes with its menu; left alone it would stay on the screen for good.
  for (int i = 0; m_menuBar != nullptr && i < m_menuBar->GetCount(); ++i) {
    CKVSToolbarMenuButton* row = m_menuBar->GetButton(i)->AsMenuButton();
    if (row == nullptr || row->GetPopup() == nullptr) continue;
    CKVSPopupMenu* sub = row->GetPopup();
    sub->m_closeParentOnDestroy = false;
    // With its parent link cut, the sub-menu's CloseMenu sets activePopup to null. That is why the
    // test further down also accepts null before it hands the role to the parent.
    sub->m_parentPopup = nullptr;
    sub->CloseMenu(false);
  }
  if (m_onClosed) {
    // Moved out first, so the member is already empty while the callback runs.
    std::function<void()> closed = std::move(m_onClosed);
    m_onClosed = nullptr;
    closed();
  }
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
  // A sub-menu's owner is the bar of the pop-up it opened from, a window of its own: its commands
  // go to the frame the outermost menu belongs to.
  QWidget* window = m_owner != nullptr ? m_owner->window() : nullptr;
  for (int depth = 0; depth < 64; ++depth) {
    auto* popup = dynamic_cast<CKVSPopupMenu*>(window);
    if (popup == nullptr) break;
    window = popup->Owner() != nullptr ? popup->Owner()->window() : nullptr;
  }
  return window;
}

bool CKVSPopupMenu::IsExecuting() const { return m_menuBar != nullptr && m_menuBar->m_executing; }

// On false the window has arranged its own deletion, and the caller only drops its pointer. An x
// and y of -1 ask for a place 5 pixels inside the owner's corner. m_parentButton and m_stateKey
// have to be set beforehand, since the rows depend on them.
bool CKVSPopupMenu::Create(QWidget* owner, int x, int y, std::unique_ptr<CKVSMenu> menu, bool locked,
                           bool ownerIsTarget) {
  m_owner = owner;
  m_menu = std::move(menu);
  // The tip of the button that opened the menu would stay over it; an empty text hides it at once.
  QToolTip::showText(QPoint(), QString());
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
  // Sub-menus inherit the target from their parent, so m_parentPopup has to be known by this
  // point.
  if (ownerIsTarget) {
    m_messageTarget = owner;
  } else if (CKVSPopupMenu* parentPopup = ParentPopup()) {
    m_messageTarget = parentPopup->m_messageTarget;
  }
  const KVSToolBarShared& shared = ToolkitContext().bars;
  const int depth = ToolkitGlobalData().colorDepth;
  m_shadowDepth = shared.menuShadows && !shared.customizeMode && depth > 8 ? kMenuShadowDepth : 0;
  m_animation = shared.customizeMode ? kMenuAnimationNone : shared.menuAnimation;
  if (m_animation > kMenuAnimationFade) m_animation = kMenuAnimationNone;
  if (m_animation == kMenuAnimationFade && depth <= 8) {
    // A palette screen cannot blend: the program stops fading menus.
    ToolkitContext().bars.menuAnimation = kMenuAnimationNone;
    m_animation = kMenuAnimationNone;
  }
  m_scrollButtonHeight = kGlyphSize + 4;
  m_menuBar = CreateMenuBar();
  if (m_menuBar != nullptr) m_menuBar->m_locked = locked;
  if (m_menuBar == nullptr || !FillBar()) {
    // The frame's hook in FillBar may have closed the window already, and then its deletion is
    // under way.
    if (!m_closing) {
      m_closing = true;
      deleteLater();
    }
    return false;
  }
  CheckShadow();
  if (m_animation != kMenuAnimationNone) {
    StartAnimation();
  } else {
    m_menuBar->show();
  }
  show();
  raise();
  return true;
}

CKVSPopupMenuBar* CKVSPopupMenu::CreateMenuBar() { return new CKVSPopupMenuBar(this); }

// Loads the rows, lets the frame change or refuse them, updates their states and lays them out, in
// that order, because the size depends on the final rows. m_menu stays owned here, so ShowAllRows
// can load it again.
bool CKVSPopupMenu::FillBar() {
  const bool ofMenuBar = m_parentButton != nullptr &&
                         dynamic_cast<CKVSMenuBar*>(m_parentButton->m_parentBar.data()) != nullptr;
  // A context menu the user customised shows the kept rows.
  const bool kept = m_parentButton == nullptr && m_stateKey != nullptr &&
                    ToolkitContext().menuStates.LoadState(m_stateKey, *m_menuBar);
  if (!kept && m_menu != nullptr && !m_menuBar->LoadFromMenuHandle(m_menu.get(), !ofMenuBar)) return false;
  if (!ToolkitContext().bars.customizeMode) InsertRecentFiles();
  if (CKVSFrameWnd* frame = FindToolkitFrame(CommandOwner())) {
    if (!frame->OnShowPopupMenu(this)) return false;
  }
  // After the frame's hook, which may rebuild the rows.
  m_menuBar->OnUpdateCmdUI(m_menuBar->GetCommandTarget(), false);
  ToolkitContext().activePopup = this;
  RecalcLayout();
  return true;
}

// Null for a context menu and for a sub-menu; a button comes back only when the menu dropped from
// a bar that isn't a pop-up's.
CKVSToolbarMenuButton* CKVSPopupMenu::ParentButtonOnBar() const {
  if (m_parentButton == nullptr || m_parentButton->m_parentBar == nullptr) return nullptr;
  if (dynamic_cast<CKVSPopupMenuBar*>(m_parentButton->m_parentBar.data()) != nullptr) return nullptr;
  return m_parentButton;
}

// Takes m_x and m_y as the wished place and overwrites them with the final one, so a second layout
// from the same point needs them reset. The shadow enlarges the window at the end but isn't part
// of m_width and m_height.
void CKVSPopupMenu::RecalcLayout() {
  const bool customize = ToolkitContext().bars.customizeMode;
  const SIZE barSize = m_menuBar->CalcSize(true);
  m_barHeight = barSize.cy;
  int width = barSize.cx + 4;
  int height = barSize.cy + 4;
  m_tearOffRect = QRect();
  if (m_parentButton != nullptr && m_parentButton->m_tearOffBarId != 0 && !customize) {
    m_tearOffRect = QRect(2, 2, width - 4, 10);
    height += 10;
  }
  m_scrolling = false;
  m_unfoldRight = true;
  m_unfoldDown = true;
  QScreen* screen = QGuiApplication::screenAt(QPoint(m_x, m_y));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect work = screen->availableGeometry();
    const int workRight = work.x() + work.width();
    const int workBottom = work.y() + work.height();
    // std::clamp needs an upper bound no lower than the lower one; the inner max keeps that true
    // for an empty work area.
    m_x = std::clamp(m_x, work.left(), std::max(work.left(), workRight - 1));
    m_y = std::clamp(m_y, work.top(), std::max(work.top(), workBottom - 1));
    if (m_x + width > workRight) {
      CKVSPopupMenu* parentPopup = ParentPopup();
      CKVSToolbarMenuButton* onBar = ParentButtonOnBar();
      auto* sideMenuBar = onBar != nullptr ? dynamic_cast<CKVSMenuBar*>(onBar->m_parentBar.data()) : nullptr;
      if (parentPopup != nullptr) {
        m_x = parentPopup->x() - width;
      } else if (sideMenuBar != nullptr && !sideMenuBar->IsHorizontal()) {
        m_x = sideMenuBar->mapToGlobal(QPoint(0, 0)).x() - width;
      } else {
        // With a work area ending at 1920 and a width of 200, a menu asked for at 1800 moves to
        // 1719.
        m_x = workRight - width - 1;
      }
      m_x = std::max(m_x, work.left());
      m_unfoldRight = false;
    }
    if (m_y + height > workBottom) {
      m_unfoldDown = false;
      if (CKVSToolbarMenuButton* onBar = ParentButtonOnBar()) {
        // A drop-down tries the space above its button, else the larger side, scrolling.
        const int buttonTop = onBar->m_parentBar->mapToGlobal(QPoint(0, onBar->m_rect.top)).y();
        if (buttonTop - height >= work.top()) {
          m_y = buttonTop - height;
        } else {
          // Say the work area runs from 0 to 1040, the button's top is at 500 and a menu 600 high
          // should start at 520. There are 500 pixels above and 520 below, so it stays below, cut
          // to 520, and scrolls.
          const int above = buttonTop - work.top();
          const int below = workBottom - m_y;
          m_scrolling = true;
          if (above > below) {
            m_y = work.top();
            height = above;
          } else {
            height = below;
            m_unfoldDown = true;
          }
        }
      } else {
        // Other menus turn upwards from their starting point. A sub-menu comes back down by a row
        // and the 4 pixels of border, so its bottom stays near the row it opened from.
        m_y -= height;
        if (ParentPopup() != nullptr) m_y += m_menuBar->GetRowHeight() + 4;
      }
      m_y = std::max(m_y, work.top());
      if (m_y + height > workBottom) {
        m_scrolling = true;
        height = workBottom - m_y;
      }
    }
  }
  m_width = width;
  m_height = height;
  const int shadow = customize ? 0 : m_shadowDepth;
  // A menu that scrolled earlier and now fits must start at its first row again, or the upper rows
  // would stay out of sight.
  if (!m_scrolling) m_menuBar->m_firstVisibleRow = 0;
  setGeometry(m_x, m_y, width + shadow, height + shadow);
  m_shadowStrips = QImage();
  PlaceBar();
}

bool CKVSPopupMenu::OnKeyDown(int key) {
  switch (key) {
    case Qt::Key_Escape:
      CloseMenu(true);
      return true;
    case Qt::Key_Left: {
      CKVSToolBar* parentBar = m_parentButton != nullptr ? m_parentButton->m_parentBar.data() : nullptr;
      // Left in a menu dropped from a bar goes to the previous menu; in a sub-menu it closes just
      // that level. A context menu swallows the key.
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
  const bool handled = m_menuBar->OnKey(key);
  if (handled && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End)) {
    EnsureRowVisible(m_menuBar->m_hotIndex);
  }
  return handled;
}

void CKVSPopupMenu::CloseMenu(bool restoreFocus) {
  // Closing works once. closeEvent sets the same flag, so a window closed by other means isn't
  // taken through these steps again.
  if (m_closing) return;
  m_closing = true;
  CKVSPopupMenu* parentPopup = ParentPopup();
  QPointer<CKVSMenuBar> returnFocusBar;
  if (parentPopup != nullptr) {
    m_closeParentOnDestroy = false;
    ToolkitContext().activePopup = parentPopup;
  } else {
    ToolkitContext().activePopup = nullptr;
    if (restoreFocus && m_parentButton != nullptr && m_parentButton->m_parentBar != nullptr) {
      m_parentButton->m_parentBar->RestoreFocus();
      // Kept in a local, because the button link is cleared below and this window's members aren't
      // to be relied on after close().
      returnFocusBar = dynamic_cast<CKVSMenuBar*>(m_parentButton->m_parentBar.data());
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
  // Escape out of the last menu: a menu the mouse opened gives the keys back once it is gone.
  if (returnFocusBar != nullptr) returnFocusBar->ReturnFocusAfterMouseMenu();
}

void CKVSPopupMenu::CloseChain() {
  std::vector<QPointer<CKVSPopupMenu>> chain;
  // The whole chain is collected before anything closes, and as QPointers, because closing one
  // menu may delete others.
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
  hide();
  m_shadowStrips = QImage();
  // RecalcLayout may have moved m_x and m_y to fit the earlier rows; the new set has to be placed
  // from the original point.
  m_x = m_initialX;
  m_y = m_initialY;
  FillBar();
  CheckShadow();
  show();
  update();
  // Tested again because FillBar runs the frame's hook, which may have closed the menu and cleared
  // the link.
  if (m_parentButton != nullptr && m_parentButton->m_parentBar != nullptr) m_parentButton->m_parentBar->update();
}

void CKVSPopupMenu::closeEvent(QCloseEvent* event) {
  m_closing = true;
  QWidget::closeEvent(event);
}
