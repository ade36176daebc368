// The task and calendar dialogs answered as a user would: keys and clicks through QTest, the
// task file and the calendar text read back.
#include "wizards/planning/planning_dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/temp_folder.h"
#include "wizards/planning/calendar_dialog.h"
#include "wizards/planning/grid_cross.h"
#include "wizards/planning/grid_window.h"
#include "wizards/planning/task_dialog.h"

namespace kvwiz {
namespace {

// Reads a file's bytes unchanged, so the tests can compare what a dialog left on disk. The tests
// queue an answer first and then run the dialog; the answer works on the open dialog with keys,
// clicks and direct calls. After the run, the result code and the task file or the calendar buffer
// are compared. Checks on the grid and its editors sit inside the answer, because they need the
// dialog open.
std::string PlanningDialogFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Finds the grid by its type anywhere below the dialog; the result is null if there is none.
CPPGridCrossWindow* TaskGridWindow(CKVDialogWindow& dialog) {
  return dialog.findChild<CPPGridCrossWindow*>();
}

// The editor open over a cell: the one visible field on the grid's window.
QWidget* OpenCellEditor(CKVDialogWindow& dialog) {
  // The search is recursive and a QDateEdit holds a QLineEdit of its own, so the parent is
  // compared too: the editor sits directly on the viewport, the inner field does not. Hidden
  // fields are passed over.
  for (QWidget* child : TaskGridWindow(dialog)->viewport()->findChildren<QWidget*>()) {
    if (child->isVisible() && (qobject_cast<QLineEdit*>(child) || qobject_cast<QDateEdit*>(child))) {
      if (child->parentWidget() == TaskGridWindow(dialog)->viewport()) return child;
    }
  }
  return nullptr;
}

// The ASSERT lines return from this helper alone, so a caller goes on after a failure here. The
// enabled check comes before the click because Qt does not deliver a click to a disabled button.
void ClickTaskButton(CKVDialogWindow& dialog, int32_t id) {
  auto* button = qobject_cast<QPushButton*>(dialog.GetDlgItem(id));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled()) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

TEST(PlanningTaskDialogTest, InsertNameDurationShiftAndCreate) {
  DialogTestScope scope;
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "plan.tasks";
  // The fields are level, summary flag, name, duration, start, finish and completion. The
  // temporary stream closes at the end of this statement, so the file is complete before the
  // dialog reads it.
  std::ofstream(path) << "1\t0\tSurvey\t2\t45292\t45293\t0.00\n";
  // The answer has to be queued before the dialog runs, since RunTaskPropertiesDialog returns only
  // once the dialog is over.
  scope.runner.Queue([&](CKVDialogWindow& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Task Properties"));
    CPPGridCrossWindow* window = TaskGridWindow(dialog);
    ASSERT_NE(window, nullptr);
    CPPGridCross* grid = static_cast<CPPTaskPropDlg&>(dialog).GetGrid();
    // Row 0 holds the headings, so tasks start at row 1 and the row count is one more than the
    // number of tasks.
    EXPECT_EQ(grid->GetCell(0, 1)->text, u"Duration");
    EXPECT_EQ(grid->GetRow(1)->height, 18);
    // Nothing focused yet: Up, Down and the shifts are off.
    EXPECT_FALSE(dialog.GetDlgItem(kTaskUpId)->isEnabled());
    QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, QPoint(20, 28));  // Survey's title
    EXPECT_EQ(grid->GetFocusRow(), 1);
    ClickTaskButton(dialog, kTaskInsertId);
    // Headings, the new task and Survey. The new task went in before Survey, so it is now row 1
    // and the focused one, and the next keys go to it.
    EXPECT_EQ(grid->GetRowCount(), 3);
    // A letter starts the title's editor with that letter.
    QTest::keyClicks(window, "D");
    QWidget* editor = OpenCellEditor(dialog);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QStringLiteral("D"));
    QTest::keyClicks(editor, "esign");
    // The editor takes the focus first, so that the focus check after Return shows it really moved
    // back to the grid.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->GetCell(1, 0)->text, u"Design");
    // The keyboard goes back to the grid, where the next keys are meant for.
    EXPECT_EQ(dialog.focusWidget(), window);
    QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_4);  // a digit starts the duration afresh
    editor = OpenCellEditor(dialog);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QStringLiteral("4"));
    QTest::keyClick(editor, Qt::Key_Minus);  // the minimum 0 allows no sign
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->GetCell(1, 1)->text, u"4");
    // Down to Survey, which becomes Design's child.
    QTest::keyClick(window, Qt::Key_Down);
    ClickTaskButton(dialog, kTaskShiftRightId);
    // The cell shows three spaces for the one level; they belong to the display, as the name
    // written to the file has none.
    EXPECT_EQ(grid->GetCell(2, 0)->text, u"   Survey");
    EXPECT_TRUE(dialog.GetDlgItem(kTaskShiftLeftId)->isEnabled());
    ClickTaskButton(dialog, kTaskCreateId);
  });
  EXPECT_EQ(RunTaskPropertiesDialog(path.u16string()), 0);
  const std::string text = PlanningDialogFileText(path);
  std::istringstream lines(text);
  std::string design, survey;
  std::getline(lines, design);
  std::getline(lines, survey);
  // The first 11 characters are the level, the summary flag and the name. The flag is 1 because
  // Survey became a child.
  EXPECT_EQ(design.substr(0, 11), "1\t1\tDesign\t");
  EXPECT_EQ(survey, "2\t0\tSurvey\t2\t45292\t45293\t0.00");
}

TEST(PlanningTaskDialogTest, EscapeClosesTheEditorFirstAndCancelKeepsTheFile) {
  DialogTestScope scope;
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "plan.tasks";
  std::ofstream(path) << "1\t0\tSurvey\t2\t45292\t45293\t0.00\n";
  bool closedWithEscape = false;
  scope.runner.Queue([&](CKVDialogWindow& dialog) {
    CPPGridCrossWindow* window = TaskGridWindow(dialog);
    CPPGridCross* grid = static_cast<CPPTaskPropDlg&>(dialog).GetGrid();
    // Row 1 must have the focus for Return to open its editor.
    grid->SetFocusCell(1, 0, true);
    QTest::keyClick(window, Qt::Key_Return);
    QWidget* editor = OpenCellEditor(dialog);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Other");
    // This Escape goes to the editor, so it drops the typed text and leaves the dialog open; the
    // one at the end goes to the grid with no editor open and ends the dialog.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(grid->GetCell(1, 0)->text, u"Survey");
    // Ctrl+Delete deletes the focused task; with no task left only the button inserts one, then
    // Insert on the focused task inserts another.
    QTest::keyClick(window, Qt::Key_Delete, Qt::ControlModifier);
    // Just the headings are left, so Insert has no focused task to work from and adds nothing.
    EXPECT_EQ(grid->GetRowCount(), 1);
    QTest::keyClick(window, Qt::Key_Insert);
    EXPECT_EQ(grid->GetRowCount(), 1);
    ClickTaskButton(dialog, kTaskInsertId);
    QTest::keyClick(window, Qt::Key_Insert);
    EXPECT_EQ(grid->GetRowCount(), 3);
    QTest::keyClick(window, Qt::Key_Escape);
    closedWithEscape = dialog.IsEnded();
  });
  EXPECT_EQ(RunTaskPropertiesDialog(path.u16string()), -1);
  EXPECT_TRUE(closedWithEscape);
  // The tasks deleted and inserted above changed the tree alone; after a cancel the file is the
  // same byte for byte.
  EXPECT_EQ(PlanningDialogFileText(path), "1\t0\tSurvey\t2\t45292\t45293\t0.00\n");
}

TEST(PlanningTaskDialogTest, EditorsStartFromTheTypedCharacterAndCoverTheirCell) {
  DialogTestScope scope;
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "plan.tasks";
  std::ofstream(path) << "1\t0\tSurvey\t2\t45292\t45293\t12.50\n";
  scope.runner.Queue([&](CKVDialogWindow& dialog) {
    CPPGridCross* grid = static_cast<CPPTaskPropDlg&>(dialog).GetGrid();
    // Each case opens an editor in the one task's row with the character that started it; 0 means
    // that no character was typed.
    const struct {
      int col;
      char16_t typed;
      const char* text;  // null: a date editor
      bool allSelected;
      int grow;
    } cases[] = {
        {1, u'5', "5", false, 0},       // a digit starts the duration afresh
        {1, u'a', "2", true, 0},        // a letter keeps the value, all of it selected
        {4, u'7', "7", false, 0},
        {0, u'x', "x", false, 0},
        {2, 0, nullptr, false, 2},      // the date editor covers 2 more pixels on every side
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.col);
      grid->BeginEdit(1, c.col, c.typed);
      QWidget* editor = OpenCellEditor(dialog);
      ASSERT_NE(editor, nullptr);
      RECT cell;
      ASSERT_TRUE(grid->GetCellRect(1, c.col, &cell));
      // The cell's right and bottom edges are inclusive, hence the + 1. A cell from 0 to 99 is 100
      // wide, and with grow 2 its editor starts at -2 and is 104 wide.
      EXPECT_EQ(editor->geometry(), QRect(cell.left - c.grow, cell.top - c.grow, cell.right - cell.left + 1 + 2 * c.grow,
                                          cell.bottom - cell.top + 1 + 2 * c.grow));
      if (c.text != nullptr) {
        auto* line = static_cast<QLineEdit*>(editor);
        EXPECT_EQ(line->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(line->hasSelectedText(), c.allSelected);
      } else {
        EXPECT_EQ(static_cast<QDateEdit*>(editor)->date(), QDate(2024, 1, 1));
      }
      // Closed before the next case, because OpenCellEditor returns the first visible editor it
      // meets.
      grid->CancelEdit();
    }
    EXPECT_EQ(grid->GetCell(1, 4)->text, u"12.5 %");  // cancelled edits change nothing
  });
  EXPECT_EQ(RunTaskPropertiesDialog(path.u16string()), -1);
}

TEST(PlanningTaskDialogTest, FileThatCannotBeWrittenIsReported) {
  DialogTestScope scope;
  TempFolder folder;
  // A regular file stands where the path needs a folder, so the save fails whatever rights the
  // test runs with.
  std::ofstream(folder.path() / "file") << "x";
  scope.runner.Queue([&](CKVDialogWindow& dialog) { ClickTaskButton(dialog, kTaskCreateId); });
  QString told;
  // The error message is a second, plain QDialog, so its answer goes to the queue of the base
  // runner. The box is accepted whatever it is; if it was no message box, told stays empty and the
  // check on the text fails.
  scope.runner.CKVSAnsweringModalRunner::Queue([&](QDialog& box) {
    if (auto* message = qobject_cast<QMessageBox*>(&box)) told = message->text();
    box.accept();
  });
  EXPECT_EQ(RunTaskPropertiesDialog((folder.path() / "file" / "plan.tasks").u16string()), -2);
  EXPECT_TRUE(told.contains(QStringLiteral("could not be written"))) << told.toStdString();
}

TEST(PlanningCalendarDialogTest, AnswersTheChosenPeriodAndScale) {
  const struct {
    const char16_t* text;
    int scaleChosen;  // -2: leave the combo alone
    const char16_t* answer;
    int result;
  } cases[] = {
      {u"45292 45299 1", -2, u"45292 45299 1", 0},
      {u"45292 45299 1      ", 3, u"45292 45299 3", 0},
      {u"45292 45299 9 ", -2, u"45292 45299 -1", 0},  // no scale chosen
      {u"1 2 3", -2, u"1 2 3", -2},                  // the answer needs more room
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.text).toStdString());
    DialogTestScope scope;
    std::u16string buffer = c.text;
    // The dates are set by hand here: the answer takes at least 13 characters, and the buffer
    // holds 5 and the terminator. The result is then -2 and the text stays as it was.
    if (std::u16string(c.text) == u"1 2 3") {
      scope.runner.Queue([&](CKVDialogWindow& dialog) {
        auto& calendar = static_cast<CPPCalendarPropDlg&>(dialog);
        calendar.StartPicker()->setDate(QDate(2024, 1, 1));
        calendar.FinishPicker()->setDate(QDate(2024, 1, 8));
        calendar.OnOK();
      });
    } else {
      scope.runner.Queue([&](CKVDialogWindow& dialog) {
        auto& calendar = static_cast<CPPCalendarPropDlg&>(dialog);
        EXPECT_EQ(calendar.StartPicker()->date(), QDate(2024, 1, 1));
        EXPECT_EQ(calendar.FinishPicker()->date(), QDate(2024, 1, 8));
        if (c.scaleChosen >= 0) calendar.ScaleCombo()->setCurrentIndex(c.scaleChosen);
        // With five scales the last index is 4, so the 9 in the third case selects nothing and is
        // answered as -1.
        EXPECT_EQ(calendar.ScaleCombo()->count(), 5);
        QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(kIdOk)), Qt::LeftButton);
      });
    }
    // The size passed includes the terminator. In the third case the answer has 14 characters,
    // exactly the length of the text it replaces.
    EXPECT_EQ(RunCalendarPropertiesDialog(buffer.data(), buffer.size() + 1), c.result);
    // Compared up to the terminator, since a shorter answer leaves old characters behind it in the
    // buffer.
    EXPECT_EQ(std::u16string(buffer.c_str()), c.answer);
  }
}

TEST(PlanningCalendarDialogTest, PeriodEndingBeforeItStartsIsRefused) {
  DialogTestScope scope;
  std::u16string buffer = u"45299 45292 0";
  bool stayedOpen = false;
  QString told;
  scope.runner.Queue([&](CKVDialogWindow& dialog) {
    auto& calendar = static_cast<CPPCalendarPropDlg&>(dialog);
    // The finish, 45292, lies before the start, 45299. The message box opens and is answered
    // inside this call, so the dialog's state can be read on the next line.
    calendar.OnOK();
    stayedOpen = !dialog.IsEnded();
    calendar.FinishPicker()->setDate(QDate(2024, 1, 8));  // the same day as the start
    calendar.OnOK();
  });
  scope.runner.CKVSAnsweringModalRunner::Queue([&](QDialog& box) {
    if (auto* message = qobject_cast<QMessageBox*>(&box)) told = message->text();
    box.accept();
  });
  EXPECT_EQ(RunCalendarPropertiesDialog(buffer.data(), buffer.size() + 1), 0);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(told, QStringLiteral("Invalid period of date"));
  EXPECT_EQ(buffer, u"45299 45299 0");
}

}  // namespace
}  // namespace kvwiz
