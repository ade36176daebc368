// The older site mapper's pages read through the web transfer, against a loopback server: a page,
// a missing page, a page past the size limit, a server that is not there and schemes it does
// not read.
#include "wizards/web/web_page_source.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"
#include "tests/wizards/web/scan_servers_fixture.h"
#include "wizards/web/transfer_session.h"

namespace kvwiz {
namespace {

TEST(WebSitePageSourceTest, PagesErrorsAndOtherSchemes) {
  TempFolder folder;
  scanTestWrite(folder.path() / "site/index.html", "<a href='a.html'>A</a>");
  scanTestWrite(folder.path() / "site/big.html", std::string(size_t(kTransferMaxBytes) + 10, 'x'));
  ScanTestServer server({"http", (folder.path() / "site").string(), (folder.path() / "log").string()});
  if (!server.running()) GTEST_SKIP() << "no Python HTTP server";
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
  const struct {
    std::string address;
    SitePageOpen answer;
    std::string bytes;
  } cases[] = {
      {base, SitePageOpen::Opened, "<a href='a.html'>A</a>"},
      {base + "index.html", SitePageOpen::Opened, "<a href='a.html'>A</a>"},
      {base + "missing.html", SitePageOpen::NotOpened, ""},
      {base + "big.html", SitePageOpen::NotOpened, ""},
      {"http://127.0.0.1:1/", SitePageOpen::Failed, ""},
      {"ftp://127.0.0.1:1/", SitePageOpen::NotOpened, ""},
      {"file:///etc/passwd", SitePageOpen::NotOpened, ""},
      {"mailto:someone@example.com", SitePageOpen::NotOpened, ""},
  };
  WebSitePageSource pages;
  for (const auto& c : cases) {
    std::string bytes = "left over";
    EXPECT_EQ(pages.Open(kvplatform::Utf8ToUtf16String(c.address), bytes), c.answer) << c.address;
    EXPECT_EQ(bytes, c.bytes) << c.address;
  }
}

}  // namespace
}  // namespace kvwiz
