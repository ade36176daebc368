/*
 * Opens a link with the browser named in the preferences and turns the outcome into a message
 * where one is due. The caller gets true only for kOpened.
 */
#include "app/startup/kalvenstrom_app.h"
#include "model/base/file_failure.h"
#include "model/base/preferences.h"
#include "platform/ui_host.h"
#include "shell/app_messages.h"
#include "shell/links/link_opener.h"

namespace {
constexpr int32_t kTextCheckBrowser = 330;
constexpr char16_t kNoProgramForLink[] = u"No program could be started to open the link %s";
}  // namespace

bool CKalvenstromApp::OpenLink(const std::u16string& address) {
  const KVLinkOpenResult result = OpenLinkWithBrowser(GetPreferences().m_browser, address);
  // A browser that failed to start gets its own message, which points at the browser setting; the
  // general one below is for kNotOpened alone.
  if (result == KVLinkOpenResult::kBrowserFailed) ShowSystemErrorMessage(kTextCheckBrowser, true);
  // The refused scheme was told already, and a declined link needs no word.
  if (result == KVLinkOpenResult::kNotOpened) {
    ShowAppMessage(FormatWithArgument(kNoProgramForLink, address),
                   kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
  }
  return result == KVLinkOpenResult::kOpened;
}
