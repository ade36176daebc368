#include "panels/holders/panel_commands.h"

#include <array>
#include <utility>

#include "model/base/app_strings.h"
#include "panels/dlg_form.h"
#include "panels/holders/drag_dlg.h"
#include "panels/holders/panel_containers.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

constexpr std::array<std::pair<uint32_t, int>, 9> kPanelCommands{{
    {kCommandFloatingLayers, 2561},
    {kCommandFloatingProtection, 2563},
    {kCommandFloatingBehavior, 2581},
    {kCommandFloatingDoubleClick, 2665},
    {kCommandFloatingFillAndShadow, 2626},
    {kCommandFloatingLine, 2633},
    {kCommandFloatingInformation, 2660},
    {kCommandFloatingPages, 480},
    {kCommandFloatingGeometry, 2675},
}};

// The menu texts of the show-all command: "Show" while some container with forms is hidden.
constexpr int32_t kTextShowPanels = 505;
constexpr int32_t kTextHidePanels = 506;

bool IsShownContainerOf(int formId) {
  const CDragDlg* container = FindPanelContainer(formId);
  return container != nullptr && !container->isHidden();
}

}  // namespace

int PanelFormOfCommand(uint32_t command) {
  for (const auto& [id, form] : kPanelCommands)
    if (id == command) return form;
  return 0;
}

bool OnPanelCommand(uint32_t command, CKVSCmdUI* ui) {
  if (command == kCommandShowFloatingDialogs) {
    if (ui != nullptr) {
      ui->Enable(true);
      ui->SetText(GetAppString(IsAnyContainerHidden() ? kTextShowPanels : kTextHidePanels));
    } else {
      ToggleAllPanelContainers();
    }
    return true;
  }
  const int form = PanelFormOfCommand(command);
  // A panel not built yet is left to the commands that say so.
  if (form == 0 || !IsPanelFormRegistered(static_cast<uint32_t>(form))) return false;
  if (ui != nullptr) {
    ui->Enable(true);
    ui->SetCheck(IsShownContainerOf(form) ? 1 : 0);
  } else {
    ShowPanelForm(form, !IsShownContainerOf(form));
  }
  return true;
}
