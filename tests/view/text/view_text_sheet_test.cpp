// Format > Text... as a user gives it: the sheet opens on the selected shape's text, what was
// changed on its pages goes on as one undo step after OK, Cancel leaves the text alone, and Apply
// Now hands the open sheet to the view, which reads it the same way.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "sheets/textsheet/font_page.h"
#include "sheets/textsheet/tab_stops_page.h"
#include "sheets/textsheet/text_dlg_sheet.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/text/text_sheet_runner.h"

namespace view_text_sheet_test {
namespace {

// Opens the real text sheet and works its widgets with mouse and key events, then checks the runs,
// the paragraph and block cells and the history of the document. In most tests a lambda is queued
// on the dialog runner first and the Format Text command is sent second, because the lambda runs
// while that command has the sheet open and must close it with OK or Cancel. Values seen inside
// the lambda are copied to locals and checked after the command returns. The Apply Now test
// instead builds and shows the sheet itself and passes it to the view as a panel record.
constexpr uint8_t kBold = 0x1;

// Clicks six pixels from the left edge at half height, where a check box has its indicator; the
// centre of a wide check box can lie beyond its label and miss. A missing item fails the test, but
// the assertion leaves just this helper, not the caller.
void Click(const QWidget& page, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(&page, id));
  ASSERT_NE(button, nullptr) << id;
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// OK and Cancel belong to the sheet and not to a page, so they are looked up on the sheet.
void ClickSheetButton(CKVPropertySheet& sheet, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(sheet.GetDlgItem(id));
  ASSERT_NE(button, nullptr) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

void TypeSize(const CKVFontPage& page, const QString& text) {
  auto* sizes = qobject_cast<QComboBox*>(FindDialogItem(&page, kFontPageSizeList));
  ASSERT_NE(sizes, nullptr);
  // Activation and focus changes are delivered through the event loop, so events are processed
  // before the keys are sent.
  sizes->window()->activateWindow();
  sizes->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  sizes->lineEdit()->selectAll();
  QTest::keyClick(sizes->lineEdit(), Qt::Key_Delete);
  QTest::keyClicks(sizes->lineEdit(), text);
}

// Bold ticked and 14 typed on the Font page.
void MakeBold14(CKVTextDlgSheet& sheet) {
  // A click toggles the box, so this gives bold only when the sheet opened on text that is not
  // bold.
  Click(*sheet.GetFontPage(), kFontPageBoldButton);
  TypeSize(*sheet.GetFontPage(), "14");
}

// Keeps one box with plain text at size 10, selected in an open view, with the real sheet runner
// installed. The history is cleared before the view opens, so the steps counted belong to the
// sheet.
class ViewTextSheetTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_shape = AddBox(KV_DRECT{300, 300, 900, 600});
    ASSERT_TRUE(Text().SetText(u"Pump station", 12, nullptr));
    Text().SetSizeRange(10, nullptr, 0, -1);
    m_document.GetHistory().Clear();
    OpenView();
    m_view->AddSelectionEntry(m_shape);
    InstallTextSheetRunner();
  }
  // Both the sheet runner and the dialog context outlive a single test, so they are reset before
  // the base fixture is torn down.
  void TearDown() override {
    TextSheetRunner() = nullptr;
    ResetDialogContext();
    ViewTest::TearDown();
  }

  CKVText& Text() { return *m_shape->GetTextBlock(); }
  const CKVCharacterRow& RowAt(int32_t at) { return *Text().GetCharacterRow(Text().FindCharacterRowAt(at)); }
  // Every character's run, as (style, size).
  void ExpectRuns(uint8_t style, int32_t size) {
    // Samples the first character, the start of the second word and the last character. The style
    // is masked to bold, so other style bits do not matter here.
    for (int32_t at : {0, 5, 11}) {
      EXPECT_EQ(RowAt(at).GetStyle() & kBold, style) << "at " << at;
      EXPECT_EQ(RowAt(at).GetSize(), size) << "at " << at;
    }
  }
  int32_t Steps() { return m_document.GetHistory().GetPosition(); }

  CKVShape* m_shape = nullptr;
  KVAnsweringDialogRunner m_runner;
  // Declared after m_runner, to which it refers: members are destroyed in reverse order, so the
  // scope ends while the runner still exists.
  CKVSModalRunnerScope m_runnerScope{m_runner};
};

struct CloseCase {
  const char* what;
  int32_t button;
  // Tells whether closing with this button must change the text; the typing in the sheet is the
  // same either way.
  bool applied;
};

TEST_F(ViewTextSheetTest, OkAppliesTheFontPageChangesAsOneUndoStepAndCancelNone) {
  const CloseCase cases[] = {
      {"OK", kIdOk, true},
      {"Cancel", kIdCancel, false},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Holds for the second case too, because the OK case ends with an Undo.
    ExpectRuns(0, 10);
    std::u16string caption;
    m_runner.Queue([&](CKVDialogWindow& shown) {
      // The cast to a reference throws if the command opened some other dialog, so the lambda
      // cannot go on with the wrong window.
      auto& sheet = dynamic_cast<CKVTextDlgSheet&>(shown);
      caption = sheet.windowTitle().toStdU16String();
      MakeBold14(sheet);
      ClickSheetButton(sheet, c.button);
    });
    const int32_t steps = Steps();
    ASSERT_TRUE(m_view->OnCommand(kCommandFormatText, 0));
    EXPECT_EQ(caption, u"Text Properties");
    // Cancel must leave both the runs and the history position alone, so there is nothing to undo
    // and the case ends here.
    if (!c.applied) {
      ExpectRuns(0, 10);
      EXPECT_EQ(Steps(), steps);
      continue;
    }
    ExpectRuns(kBold, 14);
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_TRUE(m_view->OnCommand(kCommandEditUndo, 0));
    ExpectRuns(0, 10);
  }
}

TEST_F(ViewTextSheetTest, TheSheetOpensOnTheSelectedTextsFormat) {
  Text().SetBoldRange(true, nullptr, 0, -1);
  Text().SetSizeRange(18, nullptr, 0, -1);
  Qt::CheckState bold = Qt::Unchecked;
  QString size;
  m_runner.Queue([&](CKVDialogWindow& shown) {
    auto& sheet = dynamic_cast<CKVTextDlgSheet&>(shown);
    // Reads checkState and not just isChecked, so a partly checked box for mixed text would differ
    // from a fully checked one.
    bold = qobject_cast<QCheckBox*>(FindDialogItem(sheet.GetFontPage(), kFontPageBoldButton))->checkState();
    size = qobject_cast<QComboBox*>(FindDialogItem(sheet.GetFontPage(), kFontPageSizeList))->currentText();
    ClickSheetButton(sheet, kIdCancel);
  });
  ASSERT_TRUE(m_view->OnCommand(kCommandFormatText, 0));
  EXPECT_EQ(bold, Qt::Checked);
  EXPECT_EQ(size, "18");
}

TEST_F(ViewTextSheetTest, ApplyNowsRecordIsReadLikeOk) {
  CKVTextDlgSheet sheet(u"Text Properties", nullptr, 0, kTextSheetAllPages);
  CKVCharacterRow row;
  row.SetSize(10);
  // The page is filled by hand from a row of size 10, since no command opens this sheet; the
  // document's own text is not consulted for it.
  sheet.GetFontPage()->Load(row, kFontAllSame, &m_document);
  sheet.OnInitDialog();
  sheet.show();
  QCoreApplication::processEvents();
  MakeBold14(sheet);
  // No OK is pressed in this test, so the page is told directly that it is being left, and must
  // accept that, before the view reads the sheet.
  ASSERT_TRUE(sheet.GetFontPage()->OnKillActive());
  const int32_t steps = Steps();
  // The test opens the user action itself and closes it after the command, so everything the view
  // applies in between has to count as one step.
  m_document.BeginUserAction(true);
  // The record carries a pointer to the sheet, not its values, so the sheet must stay alive during
  // the call.
  EXPECT_TRUE(m_view->OnCommandWithData(kTextSheetRecordId, KVPanelRecord(&sheet)));
  m_document.EndUserAction(true);
  ExpectRuns(kBold, 14);
  EXPECT_EQ(Steps(), steps + 1);
}

// Items of the paragraph and text block pages.
constexpr int32_t kParagraphFromLeftEdit = 8024;
constexpr int32_t kTextBlockLeftMarginEdit = 8036;

// Sends real key presses over the old content. Calling setText would not emit textEdited, so a
// page that listens for user edits could miss the change.
void TypeInto(const QWidget& page, int32_t id, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(&page, id));
  ASSERT_NE(edit, nullptr) << id;
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// A length typed on each of the paragraph, text block and tab pages, then OK: every value lands
// in its cell in model units (tenths of a millimetre), all as one undo step.
TEST_F(ViewTextSheetTest, AnIndentAMarginAndATabGoOnThroughOkAsOneUndoStep) {
  struct Edit {
    const char* what;
    int32_t page;
    int32_t field;
    QString typed;
    // In tenths of a millimetre: 1 cm is 10 mm and so 100, 0.5 cm gives 50 and 3 cm gives 300.
    float expected;
    std::function<float(CKVText&)> read;
  };
  const auto tabAt = [](CKVText& text) {
    // Tab stops are numbered from 1 here. Without a stop the reader returns -1, a value that no
    // expected position has and that also serves as the "before" value.
    const CKVTabStop* stop = text.GetFormat().GetTabStop(1);
    return stop != nullptr ? stop->m_pos.GetValue() : -1.0f;
  };
  const std::vector<Edit> edits = {
      {"left indent", 1, kParagraphFromLeftEdit, "1 cm", 100.0f,
       [](CKVText& text) { return text.GetParagraphRow(0)->m_leftIndent.GetValue(); }},
      {"left margin", 2, kTextBlockLeftMarginEdit, "0.5 cm", 50.0f,
       [](CKVText& text) { return text.GetFormat().m_leftMargin.GetValue(); }},
      {"tab stop", 3, CTabPage::kPositionId, "3 cm", 300.0f, tabAt},
  };
  std::vector<float> before;
  for (const Edit& e : edits) before.push_back(e.read(Text()));
  ASSERT_EQ(Text().GetFormat().GetTabStopCount(), 0);
  m_runner.Queue([&](CKVDialogWindow& shown) {
    auto& sheet = dynamic_cast<CKVTextDlgSheet&>(shown);
    for (const Edit& e : edits) {
      // The page has to be made active first, because the next line types into whichever page is
      // active.
      ASSERT_TRUE(sheet.SetActivePage(e.page)) << e.what;
      TypeInto(*sheet.GetActivePage(), e.field, e.typed);
    }
    // The typed position becomes a tab stop once Add is pressed; the indent and margin need no
    // such press. The tab page comes last in the list, so it is still the active one here.
    Click(*sheet.GetTabPage(), CTabPage::kAddId);
    ClickSheetButton(sheet, kIdOk);
  });
  const int32_t steps = Steps();
  ASSERT_TRUE(m_view->OnCommand(kCommandFormatText, 0));
  for (const Edit& e : edits) EXPECT_NEAR(e.read(Text()), e.expected, 1e-3) << e.what;
  EXPECT_EQ(Text().GetFormat().GetTabStopCount(), 1);
  EXPECT_EQ(Steps(), steps + 1);
  ASSERT_TRUE(m_view->OnCommand(kCommandEditUndo, 0));
  // For the tab stop the earlier value is -1, so this also shows that Undo removes the added stop
  // and does not merely move it.
  for (size_t i = 0; i < edits.size(); ++i) EXPECT_FLOAT_EQ(edits[i].read(Text()), before[i]) << edits[i].what;
}

}  // namespace
}  // namespace view_text_sheet_test
