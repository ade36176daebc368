// Whole scans against loopback servers: a web site on 127.0.0.1 (127.0.0.2 plays another host,
// a listener on 127.0.0.3 must never be reached) and an FTP tree.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <map>
#include <string>

#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"
#include "tests/wizards/web/scan_servers_fixture.h"
#include "wizards/scan/item_types.h"
#include "wizards/web/tag_collector.h"

namespace kvwiz {
namespace {

std::u16string WebScanWide(const std::string& text) { return kvplatform::Utf8ToUtf16String(text); }

// Keys the items by address for lookup; std::map also puts them in sorted order, which the FTP
// test relies on. The pointers lead into the store, so the collector must outlive the map.
std::map<std::string, const TagItem*> WebScanItemsByUrl(TagStore& store) {
  std::map<std::string, const TagItem*> items;
  for (int32_t i = 0; i < store.Count(); ++i) {
    const TagItem* item = store.At(size_t(i));
    items[kvplatform::Utf16ToUtf8String(item->name)] = item;
  }
  return items;
}

class WebScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    site = folder.path() / "site";
    log = (folder.path() / "requests.log").string();
    outsideLog = (folder.path() / "outside.log").string();
    outside = std::make_unique<ScanTestServer>(std::vector<std::string>{"listen", "127.0.0.3", outsideLog});
    // Skipping here also keeps the test body from running, so tests can take both servers as
    // started.
    if (!outside->running()) GTEST_SKIP() << "no Python to listen with";
    // The listener is bound to the third loopback address, and this link merely borrows its port.
    // If the scan tried to read the other host, the transfer would be expected to fail and mark
    // the item as an error, which the first test checks for.
    const std::string other = "http://127.0.0.2:" + std::to_string(outside->port()) + "/other.html";
    const std::string never = "http://127.0.0.3:" + std::to_string(outside->port()) + "/never.html";
    outsideRedirect = "http://127.0.0.3:" + std::to_string(outside->port()) + "/redirected.html";
    // The target is percent-encoded because it travels inside a query: %3A is a colon and %2F a
    // slash.
    redirectPage = "redirect?to=http%3A%2F%2F127.0.0.3%3A" + std::to_string(outside->port()) +
                   "%2Fredirected.html";
    scanTestWrite(folder.path() / "local.html", "<a href='local-only-link.html'>l</a>");
    // The start page gathers the cases in one place: a page linked twice, a picture, a mail link,
    // two foreign hosts, a local file, a missing page, a folder without its closing slash and a
    // redirect off the host.
    scanTestWrite(site / "index.html",
                  "<html><head><title>Home</title></head><body>"
                  "<a href='a.html'>A</a><a href='a.html'>again</a><img src='pic.png'>"
                  "<a href='mailto:someone@example.com'>mail</a>"
                  "<a href='" + other + "'>other</a><a href='" + never + "'>never</a>"
                  "<a href='file://" + (folder.path() / "local.html").string() + "'>local</a>"
                  "<a href='missing.html'>gone</a><a href='sub'>folder</a>"
                  "<a href='" + redirectPage + "'>out</a></body></html>");
    scanTestWrite(site / "sub/index.html", "<a href='inner.html'>in</a>");
    scanTestWrite(site / "a.html", "<title>Page A</title><a href='./'>home</a><a href='./'>again</a>"
                                   "<a href='deep/d1.html'>d1</a>");
    // These pages form a chain, home to a.html to d1 to d2 to d3, so that a depth limit has a
    // definite place to cut.
    scanTestWrite(site / "deep/d1.html", "<a href='d2.html'>d2</a>");
    scanTestWrite(site / "deep/d2.html", "<a href='d3.html'>d3</a>");
    scanTestWrite(site / "pic.png", "not really a picture");
    server = std::make_unique<ScanTestServer>(std::vector<std::string>{"http", site.string(), log});
    if (!server->running()) GTEST_SKIP() << "no Python HTTP server";
    // Holds host and port only. Tests that want a scheme or a path add them.
    start = "127.0.0.1:" + std::to_string(server->port());
  }

  TempFolder folder;
  std::filesystem::path site;
  std::string log, outsideLog, start, outsideRedirect, redirectPage;
  // Declared after folder and so destroyed before it: the servers end first, and only then does
  // the folder with their pages and logs go.
  std::unique_ptr<ScanTestServer> outside, server;
};

TEST_F(WebScanTest, SiteIsReadOnItsOwnHostToTheDepthLimit) {
  ScanParameters parameters;
  parameters.startUrl = WebScanWide(start);  // no scheme, no folder: both added
  DialogCollectorSettings settings(parameters);
  // With a limit of 3, the start page, a.html and d1.html are read. The link to d2.html is found
  // on d1.html, so it is listed but not requested, and d3.html stays unknown.
  TagCollector collector(settings, kItemHomePage, 3);
  ScanOutcome outcome = collector.Collect();
  EXPECT_FALSE(outcome.cancelled);
  EXPECT_TRUE(outcome.message.empty());

  const std::string base = "http://" + start + "/";
  auto items = WebScanItemsByUrl(collector.Items());
  // Indexing a std::map with a missing key would insert a null pointer, so the presence of an item
  // is asserted before it is used.
  ASSERT_TRUE(items.count(base));
  const TagItem* root = items[base];
  EXPECT_EQ(root->kind, kItemHomePage);
  EXPECT_EQ(root->text, u"Home");
  EXPECT_EQ(root->parent, nullptr);
  ASSERT_TRUE(items.count(base + "a.html"));
  EXPECT_EQ(items[base + "a.html"]->text, u"Page A");
  EXPECT_EQ(items[base + "a.html"]->parent, root);
  // Pages known only by their link: the picture and mail link, beyond the depth limit, on
  // other hosts, a local file.
  for (const std::string& unread :
       {base + "pic.png", base + "deep/d2.html", std::string("mailto:someone@example.com"),
        "http://127.0.0.2:" + std::to_string(outside->port()) + "/other.html",
        "http://127.0.0.3:" + std::to_string(outside->port()) + "/never.html"}) {
    ASSERT_TRUE(items.count(unread)) << unread;
    // An item that was never requested cannot have failed, so an error kind here would mean the
    // scan had tried to read it.
    EXPECT_NE(items[unread]->kind, kItemErrorHttp) << unread;
  }
  EXPECT_FALSE(items.count(base + "deep/d3.html"));
  EXPECT_EQ(items[base + "missing.html"]->kind, kItemErrorHttp);
  // A page linked twice is one item; a link to a page met under another parent is an extra
  // link of that parent, once however often the page repeats it.
  EXPECT_TRUE(root->links.empty());
  // Page a.html links back to the start page twice. The start page is already an item without
  // a.html as its parent, so it becomes an extra link there, and only one.
  ASSERT_EQ(items[base + "a.html"]->links.size(), 1u);
  EXPECT_EQ(items[base + "a.html"]->links[0]->name, WebScanWide(base));
  // That link is found only inside local.html. Its absence shows that a web page cannot make the
  // scan read a local file.
  for (const auto& [url, item] : items) EXPECT_EQ(url.find("local-only-link"), std::string::npos);

  // A redirect on the host is followed ("sub" to "sub/"); one to another host is not, and its
  // target is the redirect's link.
  EXPECT_TRUE(items.count(base + "sub/inner.html"));
  ASSERT_TRUE(items.count(outsideRedirect));
  EXPECT_EQ(items[outsideRedirect]->parent, items[base + redirectPage]);
  EXPECT_EQ(scanTestRead(outsideLog), "");  // 127.0.0.3 was never connected to
  const std::string requests = scanTestRead(log);
  // A request is logged as its path followed by the login it carried, or a dash for none. These
  // four pages were all requested without one.
  for (const char* path : {"/ -", "/a.html -", "/deep/d1.html -", "/missing.html -"})
    EXPECT_NE(requests.find(path), std::string::npos) << path << "\n" << requests;
  EXPECT_EQ(requests.find("d2.html"), std::string::npos);
  EXPECT_EQ(requests.find("pic.png"), std::string::npos);
}

TEST_F(WebScanTest, LoginGoesToTheStartHostsTransfersOnly) {
  ScanParameters parameters;
  parameters.startUrl = WebScanWide("http://" + start + "/index.html");
  DialogCollectorSettings settings(parameters);
  TagCollector collector(settings, kItemHomePage, 2, u"drawer", u"s3cret");
  collector.Collect();
  const std::string requests = scanTestRead(log);
  EXPECT_NE(requests.find("/index.html Basic ZHJhd2VyOnMzY3JldA=="), std::string::npos) << requests;
  // No line may end in a dash, so every request to the start host carried the login, not just the
  // first. The empty log of the other host below shows that it never received one.
  EXPECT_EQ(requests.find(" -\n"), std::string::npos) << requests;
  EXPECT_EQ(scanTestRead(outsideLog), "");
  auto items = WebScanItemsByUrl(collector.Items());
  EXPECT_TRUE(items.count("http://" + start + "/index.html"));  // a page address stays as given
  for (const auto& [url, item] : items)
    EXPECT_EQ(url.find("drawer"), std::string::npos) << url;  // addresses carry no login
}

TEST_F(WebScanTest, ItemLimitStopsTheScanAsIfCancelledAndSaysSo) {
  ScanParameters parameters;
  parameters.startUrl = WebScanWide("http://" + start + "/");
  DialogCollectorSettings settings(parameters);
  TagCollector collector(settings, kItemHomePage, 0);
  // The depth of 0 sets no limit, so only the item limit can end this scan early. The start page
  // alone has more links than the three places left beside it, and the store must stop at exactly
  // four.
  collector.SetItemLimit(4);
  ScanOutcome outcome = collector.Collect();
  EXPECT_TRUE(outcome.limitReached);
  // The scan ends by the same path as a cancel, so limitReached is what tells the two apart.
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_FALSE(outcome.message.empty());
  EXPECT_EQ(collector.Items().Count(), 4);
}

TEST_F(WebScanTest, LocalFilesAreReadWhenTheScanStartsOnOne) {
  ScanParameters parameters;
  parameters.startUrl = u"file://" + (folder.path() / "local.html").u16string();
  // The start is a file and has no web host to stay on. Here local.html is read, unlike when a web
  // page links to it, and its link is listed even though no such file was written.
  parameters.stayOnStartHost = false;
  DialogCollectorSettings settings(parameters);
  TagCollector collector(settings, kItemHomePage, 2);
  collector.Collect();
  auto items = WebScanItemsByUrl(collector.Items());
  EXPECT_TRUE(items.count("file://" + (folder.path() / "local-only-link.html").string()));
}

// Cancels the scan when the first item is done, as a user pressing Cancel would.
class CancellingProgressBar : public ProgressBar {
 public:
  void Start() override { ++starts; }
  void SetCancelListener(CancelListener* listener) override { m_listener = listener; }
  bool IsCancelled() const override { return m_cancelled; }
  void SetTotal(int32_t) override {}
  void StepDone() override {
    // Only the first finished item calls the listener. Setting the flag afterwards keeps later
    // steps from cancelling again.
    if (!m_cancelled && m_listener) m_listener->OnCancel();
    m_cancelled = true;
  }
  void Finish() override { ++finishes; }
  int starts = 0, finishes = 0;

 private:
  CancelListener* m_listener = nullptr;
  bool m_cancelled = false;
};

TEST_F(WebScanTest, CancelKeepsTheItemsFoundSoFar) {
  CancellingProgressBar bar;
  ScanParameters parameters;
  parameters.startUrl = WebScanWide("http://" + start + "/");
  parameters.progressBar = &bar;
  DialogCollectorSettings settings(parameters);
  TagCollector collector(settings, kItemHomePage, 0);
  ScanOutcome outcome = collector.Collect();
  // The first step done is the start page, so it is kept, but a.html is not read and its link to
  // d1.html stays unknown. Bar start and finish must each happen once, even in a cancelled scan.
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_FALSE(outcome.limitReached);
  EXPECT_EQ(bar.starts, 1);
  EXPECT_EQ(bar.finishes, 1);
  auto items = WebScanItemsByUrl(collector.Items());
  EXPECT_TRUE(items.count("http://" + start + "/"));
  EXPECT_FALSE(items.count("http://" + start + "/deep/d1.html"));  // a.html was never read
}

TEST_F(WebScanTest, PageBeyondTheSizeLimitIsAnError) {
  // The spaces alone fill the limit and the 18 characters of the title go past it. The server is
  // already running, but it reads the file only when asked.
  scanTestWrite(site / "big.html", "<title>big</title>" + std::string(size_t(kTransferMaxBytes), ' '));
  ScanParameters parameters;
  parameters.startUrl = WebScanWide("http://" + start + "/big.html");
  DialogCollectorSettings settings(parameters);
  TagCollector collector(settings, kItemHomePage, 1);
  collector.Collect();
  ASSERT_EQ(collector.Items().Count(), 1);
  // The page becomes an error item of its own; the scan still ends with that one item in its
  // store.
  EXPECT_EQ(collector.Items().At(0)->kind, kItemErrorHttp);
}

TEST(WebScanStartTest, StartWithoutAnyAddressEndsAtOnce) {
  ScanParameters parameters;
  DialogCollectorSettings settings(parameters);
  // Cleared after the settings are built, so that whatever the constructor put there is gone too.
  // The collector must then end with an empty store and not wait for a first page.
  settings.startUrl.clear();
  TagCollector collector(settings, kItemHomePage, 2);
  collector.Collect();
  EXPECT_EQ(collector.Items().Count(), 0);
}

// Hosts are compared without regard to case, and the port must be written the same way on both
// sides. An address without a port therefore differs from one with :80, although HTTP uses port 80
// by default.
TEST(WebScanHostTest, HostAndPortCompareAsWritten) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    bool same;
  } cases[] = {
      {u"http://h/x", u"http://H/y", true},
      {u"http://h:8000/", u"http://h:8000/a", true},
      {u"http://h:8000/", u"http://h/", false},
      {u"http://h/", u"http://h:80/", false},
      {u"http://intranet/", u"http://printer/", false},  // single labels are hosts too
      {u"http://h.example/", u"http://h.example.org/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameHostAndPort(c.a, c.b), c.same);
}

TEST(FtpScanTest, TreeIsReadFolderByFolderWithTheLogin) {
  TempFolder folder;
  const auto root = folder.path() / "served";
  scanTestWrite(root / "top.txt", "t");
  scanTestWrite(root / "pub/readme.txt", "r");
  scanTestWrite(root / "pub/sub/deep.txt", "d");
  ScanTestServer server({"ftp", root.string(), "drawer", "s3cret"});
  if (!server.running()) GTEST_SKIP() << "no pyftpdlib";
  ScanParameters parameters;
  // No scheme is given; the FTP settings must supply it, as the expected addresses below begin
  // with ftp.
  parameters.startUrl = WebScanWide("127.0.0.1:" + std::to_string(server.port()) + "/");
  FTPCollectorSettings settings(parameters);
  TagCollector collector(settings, kItemRootFolder, 0, u"drawer", u"s3cret");
  collector.Collect();
  const std::string base = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/";
  auto items = WebScanItemsByUrl(collector.Items());
  std::vector<std::string> urls;
  for (const auto& [url, item] : items) urls.push_back(url);
  // The addresses come out sorted by the map, not in the order they were read. Folders end in a
  // slash and files do not, and the depth of 0 lets the scan go down to deep.txt.
  const std::vector<std::string> expected = {base, base + "pub/", base + "pub/readme.txt",
                                             base + "pub/sub/", base + "pub/sub/deep.txt",
                                             base + "top.txt"};
  EXPECT_EQ(urls, expected);
  ASSERT_TRUE(items.count(base + "pub/sub/"));
  EXPECT_EQ(items[base + "pub/sub/"]->kind, kItemFolder);
  EXPECT_EQ(items[base + "pub/sub/"]->parent, items[base + "pub/"]);
}

}  // namespace
}  // namespace kvwiz

namespace kvwiz {
namespace {

// Sets or removes one environment variable for the life of the object and puts the former state
// back in the destructor. The environment belongs to the whole process, so without this a changed
// value would leak into later tests. The name is kept as a pointer and must outlive the object,
// which string literals do.
class WebScanEnvironment {
 public:
  WebScanEnvironment(const char* name, const char* value) : m_name(name) {
    // The old value is copied because the text getenv points to may change once the variable is
    // set again.
    if (const char* old = std::getenv(name)) m_old = old;
    if (value) ::setenv(name, value, 1); else ::unsetenv(name);
  }
  ~WebScanEnvironment() {
    if (m_old) ::setenv(m_name, m_old->c_str(), 1); else ::unsetenv(m_name);
  }

 private:
  const char* m_name;
  // Empty means that the variable was not set at all, which is different from set to an empty
  // text; the destructor then removes it.
  std::optional<std::string> m_old;
};

TEST(CommonDataFolderTest, LivesInTheUsersDataFolder) {
  TempFolder folder;
  const std::string data = (folder.path() / "data").string();
  const std::string home = (folder.path() / "home").string();
  {
    // The block ends this setting before the next one of the same variable begins.
    WebScanEnvironment xdg("XDG_DATA_HOME", data.c_str());
    EXPECT_EQ(GetCommonDataFolder(true), WebScanWide(data + "/BQuellin/commonData/"));
    struct stat status {};
    ASSERT_EQ(::stat((data + "/BQuellin/commonData").c_str(), &status), 0);
    // The folder was made by the call with true, and only its owner may enter it.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
  }
  WebScanEnvironment xdg("XDG_DATA_HOME", nullptr);
  WebScanEnvironment user("HOME", home.c_str());
  EXPECT_EQ(GetCommonDataFolder(false), WebScanWide(home + "/.local/share/BQuellin/commonData/"));
  EXPECT_FALSE(std::filesystem::exists(home));  // nothing made without the flag
  // Laid over the HOME setting above. Destruction runs in reverse, so HOME first returns to the
  // test's folder and then to its real value.
  WebScanEnvironment none("HOME", nullptr);
  // With neither variable there is no place to build on, so the answer is empty even though the
  // caller asked for the folder to be made.
  EXPECT_EQ(GetCommonDataFolder(true), u"");
}

}  // namespace
}  // namespace kvwiz
