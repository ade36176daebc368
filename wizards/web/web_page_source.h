// The older site mapper's pages read through the web transfer: HTTP and HTTPS pages up to the
// transfer's size limit, one at a time. Other schemes give no page.
#pragma once

#include <memory>

#include "wizards/sitemap/site_page_source.h"

namespace kvwiz {

class CXSession;

class WebSitePageSource : public SitePageSource {
 public:
  WebSitePageSource();
  ~WebSitePageSource() override;
  SitePageOpen Open(const std::u16string& address, std::string& bytes) override;

 private:
  std::unique_ptr<CXSession> m_session;
};

}  // namespace kvwiz
