// The application's bars on the main frame: made while the frame is created, toggled by their
// commands.

#include "app/startup/kalvenstrom_app.h"
#include "model/base/app_strings.h"
#include "panels/holders/panel_commands.h"
#include "panels/holders/panel_containers.h"
#include "panels/holders/panel_layout_settings.h"
#include "panels/library/library_bar.h"
#include "panels/library/library_bar_windows.h"
#include "scripteditor/script_windows.h"
#include "shell/app_messages.h"
#include "shell/frame/app_bars.h"
#include "shell/frame/main_frame.h"
#include "shell/framework/doc_manager.h"
#include "shell/scriptout/basic_out_bar.h"
#include "shell/toolbars/button_pictures.h"
#include "shell/toolbars/combo_button_classes.h"
#include "shell/toolbars/toolbar_resources.h"
#include "toolkit/bars/bar_painter.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/command_window.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"

namespace {

constexpr uint32_t kPaletteBarStyle = 0x400028BC;
constexpr uint32_t kToolBarStyle = 0x40402834;
constexpr SIZE kOutputBarSize{500, 100};
// The tool bar that starts the second row of the first layout ("Font").
constexpr uint32_t kSecondRowResource = 2534;

// Gives a bar the buttons of its resource; a resource without buttons needs no images. False
// when the resource or its images are missing.
bool LoadResourceButtons(CKVSToolBar& bar, uint32_t resourceId, bool locked) {
  const KVToolBarResource* resource = FindToolBarResource(resourceId);
  if (resource == nullptr) return false;
  if (resource->commands.empty()) return true;
  const std::vector<uint32_t> commands(resource->commands.begin(), resource->commands.end());
  return bar.LoadToolBar(resourceId, commands, {kButtonImageWidth, kButtonImageHeight}, locked);
}

}  // namespace

bool CKalvenstromApp::CreateStatusBar(CMainFrame& frame) {
  auto* bar = new CKalvenStatusBar(&frame);
  const bool indicators = bar->SetIndicators();
  m_statusBar = bar;
  frame.SetStatusBar(bar);
  return indicators;
}

bool CKalvenstromApp::CreateOutputBar(CMainFrame& frame) {
  auto* bar = new CBasicOutBar(&frame);
  if (!bar->Create(GetAppString(kOutputBarRow.captionId), &frame, kOutputBarSize, true, kOutputBarRow.controlId,
                   kCbrsAlignBottom | kCbrsBorderTop) ||
      !bar->CreateOutputList()) {
    delete bar;
    return false;
  }
  // The list's pop-up commands and the bar's close button go to the application's handlers.
  bar->GetList()->SetCommandHandler([this](uint32_t id) { OnCmdMsg(id, nullptr); });
  // A double-click on an error line takes its script's editor to the line.
  bar->SetErrorLineHandler([this](const KVScriptErrorPlace& place) {
    if (CKVDocManager* manager = GetDocManager(); manager != nullptr) {
      ShowScriptErrorPlace(*manager, this, place.module, place.line);
    }
  });
  bar->SetHideHandler([this] {
    GetPreferences().m_scriptOutputWindow = 0;
    ShowOutputBar(false, false);
  });
  bar->EnableDocking(kDockAnySide);
  frame.AddControlBar(bar, kOutputBarRow.controlId);
  frame.DockSite().DockControlBar(bar, kDockBarBottom);
  frame.DockSite().ShowControlBar(bar, kOutputBarRow.visible);
  m_outputBar = bar;
  return true;
}

bool CKalvenstromApp::CreateToolBars(CMainFrame& frame) {
  // The saved layouts read after this may hold the program's own combo buttons.
  RegisterComboButtonClasses();
  RegisterToolBarBitmaps();
  std::u16string missing;
  m_paletteBars.clear();
  for (const KVPaletteBarRow& row : kPaletteBarTable) {
    auto* bar = new CKVSToolBar(&frame);
    // A palette that cannot be made stays a null entry: its drop-down buttons are left out.
    if (!bar->CreateEx(kPaletteBarStyle & 0xFFFF, {1, 1, 1, 1}, row.controlId) ||
        !LoadResourceButtons(*bar, row.resourceId, false)) {
      delete bar;
      bar = nullptr;
    }
    if (bar != nullptr) bar->hide();
    m_paletteBars.emplace_back(bar);
  }
  m_toolBars.assign(kToolBarCount, nullptr);
  int dockRow = 0;
  int position = -1;
  CKVSToolBar* previous = nullptr;
  for (size_t i = 0; i < kToolBarCount; ++i) {
    const KVToolBarRow& row = kToolBarTable[i];
    auto* bar = new CKVSToolBar(&frame);
    const std::u16string& caption = GetAppString(row.captionId);
    if (!bar->CreateEx((kToolBarStyle & 0xFFFF) | (kToolBarStyle & kCbrsGripper), {1, 1, 1, 1}, row.controlId)) {
      delete bar;
      missing += u"\n" + caption;
      continue;
    }
    bar->setWindowTitle(QString::fromStdU16String(caption));
    // Docked, the bar's parent is its dock row: its commands and updates go to the frame.
    bar->SetOwner(&frame);
    m_toolBars[i] = bar;
    // Loading resets the bar through the frame, which puts the combos and drop-downs in.
    if (!LoadResourceButtons(*bar, row.resourceId, row.locked)) {
      m_toolBars[i] = nullptr;
      delete bar;
      missing += u"\n" + caption;
      continue;
    }
    frame.AddControlBar(bar, row.controlId);
    // Each bar docks right of the one before; a row that ran out of room may have wrapped it.
    CKVSToolDockBar* top = frame.DockSite().GetDockBar(kDockBarTop);
    if (row.resourceId == kSecondRowResource || previous == nullptr || top == nullptr ||
        !top->FindBar(previous, &dockRow, &position)) {
      dockRow = top != nullptr ? top->RowCount() : dockRow + 1;
      position = -1;
    }
    frame.DockSite().DockControlBar(bar, kDockBarTop, dockRow, position + 1);
    previous = bar;
    frame.DockSite().ShowControlBar(bar, row.visible);
    m_toolBars[i] = bar;
  }
  // The bars' buttons and combos, and the panels' active forms, follow the active window after
  // every input.
  auto* idle = new CKVSIdleUpdate(&frame);
  idle->afterBars = [this] {
    RefreshPanelContainers();
    UpdateStatusOnIdle();
    DestroyEmptyLibraryBars();
  };
  idle->Request();
  // A bar that could not be made is left out; the program starts without it and says so.
  if (!missing.empty()) ShowAppMessage(u"These tool bars could not be made and are missing:" + missing, kMessageIconExclamation);
  return true;
}

void CKalvenstromApp::CreatePanels(CMainFrame& frame) {
  RestoreFloatingDialogs(&frame);
  // Libraries show in bars on this frame from now on.
  m_libraryBars = std::make_unique<KVLibraryBarWindows>(&frame);
  m_libraryFiles.SetBars(m_libraryBars.get());
}

bool CKalvenstromApp::SaveFloatingDialogs() { return ::SaveFloatingDialogs(); }

void CKalvenstromApp::DestroyFloatingDialogs() { DestroyPanelContainers(); }

CKVSToolBar* CKalvenstromApp::GetToolBar(size_t row) const {
  return row < m_toolBars.size() ? m_toolBars[row].data() : nullptr;
}

void CKalvenstromApp::SetStatusPaneTexts(const std::u16string* text0, const std::u16string* text1,
                                         const std::u16string* text2, const std::u16string* text3) {
  if (!m_statusBar) return;
  const std::u16string* texts[] = {text0, text1, text2, text3};
  for (int i = 0; i < 4; ++i) {
    if (texts[i] != nullptr) m_statusBar->SetPaneText(i, *texts[i]);
  }
}

void CKalvenstromApp::ShowToolBars(bool restore) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  if (!restore) {
    if (m_toolBarsHidden++ > 0) return;
    m_toolBarShown.assign(m_toolBars.size(), 0);
    for (size_t i = 0; i < m_toolBars.size(); ++i) {
      CKVSToolBar* bar = m_toolBars[i].data();
      if (bar == nullptr) continue;
      m_toolBarShown[i] = bar->isVisibleTo(frame) ? 1 : 0;
      frame->DockSite().ShowControlBar(bar, false);
    }
    return;
  }
  if (m_toolBarsHidden == 0 || --m_toolBarsHidden > 0) return;
  for (size_t i = 0; i < m_toolBars.size() && i < m_toolBarShown.size(); ++i) {
    if (CKVSToolBar* bar = m_toolBars[i].data()) frame->DockSite().ShowControlBar(bar, m_toolBarShown[i] != 0);
  }
  m_toolBarShown.clear();
}

void CKalvenstromApp::RestorePanelBars(bool restore) {
  // Only bars that were added are touched: without a main window there are none.
  if (!restore) {
    if (m_panelBarsHidden++ > 0) return;
    for (const QPointer<QWidget>& bar : m_panelBars) {
      if (bar == nullptr || !bar->isVisible()) continue;
      m_hiddenPanelBars.push_back(bar);
      bar->hide();
    }
    return;
  }
  if (m_panelBarsHidden == 0 || --m_panelBarsHidden > 0) return;
  for (const QPointer<QWidget>& bar : m_hiddenPanelBars) {
    if (bar != nullptr && !bar->isVisible()) bar->show();
  }
  m_hiddenPanelBars.clear();
}

void CKalvenstromApp::AddPanelBar(QWidget* bar) {
  if (bar != nullptr) m_panelBars.emplace_back(bar);
}

bool CKalvenstromApp::OnBarCommand(uint32_t id, CKVSCmdUI* ui) {
  if (OnPanelCommand(id, ui)) return true;
  if (OnCustomizeCommand(id, ui)) return true;
  CMainFrame* frame = GetMainFrame();
  if (id == kCommandStatusBar) {
    if (frame == nullptr || !m_statusBar) return false;
    if (ui != nullptr) {
      ui->SetCheck(m_statusBar->isVisibleTo(frame) ? 1 : 0);
    } else {
      m_statusBar->setVisible(!m_statusBar->isVisibleTo(frame));
    }
    return true;
  }
  if (id < kFirstToolBarToggle || id > kLastToolBarToggle) return false;
  QWidget* bar = frame != nullptr ? frame->DockSite().ControlBarById(id + kToolBarToggleOffset) : nullptr;
  if (ui != nullptr) {
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar != nullptr && bar->isVisibleTo(frame) ? 1 : 0);
    return true;
  }
  if (bar != nullptr) frame->DockSite().ShowControlBar(bar, !bar->isVisibleTo(frame));
  return true;
}
