// The script editor's line dialog: it shows the editor's line; OK gives a line of 1 or more.
#include <gtest/gtest.h>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/find/goto_line_dlg.h"

namespace {

TEST(GotoLineDialogTest, OkGivesTheTypedLineOrTheFirstLine) {
  struct Case {
    const char* typed;
    int32_t line;
  };
  const Case cases[] = {
      {"17", 17}, {"1", 1}, {"0", 1}, {"-5", 1}, {"lines", 1}, {"", 1}, {"42x", 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    DialogTestScope scope;
    QString label;
    QString shown;
    QString caption;
    scope.runner.Queue([&](CKVDialogWindow& open) {
      caption = open.windowTitle();
      label = ItemOf(open, kGotoLineLabelId)->property("text").toString();
      shown = EditText(open, kGotoLineEditId);
      TypeInto(open, kGotoLineEditId, QString::fromUtf8(c.typed));
      Click(open, kIdOk);
    });
    EXPECT_EQ(AskGotoLine(9, nullptr), c.line);
    EXPECT_EQ(caption, QStringLiteral("Line Number"));
    EXPECT_EQ(label, QStringLiteral("Go to line number:"));
    EXPECT_EQ(shown, QStringLiteral("9"));
  }
}

TEST(GotoLineDialogTest, CancelAsksForNoLine) {
  DialogTestScope scope;
  scope.runner.Queue([&](CKVDialogWindow& open) {
    TypeInto(open, kGotoLineEditId, QStringLiteral("30"));
    Click(open, kIdCancel);
  });
  // Zero can stand for Cancel because OK never returns less than 1. Neither the typed 30 nor the
  // initial 4 comes back.
  EXPECT_EQ(AskGotoLine(4, nullptr), 0);
}

}  // namespace
