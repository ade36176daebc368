// The Flash export options: the dialog shows the settings, stores them only on OK, and reads the
// delay as the number its text starts with, keeping the old one for text that gives none.
#include <QAbstractButton>
#include <QLineEdit>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/export/flash_export_dialog.h"
#include "formats/export/flash_export_params.h"

namespace {

// Runs the Flash export options dialog through scripted clicks and checks which of them reach the
// FlashExportParams it was built on. A test queues its callback before DoModal; the runner then
// hands the shown window to that callback, whose closing click on OK or Cancel ends the modal run.
// Params and dialog are new for each table row, while the runner and the message host in the
// fixture's scope serve the whole test.
class FlashExportDialogTest : public ::testing::Test {
 protected:
  DialogTestScope scope;
};

bool IsCheckedItem(const QWidget& dialog, int32_t id) {
  // The cast gives null for a widget that is not a button, and the null check turns that into "not
  // checked" instead of a crash.
  auto* button = qobject_cast<QAbstractButton*>(ItemOf(dialog, id));
  return button != nullptr && button->isChecked();
}

struct FlashShownCase {
  int32_t slideShow;
  int32_t delay;
  uint8_t navigation;
  int32_t checkedRadio;
  const char* delayText;
  bool delayEnabled;
};

TEST_F(FlashExportDialogTest, ShowsTheSettingsWithTheDelayOnlyForTheTimer) {
  const FlashShownCase cases[] = {
      {kFlashSlideShowNone, 5, 0, kFlashSlideNoneRadio, "5 sec", false},
      {kFlashSlideShowMouseClick, 7, 1, kFlashSlideMouseRadio, "7 sec", false},
      {kFlashSlideShowTimer, 12, 1, kFlashSlideTimerRadio, "12 sec", true},
  };
  for (const FlashShownCase& c : cases) {
    SCOPED_TRACE(c.delayText);
    FlashExportParams params;
    params.m_slideShow = c.slideShow;
    params.m_timeDelay = c.delay;
    params.m_useNavigationButtons = c.navigation;
    CFlashExportDlg dialog(params);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      EXPECT_TRUE(IsCheckedItem(shown, c.checkedRadio));
      EXPECT_EQ(EditText(shown, kFlashDelayEdit), QString::fromLatin1(c.delayText));
      EXPECT_EQ(ItemOf(shown, kFlashDelayEdit)->isEnabled(), c.delayEnabled);
      EXPECT_EQ(IsCheckedItem(shown, kFlashNavigationCheck), c.navigation != 0);
      // Choosing the timer opens the delay for typing; leaving it closes it again.
      Click(shown, kFlashSlideTimerRadio);
      EXPECT_TRUE(ItemOf(shown, kFlashDelayEdit)->isEnabled());
      // The clicks are the same for every row, so the enabling is tried from each starting choice.
      // They leave the mouse radio chosen, which differs from the "none" and timer rows and so
      // would show up in params if Cancel stored it.
      Click(shown, kFlashSlideMouseRadio);
      EXPECT_FALSE(ItemOf(shown, kFlashDelayEdit)->isEnabled());
      Click(shown, kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    // Cancel changes nothing.
    EXPECT_EQ(params.m_slideShow, c.slideShow);
    EXPECT_EQ(params.m_timeDelay, c.delay);
    EXPECT_EQ(params.m_useNavigationButtons, c.navigation);
  }
}

struct FlashStoredCase {
  const char* what;
  int32_t radio;
  const char* typed;
  int32_t slideShow;
  int32_t delay;
};

TEST_F(FlashExportDialogTest, OkStoresTheChoiceAndADelayOnlyWhenTheTextGivesOne) {
  const FlashStoredCase cases[] = {
      {"number with its unit", kFlashSlideTimerRadio, "12 sec", kFlashSlideShowTimer, 12},
      {"bare number", kFlashSlideTimerRadio, "3", kFlashSlideShowTimer, 3},
      {"no leading digits", kFlashSlideTimerRadio, "sec 4", kFlashSlideShowTimer, 9},
      {"zero", kFlashSlideTimerRadio, "0 sec", kFlashSlideShowTimer, 9},
      {"negative", kFlashSlideTimerRadio, "-3 sec", kFlashSlideShowTimer, 9},
      {"absurdly long", kFlashSlideTimerRadio, "99999999999 sec", kFlashSlideShowTimer, 9},
      {"mouse click", kFlashSlideMouseRadio, "9 sec", kFlashSlideShowMouseClick, 9},
      {"none", kFlashSlideNoneRadio, "9 sec", kFlashSlideShowNone, 9},
  };
  for (const FlashStoredCase& c : cases) {
    SCOPED_TRACE(c.what);
    FlashExportParams params;
    params.m_slideShow = kFlashSlideShowTimer;
    // The old delay of 9 marks the rows where the text gives no usable number: "sec 4" leaves 9,
    // not 4, and 99999999999 does not fit an int32_t, so 9 stays as well.
    params.m_timeDelay = 9;
    params.m_useNavigationButtons = 0;
    CFlashExportDlg dialog(params);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      // Typing comes before the radio click because the delay field is open only while the timer
      // is chosen, as it is at the start here.
      TypeInto(shown, kFlashDelayEdit, QString::fromLatin1(c.typed));
      Click(shown, c.radio);
      // The box starts unchecked from 0, so a single click makes OK store 1.
      Click(shown, kFlashNavigationCheck);
      Click(shown, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(params.m_slideShow, c.slideShow);
    EXPECT_EQ(params.m_timeDelay, c.delay);
    EXPECT_EQ(params.m_useNavigationButtons, 1);
  }
  // The scope outlives the loop, so this one check covers every row: unusable delay text is passed
  // over without a message.
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

}  // namespace
