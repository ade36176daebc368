#include "toolkit/menus/popup_menu_bar.h"

#include <algorithm>

#include <QMouseEvent>
#include <QTimer>

#include "model/base/draw/meta_dc.h"
#include "toolkit/buttons/show_all_button.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/settings_registry.h"
#include "toolkit/toolkit_context.h"

int MenuShowDelay() {
  int& delay = ToolkitContext().menuShowDelay;
  if (delay >= 0) return delay;
  delay = 500;
  CKVSRegistry registry(true);
  uint32_t stored = 0;
  if (registry.Open(kMenuSettingsKey) && registry.ReadDword(u"MenuShowDelay", &stored)) {
    delay = static_cast<int>(std::min<uint32_t>(stored, 5000));
  }
  return delay;
}

CKVSPopupMenuBar::CKVSPopupMenuBar(CKVSPopupMenu* popup)
    : CKVSToolBar(popup), m_popup(popup), m_openTimer(new QTimer(this)), m_closeTimer(new QTimer(this)) {
  m_menuMode = true;
  // A row whose command nobody handles stays as the menu built it: the frame answers for it.
  m_disableIfNoHandler = false;
  m_metrics.style = kCbrsAlignLeft;
  m_metrics.leftBorder = m_metrics.topBorder = m_metrics.rightBorder = m_metrics.bottomBorder = 0;
  m_openTimer->setSingleShot(true);
  m_closeTimer->setSingleShot(true);
  MenuShowDelay();
  connect(m_openTimer, &QTimer::timeout, this, [this] {
    if (m_pendingCloseItem != nullptr) {
      m_pendingCloseItem->ClosePopup();
      m_pendingCloseItem = nullptr;
    }
    CKVSToolbarMenuButton* item = m_pendingOpenItem;
    m_pendingOpenItem = nullptr;
    if (item != nullptr && ButtonToIndex(item) == m_hotIndex && item->GetPopup() == nullptr) {
      item->OpenPopupMenu(this);
      // A sub-menu that opened on its own holds no marked row: the keys stay with this menu,
      // whose row is marked, until the user goes into the sub-menu (Right, Enter, its letter or
      // the pointer over one of its rows).
      ToolkitContext().activePopup = m_popup;
    }
  });
  connect(m_closeTimer, &QTimer::timeout, this, [this] {
    if (m_pendingCloseItem != nullptr) {
      m_pendingCloseItem->ClosePopup();
      m_pendingCloseItem = nullptr;
    }
    ToolkitContext().activePopup = m_popup;
  });
}

CKVSPopupMenuBar::~CKVSPopupMenuBar() {
  m_openTimer->stop();
  m_closeTimer->stop();
  m_pendingOpenItem = nullptr;
  m_pendingCloseItem = nullptr;
}

bool CKVSPopupMenuBar::BelongsToMenuBar() const {
  return m_popup != nullptr && m_popup->m_parentButton != nullptr &&
         dynamic_cast<CKVSMenuBar*>(m_popup->m_parentButton->m_parentBar.data()) != nullptr;
}

bool CKVSPopupMenuBar::LoadFromMenuHandle(const CKVSMenu* menu, bool showAll) {
  RemoveAllButtons();
  m_allItemsShown = true;
  m_hiddenMnemonics.clear();
  if (menu == nullptr) return false;
  const KVSToolkitContext& context = ToolkitContext();
  const auto& forbidden = context.bars.forbiddenCommands;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const CKVSMenuItem& item = menu->items[i];
    if (item.separator) {
      const bool lastIsSeparator = GetCount() > 0 && GetButton(GetCount() - 1)->IsSeparator();
      if (GetCount() > 0 && !lastIsSeparator && i + 1 < menu->items.size()) {
        auto separator = std::make_unique<CKVSToolbarButton>();
        separator->m_style = kTbbsSeparator;
        InsertButton(separator, -1);
      }
      continue;
    }
    const uint32_t id = item.subMenu != nullptr ? kNoCommand : item.id;
    const bool shown = showAll || context.menusExpanded || !context.bars.recentlyUsedMenus ||
                       !IsRarelyUsedCommand(id);
    if (!shown) {
      if (std::find(forbidden.begin(), forbidden.end(), id) == forbidden.end()) {
        m_allItemsShown = false;
        if (const char16_t mnemonic = MnemonicOf(item.text)) {
          m_hiddenMnemonics[ShortcutCharUpper(mnemonic, false)] = id;
        }
      }
      continue;
    }
    std::unique_ptr<CKVSToolbarButton> row =
        std::make_unique<CKVSToolbarMenuButton>(id, item.subMenu.get(), -1, &item.text, false);
    CKVSToolbarButton* inserted = row.get();
    if (InsertButton(row, -1) < 0) continue;
    inserted->m_showText = true;
    inserted->m_showImage = inserted->HasImage();
    uint32_t style = inserted->m_style;
    if (item.disabled) style |= kTbbsDisabled;
    if (item.checked) style |= kTbbsChecked;
    if (item.menuBreak) style |= kStyleColumnBreak;
    inserted->m_style = style;
  }
  // Only a menu window can expand itself.
  if (!m_allItemsShown && m_popup != nullptr) {
    std::unique_ptr<CKVSToolbarButton> showAll = std::make_unique<CKVSShowAllButton>();
    InsertButton(showAll, -1);
  }
  m_defaultCommand = menu->defaultItem == kNoCommand ? 0 : menu->defaultItem;
  RebuildMnemonics();
  return true;
}

std::unique_ptr<CKVSMenu> CKVSPopupMenuBar::MakeMenuHandle() const {
  auto menu = std::make_unique<CKVSMenu>();
  for (int i = 0; i < GetCount(); ++i) {
    CKVSToolbarButton* row = GetButton(i);
    if (row->IsSeparator()) {
      menu->AppendSeparator();
      continue;
    }
    CKVSToolbarMenuButton* menuRow = row->AsMenuButton();
    if (menuRow == nullptr || dynamic_cast<CKVSShowAllButton*>(row) != nullptr) continue;
    if (std::unique_ptr<CKVSMenu> sub = menuRow->BuildMenuHandle(); sub != nullptr && row->m_commandId == kNoCommand) {
      menu->AppendSubMenu(row->m_text, std::move(sub));
      menu->items.back().menuBreak = (row->m_style & kStyleColumnBreak) != 0;
    } else {
      menu->AppendItem(row->m_commandId, row->m_text);
    }
  }
  menu->defaultItem = m_defaultCommand == 0 ? kNoCommand : m_defaultCommand;
  return menu;
}

SIZE CKVSPopupMenuBar::CalcSize(bool) {
  m_columnEnds.clear();
  if (GetCount() == 0) return {52, 22};
  CKVMetaDC& port = ToolkitMeasurePort();
  const bool customize = ToolkitContext().bars.customizeMode;
  int columnLeft = 0;
  int widest = 0;
  int height = 0;
  int tallest = 0;
  bool columnHasRows = false;
  for (int i = 0; i < GetCount(); ++i) {
    CKVSToolbarButton& row = *GetButton(i);
    if ((row.m_style & kStyleColumnBreak) != 0 && !customize && columnHasRows) {
      columnLeft += widest + 1;
      m_columnEnds.push_back(static_cast<uint32_t>(columnLeft));
      widest = 0;
      height = 0;
    }
    columnHasRows = true;
    if (row.IsSeparator()) {
      height += 8;
    } else {
      const bool isDefault = row.m_commandId == m_defaultCommand && m_defaultCommand != 0;
      port.SelectFont(isDefault ? &ToolkitGlobalData().boldSpec : &ToolkitGlobalData().regularSpec);
      SIZE size = row.CalcSize(port, {GetColumnWidth(), GetRowHeight()}, true);
      if (row.m_showText && row.m_text.find(u'\t') != std::u16string::npos && row.m_text.find(u'\t') > 0) {
        size.cx += 10;
      }
      widest = std::max(widest, static_cast<int>(size.cx));
      height += size.cy;
    }
    tallest = std::max(tallest, height);
  }
  port.SelectFont(&ToolkitGlobalData().regularSpec);
  const int width = columnLeft + widest + 2;
  m_columnEnds.push_back(static_cast<uint32_t>(width));
  return {width, tallest + 2};
}

void CKVSPopupMenuBar::PlaceButtons() {
  if (!m_laidOut) {
    m_separatorIndent = ToolkitContext().bars.MenuImageSize().cx / 2 + 3;
    m_separatorRightInset = kGlyphSize;
    m_laidOut = true;
  }
  if (m_columnEnds.empty()) CalcSize(true);
  const bool customize = ToolkitContext().bars.customizeMode;
  const RECT client = ClientRect();
  const int rowHeight = GetRowHeight();
  const int top = client.top - rowHeight * m_firstVisibleRow + 1;
  int y = top;
  int left = client.left;
  size_t column = 0;
  int right = customize || m_columnEnds.empty() ? client.right : client.left + static_cast<int>(m_columnEnds[0]);
  CKVMetaDC& port = ToolkitMeasurePort();
  for (int i = 0; i < GetCount(); ++i) {
    CKVSToolbarButton& row = *GetButton(i);
    if ((row.m_style & kStyleColumnBreak) != 0 && !customize && y != top && column + 1 < m_columnEnds.size()) {
      left = right + 1;
      ++column;
      right = client.left + static_cast<int>(m_columnEnds[column]);
      y = top;
    }
    RECT rect;
    if (row.IsSeparator()) {
      rect = {left + m_separatorIndent, y, right - m_separatorRightInset, y + 8};
    } else {
      const SIZE size = row.CalcSize(port, {GetColumnWidth(), rowHeight}, true);
      rect = {left, y, right, y + size.cy};
    }
    y = rect.bottom;
    if (rect != row.m_rect) {
      row.m_rect = rect;
      row.OnMove();
    }
  }
}

void CKVSPopupMenuBar::DrawSeparator(CKVMetaDC& port, const RECT& rect, bool) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const int y = (rect.top + rect.bottom) / 2 - 1;
  port.FillSolidRectR({rect.left, y, rect.right, y + 1}, data.buttonShadow);
  port.FillSolidRectR({rect.left, y + 1, rect.right, y + 2}, data.buttonHighlight);
}

void CKVSPopupMenuBar::CloseItemAfterDelay(CKVSToolbarMenuButton* button) {
  m_pendingCloseItem = button;
  button->m_closePending = true;
  m_closeTimer->start(std::max(MenuShowDelay() - 1, 0));
  update();
}

void CKVSPopupMenuBar::SetHotButton(int index) {
  if (index >= GetCount()) return;
  // The menu whose row the user marks takes the keys.
  if (index >= 0 && m_popup != nullptr && !m_popup->m_closing) ToolkitContext().activePopup = m_popup;
  int openIndex = -1;
  CKVSToolbarMenuButton* open = GetDroppedDownMenu(&openIndex);
  CKVSToolbarButton* target = index >= 0 ? GetButton(index) : nullptr;
  if (open != nullptr && open != target) {
    if (ToolkitContext().bars.customizeMode || m_keyboardMove) {
      m_closeTimer->stop();
      m_pendingCloseItem = nullptr;
      open->ClosePopup();
      ToolkitContext().activePopup = m_popup;
    } else if (m_pendingCloseItem != open) {
      CloseItemAfterDelay(open);
    }
  }
  if (target != nullptr && target != open) {
    CKVSToolbarMenuButton* menu = target->AsMenuButton();
    if (menu != nullptr && (target->m_commandId == kNoCommand || menu->m_showArrow) &&
        (target->m_style & kTbbsDisabled) == 0) {
      menu->OnClick(this, true);
    }
  }
  if (m_popup != nullptr && m_popup->m_parentButton != nullptr) {
    if (auto* parentBar = dynamic_cast<CKVSPopupMenuBar*>(m_popup->m_parentButton->m_parentBar.data())) {
      if (parentBar->m_pendingCloseItem == m_popup->m_parentButton) {
        parentBar->m_closeTimer->stop();
        parentBar->m_pendingCloseItem = nullptr;
        m_popup->m_parentButton->m_closePending = false;
      }
    }
  }
  if (open != nullptr && open == target && m_pendingCloseItem == open) {
    open->m_closePending = false;
    m_pendingCloseItem = nullptr;
    m_closeTimer->stop();
  }
}

void CKVSPopupMenuBar::OpenItemAfterDelay(CKVSToolbarMenuButton* button) {
  m_openTimer->stop();
  if (button == m_pendingCloseItem) {
    m_pendingCloseItem->m_closePending = false;
    m_pendingCloseItem = nullptr;
    m_closeTimer->stop();
    update();
    return;
  }
  m_pendingOpenItem = button;
  m_openTimer->start(MenuShowDelay());
}

void CKVSPopupMenuBar::SetExecuting(bool on) {
  for (CKVSPopupMenu* popup = m_popup; popup != nullptr; popup = popup->ParentPopup()) {
    if (popup->GetMenuBar() != nullptr) popup->GetMenuBar()->m_executing = on;
  }
}

QObject* CKVSPopupMenuBar::GetCommandTarget() const {
  if (m_popup != nullptr && m_popup->m_messageTarget != nullptr) return m_popup->m_messageTarget;
  if (m_popup != nullptr && m_popup->CommandOwner() != nullptr) return m_popup->CommandOwner();
  return CKVSToolBar::GetCommandTarget();
}

void CKVSPopupMenuBar::ExecuteCommand(uint32_t command) {
  QPointer<QObject> target = GetCommandTarget();
  if (CKVSFrameWnd* frame = FindToolkitFrame(target)) frame->SetMessageString(kIdleMessage);
  CKVSPopupMenu* outermost = m_popup;
  while (outermost != nullptr && outermost->ParentPopup() != nullptr) outermost = outermost->ParentPopup();
  if (outermost != nullptr && outermost->m_parentButton != nullptr) {
    if (CKVSToolBar* owner = outermost->m_parentButton->m_parentBar) {
      owner->m_hotIndex = -1;
      owner->m_hotMenuIndex = -1;
      owner->RestoreFocus();
      if (auto* menuBar = dynamic_cast<CKVSMenuBar*>(owner)) menuBar->ForgetFocusBeforeMouseMenu();
      owner->update();
    }
  }
  if (command != 0) {
    KVSToolkitContext& context = ToolkitContext();
    const int index = CommandToIndex(command);
    context.chosenMenuCommand = command;
    context.chosenMenuText = index >= 0 ? GetButton(index)->m_text : std::u16string();
    SetExecuting(true);
    ToolkitContext().commandUsage.CountUse(command);
    PostCommand(target, command);
    SetExecuting(false);
  }
  if (m_popup != nullptr) m_popup->CloseChain();
}

bool CKVSPopupMenuBar::InvokeRow(CKVSToolbarButton& row) {
  if ((row.m_style & kTbbsDisabled) != 0 || row.m_commandId == kNoCommand) return false;
  if (row.IsDroppedDown()) return false;
  ExecuteCommand(row.m_commandId);
  return true;
}

void CKVSPopupMenuBar::MoveHot(int step, bool fromEnd) {
  const int count = GetCount();
  if (count == 0) return;
  int at = fromEnd ? (step < 0 ? count : -1) : m_hotIndex;
  if (at < 0 && !fromEnd) at = step < 0 ? count : -1;
  for (int n = 0; n < count; ++n) {
    at = ((at + step) % count + count) % count;
    if (!GetButton(at)->IsSeparator()) break;
  }
  const int old = m_hotIndex;
  m_hotIndex = at;
  m_keyboardMove = true;
  SetHotButton(at);
  m_keyboardMove = false;
  RepaintButton(old);
  RepaintButton(at);
  if (GetButton(at)->m_commandId != kNoCommand) ShowCommandMessageString(GetButton(at)->m_commandId);
}

bool CKVSPopupMenuBar::OnKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      CKVSToolbarButton* row = GetButton(m_hotIndex);
      if (row == nullptr) return true;
      CKVSToolbarMenuButton* menu = row->AsMenuButton();
      if (menu != nullptr && row->m_commandId == kNoCommand) {
        if (menu->GetPopup() == nullptr) menu->OpenPopupMenu(this);
        menu->SelectFirstRow();
        return true;
      }
      InvokeRow(*row);
      return true;
    }
    case Qt::Key_Up: MoveHot(-1, false); return true;
    case Qt::Key_Down: MoveHot(1, false); return true;
    case Qt::Key_Home: MoveHot(1, true); return true;
    case Qt::Key_End: MoveHot(-1, true); return true;
    default: break;
  }
  if (ToolkitContext().bars.customizeMode || key <= 0 || key > 0xFFFF) return false;
  return TranslateMnemonic(static_cast<char16_t>(key));
}

bool CKVSPopupMenuBar::TranslateMnemonic(char16_t key) {
  const char16_t upper = ShortcutCharUpper(key, false);
  // Rows that share the letter are only walked through, each press to the next: the letter alone
  // does not say which of them the user means.
  std::vector<int> sharing;
  for (int i = 0; i < GetCount(); ++i) {
    const CKVSToolbarButton* row = GetButton(i);
    if (!row->IsSeparator() && ShortcutCharUpper(MnemonicOf(row->m_text), false) == upper) sharing.push_back(i);
  }
  if (sharing.size() > 1) {
    const auto next = std::upper_bound(sharing.begin(), sharing.end(), m_hotIndex);
    const int index = next == sharing.end() ? sharing.front() : *next;
    const int old = m_hotIndex;
    m_hotIndex = index;
    m_keyboardMove = true;
    SetHotButton(index);
    m_keyboardMove = false;
    RepaintButton(old);
    RepaintButton(index);
    return true;
  }
  const auto found = m_mnemonics.find(upper);
  if (found != m_mnemonics.end()) {
    CKVSToolbarButton* row = found->second;
    const int index = ButtonToIndex(row);
    const int old = m_hotIndex;
    m_hotIndex = index;
    // A move by the keyboard: a sub-menu open on another row closes at once.
    m_keyboardMove = true;
    SetHotButton(index);
    m_keyboardMove = false;
    RepaintButton(old);
    RepaintButton(index);
    CKVSToolbarMenuButton* menu = row->AsMenuButton();
    if (menu != nullptr && row->m_commandId == kNoCommand) {
      if (menu->GetPopup() == nullptr) menu->OpenPopupMenu(this);
      menu->SelectFirstRow();
      return true;
    }
    if ((row->m_style & kTbbsDisabled) != 0) {
      ExecuteCommand(0);
      return true;
    }
    InvokeRow(*row);
    return true;
  }
  if (ToolkitContext().bars.recentlyUsedMenus && !m_allItemsShown) {
    const auto hidden = m_hiddenMnemonics.find(upper);
    if (hidden != m_hiddenMnemonics.end()) {
      ExecuteCommand(hidden->second);
      return true;
    }
  }
  return false;
}

void CKVSPopupMenuBar::OnIdleUpdateCmdUI() {
  if (!isVisible()) return;
  OnUpdateCmdUI(GetCommandTarget(), false);
}

void CKVSPopupMenuBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return CKVSToolBar::mouseReleaseEvent(event);
  if (QWidget::mouseGrabber() == this) releaseMouse();
  if (m_pressedIndex >= 0) SetButtonStyle(m_pressedIndex, GetButtonStyle(m_pressedIndex) & ~kTbbsPressed);
  m_pressedIndex = -1;
  const QPoint p = event->position().toPoint();
  const int index = HitTest({p.x(), p.y()});
  CKVSToolbarButton* row = GetButton(index);
  if (row != nullptr) InvokeRow(*row);
}
