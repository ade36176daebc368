// The application's side of script output: what reaches the application's script level ends in
// the output bar.
#include "app/startup/kalvenstrom_app.h"
#include "shell/frame/main_frame.h"
#include "shell/scriptout/script_output_route.h"
#include "toolkit/command_window.h"
#include "toolkit/docking/dock_site.h"

void CKalvenstromApp::WriteOutput(const std::u16string& text) {
  if (m_outputBar) m_outputBar->AddLine(text);
}

// Without an output bar the callback is empty, so a caller has to test it before calling.
ScriptErrorCallback CKalvenstromApp::GetPrintCallback() {
  if (!m_outputBar) return nullptr;
  return MakeOutputCallback(*m_outputBar);
}

// Without both a bar and a main frame nothing happens, not even the clearing. With them, `clear`
// empties the bar whether it is being shown or hidden.
void CKalvenstromApp::ShowOutputBar(bool show, bool clear) {
  CMainFrame* frame = GetMainFrame();
  if (!m_outputBar || frame == nullptr) return;
  frame->DockSite().ShowControlBar(m_outputBar, show);
  if (clear) m_outputBar->Clear();
}

void CKalvenstromApp::ShowScriptOutputBar(bool clear) {
  // Set even when there is no bar, so the toggle command's check mark agrees with the request.
  GetPreferences().m_scriptOutputWindow = 1;
  ShowOutputBar(true, clear);
}

// True means the id belongs to the output bar, even when there was nothing to copy or clear;
// OnCmdMsg then asks no further handler.
bool CKalvenstromApp::OnOutputCommand(uint32_t id, CKVSCmdUI* ui) {
  COutputList* list = m_outputBar ? m_outputBar->GetList() : nullptr;
  switch (id) {
    case kCommandToggleOutputBar: {
      // A reference into the preferences: the flip below changes the setting itself, and the check
      // mark shows that setting, not the bar's actual visibility.
      uint8_t& wanted = GetPreferences().m_scriptOutputWindow;
      if (ui != nullptr) {
        ui->Enable(true);
        ui->SetCheck(wanted != 0 ? 1 : 0);
        return true;
      }
      // The wish is kept even when there is no bar to show.
      wanted = wanted != 0 ? 0 : 1;
      ShowOutputBar(wanted != 0, false);
      return true;
    }
    case kCommandOutputCopy:
      if (ui != nullptr) {
        ui->Enable(list != nullptr && list->HasSelectedLine());
      } else if (list != nullptr) {
        list->CopySelectedLine();
      }
      return true;
    case kCommandOutputClear:
      if (ui != nullptr) {
        ui->Enable(list != nullptr && list->LineCount() > 0);
      } else if (m_outputBar) {
        m_outputBar->Clear();
      }
      return true;
    default:
      return false;
  }
}
