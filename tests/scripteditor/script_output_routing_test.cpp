// The script editor's messages in the output bar: a compile or run-time error's line keeps its
// place, and choosing it puts the editor's caret on that line; what a run prints lands there too;
// a line whose script is gone leads nowhere.
#include <string>
#include <vector>

#include "script/compiler/source_module.h"
#include "shell/menus/script_editor_commands.h"
#include "shell/scriptout/basic_out_bar.h"
#include "tests/scripteditor/script_editor_fixture.h"

namespace {

class ScriptOutputRoutingTest : public ScriptEditorTest {
 protected:
  void SetUp() override {
    ScriptEditorTest::SetUp();
    bar = std::make_unique<CBasicOutBar>();
    ASSERT_TRUE(bar->CreateOutputList());
    bar->SetErrorLineHandler([this](const KVScriptErrorPlace& place) {
      ShowScriptErrorPlace(manager, app.get(), place.module, place.line);
    });
    app->outputBar = bar.get();
  }
  void TearDown() override {
    app->outputBar = nullptr;
    bar.reset();
    ScriptEditorTest::TearDown();
  }
  COutputList& List() { return *bar->GetList(); }
  // The first line with an error place; -1 when none has one.
  int ErrorRow() {
    for (int row = 0; row < List().LineCount(); ++row) {
      if (List().LineError(row)) return row;
    }
    return -1;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int row = 0; row < List().LineCount(); ++row) lines.push_back(kvplatform::Utf16ToUtf8String(List().LineText(row)));
    return lines;
  }
  // Takes the line as a user does (select, double-click), with the caret elsewhere first.
  void ChooseLine(CBasicView& view, int row) {
    view.GoToLine(1);
    List().setCurrentRow(row);
    List().ActivateSelectedLine();
  }

  std::unique_ptr<CBasicOutBar> bar;
};

TEST_F(ScriptOutputRoutingTest, AnErrorLineOfTheBarTakesTheCaretToItsScriptLine) {
  struct Case {
    const char* source;
    uint32_t command;
    int line;
  };
  const Case cases[] = {
      {"Print 1\nPrint 2\nPrint (3\n", kCommandCompileScript, 3},
      {"Dim a\na = 1\na = a +\nPrint a\n", kCommandRunOrStopScript, 3},
      // A run-time error: its box is shown and its place reaches the bar.
      {"Dim a, b\na = 1\nb = 0\nPrint a / b\nPrint 5\n", kCommandRunOrStopScript, 4},
  };
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    bar->Clear();
    view->SetText(kvplatform::Utf8ToUtf16String(c.source));
    view->OnCommand(c.command, 0);
    const int row = ErrorRow();
    ASSERT_GE(row, 0) << ::testing::PrintToString(Lines());
    EXPECT_EQ(List().LineError(row)->line, c.line);
    ChooseLine(*view, row);
    EXPECT_EQ(view->CurrentLine(), c.line);
  }
}

TEST_F(ScriptOutputRoutingTest, WhatARunPrintsLandsInTheBar) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  view->SetText(u"Dim a\na = 20\nPrint \"sum \" & (a + 22)\nPrint \"end\";\n");
  view->OnCommand(kCommandRunOrStopScript, 0);
  const std::vector<std::string> lines = Lines();
  // The editor's own messages go to the application; the script's lines to the bar, the last one
  // though it never ended.
  EXPECT_EQ(lines, (std::vector<std::string>{"sum 42", "end"}));
  EXPECT_EQ(ErrorRow(), -1);
}

TEST_F(ScriptOutputRoutingTest, AnErrorLineWhoseScriptIsGoneLeadsNowhere) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  // A module no open document, editor or the application holds: nothing opens, nothing moves.
  CBSrcModule stray(nullptr);
  view->GoToLine(1);
  EXPECT_EQ(ShowScriptErrorPlace(manager, app.get(), &stray, 2), nullptr);
  EXPECT_EQ(ShowScriptErrorPlace(manager, app.get(), nullptr, 2), nullptr);
  EXPECT_EQ(view->CurrentLine(), 1);
}

}  // namespace
