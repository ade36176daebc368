// The colours dialog as a user meets it: picks on either page, what OK hands back, what Cancel
// leaves alone, numbers typed into the custom page and the ones it refuses.
#include <functional>
#include <string>
#include <vector>

#include <QColorDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>

#include "model/base/color/color_palette.h"
#include "toolkit/colors/color_bar_host.h"
#include "toolkit/colors/color_dialog.h"
#include "toolkit/colors/color_model.h"
#include "toolkit/colors/color_pages.h"
#include "toolkit/colors/color_picker_ctrl.h"
#include "toolkit/controls/property_sheet_ctrl.h"
#include "toolkit/controls/up_down_ctrl.h"
#include "toolkit/global_data.h"
#include "toolkit/modal_runner.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

using Page2 = CColorPage2;

// Fixture that plays the user of a modal dialog. DoModal does not return until the dialog ends, so
// what the user does is queued on m_runner beforehand and runs while DoModal is waiting. Results
// that the assertions need afterwards are carried out through captured references.
class ColorDialogTest : public ToolkitTest {
 protected:
  // What a colour bar does with the dialog: the caller's colour changes only on OK.
  // `messages` message boxes the user is shown meanwhile are read and closed with OK.
  int Choose(COLORREF& colour, std::function<void(CKVSColorDialog&)> user, int messageBoxes = 0) {
    // Queued before the dialog exists, because the runner hands it over once DoModal starts. The
    // static_cast is unchecked, so Choose suits tests where the first modal window is the
    // toolkit's own dialog; the low-colour test below queues its own step instead.
    m_runner.Queue([user](QDialog& dialog) { user(static_cast<CKVSColorDialog&>(dialog)); });
    // These answers go in behind the user's step. A warning raised while that step is typing opens
    // a nested modal run, which takes the next answer in the queue.
    ExpectMessages(messageBoxes);
    CKVSColorDialog dialog(colour);
    const int result = dialog.DoModal();
    if (result == kKVSIdOk) colour = dialog.GetColor();
    return result;
  }
  void ExpectMessages(int count) {
    for (int i = 0; i < count; ++i) {
      m_runner.Queue([this](QDialog& box) {
        // The text is copied out before accept, while the box is still open. The cast holds
        // because these answers are queued for message boxes alone.
        messages.push_back(static_cast<QMessageBox&>(box).text().toStdString());
        box.accept();
      });
    }
  }
  // Goes through a real click on the tab, so the page being left gets its chance to object. The
  // ASSERT returns from this helper and not from the test, so a failed switch is recorded and the
  // caller's next steps still run.
  static void ShowPage(CKVSColorDialog& dialog, int index) {
    QTabBar* tabs = dialog.Sheet()->GetTabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(dialog.Sheet()->GetActiveIndex(), index);
  }
  // Selecting the old text first makes the first key replace it. The keys then arrive one by one:
  // "250" passes through "2" and "25", and the field reacts to each of them.
  static void Type(QLineEdit* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
  }
  static void PressOk(CKVSColorDialog& dialog) { QTest::mouseClick(dialog.OkButton(), Qt::LeftButton); }
  static std::string FieldText(CKVSColorDialog& dialog, uint32_t id) {
    return dialog.CustomPage()->Field(id)->text().toStdString();
  }
  // The centre of the first cell of the colour.
  static QPoint CellOf(CKVSColorPickerCtrl& picker, COLORREF colour) {
    // Several cells may share a colour, and the first match is taken. The centre is in the
    // picker's own coordinates, ready for a mouse event sent to that picker.
    for (const CKVSColorCell& cell : picker.Cells()) {
      if (cell.color == colour) return QPoint(cell.centre.x, cell.centre.y);
    }
    // The failure is recorded without stopping the test. The null point returned then makes QTest
    // click the middle of the widget, so later mismatches in the same test are a consequence of
    // this one.
    ADD_FAILURE() << "no cell of colour " << std::hex << colour;
    return {};
  }

  CKVSAnsweringModalRunner m_runner;
  // Declared after m_runner because it is built from it; members are destroyed in reverse order,
  // so the scope ends while the runner still exists.
  CKVSModalRunnerScope m_scope{m_runner};
  std::vector<std::string> messages;
};

// The toolkit's warnings carry the program's name once it gave one, not Qt's short one.
TEST_F(ColorDialogTest, WarningsAreTitledWithTheProgramsCaption) {
  struct CaptionCase {
    std::u16string caption;
    QString title;
  };
  // An empty caption falls back to the application's name; a caption that has been set replaces
  // it.
  const CaptionCase cases[] = {
      {u"", QCoreApplication::applicationName()},
      {u"Kalvenstrom Wirelattice", QStringLiteral("Kalvenstrom Wirelattice")},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    ToolkitContext().messageCaption = c.caption;
    QString shown;
    // Queued ahead of the call below, since KVSMessageBox returns after the box has been answered.
    // The title must be read inside this step, while the box is alive.
    m_runner.Queue([&shown](QDialog& box) {
      shown = box.windowTitle();
      box.accept();
    });
    KVSMessageBox(nullptr, u"Out of range.");
    EXPECT_EQ(shown, c.title);
  }
}

TEST_F(ColorDialogTest, OpensOnTheCallersColourInThePreviewAndTheCustomFields) {
  COLORREF colour = MakeColorRef(255, 0, 0);
  Choose(colour, [](CKVSColorDialog& dialog) {
    EXPECT_EQ(dialog.Preview()->GetColor(), MakeColorRef(255, 0, 0));
    EXPECT_EQ(dialog.Preview()->GetSecondColor(), MakeColorRef(255, 0, 0));
    BarRecordingPort port;
    dialog.Preview()->DrawItem(port);
    // The recorder writes a colour as its COLORREF in hexadecimal, blue byte first, so pure red
    // reads 0000FF. Two such fills are wanted because the new and the current colour are equal at
    // opening.
    EXPECT_EQ(port.With("Fill 0000FF").size(), 2u) << "both halves show red";
    ShowPage(dialog, 1);
    EXPECT_EQ(FieldText(dialog, Page2::kRedId), "255");
    EXPECT_EQ(FieldText(dialog, Page2::kGreenId), "0");
    EXPECT_EQ(FieldText(dialog, Page2::kBlueId), "0");
    EXPECT_EQ(FieldText(dialog, Page2::kHueId), "0");
    EXPECT_EQ(FieldText(dialog, Page2::kSaturationId), "255");
    // Pure red has a luminance halfway between its largest part, 1, and its smallest, 0. That 0.5
    // is 127.5 on the field's scale and shows as 128.
    EXPECT_EQ(FieldText(dialog, Page2::kLuminanceId), "128");
    PressOk(dialog);
  });
  EXPECT_EQ(colour, MakeColorRef(255, 0, 0));
}

TEST_F(ColorDialogTest, AHexagonPickedOnTheStandardPageComesBackOnOk) {
  COLORREF colour = MakeColorRef(255, 0, 0);
  COLORREF offered = 0;
  // The starting red and the picked colour are kept in separate variables: Choose writes colour
  // after the dialog has closed, so inside the step the pick is known by offered alone.
  const int result = Choose(colour, [&](CKVSColorDialog& dialog) {
    CKVSColorPickerCtrl& hexagons = dialog.StandardPage()->Hexagons();
    const CKVSColorCell cell = hexagons.Cells()[5];
    offered = cell.color;
    QTest::mouseClick(&hexagons, Qt::LeftButton, {}, QPoint(cell.centre.x, cell.centre.y));
    EXPECT_EQ(dialog.Preview()->GetColor(), offered);
    EXPECT_EQ(dialog.Preview()->GetSecondColor(), MakeColorRef(255, 0, 0)) << "the current colour stays";
    // The custom page follows the pick.
    ShowPage(dialog, 1);
    EXPECT_EQ(FieldText(dialog, Page2::kRedId), std::to_string(RedOf(offered)));
    EXPECT_EQ(FieldText(dialog, Page2::kBlueId), std::to_string(BlueOf(offered)));
    PressOk(dialog);
  });
  EXPECT_EQ(result, kKVSIdOk);
  EXPECT_EQ(colour, offered);
}

TEST_F(ColorDialogTest, ADoubleClickedCellEndsTheDialogWithItsColour) {
  COLORREF colour = 0;
  COLORREF offered = 0;
  const int result = Choose(colour, [&](CKVSColorDialog& dialog) {
    CKVSColorPickerCtrl& hexagons = dialog.StandardPage()->Hexagons();
    const CKVSColorCell cell = hexagons.Cells()[20];
    offered = cell.color;
    // No OK press follows. The double click itself has to end the modal run with kKVSIdOk,
    // otherwise the result below would differ.
    QTest::mouseDClick(&hexagons, Qt::LeftButton, {}, QPoint(cell.centre.x, cell.centre.y));
  });
  EXPECT_EQ(result, kKVSIdOk);
  EXPECT_EQ(colour, offered);
  // Nothing may remain in the queue, which shows that the step above really ran and that the run
  // did not end some other way.
  EXPECT_EQ(m_runner.UnansweredCount(), 0);
}

TEST_F(ColorDialogTest, AGreyIsRebuiltFromItsLuminanceOneStepDarker) {
  COLORREF colour = 0;
  Choose(colour, [&](CKVSColorDialog& dialog) {
    CKVSColorPickerCtrl& greys = dialog.StandardPage()->Greys();
    // The cell is looked up by the colour it lists, 180 in each part, while the dialog's colour
    // becomes 179 in each part. Searching for 179 here would look for the result instead of the
    // cell.
    QTest::mouseClick(&greys, Qt::LeftButton, {}, CellOf(greys, MakeColorRef(180, 180, 180)));
    // The honeycomb takes the rebuilt colour too.
    EXPECT_EQ(dialog.StandardPage()->Hexagons().GetColor(), MakeColorRef(179, 179, 179));
    PressOk(dialog);
  });
  EXPECT_EQ(colour, MakeColorRef(179, 179, 179));
}

TEST_F(ColorDialogTest, CancelLeavesTheCallersColourWhateverWasPicked) {
  struct Case {
    const char* name;
    std::function<void(CKVSColorDialog&)> leave;
  };
  // The third way does nothing at all: the step returns with the dialog still open, and a run that
  // ends without an answer must count as a cancel.
  const std::vector<Case> cases = {
      {"Cancel button", [](CKVSColorDialog& d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); }},
      {"Escape", [](CKVSColorDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"left open", [](CKVSColorDialog&) {}},
  };
  for (const Case& c : cases) {
    COLORREF colour = MakeColorRef(10, 20, 30);
    const int result = Choose(colour, [&](CKVSColorDialog& dialog) {
      CKVSColorPickerCtrl& hexagons = dialog.StandardPage()->Hexagons();
      QTest::mouseClick(&hexagons, Qt::LeftButton, {}, CellOf(hexagons, MakeColorRef(255, 255, 255)));
      // Without this check an unchanged colour at the end would prove nothing, since the click
      // might have missed. A failure here returns from the step before c.leave is reached.
      ASSERT_EQ(dialog.GetColor(), MakeColorRef(255, 255, 255));
      c.leave(dialog);
    });
    EXPECT_EQ(result, kKVSIdCancel) << c.name;
    EXPECT_EQ(colour, MakeColorRef(10, 20, 30)) << c.name;
  }
}

TEST_F(ColorDialogTest, TypedNumbersMakeTheNewColourAndTheOtherFieldsFollow) {
  struct Case {
    uint32_t field;
    const char* typed;
    COLORREF start;
    COLORREF expected;
  };
  // A field's number n is read as (n + 0.5) / 255. Hue 85 becomes 85.5 / 255 = 0.3353, a little
  // past the green third at 0.3333, which lets some blue in. Luminance 0 becomes 0.5 / 255 and not
  // zero, which leaves one step of blue. Red, green and blue are taken exactly as typed.
  const Case cases[] = {
      // A hue of 85 at full saturation and half luminance is the green third of the turn.
      // The fields' values stand for the middle of their step, so hue, saturation and luminance
      // land near, not on, the round colour.
      {Page2::kHueId, "85", MakeColorRef(255, 0, 0), MakeColorRef(1, 255, 4)},
      {Page2::kGreenId, "128", MakeColorRef(255, 0, 0), MakeColorRef(255, 128, 0)},
      {Page2::kBlueId, "255", MakeColorRef(0, 0, 0), MakeColorRef(0, 0, 255)},
      {Page2::kLuminanceId, "0", MakeColorRef(0, 128, 255), MakeColorRef(0, 0, 1)},
  };
  for (const Case& c : cases) {
    COLORREF colour = c.start;
    Choose(colour, [&](CKVSColorDialog& dialog) {
      ShowPage(dialog, 1);
      Type(dialog.CustomPage()->Field(c.field), c.typed);
      EXPECT_EQ(dialog.Preview()->GetColor(), c.expected) << c.typed;
      // The fields are compared with the dialog's own colour, which shows that the fields beside
      // the typed one were rewritten too. The preview has already been checked against the
      // expected value.
      const COLORREF shown = dialog.GetColor();
      EXPECT_EQ(FieldText(dialog, Page2::kRedId), std::to_string(RedOf(shown)));
      EXPECT_EQ(FieldText(dialog, Page2::kGreenId), std::to_string(GreenOf(shown)));
      // The standard page's controls hold the colour for their selection frame.
      EXPECT_EQ(dialog.StandardPage()->Hexagons().GetColor(), shown);
      PressOk(dialog);
    });
    EXPECT_EQ(colour, c.expected) << c.typed;
  }
  // A valid number must not raise a warning at a half-typed stage either: "128" is accepted at "1"
  // and at "12". No answer was queued for a box.
  EXPECT_TRUE(messages.empty());
}

TEST_F(ColorDialogTest, AFieldRefusesWhatIsNoNumberInRangeAndKeepsItsValue) {
  // Each keystroke is checked as it lands, so a typed refusal keeps what the keys before it
  // made; a pasted text is checked whole.
  struct Case {
    uint32_t field;
    const char* text;
    bool pasted;
    const char* message;
    const char* kept;
    COLORREF colour;
  };
  const COLORREF red = MakeColorRef(255, 0, 0);
  // Typed "300" is accepted as "3" and as "30" and refused at the last key, so 30 stays and
  // becomes the green part. Pasted, the same text is one change and the old 0 stays. The hue field
  // has its own wording for a negative number, while blue answers the same "-5" with its range.
  const Case cases[] = {
      {Page2::kRedId, "x", false, "Please enter an integer.", "255", red},
      {Page2::kGreenId, "300", false, "Please enter an integer between 0 and 255.", "30", MakeColorRef(255, 30, 0)},
      {Page2::kGreenId, "300", true, "Please enter an integer between 0 and 255.", "0", red},
      {Page2::kBlueId, "-", false, "Please enter an integer.", "0", red},
      {Page2::kBlueId, "-5", true, "Please enter an integer between 0 and 255.", "0", red},
      {Page2::kHueId, "-5", true, "Please enter a positive integer.", "0", red},
      {Page2::kLuminanceId, "12.5", true, "Please enter an integer.", "128", red},
  };
  for (const Case& c : cases) {
    // The list belongs to the fixture and outlives a pass of this loop, so it is emptied to keep
    // the count below to one case.
    messages.clear();
    COLORREF colour = red;
    Choose(colour, [&](CKVSColorDialog& dialog) {
      ShowPage(dialog, 1);
      QLineEdit* field = dialog.CustomPage()->Field(c.field);
      if (c.pasted) {
        field->selectAll();
        // Inserting over a selection replaces it in a single change, which is how a paste reaches
        // the field.
        field->insert(QString::fromUtf8(c.text));
      } else {
        Type(field, c.text);
      }
      EXPECT_EQ(FieldText(dialog, c.field), c.kept) << c.text;
      // The refused text has been replaced by a valid one by now, so OK goes through without a
      // second warning.
      PressOk(dialog);
    }, 1);
    // Exactly one box per refusal. This is an ASSERT because front() below needs an element.
    ASSERT_EQ(messages.size(), 1u) << c.text;
    EXPECT_EQ(messages.front(), c.message) << c.text;
    EXPECT_EQ(colour, c.colour) << c.text;
  }
}

TEST_F(ColorDialogTest, AnEmptiedFieldWaitsForDigitsButMayNotBeLeftEmpty) {
  COLORREF colour = MakeColorRef(255, 0, 0);
  Choose(colour, [&](CKVSColorDialog& dialog) {
    ShowPage(dialog, 1);
    QLineEdit* red = dialog.CustomPage()->Field(Page2::kRedId);
    red->setFocus();
    red->selectAll();
    QTest::keyClick(red, Qt::Key_Backspace);
    EXPECT_TRUE(messages.empty()) << "an emptied field is being typed into";
    // Leaving the page with it empty is refused, and the page stays.
    QTabBar* tabs = dialog.Sheet()->GetTabBar();
    // The tab is clicked directly because ShowPage would demand that the page changes, and here it
    // must not.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(dialog.Sheet()->GetActiveIndex(), 1);
  }, 1);
  // The single message comes from the attempt to leave the page, as the list was still empty after
  // the Backspace. The step ends without pressing OK, so the returned colour is of no interest
  // here.
  EXPECT_EQ(messages, std::vector<std::string>{"Please enter an integer."});
}

TEST_F(ColorDialogTest, TheArrowsBesideAFieldStepItsNumber) {
  COLORREF colour = MakeColorRef(254, 0, 0);
  Choose(colour, [](CKVSColorDialog& dialog) {
    ShowPage(dialog, 1);
    CKVSUpDownCtrl* arrows = dialog.CustomPage()->UpDown(Page2::kRedId);
    QTest::mouseClick(arrows->UpButton(), Qt::LeftButton);
    // From 254 the first click gives 255 and this one must leave it there, neither wrapping to 0
    // nor raising a warning. The blue arrow then takes 0 to 1, which gives 255, 0, 1.
    QTest::mouseClick(arrows->UpButton(), Qt::LeftButton);  // held at the top of the range
    EXPECT_EQ(FieldText(dialog, Page2::kRedId), "255");
    QTest::mouseClick(dialog.CustomPage()->UpDown(Page2::kBlueId)->UpButton(), Qt::LeftButton);
    PressOk(dialog);
  });
  EXPECT_EQ(colour, MakeColorRef(255, 0, 1));
}

TEST_F(ColorDialogTest, SpectrumAndLuminancePicksOnTheCustomPage) {
  COLORREF colour = MakeColorRef(255, 0, 0);
  COLORREF expected = 0;
  Choose(colour, [&](CKVSColorDialog& dialog) {
    ShowPage(dialog, 1);
    Page2& page = *dialog.CustomPage();
    CKVSColorPickerCtrl& spectrum = page.Spectrum();
    QTest::mouseClick(&spectrum, Qt::LeftButton, {}, QPoint(spectrum.width() / 3, spectrum.height() / 4));
    double h = 0, l = 0, s = 0;
    // The picked values are read back from the control instead of being worked out from the click
    // position, so the test does not depend on how pixels map to hue and saturation.
    spectrum.GetHsl(&h, &l, &s);
    EXPECT_EQ(FieldText(dialog, Page2::kHueId), std::to_string(Round255(h)));
    EXPECT_EQ(FieldText(dialog, Page2::kSaturationId), std::to_string(Round255(s)));
    double barHue = 0, barSaturation = 0;
    // A null pointer leaves out a component the caller does not want; the bar's luminance is not
    // of interest yet.
    page.LuminanceBar().GetHsl(&barHue, nullptr, &barSaturation);
    // Exact equality of doubles is intended: the bar must receive the very same hue, not one that
    // went through the rounded number in the field.
    EXPECT_EQ(barHue, h) << "the luminance bar takes the spectrum's hue";
    EXPECT_EQ(barSaturation, s);
    // A darker luminance on the bar reaches the spectrum and the new colour.
    CKVSColorPickerCtrl& bar = page.LuminanceBar();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, bar.height() * 3 / 4));
    double barLuminance = 0;
    bar.GetHsl(nullptr, &barLuminance, nullptr);
    spectrum.GetHsl(&h, &l, &s);
    EXPECT_EQ(l, barLuminance);
    // Worked out from the spectrum's values after both picks, with luminance as the second
    // argument. It is stored outside the step so that it can be compared with the returned colour.
    expected = HslToRgb(h, l, s);
    EXPECT_EQ(FieldText(dialog, Page2::kLuminanceId), std::to_string(Round255(l)));
    EXPECT_EQ(FieldText(dialog, Page2::kRedId), std::to_string(RedOf(expected)));
    PressOk(dialog);
  });
  EXPECT_EQ(colour, expected);
  // Because expected comes from the controls themselves, the checks above would also hold if
  // neither click had any effect. This rules that out.
  EXPECT_NE(colour, MakeColorRef(255, 0, 0));
}

TEST_F(ColorDialogTest, AnEightBitDisplayAnswersAPaletteEntry) {
  // Set before the dialog is built, as in the other colour depth tests, so that the dialog sees
  // the depth from its start.
  ToolkitGlobalData().colorDepth = 8;
  COLORREF colour = 0;
  Choose(colour, [](CKVSColorDialog& dialog) {
    ShowPage(dialog, 1);
    Type(dialog.CustomPage()->Field(Page2::kRedId), "250");
    PressOk(dialog);
  });
  // The answer is an index into the palette, not red, green and blue parts, so it has to be
  // recognised as such before it is compared.
  ASSERT_TRUE(IsPaletteIndexColor(colour)) << std::hex << colour;
  KVColorTable table;
  InitDefaultColorPalette(table);
  // The expected index is found afresh in a default table, which also shows that a dialog given no
  // palette uses the default one.
  EXPECT_EQ(colour, PaletteIndexColor(NearestPaletteColor(table, MakeColorRef(250, 0, 0))));
}

TEST_F(ColorDialogTest, OnAnEightBitDisplayTheCallersPaletteNamesTheColour) {
  ToolkitGlobalData().colorDepth = 8;
  // Greys everywhere but one red entry.
  KVColorTable table;
  // A ramp in which entry i is the grey i, so that the red entry set next is the only one with a
  // hue.
  for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)].color = KV_COLOR::FromRgb(MakeColorRef(i, i, i));
  table[200].color = KV_COLOR::FromRgb(MakeColorRef(250, 0, 0));
  m_runner.Queue([](QDialog& shown) {
    auto& dialog = static_cast<CKVSColorDialog&>(shown);
    ShowPage(dialog, 1);
    // The typed colour is 240, 0, 0. Entry 200 with 250, 0, 0 is 10 steps away in one part, much
    // nearer than the greys, so index 200 is the answer.
    Type(dialog.CustomPage()->Field(Page2::kRedId), "240");
    // The preview shows the entry's colour, not the typed one.
    BarRecordingPort port;
    dialog.Preview()->DrawItem(port);
    // 250 is FA in hexadecimal, and the upper half of the preview holds the new colour. A fill
    // with F0 would mean that the typed 240 was drawn.
    EXPECT_TRUE(port.Has("Fill 0000FA 0,0," + std::to_string(dialog.Preview()->width()) + "," +
                         std::to_string(dialog.Preview()->height() / 2)))
        << testing::PrintToString(port.calls);
    PressOk(dialog);
  });
  // Built directly because Choose passes no palette. The table is declared earlier in the test and
  // so outlives the dialog, which holds a pointer to it and does not own it.
  CKVSColorDialog dialog(MakeColorRef(255, 0, 0), nullptr, &table);
  ASSERT_EQ(dialog.DoModal(), kKVSIdOk);
  EXPECT_FALSE(dialog.OwnsPalette());
  EXPECT_EQ(dialog.Palette(), &table);
  EXPECT_EQ(dialog.GetColor(), PaletteIndexColor(200));
}

TEST_F(ColorDialogTest, ALowColourDisplayRunsTheSystemDialogInstead) {
  ToolkitGlobalData().colorDepth = 4;
  for (const bool accepted : {true, false}) {
    m_runner.Queue([accepted](QDialog& shown) {
      // The checked cast is the point of the test: which dialog appears first is what has to be
      // shown.
      auto* system = dynamic_cast<QColorDialog*>(&shown);
      ASSERT_NE(system, nullptr) << "the system dialog comes first";
      EXPECT_EQ(system->currentColor(), QColor(1, 2, 3));
      system->setCurrentColor(QColor(40, 50, 60));
      accepted ? system->accept() : system->reject();
    });
    CKVSColorDialog dialog(MakeColorRef(1, 2, 3));
    EXPECT_EQ(dialog.DoModal(), accepted ? kKVSIdOk : kKVSIdCancel);
    // GetColor alone does not tell whether the user agreed, since a cancelled run leaves 40, 50,
    // 60 here as well. A caller has to look at the result of DoModal.
    EXPECT_EQ(dialog.GetColor(), MakeColorRef(40, 50, 60)) << "taken whichever way it closed";
    EXPECT_EQ(dialog.Sheet(), nullptr);
  }
  // One modal run for each of the two passes, so the toolkit's own dialog did not follow the
  // system one.
  EXPECT_EQ(m_runner.RunCount(), 2);
}

// Registered, the dialog is what "other colours" opens; the system's own runs for those who ask.
TEST_F(ColorDialogTest, RegisteredItOpensForOtherColoursAndTheSystemsDialogForThoseWhoAskForIt) {
  struct Case {
    const char* name;
    bool systemDialog;
    bool ok;
  };
  const COLORREF initial = MakeColorRef(1, 2, 3);
  const COLORREF picked = MakeColorRef(40, 50, 60);
  RegisterColorsDialog();
  for (const Case& c : {Case{"toolkit, OK", false, true}, Case{"toolkit, cancelled", false, false},
                        Case{"system, OK", true, true}, Case{"system, cancelled", true, false}}) {
    SCOPED_TRACE(c.name);
    m_runner.Queue([&](QDialog& shown) {
      if (c.systemDialog) {
        auto* system = dynamic_cast<QColorDialog*>(&shown);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->currentColor(), QColor(1, 2, 3));
        system->setCurrentColor(QColor(40, 50, 60));
        c.ok ? system->accept() : system->reject();
        return;
      }
      auto* dialog = dynamic_cast<CKVSColorDialog*>(&shown);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->GetCurrentColor(), initial);
      dialog->SetNewColor(picked);
      // Without OK the step returns with the dialog open, which counts as a cancel.
      if (c.ok) PressOk(*dialog);
    });
    COLORREF chosen = initial;
    EXPECT_EQ(RunColorDialog(nullptr, initial, c.systemDialog, &chosen), c.ok);
    // On cancel the caller's variable must keep 1, 2, 3, even though the dialog was already
    // showing the other colour.
    EXPECT_EQ(chosen, c.ok ? picked : initial);
  }
  // The opener is not part of the fixture, so it is taken away again to keep later tests from
  // opening this dialog.
  SetColorDialogOpener(nullptr);
}

TEST(ColorDialogConversions, Round255AndFrom255) {
  struct Case {
    double x;
    int n;
  };
  // 0.5 is 127.5 on the scale and goes up to 128, 0.00196 is 0.4998 and goes down to 0, and a
  // value above 1 is held at 255.
  for (const Case& c : {Case{0, 0}, Case{0.5, 128}, Case{1, 255}, Case{1.01, 255}, Case{0.00196, 0}}) {
    EXPECT_EQ(Round255(c.x), c.n) << c.x;
  }
  EXPECT_DOUBLE_EQ(From255(0), 0.5 / 255);
  // Half a step above 255 would be 255.5 / 255, which is more than 1, so the result is capped.
  EXPECT_DOUBLE_EQ(From255(255), 1.0);
  EXPECT_DOUBLE_EQ(From255(85), 85.5 / 255);
}

}  // namespace
