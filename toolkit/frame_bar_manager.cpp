/*
 * Keeps a frame's user-defined and torn-off tool bars, stores both kinds in the settings registry,
 * and filters application events so keys and clicks reach the open toolkit menu or the menu bar
 * first. The two bar lists own their bars, so a pointer handed out goes stale once its bar is
 * deleted or removed. Input enters at eventFilter, which drops events outside the frame and passes
 * the rest to ProcessKey or ProcessMousePress. The open menu is not a member but the active popup
 * in ToolkitContext(), shared by all managers. For user bars the id range has to be set before
 * they are created or loaded.
 */
#include "toolkit/frame_bar_manager.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui_host.h"
#include "toolkit/colors/color_bar.h"
#include "toolkit/command_window.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/record_archive.h"
#include "toolkit/settings_registry.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

CKVSFrameBarManager::CKVSFrameBarManager(QWidget* frame) : QObject(frame), m_frame(frame) {
  // The filter sits on the application, so it sees events for every window; eventFilter has to
  // narrow them down with BelongsToFrame.
  QApplication::instance()->installEventFilter(this);
}

CKVSFrameBarManager::~CKVSFrameBarManager() {
  // The application object may already be gone when the frame is destroyed at shutdown.
  if (QApplication::instance() != nullptr) QApplication::instance()->removeEventFilter(this);
}

// The bar is held by a QPointer and not owned, so m_menuBar turns null by itself when the bar is
// destroyed. The argument itself must not be null.
void CKVSFrameBarManager::AttachMenuBar(CKVSMenuBar* menuBar, const CKVSMenu* frameMenu) {
  m_menuBar = menuBar;
  menuBar->CreateFromMenu(frameMenu, true);
}

// Picks the lowest id of the range that no user bar holds, so ids of deleted bars are used again:
// with range 100 to 102 and bars 100 and 102, the new bar gets 101. When no id is free the user is
// told and null comes back. The manager owns the returned bar.
CKVSToolBar* CKVSFrameBarManager::CreateUserBar(const std::u16string& name) {
  int freeId = -1;
  if (m_userBarFirstId >= 0 && m_userBarLastId >= m_userBarFirstId) {
    for (int id = m_userBarFirstId; id <= m_userBarLastId && freeId < 0; ++id) {
      const bool used = std::any_of(m_userBars.begin(), m_userBars.end(), [id](const auto& bar) {
        return bar->GetBarId() == static_cast<uint32_t>(id);
      });
      if (!used) freeId = id;
    }
  }
  if (freeId < 0) {
    const int limit = m_userBarLastId - m_userBarFirstId + 1;
    const std::string number = std::to_string(limit);
    kvplatform::GetUiHost().ShowAppMessage(
        u"You can't create more than " + std::u16string(number.begin(), number.end()) +
            u" user-defined toolbars!",
        0x40, u"");
    return nullptr;
  }
  auto bar = std::make_unique<CKVSToolBar>(m_frame);
  bar->CreateEx(kCbrsAlignTop | kCbrsTooltips | kCbrsFlyby | kCbrsSizeDynamic, {1, 1, 1, 1},
                static_cast<uint32_t>(freeId));
  bar->setWindowTitle(QString::fromStdU16String(name));
  m_userBars.push_back(std::move(bar));
  // The hook runs after the bar has joined m_userBars, so it can already find it through
  // GetUserBar.
  if (m_userBarMade) m_userBarMade(m_userBars.back().get());
  return m_userBars.back().get();
}

// Destroys the bar at once, but its stored record stays until the next SaveUserBars. False for a
// bar this list does not own, such as a torn-off one.
bool CKVSFrameBarManager::DeleteUserBar(CKVSToolBar* bar) {
  const auto found = std::find_if(m_userBars.begin(), m_userBars.end(),
                                  [bar](const auto& owned) { return owned.get() == bar; });
  if (found == m_userBars.end()) return false;
  m_userBars.erase(found);
  return true;
}

// The index is a position in the list, not a bar id; deleting a bar moves the later ones down by
// one.
CKVSToolBar* CKVSFrameBarManager::GetUserBar(int index) const {
  if (index < 0 || index >= static_cast<int>(m_userBars.size())) return nullptr;
  return m_userBars[static_cast<size_t>(index)].get();
}

// Compares the id with the range only; it does not look the bar up in m_userBars. While the range
// is unset no bar qualifies.
bool CKVSFrameBarManager::IsUserBarId(const CKVSToolBar* bar) const {
  const int id = static_cast<int>(bar->GetBarId());
  return m_userBarFirstId >= 0 && id >= m_userBarFirstId && id <= m_userBarLastId;
}

namespace {

// No separator is put between the two parts, so a section has to end in its own. Loading probes
// this key before it calls LoadState, so the spelling has to agree with the key the bar's own
// SaveState uses.
std::u16string UserBarKey(const std::u16string& section, int id) {
  const std::string number = std::to_string(id);
  return section + u"KVSToolBar-" + std::u16string(number.begin(), number.end());
}

}  // namespace

void CKVSFrameBarManager::SaveUserBars(const std::u16string& section) const {
  for (const auto& bar : m_userBars) bar->SaveState(section, -1);
  // Without a range there are no ids to sweep for leftover records; the bars themselves have been
  // saved by now.
  if (m_userBarFirstId < 0) return;
  // A deleted bar must not come back at the next start.
  for (int id = m_userBarFirstId; id <= m_userBarLastId; ++id) {
    const bool used = std::any_of(m_userBars.begin(), m_userBars.end(),
                                  [id](const auto& bar) { return bar->GetBarId() == static_cast<uint32_t>(id); });
    CKVSRegistry probe(true);
    if (!used && probe.Open(UserBarKey(section, id))) CKVSRegistry(false).DeleteKeyTree(UserBarKey(section, id));
  }
}

// Tries every id of the range, so gaps between stored bars do no harm. Bars are added to those
// already held, and the hook runs for each one added.
std::vector<uint32_t> CKVSFrameBarManager::LoadUserBars(const std::u16string& section) {
  std::vector<uint32_t> damaged;
  if (m_userBarFirstId < 0) return damaged;
  for (int id = m_userBarFirstId; id <= m_userBarLastId; ++id) {
    CKVSRegistry probe(true);
    if (!probe.Open(UserBarKey(section, id))) continue;
    const bool known = std::any_of(m_userBars.begin(), m_userBars.end(),
                                   [id](const auto& bar) { return bar->GetBarId() == static_cast<uint32_t>(id); });
    // A bar already in memory wins over its record, so a second call does not make duplicates.
    if (known) continue;
    auto bar = std::make_unique<CKVSToolBar>(m_frame);
    bar->CreateEx(kCbrsAlignTop | kCbrsTooltips | kCbrsFlyby | kCbrsSizeDynamic, {1, 1, 1, 1},
                  static_cast<uint32_t>(id));
    // The bar needs its id from CreateEx before its state is read. On failure the unique_ptr
    // destroys the half-made bar, and only its id is reported.
    if (!bar->LoadState(section, -1)) {
      damaged.push_back(static_cast<uint32_t>(id));
      continue;
    }
    m_userBars.push_back(std::move(bar));
    if (m_userBarMade) m_userBarMade(m_userBars.back().get());
  }
  return damaged;
}

namespace {

// The state of a torn-off bar as the registry reads and writes it.
class KVSTearOffBarState : public CKVSObject {
 public:
  std::string_view GetClassName() const override { return "CKVSToolBar"; }
  void Store(CKVSRecordWriter& writer) const override { record.Store(writer); }
  void Load(CKVSRecordReader& reader) override { record.Load(reader); }
  CKVSToolBarRecord record;
};

// A torn-off colour bar keeps its own record instead of its cells, which it builds again.
class KVSColorBarState : public CKVSObject {
 public:
  std::string_view GetClassName() const override { return "CKVSColorBar"; }
  void Store(CKVSRecordWriter& writer) const override { saved->Store(writer); }
  // Reads into a fresh bar and hands it over only when Load has returned. LoadTearOffBars then
  // moves it out and creates its window.
  void Load(CKVSRecordReader& reader) override {
    auto read = std::make_unique<CKVSColorBar>();
    read->Load(reader);
    loaded = std::move(read);
  }
  // Used for storing only, and must be set before Store, which dereferences it; `loaded` serves
  // only the way back.
  const CKVSColorBar* saved = nullptr;  // not owned
  std::unique_ptr<CKVSColorBar> loaded;
};

// The names here must equal what GetClassName of each state answers, or a stored record would not
// find its class again.
constexpr CKVSClassEntry kTearOffStateClasses[] = {
    {"CKVSToolBar", [] { return std::unique_ptr<CKVSObject>(new KVSTearOffBarState); }},
    {"CKVSColorBar", [] { return std::unique_ptr<CKVSObject>(new KVSColorBarState); }},
};

constexpr uint32_t kTearOffBarStyle = kCbrsAlignTop | kCbrsTooltips | kCbrsFlyby | kCbrsSizeDynamic;

std::u16string TearOffKey(const std::u16string& section, int index) {
  const std::string number = std::to_string(index);
  return section + u"ControlBars-TearOff-" + std::u16string(number.begin(), number.end());
}

}  // namespace

void CKVSFrameBarManager::AddTearOffBar(std::unique_ptr<CKVSToolBar> bar) {
  m_tearOffBars.push_back(std::move(bar));
}

// Destroys the bar. Its stored key goes with the next SaveTearOffBars, which rewrites the whole
// list.
bool CKVSFrameBarManager::RemoveTearOffBar(CKVSToolBar* bar) {
  const auto found = std::find_if(m_tearOffBars.begin(), m_tearOffBars.end(),
                                  [bar](const auto& owned) { return owned.get() == bar; });
  if (found == m_tearOffBars.end()) return false;
  m_tearOffBars.erase(found);
  return true;
}

CKVSToolBar* CKVSFrameBarManager::GetTearOffBar(int index) const {
  if (index < 0 || index >= TearOffBarCount()) return nullptr;
  return m_tearOffBars[static_cast<size_t>(index)].get();
}

void CKVSFrameBarManager::SaveTearOffBars(const std::u16string& section) const {
  CKVSRegistry registry(false);
  // Old records go first, up to the first number that cannot be deleted. With five bars stored and
  // two left now, numbers 2 to 4 would otherwise follow the new ones and be loaded again.
  for (int index = 0; index < kMaxTearOffBars && registry.DeleteKeyTree(TearOffKey(section, index)); ++index) {
  }
  int index = 0;
  for (const auto& bar : m_tearOffBars) {
    // The number is not advanced on failure, so the next bar takes it and the keys stay without a
    // gap; loading stops at the first gap.
    if (!registry.CreateKey(TearOffKey(section, index))) continue;
    registry.WriteDword(u"ID", bar->GetBarId());
    registry.WriteString(u"Name", bar->windowTitle().toStdU16String());
    // Colour bars must be told apart before the general case, which would store their buttons one
    // by one.
    if (const auto* colorBar = dynamic_cast<const CKVSColorBar*>(bar.get())) {
      KVSColorBarState state;
      state.saved = colorBar;
      registry.WriteObjectRef(u"State", state);
      ++index;
      continue;
    }
    KVSTearOffBarState state;
    for (int i = 0; i < bar->GetCount(); ++i) {
      // The record owns its buttons, so it gets copies and the bar on screen keeps its own.
      // CreateEmpty gives each copy the button's own kind before CopyFrom fills it.
      std::unique_ptr<CKVSToolbarButton> copy = bar->GetButton(i)->CreateEmpty();
      copy->CopyFrom(*bar->GetButton(i));
      state.record.buttons.push_back(std::move(copy));
    }
    registry.WriteObjectRef(u"State", state);
    ++index;
  }
}

// Each return ends the whole load, keeping the bars read so far. Bars are appended with no check
// for ones already present, so a second call would add them twice.
void CKVSFrameBarManager::LoadTearOffBars(const std::u16string& section) {
  for (int index = 0; index < kMaxTearOffBars; ++index) {
    CKVSRegistry registry(true);
    if (!registry.Open(TearOffKey(section, index))) return;
    uint32_t id = 0;
    std::u16string name;
    if (!registry.ReadDword(u"ID", &id) || !registry.ReadString(u"Name", &name)) return;
    std::unique_ptr<CKVSObject> read = registry.ReadObjectRef(u"State", kTearOffStateClasses);
    if (read == nullptr) return;
    if (auto* colorState = dynamic_cast<KVSColorBarState*>(read.get())) {
      std::unique_ptr<CKVSColorBar> colorBar = std::move(colorState->loaded);
      // The colour bar read from the record has no window yet; Create gives it the frame and the
      // stored id.
      if (!colorBar->Create(m_frame, kTearOffBarStyle, id, nullptr, 0, 0, 0)) return;
      colorBar->setWindowTitle(QString::fromStdU16String(name));
      m_tearOffBars.push_back(std::move(colorBar));
      continue;
    }
    // The class table makes two types only and the colour one was dealt with above, so the cast
    // holds. A new entry in the table needs its own branch before this line.
    auto& state = static_cast<KVSTearOffBarState&>(*read);
    auto bar = std::make_unique<CKVSToolBar>(m_frame);
    bar->CreateEx(kTearOffBarStyle, {1, 1, 1, 1}, id);
    bar->setWindowTitle(QString::fromStdU16String(name));
    for (auto& button : state.record.buttons) {
      std::unique_ptr<CKVSToolbarButton> owned = std::move(button);
      bar->InsertButton(owned, -1);
    }
    m_tearOffBars.push_back(std::move(bar));
  }
}

// Sets the one active popup for the whole application, without owning it; null means that no menu
// is open.
bool CKVSFrameBarManager::SetActivePopup(CKVSPopupMenu* popup) {
  ToolkitContext().activePopup = popup;
  return true;
}

// An open menu that is not closing gets the key whatever the modifiers, and its answer is final.
// Otherwise only Alt without Shift or Ctrl counts, as for Alt+F, where Qt's key code 0x46 is the
// character 'F'. Qt's codes for Escape, arrows and the like lie above 0xFFFF, so the limit keeps
// them from being cut down to some unrelated character.
bool CKVSFrameBarManager::ProcessKey(int key, bool altDown, bool shiftDown, bool ctrlDown) {
  CKVSPopupMenu* active = ToolkitContext().activePopup;
  if (active != nullptr && !active->m_closing) return active->OnKeyDown(key);
  if (!ToolkitContext().bars.customizeMode && altDown && !shiftDown && !ctrlDown && key > 0 &&
      key <= 0xFFFF) {
    return ProcessMenuChar(static_cast<char16_t>(key));
  }
  return false;
}

bool CKVSFrameBarManager::ProcessMenuChar(char16_t character) {
  if (m_menuBar != nullptr && m_menuBar->isVisible()) {
    const QPointer<CKVSMenuBar> menuBar = m_menuBar;
    QWidget* previous = QApplication::focusWidget();
    // The focus is noted before the mnemonic is tried, and never as the menu bar itself, so there
    // is a real widget to go back to.
    if (previous != nullptr && previous != menuBar) menuBar->m_savedFocus = previous;
    menuBar->ForgetFocusBeforeMouseMenu();
    if (menuBar->TranslateMnemonic(character)) return true;
  }
  for (CKVSToolBar* bar : ToolkitContext().bars.allBars) {
    if (bar == m_menuBar || !bar->isVisible() || !BelongsToFrame(bar)) continue;
    // BelongsToFrame also accepts widgets inside popup menus, so the bars of popups have to be
    // left out here by type.
    if (dynamic_cast<CKVSPopupMenuBar*>(bar) != nullptr) continue;
    if (bar->TranslateMnemonic(character)) return true;
  }
  return false;
}

// Checks the active popup and each of its parents, so a click on an outer menu of the chain is not
// outside. False too when no menu is open.
bool CKVSFrameBarManager::IsOutsideMenus(const QPoint& globalPoint) const {
  if (ToolkitContext().bars.customizeMode) return false;
  for (CKVSPopupMenu* popup = ToolkitContext().activePopup; popup != nullptr; popup = popup->ParentPopup()) {
    if (popup->geometry().contains(globalPoint)) return false;
  }
  return ToolkitContext().activePopup != nullptr;
}

// Answers false on every path: even a press that closes the menus goes on to the widget under the
// pointer.
bool CKVSFrameBarManager::ProcessMousePress(const QPoint& globalPoint) {
  CKVSPopupMenu* active = ToolkitContext().activePopup;
  if (ToolkitContext().bars.customizeMode || active == nullptr || active->m_closing) return false;
  if (!IsOutsideMenus(globalPoint)) return false;
  if (active->IsExecuting()) return false;
  // A click on the button that opened the menu is that button's own toggle.
  if (m_menuBar != nullptr) {
    int index = -1;
    CKVSToolbarMenuButton* dropped = m_menuBar->GetDroppedDownMenu(&index);
    if (dropped != nullptr) {
      const RECT r = m_menuBar->GetItemRect(index);
      const QPoint local = m_menuBar->mapFromGlobal(globalPoint);
      // Right and bottom are exclusive: a button from 10 to 50 takes x = 49 but not 50.
      if (local.x() >= r.left && local.x() < r.right && local.y() >= r.top && local.y() < r.bottom) return false;
    }
  }
  // A click off the menu bar's menus and its buttons closes them without a command: the keys go
  // back to where they were. A click on another title opens that menu instead.
  CKVSPopupMenu* outermost = active;
  while (outermost->ParentPopup() != nullptr) outermost = outermost->ParentPopup();
  // Decided before CloseChain, because it reads the chain's outermost menu and its parent button.
  // A QPointer, so a bar destroyed during closing is noticed afterwards.
  QPointer<CKVSMenuBar> returnFocusBar;
  if (m_menuBar != nullptr && outermost->m_parentButton != nullptr &&
      outermost->m_parentButton->m_parentBar == m_menuBar.data()) {
    const QPoint local = m_menuBar->mapFromGlobal(globalPoint);
    if (!m_menuBar->rect().contains(local) || m_menuBar->HitTest({local.x(), local.y()}) < 0) {
      returnFocusBar = m_menuBar;
    }
  }
  active->CloseChain();
  if (returnFocusBar != nullptr) returnFocusBar->ReturnFocusAfterMouseMenu();
  return false;
}

// Widgets in any popup menu count, whichever frame opened it. Objects that are not widgets give
// false; this matters because Qt also sends input to the QWindow behind a widget, and the same key
// would be handled twice.
bool CKVSFrameBarManager::BelongsToFrame(QObject* object) const {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || m_frame == nullptr) return false;
  if (widget->window() == m_frame) return true;
  return dynamic_cast<CKVSPopupMenu*>(widget->window()) != nullptr;
}

// True swallows the event. m_altAlone links the calls: an Alt press sets it, another key clears
// it, and the Alt release reads it. In Alt+F the F clears it, so letting go of Alt does not enter
// menu mode.
bool CKVSFrameBarManager::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress) {
    return false;
  }
  if (!BelongsToFrame(watched)) return false;
  if (type == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    return ProcessMousePress(mouse->globalPosition().toPoint());
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers modifiers = key->modifiers();
  if (type == QEvent::KeyRelease) {
    // Alt pressed and released on its own enters or leaves menu mode.
    if (key->key() == Qt::Key_Alt && m_altAlone && m_menuBar != nullptr) {
      m_altAlone = false;
      if (m_menuBar->IsInMenuMode()) {
        m_menuBar->LeaveMenuMode();
      } else if (ToolkitContext().activePopup == nullptr) {
        m_menuBar->EnterMenuMode();
      }
      return true;
    }
    // While a menu is open, releases with Alt held are kept from the widget that has the focus.
    return ToolkitContext().activePopup != nullptr && (modifiers & Qt::AltModifier) != 0;
  }
  // Must come before m_altAlone is set. After Alt has closed a menu, its repeats would set the
  // flag again and the release would enter menu mode.
  if (key->isAutoRepeat() && key->key() == Qt::Key_Alt) return false;
  m_altAlone = key->key() == Qt::Key_Alt;
  if (key->key() == Qt::Key_Alt) {
    CKVSPopupMenu* active = ToolkitContext().activePopup;
    if (active != nullptr && !active->m_closing) {
      active->CloseChain();
      m_altAlone = false;
      return true;
    }
    return false;
  }
  // F1 is left to the normal handling even while a menu is open.
  if (key->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) return false;
  const bool alt = (modifiers & Qt::AltModifier) != 0;
  const bool shift = (modifiers & Qt::ShiftModifier) != 0;
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  if (ProcessKey(key->key(), alt, shift, ctrl)) return true;
  // Menu mode without an open popup: the bar gets keys meant for other widgets. Keys sent to the
  // bar itself pass through to its own handler.
  if (m_menuBar != nullptr && m_menuBar->IsInMenuMode() && watched != m_menuBar) {
    return m_menuBar->OnMenuModeKey(key->key());
  }
  return false;
}
