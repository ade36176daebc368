// The text formats' option dialogs: what they show from the stored options, what OK stores, and
// that Cancel and a distance that is no length store nothing.
#include <gtest/gtest.h>

#include <QComboBox>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/text/flow_format_dlg.h"
#include "dialogs/text/outline_export_dlg.h"
#include "dialogs/text/outline_import_dlg.h"
#include "model/base/length_units.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

namespace {

// Operates the flow data, outline import and outline export dialogs on an in-memory settings store
// and checks what is stored afterwards. Each test queues a callback before it calls the Ask
// function, because that call returns only when the dialog has closed. The callback reads the
// fields into locals, makes its choices and clicks a button. The Ask functions give options after
// an accepted OK and an empty optional after Cancel.
QComboBox* TextFormatCombo(const QWidget& dialog, int32_t id) { return qobject_cast<QComboBox*>(ItemOf(dialog, id)); }

// Picks the entry with the keyboard, as a user does on a focused list.
void ChooseTextFormatEntry(const QWidget& dialog, int32_t id, int index) {
  // The assertion below leaves only this helper; a caller carries on after it fails.
  QComboBox* combo = TextFormatCombo(dialog, id);
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  // Home makes entry 0 current whatever was selected before, so the number of Down presses equals
  // the index: 2 means Home, Down, Down.
  QTest::keyClick(combo, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
}

uint32_t StoredTextOption(const kvplatform::SettingsStore& store, const char16_t* section, const char16_t* name) {
  const auto value = store.GetValue(TextFormatSettingsKey(section), name);
  // A value that was never stored must not read as 0, which is a valid index and a valid switch
  // setting.
  return value ? value->dword : 0xDEADBEEF;
}

TEST(TextFormatDialogsTest, FlowDataDialogShowsEntryOneFirstAndStoresTheChosenIndexes) {
  DialogTestScope scope;
  kvplatform::MemorySettingsStore store;
  QStringList shown;
  QString caption;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    caption = open.windowTitle();
    for (int32_t id : {kFlowSeparatorCombo, kFlowDelimiterCombo, kFlowCommentCombo}) {
      shown << TextFormatCombo(open, id)->currentText();
    }
    ChooseTextFormatEntry(open, kFlowSeparatorCombo, 2);
    // The comment list is left alone on purpose, to show that OK stores its default too.
    ChooseTextFormatEntry(open, kFlowDelimiterCombo, 0);
    Click(open, kIdOk);
  });
  const std::optional<KVFlowFormatOptions> chosen = AskFlowFormatOptions(store, nullptr);
  EXPECT_EQ(caption, QStringLiteral("Flow Data Settings"));
  // These are the texts of entry 1 in each list, the choice shown when nothing has been stored.
  EXPECT_EQ(shown, (QStringList{";", "\"", "/"}));
  ASSERT_TRUE(chosen.has_value());
  // The store holds list indexes, not characters. FlowCharactersFromOptions translates them:
  // separator 2 is the tab, delimiter 0 the apostrophe, comment 1 the slash.
  EXPECT_EQ(StoredTextOption(store, u"ImportText", u"TextSeparator"), 2u);
  EXPECT_EQ(StoredTextOption(store, u"ImportText", u"DelimiterCharacter"), 0u);
  EXPECT_EQ(StoredTextOption(store, u"ImportText", u"CommentCharacter"), 1u);
  const KVFlowCharacters chars = FlowCharactersFromOptions(*chosen, {});
  EXPECT_EQ(chars.separator, u'\t');
  EXPECT_EQ(chars.delimiter, u'\'');
  EXPECT_EQ(chars.comment, u'/');

  // The next time the stored choices are shown; the tab entry reads "<tab>".
  QString separator;
  // Runs on the same store as before, so the dialog starts from the choices just saved.
  scope.runner.Queue([&](CKVDialogWindow& open) {
    separator = TextFormatCombo(open, kFlowSeparatorCombo)->currentText();
    ChooseTextFormatEntry(open, kFlowCommentCombo, 3);
    Click(open, kIdCancel);
  });
  EXPECT_FALSE(AskFlowFormatOptions(store, nullptr).has_value());
  EXPECT_EQ(separator, QStringLiteral("<tab>"));
  // Entry 3 was chosen before Cancel, so the 1 from the first run shows that nothing was written.
  EXPECT_EQ(StoredTextOption(store, u"ImportText", u"CommentCharacter"), 1u);
}

// A centimetre is 100 stored units. "2 cm" gives 200, "1.5" takes the centimetres passed in and
// gives 150, and "3.33 mm" is 33.3 units, stored as 33. The stored number in the two refused rows
// is not compared.
TEST(TextFormatDialogsTest, OutlineImportDialogStoresDistancesInModelUnits) {
  struct Case {
    const char* horizontal;
    bool closes;
    uint32_t stored;
  } cases[] = {{"2 cm", true, 200}, {"1.5", true, 150}, {"3.33 mm", true, 33}, {"wide", false, 100}, {"", false, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horizontal);
    DialogTestScope scope;
    kvplatform::MemorySettingsStore store;
    QString shown;
    bool stillOpen = false;
    scope.runner.Queue([&](CKVDialogWindow& open) {
      shown = EditText(open, kOutlineHorizontalEdit);
      TypeInto(open, kOutlineHorizontalEdit, QString::fromUtf8(c.horizontal));
      ChooseTextFormatEntry(open, kOutlineDirectionCombo, 3);
      Click(open, kOutlineDirectRadio);
      Click(open, kIdOk);
      stillOpen = open.isVisible();
      // A refused OK leaves the dialog open, and it has to be cancelled here for the Ask call to
      // return.
      if (stillOpen) Click(open, kIdCancel);
    });
    const auto chosen = AskOutlineImportOptions(store, kUnitCentimeters, nullptr);
    // The default of 100 units, written in the unit passed in.
    EXPECT_EQ(shown, QStringLiteral("1 cm"));
    EXPECT_EQ(chosen.has_value(), c.closes);
    EXPECT_EQ(stillOpen, !c.closes);
    if (c.closes) {
      EXPECT_EQ(StoredTextOption(store, u"ImportText", u"HorizontalDistance"), c.stored);
      // The vertical field was not touched, so its default is stored along with the changes.
      EXPECT_EQ(StoredTextOption(store, u"ImportText", u"VerticalDistance"), 100u);
      EXPECT_EQ(StoredTextOption(store, u"ImportText", u"Direction"), 3u);
      EXPECT_EQ(StoredTextOption(store, u"ImportText", u"SmartConnect"), 0u);
    } else {
      // Not even the key is created: the direction and the radio button chosen beside the bad
      // distance are dropped as well.
      EXPECT_FALSE(store.KeyExists(TextFormatSettingsKey(u"ImportText")));
      EXPECT_FALSE(scope.messageHost.messages.empty());
    }
  }
}

TEST(TextFormatDialogsTest, OutlineExportDialogShowsAndStoresItsChoices) {
  DialogTestScope scope;
  kvplatform::MemorySettingsStore store;
  // Each flag starts as the opposite of what is expected, so a callback that never ran fails the
  // test.
  bool tabChecked = false;
  bool linksChecked = false;
  bool numbersChecked = true;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    tabChecked = qobject_cast<QAbstractButton*>(ItemOf(open, kOutlineTabRadio))->isChecked();
    linksChecked = qobject_cast<QAbstractButton*>(ItemOf(open, kOutlineLinksCheck))->isChecked();
    numbersChecked = qobject_cast<QAbstractButton*>(ItemOf(open, kOutlineNumbersCheck))->isChecked();
    Click(open, kOutlineSpaceRadio);
    // A click toggles a check box: numbers go from off to on, and the result box from on to off.
    Click(open, kOutlineNumbersCheck);
    Click(open, kOutlineResultCheck);
    Click(open, kIdOk);
  });
  ASSERT_TRUE(AskOutlineExportOptions(store, nullptr).has_value());
  EXPECT_TRUE(tabChecked);
  EXPECT_TRUE(linksChecked);
  EXPECT_FALSE(numbersChecked);
  // Loaded from the store again, so the test covers what was written and not just what the call
  // returned. Links and notes were not clicked and stay on.
  const KVOutlineExportOptions stored = LoadOutlineExportOptions(store);
  EXPECT_TRUE(stored.useSpaces);
  EXPECT_TRUE(stored.useEnums);
  EXPECT_TRUE(stored.includeLinks);
  EXPECT_TRUE(stored.includeNotes);
  EXPECT_FALSE(stored.showResult);
  EXPECT_EQ(StoredTextOption(store, u"ExportText", u"UseSpaces"), 1u);
}

}  // namespace
