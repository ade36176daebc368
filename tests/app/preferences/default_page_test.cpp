// The Default page as a user meets it: the record shown (a predefined paper's size in the chosen
// unit), the radios enabling what they rule, every field read back into the record on OK, and
// typed values the page cannot take refused with their message, the focus on the field and
// nothing of the page applied.
#include <QApplication>
#include <optional>
#include <set>
#include <vector>

#include "app/preferences/page_default.h"
#include "app/preferences/page_paths.h"
#include "app/preferences/setting_text_check.h"
#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "tests/app/preferences/prefs_sheet_fixture.h"

namespace {

// Fills the fixture's record, opens the sheet, plays clicks and typing, and compares the widgets
// while it is open and the record once it has closed. The radios decide which fields are enabled,
// and through that which fields OK checks. A value that does not read brings up one message and
// keeps the sheet open, and no page's changes are applied; when all is well the record takes the
// values. kRuledItems holds the items the radios switch, and an item left out of it would go
// unnoticed in the comparisons of enabled items.
const std::set<int32_t> kRuledItems = {kDefaultTemplateEdit,    kDefaultBrowseButton,    kDefaultUnitList,
                                       kDefaultAngleList,       kDefaultSnapEdit,        kDefaultPredefinedRadio,
                                       kDefaultPaperList,       kDefaultCustomRadio,     kDefaultCustomWidthEdit,
                                       kDefaultCustomHeightEdit};

// An item that is missing from the page counts as disabled, so a lost widget shows as a gap in the
// compared set.
std::set<int32_t> EnabledItems(const QWidget& page) {
  std::set<int32_t> enabled;
  for (const int32_t id : kRuledItems) {
    if (QWidget* item = FindDialogItem(&page, id); item != nullptr && item->isEnabled()) enabled.insert(id);
  }
  return enabled;
}

// A null combo box gives an empty text, which fails the comparison without stopping the run.
std::u16string ComboText(QComboBox* combo) { return combo != nullptr ? combo->currentText().toStdU16String() : u""; }

class DefaultPageTest : public PrefsSheetTest {
 protected:
  // The reference is good only while the sheet lives, so it is taken anew inside each script.
  static QWidget& Page(CAppPrefsDlg& sheet) { return *sheet.GetPage(kPrefsDefaultPage); }
};

TEST_F(DefaultPageTest, APredefinedPaperShowsItsSizeInTheChosenUnitAndAnUnknownAngleUnitAsRadians) {
  record.m_useTemplate = 0;
  record.m_measureUnit = kUnitInchesDecimal;
  record.m_angleUnit = 7;
  record.m_snapSensitivity = 12;
  record.m_pageSizeKind = 0;
  record.m_predefinedPageSize = CKVPreferences::kPageSizeA4;
  // The custom text differs from any side of A4, so the edits reveal whether they show the paper
  // or this stored value.
  record.m_customPageWidth = u"1 m";
  RunSheet(kPrefsDefaultPage, [&](CAppPrefsDlg& sheet) {
    const QWidget& page = Page(sheet);
    EXPECT_TRUE(Checked(page, kDefaultUseSettingsRadio));
    EXPECT_FALSE(Checked(page, kDefaultUseTemplateRadio));
    EXPECT_EQ(ComboText(Combo(page, kDefaultUnitList)), u"inches, decimal");
    EXPECT_EQ(Combo(page, kDefaultUnitList)->count(), 12);
    EXPECT_EQ(ComboText(Combo(page, kDefaultAngleList)), u"radians");
    EXPECT_EQ(Text(page, kDefaultSnapEdit), u"12");
    EXPECT_EQ(ComboText(Combo(page, kDefaultPaperList)), u"A4: 210 mm x 297 mm");
    EXPECT_EQ(Combo(page, kDefaultPaperList)->count(), 10);
    EXPECT_TRUE(Checked(page, kDefaultPredefinedRadio));
    // A4's sides in inches, not the stored custom text; the custom edits stay disabled.
    EXPECT_EQ(Text(page, kDefaultCustomWidthEdit), u"8.2677 in");
    // 297 mm / 25.4 = 11.69291, shown with four decimals; the width above is 210 / 25.4 = 8.26772
    // in the same way.
    EXPECT_EQ(Text(page, kDefaultCustomHeightEdit), u"11.6929 in");
    EXPECT_FALSE(Enabled(page, kDefaultCustomWidthEdit));
    EXPECT_FALSE(Enabled(page, kDefaultCustomHeightEdit));
    // Another paper or unit shows that paper in those terms.
    Choose(page, kDefaultPaperList, 6);
    // The unit constant is used as the list position, so the entries must stay in the order of the
    // unit values. The angle list has no such match: its position 1 stores kUnitDegrees.
    Choose(page, kDefaultUnitList, kUnitMillimeters);
    // The disabled edits follow both choices: paper 6 measures 297 mm by 420 mm, now shown in
    // millimetres.
    EXPECT_EQ(Text(page, kDefaultCustomWidthEdit), u"297 mm");
    EXPECT_EQ(Text(page, kDefaultCustomHeightEdit), u"420 mm");
  });
}

TEST_F(DefaultPageTest, EachRadioEnablesWhatItRules) {
  // These are enabled whenever default settings are chosen; the paper list or the two custom edits
  // join them depending on the size radio.
  const std::set<int32_t> settingsCommon = {kDefaultUnitList, kDefaultAngleList, kDefaultSnapEdit,
                                            kDefaultPredefinedRadio, kDefaultCustomRadio};
  // The set is taken by value, so adding to it leaves settingsCommon as it was for the next case.
  auto with = [](std::set<int32_t> ids, std::initializer_list<int32_t> more) {
    ids.insert(more);
    return ids;
  };
  struct Case {
    const char* what;
    uint8_t useTemplate;
    int32_t pageSizeKind;
    std::vector<int32_t> clicks;
    std::set<int32_t> enabled;
  };
  // Kind 0 is a listed paper and kind 3 a custom size. Under a template start the kind makes no
  // difference: both cases leave just the file edit and its button.
  const Case cases[] = {
      {"template start: only its file", 1, 0, {}, {kDefaultTemplateEdit, kDefaultBrowseButton}},
      {"template start over a custom size", 1, 3, {}, {kDefaultTemplateEdit, kDefaultBrowseButton}},
      {"default settings with a paper", 0, 0, {}, with(settingsCommon, {kDefaultPaperList})},
      {"default settings with a custom size", 0, 3, {},
       with(settingsCommon, {kDefaultCustomWidthEdit, kDefaultCustomHeightEdit})},
      {"switching to default settings", 1, 3, {kDefaultUseSettingsRadio},
       with(settingsCommon, {kDefaultCustomWidthEdit, kDefaultCustomHeightEdit})},
      {"switching back to the template", 0, 0, {kDefaultUseTemplateRadio}, {kDefaultTemplateEdit, kDefaultBrowseButton}},
      {"custom, then a paper again", 0, 0, {kDefaultCustomRadio, kDefaultPredefinedRadio},
       with(settingsCommon, {kDefaultPaperList})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record.m_useTemplate = c.useTemplate;
    record.m_pageSizeKind = c.pageSizeKind;
    RunSheet(kPrefsDefaultPage, [&](CAppPrefsDlg& sheet) {
      // Cases without clicks test the state the page opens in; the others test that switching a
      // radio gives the same result as opening with it set.
      for (const int32_t id : c.clicks) Click(Page(sheet), id);
      EXPECT_EQ(EnabledItems(Page(sheet)), c.enabled);
    });
  }
}

TEST_F(DefaultPageTest, EveryFieldTheUserChangesReachesTheRecordOnOk) {
  // The steps below rely on a template start: it leaves the template edit enabled for the first
  // typing and makes the click on the settings radio a real change.
  ASSERT_EQ(record.m_useTemplate, 1);
  EXPECT_EQ(RunSheet(kPrefsDefaultPage,
                     [&](CAppPrefsDlg& sheet) {
                       QWidget& page = Page(sheet);
                       // The path is typed before the start is switched, as the edit is disabled
                       // afterwards. It must be stored even though the template is no longer used.
                       Type(page, kDefaultTemplateEdit, u"/home/ann/Plans.kvt");
                       Click(page, kDefaultUseSettingsRadio);
                       Choose(page, kDefaultUnitList, kUnitCentimeters);
                       Choose(page, kDefaultAngleList, 1);
                       // The spaces around the number are ignored, and 20 is stored.
                       Type(page, kDefaultSnapEdit, u" 20 ");
                       // This click has to come before the two sides are typed, because their
                       // edits are disabled while a listed paper is chosen.
                       Click(page, kDefaultCustomRadio);
                       Type(page, kDefaultCustomWidthEdit, u"30");
                       Type(page, kDefaultCustomHeightEdit, u"400 mm");
                       PressOk(sheet);
                     }),
            kIdOk);
  EXPECT_EQ(record.m_useTemplate, 0);
  EXPECT_EQ(record.m_templateFile, u"/home/ann/Plans.kvt");
  EXPECT_EQ(record.m_measureUnit, kUnitCentimeters);
  EXPECT_EQ(record.m_angleUnit, kUnitDegrees);
  EXPECT_EQ(record.m_snapSensitivity, 20);
  EXPECT_EQ(record.m_pageSizeKind, 3);
  // A bare number is in the chosen unit; both sides are kept with their unit.
  EXPECT_EQ(record.m_customPageWidth, u"30 cm");
  // The typed 400 mm is turned into the chosen unit: 400 / 10 = 40 cm.
  EXPECT_EQ(record.m_customPageHeight, u"40 cm");
  EXPECT_TRUE(messages.messages.empty());

  // A paper chosen again.
  EXPECT_EQ(RunSheet(kPrefsDefaultPage,
                     [&](CAppPrefsDlg& sheet) {
                       // The second run opens on the record the first one left, with the custom
                       // size checked, so the paper list is disabled until this click.
                       Click(Page(sheet), kDefaultPredefinedRadio);
                       Choose(Page(sheet), kDefaultPaperList, 0);
                       PressOk(sheet);
                     }),
            kIdOk);
  EXPECT_EQ(record.m_pageSizeKind, 0);
  EXPECT_EQ(record.m_predefinedPageSize, 0);
  // The unit from the first run stays, since reopening the page and pressing OK must not reset
  // fields nobody touched.
  EXPECT_EQ(record.m_measureUnit, kUnitCentimeters);
}

// What the Default page writes, to see that a refusal applied none of it.
struct DefaultValues {
  uint8_t useTemplate;
  std::u16string templateFile;
  int32_t unit;
  int32_t angle;
  int32_t snap;
  int32_t kind;
  int32_t paper;
  std::u16string width;
  std::u16string height;
  // This one belongs to the Paths page; it is compared as well to see that a refusal on the
  // Default page holds back the other page's change.
  std::u16string documents;
  // The defaulted comparison covers each member, so a field added here takes part without further
  // code.
  bool operator==(const DefaultValues&) const = default;
};

// The values are matched to the members by position, so this order must follow the declaration;
// two swapped int32_t values would still compile.
DefaultValues ValuesOf(const CKVPreferences& p) {
  return {p.m_useTemplate, p.m_templateFile,    p.m_measureUnit,      p.m_angleUnit,
          p.m_snapSensitivity, p.m_pageSizeKind, p.m_predefinedPageSize, p.m_customPageWidth,
          p.m_customPageHeight, p.m_documentsFolder};
}

TEST_F(DefaultPageTest, ATypedValueThePageCannotTakeKeepsTheSheetOpenOnItAndAppliesNothing) {
  const std::u16string numberMessage = GetAppString(kAppStringNumberNotValid);
  struct Case {
    int32_t field;
    const char16_t* typed;
    std::u16string message;
  };
  // The sensitivity must be a whole number with nothing behind it, so "12px" and "2.5" fail, and
  // -1 and 101 are out of range. A page side must be greater than zero and carry either no unit or
  // a known one.
  const Case cases[] = {
      {kDefaultSnapEdit, u"abc", kSnapSensitivityMessage},  {kDefaultSnapEdit, u"12px", kSnapSensitivityMessage},
      {kDefaultSnapEdit, u"-1", kSnapSensitivityMessage},   {kDefaultSnapEdit, u"101", kSnapSensitivityMessage},
      {kDefaultSnapEdit, u"", kSnapSensitivityMessage},     {kDefaultSnapEdit, u"2.5", kSnapSensitivityMessage},
      {kDefaultCustomWidthEdit, u"wide", numberMessage},    {kDefaultCustomWidthEdit, u"0", numberMessage},
      {kDefaultCustomWidthEdit, u"-20 mm", numberMessage},  {kDefaultCustomHeightEdit, u"", numberMessage},
      {kDefaultCustomHeightEdit, u"12 furlongs", numberMessage},
  };
  // Default settings with a custom size enable the snap edit and both side edits, so each field in
  // the cases is one that OK checks.
  record.m_useTemplate = 0;
  record.m_pageSizeKind = 3;
  record.m_customPageWidth = u"100 mm";
  record.m_customPageHeight = u"200 mm";
  const DefaultValues before = ValuesOf(record);
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.typed).toStdString());
    // Cleared for each case, so the count of one below speaks of this refusal alone.
    messages.messages.clear();
    bool stayedOpen = false;
    bool focusedAndSelected = false;
    const int result = RunSheet(kPrefsPathsPage, [&](CAppPrefsDlg& sheet) {
      // Changes on another page and elsewhere on this one go with the refused value.
      Type(*sheet.GetPage(kPrefsPathsPage), kPathsDocumentsEdit, u"/srv/plans");
      ShowPage(sheet, kPrefsDefaultPage);
      QWidget& page = Page(sheet);
      Choose(page, kDefaultUnitList, kUnitInchesDecimal);
      // A good sensitivity goes in beside a bad page side, so a page that stored its fields one by
      // one before checking the sides would be caught.
      if (c.field != kDefaultSnapEdit) Type(page, kDefaultSnapEdit, u"30");
      Type(page, c.field, c.typed);
      PressOk(sheet);
      // The state is copied into locals while the script runs, as the sheet cannot be asked after
      // RunSheet returns.
      stayedOpen = sheet.isVisible() && sheet.GetActivePage() == &page;
      auto* edit = qobject_cast<QLineEdit*>(Item(page, c.field));
      // The refused text must be selected so that typing replaces it. For the cases with empty
      // text both sides are empty and only the focus is tested.
      focusedAndSelected = page.focusWidget() == edit && edit->selectedText() == edit->text();
    });
    // The script presses nothing after the refused OK, so a run that ends with kIdCancel shows
    // that OK did not close the sheet.
    EXPECT_EQ(result, kIdCancel);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focusedAndSelected);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], kvplatform::Utf16ToUtf8String(c.message));
    // The record must equal its state before the first case, which also gives the next case the
    // same start.
    EXPECT_TRUE(ValuesOf(record) == before);
  }
}

TEST_F(DefaultPageTest, ARefusedValueHoldsThePageUntilMendedAndThenCounts) {
  record.m_useTemplate = 0;
  EXPECT_EQ(RunSheet(kPrefsDefaultPage,
                     [&](CAppPrefsDlg& sheet) {
                       QWidget& page = Page(sheet);
                       Type(page, kDefaultSnapEdit, u"many");
                       // Changing pages checks the page being left just as OK does; the call
                       // returns false and the Default page stays active.
                       EXPECT_FALSE(sheet.SetActivePage(kPrefsPathsPage));
                       EXPECT_EQ(sheet.GetActivePage(), &page);
                       Type(page, kDefaultSnapEdit, u"7");
                       PressOk(sheet);
                     }),
            kIdOk);
  // The one message comes from the refused page change; the mended 7 passes without another.
  EXPECT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(record.m_snapSensitivity, 7);
}

TEST_F(DefaultPageTest, ATemplatePathTooLongForTheSettingsIsRefused) {
  record.m_useTemplate = 1;
  // The slash and 127 letters make 128 characters, a length the page refuses.
  const std::u16string tooLong = u"/" + std::u16string(127, u't');
  bool heldOnField = false;
  EXPECT_EQ(RunSheet(kPrefsDefaultPage,
                     [&](CAppPrefsDlg& sheet) {
                       Type(Page(sheet), kDefaultTemplateEdit, tooLong.c_str());
                       PressOk(sheet);
                       heldOnField = sheet.isVisible() && Page(sheet).focusWidget() == Item(Page(sheet), kDefaultTemplateEdit);
                     }),
            kIdCancel);
  EXPECT_TRUE(heldOnField);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0], kvplatform::Utf16ToUtf8String(kSettingTextTooLongMessage));
  // A newly built record supplies the expected value: the long path must not be stored, not even
  // cut short.
  EXPECT_EQ(record.m_templateFile, CKVPreferences().m_templateFile);
}

TEST_F(DefaultPageTest, FieldsTheUserCannotChangeNowNeverRefuseTheSheet) {
  // A template start with a stored size that does not read: the size is not the user's to mend.
  record.m_useTemplate = 1;
  record.m_pageSizeKind = 3;
  record.m_customPageWidth = u"wide";
  // A readable height stands beside the unreadable width, to see that neither text is touched.
  record.m_customPageHeight = u"250 mm";
  EXPECT_EQ(RunSheet(kPrefsDefaultPage, [&](CAppPrefsDlg& sheet) { PressOk(sheet); }), kIdOk);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(record.m_customPageWidth, u"wide");
  // Had the page read this side and written it again, the text could have come back in another
  // unit; a disabled size keeps its stored wording.
  EXPECT_EQ(record.m_customPageHeight, u"250 mm");
}

}  // namespace
