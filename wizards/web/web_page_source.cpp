#include "wizards/web/web_page_source.h"

#include <curl/curl.h>

#include "platform/text_encoding.h"
#include "wizards/scan/url_routines.h"
#include "wizards/scan/url_text.h"
#include "wizards/web/transfer_session.h"

namespace kvwiz {

WebSitePageSource::WebSitePageSource() : m_session(std::make_unique<CXSession>()) {
  m_session->SetMaxConnections(1);
}

WebSitePageSource::~WebSitePageSource() = default;

SitePageOpen WebSitePageSource::Open(const std::u16string& address, std::string& bytes) {
  bytes.clear();
  const std::u16string scheme = LowerAscii(SplitUrl(address).scheme);
  if (scheme != u"http" && scheme != u"https") return SitePageOpen::NotOpened;
  CXConnection* connection = m_session->OpenConnection(scheme, {}, 0, {}, {});
  if (!connection) return SitePageOpen::Failed;
  XFileHandle file = connection->Get(kvplatform::Utf16ToUtf8String(address), nullptr, nullptr);
  if (!file) {
    m_session->CloseConnection(connection);
    return SitePageOpen::Failed;
  }
  connection->Wait();
  const int32_t result = connection->GetResult();
  if (result == CURLE_OK) bytes = file->ReadAll(size_t(kTransferMaxBytes));
  m_session->CloseConnection(connection);
  if (result == CURLE_OK) return SitePageOpen::Opened;
  // An answer the server gave (an HTTP error, a page too large) is no page; a broken transfer is.
  if (result == CURLE_HTTP_RETURNED_ERROR || result == CURLE_FILESIZE_EXCEEDED ||
      result == CURLE_WRITE_ERROR)
    return SitePageOpen::NotOpened;
  return SitePageOpen::Failed;
}

}  // namespace kvwiz
