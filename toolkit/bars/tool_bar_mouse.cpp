// How a tool bar reacts to the user: hot tracking, pressing and releasing buttons, sending their
// commands, command-state updates, mnemonics and menu-button navigation, customisation mode.
#include <algorithm>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "toolkit/commands/command_registry.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/command_window.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/customize/button_editing.h"
#include "toolkit/toolkit_context.h"

namespace {

// Turns Qt mouse, focus, tip and context-menu events into button states, status messages and
// commands. A press stores m_pressedIndex and grabs the mouse, moves show the button up or down as
// the pointer leaves and returns, and the release sends the command. m_hotIndex is the highlighted
// button and m_hotMenuIndex the one menu tracking last settled on; both go through SetHotButton,
// which also switches an open menu to another button. Command handlers set a button's state
// through a small update object, both when idle and just before a press or release is acted on.
// Handlers and menus can run foreign code, so the bar and its buttons are checked again after such
// calls.
POINT PointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return POINT{p.x(), p.y()};
}

// One button's state as the update sets it.
class KVSToolCmdUI : public CKVSCmdUI {
 public:
  KVSToolCmdUI(CKVSToolBar& bar, int index, uint32_t id) : CKVSCmdUI(id), m_bar(bar), m_index(index) {}
  void Enable(bool on) override {
    // Only the disabled bit is replaced, so a pressed or checked button keeps those bits through
    // an update.
    uint32_t style = m_bar.GetButtonStyle(m_index) & ~kTbbsDisabled;
    if (!on) style |= kTbbsDisabled;
    m_bar.SetButtonStyle(m_index, style);
  }
  void SetCheck(int state) override {
    // States above 2 count as checked: 5 becomes 1, while 2 stays indeterminate.
    if (state > 2) state = 1;
    uint32_t style = m_bar.GetButtonStyle(m_index) & ~(kTbbsChecked | kTbbsIndeterminate);
    // Set even for state 0. From then on the button counts as a check box, and OnLButtonUp flips
    // its check on a click.
    style |= kTbbsCheckBox;
    if (state == 1) style |= kTbbsChecked;
    if (state == 2) style |= kTbbsIndeterminate;
    m_bar.SetButtonStyle(m_index, style);
  }
  void SetRadio(bool on) override {
    SetCheck(on ? 1 : 0);
    if (CKVSToolbarButton* button = m_bar.GetButton(m_index)) button->SetRadio();
  }
  void SetText(const std::u16string& text) override {
    if (m_bar.m_ignoreSetText) return;
    CKVSToolbarButton* button = m_bar.GetButton(m_index);
    if (button == nullptr) return;
    // Drops the shortcut part: "Open\tCtrl+O" becomes "Open". Without a tab, find gives npos and
    // the whole text is kept.
    const std::u16string cut = text.substr(0, text.find(u'\t'));
    // Idle updates repeat the same text over and over; comparing the parts before the tab avoids a
    // new layout each time.
    if (cut == button->m_text.substr(0, button->m_text.find(u'\t'))) return;
    button->m_text = cut;
    m_bar.OnButtonTextChanged(*button);
  }

 private:
  CKVSToolBar& m_bar;
  int m_index;
};

}  // namespace

// Returns the first visible button that contains the point. A separator gives -1 just like empty
// space, so callers never get one as a target.
int CKVSToolBar::HitTest(POINT point) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CKVSToolbarButton& button = *m_buttons[static_cast<size_t>(i)];
    if (button.m_hidden || !RectContains(button.m_rect, point)) continue;
    return button.IsSeparator() ? -1 : i;
  }
  return -1;
}

QObject* CKVSToolBar::GetCommandTarget() const {
  QObject* owner = m_owner != nullptr ? m_owner.data() : parent();
  return owner;
}

// kNoCommand is tested first, so the range tests below never see it. Ids from 0xF000 to 0xF1EF
// share one message per 16 ids: 0xF020 gives 0xEF00 + 0x20 / 16 = 0xEF02, and the last, 0xF1EF,
// gives 0xEF1E. Ids above 0xFEFF all use the next one, 0xEF1F.
void CKVSToolBar::ShowCommandMessageString(uint32_t id) {
  CKVSFrameWnd* frame = FindToolkitFrame(GetCommandTarget());
  if (frame == nullptr) return;
  if (id == kNoCommand) {
    id = kIdleMessage;
  } else if (id >= 0xF000 && id <= 0xF1EF) {
    id = 0xEF00 + (id - 0xF000) / 16;
  } else if (id > 0xFEFF) {
    id = 0xEF1F;
  }
  frame->SetMessageString(id);
}

// A label that is not shown takes no room, so its change needs no layout.
void CKVSToolBar::OnButtonTextChanged(CKVSToolbarButton& button) {
  if (button.m_showText && !button.m_text.empty()) AdjustLayout();
}

void CKVSToolBar::Deactivate() {
  if (m_hotIndex >= 0 && m_hotIndex < GetCount()) {
    const int old = m_hotIndex;
    m_hotMenuIndex = -1;
    m_hotIndex = -1;
    RepaintButton(old);
    ShowCommandMessageString(kNoCommand);
  }
  RestoreFocus();
}

// Works once per saved widget: the pointer is cleared, so a later call does not pull the focus
// back again.
void CKVSToolBar::RestoreFocus() {
  if (m_savedFocus != nullptr) m_savedFocus->setFocus();
  m_savedFocus = nullptr;
}

// Refreshes a single button, so that a press or release is judged by the command's present state
// and not by that of the last idle pass.
void CKVSToolBar::UpdateButton(int index) {
  CKVSToolbarButton* button = GetButton(index);
  if (button == nullptr) return;
  const uint32_t id = button->m_commandId;
  if (button->IsSeparator() || id == 0 || (id >= 0xF000 && id <= 0xF1EF) || id > 0xFEFF) return;
  QObject* target = GetCommandTarget();
  KVSToolCmdUI ui(*this, index, id);
  // The cast gives null for a null target or one that takes no commands; the button then counts as
  // unhandled and is disabled if m_disableIfNoHandler is set.
  auto* handler = dynamic_cast<CKVSCommandTarget*>(target);
  const bool handled = handler != nullptr && handler->OnUpdateCommand(ui);
  if (!handled && m_disableIfNoHandler) ui.Enable(false);
}

void CKVSToolBar::OnUpdateCmdUI(QObject* target, bool disableIfNoHandler) {
  auto* handler = dynamic_cast<CKVSCommandTarget*>(target);
  // The count is read again on each pass and the button is not used after its handler has run.
  for (int i = 0; i < GetCount(); ++i) {
    const CKVSToolbarButton& button = *m_buttons[static_cast<size_t>(i)];
    const uint32_t id = button.m_commandId;
    if (button.IsSeparator() || id == 0 || (id >= 0xF000 && id <= 0xF1EF) || id >= 0xFF00) continue;
    KVSToolCmdUI ui(*this, i, id);
    const bool handled = handler != nullptr && handler->OnUpdateCommand(ui);
    if (!handled && disableIfNoHandler) ui.Enable(false);
  }
}

void CKVSToolBar::OnIdleUpdateCmdUI() {
  if (!isVisible()) return;
  OnUpdateCmdUI(GetCommandTarget(), m_disableIfNoHandler);
}

void CKVSToolBar::OnMouseMove(POINT point) {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  if (shared.customizeMode && !m_locked) return;
  // A repeated position is ignored. OnMouseLeave and OnLButtonUp set m_lastMouse to (-1, -1) so
  // that the next move is worked through even at the same point.
  if (point == m_lastMouse) return;
  m_lastMouse = point;
  int hot = HitTest(point);
  if (hot < 0 && KeyboardHoldsHotButton()) hot = m_hotIndex;
  if (CKVSToolbarButton* button = GetButton(hot)) {
    if (button->IsSeparator() || ((button->m_style & kTbbsDisabled) != 0 && !EnableSelectingDisabled())) {
      hot = -1;
    }
  }
  if (hot == m_hotIndex) return;
  if (m_pressedIndex >= 0) {
    // The held button looks pressed only under the pointer. With button 2 held, moving to 3 clears
    // its bit and coming back sets it again, which shows whether a release would count as a click.
    uint32_t style = GetButtonStyle(m_pressedIndex) & ~kTbbsPressed;
    if (hot == m_pressedIndex) style |= kTbbsPressed;
    SetButtonStyle(m_pressedIndex, style);
  }
  const int old = m_hotIndex;
  // While a button is held outside menu mode, the other buttons neither light up nor show their
  // messages; only coming back to the held one does.
  if (m_menuMode || m_pressedIndex == -1 || hot == m_pressedIndex) {
    RepaintButton(old);
    RepaintButton(hot);
  }
  if (m_menuMode || hot == m_pressedIndex || m_pressedIndex == -1) {
    if (CKVSToolbarButton* button = GetButton(hot)) {
      ShowCommandMessageString(button->m_commandId);
    } else if (m_pressedIndex == -1) {
      ShowCommandMessageString(kNoCommand);
    }
  }
  m_hotIndex = hot;
  // m_hotIndex is already up to date here, so SetHotButton does not repaint the same change again;
  // what is left for it is to switch an open menu.
  SetHotButton(hot);
}

void CKVSToolBar::OnLButtonDown(POINT point, bool altDown) {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  const int index = HitTest(point);
  // Also reached for a separator. In customisation mode such a click drops the selection.
  if (index < 0) {
    m_pressedIndex = -1;
    if (shared.customizeMode && !m_locked) {
      m_selectedIndex = -1;
      SetHotButton(-1);
      update();
    }
    return;
  }
  // With altDragAllowed, an Alt press selects the button instead of running its command, even
  // outside customisation mode.
  const bool quick = shared.altDragAllowed && !shared.customizeMode && altDown;
  if ((shared.customizeMode || quick) && !m_locked) {
    // Selecting for customisation; dragging buttons is left to the customisation editing.
    m_selectedIndex = index;
    update();
    return;
  }
  m_pressedIndex = index;
  // The handler may disable the button, so the update comes before the disabled test; the button
  // is looked up afterwards.
  UpdateButton(index);
  CKVSToolbarButton* button = GetButton(index);
  if (button == nullptr || (button->m_style & kTbbsDisabled) != 0) {
    m_pressedIndex = -1;
    return;
  }
  SetButtonStyle(index, button->m_style | kTbbsPressed);
  RepaintButton(index);
  ShowCommandMessageString(button->m_commandId);
  // OnClick may open a menu or run other code that destroys the bar; the guarded pointer then
  // turns null and no member may be touched.
  const QPointer<CKVSToolBar> alive(this);
  // True means that the click was dealt with on the press. The press is undone and the mouse not
  // grabbed, so the release that follows finds m_pressedIndex at -1 and does nothing.
  if (button->OnClick(this, false)) {
    if (alive == nullptr) return;
    // The buttons may have been rebuilt during OnClick, so the index must still lead to the same
    // button before its style is changed.
    if (CKVSToolbarButton* still = GetButton(index); still == button) {
      SetButtonStyle(index, still->m_style & ~kTbbsPressed);
    }
    m_pressedIndex = -1;
    m_hotIndex = -1;
    SetHotButton(-1);
    update();
    return;
  }
  // With the grab, the release arrives even when the pointer is outside the bar, so a press cannot
  // stay pending.
  grabMouse();
}

void CKVSToolBar::OnLButtonUp(POINT point) {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  if (shared.customizeMode && !m_locked) return;
  if (m_pressedIndex < 0) return;
  releaseMouse();
  m_hotIndex = HitTest(point);
  const int index = m_pressedIndex;
  CKVSToolbarButton* button = GetButton(index);
  if (button == nullptr) {
    m_pressedIndex = -1;
    return;
  }
  // The new style is kept aside and written to the button only after the command has run and the
  // button is known to remain.
  uint32_t style = button->m_style & ~kTbbsPressed;
  uint32_t id = 0;
  const bool over = m_hotIndex == index;
  if (over) {
    UpdateButton(index);
    if ((button->m_style & kTbbsDisabled) == 0) {
      id = button->m_commandId;
      // A click flips the check and ends the indeterminate state: with only kTbbsIndeterminate
      // set, the result is checked.
      if ((style & kTbbsCheckBox) != 0) {
        style &= ~kTbbsIndeterminate;
        style ^= kTbbsChecked;
      }
    }
  }
  // Message, indices and focus are put back before the command is sent, so the command finds the
  // bar at rest and the focus where it was before.
  ShowCommandMessageString(kNoCommand);
  m_pressedIndex = -1;
  m_hotIndex = -1;
  RestoreFocus();
  // The command, or a dialog the bar runs for it, may close or destroy this bar, or rebuild its
  // buttons: touch nothing of it once it is gone.
  const QPointer<CKVSToolBar> alive(this);
  // The bar's OnSendCommand is asked first, then the button's OnClickUp, and the command target
  // gets the id only if both decline. For a button found disabled id is still 0, so neither of the
  // last two is reached.
  if (over && !OnSendCommand(*button) && id != 0 && id != kNoCommand) {
    RepaintButton(index);
    ToolkitContext().commandUsage.CountUse(id);
    if (!button->OnClickUp()) SendCommandTo(GetCommandTarget(), id);
  }
  // The pointer comparison also covers a bar that lives on with rebuilt buttons, where the index
  // may now mean another one.
  if (alive == nullptr || GetButton(index) != button) return;
  SetButtonStyle(index, style);
  // The style just written was worked out before the command ran, so the handler is asked once
  // more and has the last word on check and enabled state.
  UpdateButton(index);
  RepaintButton(index);
  // Forgetting the last position makes OnMouseMove accept this point and light the button under
  // the pointer again.
  m_lastMouse = {-1, -1};
  OnMouseMove(point);
}

bool CKVSToolBar::KeyboardHoldsHotButton() const {
  // Only a menu bar walked with the keys keeps its hot button under a pointer that leaves it; a
  // tool bar has the focus after any click on it, and its frame goes with the pointer.
  return m_menuMode && hasFocus();
}

void CKVSToolBar::OnMouseLeave() {
  m_lastMouse = {-1, -1};
  // With a menu open in menu mode the pointer usually leaves for that menu, so the button that
  // owns it stays hot.
  if (m_menuMode && GetDroppedDownMenu(nullptr) != nullptr) return;
  if (m_hotIndex >= 0 && !KeyboardHoldsHotButton()) {
    const int old = m_hotIndex;
    m_hotIndex = -1;
    SetHotButton(-1);
    RepaintButton(old);
    ShowCommandMessageString(kNoCommand);
  }
}

void CKVSToolBar::OnCancelMode() {
  if (m_pressedIndex >= 0) {
    SetButtonStyle(m_pressedIndex, GetButtonStyle(m_pressedIndex) & ~kTbbsPressed);
    // The grab is given up only if this bar holds it; a press can be cancelled before the mouse
    // was grabbed.
    if (QWidget::mouseGrabber() == this) releaseMouse();
  }
  m_pressedIndex = -1;
  m_hotIndex = -1;
  SetHotButton(-1);
  for (auto& button : m_buttons) button->OnCancelMode();
  update();
}

// With no menu open outside customisation mode this only records the index. Otherwise an index off
// the bar clears the record and leaves an open menu alone, while another button closes the menu:
// with the menu of button 1 open, index 2 closes it and opens that of button 2 if it has one.
void CKVSToolBar::SetHotButton(int index) {
  if (index == m_hotMenuIndex) {
    m_hotMenuIndex = -1;
  }
  m_hotMenuIndex = index;
  int droppedIndex = -1;
  CKVSToolbarMenuButton* dropped = GetDroppedDownMenu(&droppedIndex);
  if (dropped == nullptr && !ToolkitContext().bars.customizeMode) return;
  if (index < 0 || index >= GetCount()) {
    m_hotMenuIndex = -1;
    return;
  }
  CKVSToolbarButton* button = GetButton(index);
  if (dropped != nullptr && droppedIndex != index) {
    dropped->ClosePopup();
    if (CKVSToolbarMenuButton* menu = button->AsMenuButton()) menu->OnClick(this, true);
  }
  // True only for callers that have not set m_hotIndex themselves, such as SetHotMenuButton; the
  // highlight is then moved here.
  if (m_hotMenuIndex >= 0 && m_hotMenuIndex != m_hotIndex) {
    const int old = m_hotIndex;
    m_hotIndex = m_hotMenuIndex;
    RepaintButton(old);
    RepaintButton(m_hotIndex);
  }
}

// The index is optional; if given it is always written, with -1 when no menu is open.
CKVSToolbarMenuButton* CKVSToolBar::GetDroppedDownMenu(int* index) const {
  for (int i = 0; i < GetCount(); ++i) {
    CKVSToolbarMenuButton* menu = m_buttons[static_cast<size_t>(i)]->AsMenuButton();
    if (menu != nullptr && menu->IsDroppedDown()) {
      if (index != nullptr) *index = i;
      return menu;
    }
  }
  if (index != nullptr) *index = -1;
  return nullptr;
}

bool CKVSToolBar::SetHotMenuButton(CKVSToolbarButton* button) {
  if (button == nullptr) {
    m_hotMenuIndex = -1;
    return true;
  }
  const int index = ButtonToIndex(button);
  if (index < 0) return false;
  if (index != m_hotIndex) SetHotButton(index);
  return true;
}

bool CKVSToolBar::OpenMenuButton(CKVSToolbarButton& button) {
  CKVSToolbarMenuButton* menu = button.AsMenuButton();
  if (menu == nullptr || !menu->OnClick(this, true)) return false;
  // Set before SetHotMenuButton, which then sees no change and does not go through SetHotButton
  // and its closing and opening of menus.
  m_hotIndex = ButtonToIndex(&button);
  if (menu->GetPopup() != nullptr) menu->SelectFirstRow();
  SetHotMenuButton(&button);
  update();
  return true;
}

bool CKVSToolBar::InvokeCommand(CKVSToolbarButton& button) {
  const uint32_t id = button.m_commandId;
  if (id == 0 || id == kNoCommand) return false;
  // Counted before posting, so a use is recorded even if PostCommand returns false.
  ToolkitContext().commandUsage.CountUse(id);
  return PostCommand(GetCommandTarget(), id);
}

bool CKVSToolBar::TranslateMnemonic(char16_t key) {
  // Only a to z are folded: "f" (102) becomes "F" (70). Other characters are looked up as they
  // come, so m_mnemonics needs capitals for these letters.
  if (key >= u'a' && key <= u'z') key = static_cast<char16_t>(key - 32);
  const auto found = m_mnemonics.find(key);
  if (found == m_mnemonics.end()) return false;
  KVSToolBarShared& shared = ToolkitContext().bars;
  const int animation = shared.menuAnimation;
  // Menus opened by key appear without animation. The setting is shared by all bars, so it is put
  // back whatever the outcome.
  shared.menuAnimation = 0;
  const bool done = found->second->AsMenuButton() != nullptr ? OpenMenuButton(*found->second)
                                                             : InvokeCommand(*found->second);
  shared.menuAnimation = animation;
  return done;
}

namespace {

int NextMenuIndex(const CKVSToolBar& bar, int from, int step) {
  const int count = bar.GetCount();
  for (int n = 1; n <= count; ++n) {
    // The second modulo makes a negative remainder positive: from 0 with step -1 and 5 buttons, -1
    // % 5 is -1, and (-1 + 5) % 5 is 4. The last round comes back to the start, so a sole menu
    // button finds itself.
    const int at = ((from + step * n) % count + count) % count;
    CKVSToolbarButton* button = bar.GetButton(at);
    if (button->AsMenuButton() != nullptr && (button->m_style & kTbbsDisabled) == 0) return at;
  }
  return from;
}

}  // namespace

bool CKVSToolBar::PrevMenuButton() {
  int index = -1;
  if (GetDroppedDownMenu(&index) == nullptr) return false;
  const int next = NextMenuIndex(*this, index, -1);
  // The only enabled menu stays open, and the key still counts as used.
  if (next == index) return true;
  GetButton(index)->AsMenuButton()->ClosePopup();
  return OpenMenuButton(*GetButton(next));
}

// Mirror of PrevMenuButton: past the last button the search wraps round to the first.
bool CKVSToolBar::NextMenuButton() {
  int index = -1;
  if (GetDroppedDownMenu(&index) == nullptr) return false;
  const int next = NextMenuIndex(*this, index, 1);
  if (next == index) return true;
  GetButton(index)->AsMenuButton()->ClosePopup();
  return OpenMenuButton(*GetButton(next));
}

void CKVSToolBar::OnCustomizeModeChanged(bool on) {
  (void)on;
  // Indices from one mode mean nothing in the other, so they are dropped both on entering and on
  // leaving.
  m_pressedIndex = m_hotIndex = m_selectedIndex = -1;
  for (auto& button : m_buttons) button->OnCancelMode();
}

bool CKVSToolBar::EnableCustomizeMode(bool on) {
  KVSToolBarShared& shared = ToolkitContext().bars;
  if (shared.customizeMode == on) return false;
  // Walks a copy, so a bar added to or removed from allBars during the calls does not upset the
  // loop.
  const std::vector<CKVSToolBar*> bars = shared.allBars;
  for (CKVSToolBar* bar : bars) bar->OnCustomizeModeChanged(on);
  // Switched only after the bars have dropped their state, so OnCustomizeModeChanged still sees
  // the old mode; the repaint below sees the new one.
  shared.customizeMode = on;
  for (CKVSToolBar* bar : shared.allBars) bar->update();
  return true;
}

void CKVSToolBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  OnLButtonDown(PointOf(event), (event->modifiers() & Qt::AltModifier) != 0);
}

void CKVSToolBar::mouseMoveEvent(QMouseEvent* event) { OnMouseMove(PointOf(event)); }

void CKVSToolBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  OnLButtonUp(PointOf(event));
}

void CKVSToolBar::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  OnMouseLeave();
}

void CKVSToolBar::focusInEvent(QFocusEvent* event) {
  // The window that had the focus is remembered by whoever moves the focus here (the menu bar's
  // menu mode, the frame's mnemonic routing): Qt does not say it at this point.
  QWidget::focusInEvent(event);
}

void CKVSToolBar::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Focus lost to an open popup or during customisation is no reason to leave the bar, so its hot
  // button is kept.
  if (!ToolkitContext().bars.customizeMode && ToolkitContext().activePopup == nullptr) Deactivate();
}

// Sources are tried in turn: NotifyFrame, whose text is returned without a shortcut, then the
// frame's own tip, the command's string and the button's label.
std::u16string CKVSToolBar::ButtonToolTip(int index) {
  const KVSToolBarShared& shared = ToolkitContext().bars;
  CKVSToolbarButton* button = GetButton(index);
  if (!shared.tooltips || button == nullptr) return {};
  const uint32_t id = button->m_commandId;
  std::u16string text;
  if (button->NotifyFrame(this, &text)) return text;
  CKVSFrameWnd* frame = FindToolkitFrame(this);
  if (frame == nullptr || !frame->GetToolbarButtonTip(button, &text)) {
    // A button with a user image is named by its label, as the picture no longer stands for the
    // command; with an empty label the command's string is used after all.
    if ((id != 0 && id != kNoCommand && !button->m_userImage) || button->m_text.empty()) {
      const std::u16string resource = frame != nullptr ? frame->LoadCommandString(id) : u"";
      const size_t newline = resource.find(u'\n');
      // The tip is the part after the line break, at most 255 characters: "Opens a file\nOpen"
      // gives "Open".
      if (newline != std::u16string::npos) text = resource.substr(newline + 1, 255);
      // A command whose string names no tip is shown by its own words, as its menu row names it.
      if (text.empty() && id != 0 && id != kNoCommand) text = CommandTip(id).substr(0, 255);
    } else {
      text = TextWithoutMnemonic(button->m_text);
    }
  }
  if (text.empty()) return {};
  std::u16string keys;
  if (shared.shortcutKeys && id != 0 && id != kNoCommand && FindCommandShortcut(id, &keys)) {
    text += u" (" + keys + u")";
  }
  return text;
}

bool CKVSToolBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    // A tip of a bar would cover the open menu: while one is open only menus show tips.
    if (ToolkitContext().activePopup != nullptr && dynamic_cast<CKVSPopupMenu*>(window()) == nullptr) {
      // An empty text hides a tip that is already showing.
      QToolTip::showText(QPoint(), QString());
      return true;
    }
    const std::u16string tip = ButtonToolTip(HitTest({help->pos().x(), help->pos().y()}));
    if (tip.empty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), QString::fromStdU16String(tip), this);
    }
    return true;
  }
  return QWidget::event(event);
}

void CKVSToolBar::contextMenuEvent(QContextMenuEvent* event) {
  if (ToolkitContext().bars.customizeMode) {
    OnCustomizeContextMenu(*this, event->pos(), event->globalPos());
    return;
  }
  // Cleared before the frame is told, so menu tracking holds no button when its context menu
  // appears.
  SetHotButton(-1);
  if (CKVSFrameWnd* frame = FindToolkitFrame(parent())) {
    frame->OnToolbarContextMenu(this, event->globalPos().x(), event->globalPos().y());
  }
}
