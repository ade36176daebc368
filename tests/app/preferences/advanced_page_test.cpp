// The Advanced page: the two script permissions and the script editor's face and size, shown on
// the sample; the editor's three items follow "Allow editing"; a face this computer lacks and a
// size not in the list are kept as they are.
#include <QPlainTextEdit>

#include "app/preferences/page_advanced.h"
#include "tests/app/preferences/prefs_pages_fixture.h"

namespace {

using AdvancedPageTest = PrefsPagesTest;

// Opens the sheet on the Advanced page, plays a user's actions on it and compares the outcome.
// Widgets are looked at inside the script, while the sheet is open; the record is looked at after
// RunSheet returns the id of the button that closed it. Entries reads a combo box of the active
// page and gives an empty list when the id names no combo box there, so a missing item shows up as
// a failed comparison.
std::vector<std::string> Entries(const CKVPropertySheet& sheet, int32_t id) {
  std::vector<std::string> texts;
  if (auto* list = qobject_cast<QComboBox*>(FindDialogItem(sheet.GetActivePage(), id))) {
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i).toStdString());
  }
  return texts;
}

TEST_F(AdvancedPageTest, ShowsTheRecordOnTheListsAndTheSample) {
  CKVPreferences record;
  record.m_scriptFont = u"Lattice Mono";
  record.m_scriptFontSize = 12;
  const CKVPreferences before = record;
  ASSERT_EQ(RunSheet(record, kPrefsAdvancedPage, [](CAppPrefsDlg& sheet) {
              // Scripts never run by themselves until the user allows it.
              EXPECT_FALSE(Checked(sheet, kAdvancedAutoRun));
              EXPECT_TRUE(Checked(sheet, kAdvancedEditScripts));
              EXPECT_EQ(Entries(sheet, kAdvancedFontList), (std::vector<std::string>{"Lattice Mono", "Lattice Sans"}));
              EXPECT_EQ(Text(sheet, kAdvancedFontList), "Lattice Mono");
              // A listed size is worded "Point 12" both in the list and as the current text, while
              // a size outside the list shows as a bare number.
              EXPECT_EQ(Entries(sheet, kAdvancedSizeList),
                        (std::vector<std::string>{"Point 8", "Point 9", "Point 10", "Point 12", "Point 14", "Point 16",
                                                  "Point 18"}));
              EXPECT_EQ(Text(sheet, kAdvancedSizeList), "Point 12");
              const QPlainTextEdit* sample = sheet.GetAdvancedPage()->GetSample();
              // A fatal check leaves only this lambda, so a missing sample also skips the OK click
              // below and the result comparison around the run fails too.
              ASSERT_NE(sample, nullptr);
              EXPECT_FALSE(sample->toPlainText().isEmpty());
              EXPECT_EQ(sample->font().family(), "Lattice Mono");
              EXPECT_EQ(sample->font().pointSize(), 12);
              EXPECT_FALSE(sample->font().bold());
              ClickSheetButton(sheet, kIdOk);
            }),
            kIdOk);
  // Nothing was touched before OK, so a difference here would be a value the page altered merely
  // by being shown.
  EXPECT_EQ(Changes(before, record), std::vector<std::string>{});
}

TEST_F(AdvancedPageTest, EachOptionChangedReachesItsOwnStoredValue) {
  // Each case names the single stored entry its action may change, as section/key=value. List
  // positions count from 0: position 5 in 8, 9, 10, 12, 14, 16, 18 is 16. A typed "Point 14" is
  // stored as the number 14, like the chosen entry.
  const std::vector<PageChangeCase> cases = {
      {"automatic runs", [](CAppPrefsDlg& s) { Click(s, kAdvancedAutoRun); }, {"AppPrefsAdvanced/EnableAutorun=1"}},
      {"editing", [](CAppPrefsDlg& s) { Click(s, kAdvancedEditScripts); }, {"AppPrefsAdvanced/EnableEditor=0"}},
      {"face", [](CAppPrefsDlg& s) { Choose(s, kAdvancedFontList, 1); }, {"AppPrefsAdvanced/BasicFont=Lattice Sans"}},
      {"listed size", [](CAppPrefsDlg& s) { Choose(s, kAdvancedSizeList, 5); }, {"AppPrefsAdvanced/BasicFontSize=16"}},
      {"typed size", [](CAppPrefsDlg& s) { Type(s, kAdvancedSizeList, "11"); }, {"AppPrefsAdvanced/BasicFontSize=11"}},
      {"a listed size typed", [](CAppPrefsDlg& s) { Type(s, kAdvancedSizeList, "Point 14"); },
       {"AppPrefsAdvanced/BasicFontSize=14"}},
  };
  // The record is moved to a face the list offers, since the default face is not installed here;
  // choosing position 1 then goes from Lattice Mono to Lattice Sans.
  ExpectEachChangeAlone(kPrefsAdvancedPage, cases, [](CKVPreferences& record) { record.m_scriptFont = u"Lattice Mono"; });
}

TEST_F(AdvancedPageTest, TheSampleShowsTheFaceAndSizeChosen) {
  CKVPreferences record;
  record.m_scriptFont = u"Lattice Mono";
  ASSERT_EQ(RunSheet(record, kPrefsAdvancedPage,
                     [](CAppPrefsDlg& sheet) {
                       Choose(sheet, kAdvancedFontList, 1);
                       // Position 6 is the last of the seven sizes, 18. The sample has to follow
                       // at once, before any button is pressed.
                       Choose(sheet, kAdvancedSizeList, 6);
                       const QPlainTextEdit* sample = sheet.GetAdvancedPage()->GetSample();
                       EXPECT_EQ(sample->font().family(), "Lattice Sans");
                       EXPECT_EQ(sample->font().pointSize(), 18);
                       ClickSheetButton(sheet, kIdCancel);
                     }),
            kIdCancel);
  // The sheet was cancelled, so the face seen in the sample must not have reached the record.
  EXPECT_EQ(record.m_scriptFont, u"Lattice Mono");
}

TEST_F(AdvancedPageTest, TurningEditingOffDisablesTheEditorItemsAndKeepsTheirValues) {
  CKVPreferences record;
  record.m_scriptFont = u"Lattice Mono";
  record.m_scriptFontSize = 9;
  ASSERT_EQ(RunSheet(record, kPrefsAdvancedPage,
                     [](CAppPrefsDlg& sheet) {
                       // The unreadable size is typed first, while the list is still enabled; the
                       // next click turns the editor items off with that text in place.
                       Type(sheet, kAdvancedSizeList, "not a size");
                       Click(sheet, kAdvancedEditScripts);
                       EXPECT_FALSE(Enabled(sheet, kAdvancedFontList));
                       EXPECT_FALSE(Enabled(sheet, kAdvancedSizeList));
                       EXPECT_FALSE(sheet.GetAdvancedPage()->GetSample()->isEnabled());
                       ClickSheetButton(sheet, kIdOk);
                     }),
            kIdOk);
  EXPECT_EQ(record.m_scriptEditor, 0);
  // A disabled size list is neither checked nor read back, so OK succeeds without a message and
  // the stored 9 survives the bad text.
  EXPECT_EQ(record.m_scriptFontSize, 9);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(AdvancedPageTest, AFaceNotInstalledAndASizeNotListedAreKept) {
  CKVPreferences record;  // "Courier New", which the test's computer lacks
  record.m_scriptFontSize = 11;
  ASSERT_EQ(RunSheet(record, kPrefsAdvancedPage,
                     [](CAppPrefsDlg& sheet) {
                       EXPECT_EQ(Text(sheet, kAdvancedFontList), "Courier New [Missed!]");
                       EXPECT_EQ(Text(sheet, kAdvancedSizeList), "11");
                       ClickSheetButton(sheet, kIdOk);
                     }),
            kIdOk);
  // The "[Missed!]" mark belongs to the display only; written back with it, the stored name would
  // no longer be that of the font.
  EXPECT_EQ(record.m_scriptFont, u"Courier New");
  EXPECT_EQ(record.m_scriptFontSize, 11);
}

}  // namespace
