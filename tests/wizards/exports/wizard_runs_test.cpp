// The wizards with dialogs as scripts call them: through the shared library, which runs them in
// the program's dialog layer, against loopback servers, with every dialog answered as a user would.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "dialogs/base/dialog_ids.h"
#include "formats/ftp/ftp_keyring.h"
#include "platform/dynamic_library.h"
#include "platform/library_binding.h"
#include "platform/memory_settings_store.h"
#include "platform/text_encoding.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/wizards/web/scan_servers_fixture.h"
#include "wizards/dialogs/network_hosts_dialog.h"
#include "wizards/dialogs/site_tools_dialogs.h"
#include "wizards/dialogs/web_wizard_dialog.h"
#include "wizards/dialogs/wizard_runs.h"
#include "wizards/exports/wizard_exports.h"
#include "wizards/exports/wizard_host.h"
#include "wizards/network/network_scan_settings.h"

namespace kvwiz {
namespace {

class RunsTestKeyring : public FtpPasswordKeeper {
 public:
  std::map<std::string, std::string> kept;
  FtpKeyringAnswer Store(const FtpKeyringEntry& entry, const std::string& password) override {
    kept[entry.user] = password;
    return FtpKeyringAnswer::Done;
  }
  std::optional<std::string> Lookup(const FtpKeyringEntry& entry) override {
    const auto found = kept.find(entry.user);
    if (found == kept.end()) return std::nullopt;
    return found->second;
  }
};

// Runs a shell command and returns its output and errors together, followed by a line with its
// exit code. A silent success is exactly "exit 0\n", so comparing with that also fails on a mere
// warning. If no pipe can be opened the result is empty, which doesn't match either.
std::string RunsTestOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>&1; echo \"exit $?\"").c_str(), "r")) {
    char piece[4096];
    for (size_t got; (got = fread(piece, 1, sizeof piece, pipe)) > 0;) output.append(piece, got);
    pclose(pipe);
  }
  return output;
}

// Answers a window that closes by itself when the work is done. qWaitFor keeps the event loop
// running, without which the run couldn't go on, and gives up after 20 seconds.
void RunsTestWaitForEnd(CKVDialogWindow& window) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 20000));
}

// Types key by key, as a user would. The text is cleared first because the keys would otherwise be
// added to an address already shown.
void RunsTestTypeEntry(CKVDialogWindow& dialog, const std::string& text) {
  auto* combo = qobject_cast<QComboBox*>(ItemOf(dialog, kWebWizardEntryId));
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  combo->setEditText(QString());
  QTest::keyClicks(combo, QString::fromStdString(text));
}

class WizardRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_library = kvplatform::LoadLibraryByPath(kvplatform::LibraryBesideProgram(kWizardsLibraryFile));
    ASSERT_NE(m_library, nullptr);
    m_attach = reinterpret_cast<KVWizardsAttachHostFunction>(
        kvplatform::GetProcAddressByWideName(m_library, u"KVWizardsAttachHost"));
    ASSERT_NE(m_attach, nullptr);
    // The context is filled in before its table is lent. It points into this fixture, so TearDown
    // has to take the table back before the members are destroyed.
    context.store = &store;
    context.passwords = &keyring;
    context.openAddress = [this](const std::u16string& address) { opened.push_back(address); };
    m_attach(WizardsHostTable(context));
  }
  void TearDown() override {
    // m_attach is null if SetUp stopped early. Otherwise the table goes back first, as the call
    // needs the library still loaded.
    if (m_attach) m_attach(nullptr);
    kvplatform::FreeLibraryHandle(m_library);
  }
  template <typename Function>
  Function* Bind(const char16_t* name) {
    return reinterpret_cast<Function*>(kvplatform::GetProcAddressByWideName(m_library, name));
  }
  // Plants settings as if an earlier run had saved them. They pass through Save, so a password is
  // never planted, and a login only when rememberPassword is set.
  void StoreScannerSettings(WebWizardMode mode, const CWebScannerSettings& settings) {
    store.SetValue(WebWizardKey(mode), kWebSettingsValue, kvplatform::SettingValue::Binary(settings.Save()));
  }
  // A small site on 127.0.0.1; a link to 127.0.0.3, where nothing may connect.
  bool ServeSite() {
    // Has to be started before the pages are written, because index.html contains a link with this
    // server's port.
    outside = std::make_unique<ScanTestServer>(
        std::vector<std::string>{"listen", "127.0.0.3", (folder.path() / "outside.log").string()});
    if (!outside->running()) return false;
    const std::filesystem::path site = folder.path() / "site";
    scanTestWrite(site / "index.html",
                  "<html><head><title>Home</title></head><body><a href='a.html'>A</a>"
                  "<a href='b.html'>B</a><img src='pic.png'>"
                  "<a href='http://127.0.0.3:" + std::to_string(outside->port()) + "/never.html'>x</a></body></html>");
    // Links to b.html a second time, after the home page, so the site has a page that is reached
    // by two ways.
    scanTestWrite(site / "a.html", "<title>Page A</title><a href='b.html'>B</a>");
    scanTestWrite(site / "b.html", "<title>Page B</title>");
    scanTestWrite(site / "pic.png", "not really a picture");
    server = std::make_unique<ScanTestServer>(
        std::vector<std::string>{"http", site.string(), (folder.path() / "requests.log").string()});
    if (!server->running()) return false;
    // Ends with a slash, so the tests can form page addresses by appending a file name.
    start = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
    return true;
  }

  DialogTestScope scope;
  kvplatform::MemorySettingsStore store;
  RunsTestKeyring keyring;
  WizardRunContext context;
  std::vector<std::u16string> opened;
  TempFolder folder;
  // Declared after folder and therefore destroyed before it, so the servers are gone before the
  // folder they read from and log to.
  std::unique_ptr<ScanTestServer> outside, server;
  std::string start;

 private:
  kvplatform::LibraryHandle m_library = nullptr;
  KVWizardsAttachHostFunction m_attach = nullptr;
};

TEST_F(WizardRunsTest, SiteMapperWritesTheDocumentAndOpensTheLinkList) {
  if (!ServeSite()) GTEST_SKIP() << "no Python HTTP server";
  CWebScannerSettings settings;
  settings.layout = 1;  // Tree
  settings.openResult = true;
  StoreScannerSettings(WebWizardMode::SiteMapper, settings);
  // Two windows follow each other: this callback answers the wizard's dialog, and the next one
  // queued waits for the progress window to close.
  scope.runner.Queue([&](CKVDialogWindow& open) {
    RunsTestTypeEntry(open, start);
    Click(open, kIdOk);
  });
  scope.runner.Queue(RunsTestWaitForEnd);
  auto* run = Bind<decltype(::RunSiteMapperWizard)>(u"RunSiteMapperWizard");
  ASSERT_NE(run, nullptr);
  const std::filesystem::path document = folder.path() / "map.kvx";
  const std::filesystem::path links = folder.path() / "map links.html";
  ASSERT_EQ(run(document.u16string().c_str(), links.u16string().c_str()), 1);

  const std::string written = scanTestRead(document);
  for (const std::string& page : {start, start + "a.html", start + "b.html", start + "pic.png"})
    EXPECT_NE(written.find(page), std::string::npos) << page;
  EXPECT_EQ(RunsTestOutput("xmllint --noout '" + document.string() + "'"), "exit 0\n");
  const std::string list = scanTestRead(links);
  EXPECT_NE(list.find("href='" + start + "a.html'"), std::string::npos) << list;
  EXPECT_EQ(RunsTestOutput("xmllint --html --noout '" + links.string() + "'"), "exit 0\n");
  // Comparing the whole list also proves that the link list was opened just once and nothing else
  // was.
  EXPECT_EQ(opened, std::vector<std::u16string>{u"file://" + links.u16string()});
  EXPECT_EQ(scanTestRead(folder.path() / "outside.log"), "");  // the other host was never read
  // The address typed is remembered for the next run.
  EXPECT_EQ(LoadWebWizardHistory(store, WebWizardMode::SiteMapper).front(), kvplatform::Utf8ToUtf16String(start));

#ifdef KV_KVDRAW_PROGRAM
  // The program's reader takes the document: a connector from the home page to each of the
  // four items below it and from a.html to b.html, met again.
  const std::string described = RunsTestOutput(std::string(KV_KVDRAW_PROGRAM) + " --describe '" + document.string() + "'");
  // Searches and doesn't compare, because the description itself comes before the exit line.
  EXPECT_NE(described.find("exit 0"), std::string::npos) << described;
  size_t connectors = 0;
  for (size_t at = described.find("connector "); at != std::string::npos; at = described.find("connector ", at + 1)) ++connectors;
  EXPECT_EQ(connectors, 5u) << described;
#endif
}

TEST_F(WizardRunsTest, CancelledDialogWritesNothingAndAnUnreachableStartIsMapped) {
  auto* run = Bind<decltype(::RunSiteMapperWizard)>(u"RunSiteMapperWizard");
  ASSERT_NE(run, nullptr);
  const std::filesystem::path document = folder.path() / "map.kvx";
  // A cancelled dialog needs no second callback, as no scan starts and no progress window opens.
  scope.runner.Queue([](CKVDialogWindow& open) { Click(open, kIdCancel); });
  // The link list path may be null. 0 reports that nothing was made.
  EXPECT_EQ(run(document.u16string().c_str(), nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(document));

  // Nothing answers on the address.
  scanTestWrite(document, "old");
  CWebScannerSettings settings;
  settings.openResult = false;
  StoreScannerSettings(WebWizardMode::SiteMapper, settings);
  scope.runner.Queue([](CKVDialogWindow& open) {
    // Nothing is expected to listen on port 1 of the loopback address, so the connection is
    // refused at once and the run needn't wait for a timeout.
    RunsTestTypeEntry(open, "http://127.0.0.1:1/");
    Click(open, kIdOk);
  });
  scope.runner.Queue(RunsTestWaitForEnd);
  const std::filesystem::path links = folder.path() / "links.html";
  // The start address is an item of its own, an error page: the map shows it; the link list
  // stays unwritten with the flag off.
  ASSERT_EQ(run(document.u16string().c_str(), links.u16string().c_str()), 1);
  EXPECT_NE(scanTestRead(document), "old");
  EXPECT_EQ(RunsTestOutput("xmllint --noout '" + document.string() + "'"), "exit 0\n");
  EXPECT_FALSE(std::filesystem::exists(links));
  EXPECT_TRUE(opened.empty());
}

TEST_F(WizardRunsTest, SiteScannerReadsAnFtpTreeWithTheRememberedLogin) {
  const std::filesystem::path tree = folder.path() / "tree";
  scanTestWrite(tree / "docs/readme.txt", "read me");
  scanTestWrite(tree / "top.txt", "top");
  // The server accepts only this user and password, so finding readme.txt in the document proves
  // that the login was used.
  ScanTestServer ftp({"ftp", tree.string(), "drawer", "s3cret"});
  if (!ftp.running()) GTEST_SKIP() << "no pyftpdlib";
  CWebScannerSettings settings;
  settings.login = u"drawer";
  // Needed for Save to write the login at all. With the flag off the stored login would be empty,
  // which means an anonymous logon.
  settings.rememberPassword = true;
  settings.openResult = false;
  StoreScannerSettings(WebWizardMode::SiteScanner, settings);
  // The saved settings hold no password, so the wizard has to fetch it from the keyring under the
  // stored login.
  keyring.kept["drawer"] = "s3cret";
  const std::string address = "ftp://127.0.0.1:" + std::to_string(ftp.port()) + "/";
  scope.runner.Queue([&](CKVDialogWindow& open) {
    RunsTestTypeEntry(open, address);
    Click(open, kIdOk);
  });
  scope.runner.Queue(RunsTestWaitForEnd);
  auto* run = Bind<decltype(::RunSiteScannerWizard)>(u"RunSiteScannerWizard");
  ASSERT_NE(run, nullptr);
  const std::filesystem::path document = folder.path() / "tree.kvx";
  ASSERT_EQ(run(document.u16string().c_str()), 1);
  const std::string written = scanTestRead(document);
  EXPECT_NE(written.find("readme.txt"), std::string::npos) << written;
  EXPECT_EQ(written.find("s3cret"), std::string::npos);  // the login stays out of the document
  EXPECT_EQ(RunsTestOutput("xmllint --noout '" + document.string() + "'"), "exit 0\n");
}

// Points XDG_DATA_HOME into the test's folder, so the network scanner's documents don't land in
// the user's own data.
class NetworkRunsTest : public WizardRunsTest {
 protected:
  void SetUp() override {
    WizardRunsTest::SetUp();
    // Copies the old value into a string, because the pointer from getenv may no longer be valid
    // after setenv.
    if (const char* old = std::getenv("XDG_DATA_HOME")) m_oldData = old;
    setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
  }
  void TearDown() override {
    // An unset variable and an empty one are different states: the optional is empty only if there
    // was no variable, and it is then removed again.
    if (m_oldData) setenv("XDG_DATA_HOME", m_oldData->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    WizardRunsTest::TearDown();
  }
  // Selects everything and deletes it before typing, so hosts that were already listed don't
  // remain. An empty text leaves the field cleared.
  static void TypeHosts(CKVDialogWindow& open, const QString& hosts) {
    QWidget* edit = ItemOf(open, kNetHostsEditId);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    if (!hosts.isEmpty()) QTest::keyClicks(edit, hosts);
  }

 private:
  std::optional<std::string> m_oldData;
};

TEST_F(NetworkRunsTest, HostsDialogThenScanThenDocumentInTheCommonDataFolder) {
  auto* run = Bind<decltype(::RunNetworkScannerWizard)>(u"RunNetworkScannerWizard");
  ASSERT_NE(run, nullptr);
  // A web server on 127.0.0.1 makes the host answer HTTP on its port.
  if (!ServeSite()) GTEST_SKIP() << "no Python HTTP server";
  NetworkScanSettings stored;
  // HTTP is looked for on the test server's real port and is found there. Port 1 stands for a
  // service that doesn't answer.
  stored.services = {{u"HTTP", uint16_t(server->port())}, {u"LPD", 1}};
  SaveNetworkScanSettings(store, stored);
  bool refusedEmpty = false;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    TypeHosts(open, QString());
    // Refusing keeps the same window open, so one callback handles both the empty list and the
    // valid one. The refusal shows a message, which messageHost records.
    Click(open, kIdOk);  // an empty list is refused
    refusedEmpty = open.isVisible();
    TypeHosts(open, QStringLiteral("127.0.0.1"));
    Click(open, kIdOk);
  });
  scope.runner.Queue(RunsTestWaitForEnd);
  // The returned text is copied into a string straight away, as the same entry point is called
  // again further down.
  const std::u16string path = run(u"net map.kvx", nullptr);
  EXPECT_TRUE(refusedEmpty);
  ASSERT_EQ(scope.messageHost.messages.size(), 1u);
  EXPECT_EQ(scope.messageHost.messages[0].text, kNetNoHostsMessage);
  const std::filesystem::path expected = folder.path() / "data/BQuellin/commonData/net map.kvx";
  EXPECT_EQ(path, expected.u16string());
  const std::string written = scanTestRead(expected);
  EXPECT_NE(written.find("127.0.0.1"), std::string::npos);
  EXPECT_NE(written.find("HTTP;"), std::string::npos) << written;
  EXPECT_EQ(RunsTestOutput("xmllint --noout '" + expected.string() + "'"), "exit 0\n");
  // The hosts typed in the dialog are saved for the next run, not just used for this scan.
  EXPECT_EQ(LoadNetworkScanSettings(store).hosts, std::vector<std::u16string>{u"127.0.0.1"});

  scope.runner.Queue([](CKVDialogWindow& open) { Click(open, kIdCancel); });
  // A cancelled run gives an empty text and not null, so a script can use the result without a
  // check.
  EXPECT_EQ(std::u16string(run(u"other.kvx", nullptr)), u"");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/BQuellin/commonData/other.kvx"));
  // A name with a folder part would leave the folder: nothing is asked or written.
  for (const char16_t* name : {u"../escape.kvx", u"sub/net.kvx", u"..\\escape.kvx", u".."})
    EXPECT_EQ(std::u16string(run(name, nullptr)), u"") << kvplatform::Utf16ToUtf8String(name);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/BQuellin/escape.kvx"));
}

TEST_F(WizardRunsTest, OlderMapperReadsTheSiteOverHttpAndBuilderStartFillsTheBuffer) {
  if (!ServeSite()) GTEST_SKIP() << "no Python HTTP server";
  // The leading colons pick the exported function from the global namespace, as this code sits
  // inside kvwiz.
  auto* mapper = Bind<decltype(::SiteMapperDlg)>(u"SiteMapperDlg");
  ASSERT_NE(mapper, nullptr);
  const std::filesystem::path links = folder.path() / "links.txt";
  scope.runner.Queue([&](CKVDialogWindow& open) {
    auto* combo = qobject_cast<QComboBox*>(ItemOf(open, kSiteMapperAddressId));
    ASSERT_NE(combo, nullptr);
    combo->setEditText(QString::fromStdString(start));
    Click(open, kIdOk);
  });
  scope.runner.Queue(RunsTestWaitForEnd);
  // This entry point reports success as 0, unlike the wizards started by the Run functions, which
  // give 1.
  EXPECT_EQ(mapper(links.u16string().c_str()), 0);
  const std::string text = scanTestRead(links);
  // Each line of the list has the address, a tab and the kind of item.
  EXPECT_NE(text.find(start + "a.html\tWeb page"), std::string::npos) << text;
  EXPECT_NE(text.find(start + "b.html"), std::string::npos) << text;

  auto* builder = Bind<decltype(::RunSiteBuilderWizard)>(u"RunSiteBuilderWizard");
  ASSERT_NE(builder, nullptr);
  // The array has 1024 units, but the library can't know that: it takes the length of the text
  // inside, 9 for "unchanged", as the room it may fill.
  char16_t buffer[1024] = u"unchanged";
  scope.runner.Queue([](CKVDialogWindow& open) { Click(open, kIdCancel); });
  EXPECT_EQ(builder(buffer), 0);
  EXPECT_EQ(std::u16string(buffer), u"unchanged");
  // The room is the text passed in: a folder longer than "unchanged" leaves it.
  const std::string site = (folder.path() / "built").string();
  const auto typeSite = [&](CKVDialogWindow& open) {
    RunsTestTypeEntry(open, site);
    Click(open, kIdOk);
  };
  scope.runner.Queue(typeSite);
  EXPECT_EQ(builder(buffer), 0);
  EXPECT_EQ(std::u16string(buffer), u"unchanged");
  // As many spaces as the path has bytes. The path never needs more UTF-16 units than UTF-8 bytes,
  // so it fits, if only just.
  std::u16string spaces(site.size(), u' ');
  scope.runner.Queue(typeSite);
  EXPECT_EQ(builder(spaces.data()), 1);
  // Building from c_str stops at the first terminator, so spaces left over after a shorter result
  // aren't compared.
  EXPECT_EQ(std::u16string(spaces.c_str()), kvplatform::Utf8ToUtf16String(site));
}

TEST_F(WizardRunsTest, WithoutTheProgramNothingIsRun) {
  auto* attach = Bind<void(const KVWizardsHost*)>(u"KVWizardsAttachHost");
  ASSERT_NE(attach, nullptr);
  // Takes back the table that SetUp lent. Each entry point then gives its own answer for nothing
  // done: 0 for the wizards, an empty text for the network scanner and -1 for SiteMapperDlg.
  attach(nullptr);
  EXPECT_EQ(Bind<decltype(::RunSiteMapperWizard)>(u"RunSiteMapperWizard")(u"/tmp/x.kvx", nullptr), 0);
  EXPECT_EQ(Bind<decltype(::RunSiteScannerWizard)>(u"RunSiteScannerWizard")(u"/tmp/x.kvx"), 0);
  EXPECT_EQ(std::u16string(Bind<decltype(::RunNetworkScannerWizard)>(u"RunNetworkScannerWizard")(u"n.kvx", nullptr)), u"");
  EXPECT_EQ(Bind<decltype(::SiteMapperDlg)>(u"SiteMapperDlg")(u"/tmp/l.txt"), -1);
  EXPECT_EQ(Bind<decltype(::SiteBuilderDlg)>(u"SiteBuilderDlg")(u"/tmp/l.txt"), 0);
  char16_t buffer[8] = u"same";
  EXPECT_EQ(Bind<decltype(::RunSiteBuilderWizard)>(u"RunSiteBuilderWizard")(buffer), 0);
  EXPECT_EQ(std::u16string(buffer), u"same");
  // A table from an older program, too short for the entry point, counts as none.
  KVWizardsHost shorter{};
  // The size ends just before runSiteScannerWizard, so the table covers runSiteMapperWizard and
  // not the scanner. The mapper call below reaches the lambda and gives 1, while the scanner call
  // gives 0, as if no table were attached.
  shorter.size = int32_t(offsetof(KVWizardsHost, runSiteScannerWizard));
  shorter.runSiteMapperWizard = [](const char16_t*, const char16_t*) { return int32_t(1); };
  attach(&shorter);
  EXPECT_EQ(Bind<decltype(::RunSiteMapperWizard)>(u"RunSiteMapperWizard")(u"/tmp/x.kvx", nullptr), 1);
  EXPECT_EQ(Bind<decltype(::RunSiteScannerWizard)>(u"RunSiteScannerWizard")(u"/tmp/x.kvx"), 0);
}

}  // namespace
}  // namespace kvwiz
