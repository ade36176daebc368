// A drawing's script written in its editor by a user: a two-line script with a mistake on its
// second line compiles with the caret put on that line and the result in the status bar; mended, it runs
// and its message box shows the result.
#include <algorithm>
#include <regex>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/screen_text.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr const char* kScriptEdMessageTitle = "Script Result";

class ScriptEditorUserTest : public KVUserPathTest {
 protected:
  // The text of status pane `pane` once `accept` takes it, or the last text read.
  std::string ScriptEdReadPane(size_t pane, const std::function<bool(const std::string&)>& accept) {
    std::string text;
    WaitUntil(
        [&] {
          last = GrabScreen(Session());
          const std::vector<QRect> panes = FindStatusPanes(last, Editor().MainWindow().geometry);
          if (panes.size() <= pane) return false;
          if (!reader.Learnt() && !reader.Learn(last, panes[0], "Mouse: [")) return false;
          text = reader.Read(last, panes[pane]);
          return accept(text);
        },
        std::chrono::seconds(5), std::chrono::milliseconds(200));
    return text;
  }
  // The caret's line as the status bar shows it; 0 when it shows none.
  int ScriptEdCaretLine(int expected) {
    static const std::regex pattern(R"(^Ln ([0-9]+), Col ([0-9]+)$)");
    std::smatch match;
    const std::string text = ScriptEdReadPane(2, [&](const std::string& read) {
      return std::regex_match(read, match, pattern) && std::stoi(match[1]) == expected;
    });
    lastText = text;
    return std::regex_match(text, match, pattern) ? std::stoi(match[1]) : 0;
  }

  KVScreenTextReader reader;
  QImage last;
  std::string lastText;
};

TEST_F(ScriptEditorUserTest, ACompileErrorShowsItsLineAndTheMendedScriptRuns) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 4));
  // The status bar's font is learnt from the pointer's position over the page.
  Input().MoveTo(fresh.page.center());
  Input().MoveTo(fresh.page.center() + QPoint(3, 3));
  const std::string pointer =
      ScriptEdReadPane(0, [](const std::string& read) { return read.rfind("Mouse: [", 0) == 0; });
  ASSERT_TRUE(reader.Learnt()) << "pointer pane \"" << pointer << "\" " << KeepPicture(last, "script-status");

  // Tools > Kalvenstrom Basic > Document Script > Edit...
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "script-open");

  Input().Type("a = 20");
  Input().Key({"Return"});
  Input().Type("x = MsgBox(\"sum \" & (a +");
  EXPECT_EQ(ScriptEdCaretLine(2), 2) << lastText << " " << KeepPicture(last, "script-typed");
  // Back to the first line, then compile: the caret goes to the faulty line.
  Input().Key({"ctrl+Home"});
  ASSERT_EQ(ScriptEdCaretLine(1), 1) << lastText << " " << KeepPicture(last, "script-home");
  Input().Key({"F7"});
  EXPECT_EQ(ScriptEdCaretLine(2), 2) << "after compiling: " << lastText << " " << KeepPicture(last, "script-error");
  KeepPicture(last, "script_editor_error");
  // The compile's result stands in the status bar without the output window opened first.
  // The reader may see a gap before the full stop: the letters are what counts.
  const auto letters = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  };
  const std::string result =
      ScriptEdReadPane(0, [&](const std::string& read) { return letters(read) == "CompilationFailed."; });
  EXPECT_EQ(letters(result), "CompilationFailed.") << result << " " << KeepPicture(last, "script-compile-result");

  // Mended at the end of the line, the script runs and says its sum.
  Input().Key({"End"});
  Input().Type(" 22), 0, \"Script Result\")");
  KeepPicture(Screen(), "script_editor");
  Input().Key({"F5"});
  EXPECT_TRUE(WaitUntil([] { return !WindowNamed(kScriptEdMessageTitle).id.empty(); }, std::chrono::seconds(10)))
      << "no message from the run " << KeepPicture(Screen(), "script-run");
  KeepPicture(Screen(), "script_editor_run");
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([] { return WindowNamed(kScriptEdMessageTitle).id.empty(); }, std::chrono::seconds(5)));
}

}  // namespace
