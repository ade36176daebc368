// The older site mapper's and builder's dialogs: what they remember, the rules of their check
// boxes, and a whole run over a fake site to a links file and from it to a built site.
#include "wizards/dialogs/site_tools_dialogs.h"

#include <QComboBox>
#include <QTest>

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "dialogs/base/dialog_ids.h"
#include "platform/memory_settings_store.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/temp_folder.h"
#include "wizards/sitemap/site_builder.h"

namespace kvwiz {
namespace {

// An item that is missing or is not a button counts as not checked.
bool SiteToolChecked(const QWidget& dialog, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(ItemOf(dialog, id));
  return button != nullptr && button->isChecked();
}

// The ASSERT leaves only this helper. The calling script goes on, so it still reaches the click
// that closes its dialog.
void SiteToolType(const QWidget& dialog, int32_t id, const QString& text) {
  auto* combo = qobject_cast<QComboBox*>(ItemOf(dialog, id));
  ASSERT_NE(combo, nullptr);
  combo->setEditText(text);
}

// Has the signature of a script, so it can also be queued by itself for a window that needs no
// input.
void SiteToolWaitForEnd(CKVDialogWindow& window) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 10000));
}

// Addresses have to match a key exactly, down to a final slash. An unknown one is reported as not
// opened and leaves the bytes untouched.
class SiteToolPages : public SitePageSource {
 public:
  std::map<std::u16string, std::string> pages;
  SitePageOpen Open(const std::u16string& address, std::string& bytes) override {
    const auto found = pages.find(address);
    if (found == pages.end()) return SitePageOpen::NotOpened;
    bytes = found->second;
    return SitePageOpen::Opened;
  }
};

TEST(SiteToolSettingsTest, MapperValuesRoundTripAndKeepForeignLines) {
  kvplatform::MemorySettingsStore store;
  SiteMapperEntries defaults;
  // An empty store makes the load return false and leaves the entries at their defaults.
  EXPECT_FALSE(LoadMapperSettings(store, defaults));
  EXPECT_EQ(defaults.depth, 2);
  EXPECT_TRUE(defaults.hostOnly);
  // The first ten lines belong to the history. Here they are a, an empty one, b and seven more
  // empty ones, so "extra one" is line eleven and the first that is not history.
  store.SetValue(std::u16string(kSiteMapperKey) + u"\\DATA", u"",
                 kvplatform::SettingValue::String(u"a\n\nb\n\n\n\n\n\n\n\nextra one\nextra two"));
  SiteMapperEntries read;
  LoadMapperSettings(store, read);
  // The empty lines are dropped, and a and b move together.
  EXPECT_EQ(read.history, (std::vector<std::u16string>{u"a", u"b"}));
  // The lines after the history are kept as one text. Each ends in a line feed, also the last,
  // which had none in the store.
  EXPECT_EQ(read.kept, u"extra one\nextra two\n");
  read.depth = 7;
  read.hostOnly = false;
  read.log = true;
  ASSERT_TRUE(SaveMapperSettings(store, read));
  // The depth is stored as four bytes, lowest first.
  EXPECT_EQ(store.GetValue(kSiteMapperKey, u"DEPTH")->bytes, (std::vector<uint8_t>{7, 0, 0, 0}));
  SiteMapperEntries again;
  EXPECT_TRUE(LoadMapperSettings(store, again));
  EXPECT_EQ(again.history, read.history);
  // Foreign lines come through a save and a load unchanged.
  EXPECT_EQ(again.kept, read.kept);
  EXPECT_EQ(again.depth, 7);
  EXPECT_FALSE(again.hostOnly);
  EXPECT_TRUE(again.log);
  // A damaged value ends the reading there; what came before stays.
  store.SetValue(kSiteMapperKey, u"CHECKHOST", kvplatform::SettingValue::Binary({1, 0}));
  SiteMapperEntries partial;
  // The host value now has two bytes and is refused. The depth is read before it and arrives as 7.
  // The log value comes after it, so it stays at its default of false although true is stored.
  EXPECT_FALSE(LoadMapperSettings(store, partial));
  EXPECT_EQ(partial.depth, 7);
  EXPECT_FALSE(partial.log);
}

TEST(SiteToolSettingsTest, HistoryPushesOutTheOldestAndBuilderRoundTrips) {
  std::vector<std::u16string> history;
  // From a to k is eleven pushes into a list of ten. The newest goes to the front and a, the
  // oldest, falls off the end.
  for (char16_t c = u'a'; c <= u'k'; ++c) PushSiteHistory(history, std::u16string(1, c));
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history.front(), u"k");
  EXPECT_EQ(history.back(), u"b");
  // An entry already in the list moves to the front instead of being added again, so the size
  // stays 10 and k becomes second.
  PushSiteHistory(history, u"e");
  EXPECT_EQ(history.size(), 10u);
  EXPECT_EQ(history[0], u"e");
  EXPECT_EQ(history[1], u"k");

  kvplatform::MemorySettingsStore store;
  SiteBuilderEntries builder;
  builder.history = {u"/out/one", u"/out/two"};
  builder.indexName = u"default.phtml";
  ASSERT_TRUE(SaveBuilderSettings(store, builder));
  SiteBuilderEntries read;
  EXPECT_TRUE(LoadBuilderSettings(store, read));
  EXPECT_EQ(read.history, builder.history);
  EXPECT_EQ(read.indexName, u"default.phtml");
}

// Each test gets its own instance, so stored settings, queued scripts and files never carry over
// from one test to another.
class SiteToolDialogTest : public ::testing::Test {
 protected:
  DialogTestScope scope;
  kvplatform::MemorySettingsStore store;
  TempFolder folder;
};

// The host box is on by default and can be cleared while depth is checked. Turning depth checking
// off sets it again, and from then on a click cannot clear it: a crawl without a depth limit has
// to stay on its host.
TEST_F(SiteToolDialogTest, DepthCheckingOffKeepsHostOnly) {
  bool hostAfterDepthOff = false, hostAfterClear = false;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    Click(open, kSiteMapperHostOnlyId);  // clears it: depth checking is on
    EXPECT_FALSE(SiteToolChecked(open, kSiteMapperHostOnlyId));
    Click(open, kSiteMapperDepthOffId);
    hostAfterDepthOff = SiteToolChecked(open, kSiteMapperHostOnlyId);
    Click(open, kSiteMapperHostOnlyId);
    hostAfterClear = SiteToolChecked(open, kSiteMapperHostOnlyId);
    // OK with an empty address shows one message and keeps the dialog open, so the script still
    // has to cancel it.
    Click(open, kIdOk);  // no address: refused
    EXPECT_TRUE(open.isVisible());
    Click(open, kIdCancel);
  });
  CSiteMapperMain dialog(store);
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_TRUE(hostAfterDepthOff);
  EXPECT_TRUE(hostAfterClear);
  ASSERT_EQ(scope.messageHost.messages.size(), 1u);
  EXPECT_EQ(scope.messageHost.messages[0].text, kSiteEmptyFieldMessage);
}

// The first click finds no stored program and asks, the second uses what was stored, the third
// asks again because Ctrl is held. That makes three starts but two questions.
TEST_F(SiteToolDialogTest, BrowserButtonAsksOnceThenUsesTheStoredProgram) {
  int asked = 0;
  std::vector<std::u16string> started;
  bool control = false;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    // The blank in the address is deliberate: the browser gets the text exactly as typed.
    SiteToolType(open, kSiteMapperAddressId, QStringLiteral("http://a b.example/"));
    Click(open, kSiteMapperBrowserId);
    Click(open, kSiteMapperBrowserId);
    control = true;
    Click(open, kSiteMapperBrowserId);
    Click(open, kIdCancel);
  });
  CSiteMapperMain dialog(store);
  // Stands in for the real keyboard, so the script can switch Ctrl on between two clicks.
  dialog.SetControlHeld([&] { return control; });
  // The first hook chooses a program, the second starts it. Each choice gets a number, browser1
  // and then browser2, so the list of starts shows which answer was used.
  dialog.SetBrowserHooks({[&]() -> std::optional<std::u16string> { return u"/usr/bin/browser" + std::u16string(1, u'0' + ++asked); },
                          [&](const std::u16string& program, const std::u16string& address) {
                            started.push_back(program + u" " + address);
                          }});
  dialog.DoModal();
  EXPECT_EQ(asked, 2);  // missing, then Ctrl held
  EXPECT_EQ(started, (std::vector<std::u16string>{u"/usr/bin/browser1 http://a b.example/", u"/usr/bin/browser1 http://a b.example/",
                                                  u"/usr/bin/browser2 http://a b.example/"}));
  // The answer given with Ctrl held replaces the stored one.
  EXPECT_EQ(LoadDefaultBrowser(store), u"/usr/bin/browser2");
}

TEST_F(SiteToolDialogTest, MapperRunWritesTheLinksFileAndTheLogBesideIt) {
  SiteToolPages site;
  site.pages[u"http://s.example"] = "<a href=\"a.html\">";
  const std::filesystem::path links = folder.path() / "links.txt";
  // Two windows open one after the other in a run, first the settings and then the progress, and
  // each takes the next queued script.
  scope.runner.Queue([&](CKVDialogWindow& open) {
    SiteToolType(open, kSiteMapperAddressId, QStringLiteral("s.example"));
    Click(open, kSiteMapperLogId);
    Click(open, kIdOk);
  });
  QString linksShown;
  scope.runner.Queue([&](CKVDialogWindow& window) {
    SiteToolWaitForEnd(window);
    // Read after the window has closed, when the count is final. The window object still exists
    // while its script runs.
    linksShown = ItemOf(window, kSiteCrawlLinksTextId)->property("text").toString();
  });
  EXPECT_EQ(RunSiteMapper(links, site, nullptr, store), 0);
  std::ifstream in(links);
  std::stringstream text;
  text << in.rdbuf();
  // The relative link is resolved against the start page. It is listed although that page cannot
  // be opened.
  EXPECT_EQ(text.str(), "1\t0\thttp://s.example\tHome page\n2\t1\thttp://s.example/a.html\tWeb page\n");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "log.txt"));
  EXPECT_EQ(linksShown, QStringLiteral("Links : 2"));
  SiteMapperEntries stored;
  LoadMapperSettings(store, stored);
  // The history keeps the address as typed, without the scheme added for the crawl.
  EXPECT_EQ(stored.history, std::vector<std::u16string>{u"s.example"});
  EXPECT_TRUE(stored.log);
}

// Every read returns a link to a page not seen before (p1.html, p2.html and so on), and depth
// checking is off, so the crawl would never end by itself. Only Stop can end it, and the run then
// returns -1.
TEST_F(SiteToolDialogTest, StoppedCrawlLeavesNoLinksFile) {
  class SlowSitePages : public SitePageSource {
   public:
    int reads = 0;
    SitePageOpen Open(const std::u16string&, std::string& bytes) override {
      ++reads;
      bytes = "<a href=\"p" + std::to_string(reads) + ".html\">";
      return SitePageOpen::Opened;
    }
  } site;
  const std::filesystem::path links = folder.path() / "links.txt";
  scope.runner.Queue([&](CKVDialogWindow& open) {
    SiteToolType(open, kSiteMapperAddressId, QStringLiteral("http://s.example/"));
    Click(open, kSiteMapperDepthOffId);
    Click(open, kIdOk);
  });
  scope.runner.Queue([](CKVDialogWindow& window) {
    Click(window, kSiteProgressStopId);
    SiteToolWaitForEnd(window);
  });
  EXPECT_EQ(RunSiteMapper(links, site, nullptr, store), -1);
  EXPECT_FALSE(std::filesystem::exists(links));
}

TEST_F(SiteToolDialogTest, BuilderRunBuildsFromTheLinksFile) {
  const std::filesystem::path links = folder.path() / "links.txt";
  std::ofstream(links) << "1\t0\thttp://s.example/\tHome page\n2\t1\thttp://s.example/d/\tWeb page\n";
  const std::filesystem::path out = folder.path() / "site";
  // The stored name is split in two: "default" selects the button at kSiteBuilderIndexId + 1 and
  // "phtml" goes into the extension box.
  store.SetValue(std::u16string(kSiteBuilderKey) + u"\\INDEX", u"", kvplatform::SettingValue::String(u"default.phtml"));
  bool defaultChecked = false;
  QString extension;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    defaultChecked = SiteToolChecked(open, kSiteBuilderIndexId + 1);
    extension = qobject_cast<QComboBox*>(ItemOf(open, kSiteBuilderExtensionId))->currentText();
    SiteToolType(open, kSiteBuilderFolderId, QString::fromStdString(out.string()));
    Click(open, kIdOk);
  });
  // After the settings, this run opens two more windows, and each needs a script of its own that
  // waits for it to close.
  scope.runner.Queue(SiteToolWaitForEnd);
  scope.runner.Queue(SiteToolWaitForEnd);
  EXPECT_EQ(RunSiteBuilder(links, nullptr, store), 0);
  EXPECT_TRUE(defaultChecked);
  EXPECT_EQ(extension, QStringLiteral("phtml"));
  // The host s.example becomes the folder s and the path d/ a folder inside it. Each gets a page
  // with the chosen index name.
  EXPECT_TRUE(std::filesystem::is_regular_file(out / "s" / "default.phtml"));
  EXPECT_TRUE(std::filesystem::is_regular_file(out / "s" / "d" / "default.phtml"));
  ASSERT_FALSE(scope.messageHost.messages.empty());
  EXPECT_EQ(scope.messageHost.messages.back().text, u"Building is complete. Result saved in\n" + out.u16string());

  // Cleared so that the count below covers the second run alone.
  scope.messageHost.messages.clear();
  scope.runner.Queue([&](CKVDialogWindow& open) {
    SiteToolType(open, kSiteBuilderFolderId, QString::fromStdString(out.string()));
    Click(open, kIdOk);
  });
  // One script is enough here: with no links file to read, one window fewer opens than in the
  // first run.
  scope.runner.Queue(SiteToolWaitForEnd);
  // A links file that cannot be opened does not change the return value, which is still 0. The
  // user learns of it from the first of the two messages.
  EXPECT_EQ(RunSiteBuilder(folder.path() / "missing.txt", nullptr, store), 0);
  ASSERT_EQ(scope.messageHost.messages.size(), 2u);
  EXPECT_EQ(scope.messageHost.messages[0].text, kSiteBuilderCannotOpen);
}

}  // namespace
}  // namespace kvwiz
