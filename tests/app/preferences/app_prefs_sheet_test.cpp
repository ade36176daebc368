// The Preferences sheet itself: its five pages in order with their tabs, the help of each page,
// no Apply button, Cancel leaving the record as it was, and pages never shown writing nothing.
#include <QTabBar>
#include <vector>

#include "app/preferences/page_advanced.h"
#include "app/preferences/page_default.h"
#include "app/preferences/page_paths.h"
#include "app/preferences/page_save.h"
#include "app/preferences/page_view.h"
#include "tests/app/preferences/prefs_sheet_fixture.h"

namespace {

// Opens the sheet on a chosen page over the fixture's record, acts on it and checks what reaches
// that record. A page is set up when it is first shown, and on OK only pages set up in that run
// write their values, while Cancel drops the edits of all of them. The page constants double as
// tab positions, so their values have to follow the order of the tabs.
TEST_F(PrefsSheetTest, FivePagesInTheirOrderEachWithItsOwnHelp) {
  struct Case {
    int32_t firstPage;
    std::u16string tab;
    int32_t helpId;
  };
  const Case cases[] = {
      {kPrefsDefaultPage, u"Default", 528}, {kPrefsPathsPage, u"Paths", 529},       {kPrefsViewPage, u"View", 18906},
      {kPrefsSavePage, u"Save", 18907},     {kPrefsAdvancedPage, u"Advanced", 18908},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstPage);
    RunSheet(c.firstPage, [&](CAppPrefsDlg& sheet) {
      EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Preferences"));
      const auto* tabs = sheet.findChild<QTabBar*>();
      ASSERT_NE(tabs, nullptr);
      ASSERT_EQ(tabs->count(), 5);
      EXPECT_EQ(tabs->currentIndex(), c.firstPage);
      EXPECT_EQ(tabs->tabText(c.firstPage).toStdU16String(), c.tab);
      EXPECT_EQ(sheet.GetHelpId(), c.helpId);
      // A button that was never made and one that is kept hidden both count as no Apply button.
      EXPECT_TRUE(sheet.GetApplyButton() == nullptr || !sheet.GetApplyButton()->isVisible());
    });
  }
  // This sheet is never run: its pages can be reached as soon as it is built, and each named
  // getter must give the same object as the page number.
  CAppPrefsDlg sheet(&record, 0, nullptr);
  EXPECT_EQ(sheet.GetPage(kPrefsDefaultPage), sheet.GetDefaultPage());
  EXPECT_EQ(sheet.GetPage(kPrefsPathsPage), sheet.GetPathsPage());
  EXPECT_EQ(sheet.GetPage(kPrefsViewPage), sheet.GetViewPage());
  EXPECT_EQ(sheet.GetPage(kPrefsSavePage), sheet.GetSavePage());
  EXPECT_EQ(sheet.GetPage(kPrefsAdvancedPage), sheet.GetAdvancedPage());
}

TEST_F(PrefsSheetTest, CancelAfterChangesOnTwoPagesLeavesTheRecordAsItWas) {
  // The snap edit is enabled only for a start with default settings, so the template start is
  // switched off before the sheet opens.
  record.m_useTemplate = 0;
  const CKVPreferences before = record;
  EXPECT_EQ(RunSheet(kPrefsDefaultPage,
                     [&](CAppPrefsDlg& sheet) {
                       Type(*sheet.GetDefaultPage(), kDefaultSnapEdit, u"40");
                       // Leaving a page checks its fields; 40 is an acceptable sensitivity, so the
                       // sheet lets the user move on to the second page.
                       ShowPage(sheet, kPrefsPathsPage);
                       Type(*sheet.GetPathsPage(), kPathsBrowserEdit, u"/usr/bin/browser");
                       PressCancel(sheet);
                     }),
            kIdCancel);
  EXPECT_EQ(record.m_snapSensitivity, before.m_snapSensitivity);
  EXPECT_EQ(record.m_browser, before.m_browser);
}

TEST_F(PrefsSheetTest, OpenedOnTheAdvancedPageTheDefaultPageWritesNothing) {
  // An angle unit the Default page would write back as radians.
  record.m_angleUnit = 7;
  record.m_customPageWidth = u"wide";
  EXPECT_EQ(RunSheet(kPrefsAdvancedPage, [&](CAppPrefsDlg& sheet) { PressOk(sheet); }), kIdOk);
  // Building a sheet without running it must leave the Default page not set up, which is what
  // keeps it from writing.
  EXPECT_FALSE(CAppPrefsDlg(&record, 0, nullptr).GetDefaultPage()->IsInitialised());
  EXPECT_EQ(record.m_angleUnit, 7);
  EXPECT_EQ(record.m_customPageWidth, u"wide");

  // Shown, it writes what it shows.
  EXPECT_EQ(RunSheet(kPrefsDefaultPage, [&](CAppPrefsDlg& sheet) { PressOk(sheet); }), kIdOk);
  // The list shows the unknown 7 as radians, and OK stores the unit shown, so the record changes
  // although the user touched nothing.
  EXPECT_EQ(record.m_angleUnit, 13);
}

}  // namespace
