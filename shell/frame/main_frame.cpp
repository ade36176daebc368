#include "shell/frame/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

#include "model/base/app_strings.h"
#include "model/document/document.h"
#include "script/vm/script_machine.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/frame/accelerator_keys.h"
#include "shell/frame/active_window.h"
#include "shell/frame/app_bars.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/close_window_command.h"
#include "shell/frame/frame_host.h"
#include "shell/frame/frame_view.h"
#include "shell/framework/base_document.h"
#include "shell/frame/unbuilt_commands.h"
#include "shell/menus/custom_menu_rows.h"
#include "shell/menus/document_accelerators.h"
#include "shell/menus/main_frame_menu.h"
#include "shell/resource_strings.h"
#include "shell/script/custom_menu.h"
#include "shell/script/menu_item_command.h"
#include "shell/settings/settings_write_reporter.h"
#include "shell/splash_window.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/controls/common_combo_box.h"
#include "toolkit/controls/text_field_keys.h"
#include "toolkit/customize/keyboard/hot_key_edit.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

bool IsScriptRunning() { return !GetScriptMachine().frames.empty(); }

// One registered event type per start message, registered once for the process.
int RegisteredStartEventType(KVStartMessage message) {
  static const int startEmpty = QEvent::registerEventType();
  static const int openFiles = QEvent::registerEventType();
  return message == KVStartMessage::StartEmptyApplication ? startEmpty : openFiles;
}

class KVStartMessageEvent : public QEvent {
 public:
  explicit KVStartMessageEvent(KVStartMessage message)
      : QEvent(static_cast<QEvent::Type>(RegisteredStartEventType(message))), m_message(message) {}
  KVStartMessage Message() const { return m_message; }

 private:
  KVStartMessage m_message;
};

constexpr int kMillisecondsPerMinute = 60000;

// The menu's first pop-up with every user tool-bar slot named after a user tool bar of the frame,
// in bar order; the slots no bar fills are removed.
void FillToolbarListSlots(CKVSMenu& popup, const std::vector<CKVSToolBar*>& userBars) {
  size_t next = 0;
  std::vector<CKVSMenuItem> items;
  for (CKVSMenuItem& item : popup.items) {
    if (item.id >= kCommandFirstUserToolbar && item.id <= kCommandLastUserToolbar) {
      if (next >= userBars.size()) continue;
      item.id = kCommandFirstUserToolbar + static_cast<uint32_t>(next);
      item.text = userBars[next]->windowTitle().toStdU16String();
      ++next;
    }
    items.push_back(std::move(item));
  }
  popup.items = std::move(items);
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : CKVSMDIFrameWnd(parent) {
  setWindowTitle(QString::fromStdU16String(kMainFrameTitle));
  SetMainWindow(this);
  connect(Client(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    auto* activated = dynamic_cast<CBaseFrame*>(window);
    // Keys follow the active window's table: a script editor has its own.
    if (CKVSKeyboardManager* keyboard = ToolkitContext().keyboardManager) {
      const bool editor = activated != nullptr && activated->GetViewKind() == kViewKindScriptEditor;
      keyboard->SetActiveKind(editor ? kScriptEditorAccelKind : kMainFrameAccelKind);
    }
    if (auto* frame = activated) {
      frame->OnUpdateFrameTitle(true);
    } else {
      // The last window closed: the title no longer names it.
      OnUpdateFrameTitle(true);
    }
  });
  // After the bar manager's filter, so the frame sees keys first (the last filter installed runs first).
  QApplication::instance()->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
  if (QApplication::instance() != nullptr) QApplication::instance()->removeEventFilter(this);
  if (CKVFrameHost* app = GetFrameHost()) app->OnMainFrameDestroyed(*this);
}

bool CMainFrame::Create() {
  m_menu = BuildMainFrameMenu();
  // The bars are docked in rows as wide as the frame is while it is made; a frame of Qt's small
  // default size would wrap them into rows the opened window does not need.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
  return LoadFrame(kMenuMainFrame, m_menu.get());
}

bool CMainFrame::OnCreateBars() {
  CKVFrameHost* app = GetFrameHost();
  if (app == nullptr) return false;
  CSplashWnd::ShowSplashScreen(this);
  KVSToolBarShared& options = ToolkitContext().bars;
  options.altDragAllowed = true;
  options.look2000 = true;
  options.multiLineTextLabels = false;
  // The status bar runs the frame's whole width under the dock rows.
  app->CreateStatusBar(*this);
  if (m_statusBar) DockSite().SetStatusWidget(m_statusBar);
  if (CKVSMenuBar* menuBar = MenuBar()) {
    menuBar->SetBarStyle(menuBar->GetBarStyle() | kCbrsSizeDynamic);
    menuBar->SetDefaultMenuResId(kMenuMainFrame);
  }
  app->CreateOutputBar(*this);
  app->CreateToolBars(*this);
  app->EnableUserToolBars(*this);
  app->CreatePanels(*this);
  StartAutoBackupTimer();
  return true;
}

void CMainFrame::StartAutoBackupTimer() {
  delete m_autoBackupTimer;
  m_autoBackupTimer = nullptr;
  CKVFrameHost* app = GetFrameHost();
  CKVApplication* application = GetKVApplication();
  if (app == nullptr || application == nullptr || application->GetPreferences().m_autoBackup == 0) return;
  const int minutes = application->GetPreferences().m_backupDelay;
  if (minutes <= 0) return;
  m_autoBackupTimer = new QTimer(this);
  // Whatever fires it, the timer sends the application's autosave command through the frame.
  connect(m_autoBackupTimer, &QTimer::timeout, this, [this] { OnCommand(kCommandAutoBackup, 0); });
  m_autoBackupTimer->start(minutes * kMillisecondsPerMinute);
}

int CMainFrame::AutoBackupPeriod() const {
  return m_autoBackupTimer != nullptr && m_autoBackupTimer->isActive() ? m_autoBackupTimer->interval() : 0;
}

void CMainFrame::AddDocumentFrame(CBaseFrame* frame) {
  AddChildWindow(frame);
  if (frame->GetViewKind() == kViewKindDrawing) {
    frame->showMaximized();
  } else {
    frame->show();
  }
  Client()->setActiveSubWindow(frame);
  // The document names itself once its template has set it up, after this call.
  QPointer<CBaseFrame> opened(frame);
  QTimer::singleShot(0, this, [opened] {
    if (opened) opened->OnUpdateFrameTitle(true);
  });
}

void CMainFrame::OnUpdateFrameTitle(bool addToTitle) {
  QString title = QString::fromStdU16String(kMainFrameTitle);
  CBaseFrame* child = GetActiveChildFrame();
  if (addToTitle && child != nullptr && !child->windowTitle().isEmpty()) title += " - " + child->windowTitle();
  setWindowTitle(title);
}

void CMainFrame::PostStartMessage(KVStartMessage message) {
  QCoreApplication::postEvent(this, new KVStartMessageEvent(message));
}

int CMainFrame::StartMessageEventType(KVStartMessage message) { return RegisteredStartEventType(message); }

std::u16string CMainFrame::GetMessageString(uint32_t id) const {
  if (id >= kCommandFirstAction && id <= kCommandLastAction) {
    CBaseFrame* child = GetActiveChildFrame();
    CKVFrameView* view = child != nullptr ? child->GetActiveFrameView() : nullptr;
    if (view == nullptr || !view->IsDrawingView()) return {};
    return view->GetUserActionName(static_cast<int>(id - kCommandFirstAction));
  }
  const std::u16string& text = LoadResourceString(static_cast<int32_t>(id));
  // The part after the line feed is the tool tip.
  return text.substr(0, text.find(u'\n'));
}

void CMainFrame::SetMessageString(uint32_t id) {
  if (m_statusBar) m_statusBar->SetPaneText(0, GetMessageString(id));
}

std::u16string CMainFrame::LoadCommandString(uint32_t id) { return LoadResourceString(static_cast<int32_t>(id)); }

std::unique_ptr<CKVSMenu> CMainFrame::BuildToolbarPopup() const {
  std::unique_ptr<CKVSMenu> resource = LoadMenuResource(kMenuToolbarList);
  std::unique_ptr<CKVSMenu> popup = std::move(resource->items.front().subMenu);
  std::vector<CKVSToolBar*> userBars;
  if (CKVFrameHost* app = GetFrameHost()) userBars = app->GetUserToolBars();
  FillToolbarListSlots(*popup, userBars);
  return popup;
}

void CMainFrame::OnToolbarContextMenu(CKVSToolBar* bar, int screenX, int screenY) {
  (void)bar;
  auto* popup = new CKVSPopupMenu;
  popup->Create(this, screenX, screenY, BuildToolbarPopup(), false, false);
}

void CMainFrame::OnResetToolbar(uint32_t resourceId) {
  CKVFrameHost* app = GetFrameHost();
  if (app == nullptr || app->ResetToolbar(resourceId)) return;
  std::u16string caption;
  for (const KVToolBarRow& row : kToolBarTable) {
    if (row.resourceId == resourceId) caption = GetAppString(row.captionId);
  }
  ShowAppMessage(u"The tool bar \"" + caption + u"\" was reset, but some of its boxes and buttons could not be put back.",
                 kMessageIconExclamation);
}

int CMainFrame::OnDrawMenuItem(CKVMetaDC& port, CKVSToolbarMenuButton& button) {
  CKVFrameHost* app = GetFrameHost();
  return app != nullptr && app->DrawStyleMenuItem(port, button) ? 1 : 0;
}

int CMainFrame::OnResetMenu(uint32_t menuId) {
  CKVFrameHost* app = GetFrameHost();
  return app != nullptr ? app->ResetMenu(menuId) : 0;
}

namespace {
// The menu that the scripts of the active window's document built.
const CKVMenu* ActiveDocumentScriptMenu() {
  auto* view = dynamic_cast<CKVFrameView*>(GetActiveFrameView());
  CBaseDocument* document = view != nullptr ? view->GetFrameDocument() : nullptr;
  return document != nullptr ? document->GetScriptMenu() : nullptr;
}

// The ids of the custom menus that no document took are the application's menu's: an id without
// an item there is greyed and does nothing.
bool RunApplicationMenuCommand(uint32_t id) {
  CKVApplication* application = GetKVApplication();
  if (application == nullptr || application->GetCustomMenu() == nullptr || !IsCustomMenuCommandId(static_cast<int32_t>(id))) {
    return false;
  }
  if (RunCustomMenuCommand(*application->GetCustomMenu(), static_cast<int32_t>(id))) {
    // The application's macros draw on the drawing the user looks at.
    auto* view = dynamic_cast<CKVFrameView*>(GetActiveFrameView());
    CBaseDocument* document = view != nullptr ? view->GetFrameDocument() : nullptr;
    if (CKVDocument* model = document != nullptr ? document->GetModelDocument() : nullptr) model->RedrawViews();
  }
  return true;
}

bool UpdateApplicationMenuCommand(CKVSCmdUI& ui) {
  CKVApplication* application = GetKVApplication();
  const auto id = static_cast<int32_t>(ui.GetID());
  if (application == nullptr || application->GetCustomMenu() == nullptr || !IsCustomMenuCommandId(id)) return false;
  const KVCustomMenuCommandState state = GetCustomMenuCommandState(*application->GetCustomMenu(), id);
  ui.Enable(state.enabled);
  ui.SetCheck(state.checked ? 1 : 0);
  return true;
}
}  // namespace

bool CMainFrame::OnShowPopupMenu(CKVSPopupMenu* popup) {
  // The Window menu lists the open windows first.
  CKVSMDIFrameWnd::OnShowPopupMenu(popup);
  if (popup == nullptr || popup->GetMenuBar() == nullptr) return true;
  CKVSPopupMenuBar* bar = popup->GetMenuBar();
  if (bar->CommandToIndex(kCommandAllToolbars) < 0) {
    if (ToolkitContext().bars.customizeMode) return false;
    CKVFrameHost* app = GetFrameHost();
    FillMenuPlaceholders(*bar, app != nullptr && GetKVApplication() != nullptr ? GetKVApplication()->GetCustomMenu() : nullptr,
                         ActiveDocumentScriptMenu());
    return true;
  }
  if (ToolkitContext().bars.customizeMode) return false;
  // The "&Toolbars" sub-menu is rebuilt from the tool-bar list each time it opens.
  const std::unique_ptr<CKVSMenu> list = BuildToolbarPopup();
  bar->LoadFromMenuHandle(list.get(), true);
  return true;
}

bool CMainFrame::OnFrameCommand(uint32_t id, uint32_t code) {
  if (RunCloseWindowCommand(id)) return true;
  if (CBaseFrame* child = GetActiveChildFrame()) {
    if (auto* target = dynamic_cast<CKVSCommandTarget*>(child->GetActiveView())) {
      if (target->OnCommand(id, code)) return true;
    }
  }
  if (RunApplicationMenuCommand(id)) return true;
  CKVFrameHost* app = GetFrameHost();
  if (app != nullptr && app->OnCmdMsg(id, nullptr)) return true;
  // A control's notification is no choice of the user; the system's own commands are not ours.
  if (code != 0 || id >= kFirstSystemCommand) return false;
  const std::u16string label = CommandLabel(id, MenuBar(), LoadCommandString(id));
  if (label.empty()) return false;
  ReportCommandNotAvailable(label);
  return true;
}

bool CMainFrame::OnUpdateCommand(CKVSCmdUI& ui) {
  if (CKVSMDIFrameWnd::OnUpdateCommand(ui)) return true;
  if (UpdateCloseWindowCommand(ui)) return true;
  if (ui.GetID() == kCommandNewWindow && IsScriptRunning()) {
    ui.Enable(false);
    return true;
  }
  if (CBaseFrame* child = GetActiveChildFrame()) {
    if (auto* target = dynamic_cast<CKVSCommandTarget*>(child->GetActiveView())) {
      if (target->OnUpdateCommand(ui)) return true;
    }
  }
  if (UpdateApplicationMenuCommand(ui)) return true;
  CKVFrameHost* app = GetFrameHost();
  return app != nullptr && app->OnCmdMsg(ui.GetID(), &ui);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (IsScriptRunning()) {
    event->ignore();
    return;
  }
  CKVFrameHost* app = GetFrameHost();
  if (app != nullptr) {
    if (!app->SaveAllModified()) {
      event->ignore();
      return;
    }
  }
  CKVSMDIFrameWnd::closeEvent(event);
}

bool CMainFrame::OnSaveFrameLayout() {
  CKVFrameHost* app = GetFrameHost();
  return app == nullptr || app->SaveFloatingDialogs();
}

void CMainFrame::OnSaveStateFailed(const KVSBarStateReport& report) {
  CKVFrameHost* app = GetFrameHost();
  if (app == nullptr || report.Ok()) {
    CKVSMDIFrameWnd::OnSaveStateFailed(report);
    return;
  }
  app->GetSettingsReporter().ReportFailedWrite(u"the tool-bar layout");
}

void CMainFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    KVFrameSizeType type = KVFrameSizeType::Normal;
    if (isMinimized()) {
      type = KVFrameSizeType::Minimized;
    } else if (isMaximized()) {
      type = KVFrameSizeType::Maximized;
    }
    OnSizeTypeChanged(type);
  }
  CKVSMDIFrameWnd::changeEvent(event);
}

void CMainFrame::OnSizeTypeChanged(KVFrameSizeType type) {
  if (GetFrameHost() == nullptr) return;
  const KVFrameSizeType last = m_lastSizeType;
  const auto capture = [this] {
    GetDockState(DockSite(), &m_savedDockState);
    m_hasSavedDockState = true;
  };
  const auto reapply = [this] {
    if (m_hasSavedDockState) ApplyDockState(DockSite(), m_savedDockState);
  };
  if (type == KVFrameSizeType::Minimized) {
    if (last == KVFrameSizeType::Maximized) capture();
    m_lastSizeType = type;
  } else if (last == KVFrameSizeType::Minimized) {
    reapply();
    m_lastSizeType = type;
  } else if (last == KVFrameSizeType::Normal && type == KVFrameSizeType::Maximized) {
    reapply();
    m_lastSizeType = type;
  } else if (last == KVFrameSizeType::Maximized && type == KVFrameSizeType::Normal) {
    capture();
    m_lastSizeType = type;
  }
}

namespace {

// The local files of a drop; links to other places are not files to open.
std::vector<std::u16string> DroppedFiles(const QMimeData* data) {
  std::vector<std::u16string> files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdU16String());
  }
  return files;
}

}  // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  CKVFrameHost* app = GetFrameHost();
  if (app == nullptr) return;
  for (const std::u16string& file : DroppedFiles(event->mimeData())) app->OpenDocumentFile(file, true);
  event->acceptProposedAction();
}

bool CMainFrame::event(QEvent* event) {
  if (event->type() == RegisteredStartEventType(KVStartMessage::StartEmptyApplication) ||
      event->type() == RegisteredStartEventType(KVStartMessage::OpenCommandLineFiles)) {
    if (CKVFrameHost* app = GetFrameHost())
      app->OnStartMessage(static_cast<KVStartMessageEvent*>(event)->Message());
    return true;
  }
  return CKVSMDIFrameWnd::event(event);
}

bool CMainFrame::BelongsToFrame(QObject* object) const {
  for (QObject* o = object; o != nullptr; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  if (!BelongsToFrame(watched)) return false;
  // A modal dialog keeps its keys (Ctrl+A selects a field's text there, not every shape); the
  // frame's accelerators wait until it has closed.
  if (const QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) return false;
  // A key typed into the Keyboard page's shortcut field is the key being assigned, not a command.
  if (dynamic_cast<CKVSHotKeyEdit*>(watched) != nullptr) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Alt during a mouse operation in the drawing must not take the keyboard to the menu bar.
  if (key->key() == Qt::Key_Alt && MenuBar() != nullptr) {
    CBaseFrame* child = GetActiveChildFrame();
    CKVFrameView* view = child != nullptr ? child->GetActiveFrameView() : nullptr;
    if (view != nullptr && view->IsDrawingView() && view->GetTrackingMode() != 0) return true;
  }
  // Backspace, Delete and the list keys typed in a combo box are the box's, not the drawing's.
  if (ComboKeepsKey(watched, *key)) return false;
  // So are the keys that edit the text of a panel's or a bar's field.
  if (TextFieldKeepsKey(watched, *key)) return false;
  return event->type() == QEvent::KeyPress && TranslateAccelerator(watched, event);
}

bool CMainFrame::TranslateAccelerator(QObject* watched, QEvent* event) {
  (void)watched;
  const CKVSKeyboardManager* manager = ToolkitContext().keyboardManager;
  // Keys belong to an open menu while it has the keyboard.
  if (manager == nullptr || ToolkitContext().activePopup != nullptr) return false;
  if (MenuBar() != nullptr && MenuBar()->IsInMenuMode()) return false;
  CBaseFrame* child = GetActiveChildFrame();
  CKVFrameView* view = child != nullptr ? child->GetActiveFrameView() : nullptr;
  if (view != nullptr && view->PreTranslateKey(*static_cast<QKeyEvent*>(event))) return true;
  const std::optional<KVSAccel> key = AccelOfKeyEvent(*static_cast<QKeyEvent*>(event));
  if (!key) return false;
  const uint32_t command = FindAcceleratorCommand(*manager, *key);
  if (command == 0) return false;
  PostCommand(this, command);
  return true;
}
