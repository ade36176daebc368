// The web wizards' first dialog through the dialog runner: the history and settings it shows,
// what OK writes, and the settings sheet's pages.
#include "wizards/dialogs/web_wizard_dialog.h"

#include <QComboBox>
#include <QTabBar>

#include <map>

#include <gtest/gtest.h>

#include "dialogs/base/control_text.h"
#include "dialogs/base/dialog_ids.h"
#include "formats/ftp/ftp_keyring.h"
#include "platform/memory_settings_store.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/dialogs/dialog_test_support.h"

namespace kvwiz {
namespace {

class WizardTestKeyring : public FtpPasswordKeeper {
 public:
  std::map<std::string, std::string> kept;
  FtpKeyringAnswer Store(const FtpKeyringEntry& entry, const std::string& password) override {
    kept[entry.user] = password;
    return FtpKeyringAnswer::Done;
  }
  // Searches with find, so that asking for an unknown user adds no empty password to the map that
  // the tests inspect.
  std::optional<std::string> Lookup(const FtpKeyringEntry& entry) override {
    const auto found = kept.find(entry.user);
    if (found == kept.end()) return std::nullopt;
    return found->second;
  }
};

QComboBox* WizardCombo(const QWidget& dialog, int32_t id) { return qobject_cast<QComboBox*>(ItemOf(dialog, id)); }

// Replaces the whole text at once, without key events. The assertion leaves only this helper: the
// callback that called it goes on.
void WizardType(const QWidget& dialog, const QString& text) {
  QComboBox* combo = WizardCombo(dialog, kWebWizardEntryId);
  ASSERT_NE(combo, nullptr);
  combo->setEditText(text);
}

// An item that is missing or is no button reads as unchecked, so only a true answer proves that
// the button exists.
bool WizardChecked(const QWidget& page, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(ItemOf(page, id));
  return button != nullptr && button->isChecked();
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty store and
// keyring.
class WebWizardDialogTest : public ::testing::Test {
 protected:
  DialogTestScope scope;
  kvplatform::MemorySettingsStore store;
  WizardTestKeyring keyring;
};

TEST_F(WebWizardDialogTest, FirstRunShowsTheDefaultsAndOkWritesTheEntry) {
  QString title, prompt, summary;
  // The callback runs inside DoModal, while the locals it captures by reference are still alive.
  // The texts are copied here because they have to be read from the open window.
  scope.runner.Queue([&](CKVDialogWindow& open) {
    title = open.windowTitle();
    prompt = QString::fromStdU16String(ReadItemText(*ItemOf(open, kWebWizardPromptId)));
    summary = QString::fromStdU16String(ReadItemText(*ItemOf(open, kWebWizardSummaryId)));
    Click(open, kIdOk);  // empty: stays open
    EXPECT_TRUE(open.isVisible());
    WizardType(open, QStringLiteral("http://127.0.0.1:8000/"));
    Click(open, kIdOk);
  });
  CWebWizardDlg dialog(WebWizardMode::SiteMapper, nullptr, store, keyring);
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(title, QStringLiteral("Web Site Mapper"));
  EXPECT_EQ(prompt, QStringLiteral("Enter URL:"));
  EXPECT_EQ(summary, QStringLiteral("Settings:\n\tDepth level: 3\n\tAnonymous logon\n\tDefault filter\n\tLayout: Flowchart"));
  EXPECT_EQ(dialog.GetEntered(), u"http://127.0.0.1:8000/");
  EXPECT_EQ(store.GetValue(kWebScannerKey, u"URL 1")->text, u"http://127.0.0.1:8000/");
  // With no login and no password the value has its smallest size: 4 bytes of depth, two 4-byte
  // text lengths and 40 fixed bytes, 52 in all.
  EXPECT_EQ(store.GetValue(kWebScannerKey, kWebSettingsValue)->bytes.size(), 52u);
}

TEST_F(WebWizardDialogTest, AnEntryFromTheHistoryMovesFirst) {
  // Seeds the history by hand. Its values are numbered from 1, not 0.
  store.SetValue(kWebScannerKey, u"URL 1", kvplatform::SettingValue::String(u"a"));
  store.SetValue(kWebScannerKey, u"URL 2", kvplatform::SettingValue::String(u"b"));
  store.SetValue(kWebScannerKey, u"URL 3", kvplatform::SettingValue::String(u"c"));
  int listed = 0;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    listed = WizardCombo(open, kWebWizardEntryId)->count();
    WizardType(open, QStringLiteral("b"));
    Click(open, kIdOk);
  });
  CWebWizardDlg dialog(WebWizardMode::SiteScanner, nullptr, store, keyring);
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(listed, 3);
  // The entry was made as SiteScanner and is read back as SiteMapper, because both modes keep one
  // history. "b" moves from second place to the front without being doubled, while "a" and "c"
  // keep their order.
  EXPECT_EQ(LoadWebWizardHistory(store, WebWizardMode::SiteMapper), (std::vector<std::u16string>{u"b", u"a", u"c"}));
}

TEST_F(WebWizardDialogTest, SettingsSheetLayoutTreeAndDepthClamp) {
  QString summary;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    WizardType(open, QStringLiteral("http://127.0.0.1/"));
    // The sheet opens inside this click and takes the second queued callback. The next line
    // therefore runs after the sheet has closed and reads the updated summary.
    Click(open, kWebWizardSettingsId);
    summary = QString::fromStdU16String(ReadItemText(*ItemOf(open, kWebWizardSummaryId)));
    Click(open, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    // The cast to a reference throws if the runner hands over some other dialog, which is how a
    // queue out of step would show here.
    auto& sheet = dynamic_cast<CKVPropertySheet&>(shown);
    ASSERT_EQ(sheet.GetPageCount(), 5);
    // Lies beyond the upper limit on purpose: 5000 has to come back as 1000 in both the settings
    // and the summary.
    TypeInto(*sheet.GetPage(0), kWebScanDepthId, QStringLiteral("5000"));
    TypeInto(*sheet.GetPage(0), kWebScanLoginId, QStringLiteral("ann"));
    TypeInto(*sheet.GetPage(0), kWebScanPasswordId, QStringLiteral("pw"));
    // Without this check the password would not be put in the keyring, and the login would be left
    // out of the stored value.
    Click(*sheet.GetPage(0), kWebScanRememberId);
    ASSERT_TRUE(sheet.SetActivePage(1));
    Click(*sheet.GetPage(1), kWebLayoutTreeId);
    EXPECT_FALSE(WizardChecked(*sheet.GetPage(1), kWebLayoutFlowchartId));
    Click(*sheet.GetPage(1), kWebLayoutTreeId);  // the one that is on stays on
    EXPECT_TRUE(WizardChecked(*sheet.GetPage(1), kWebLayoutTreeId));
    // Size varies is on by default, so one click turns it off, and the root scale is then
    // disabled.
    Click(*sheet.GetPage(1), kWebLayoutSizeVariesId);
    EXPECT_FALSE(ItemOf(*sheet.GetPage(1), kWebLayoutRootScaleId)->isEnabled());
    ASSERT_TRUE(sheet.SetActivePage(2));
    QWidget& types = *sheet.GetPage(2);
    // The HTML type is disabled whatever Generic says, while its neighbour is disabled only as
    // long as Generic is on. The checks after the click on Generic tell the two cases apart.
    EXPECT_FALSE(ItemOf(types, kWebTypeHtmlId)->isEnabled());
    EXPECT_FALSE(ItemOf(types, kWebTypeHtmlId + 1)->isEnabled());  // Generic is on
    Click(types, kWebTypeGenericId);
    EXPECT_TRUE(ItemOf(types, kWebTypeHtmlId + 1)->isEnabled());
    EXPECT_FALSE(ItemOf(types, kWebTypeHtmlId)->isEnabled());
    EXPECT_TRUE(WizardChecked(types, kWebTypeHtmlId));
    Click(shown, kIdOk);
  });
  CWebWizardDlg dialog(WebWizardMode::SiteMapper, nullptr, store, keyring);
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  CWebScannerSettings* settings = dialog.GetScannerSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->depth, 1000);
  EXPECT_EQ(settings->layout, 1);
  EXPECT_FALSE(settings->sizeVaries);
  // Turning Generic off costs exactly one flag, bit 27. The other filters stay set, including
  // those that were disabled while Generic was on.
  EXPECT_EQ(settings->filterFlags, kWebAllFilterFlags & ~(1u << 27));
  // The anonymous line is gone because a login was typed, and the filter counts as custom as soon
  // as one flag differs from the default.
  EXPECT_EQ(summary, QStringLiteral("Settings:\n\tDepth level: 1000\n\tCustom filter\n\tLayout: Tree"));
  // The password went to the keyring; the next run finds it there.
  EXPECT_EQ(keyring.kept["ann"], "pw");
  CWebScannerSettings stored;
  LoadWebWizardSettings(store, WebWizardMode::SiteMapper, stored);
  // The stored value carries the login but no password, so the password found by the next dialog
  // can only have come from the keyring.
  EXPECT_EQ(stored.password, u"");
  EXPECT_EQ(stored.login, u"ann");
  scope.runner.Queue([&](CKVDialogWindow& open) { Click(open, kIdCancel); });
  CWebWizardDlg again(WebWizardMode::SiteMapper, nullptr, store, keyring);
  EXPECT_EQ(again.DoModal(), kIdCancel);
  // The recall doesn't depend on OK: the dialog was cancelled and its settings still hold the
  // password looked up for "ann".
  EXPECT_EQ(again.GetScannerSettings()->password, u"pw");
}

TEST_F(WebWizardDialogTest, CancelledSheetChangesNothing) {
  scope.runner.Queue([&](CKVDialogWindow& open) {
    // Opens the sheet, which is cancelled by the second callback. The wizard itself is cancelled
    // after that.
    Click(open, kWebWizardSettingsId);
    Click(open, kIdCancel);
  });
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    auto& sheet = dynamic_cast<CKVPropertySheet&>(shown);
    EXPECT_EQ(sheet.GetPageCount(), 3);  // the scanner: Scan, Layout, Types
    TypeInto(*sheet.GetPage(0), kWebScanDepthId, QStringLiteral("9"));
    // Changing pages after typing checks that an edit on a page already left is dropped as well
    // when the sheet is cancelled.
    ASSERT_TRUE(sheet.SetActivePage(1));
    Click(shown, kIdCancel);
  });
  CWebWizardDlg dialog(WebWizardMode::SiteScanner, nullptr, store, keyring);
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(dialog.GetScannerSettings()->depth, 3);
  // Not even the key is created, so a cancelled run can't be mistaken for an earlier one with
  // empty values.
  EXPECT_FALSE(store.KeyExists(kWebScannerKey));
}

TEST_F(WebWizardDialogTest, BuilderAsksForAFolderAndBrowsesForAddresses) {
  QString prompt;
  // Starts as true so that the later check for false also proves that the callback ran.
  bool settingsShown = true;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    prompt = QString::fromStdU16String(ReadItemText(*ItemOf(open, kWebWizardPromptId)));
    // Has to be read while the dialog is open, since a child of a hidden window always reports
    // that it isn't visible.
    settingsShown = ItemOf(open, kWebWizardSettingsId)->isVisible();
    WizardType(open, QStringLiteral("/tmp/site"));
    Click(open, kIdOk);
  });
  CWebWizardDlg builder(WebWizardMode::SiteBuilder, nullptr, store, keyring);
  ASSERT_EQ(builder.DoModal(), kIdOk);
  EXPECT_EQ(prompt, QStringLiteral("Enter path to save:"));
  EXPECT_FALSE(settingsShown);
  EXPECT_EQ(store.GetValue(kWebBuilderKey, u"PATH 1")->text, u"/tmp/site");
  EXPECT_EQ(store.GetValue(kWebBuilderKey, kWebSettingsValue)->bytes.size(), 8u);

  std::vector<std::u16string> opened;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    // The entry is still empty here, so Browse opens the default search page. The second click,
    // with text in the entry, opens that text instead.
    Click(open, kWebWizardBrowseId);
    WizardType(open, QStringLiteral("http://x.example/"));
    Click(open, kWebWizardBrowseId);
    Click(open, kIdCancel);
  });
  CWebWizardDlg mapper(WebWizardMode::SiteMapper, nullptr, store, keyring);
  // Has to be set before DoModal, as the clicks on Browse happen inside it. It collects the
  // addresses in place of a browser.
  mapper.SetBrowserOpener([&](const std::u16string& address) { opened.push_back(address); });
  EXPECT_EQ(mapper.DoModal(), kIdCancel);
  EXPECT_EQ(opened, (std::vector<std::u16string>{std::u16string(kWebDefaultSearchPage), u"http://x.example/"}));
}

TEST_F(WebWizardDialogTest, FlagPagesKeepTheirForcedChecks) {
  CWebScannerSettings settings;
  // Starts from no flags at all, so whatever is checked on the pages without a click is forced by
  // the pages themselves.
  settings.filterFlags = 0;
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    auto& sheet = dynamic_cast<CKVPropertySheet&>(shown);
    ASSERT_TRUE(sheet.SetActivePage(3));
    QWidget& protocols = *sheet.GetPage(3);
    EXPECT_TRUE(WizardChecked(protocols, kWebProtocolHttpId));
    EXPECT_FALSE(ItemOf(protocols, kWebProtocolHttpId)->isEnabled());
    Click(protocols, kWebProtocolHttpId + 1);  // FTP
    ASSERT_TRUE(sheet.SetActivePage(4));
    QWidget& attributes = *sheet.GetPage(4);
    EXPECT_TRUE(WizardChecked(attributes, kWebAttributeHrefId));
    Click(attributes, 1147);  // ACTION
    Click(shown, kIdOk);
  });
  EXPECT_EQ(RunWebSettingsSheet(WebWizardMode::SiteMapper, settings, nullptr), kIdOk);
  // Four bits come out of zero, matching the two checks that were already on, HTTP and HREF, and
  // the two clicked, FTP and ACTION.
  EXPECT_EQ(settings.filterFlags, (1u << 5) | (1u << 6) | (1u << 0) | (1u << 3));

  CWebBuilderSettings builder;
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    auto& sheet = dynamic_cast<CKVPropertySheet&>(shown);
    ASSERT_EQ(sheet.GetPageCount(), 1);
    Click(*sheet.GetPage(0), 1148);  // Title off
    Click(shown, kIdOk);
  });
  EXPECT_EQ(RunWebSettingsSheet(WebWizardMode::SiteBuilder, builder, nullptr), kIdOk);
  // The click clears only bit 2: the default flags, 63, become 59.
  EXPECT_EQ(builder.templateFlags, kWebAllTemplateFlags & ~(1u << 2));
}

}  // namespace
}  // namespace kvwiz
