// A duplicated object's script runs only when the drawing's own scripts may run: scripts run
// automatically and the user trusted the drawing. A copy never asks, since it brings nothing new.
#include "model/document/document.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "scriptmodel/object_model.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/script/script_trust.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "view/commands/clipboard/clipboard_commands.h"

namespace {

// Duplicates a scripted box once per table row and reads the copy's text to learn whether its
// script ran. The fixture owns the application object that holds the autorun preference, while the
// user's trust answer sits in the shared application context. Each row sets both before it sends
// the duplicate command.
class DuplicateScriptApplication : public CKVApplication {
 public:
  std::u16string GetVersionText() override { return u"test"; }
};

struct DuplicateScriptCase {
  const char* label;
  bool autorun;
  bool trusted;  // the user let the drawing's scripts run
  bool runs;
};

class DuplicateScriptTest : public ClipboardViewTest {
 protected:
  void SetUp() override {
    ClipboardViewTest::SetUp();
    ResetScriptEngine();
    ResetAppContext();
    m_app = std::make_unique<DuplicateScriptApplication>();
    RegisterObjectModel();
  }
  // The base fixture goes first, while the application object still exists. The shared context and
  // engine are reset last so that nothing set here reaches the next test.
  void TearDown() override {
    ClipboardViewTest::TearDown();
    m_app.reset();
    ResetAppContext();
    ResetScriptEngine();
  }
  std::unique_ptr<DuplicateScriptApplication> m_app;
};

TEST_F(DuplicateScriptTest, ACopysScriptRunsOnlyWhenTheDrawingsOwnScriptsMay) {
  const DuplicateScriptCase cases[] = {
      {"trusted drawing", true, true, true},
      {"the user refused the drawing's scripts", true, false, false},
      {"trusted drawing, scripts do not run automatically", false, true, false},
  };
  for (const DuplicateScriptCase& c : cases) {
    SCOPED_TRACE(c.label);
    m_app->GetPreferences().m_autoRunScripts = c.autorun ? 1 : 0;
    // The context outlives a row, so an answer left by the trusted row would still stand in the
    // refused one.
    AppContext().scriptTrustAnswers.clear();
    messages.texts.clear();
    CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"box");
    ASSERT_TRUE(box->CreateProgram(Model(0).GetProgram(), 4, 4));
    const std::string source = "THISSHAPE.TEXT = \"ran\"\n";
    box->GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    // The key includes a hash of the drawing's scripts, so the answer is stored only after the
    // module text is set.
    AppContext().scriptTrustAnswers[{Model(0).GetPathName(), DocumentScriptHash(Model(0))}] = c.trusted;

    CKalvenView& view = OpenView(0);
    view.ClearSelection();
    view.Select(box);
    view.OnCmdMsg(kCommandDuplicate, false);
    CKVPaint* copy = view.GetSelectedObject(0);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, box);
    // The text is the witness: a script that ran has replaced "box" with "ran".
    EXPECT_EQ(copy->FindTextBlock()->GetText(), std::u16string(c.runs ? u"ran" : u"box"));
    EXPECT_TRUE(messages.texts.empty()) << "a copy from the drawing itself never asks";
  }
}

}  // namespace
