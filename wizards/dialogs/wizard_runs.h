// Whole wizard runs as the program runs them for scripts: the start dialog, the scan behind its
// progress window, the charts and the written document.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "wizards/dialogs/web_wizard_settings.h"

class FtpPasswordKeeper;
struct KVWizardsHost;
class QWidget;

namespace kvplatform {
class SettingsStore;
}

namespace kvwiz {

// What a run works with: the program's settings, keyring and main window, and how an address is
// opened in the user's browser.
struct WizardRunContext {
  kvplatform::SettingsStore* store = nullptr;       // null: the current user's settings
  FtpPasswordKeeper* passwords = nullptr;           // null: the desktop keyring
  QWidget* parent = nullptr;
  std::function<void(const std::u16string& address)> openAddress;  // unset: the desktop's browser
};

// The web site mapper (mode 0) or FTP tree scanner (mode 1): true when the document was written.
// The link list goes to `linksPath` (may be empty) when the settings' "Open HTML result" is on,
// and is then opened.
bool RunWebWizard(WebWizardMode mode, const std::u16string& documentPath, const std::u16string& linksPath,
                  const WizardRunContext& context);

// The site builder's start dialog: the folder typed, empty when cancelled.
std::u16string RunSiteBuilderStart(const WizardRunContext& context);

// The network scanner: its hosts dialog, the scan, the document named `fileName` in the common
// data folder. The document's path, empty when nothing was written (a name with a folder part
// writes nothing).
std::u16string RunNetworkWizard(const std::u16string& fileName, const std::u16string& librariesFolder,
                                const WizardRunContext& context);

// The older site mapper (its pages through the web transfer) and builder.
int32_t RunSiteMapperTool(const std::u16string& linksPath, const WizardRunContext& context);
int32_t RunSiteBuilderTool(const std::u16string& linksPath, const WizardRunContext& context);

// The table of these runs that the program lends the wizards' shared library, working in
// `context` (kept by the caller while the table is in use).
const KVWizardsHost* WizardsHostTable(const WizardRunContext& context);

}  // namespace kvwiz
