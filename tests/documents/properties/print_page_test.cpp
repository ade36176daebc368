// The Printing page as the user meets it: each print setting changed and OK reaches the document
// in one undo step, the zoom list takes a zoom it does not hold, the page without a printer is
// disabled, and Print Page Setup... asks the main window for the print setup.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <vector>

#include "documents/properties/print_page.h"
#include "model/document/doc_props.h"
#include "shell/frame/active_window.h"
#include "tests/documents/layout_test_printer.h"
#include "tests/documents/properties/doc_props_fixture.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

using Setting = CKVDocument::PrintSetting;

// An A4 and an A3 paper at 100 dpi with a 20-pixel margin.
LayoutTestPrinter PaperPrinter() {
  // Each paper gives its pixels first and then tenths of a millimetre: 1169 pixels at 100 an inch
  // are 11.69 inches, or about 2970.
  return LayoutTestPrinter({{827, 1169, 2100, 2970}, {1169, 1654, 2970, 4200}}, 100.0, 20);
}

// The main window: keeps the commands it is sent.
class CommandRecorder : public QWidget, public CKVSCommandTarget {
 public:
  // Reports the command as handled without acting on it, so no print setup opens; a test that
  // needs its outcome changes the printer itself.
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    return true;
  }
  std::vector<uint32_t> commands;
};

class PrintPageTest : public DocPropsTest {
 protected:
  // After the fixture's reset of the documents' state, which forgets the current printer.
  void SetUp() override {
    DocPropsTest::SetUp();
    SetCurrentPrinterSettings(&printer);
  }
  void TearDown() override {
    // The current printer is a pointer to a member of this fixture, so it is cleared before that
    // member is destroyed.
    SetCurrentPrinterSettings(nullptr);
    DocPropsTest::TearDown();
  }
  // All settings come back as double, flags and choices included, which lets one table hold them
  // all.
  double Print(Setting setting) { return Model().GetPrintSetting(setting); }
  QStringList ZoomRows(const QWidget& page) { return ComboRows(ComboOf(page, kPrintZoomCombo)); }

  // Kept in the fixture and registered by address, so a test can change the printer while the
  // sheet is open and the page sees it.
  LayoutTestPrinter printer = PaperPrinter();
};

}  // namespace

TEST_F(PrintPageTest, EachSettingChangedReachesTheDocumentInOneStep) {
  struct SettingCase {
    const char* name;
    std::function<void(QWidget&)> act;
    // The settings to find after OK. Choices are stored as codes, such as orientation 0 for
    // landscape, while the fit is stored as its page count.
    std::vector<std::pair<Setting, double>> expected;
  } const cases[] = {
      {"adjust to 75 %",
       [](QWidget& page) {
         Click(page, kPrintAdjustToRadio);
         // Without an extra zoom the rows are 400, 200, 125, 100, 75 and 50 %, so row 4 is 75 %.
         // The radio button is clicked first because the list must be enabled to take the arrow
         // keys.
         Pick(page, kPrintZoomCombo, 4);
       },
       {{Setting::kSizeType, 1}, {Setting::kZoom, 75}}},
      {"fit to 4 pages",
       [](QWidget& page) {
         Click(page, kPrintFitToRadio);
         // Row 2 stands for 4 pages; the number of pages is what gets stored, not the row.
         Pick(page, kPrintFitToList, 2);
       },
       {{Setting::kSizeType, 2}, {Setting::kLayoutInteger, 4}}},
      {"middle-right justification", [](QWidget& page) { Click(page, kPrintFirstJustification + 5); },
       {{Setting::kJustification, 5}}},
      {"landscape", [](QWidget& page) { Click(page, kPrintLandscapeRadio); }, {{Setting::kPaperOrientation, 0}}},
      {"backgrounds separately", [](QWidget& page) { Click(page, kPrintBackgroundsCheck); },
       {{Setting::kBackgroundsSeparately, 1}}},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new drawing for each case keeps one case's settings from the next; Model() follows the
    // replaced pointer.
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
    // Makes sure the expected value is not already there, otherwise the check after OK would prove
    // nothing.
    for (const auto& [setting, value] : c.expected) ASSERT_NE(Print(setting), value);
    const size_t before = StepCount();
    EXPECT_EQ(RunSheet(kDocPropPrintingIndex, [&](CDocPropDlg&, CKVPropertyPage& page) { c.act(page); }), kIdOk);
    for (const auto& [setting, value] : c.expected) EXPECT_EQ(Print(setting), value);
    // Adjusting and fitting change two settings each and must still make a single step.
    EXPECT_EQ(StepCount(), before + 1);
  }
  // Reads the drawing of the last case, so the backgrounds case has to stay at the end of the
  // table.
  EXPECT_TRUE(document->GetPrintBackgroundsSeparately());
}

TEST_F(PrintPageTest, OkWithNothingChangedRecordsNoStep) {
  const size_t before = StepCount();
  EXPECT_EQ(RunSheet(kDocPropPrintingIndex, [](CDocPropDlg&, CKVPropertyPage&) {}), kIdOk);
  EXPECT_EQ(StepCount(), before);
}

TEST_F(PrintPageTest, TheJustificationButtonsActAsOneGroup) {
  RunSheet(kDocPropPrintingIndex,
           [](CDocPropDlg& sheet, CKVPropertyPage& page) {
             Click(page, kPrintFirstJustification + 5);
             // The second click must also release button 5, which the loop below checks by
             // expecting button 2 alone to be down.
             Click(page, kPrintFirstJustification + 2);
             EXPECT_EQ(sheet.GetWorkingProps().GetPrintLayout().justification, 2);
             for (int32_t i = 0; i < kPrintJustificationCount; ++i) {
               auto* button = qobject_cast<QAbstractButton*>(ItemOf(page, kPrintFirstJustification + i));
               EXPECT_EQ(button->isChecked(), i == 2) << i;
               EXPECT_FALSE(button->icon().isNull());
             }
           },
           kIdCancel);
}

TEST_F(PrintPageTest, AZoomTypedIsStoredAndAZoomBelowTheListSelectsNothing) {
  RunSheet(kDocPropPrintingIndex,
           [this](CDocPropDlg& sheet, CKVPropertyPage& page) {
             Click(page, kPrintAdjustToRadio);
             QLineEdit* field = ComboOf(page, kPrintZoomCombo)->lineEdit();
             field->setFocus();
             // Selecting the old text makes the typed digits replace it instead of being added to
             // it.
             field->selectAll();
             QTest::keyClicks(field, QStringLiteral("30"));
             // The typed zoom is taken when the focus leaves the field, so this has to come before
             // the working copy is read.
             ItemOf(page, kPrintFitToRadio)->setFocus();  // leaving the field
             EXPECT_EQ(sheet.GetWorkingProps().GetPrintLayout().zoom, 30.0);
             const QStringList rows = ZoomRows(page);
             // 30 lies below the last row, 50 %, so the list stays as it was and the index becomes
             // -1. A zoom between two rows, such as 150, gets a row of its own instead.
             dynamic_cast<CPrintPage&>(page).SelectZoom(30);
             EXPECT_EQ(ZoomRows(page), rows);
             EXPECT_EQ(ComboOf(page, kPrintZoomCombo)->currentIndex(), -1);
           },
           kIdOk);
  EXPECT_EQ(Print(Setting::kZoom), 30.0);
}

TEST_F(PrintPageTest, AZoomTheListLacksGetsItsRowInOrder) {
  // A reference into the document itself, changed before the sheet opens so that the page fills
  // its list from these values.
  CKVDocProps::PrintLayout& print = Model().GetDocProps().GetPrintLayout();
  // Size type 1 is the one the adjust-to button stores; it enables the zoom list and disables the
  // fit list.
  print.sizeType = 1;
  print.zoom = 150.0;
  RunSheet(kDocPropPrintingIndex,
           [this](CDocPropDlg&, CKVPropertyPage& page) {
             const QStringList expected = {"400 %", "200 %", "150 %", "125 %", "100 %", "75 %", "50 %"};
             EXPECT_EQ(ZoomRows(page), expected);
             EXPECT_EQ(ComboOf(page, kPrintZoomCombo)->currentIndex(), 2);
             EXPECT_TRUE(ItemOf(page, kPrintZoomCombo)->isEnabled());
             EXPECT_FALSE(ItemOf(page, kPrintFitToList)->isEnabled());
           },
           kIdCancel);
}

TEST_F(PrintPageTest, PrintPageSetupAsksTheMainWindowAndTakesThePrintersPaper) {
  CommandRecorder frame;
  SetMainWindow(&frame);
  RunSheet(kDocPropPrintingIndex,
           [this, &frame](CDocPropDlg& sheet, CKVPropertyPage& page) {
             // Done before the click, because the recorder only notes the command: this plays the
             // part of the user choosing A3 landscape in the setup.
             printer.SetPaperSize(2970, 4200);
             printer.SetPortrait(false);
             Click(page, kPrintSetupButton);
             EXPECT_EQ(frame.commands, std::vector<uint32_t>{kCommandPageSetup});
             // The paper is stored upright even though the printer is set to landscape; the
             // orientation is held on its own.
             EXPECT_EQ(sheet.GetWorkingProps().GetStoredPaperWidth(), 2970);
             EXPECT_EQ(sheet.GetWorkingProps().GetStoredPaperHeight(), 4200);
             auto* landscape = qobject_cast<QAbstractButton*>(ItemOf(page, kPrintLandscapeRadio));
             EXPECT_TRUE(landscape->isChecked());
           },
           kIdOk);
  // The frame is a local object, so the main window pointer is cleared before it goes out of
  // scope.
  SetMainWindow(nullptr);
  EXPECT_EQ(Model().GetDocProps().GetStoredPaperWidth(), 2970);
  EXPECT_EQ(Print(Setting::kPaperOrientation), 0);
}

// Uses the base fixture, whose setup registers no printer of its own; the call below makes that
// state explicit.
TEST_F(DocPropsTest, WithoutAPrinterEveryItemOfThePrintingPageIsDisabled) {
  SetCurrentPrinterSettings(nullptr);
  RunSheet(kDocPropPrintingIndex,
           [](CDocPropDlg&, CKVPropertyPage& page) {
             // The ids are taken from the different groups of the page, and the failing one is
             // printed with the message.
             for (const int32_t id : {kPrintActualSizeRadio, kPrintZoomCombo, kPrintPortraitRadio, kPrintDirectionCheck,
                                      kPrintFirstJustification, kPrintSetupButton, kPrintBackgroundsCheck}) {
               EXPECT_FALSE(ItemOf(page, id)->isEnabled()) << id;
             }
           },
           kIdCancel);
}
