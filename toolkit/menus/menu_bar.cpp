/*
 * Turns a menu into a row of buttons and runs keyboard and mouse focus for it. The buttons on the
 * bar are a working copy: before another menu is shown they are saved in menuStates under the
 * address of m_currentMenu, and the next menu's kept buttons are loaded or built afresh. A
 * document window's own buttons come off before such a save and go back afterwards, so they never
 * enter a menu's copy. Keys act on the item at m_hotIndex. For the mouse, the focus handlers note
 * where the focus came from, mousePressEvent keeps it, and ReturnFocusAfterMouseMenu gives it
 * back.
 */
#include "toolkit/menus/menu_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "toolkit/buttons/window_buttons_button.h"
#include "toolkit/command_window.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/toolkit_context.h"

CKVSMenuBar::CKVSMenuBar(QWidget* frame) : CKVSToolBar(frame), m_frameWnd(frame) {
  m_menuMode = true;
  CreateEx(kCbrsAlignTop | kCbrsHideInplace, {1, 1, 1, 1}, 0xE801);
  setWindowTitle(QStringLiteral("Menu Bar"));
  setFocusPolicy(Qt::StrongFocus);
  // The old widget is null when nothing in the program had the focus; then there is no window to
  // give it back to.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (now == this && old != this) m_focusBeforeBar = old;
  });
}

CKVSMenuBar::~CKVSMenuBar() {
  // The frame's menu goes with the bar; another menu may get its address later.
  if (m_defaultMenu != nullptr) ToolkitContext().menuStates.Forget(m_defaultMenu.get());
}

void CKVSMenuBar::CreateFromMenu(const CKVSMenu* menu, bool isDefault, bool force) {
  if (hasFocus() && parentWidget() != nullptr) parentWidget()->setFocus();
  // Menus are compared by address. The bar shows its own clone of a default menu, so passing the
  // original again does not stop here: it makes a new clone and drops the old one's customisation.
  if (menu == m_currentMenu && !ToolkitContext().bars.customizeMode && !force) {
    if (m_captionButtonCount > 0) update();
    return;
  }
  CKVSMenuStateStore& store = ToolkitContext().menuStates;
  CKVSMDIChildWnd* child = RemoveMdiChildButtons();
  if (m_currentMenu != nullptr) store.SaveState(m_currentMenu, *this);
  if (isDefault && menu != nullptr && menu != m_defaultMenu.get()) {
    // Forgotten before the assignment below frees the old clone, including what was just saved
    // under it if it was the current menu.
    if (m_defaultMenu != nullptr) store.Forget(m_defaultMenu.get());
    m_defaultMenu = menu->Clone();
    menu = m_defaultMenu.get();
  }
  // A null menu leaves the current buttons and m_currentMenu as they are.
  if (menu != nullptr) {
    m_currentMenu = menu;
    if (force) FillFromMenu(menu);
    else ShowMenuButtons(menu);
  }
  // No layout here, since AdjustLayout runs once below for the whole change.
  if (child != nullptr) SetMdiChildButtons(child, false);
  RebuildMnemonics();
  AdjustLayout();
}

void CKVSMenuBar::ShowMenuButtons(const CKVSMenu* menu) {
  if (!ToolkitContext().menuStates.LoadState(menu, *this)) FillFromMenu(menu);
}

void CKVSMenuBar::FillFromMenu(const CKVSMenu* menu) {
  RemoveAllButtons();
  for (const CKVSMenuItem& item : menu->items) {
    if (item.separator) {
      InsertSeparator(-1);
      continue;
    }
    std::unique_ptr<CKVSToolbarButton> button;
    if (item.subMenu != nullptr) {
      button = std::make_unique<CKVSToolbarMenuButton>(0, item.subMenu.get(), -1, &item.text, false);
    } else {
      button = std::make_unique<CKVSToolbarButton>(item.id, -1, &item.text, false, false);
    }
    // InsertButton gets the owning pointer by reference and may empty it, so a plain pointer is
    // taken first and used only when the insertion succeeded.
    CKVSToolbarButton* inserted = button.get();
    if (InsertButton(button, -1) >= 0) {
      inserted->m_showText = true;
      inserted->m_showImage = false;
    }
  }
}

// The bar serves as the workplace even for a menu that is not on show: its buttons are built here,
// stored, and then replaced by those of the current menu.
void CKVSMenuBar::ResetMenu(const CKVSMenu* menu, uint32_t resourceId) {
  if (menu == nullptr) return;
  CKVSMDIChildWnd* child = RemoveMdiChildButtons();
  CKVSMenuStateStore& store = ToolkitContext().menuStates;
  // Skipped when the current menu is the one being reset, because its customisation is about to be
  // dropped.
  if (m_currentMenu != nullptr && m_currentMenu != menu) store.SaveState(m_currentMenu, *this);
  store.Forget(menu);
  FillFromMenu(menu);
  // The frame is told between filling and saving, so changes it makes to the bar's buttons become
  // part of the stored copy.
  if (CKVSFrameWnd* frame = FindToolkitFrame(m_frameWnd)) frame->OnResetMenu(resourceId);
  store.SaveState(menu, *this);
  if (m_currentMenu != menu && m_currentMenu != nullptr) ShowMenuButtons(m_currentMenu);
  if (child != nullptr) SetMdiChildButtons(child, false);
  RebuildMnemonics();
  AdjustLayout();
  update();
}

int CKVSMenuBar::GetRowHeight() const {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  // With a menu button height of 0 and a general height of 22 this gives 20; a text height of 24
  // then makes the row 24.
  const int height = (shared.menuButtonSize.cy > 0 ? shared.menuButtonSize.cy : shared.buttonSize.cy) - 2;
  const CKVSGlobalData& data = ToolkitGlobalData();
  return std::max(height, IsHorizontal() ? data.textHeight : data.verticalTextHeight);
}

int CKVSMenuBar::GetColumnWidth() const {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  return (shared.menuButtonSize.cx > 0 ? shared.menuButtonSize.cx : shared.buttonSize.cx) - 2;
}

SIZE CKVSMenuBar::CalcLayout(uint32_t mode, int length) {
  // The hot item survives a new layout only while a menu is open or menu mode is on.
  m_hotIndex = GetDroppedDownMenu(nullptr) != nullptr || m_inMenuMode ? m_hotIndex : -1;
  SIZE size = CKVSToolBar::CalcLayout(mode, length);
  // A docked horizontal menu bar takes the whole width of its dock.
  if ((mode & kLmHorz) != 0 && !IsFloating() && parentWidget() != nullptr) {
    // Buttons needing 300 in a dock 800 wide give 800; buttons needing 900 keep 900.
    size.cx = std::max(size.cx, parentWidget()->width());
  }
  return size;
}

void CKVSMenuBar::EnterMenuMode() {
  QWidget* previous = QApplication::focusWidget();
  if (previous != nullptr && previous != this) m_savedFocus = previous;
  // Menu mode keeps the keys as it always has, whatever a click left behind.
  m_focusBeforeMouseMenu = nullptr;
  // Set before setFocus, which can run focusInEvent at once. That handler may already pick the hot
  // item; the block below covers a bar that had the focus before and gets no such event.
  m_inMenuMode = true;
  setFocus(Qt::ShortcutFocusReason);
  if (m_hotIndex < 0 && GetCount() > 0) {
    // Item 0 can be the document window's system-menu button, so the first real menu is then at 1.
    m_hotIndex = IsWindowButton(0) && GetCount() > 1 ? 1 : 0;
    RepaintButton(m_hotIndex);
  }
  if (CKVSFrameWnd* frame = FindToolkitFrame(m_frameWnd)) frame->SetMessageString(kIdleMessage);
}

void CKVSMenuBar::LeaveMenuMode() {
  m_inMenuMode = false;
  ToolkitContext().menusExpanded = false;
  CKVSToolBar::Deactivate();
}

void CKVSMenuBar::Deactivate() {
  m_inMenuMode = false;
  CKVSToolBar::Deactivate();
}

bool CKVSMenuBar::OnMenuModeKey(int key) {
  // With a menu open or no hot item the key is refused, and keyPressEvent passes it to the tool
  // bar.
  if (GetDroppedDownMenu(nullptr) != nullptr || m_hotIndex < 0 || m_hotIndex >= GetCount()) return false;
  CKVSToolbarButton* hot = GetButton(m_hotIndex);
  CKVSToolbarMenuButton* menu = hot->AsMenuButton();
  // Arrows never move onto the window's minimise, restore and close buttons.
  auto step = [&](int direction) {
    const int count = GetCount();
    int at = m_hotIndex;
    for (int n = 0; n < count; ++n) {
      // Adding count keeps the remainder from going negative: with 5 buttons, a step of -1 from 0
      // gives 4. If every button is skipped, the loop ends where it began.
      at = ((at + direction) % count + count) % count;
      if (!GetButton(at)->IsSeparator() && dynamic_cast<CKVSToolbarMenuButtonsButton*>(GetButton(at)) == nullptr) break;
    }
    const int old = m_hotIndex;
    m_hotIndex = at;
    RepaintButton(old);
    RepaintButton(at);
  };
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (menu != nullptr) return OpenMenuButton(*hot);
      ToolkitContext().commandUsage.CountUse(hot->m_commandId);
      PostCommand(GetCommandTarget(), hot->m_commandId);
      return true;
    case Qt::Key_Escape:
      LeaveMenuMode();
      return true;
    case Qt::Key_Left:
      step(-1);
      return true;
    case Qt::Key_Right:
      step(1);
      return true;
    case Qt::Key_Down:
      if (menu != nullptr) return OpenMenuButton(*hot);
      return true;
    default:
      // Qt gives letter keys their upper-case character code, while keys such as F1 lie above
      // 0xFFFF and are not mnemonics.
      if (key > 0 && key <= 0xFFFF) return TranslateMnemonic(static_cast<char16_t>(key));
      return false;
  }
}

void CKVSMenuBar::keyPressEvent(QKeyEvent* event) {
  if (OnMenuModeKey(event->key())) return;
  CKVSToolBar::keyPressEvent(event);
}

void CKVSMenuBar::focusInEvent(QFocusEvent* event) {
  m_focusTakenByClick = event->reason() == Qt::MouseFocusReason;
  CKVSToolBar::focusInEvent(event);
  if (GetDroppedDownMenu(nullptr) == nullptr && m_hotIndex < 0 && GetCount() > 0) {
    m_hotIndex = IsWindowButton(0) && GetCount() > 1 ? 1 : 0;
    RepaintButton(m_hotIndex);
  }
}

void CKVSMenuBar::mousePressEvent(QMouseEvent* event) {
  // The note is used once: a later click while the bar already has the focus does not replace the
  // remembered window.
  const QPointer<QWidget> takenFrom = m_focusTakenByClick ? m_focusBeforeBar : QPointer<QWidget>();
  m_focusTakenByClick = false;
  if (takenFrom != nullptr && takenFrom != this) m_focusBeforeMouseMenu = takenFrom;
  // Read before the tool bar handles the click, which can close the menu.
  const bool wasOpen = GetDroppedDownMenu(nullptr) != nullptr;
  const QPointer<CKVSMenuBar> alive(this);
  CKVSToolBar::mousePressEvent(event);
  // Handling the click may destroy the bar, so no member is touched after that.
  if (alive == nullptr) return;
  // A click on the open menu's title closes it without a command.
  if (wasOpen && GetDroppedDownMenu(nullptr) == nullptr) ReturnFocusAfterMouseMenu();
}

void CKVSMenuBar::ReturnFocusAfterMouseMenu() {
  const QPointer<QWidget> target = m_focusBeforeMouseMenu;
  // Cleared before the checks, so a second call does nothing even when the focus was not given
  // back.
  m_focusBeforeMouseMenu = nullptr;
  if (target == nullptr || !target->isVisible() || !target->isEnabled()) return;
  // A click that closed the menu on a window that takes the keys has given them to it already.
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && focus != this) return;
  target->setFocus(Qt::PopupFocusReason);
}
