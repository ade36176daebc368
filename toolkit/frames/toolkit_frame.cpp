#include "toolkit/frames/toolkit_frame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include "platform/settings_store.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/menu_sources.h"
#include "toolkit/toolkit_context.h"

namespace {

// The menu bar's id among the frame's bars.
constexpr uint32_t kMenuBarId = 0xE8FF;

}  // namespace

CKVSToolkitFrame::CKVSToolkitFrame(QWidget* parent)
    : QWidget(parent), m_barManager(std::make_unique<CKVSFrameBarManager>(this)), m_dockSite(new CKVSDockSite(this)) {}

CKVSToolkitFrame::~CKVSToolkitFrame() = default;

void CKVSToolkitFrame::AddControlBar(QWidget* bar, uint32_t id) { m_dockSite->AddControlBar(bar, id); }

void CKVSToolkitFrame::SetClient(QWidget* client) { m_dockSite->SetCentralWidget(client); }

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
  m_loadReport = {};
  if (CKVSWorkspace* workspace = CKVSWorkspace::Current())
    m_loadReport = workspace->LoadBarState({}, m_barManager.get(), m_dockSite);
  m_dockSite->RecalcLayout();
  return true;
}

void CKVSToolkitFrame::ApplyStoredPlacement() {
  CKVSWorkspace* workspace = CKVSWorkspace::Current();
  KVSWindowPlacement placement;
  if (!workspace || !workspace->LoadWindowPlacement(&placement)) return;
  QRect rect(placement.normal.left, placement.normal.top, placement.normal.right - placement.normal.left,
             placement.normal.bottom - placement.normal.top);
  // A rectangle from another screen set-up is pulled onto the work area it overlaps most.
  if (QScreen* screen = QGuiApplication::screenAt(rect.center()) ? QGuiApplication::screenAt(rect.center())
                                                                  : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
  }
  setGeometry(rect);
  if (placement.showCommand == 3) setWindowState(windowState() | Qt::WindowMaximized);
}

KVSBarStateReport CKVSToolkitFrame::SaveFrameState() {
  m_saveReport = {};
  CKVSWorkspace* workspace = CKVSWorkspace::Current();
  if (!workspace) return m_saveReport;
  // The bars and the placement reach the settings file in one write.
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  store.BeginBatch();
  m_saveReport = workspace->SaveBarState({}, m_barManager.get(), m_dockSite);
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  KVSWindowPlacement placement;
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

bool CKVSToolkitFrame::event(QEvent* event) {
  if (DeliverCommandEvent(*this, event)) return true;
  return QWidget::event(event);
}

void CKVSToolkitFrame::OnSaveStateFailed(const KVSBarStateReport& report) {
  for (const std::u16string& problem : report.problems)
    qWarning("The bar layout was not saved: %s", QString::fromStdU16String(problem).toUtf8().constData());
}

void CKVSToolkitFrame::closeEvent(QCloseEvent* event) {
  if (!SaveFrameState().Ok()) OnSaveStateFailed(m_saveReport);
  QWidget::closeEvent(event);
}

CKVSMDIFrameWnd::CKVSMDIFrameWnd(QWidget* parent) : CKVSToolkitFrame(parent), m_client(new CKVSMDIClient(this)) {
  SetClient(m_client);
  QObject::connect(m_client, &QMdiArea::subWindowActivated, this, [this] { UpdateMenuBarForActiveChild(); });
}

void CKVSMDIFrameWnd::UpdateMenuBarForActiveChild() {
  CKVSMenuBar* bar = MenuBar();
  if (bar == nullptr) return;
  CKVSMDIChildWnd* child = ActiveChild();
  if (CKVSDocumentMenuSource* kinds = ToolkitContext().documentMenus) {
    const CKVSMenu* menu = child != nullptr ? kinds->ActiveDocumentMenu() : nullptr;
    bar->CreateFromMenu(menu != nullptr ? menu : bar->DefaultMenu(), false);
  }
  bar->SetMdiChildButtons(child != nullptr && child->isMaximized() ? child : nullptr, true);
}

bool CKVSMDIFrameWnd::OnCommand(uint32_t id, uint32_t code) {
  if (id >= 0xF000 && id <= 0xF1EF && !ToolkitContext().bars.customizeMode) {
    CKVSMDIChildWnd* child = ActiveChild();
    return child != nullptr && child->OnSysCommand(id);
  }
  return CKVSToolkitFrame::OnCommand(id, code);
}

CKVSMDIFrameWnd::~CKVSMDIFrameWnd() {
  // The windows and the client go after this part of the frame: they must not call back into it.
  QObject::disconnect(m_client, nullptr, this, nullptr);
  for (QMdiSubWindow* window : m_client->subWindowList()) {
    if (auto* child = dynamic_cast<CKVSMDIChildWnd*>(window)) child->DetachFrame();
  }
}

CKVSMDIChildWnd* CKVSMDIFrameWnd::AddChild(QWidget* content, const QString& title) {
  auto* child = new CKVSMDIChildWnd(this);
  child->setWidget(content);
  child->setWindowTitle(title);
  m_client->addSubWindow(child);
  child->show();
  return child;
}

CKVSMDIChildWnd* CKVSMDIFrameWnd::ActiveChild() const {
  return dynamic_cast<CKVSMDIChildWnd*>(m_client->activeSubWindow());
}

namespace {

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
  QObject::connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates) {
    if (m_frame != nullptr && m_frame->ActiveChild() == this) m_frame->UpdateMenuBarForActiveChild();
  });
}

CKVSMDIChildWnd::~CKVSMDIChildWnd() {
  // The sub-window base still changes state while it is torn down; by then this part is gone.
  QObject::disconnect(this, &QMdiSubWindow::windowStateChanged, nullptr, nullptr);
}

bool CKVSMDIChildWnd::OnSysCommand(uint32_t command) {
  switch (command) {
    case kScMinimizeCommand: showMinimized(); return true;
    case kScMaximize: showMaximized(); return true;
    case kScRestoreCommand: showNormal(); return true;
    case kScCloseCommand: return close();
    case kScNextWindow:
      if (mdiArea() != nullptr) mdiArea()->activateNextSubWindow();
      return true;
    default: return false;
  }
}
