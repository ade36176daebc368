// The customisation sheet as the application opens it, and the user's own tool bars: made on
// the sheet's Toolbars page, kept with the bar layout, toggled from the tool-bar list.

#include "app/startup/kalvenstrom_app.h"
#include "shell/frame/main_frame.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/customize/toolbar_customize.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frame_bar_manager.h"

namespace {

// Bar ids of the user's tool bars, one per toggle command of the tool-bar list.
constexpr int kFirstUserToolBarId = 59432;
constexpr int kLastUserToolBarId = kFirstUserToolBarId + static_cast<int>(kCommandLastUserToolbar - kCommandFirstUserToolbar);

}  // namespace

void CKalvenstromApp::EnableUserToolBars(CMainFrame& frame) {
  frame.BarManager().SetUserBarRange(kFirstUserToolBarId, kLastUserToolBarId);
}

std::vector<CKVSToolBar*> CKalvenstromApp::GetUserToolBars() const {
  std::vector<CKVSToolBar*> bars;
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return bars;
  for (int i = 0; CKVSToolBar* bar = frame->BarManager().GetUserBar(i); ++i) bars.push_back(bar);
  return bars;
}

bool CKalvenstromApp::OnCustomize() {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return false;
  // One sheet at a time: a second request brings the open one forward.
  if (CKVSToolbarCustomize* open = CKVSToolbarCustomize::Current()) {
    open->raise();
    open->activateWindow();
    return true;
  }
  auto* sheet = new CKVSToolbarCustomize(frame, true, kCustomizeAppOptions);
  sheet->EnableUserDefinedToolbars(true);
  if (!sheet->Create()) {
    delete sheet;
    return false;
  }
  return true;
}

bool CKalvenstromApp::OnCustomizeCommand(uint32_t id, CKVSCmdUI* ui) {
  if (id == kCommandCustomize) {
    if (ui != nullptr) {
      ui->Enable(GetMainFrame() != nullptr);
    } else {
      OnCustomize();
    }
    return true;
  }
  if (id < kCommandFirstUserToolbar || id > kCommandLastUserToolbar) return false;
  const std::vector<CKVSToolBar*> bars = GetUserToolBars();
  const size_t index = id - kCommandFirstUserToolbar;
  CKVSToolBar* bar = index < bars.size() ? bars[index] : nullptr;
  CMainFrame* frame = GetMainFrame();
  if (ui != nullptr) {
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar != nullptr && frame != nullptr && bar->isVisibleTo(frame) ? 1 : 0);
    return true;
  }
  if (bar != nullptr && frame != nullptr) frame->DockSite().ShowControlBar(bar, !bar->isVisibleTo(frame));
  return true;
}
