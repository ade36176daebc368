#include "toolkit/menus/menu_bar.h"

#include <QApplication>
#include <QKeyEvent>

#include "toolkit/command_window.h"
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
}

CKVSMenuBar::~CKVSMenuBar() = default;

void CKVSMenuBar::CreateFromMenu(const CKVSMenu* menu, bool isDefault, bool force) {
  if (hasFocus() && parentWidget() != nullptr) parentWidget()->setFocus();
  if (menu == m_currentMenu && !ToolkitContext().bars.customizeMode && !force) return;
  // Keep the buttons of the menu shown so far.
  if (m_currentMenu != nullptr) {
    std::vector<std::unique_ptr<CKVSToolbarButton>>& kept = m_menuStates[m_currentMenu];
    kept.clear();
    for (int i = 0; i < GetCount(); ++i) {
      std::unique_ptr<CKVSToolbarButton> copy = GetButton(i)->CreateEmpty();
      copy->CopyFrom(*GetButton(i));
      kept.push_back(std::move(copy));
    }
  }
  if (isDefault && menu != nullptr && menu != m_defaultMenu.get()) {
    if (m_defaultMenu != nullptr) m_menuStates.erase(m_defaultMenu.get());
    m_defaultMenu = menu->Clone();
    menu = m_defaultMenu.get();
  }
  m_currentMenu = menu;
  if (menu == nullptr) return;
  RemoveAllButtons();
  const auto stored = m_menuStates.find(menu);
  if (stored != m_menuStates.end() && !force) {
    for (const auto& button : stored->second) InsertButtonCopy(*button, -1);
  } else {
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
      CKVSToolbarButton* inserted = button.get();
      if (InsertButton(button, -1) >= 0) {
        inserted->m_showText = true;
        inserted->m_showImage = false;
      }
    }
  }
  RebuildMnemonics();
  AdjustLayout();
}

int CKVSMenuBar::GetRowHeight() const {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  const int height = (shared.menuButtonSize.cy > 0 ? shared.menuButtonSize.cy : shared.buttonSize.cy) - 2;
  const CKVSGlobalData& data = ToolkitGlobalData();
  return std::max(height, IsHorizontal() ? data.textHeight : data.verticalTextHeight);
}

int CKVSMenuBar::GetColumnWidth() const {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  return (shared.menuButtonSize.cx > 0 ? shared.menuButtonSize.cx : shared.buttonSize.cx) - 2;
}

SIZE CKVSMenuBar::CalcLayout(uint32_t mode, int length) {
  m_hotIndex = GetDroppedDownMenu(nullptr) != nullptr || m_inMenuMode ? m_hotIndex : -1;
  SIZE size = CKVSToolBar::CalcLayout(mode, length);
  // A docked horizontal menu bar takes the whole width of its dock.
  if ((mode & kLmHorz) != 0 && !IsFloating() && parentWidget() != nullptr) {
    size.cx = std::max(size.cx, parentWidget()->width());
  }
  return size;
}

void CKVSMenuBar::EnterMenuMode() {
  QWidget* previous = QApplication::focusWidget();
  if (previous != nullptr && previous != this) m_savedFocus = previous;
  m_inMenuMode = true;
  setFocus(Qt::ShortcutFocusReason);
  if (m_hotIndex < 0 && GetCount() > 0) {
    m_hotIndex = 0;
    RepaintButton(0);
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
  if (GetDroppedDownMenu(nullptr) != nullptr || m_hotIndex < 0 || m_hotIndex >= GetCount()) return false;
  CKVSToolbarButton* hot = GetButton(m_hotIndex);
  CKVSToolbarMenuButton* menu = hot->AsMenuButton();
  auto step = [&](int direction) {
    const int count = GetCount();
    int at = m_hotIndex;
    for (int n = 0; n < count; ++n) {
      at = ((at + direction) % count + count) % count;
      if (!GetButton(at)->IsSeparator()) break;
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
      if (key > 0 && key <= 0xFFFF) return TranslateMnemonic(static_cast<char16_t>(key));
      return false;
  }
}

void CKVSMenuBar::keyPressEvent(QKeyEvent* event) {
  if (OnMenuModeKey(event->key())) return;
  CKVSToolBar::keyPressEvent(event);
}

void CKVSMenuBar::focusInEvent(QFocusEvent* event) {
  CKVSToolBar::focusInEvent(event);
  if (GetDroppedDownMenu(nullptr) == nullptr && m_hotIndex < 0 && GetCount() > 0) {
    m_hotIndex = 0;
    RepaintButton(0);
  }
}
