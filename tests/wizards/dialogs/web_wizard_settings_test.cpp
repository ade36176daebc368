// The web wizards' stored settings: the binary value's layout, what a damaged value does, the
// history's order, and where a remembered password goes.
#include "wizards/dialogs/web_wizard_settings.h"

#include <map>

#include <gtest/gtest.h>

#include "formats/ftp/ftp_keyring.h"
#include "platform/memory_settings_store.h"

namespace kvwiz {
namespace {

class FakeWebKeyring : public FtpPasswordKeeper {
 public:
  std::map<std::string, std::string> kept;  // "server|user" -> password
  // Joins server and user into the key, so the same user on two servers keeps two passwords, and a
  // recall succeeds only if it names both as the store did.
  FtpKeyringAnswer Store(const FtpKeyringEntry& entry, const std::string& password) override {
    kept[entry.server + "|" + entry.user] = password;
    return FtpKeyringAnswer::Done;
  }
  std::optional<std::string> Lookup(const FtpKeyringEntry& entry) override {
    const auto found = kept.find(entry.server + "|" + entry.user);
    if (found == kept.end()) return std::nullopt;
    return found->second;
  }
};

// Builds a scanner value of 52 + 2 * unitsPresent bytes: depth 3, the login length, the login's
// UTF-16 units, the password length and 40 zero bytes. The stated lengths are independent of the
// units really present, so a caller can make them disagree. With (2, 0, 2) they agree and the
// value has 56 bytes.
std::vector<uint8_t> WebValueWithTexts(int32_t loginLength, int32_t passwordLength, size_t unitsPresent) {
  std::vector<uint8_t> bytes = {3, 0, 0, 0};
  // Writes the length low byte first. The cast to unsigned comes before the shift, so -1 becomes
  // four 0xFF bytes.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(loginLength) >> (8 * i)));
  for (size_t i = 0; i < unitsPresent; ++i) bytes.insert(bytes.end(), {'a', 0});
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(passwordLength) >> (8 * i)));
  bytes.resize(bytes.size() + 3 + 32 + 1 + 4, 0);
  return bytes;
}

TEST(WebScannerSettingsTest, ValueLayoutRoundTrips) {
  CWebScannerSettings settings;
  EXPECT_EQ(settings.Save().size(), 52u);
  settings.depth = 7;
  settings.login = u"ann";
  settings.password = u"secret";
  // Also decides whether Save writes the login, as the end of this test shows.
  settings.rememberPassword = true;
  settings.openResult = false;
  settings.shapeText = 3;
  settings.sizeVaries = false;
  settings.levelScales = {4.0, 2.0, 1.0, 0.25};
  settings.layout = 2;
  settings.filterFlags = 0x1234;
  const std::vector<uint8_t> bytes = settings.Save();
  // The login is kept, the password never is.
  ASSERT_EQ(bytes.size(), 52u + 2 * 3);
  // The length counts UTF-16 units, not bytes: 3 for "ann". The text starts at byte 8 and takes 6
  // bytes, which puts the password length at byte 14.
  EXPECT_EQ(bytes[4], 3);
  EXPECT_EQ(bytes[8], 'a');
  EXPECT_EQ(bytes[14], 0);  // password length
  CWebScannerSettings read;
  ASSERT_TRUE(read.Load(bytes));
  EXPECT_EQ(read.depth, 7);
  EXPECT_EQ(read.login, u"ann");
  EXPECT_EQ(read.password, u"");
  EXPECT_TRUE(read.rememberPassword);
  EXPECT_FALSE(read.openResult);
  EXPECT_EQ(read.shapeText, 3);
  EXPECT_FALSE(read.sizeVaries);
  EXPECT_EQ(read.levelScales, settings.levelScales);
  EXPECT_EQ(read.layout, 2);
  EXPECT_EQ(read.filterFlags, 0x1234u);

  settings.rememberPassword = false;
  // Loads into the object that still holds "ann" from before, so the empty login below shows that
  // Load replaces old text and doesn't merely skip an absent one.
  ASSERT_TRUE(read.Load(settings.Save()));
  EXPECT_FALSE(read.rememberPassword);
  EXPECT_EQ(read.login, u"");
}

TEST(WebScannerSettingsTest, DamagedValuesLeaveTheSettings) {
  struct DamagedCase { const char* what; std::vector<uint8_t> bytes; bool taken; };
  // Each refused case breaks one bound. 51 bytes is one short of the smallest value. A password of
  // 30 units needs 60 bytes where only 40 are left. 0x7FFFFFFF units would overflow a 32-bit count
  // of bytes when doubled, so the length has to be checked without that multiplication wrapping.
  const DamagedCase cases[] = {
      {"whole", WebValueWithTexts(2, 0, 2), true},
      {"empty", {}, false},
      {"short", std::vector<uint8_t>(51, 0), false},
      {"login past the end", WebValueWithTexts(1000000, 0, 2), false},
      {"negative login", WebValueWithTexts(-1, 0, 0), false},
      {"password past the end", WebValueWithTexts(0, 30, 0), false},
      {"huge password", WebValueWithTexts(0, 0x7FFFFFFF, 0), false},
  };
  for (const DamagedCase& c : cases) {
    CWebScannerSettings settings;
    // 9 differs from the 3 in the built values, so a Load that fails after it has already taken
    // the depth is caught too.
    settings.depth = 9;
    EXPECT_EQ(settings.Load(c.bytes), c.taken) << c.what;
    EXPECT_EQ(settings.depth, c.taken ? 3 : 9) << c.what;
  }
}

TEST(WebScannerSettingsTest, DescribeAndClamps) {
  CWebScannerSettings settings;
  EXPECT_EQ(settings.Describe(), u"Settings:\n\tDepth level: 3\n\tAnonymous logon\n\tDefault filter\n\tLayout: Flowchart");
  settings.login = u"x";
  settings.filterFlags = 1;
  settings.layout = 1;
  EXPECT_EQ(settings.Describe(), u"Settings:\n\tDepth level: 3\n\tCustom filter\n\tLayout: Tree");
  // Depths are held to 1 through 1000, both ends included. The input is 64 bits wide and the
  // result 32, so clamping comes before narrowing.
  const std::pair<int64_t, int32_t> depths[] = {{0, 1}, {-5, 1}, {5000, 1000}, {17, 17}};
  for (const auto& [typed, kept] : depths) EXPECT_EQ(CWebScannerSettings::ClampDepth(typed), kept);
  // The samples fit a choice of the nearest step, with a tie going to the larger scale: 3.5 lies
  // midway between 4.0 and 3.0 and gives index 0, while 0.9 goes to 1.0 at index 4. Anything near
  // zero ends at the last index, 7.
  const std::pair<double, int32_t> scales[] = {{4.0, 0}, {3.5, 0}, {3.0, 1}, {1.5, 3}, {1.0, 4}, {0.9, 4},
                                               {0.75, 5}, {0.5, 6}, {0.3, 7}, {0.0, 7}};
  for (const auto& [scale, index] : scales) EXPECT_EQ(WebLevelScaleIndex(scale), index) << scale;
  CWebBuilderSettings builder;
  EXPECT_EQ(builder.Describe(), u"Settings:\n\tDefault template settings");
  // The flags take the first four bytes, low byte first, and four zero bytes follow.
  EXPECT_EQ(builder.Save(), (std::vector<uint8_t>{63, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(builder.Load({1, 0, 0}));
  // The last four bytes may hold anything: the nines are accepted, and only the flags, 5, decide
  // the description.
  ASSERT_TRUE(builder.Load({5, 0, 0, 0, 9, 9, 9, 9}));
  EXPECT_EQ(builder.Describe(), u"Settings:\n\tCustom template settings");
}

TEST(WebWizardStoreTest, HistoryPutsTheEntryFirstOnce) {
  kvplatform::MemorySettingsStore store;
  CWebScannerSettings settings;
  EXPECT_TRUE(LoadWebWizardHistory(store, WebWizardMode::SiteMapper).empty());
  // The entry is already in the list passed in, so it has to be moved to the front and not added a
  // second time.
  SaveWebWizardEntries(store, WebWizardMode::SiteMapper, u"b", {u"a", u"b", u"c"}, settings);
  EXPECT_EQ(LoadWebWizardHistory(store, WebWizardMode::SiteScanner), (std::vector<std::u16string>{u"b", u"a", u"c"}));
  EXPECT_TRUE(LoadWebWizardHistory(store, WebWizardMode::SiteBuilder).empty());
  CWebBuilderSettings builder;
  SaveWebWizardEntries(store, WebWizardMode::SiteBuilder, u"/out", {}, builder);
  EXPECT_TRUE(store.GetValue(kWebBuilderKey, u"PATH 1").has_value());
  settings.depth = 12;
  SaveWebWizardEntries(store, WebWizardMode::SiteMapper, u"z", {}, settings);
  CWebScannerSettings read;
  // Saved as SiteMapper and read as SiteScanner: the two modes share their settings as well as
  // their history.
  LoadWebWizardSettings(store, WebWizardMode::SiteScanner, read);
  EXPECT_EQ(read.depth, 12);
}

TEST(WebWizardStoreTest, RememberedPasswordGoesToTheKeyringOnly) {
  FakeWebKeyring keyring;
  kvplatform::MemorySettingsStore store;
  CWebScannerSettings settings;
  settings.login = u"ann";
  settings.password = u"pw";
  // The flag is still off, so this call must leave the keyring untouched even though a login and a
  // password are set.
  KeepWebScannerPassword(keyring, settings);
  EXPECT_TRUE(keyring.kept.empty());
  settings.rememberPassword = true;
  KeepWebScannerPassword(keyring, settings);
  SaveWebWizardEntries(store, WebWizardMode::SiteMapper, u"http://x.org", {}, settings);
  ASSERT_EQ(keyring.kept.size(), 1u);
  const std::vector<uint8_t> stored = store.GetValue(kWebScannerKey, kWebSettingsValue)->bytes;
  // Looks for one byte and not for "pw", because text is stored with two bytes to a unit and the
  // two letters would never be adjacent.
  EXPECT_EQ(std::string(stored.begin(), stored.end()).find('p'), std::string::npos);
  CWebScannerSettings read;
  LoadWebWizardSettings(store, WebWizardMode::SiteMapper, read);
  EXPECT_EQ(read.password, u"");
  RecallWebScannerPassword(keyring, read);
  EXPECT_EQ(read.password, u"pw");
}

}  // namespace
}  // namespace kvwiz
