// The table's edit box: the keys it takes from the frame, the commands it sends the active view,
// the word-break rule of formulas, and the text that follows the cell focus.
#include <QClipboard>
#include <QKeyEvent>

#include "objtable/table_command_ids.h"
#include "tests/objtable/table_fixture.h"

namespace {

TEST(TableWordBreak, FormulaWordsEndAtOperatorsBracketsAndSemicolons) {
  // Positions are caret places between characters. In this text the bracket is at 3, the semicolon
  // at 5 and B at 6, so a left move from 7 passes B and stops at 6, while one from 6 meets the
  // semicolon at once and stops at 5.
  const std::u16string sum = u"SUM(A;B)";
  const std::u16string ratio = u"Width/2+Height";
  struct Case {
    const char* what;
    const std::u16string* text;
    int code;
    int position;
    int answer;
  };
  // Each query is a move, so the rule stays in its start state between the rows.
  const Case cases[] = {
      {"Ctrl+Right inside SUM stops before the bracket", &sum, kWbRight, 1, 3},
      {"Ctrl+Left after B stops after the semicolon", &sum, kWbLeft, 7, 6},
      {"Ctrl+Left onto a delimiter stops on it", &sum, kWbLeft, 6, 5},
      {"Ctrl+Right after a delimiter stops right after it", &sum, kWbRight, 4, 4},
      {"Width ends at the slash", &ratio, kWbRight, 2, 5},
      {"2 starts after the slash", &ratio, kWbLeft, 7, 6},
      {"Height runs to the end", &ratio, kWbRight, 9, 14},
      {"Height starts after the plus", &ratio, kWbLeft, 14, 8},
      {"Left at the start stays there", &sum, kWbLeft, 0, 0},
      {"Right at the start reads nothing before the text", &sum, kWbRight, 0, 3},
      {"a position past the end counts as the end", &sum, kWbRight, 99, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TableWordBreak(c.text->c_str(), c.position, static_cast<int>(c.text->size()), c.code), c.answer) << c.what;
  }
  // A null text answers 0 whatever the position and length, and so does the code 7.
  EXPECT_EQ(TableWordBreak(nullptr, 2, 5, kWbLeft), 0);
  EXPECT_EQ(TableWordBreak(sum.c_str(), 3, 8, 7), 0);
}

// The function keeps a state from one call to the next, so the order of these calls matters. The
// test ends with a left move, which puts the state back for whatever runs after it.
TEST(TableWordBreak, ADelimiterQueryMakesTheNextLeftMoveStartAtTheCaret) {
  const std::u16string text = u"A+B";
  // The answer is about the character right of the caret: position 1 has the plus sign, position 0
  // the letter A.
  EXPECT_EQ(TableWordBreak(text.c_str(), 1, 3, kWbIsDelimiter), 1);
  EXPECT_EQ(TableWordBreak(text.c_str(), 0, 3, kWbIsDelimiter), 0);
  // After the query the caret's own character is looked at: '+' is a delimiter.
  EXPECT_EQ(TableWordBreak(text.c_str(), 1, 3, kWbLeft), 1);
  // A move query sets the state back: now the character before the caret is looked at.
  EXPECT_EQ(TableWordBreak(text.c_str(), 1, 3, kWbLeft), 0);
}

class TableEditBoxTest : public ObjectTableTest {
 protected:
  // The window holds a recording view, so the tests can check which commands the box sent.
  void SetUp() override {
    ObjectTableTest::SetUp();
    m_view = OpenWindow();
    ASSERT_NE(Edit(), nullptr);
  }
  // The box holds the text with the caret at `caret` and the keyboard focus.
  void Prepare(const QString& text, int caret) {
    Edit()->setFocus(Qt::OtherFocusReason);
    Edit()->setText(text);
    Edit()->setCursorPosition(caret);
    // Cleared last, since setting the text can itself send commands. What is recorded afterwards
    // comes from the test's own keys.
    m_view->commands.clear();
  }
  // Looks for the id anywhere in the record, without regard to its order or how often it came.
  bool Sent(uint32_t id) const {
    return std::find(m_view->commands.begin(), m_view->commands.end(), id) != m_view->commands.end();
  }
  KVRecordingGridView* m_view = nullptr;
};

TEST_F(TableEditBoxTest, BackspaceAndDeleteRemoveOneCharacterOrTheSelection) {
  struct Case {
    const char* what;
    int caret;
    int selectFrom;  // -1: no selection
    int selectLength;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* left;
  };
  const Case cases[] = {
      {"Backspace at the start deletes nothing", 0, -1, 0, Qt::Key_Backspace, Qt::NoModifier, "Width*2"},
      {"Backspace deletes the character before", 5, -1, 0, Qt::Key_Backspace, Qt::NoModifier, "Widt*2"},
      {"Delete deletes the character after", 5, -1, 0, Qt::Key_Delete, Qt::NoModifier, "Width2"},
      {"Delete at the end deletes nothing", 7, -1, 0, Qt::Key_Delete, Qt::NoModifier, "Width*2"},
      {"Backspace deletes the selection only", 0, 1, 3, Qt::Key_Backspace, Qt::NoModifier, "Wh*2"},
      {"Delete deletes the selection only", 0, 5, 2, Qt::Key_Delete, Qt::NoModifier, "Width"},
  };
  for (const Case& c : cases) {
    Prepare("Width*2", c.caret);
    // A selection replaces the caret set by Prepare. Selecting 3 characters from 1 covers "idt",
    // so Width*2 becomes Wh*2.
    if (c.selectFrom >= 0) Edit()->setSelection(c.selectFrom, c.selectLength);
    QTest::keyClick(Edit(), static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_EQ(Edit()->text().toStdString(), c.left) << c.what;
    // A change of the text may well send other commands, but a deleting key must not accept the
    // formula.
    EXPECT_TRUE(m_view->commands.empty() || !Sent(kCmdTableAccept)) << c.what;
  }
}

TEST_F(TableEditBoxTest, ShiftDeleteCutsTheSelectionToTheClipboard) {
  Prepare("Width*2", 0);
  Edit()->setSelection(0, 5);
  // Emptied first, so the text found afterwards can only come from this cut.
  QApplication::clipboard()->clear();
  QTest::keyClick(Edit(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(Edit()->text(), QString("*2"));
  EXPECT_EQ(QApplication::clipboard()->text(), QString("Width"));
}

TEST_F(TableEditBoxTest, EnterAcceptsAndEscapeCancelsGivingTheTableTheFocus) {
  Prepare("Width*2", 3);
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_TRUE(Sent(kCmdTableAccept));
  EXPECT_FALSE(Sent(kCmdTableCancel));

  // Preparing again also drops the accept command recorded above, which would otherwise fail the
  // last check on Escape.
  Prepare("Width*2", 3);
  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_TRUE(Sent(kCmdTableCancel));
  EXPECT_FALSE(Sent(kCmdTableAccept));
  EXPECT_TRUE(m_view->hasFocus());
}

TEST_F(TableEditBoxTest, EveryChangeOfTheTextTellsTheViewTheUserIsEditing) {
  // The box starts empty and the record is cleared, so the one typed digit has to be what sends
  // the command.
  Prepare("", 0);
  QTest::keyClicks(Edit(), "5");
  EXPECT_TRUE(Sent(kCmdTableEditTextChanged));
}

TEST_F(TableEditBoxTest, CtrlArrowsMoveByFormulaWords) {
  Prepare("SUM(A;B)", 1);
  QTest::keyClick(Edit(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Edit()->cursorPosition(), 3);
  // Puts the caret behind B; the left move then stops at 6, just after the semicolon, by the same
  // rule that TableWordBreak follows.
  Edit()->setCursorPosition(7);
  QTest::keyClick(Edit(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(Edit()->cursorPosition(), 6);
  // A double click selects the word under the pointer.
  Edit()->SelectWordAt(1);
  // The word is chosen by a position inside it: 1 lies within SUM, and the selection ends before
  // the bracket.
  EXPECT_EQ(Edit()->selectedText(), QString("SUM"));
}

TEST_F(TableEditBoxTest, WithoutAnActiveViewTheKeysAreThePlainEditsAndNothingIsSent) {
  // The box finds the view through the main window and its active sub-window, so both are taken
  // away. The view still exists and would record a command that reached it.
  m_main->Client()->setActiveSubWindow(nullptr);
  SetMainWindow(nullptr);
  Prepare("Width", 5);
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_TRUE(m_view->commands.empty());
}

TEST_F(TableEditBoxTest, TheBoxShowsTheFocusedCellsTextAndTypingOnACellReplacesIt) {
  int32_t row = 0;
  int32_t column = 0;
  ASSERT_TRUE(m_view->GetSection(0)->FirstEditable(true, row, column));
  m_view->SelectCell(0, row, column);
  EXPECT_EQ(Edit()->text().toStdU16String(), m_view->GetCellEditText(0, row, column, 0));
  // Filling the box because the focus moved doesn't count as editing; only a change by the user
  // does.
  EXPECT_FALSE(m_view->IsEditing());

  m_view->setFocus(Qt::OtherFocusReason);
  // The key is sent to the table, not to the box. The view passes it on: the digit replaces the
  // cell's text in the box and the focus moves there.
  QTest::keyClicks(m_view, "7");
  EXPECT_EQ(Edit()->text(), QString("7"));
  EXPECT_TRUE(Edit()->hasFocus());
}

TEST_F(TableEditBoxTest, FocusGoesToTheBoxWithTheCaretAfterTheText) {
  Edit()->setText("Height*0.5");
  m_view->setFocus(Qt::OtherFocusReason);
  m_view->TakeEditBoxFocus(false);
  EXPECT_TRUE(Edit()->hasFocus());
  // Height*0.5 has 10 characters, so the caret stands behind the last one with nothing selected.
  EXPECT_EQ(Edit()->cursorPosition(), 10);
  EXPECT_FALSE(Edit()->hasSelectedText());
  m_view->setFocus(Qt::OtherFocusReason);
  m_view->TakeEditBoxFocus(true);
  EXPECT_EQ(Edit()->selectedText(), QString("Height*0.5"));

  // The whole text is still selected from the call above, so the inserted word replaces it and the
  // caret ends at 5.
  m_view->InsertEditBoxText(u"Width");
  EXPECT_EQ(Edit()->text(), QString("Width"));
  EXPECT_EQ(Edit()->cursorPosition(), 5);
}

}  // namespace
