// The custom line weight: the dialog shows the weight it was given; OK gives back the number the
// text starts with, as atoi reads it (no check of its range), and Cancel keeps the weight.
#include <gtest/gtest.h>

#include <limits>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/objects/custom_line_weight_dialog.h"

namespace {

TEST(CustomLineWeightDialogTest, OkGivesTheNumberTheTextStartsWith) {
  struct Case {
    const char* typed;
    int32_t weight;
  };
  // Leading spaces and a sign are accepted, and reading stops at the first character that does not
  // fit, so "1.5" gives 1. Text without a leading number gives 0, and a number too large for 32
  // bits ends at the nearest limit.
  const Case cases[] = {
      {"30", 30},
      {"12ab", 12},
      {"", 0},
      {"thick", 0},
      {"  40 ", 40},
      {"+7", 7},
      {"-4", -4},
      {"1.5", 1},
      {"0", 0},
      {"99999999999999999999", std::numeric_limits<int32_t>::max()},
      {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    DialogTestScope scope;
    CCustomLineWeightDialog dialog(12, nullptr);
    QString shown;
    // Queued before DoModal, because DoModal returns only once the dialog has closed. The shown
    // text is copied before TypeInto overwrites it and is compared after the dialog has ended.
    scope.runner.Queue([&](CKVDialogWindow& open) {
      shown = EditText(open, kCustomLineWeightEditId);
      TypeInto(open, kCustomLineWeightEditId, QString::fromUtf8(c.typed));
      Click(open, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(shown, QStringLiteral("12"));
    EXPECT_EQ(dialog.GetWeight(), c.weight);
    EXPECT_TRUE(scope.messageHost.messages.empty()) << "no text is refused";
  }
}

// Each run types 25, which is none of the starting weights, so a weight taken over in spite of
// Cancel would show. Zero and a negative weight are displayed and kept like any other.
TEST(CustomLineWeightDialogTest, CancelKeepsTheWeightItCameWith) {
  for (const int32_t start : {8, 0, -3}) {
    SCOPED_TRACE(start);
    DialogTestScope scope;
    CCustomLineWeightDialog dialog(start, nullptr);
    QString shown;
    scope.runner.Queue([&](CKVDialogWindow& open) {
      shown = EditText(open, kCustomLineWeightEditId);
      TypeInto(open, kCustomLineWeightEditId, QStringLiteral("25"));
      Click(open, kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(shown, QString::number(start));
    EXPECT_EQ(dialog.GetWeight(), start);
  }
}

}  // namespace
