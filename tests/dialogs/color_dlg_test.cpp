// The colour dialog as a user drives it: numbers typed and refused, sliders, the scheme, the
// transparency, the custom section, the system chooser, OK and Cancel.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "color_test_support.h"
#include "dialogs/colors/system_color_dialog.h"

namespace {

class ColorDialogTest : public ColorDialogTestBase {};

constexpr uint32_t kRed = KV_COLOR::kRgb | 0x0000FF;


struct ColorTypedCase {
  const char* what;
  uint32_t start;
  int channel;
  const char* typed;
  uint32_t chosen;
};

TEST_F(ColorDialogTest, TypedNumbersSetTheColourAndItsSlider) {
  const ColorTypedCase cases[] = {
      {"red", Rgb(1, 2, 3), 0, "200", Rgb(200, 2, 3)},
      {"blue with blanks", Rgb(1, 2, 3), 2, " 7 ", Rgb(1, 2, 7)},
      {"green at its top", Rgb(1, 2, 3), 1, "255", Rgb(1, 255, 3)},
      {"cyan", Cmyk(10, 20, 30, 40), 0, "55", Cmyk(55, 20, 30, 40)},
      {"black at its top", Cmyk(10, 20, 30, 40), 3, "100", Cmyk(10, 20, 30, 100)},
      {"none bit kept", Rgb(1, 2, 3) | KV_COLOR::kNone, 0, "9", Rgb(9, 2, 3) | KV_COLOR::kNone},
  };
  for (const ColorTypedCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVColorDlg dialog{KV_COLOR(c.start)};
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      TypeInto(shown, kColorFirstEdit + c.channel, QString::fromLatin1(c.typed));
      EXPECT_EQ(SliderOf(shown, kColorFirstSlider + c.channel)->value(), QString::fromLatin1(c.typed).trimmed().toInt());
      EXPECT_EQ(EditText(shown, kColorIndexEdit), QStringLiteral("N/A"));
      Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.GetColor().GetWord(), c.chosen);
  }
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

struct ColorRefusedCase {
  const char* what;
  uint32_t start;
  int32_t field;
  const char* typed;
  const char* message;
  const char* kept;
};

TEST_F(ColorDialogTest, ANonNumberOrAValueOutOfRangeIsRefusedWithItsMessageAndTheOldValueStays) {
  const ColorRefusedCase cases[] = {
      {"letters in red", Rgb(10, 20, 30), kColorFirstEdit, "abc", "Enter a red value from 0 to 255.", "10"},
      {"digits then letters", Rgb(10, 20, 30), kColorFirstEdit + 1, "12x", "Enter a green value from 0 to 255.", "20"},
      {"blue too large", Rgb(10, 20, 30), kColorFirstEdit + 2, "256", "Enter a blue value from 0 to 255.", "30"},
      {"negative red", Rgb(10, 20, 30), kColorFirstEdit, "-1", "Enter a red value from 0 to 255.", "10"},
      {"empty", Rgb(10, 20, 30), kColorFirstEdit, "", "Enter a red value from 0 to 255.", "10"},
      {"huge", Rgb(10, 20, 30), kColorFirstEdit, "99999999999", "Enter a red value from 0 to 255.", "10"},
      {"cyan too large", Cmyk(1, 2, 3, 4), kColorFirstEdit, "101", "Enter a cyan value from 0 to 100 percent.", "1"},
      {"black not a number", Cmyk(1, 2, 3, 4), kColorFirstEdit + 3, "k", "Enter a black value from 0 to 100 percent.",
       "4"},
      {"transparency too large", Rgb(10, 20, 30), kColorTransparencyEdit, "101%",
       "Enter a transparency from 0 to 100 percent.", "  0%"},
      {"transparency not a number", Rgb(10, 20, 30), kColorTransparencyEdit, "half",
       "Enter a transparency from 0 to 100 percent.", "  0%"},
  };
  for (const ColorRefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    scope.messageHost.messages.clear();
    CKVColorDlg dialog{KV_COLOR(c.start)};
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      TypeInto(shown, c.field, QString::fromLatin1(c.typed));
      // Enter would press OK: the refusal keeps the dialog open instead.
      QTest::keyClick(ItemOf(shown, c.field), Qt::Key_Return);
      EXPECT_FALSE(shown.IsEnded());
      ASSERT_EQ(scope.messageHost.messages.size(), 1u);
      EXPECT_EQ(Utf16(scope.messageHost.messages[0].text), QString::fromLatin1(c.message));
      EXPECT_EQ(EditText(shown, c.field), QString::fromLatin1(c.kept));
      EXPECT_EQ(QApplication::focusWidget(), ItemOf(shown, c.field));
      QApplication::processEvents();
      Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.GetColor().GetWord(), c.start);
    EXPECT_EQ(dialog.GetColor().transparency, 0);
    EXPECT_EQ(scope.messageHost.messages.size(), 1u);
  }
}

TEST_F(ColorDialogTest, OkRefusesAFieldLeftWithANonNumberAndCancelDoesNot) {
  {
    CKVColorDlg dialog{KV_COLOR(Rgb(10, 20, 30))};
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      TypeInto(shown, kColorFirstEdit + 1, QStringLiteral("zz"));
      Click(shown, kIdOk);
      ASSERT_EQ(scope.messageHost.messages.size(), 1u);
      EXPECT_EQ(Utf16(scope.messageHost.messages[0].text), QStringLiteral("Enter a green value from 0 to 255."));
      EXPECT_EQ(EditText(shown, kColorFirstEdit + 1), QStringLiteral("20"));
      QApplication::processEvents();
      if (!shown.IsEnded()) Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.GetColor().GetWord(), Rgb(10, 20, 30));
  }
  scope.messageHost.messages.clear();
  CKVColorDlg dialog{KV_COLOR(Rgb(10, 20, 30))};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    TypeInto(shown, kColorFirstEdit, QStringLiteral("40"));
    TypeInto(shown, kColorFirstEdit + 1, QStringLiteral("zz"));
    Click(shown, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

TEST_F(ColorDialogTest, SlidersSetTheColourAndTheirNumbers) {
  CKVColorDlg dialog{KV_COLOR(Rgb(10, 20, 30))};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    QSlider* green = SliderOf(shown, kColorFirstSlider + 1);
    green->setFocus();
    QTest::keyClick(green, Qt::Key_Right);
    QTest::keyClick(green, Qt::Key_End);
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"10", "255", "30"}));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetColor().GetWord(), Rgb(10, 255, 30));
}

TEST_F(ColorDialogTest, SchemeChangesConvertTheColourAndKeepItsNoColourBit) {
  CKVColorDlg dialog{KV_COLOR(kRed | KV_COLOR::kNone)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    EXPECT_EQ(SchemeShown(shown), 0);
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"255", "0", "0"}));
    ChooseScheme(shown, 1);
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"0", "100", "100", "0"}));
    EXPECT_EQ(ColorDialogOf(shown).GetCurrentColor().GetWord(), Cmyk(0, 100, 100, 0) | KV_COLOR::kNone);
    // The way back truncates 100 x 2.55.
    ChooseScheme(shown, 0);
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"255", "1", "1"}));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetColor().GetWord(), Rgb(255, 1, 1) | KV_COLOR::kNone);
}

TEST_F(ColorDialogTest, APaletteColourShowsItsIndexAndItsEntrysChannels) {
  SetEntry(7, Cmyk(5, 6, 7, 8));
  CKVColorDlg dialog{KV_COLOR(7)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    EXPECT_EQ(EditText(shown, kColorIndexEdit), QStringLiteral("7"));
    EXPECT_EQ(SchemeShown(shown), 1);
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"5", "6", "7", "8"}));
    // An edited channel makes the colour direct.
    TypeInto(shown, kColorFirstEdit + 3, QStringLiteral("9"));
    EXPECT_EQ(EditText(shown, kColorIndexEdit), QStringLiteral("N/A"));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetColor().GetWord(), Cmyk(5, 6, 7, 9));
  EXPECT_EQ(dialog.GetOldRGB(), KV_COLOR(Cmyk(5, 6, 7, 8)).ToRGB(nullptr));
}

TEST_F(ColorDialogTest, TransparencyComesFromTheColourAndGoesBackByTypingOrTheSlider) {
  KV_COLOR_WA start(kRed);
  start.transparency = 25;
  CKVColorDlg typed(start);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    EXPECT_EQ(SliderOf(shown, kColorTransparencySlider)->value(), 25);
    EXPECT_EQ(EditText(shown, kColorTransparencyEdit), QStringLiteral(" 25%"));
    TypeInto(shown, kColorTransparencyEdit, QStringLiteral("60%"));
    EXPECT_EQ(SliderOf(shown, kColorTransparencySlider)->value(), 60);
    Click(shown, kIdOk);
  });
  ASSERT_EQ(typed.DoModal(), kIdOk);
  EXPECT_EQ(typed.GetColor().transparency, 60);
  EXPECT_EQ(typed.GetColor().GetWord(), kRed);

  // A plain colour starts opaque; the slider moves the number with it.
  CKVColorDlg moved{KV_COLOR(kRed)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    QSlider* slider = SliderOf(shown, kColorTransparencySlider);
    EXPECT_EQ(slider->value(), 0);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(EditText(shown, kColorTransparencyEdit), QStringLiteral("100%"));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(moved.DoModal(), kIdOk);
  EXPECT_EQ(moved.GetColor().transparency, 100);
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

TEST_F(ColorDialogTest, CancelLeavesTheGivenColour) {
  CKVColorDlg dialog{KV_COLOR(Rgb(1, 2, 3))};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    TypeInto(shown, kColorFirstEdit, QStringLiteral("99"));
    Click(shown, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
}

TEST_F(ColorDialogTest, TheCustomSectionComesAndGoesAndIsRememberedForTheNextOpening) {
  SetColorDialogCustomShown(false);
  int hiddenHeight = 0;
  int shownHeight = 0;
  CKVColorDlg first{KV_COLOR(kRed)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    hiddenHeight = shown.height();
    EXPECT_FALSE(ItemOf(shown, kColorFirstSlider)->isVisibleTo(&shown));
    EXPECT_FALSE(ItemOf(shown, kColorHueStrip)->isVisibleTo(&shown));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(ItemOf(shown, kColorCustomButton))->text(),
              QStringLiteral("Show custom color"));
    // The buttons stay inside the smaller dialog.
    EXPECT_LE(ItemOf(shown, kIdOk)->geometry().bottom(), shown.height());
    Click(shown, kColorCustomButton);
    shownHeight = shown.height();
    EXPECT_TRUE(ItemOf(shown, kColorFirstSlider)->isVisibleTo(&shown));
    EXPECT_TRUE(ItemOf(shown, kColorHueStrip)->isVisibleTo(&shown));
    EXPECT_FALSE(ItemOf(shown, kColorFirstSlider + 3)->isVisibleTo(&shown));  // RGB has three channels
    EXPECT_EQ(qobject_cast<QAbstractButton*>(ItemOf(shown, kColorCustomButton))->text(),
              QStringLiteral("Hide custom color"));
    EXPECT_GT(ItemOf(shown, kIdOk)->geometry().top(), ItemOf(shown, kColorSystemButton)->geometry().bottom());
    Click(shown, kIdOk);
  });
  ASSERT_EQ(first.DoModal(), kIdOk);
  EXPECT_EQ(shownHeight - hiddenHeight, CustomSectionHeight(first));

  CKVColorDlg second{KV_COLOR(kRed)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    EXPECT_EQ(shown.height(), shownHeight);
    EXPECT_TRUE(ItemOf(shown, kColorFirstSlider)->isVisibleTo(&shown));
    Click(shown, kIdCancel);
  });
  second.DoModal();
}

// Answers the system chooser: picks the colour and presses its OK, or presses Cancel.
KVAnsweringDialogRunner::Answer SystemChooserAnswer(QColor colour, bool ok, QColor* startedAt) {
  return [=](CKVDialogWindow& shown) {
    QColorDialog* chooser = dynamic_cast<CKVSystemColorDialog&>(shown).GetColorDialog();
    ASSERT_NE(chooser, nullptr);
    *startedAt = chooser->currentColor();
    chooser->setCurrentColor(colour);
    auto* buttons = chooser->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
  };
}

TEST_F(ColorDialogTest, TheSystemChooserGivesAnRgbColourKeepingTheNoColourBitAndItsCancelChangesNothing) {
  QColor startedAt;
  CKVColorDlg dialog{KV_COLOR(Cmyk(0, 100, 100, 0) | KV_COLOR::kNone)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    scope.runner.Queue(SystemChooserAnswer(QColor(12, 34, 56), false, &startedAt));
    Click(shown, kColorSystemButton);
    EXPECT_EQ(ColorDialogOf(shown).GetCurrentColor().GetWord(), Cmyk(0, 100, 100, 0) | KV_COLOR::kNone);
    const COLORREF screen = KV_COLOR(Cmyk(0, 100, 100, 0)).ToRGB(nullptr);
    EXPECT_EQ(startedAt, QColor(screen & 0xFF, (screen >> 8) & 0xFF, (screen >> 16) & 0xFF));
    scope.runner.Queue(SystemChooserAnswer(QColor(12, 34, 56), true, &startedAt));
    Click(shown, kColorSystemButton);
    EXPECT_EQ(SchemeShown(shown), 0);
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"12", "34", "56"}));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetColor().GetWord(), Rgb(12, 34, 56) | KV_COLOR::kNone);
}

}  // namespace
