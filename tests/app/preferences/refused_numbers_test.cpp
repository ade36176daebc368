// A number (or a file name) the pages cannot take: OK and a change of page are refused with the
// field's message,
// the field keeps the focus, the sheet stays open and the record is untouched, not even by the
// page's other changes; once the value is put right, OK takes the whole page.
#include "app/preferences/page_advanced.h"
#include "app/preferences/page_save.h"
#include "app/preferences/page_view.h"
#include "app/preferences/setting_text_check.h"
#include "model/base/app_strings.h"
#include "tests/app/preferences/prefs_pages_fixture.h"

namespace {

constexpr char kZoomMessage[] = "The text size to zoom under must be a whole number of points from 0 to 999.";
constexpr char kGreekMessage[] = "The text size to greek under must be a whole number of points from 0 to 999.";
constexpr char kBackupMessage[] = "The time between automatic backups must be a whole number of minutes from 1 to 1440.";
constexpr char kFontSizeMessage[] = "Font Size must be an integer positive number.";

struct RefusedCase {
  std::string typed;
  int32_t page;
  int32_t field;
  std::string message;
  int32_t otherBox;  // a box of the same page the user also clicked
  const char* fixed;
  std::vector<std::string> changes;  // once fixed
};

using RefusedNumbersTest = PrefsPagesTest;

TEST_F(RefusedNumbersTest, ARefusedValueKeepsTheSheetOnItAndAppliesNothingOfThePage) {
  const std::vector<std::string> zoomed{"AppPrefsView/AutoZoomPoints=12", "AppPrefsView/UseAutoScroll=0"};
  const std::vector<std::string> greeked{"AppPrefsView/GreekPoints=3", "AppPrefsView/UseAutoScroll=0"};
  const std::vector<std::string> backed{"AppPrefsSave/BackupDelay=1440", "AppPrefsSave/XMLSaveWarn=0"};
  const std::vector<std::string> logged{"AppPrefsSave/LogFileName=/tmp/w.log", "AppPrefsSave/XMLSaveWarn=0"};
  const std::string tooLong = kvplatform::Utf16ToUtf8String(kSettingTextTooLongMessage);
  const std::vector<std::string> sized{"AppPrefsAdvanced/BasicFontSize=72", "AppPrefsAdvanced/EnableAutorun=1"};
  const RefusedCase cases[] = {
      {"2.5", kPrefsViewPage, kViewAutoZoomPoints, kZoomMessage, kViewAutoScroll, "12", zoomed},
      {"", kPrefsViewPage, kViewAutoZoomPoints, kZoomMessage, kViewAutoScroll, "12", zoomed},
      {"1000", kPrefsViewPage, kViewAutoZoomPoints, kZoomMessage, kViewAutoScroll, "12", zoomed},
      {"abc", kPrefsViewPage, kViewGreekPoints, kGreekMessage, kViewAutoScroll, "3", greeked},
      {"-1", kPrefsViewPage, kViewGreekPoints, kGreekMessage, kViewAutoScroll, "3", greeked},
      {"4pt", kPrefsViewPage, kViewGreekPoints, kGreekMessage, kViewAutoScroll, "3", greeked},
      {"0", kPrefsSavePage, kSaveBackupDelay, kBackupMessage, kSaveXmlSaveWarnings, "1440", backed},
      {"1441", kPrefsSavePage, kSaveBackupDelay, kBackupMessage, kSaveXmlSaveWarnings, "1440", backed},
      {"ten", kPrefsSavePage, kSaveBackupDelay, kBackupMessage, kSaveXmlSaveWarnings, "1440", backed},
      {"99999999999", kPrefsSavePage, kSaveBackupDelay, kBackupMessage, kSaveXmlSaveWarnings, "1440", backed},
      {"/" + std::string(127, 'x'), kPrefsSavePage, kSaveLogFileName, tooLong, kSaveXmlSaveWarnings, "/tmp/w.log",
       logged},
      {"0", kPrefsAdvancedPage, kAdvancedSizeList, kFontSizeMessage, kAdvancedAutoRun, "72", sized},
      {"1000", kPrefsAdvancedPage, kAdvancedSizeList, kFontSizeMessage, kAdvancedAutoRun, "72", sized},
      {"big", kPrefsAdvancedPage, kAdvancedSizeList, kFontSizeMessage, kAdvancedAutoRun, "72", sized},
      {"Point", kPrefsAdvancedPage, kAdvancedSizeList, kFontSizeMessage, kAdvancedAutoRun, "72", sized},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\" in " + std::to_string(c.field));
    messages.messages.clear();
    CKVPreferences record;
    const CKVPreferences before = record;
    ASSERT_EQ(RunSheet(record, c.page,
                       [&](CAppPrefsDlg& sheet) {
                         Click(sheet, c.otherBox);
                         Type(sheet, c.field, QString::fromStdString(c.typed));
                         ClickSheetButton(sheet, kIdOk);
                         EXPECT_FALSE(sheet.IsEnded());
                         EXPECT_EQ(messages.messages, std::vector<std::string>{c.message});
                         QWidget* field = Item(sheet, c.field);
                         ASSERT_NE(sheet.focusWidget(), nullptr);
                         EXPECT_TRUE(sheet.focusWidget() == field || field->isAncestorOf(sheet.focusWidget()));
                         EXPECT_EQ(Changes(before, record), std::vector<std::string>{});
                         // Nor may the user leave the page with it.
                         EXPECT_FALSE(sheet.SetActivePage(kPrefsDefaultPage));
                         EXPECT_EQ(sheet.GetActiveIndex(), c.page);

                         Type(sheet, c.field, c.fixed);
                         ClickSheetButton(sheet, kIdOk);
                       }),
              kIdOk);
    EXPECT_EQ(Changes(before, record), c.changes);
  }
}

}  // namespace
