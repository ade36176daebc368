// The custom line weight: the dialog shows the weight it was given, OK gives back the whole number
// typed, and text that is no such number is refused with a message while the dialog stays open.
#include <gtest/gtest.h>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/objects/custom_line_weight_dialog.h"

namespace {

TEST(LineWeightTextTest, ReadsOnlyAWholeNumberOfZeroOrMore) {
  struct Case {
    const char16_t* text;
    bool read;
    int32_t weight;
  };
  const Case cases[] = {
      {u"6", true, 6},           {u"  40 ", true, 40},   {u"0", true, 0},
      {u"", false, 0},           {u"abc", false, 0},     {u"-3", false, 0},
      {u"12px", false, 0},       {u"1.5", false, 0},     {u"2147483647", true, 2147483647},
      {u"2147483648", false, 0}, {u"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    int32_t weight = -7;
    EXPECT_EQ(ReadLineWeightText(c.text, weight), c.read) << QString::fromStdU16String(c.text).toStdString();
    EXPECT_EQ(weight, c.read ? c.weight : -7) << "a refused text leaves the weight";
  }
}

TEST(CustomLineWeightDialogTest, ShowsTheWeightAndGivesBackTheOneTyped) {
  struct Case {
    const char* typed;
    int32_t weight;
  };
  for (const Case& c : {Case{"30", 30}, Case{" 0 ", 0}, Case{"500", kLargestCustomLineWeight}}) {
    SCOPED_TRACE(c.typed);
    DialogTestScope scope;
    CCustomLineWeightDialog dialog(12, nullptr);
    QString shown;
    scope.runner.Queue([&](CKVDialogWindow& open) {
      shown = EditText(open, kCustomLineWeightEditId);
      TypeInto(open, kCustomLineWeightEditId, QString::fromUtf8(c.typed));
      Click(open, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(shown, QStringLiteral("12"));
    EXPECT_EQ(dialog.GetWeight(), c.weight);
    EXPECT_TRUE(scope.messageHost.messages.empty());
  }
}

TEST(CustomLineWeightDialogTest, RefusesTextWithoutAWeightAndKeepsTheValue) {
  for (const QString& typed : {QStringLiteral("thick"), QString(), QStringLiteral("-4"), QStringLiteral("501"),
                               QStringLiteral("2147483647")}) {
    SCOPED_TRACE(typed.toStdString());
    DialogTestScope scope;
    CCustomLineWeightDialog dialog(8, nullptr);
    bool stayedOpen = false;
    scope.runner.Queue([&](CKVDialogWindow& open) {
      TypeInto(open, kCustomLineWeightEditId, typed);
      Click(open, kIdOk);
      stayedOpen = !open.IsEnded();
      Click(open, kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.GetWeight(), 8);
    ASSERT_EQ(scope.messageHost.messages.size(), 1u);
    EXPECT_EQ(scope.messageHost.messages[0].text, u"The number is not valid!");
  }
}

}  // namespace
