#include "app/appcmds/shell_commands.h"

#include "app/startup/kalvenstrom_app.h"
#include "model/base/preferences.h"
#include "shell/help/web_addresses.h"
#include "shell/panelvalues/panel_ids.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

// The search page of the preferences opens in their browser, like any link: through the link
// rules, the desktop's handler when no browser is named.
void OpenWebSearchPage(CKalvenstromApp& app) {
  const std::u16string& page = app.GetPreferences().m_searchPage;
  app.OpenLink(page.empty() ? DefaultWebSearchAddress() : page);
}

}  // namespace

bool OnAppShellCommand(CKalvenstromApp& app, uint32_t id, CKVSCmdUI* ui) {
  switch (id) {
    case kCommandSearchInternet:
    case kCommandConverterPage:
      if (ui != nullptr) {
        ui->Enable(true);
      } else if (id == kCommandSearchInternet) {
        OpenWebSearchPage(app);
      } else {
        app.OpenLink(ConverterPageAddress());
      }
      return true;
    case kCommandGenerateWebSiteMap:
    case kCommandScanWebSiteStructure:
      if (ui != nullptr) ui->Enable(true);
      return true;
    case kPagesPanelId:
      // The pages panel's query without a drawing: no page to name.
      if (ui != nullptr) {
        ui->SetText(u"");
        ui->Enable(false);
      }
      return true;
    case kCommandReplaceFromLibrary:
      // A drawing view answers it itself; without one there is nothing to replace.
      if (ui != nullptr) ui->Enable(false);
      return true;
    default: return false;
  }
}
