// The editor's text handling: go-to-line, block indent and auto-indent with tabs, the caret's
// line and column, and find / replace / replace-all with their messages.
#include <QTextBlock>

#include "shell/menus/script_editor_commands.h"
#include "tests/scripteditor/script_editor_fixture.h"

namespace {

class RichEditViewTest : public ScriptEditorTest {
 protected:
  void SetUp() override {
    ScriptEditorTest::SetUp();
    view = OpenDocumentScript();
    ASSERT_NE(view, nullptr);
  }
  // Selects from (line, column) to (line, column), all 1-based.
  void Select(int fromLine, int fromColumn, int toLine, int toColumn) {
    QTextDocument* document = view->GetControl()->document();
    QTextCursor cursor(document);
    cursor.setPosition(document->findBlockByNumber(fromLine - 1).position() + fromColumn - 1);
    cursor.setPosition(document->findBlockByNumber(toLine - 1).position() + toColumn - 1, QTextCursor::KeepAnchor);
    view->GetControl()->setTextCursor(cursor);
  }
  CBasicView* view = nullptr;
};

TEST_F(RichEditViewTest, GoToLineKeepsTheLineInsideTheText) {
  view->SetText(u"one\ntwo\nthree\nfour\nfive");
  struct Case {
    int asked;
    int reached;
  };
  // 0 stays on the current line (here the third).
  const Case cases[] = {{1, 1}, {4, 4}, {5, 5}, {99, 5}, {-7, 1}, {0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    view->GoToLine(3);
    view->GoToLine(c.asked);
    EXPECT_EQ(view->CurrentLine(), c.reached);
    EXPECT_EQ(view->CurrentColumn(), 1);
  }
}

TEST_F(RichEditViewTest, TheStatusTextNamesLineAndColumn) {
  EXPECT_EQ(view->StatusText(), u"Ln 1,  Col 1");
  view->SetText(u"ab\ncdef");
  Select(2, 4, 2, 4);
  EXPECT_EQ(view->StatusText(), u"Ln 2,  Col 4");
  // Ctrl+Home and Ctrl+End go to the text's first line and its end.
  QTest::keyClick(view->GetControl(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(view->StatusText(), u"Ln 1,  Col 1");
  QTest::keyClick(view->GetControl(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(view->StatusText(), u"Ln 2,  Col 5");
}

TEST_F(RichEditViewTest, TabIndentsTheSelectedLinesAndShiftTabTakesOneTabBack) {
  view->SetText(u"a\n\tb\nc\nd\ne");
  // A selection that ends at the start of the fifth line leaves that line out.
  Select(1, 1, 5, 1);
  QTest::keyClick(view->GetControl(), Qt::Key_Tab);
  EXPECT_EQ(view->GetText(), u"\ta\n\t\tb\n\tc\n\td\ne");
  QTest::keyClick(view->GetControl(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(view->GetControl(), Qt::Key_Backtab, Qt::ShiftModifier);
  // Lines without a leading tab stay as they are.
  EXPECT_EQ(view->GetText(), u"a\nb\nc\nd\ne");
  EXPECT_TRUE(view->IsModified());
}

TEST_F(RichEditViewTest, EnterStartsTheNewLineAtTheIndentOfTheLineAbove) {
  view->SetText(u"Sub Main\n\t\tPrint 1");
  view->GetControl()->moveCursor(QTextCursor::End);
  QTest::keyClick(view->GetControl(), Qt::Key_Return);
  QTest::keyClicks(view->GetControl(), QStringLiteral("x"));
  EXPECT_EQ(view->GetText(), u"Sub Main\n\t\tPrint 1\n\t\tx");
  // Spaces are no indent.
  view->SetText(u"  y");
  view->GetControl()->moveCursor(QTextCursor::End);
  QTest::keyClick(view->GetControl(), Qt::Key_Return);
  EXPECT_EQ(view->GetText(), u"  y\n");
}

TEST_F(RichEditViewTest, FindReportsNotFoundThenThePassedEnd) {
  view->SetText(u"alpha beta\nALPHA");
  KVTextFindRequest params;
  params.findText = u"zeta";
  view->OnFindReplace(params, true, false);
  EXPECT_TRUE(boxes.Told("Text \"zeta\" not found."));

  boxes.texts.clear();
  params.findText = u"alpha";
  params.matchCase = true;
  view->GoToLine(1);
  view->OnFindReplace(params, true, false);
  EXPECT_EQ(view->GetSelectedText(), u"alpha");
  EXPECT_TRUE(boxes.texts.empty());
  // Case matters: the upper-case word is no match, so the end is passed.
  view->OnFindReplace(params, false, false);
  EXPECT_TRUE(boxes.Told("Passed the end of the file."));
  // Without match case the next search wraps to the top, then finds the upper-case word.
  params.matchCase = false;
  view->OnFindReplace(params, false, false);
  EXPECT_EQ(view->CurrentLine(), 1);
  view->OnFindReplace(params, false, false);
  EXPECT_EQ(view->GetSelectedText(), u"ALPHA");
}

TEST_F(RichEditViewTest, ReplaceAllReplacesEveryMatchAndPutsTheCaretBack) {
  view->SetText(u"dev1 dev1\nrouter dev1");
  Select(2, 3, 2, 3);
  KVTextFindRequest params;
  params.findText = u"dev1";
  params.replaceText = u"switch";
  params.mode = KVTextFindRequest::kReplaceAll;
  view->OnFindReplace(params, true, false);
  EXPECT_EQ(view->GetText(), u"switch switch\nrouter switch");
  EXPECT_EQ(view->CurrentLine(), 2);
  EXPECT_EQ(view->CurrentColumn(), 3);
  EXPECT_TRUE(boxes.texts.empty());
  // Nothing left to replace: told, text unchanged.
  view->OnFindReplace(params, false, false);
  EXPECT_TRUE(boxes.Told("No one matches found."));
  EXPECT_EQ(view->GetText(), u"switch switch\nrouter switch");
}

TEST_F(RichEditViewTest, ReplaceChangesTheSelectedMatchAndFindsTheNext) {
  view->SetText(u"x = 1\nx = 2");
  KVTextFindRequest params;
  params.findText = u"x";
  params.replaceText = u"y";
  params.wholeWord = true;
  view->OnFindReplace(params, true, false);
  params.mode = KVTextFindRequest::kReplace;
  view->OnFindReplace(params, false, false);
  EXPECT_EQ(view->GetText(), u"y = 1\nx = 2");
  EXPECT_EQ(view->CurrentLine(), 2);
  EXPECT_EQ(view->GetSelectedText(), u"x");
}

}  // namespace
