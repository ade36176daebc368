// Values go into a dialog's items when it opens and come back, checked, when the user presses OK;
// a failed check tells the user why and keeps the dialog open on the item at fault.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog.h"
#include "dialogs/base/dialog_ids.h"

namespace {

// Runs a small settings dialog through its whole life and checks what passes between its items and
// its members. A test queues an answer, a function that types and clicks, and then calls DoModal,
// which hands the shown dialog to that answer and returns the id it closed with. DoDataExchange
// serves both directions: it fills the items on opening and reads and checks them on OK. Two tests
// skip the modal run and call Create and UpdateData directly. Messages meant for the user land in
// the scope's message host, where the tests count them.
constexpr int32_t kStyleNameEdit = 1169;
constexpr int32_t kUndoDepthEdit = 1031;
constexpr int32_t kZoomEdit = 1040;
constexpr int32_t kSnapCheck = 1001;
// The second button of the group has the next id, 1011. The dialog's value is the place within the
// group, 0 or 1, not the id.
constexpr int32_t kFirstDirectionRadio = 1010;
constexpr int32_t kUnitCombo = 1302;

const std::u16string kStyleNameMissing = u"Please enter style name.";
// The blank at the end belongs to the text, as the tests compare the whole message.
const std::u16string kUndoDepthOutOfRange = u"Undo Depth must be between 1 and 1000 ";

// Returns a fresh copy on each call, so a test can take items out of its own without touching the
// others.
KVDialogTemplate SettingsTemplate() {
  KVDialogTemplate settings;
  settings.id = 489;
  settings.caption = u"Settings";
  settings.cx = 220;
  settings.cy = 140;
  settings.items = {
      {KVItemKind::kEdit, kStyleNameEdit, u"", 60, 5, 100, 12},
      {KVItemKind::kEdit, kUndoDepthEdit, u"", 60, 20, 40, 12},
      {KVItemKind::kEdit, kZoomEdit, u"", 60, 35, 40, 12},
      {KVItemKind::kCheckBox, kSnapCheck, u"Snap", 5, 50, 60, 10},
      {KVItemKind::kRadioButton, kFirstDirectionRadio, u"Across", 5, 65, 60, 10},
      {KVItemKind::kRadioButton, kFirstDirectionRadio + 1, u"Down", 70, 65, 60, 10},
      {KVItemKind::kDropList, kUnitCombo, u"", 5, 80, 100, 60},
      {KVItemKind::kDefPushButton, kIdOk, u"OK", 110, 120, 50, 14},
      {KVItemKind::kPushButton, kIdCancel, u"Cancel", 165, 120, 50, 14},
  };
  return settings;
}

// A settings dialog in the way the program's dialogs are written: members, the combo filled
// before the values are shown, the checks of its values in DoDataExchange.
class SettingsDialog : public CKVDialog {
 public:
  SettingsDialog() : CKVDialog(SettingsTemplate(), nullptr) {}

  // The member unit starts at 2, which can select Points only once all three entries are in the
  // list, so the base call that shows the values has to come last.
  bool OnInitDialog() override {
    auto* units = qobject_cast<QComboBox*>(GetDlgItem(kUnitCombo));
    units->addItems({QStringLiteral("Inches"), QStringLiteral("Millimeters"), QStringLiteral("Points")});
    return CKVDialog::OnInitDialog();
  }

  // Each check follows the line that exchanges its value, because it looks at the member: when
  // saving, styleName and undoDepth already hold what the user typed. The test for an empty name
  // asks IsSaving first, so that merely showing an empty name isn't a failure.
  void DoDataExchange(KVDataExchange& exchange) override {
    exchange.Text(kStyleNameEdit, styleName);
    if (exchange.IsSaving() && styleName.empty()) exchange.Fail(kStyleNameEdit, kStyleNameMissing);
    exchange.Int(kUndoDepthEdit, undoDepth);
    exchange.IntRange(kUndoDepthEdit, undoDepth, 1, 1000, kUndoDepthOutOfRange);
    exchange.Double(kZoomEdit, zoom);
    exchange.Check(kSnapCheck, snap);
    exchange.Radio(kFirstDirectionRadio, direction);
    exchange.ComboIndex(kUnitCombo, unit);
  }

  // The starting values are what the tests look for after a cancel, and they differ from
  // everything typed there. direction 1 is the second radio button and unit 2 the third entry.
  std::u16string styleName = u"Normal";
  int32_t undoDepth = 20;
  double zoom = 1.5;
  int32_t snap = 1;
  int32_t direction = 1;
  int32_t unit = 2;
};

class DataExchangeTest : public ::testing::Test {
 protected:
  // Made anew for each test and destroyed after the test's own dialogs, which are locals of the
  // test body, so the host and the runner outlast them.
  DialogTestScope scope;
};

TEST_F(DataExchangeTest, OpeningShowsTheValuesAndOkReadsBackWhatTheUserChanged) {
  SettingsDialog dialog;
  // Queued before DoModal, since that call doesn't return until the dialog has ended.
  scope.runner.Queue([](CKVDialogWindow& shown) {
    EXPECT_EQ(EditText(shown, kStyleNameEdit), QStringLiteral("Normal"));
    EXPECT_EQ(EditText(shown, kUndoDepthEdit), QStringLiteral("20"));
    EXPECT_EQ(EditText(shown, kZoomEdit), QStringLiteral("1.5"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(ItemOf(shown, kSnapCheck))->isChecked());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(ItemOf(shown, kFirstDirectionRadio + 1))->isChecked());
    EXPECT_EQ(qobject_cast<QComboBox*>(ItemOf(shown, kUnitCombo))->currentText(), QStringLiteral("Points"));

    TypeInto(shown, kStyleNameEdit, QStringLiteral("Heading"));
    TypeInto(shown, kUndoDepthEdit, QStringLiteral("250"));
    TypeInto(shown, kZoomEdit, QStringLiteral("0.75"));
    // The box starts checked, so one click clears it and snap comes back as 0.
    Click(shown, kSnapCheck);
    Click(shown, kFirstDirectionRadio);
    qobject_cast<QComboBox*>(ItemOf(shown, kUnitCombo))->setCurrentIndex(0);
    Click(shown, kIdOk);
  });

  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.styleName, u"Heading");
  EXPECT_EQ(dialog.undoDepth, 250);
  EXPECT_DOUBLE_EQ(dialog.zoom, 0.75);
  EXPECT_EQ(dialog.snap, 0);
  EXPECT_EQ(dialog.direction, 0);
  EXPECT_EQ(dialog.unit, 0);
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

TEST_F(DataExchangeTest, CancelClosesWithoutReadingTheItems) {
  SettingsDialog dialog;
  scope.runner.Queue([](CKVDialogWindow& shown) {
    // 999 lies within the allowed range, so only the cancel can explain that undoDepth is still
    // 20.
    TypeInto(shown, kUndoDepthEdit, QStringLiteral("999"));
    Click(shown, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(dialog.undoDepth, 20);
}

TEST_F(DataExchangeTest, NumbersAreReadTheWayTheDialogsAlwaysReadThem) {
  struct NumberTextCase {
    QString typed;
    int32_t undoDepth;
  };
  // Between them the texts cover a leading blank, a plus sign and both ends of the range, 1 and
  // 1000, which are allowed values.
  const NumberTextCase cases[] = {
      {QStringLiteral("12abc"), 12},  // digits stop at the first other character
      {QStringLiteral(" 1000"), 1000},
      {QStringLiteral("+7"), 7},
      {QStringLiteral("1"), 1},
  };
  for (const NumberTextCase& numberCase : cases) {
    SettingsDialog dialog;
    // Capturing by reference is fine here because DoModal runs the answer within the same pass of
    // the loop, while numberCase still exists.
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      TypeInto(shown, kUndoDepthEdit, numberCase.typed);
      Click(shown, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk) << numberCase.typed.toStdString();
    EXPECT_EQ(dialog.undoDepth, numberCase.undoDepth) << numberCase.typed.toStdString();
  }
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

TEST_F(DataExchangeTest, AFailedCheckTellsWhyAndKeepsTheDialogOpenOnTheItemAtFault) {
  struct FailedCheckCase {
    const char* what;
    QString styleName;
    QString undoDepth;
    std::u16string message;
    int32_t itemAtFault;
    QString correction;
  };
  // Every row ends with the name Body, either typed at once or as the correction, which is why one
  // check after the loop's dialog fits them all. Text without digits gets the same message as a
  // number out of range.
  const FailedCheckCase cases[] = {
      {"empty style name", QString(), QStringLiteral("20"), kStyleNameMissing, kStyleNameEdit,
       QStringLiteral("Body")},
      {"undo depth not a number", QStringLiteral("Body"), QStringLiteral("abc"), kUndoDepthOutOfRange,
       kUndoDepthEdit, QStringLiteral("5")},
      {"undo depth zero", QStringLiteral("Body"), QStringLiteral("0"), kUndoDepthOutOfRange, kUndoDepthEdit,
       QStringLiteral("5")},
      {"undo depth above the range", QStringLiteral("Body"), QStringLiteral("1001"), kUndoDepthOutOfRange,
       kUndoDepthEdit, QStringLiteral("5")},
      {"undo depth negative", QStringLiteral("Body"), QStringLiteral("-3"), kUndoDepthOutOfRange, kUndoDepthEdit,
       QStringLiteral("5")},
  };
  for (const FailedCheckCase& failed : cases) {
    SCOPED_TRACE(failed.what);
    // The host is shared by all the cases, so without this the count of one message would fail
    // from the second case on.
    scope.messageHost.messages.clear();
    SettingsDialog dialog;
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      TypeInto(shown, kStyleNameEdit, failed.styleName);
      TypeInto(shown, kUndoDepthEdit, failed.undoDepth);
      Click(shown, kIdOk);

      EXPECT_FALSE(shown.IsEnded());
      // A failed ASSERT leaves only this function, before messages[0] is read from an empty list.
      // The dialog then stays open, so DoModal doesn't return kIdOk and the outer check fails as
      // well.
      ASSERT_EQ(scope.messageHost.messages.size(), 1u);
      EXPECT_EQ(scope.messageHost.messages[0].text, failed.message);
      // Masks out the rest of the flags, so the comparison looks at the icon alone.
      EXPECT_EQ(scope.messageHost.messages[0].flags & 0xF0, kMessageIconInformation);
      auto* atFault = qobject_cast<QLineEdit*>(ItemOf(shown, failed.itemAtFault));
      EXPECT_TRUE(atFault->hasFocus());
      // With the whole text selected, the user can type straight over it. For the empty name both
      // sides are empty strings.
      EXPECT_EQ(atFault->selectedText(), atFault->text());

      // The user mends the value and the same OK closes the dialog.
      TypeInto(shown, failed.itemAtFault, failed.correction);
      Click(shown, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    // Still one message: the second OK passed without another.
    EXPECT_EQ(scope.messageHost.messages.size(), 1u);
    EXPECT_EQ(dialog.styleName, u"Body");
    // The first case keeps the 20 it typed, the others end with the corrected 5.
    EXPECT_GE(dialog.undoDepth, 1);
  }
}

TEST_F(DataExchangeTest, EnterPressesOkAndEscapeCancels) {
  SettingsDialog dialog;
  scope.runner.Queue([](CKVDialogWindow& shown) {
    TypeInto(shown, kUndoDepthEdit, QStringLiteral("30"));
    // The key goes to the edit that has the focus, not to the OK button, so it is the dialog that
    // has to turn it into an OK.
    QTest::keyClick(ItemOf(shown, kUndoDepthEdit), Qt::Key_Return);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.undoDepth, 30);

  SettingsDialog second;
  scope.runner.Queue([](CKVDialogWindow& shown) {
    TypeInto(shown, kUndoDepthEdit, QStringLiteral("40"));
    QTest::keyClick(ItemOf(shown, kUndoDepthEdit), Qt::Key_Escape);
  });
  EXPECT_EQ(second.DoModal(), kIdCancel);
  EXPECT_EQ(second.undoDepth, 20);
}

TEST_F(DataExchangeTest, NoValueShowsNoRadioCheckedAndReadsBackAsNone) {
  SettingsDialog dialog;
  dialog.Create(SettingsTemplate(), nullptr);
  ASSERT_TRUE(qobject_cast<QRadioButton*>(ItemOf(dialog, kFirstDirectionRadio + 1))->isChecked());
  // A value of -1 stands for no choice. Showing it must also clear the second button, which was
  // checked on opening.
  dialog.direction = -1;
  dialog.UpdateData(false);
  EXPECT_FALSE(qobject_cast<QRadioButton*>(ItemOf(dialog, kFirstDirectionRadio))->isChecked());
  EXPECT_FALSE(qobject_cast<QRadioButton*>(ItemOf(dialog, kFirstDirectionRadio + 1))->isChecked());
  // Set to a real choice first, so that the -1 found afterwards must have been read from the
  // buttons. An empty group isn't a failed check: UpdateData still returns true.
  dialog.direction = 0;
  EXPECT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.direction, -1);
}

TEST_F(DataExchangeTest, ItemsTheTemplateLacksLeaveTheirValuesAlone) {
  // A template shared by two dialogs: the second has no zoom edit and no unit combo.
  KVDialogTemplate reduced = SettingsTemplate();
  std::erase_if(reduced.items, [](const KVDialogItem& item) { return item.id == kZoomEdit || item.id == kUnitCombo; });
  class ReducedDialog : public SettingsDialog {
   public:
    // While this constructor runs, virtual calls already reach the overrides of ReducedDialog, so
    // its OnInitDialog is the one that counts during Create.
    explicit ReducedDialog(const KVDialogTemplate& reducedTemplate) { Create(reducedTemplate, nullptr); }
    // Goes past SettingsDialog's version, which would call addItems on a null pointer, as this
    // template has no unit combo.
    bool OnInitDialog() override { return CKVDialog::OnInitDialog(); }
  } dialog(reduced);
  // Neither value is the starting one (1.5 and 2), so a reset to those would be noticed.
  // DoDataExchange still names both missing items.
  dialog.zoom = 3.25;
  dialog.unit = 1;
  EXPECT_TRUE(dialog.UpdateData(true));
  EXPECT_DOUBLE_EQ(dialog.zoom, 3.25);
  EXPECT_EQ(dialog.unit, 1);
}

TEST_F(DataExchangeTest, ADialogTheAnswerLeavesOpenIsCancelledAndCounted) {
  SettingsDialog dialog;
  // This answer types but presses no button, and the second dialog below has no answer at all.
  // Both end as cancelled instead of waiting, and both count as unanswered.
  scope.runner.Queue([](CKVDialogWindow& shown) { TypeInto(shown, kUndoDepthEdit, QStringLiteral("77")); });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(dialog.undoDepth, 20);
  SettingsDialog unanswered;
  EXPECT_EQ(unanswered.DoModal(), kIdCancel);
  EXPECT_EQ(scope.runner.RunCount(), 2);
  EXPECT_EQ(scope.runner.UnansweredCount(), 2);
}

}  // namespace
