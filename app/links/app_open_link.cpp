#include "app/app_messages.h"
#include "app/links/link_opener.h"
#include "app/startup/kalvenstrom_app.h"
#include "model/base/preferences.h"

namespace {
constexpr int32_t kTextCheckBrowser = 330;
}  // namespace

bool CKalvenstromApp::OpenLink(const std::u16string& address) {
  const KVLinkOpenResult result = OpenLinkWithBrowser(GetPreferences().m_browser, address);
  if (result == KVLinkOpenResult::kBrowserFailed) ShowSystemErrorMessage(kTextCheckBrowser, true);
  return result == KVLinkOpenResult::kOpened;
}
