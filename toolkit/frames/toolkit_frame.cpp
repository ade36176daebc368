/*
 * Builds the top-level frame windows, carries their bar layout and placement from one run to the
 * next, and routes commands to them. LoadFrame places the window, makes the bars, takes a snapshot
 * of their layout and only then applies the stored state; closing writes the state back through
 * SaveFrameState. The snapshot is what a reset returns to. In the multiple-document frame,
 * activation and window-state changes both feed m_childrenMaximised and then refresh the menu bar
 * from the active child. Commands the multiple-document frame does not take itself fall through to
 * the base frame.
 */
#include "toolkit/frames/toolkit_frame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include "platform/settings_store.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/dock_state.h"
#include "platform/ui_host.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/frames/mdi_window_commands.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/menu_sources.h"
#include "toolkit/toolkit_context.h"

namespace {

// The menu bar's id among the frame's bars.
constexpr uint32_t kMenuBarId = 0xE8FF;

}  // namespace

CKVSToolkitFrame::CKVSToolkitFrame(QWidget* parent)
    : QWidget(parent), m_barManager(std::make_unique<CKVSFrameBarManager>(this)), m_dockSite(new CKVSDockSite(this)) {
  // A user's own bar docks at the top until a stored layout places it.
  m_barManager->SetUserBarHook([this](CKVSToolBar* bar) {
    bar->SetOwner(this);
    // Registered under its own id before docking, so that a later layout load can find the bar.
    AddControlBar(bar, bar->GetBarId());
    m_dockSite->DockControlBar(bar, kDockBarTop);
    m_dockSite->ShowControlBar(bar, true);
  });
}

CKVSToolkitFrame::~CKVSToolkitFrame() = default;

void CKVSToolkitFrame::AddControlBar(QWidget* bar, uint32_t id) { m_dockSite->AddControlBar(bar, id); }

void CKVSToolkitFrame::SetClient(QWidget* client) { m_dockSite->SetCentralWidget(client); }

// The order matters: the bars must exist before a stored layout can place them, and the snapshot
// must come between the two. When OnCreateBars fails, the placement and the menu bar have already
// been applied, but no snapshot is taken and no bar state is loaded.
bool CKVSToolkitFrame::LoadFrame(uint32_t resourceId, const CKVSMenu* menu) {
  m_resourceId = resourceId;
  ApplyStoredPlacement();
  if (menu) {
    m_menuBar = new CKVSMenuBar(this);
    m_menuBar->CreateFromMenu(menu, true);
    m_barManager->AttachMenuBar(m_menuBar, menu);
    AddControlBar(m_menuBar, kMenuBarId);
    m_dockSite->DockControlBar(m_menuBar, kDockBarTop, 0, 0);
  }
  if (!OnCreateBars()) return false;
  // Taken before LoadBarState moves anything; OnResetAllToDefault puts the bars back from this
  // copy.
  m_firstLayout = std::make_unique<CKVSDockState>();
  GetDockState(*m_dockSite, m_firstLayout.get());
  m_loadReport = {};
  // Without a workspace the report stays empty and the bars lie as they were just made.
  if (CKVSWorkspace* workspace = CKVSWorkspace::Current())
    m_loadReport = workspace->LoadBarState({}, m_barManager.get(), m_dockSite);
  m_dockSite->RecalcLayout();
  return true;
}

// Leaves the geometry alone when there is no workspace or no stored placement. The screen is
// picked by the rectangle's centre, and the primary screen stands in when the centre lies on none.
void CKVSToolkitFrame::ApplyStoredPlacement() {
  CKVSWorkspace* workspace = CKVSWorkspace::Current();
  KVSWindowPlacement placement;
  if (!workspace || !workspace->LoadWindowPlacement(&placement)) return;
  // The stored right and bottom edges are exclusive, so left 100 and right 900 give a width of
  // 800.
  QRect rect(placement.normal.left, placement.normal.top, placement.normal.right - placement.normal.left,
             placement.normal.bottom - placement.normal.top);
  // A rectangle from another screen set-up is pulled onto the work area it overlaps most.
  if (QScreen* screen = QGuiApplication::screenAt(rect.center()) ? QGuiApplication::screenAt(rect.center())
                                                                  : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The size is cut to the work area first; otherwise the upper bound of the clamps below could
    // fall under the lower one, which std::clamp does not allow.
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    // QRect::right() is the last column inside, hence the + 1. On an area from 0 to 1919 a window
    // 800 wide may start at 1920 - 800 = 1120 at most.
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
  }
  // The normal rectangle is set before the maximised state, so that restoring the window later has
  // it to return to.
  setGeometry(rect);
  if (placement.showCommand == 3) setWindowState(windowState() | Qt::WindowMaximized);
}

// False means there is nothing to reset from: no workspace, or no snapshot because LoadFrame did
// not get that far. Answering No still returns true, since the command was dealt with.
bool CKVSToolkitFrame::OnResetAllToDefault() {
  CKVSWorkspace* workspace = CKVSWorkspace::Current();
  if (workspace == nullptr || !m_firstLayout) return false;
  const int answer = kvplatform::GetUiHost().ShowAppMessage(
      u"All current toolbar settings will be reset to their default state. \nProceed?",
      kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion, u"");
  if (answer != kvplatform::kAnswerYes) return true;
  // The flag is raised for this one load only; left set, it would turn later loads into resets
  // too.
  workspace->SetResetFlag(true);
  m_loadReport = workspace->LoadBarState({}, m_barManager.get(), m_dockSite);
  workspace->SetResetFlag(false);
  // The defaults hold no dock layout: the bars lie as the frame first made them.
  if (!ApplyDockState(*m_dockSite, *m_firstLayout)) m_loadReport.Add(u"the first bar layout");
  m_dockSite->RecalcLayout();
  if (!m_loadReport.Ok()) {
    std::u16string names;
    for (const std::u16string& problem : m_loadReport.problems) names += u"\n" + problem;
    kvplatform::GetUiHost().ShowAppMessage(u"These toolbar settings could not be reset:" + names,
                                           kvplatform::kMessageIconExclamation, u"");
  }
  return true;
}

KVSBarStateReport CKVSToolkitFrame::SaveFrameState() {
  m_saveReport = {};
  CKVSWorkspace* workspace = CKVSWorkspace::Current();
  if (!workspace) return m_saveReport;
  // The bars and the placement reach the settings file in one write.
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  // Nothing may return between here and EndBatch, so failures are gathered in the report instead
  // of ending the save early.
  store.BeginBatch();
  m_saveReport = workspace->SaveBarState({}, m_barManager.get(), m_dockSite);
  if (!OnSaveFrameLayout()) m_saveReport.Add(u"the panel layout");
  // normalGeometry() is the rectangle behind a maximised or minimised window; the current geometry
  // serves when it is not valid.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  KVSWindowPlacement placement;
  // Turns QRect's inclusive edges into exclusive ones, matching ApplyStoredPlacement: left 100 and
  // width 800 give right() 899, stored as 900.
  placement.normal = {normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
  // A minimised window comes back normal.
  placement.showCommand = isMaximized() ? 3 : 1;
  if (!workspace->StoreWindowPlacement(placement)) m_saveReport.Add(u"window placement");
  if (!store.EndBatch()) m_saveReport.Add(u"the settings file could not be written; the saved layout is unchanged");
  return m_saveReport;
}

bool CKVSToolkitFrame::OnCommand(uint32_t id, uint32_t code) {
  if (ToolkitContext().bars.customizeMode) return false;
  return OnFrameCommand(id, code);
}

// True from the delivery ends the event here; everything else gets the normal widget handling.
bool CKVSToolkitFrame::event(QEvent* event) {
  if (DeliverCommandEvent(*this, event)) return true;
  return QWidget::event(event);
}

void CKVSToolkitFrame::OnSaveStateFailed(const KVSBarStateReport& report) {
  for (const std::u16string& problem : report.problems)
    qWarning("The bar layout was not saved: %s", QString::fromStdU16String(problem).toUtf8().constData());
}

// The save runs while the bars and the dock site still exist. A failed save is reported but does
// not keep the window open.
void CKVSToolkitFrame::closeEvent(QCloseEvent* event) {
  if (!SaveFrameState().Ok()) OnSaveStateFailed(m_saveReport);
  QWidget::closeEvent(event);
}

CKVSMDIFrameWnd::CKVSMDIFrameWnd(QWidget* parent) : CKVSToolkitFrame(parent), m_client(new CKVSMDIClient(this)) {
  SetClient(m_client);
  QObject::connect(m_client, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    // While the windows are maximised, the one that comes to the front is too, also when the one
    // before it has just gone (closed, or never opened) and cannot hand its state on.
    if (window != nullptr) {
      // A minimised window that comes to the front is not forced open: it takes the other branch,
      // which clears the flag.
      if (m_childrenMaximised && !window->isMaximized() && !window->isMinimized()) {
        window->showMaximized();
      } else {
        m_childrenMaximised = window->isMaximized();
      }
    }
    // Also runs when no window is active any more, so the menu bar lets go of the last child.
    UpdateMenuBarForActiveChild();
  });
}

// With no active child the flag keeps its value, so a window opened after the last one closed
// still follows the maximised state.
void CKVSMDIFrameWnd::OnActiveChildStateChanged() {
  if (CKVSMDIChildWnd* child = ActiveChild()) m_childrenMaximised = child->isMaximized();
  UpdateMenuBarForActiveChild();
}

void CKVSMDIFrameWnd::UpdateMenuBarForActiveChild() {
  CKVSMenuBar* bar = MenuBar();
  if (bar == nullptr) return;
  CKVSMDIChildWnd* child = ActiveChild();
  // Without a document menu source the bar keeps the menu it has. With one, a missing child or a
  // kind without a menu falls back to the default menu.
  if (CKVSDocumentMenuSource* kinds = ToolkitContext().documentMenus) {
    const CKVSMenu* menu = child != nullptr ? kinds->ActiveDocumentMenu() : nullptr;
    bar->CreateFromMenu(menu != nullptr ? menu : bar->DefaultMenu(), false);
  }
  // Done after the menu is rebuilt. Only a maximised child is handed over; a restored one, or
  // none, passes null.
  bar->SetMdiChildButtons(child != nullptr && child->isMaximized() ? child : nullptr, true);
}

bool CKVSMDIFrameWnd::OnCommand(uint32_t id, uint32_t code) {
  // Ids from 0xF000 to 0xF1EF end here outside customise mode, even when no child is active or the
  // child refuses them. In customise mode every id drops to the base class, which refuses it.
  if (id >= 0xF000 && id <= 0xF1EF && !ToolkitContext().bars.customizeMode) {
    CKVSMDIChildWnd* child = ActiveChild();
    return child != nullptr && child->OnSysCommand(id);
  }
  if (!ToolkitContext().bars.customizeMode) {
    if (id >= kFirstWindowListCommand && id < kFirstWindowListCommand + kWindowListRows) {
      // The list is read afresh for each command. It must have the order OnShowPopupMenu numbered
      // its rows by, as the command's offset is the index: the first command plus 2 activates
      // windows[2], shown as row 3.
      const std::vector<QMdiSubWindow*> windows = ListedWindows(*m_client);
      const size_t index = id - kFirstWindowListCommand;
      if (index >= windows.size()) return false;
      QMdiSubWindow* window = windows[index];
      // A minimised window is restored first, since picking it from the list should bring up its
      // content.
      if (window->isMinimized()) window->showNormal();
      m_client->setActiveSubWindow(window);
      return true;
    }
    if (ArrangeWindows(*m_client, id)) return true;
  }
  return CKVSToolkitFrame::OnCommand(id, code);
}

bool CKVSMDIFrameWnd::OnUpdateCommand(CKVSCmdUI& ui) {
  const uint32_t id = ui.GetID();
  if (id == kCommandWindowCascade || id == kCommandWindowTileHorizontally || id == kCommandWindowTileVertically) {
    ui.Enable(!ListedWindows(*m_client).empty());
    return true;
  }
  if (id >= kFirstWindowListCommand && id < kFirstWindowListCommand + kWindowListRows) {
    const std::vector<QMdiSubWindow*> windows = ListedWindows(*m_client);
    const size_t index = id - kFirstWindowListCommand;
    // A row past the last open window is disabled and unchecked, which also keeps windows[index]
    // below within bounds.
    ui.Enable(index < windows.size());
    ui.SetCheck(index < windows.size() && windows[index] == m_client->activeSubWindow() ? 1 : 0);
    return true;
  }
  return false;
}

// Adds the window list to a popup just before it shows. Each path returns true, so the popup is
// never held back.
bool CKVSMDIFrameWnd::OnShowPopupMenu(CKVSPopupMenu* popup) {
  if (popup == nullptr || ToolkitContext().bars.customizeMode) return true;
  CKVSPopupMenuBar* bar = popup->GetMenuBar();
  if (bar == nullptr) return true;
  bool windowMenu = false;
  for (int i = 0; i < bar->GetCount() && !windowMenu; ++i) {
    const uint32_t command = bar->GetItemID(i);
    // One command from the Window menu's range is enough to recognise the menu, whatever its title
    // or position.
    windowMenu = command >= kFirstWindowMenuCommand && command <= kLastWindowMenuCommand;
  }
  // A popup that already holds the first list row has been filled before; filling it again would
  // double the rows.
  if (!windowMenu || bar->CommandToIndex(kFirstWindowListCommand) >= 0) return true;
  const std::vector<QMdiSubWindow*> windows = ListedWindows(*m_client);
  const QMdiSubWindow* active = m_client->activeSubWindow();
  for (size_t i = 0; i < windows.size() && i < static_cast<size_t>(kWindowListRows); ++i) {
    // The separator comes with the first row, so a frame without windows gets no trailing line.
    if (i == 0) bar->InsertSeparator();
    const std::u16string text =
        WindowListRowText(static_cast<int>(i) + 1, windows[i]->windowTitle().toStdU16String());
    std::unique_ptr<CKVSToolbarButton> row = std::make_unique<CKVSToolbarMenuButton>(
        kFirstWindowListCommand + static_cast<uint32_t>(i), nullptr, -1, &text, false);
    // The plain pointer is taken before the owning one is handed to the bar, and is used only once
    // the insertion has succeeded.
    CKVSToolbarButton* added = row.get();
    if (bar->InsertButton(row) < 0) continue;
    added->m_showText = true;
    added->m_showImage = false;
    if (windows[i] == active) added->m_style |= kTbbsChecked;
  }
  // Comes after the loop, so that the numbered rows are taken into account.
  bar->RebuildMnemonics();
  return true;
}

CKVSMDIFrameWnd::~CKVSMDIFrameWnd() {
  // The windows and the client go after this part of the frame: they must not call back into it.
  QObject::disconnect(m_client, nullptr, this, nullptr);
  // The children's QPointer to the frame clears only while the base classes are destroyed, which
  // is after this class's part is gone, so the link is cut by hand.
  for (QMdiSubWindow* window : m_client->subWindowList()) {
    if (auto* child = dynamic_cast<CKVSMDIChildWnd*>(window)) child->DetachFrame();
  }
}

CKVSMDIChildWnd* CKVSMDIFrameWnd::AddChild(QWidget* content, const QString& title) {
  auto* child = new CKVSMDIChildWnd(this);
  child->setWidget(content);
  child->setWindowTitle(title);
  // The window joins the client and gets its restored rectangle before show().
  AddChildWindow(child);
  child->show();
  return child;
}

void CKVSMDIFrameWnd::AddChildWindow(QMdiSubWindow* child) {
  if (child == nullptr) return;
  // Both values are read before joining: addSubWindow may change the size, and the new window must
  // not count itself. The third window opened passes 2.
  const bool sized = child->testAttribute(Qt::WA_Resized);
  const int open = static_cast<int>(ListedWindows(*m_client).size());
  // Joining the client resets a rectangle given before; the client's own placing comes after.
  m_client->addSubWindow(child);
  if (!sized) child->setGeometry(NewWindowRectangle(*m_client, open));
}

// Null when no window is active, and also when the active one is a plain QMdiSubWindow.
CKVSMDIChildWnd* CKVSMDIFrameWnd::ActiveChild() const {
  return dynamic_cast<CKVSMDIChildWnd*>(m_client->activeSubWindow());
}

namespace {

// These values lie within the range that CKVSMDIFrameWnd::OnCommand passes to the active child.
constexpr uint32_t kScSize = 0xF000;
constexpr uint32_t kScMove = 0xF010;
constexpr uint32_t kScMinimizeCommand = 0xF020;
constexpr uint32_t kScMaximize = 0xF030;
constexpr uint32_t kScNextWindow = 0xF040;
constexpr uint32_t kScCloseCommand = 0xF060;
constexpr uint32_t kScRestoreCommand = 0xF120;

std::unique_ptr<CKVSMenu> MakeChildSystemMenu() {
  auto menu = std::make_unique<CKVSMenu>();
  menu->AppendItem(kScRestoreCommand, u"&Restore");
  menu->AppendItem(kScMove, u"&Move");
  menu->AppendItem(kScSize, u"&Size");
  menu->AppendItem(kScMinimizeCommand, u"Mi&nimize");
  menu->AppendItem(kScMaximize, u"Ma&ximize");
  menu->AppendSeparator();
  menu->AppendItem(kScCloseCommand, u"&Close\tCtrl+F4");
  menu->AppendSeparator();
  menu->AppendItem(kScNextWindow, u"Nex&t\tCtrl+F6");
  menu->defaultItem = kScCloseCommand;
  return menu;
}

}  // namespace

CKVSMDIChildWnd::CKVSMDIChildWnd(CKVSMDIFrameWnd* frame) : m_frame(frame), m_systemMenu(MakeChildSystemMenu()) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Only the active child reports. The client also restores windows behind the active one, and
  // such a change must not clear the frame's maximised flag.
  QObject::connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates) {
    if (m_frame != nullptr && m_frame->ActiveChild() == this) m_frame->OnActiveChildStateChanged();
  });
}

CKVSMDIChildWnd::~CKVSMDIChildWnd() {
  // The sub-window base still changes state while it is torn down; by then this part is gone.
  QObject::disconnect(this, &QMdiSubWindow::windowStateChanged, nullptr, nullptr);
}

// A minimised window is never counted, even while the others are maximised.
bool CKVSMDIChildWnd::IsShownMaximised() const {
  if (isMaximized()) return true;
  return !isMinimized() && m_frame != nullptr && m_frame->AreChildrenMaximised();
}

bool IsShownMaximised(const QWidget& window) {
  const auto* child = dynamic_cast<const CKVSMDIChildWnd*>(&window);
  return child != nullptr ? child->IsShownMaximised() : window.isMaximized();
}

bool CKVSMDIChildWnd::OnSysCommand(uint32_t command) {
  switch (command) {
    case kScMinimizeCommand: showMinimized(); return true;
    case kScMaximize: showMaximized(); return true;
    case kScRestoreCommand: showNormal(); return true;
    // False when the window refused to close. After true the child is due for deletion because of
    // WA_DeleteOnClose, so callers should not rely on it further.
    case kScCloseCommand: return close();
    case kScNextWindow:
      if (mdiArea() != nullptr) mdiArea()->activateNextSubWindow();
      return true;
    default: return false;
  }
}
