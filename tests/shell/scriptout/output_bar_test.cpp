// The output bar as a user and a script editor meet it: what a script prints, its compile and
// run-time errors, the error line's double-click, Copy and Clear, and the list's extent.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include "platform/ui_host.h"
#include "script/builtins/script_files.h"
#include "script/program.h"
#include "script/script_error.h"
#include "script/script_level.h"
#include "script/vm/run_time.h"
#include "shell/scriptout/basic_out_bar.h"
#include "shell/scriptout/script_output_route.h"
#include "tests/app/support/app_qt_application.h"

namespace {

// Counts the boxes instead of showing them.
class OutBoxCounter : public kvplatform::HeadlessUiHost {
 public:
  // Returns 1 as the answer to the box, so a script that reports an error goes on without waiting
  // for a user.
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    boxes.push_back(text);
    return 1;
  }
  std::vector<std::u16string> boxes;
};

// The application's level: its Trace texts go to the bar as the application's do.
class OutTraceLevel : public CKVScriptLevel {
 public:
  // Keeps a reference to the bar, so the bar has to outlive the level.
  explicit OutTraceLevel(CBasicOutBar& bar) : CKVScriptLevel(kApplication), m_target(bar) {}
  void WriteOutput(const std::u16string& text) override { m_target.AddLine(text); }

 private:
  CBasicOutBar& m_target;
};

class OutputBarTest : public ::testing::Test {
 protected:
  // The engine is reset on both sides of a test, so no state passes between tests. The sink is set
  // before anything can run, so an error box lands in m_boxes and not on the screen.
  void SetUp() override {
    EnsureAppQtApplication();
    ResetScriptEngine();
    SetScriptMessageSink(&m_boxes);
    m_barOwner = std::make_unique<CBasicOutBar>();
    ASSERT_TRUE(Bar().Create(u"KVBasic", nullptr, {500, 100}, true, 59420, 0));
    ASSERT_TRUE(Bar().CreateOutputList());
    Bar().resize(500, 160);
    Bar().show();
  }
  // The sink is taken away because m_boxes dies with the fixture. The level goes before the bar it
  // refers to.
  void TearDown() override {
    SetScriptMessageSink(nullptr);
    m_level.reset();
    m_barOwner.reset();
    ResetScriptEngine();
  }

  // Compiles and runs the source with the bar routed in, as the editor's Run does.
  void CompileAndRun(const std::string& source) {
    m_level = std::make_unique<OutTraceLevel>(Bar());
    ASSERT_TRUE(m_level->CreateProgram(nullptr, 16, 32));
    CBProgram& program = *m_level->GetProgram();
    program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    // The route lasts until the function returns, so it covers both the compile and the run, and
    // its end puts the former output back.
    CKVScriptOutputRoute route(Bar());
    // A source that does not compile is not run, so its earlier Print lines leave nothing in the
    // bar.
    if (program.Compile(route.CompileCallback()) == CBProgram::kCompiled) program.Run(ScriptPermission::kAllowed);
  }

  std::vector<std::u16string> Lines() const {
    std::vector<std::u16string> lines;
    for (int i = 0; i < List().LineCount(); ++i) lines.push_back(List().LineText(i));
    return lines;
  }
  COutputList& List() const { return *Bar().GetList(); }

  // visualItemRect gives viewport coordinates, which is why the click goes to the viewport and not
  // to the list widget.
  void DoubleClickLine(int row) {
    List().setCurrentRow(row);
    const QRect rect = List().visualItemRect(List().item(row));
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, rect.center());
  }

  OutBoxCounter m_boxes;
  std::unique_ptr<CBasicOutBar> m_barOwner;
  CBasicOutBar& Bar() const { return *m_barOwner; }
  std::unique_ptr<OutTraceLevel> m_level;
};

TEST_F(OutputBarTest, WhatAScriptWritesBecomesLines) {
  struct Case {
    const char* name;
    std::string source;
    std::vector<std::u16string> lines;
  };
  // A semicolon keeps the line open, so two Print statements give the single line "ab". The source
  // is UTF-8, and its last letter is spelled \x65 because a plain e after \x9F would be read as
  // one more hex digit.
  const std::vector<Case> cases = {
      {"printed lines", "Print \"first\"\nPrint 1 + 2\n", {u"first", u"3"}},
      {"a line built of parts", "Print \"a\";\nPrint \"b\"\n", {u"ab"}},
      {"text without its line end still arrives", "Print \"open\";\n", {u"open"}},
      {"non-ASCII text", "Print \"Gr\xC3\xBC\xC3\x9F\x65\"\n", {u"Gr\u00FC\u00DFe"}},
      {"the Trace statement", "Trace \"noted\"\n", {u"noted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar().Clear();
    CompileAndRun(c.source);
    EXPECT_EQ(Lines(), c.lines);
    // Ordinary output must not carry an error place, or a double-click would treat it as an error
    // line.
    for (int i = 0; i < List().LineCount(); ++i) EXPECT_FALSE(List().LineError(i).has_value());
  }
}

TEST_F(OutputBarTest, ErrorsKeepTheirLine) {
  struct Case {
    const char* name;
    std::string source;
    int32_t line;
    bool box;  // a run-time error still shows its box
  };
  const std::vector<Case> cases = {
      {"compile error", "Print 1\nPrint (\n", 2, false},
      {"run-time error", "Dim a, b\nPrint \"before\"\na = 1 / b\n", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar().Clear();
    // Emptied for each case, as the box count below is for one script only.
    m_boxes.boxes.clear();
    CompileAndRun(c.source);
    std::optional<KVScriptErrorPlace> place;
    // Stops at the first line that has a place. In the run-time case the text "before" stands
    // ahead of it and has none.
    for (int i = 0; i < List().LineCount() && !place; ++i) place = List().LineError(i);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->line, c.line);
    EXPECT_NE(place->code, 0);
    // A compile error is reported in the bar alone, while a run-time error appears there and in
    // one box.
    EXPECT_EQ(m_boxes.boxes.size(), c.box ? 1u : 0u);
  }
}

TEST_F(OutputBarTest, TheRouteEndsWhereItBegan) {
  std::FILE* console = std::tmpfile();
  // A console of the test's own is set first, so the check can tell a restored console from one
  // that was merely cleared.
  GetScriptFileTable().SetConsole(nullptr, console);
  CompileAndRun("Print \"to the bar\"\n");
  EXPECT_EQ(&GetScriptMessageSink(), &m_boxes);
  EXPECT_EQ(GetScriptFileTable().ConsoleOutput(), console);
  // Detached before the file is closed, so the table is not left with a closed handle.
  GetScriptFileTable().SetConsole(nullptr, nullptr);
  std::fclose(console);
}

TEST_F(OutputBarTest, DoubleClickOnAnErrorLineAsksForItsSource) {
  std::vector<int32_t> asked;
  Bar().SetErrorLineHandler([&asked](const KVScriptErrorPlace& place) { asked.push_back(place.line); });
  // The second line does not compile, so "fine" is not printed and the bar holds the compile
  // error.
  CompileAndRun("Print \"fine\"\nPrint (\n");
  ASSERT_GE(List().LineCount(), 1);
  int errorRow = -1;
  for (int i = 0; i < List().LineCount(); ++i) {
    if (List().LineError(i)) errorRow = i;
  }
  ASSERT_GE(errorRow, 0);
  // Added after the error, so the last row is a line without a place and must not call the
  // handler.
  Bar().AddLine(u"a plain line");
  DoubleClickLine(List().LineCount() - 1);
  EXPECT_TRUE(asked.empty());
  DoubleClickLine(errorRow);
  EXPECT_EQ(asked, std::vector<int32_t>{2});
  Bar().Clear();
  // The list is empty now, so the click meets no row and the count has to stay at one.
  QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, {10, 5});
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(OutputBarTest, CopyAndClear) {
  Bar().AddLine(u"one");
  Bar().AddLine(u"two");
  QApplication::clipboard()->setText(QStringLiteral("before"));
  // With no row selected, Copy must leave the clipboard as it was, which is why a known text was
  // put there first.
  List().setCurrentRow(-1);
  List().RunCommand(kCommandOutputCopy);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
  List().setCurrentRow(1);
  List().RunCommand(kCommandOutputCopy);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("two"));
  List().RunCommand(kCommandOutputClear);
  EXPECT_EQ(List().LineCount(), 0);
  // The extent belongs to the widest line, so it falls back to 0 with the lines.
  EXPECT_EQ(List().HorizontalExtent(), 0);
}

TEST_F(OutputBarTest, ALongLineSetsTheExtentButNoScrollBar) {
  const std::u16string longLine(300, u'W');
  Bar().AddLine(u"short");
  Bar().AddLine(longLine);
  const QFontMetrics metrics(List().font());
  // The width of the longest line in the list's own font plus 10 pixels. It is measured here and
  // not written as a number, because the font differs between machines.
  EXPECT_EQ(List().HorizontalExtent(), metrics.horizontalAdvance(QString::fromStdU16String(longLine)) + 10);
  EXPECT_FALSE(List().horizontalScrollBar()->isVisible());
  // The newest line is the one in view.
  EXPECT_EQ(List().verticalScrollBar()->value(), List().verticalScrollBar()->maximum());
}

TEST(OutputBarWithoutList, WritingDoesNothing) {
  EnsureAppQtApplication();
  // Neither Create nor CreateOutputList is called, so there is no list and both calls have to
  // return without touching one.
  CBasicOutBar bar;
  bar.AddLine(u"nowhere");
  bar.Clear();
  EXPECT_EQ(bar.GetList(), nullptr);
  EXPECT_EQ(bar.MinimumSize().cx, 120);
  EXPECT_EQ(bar.MinimumSize().cy, 60);
}

}  // namespace
