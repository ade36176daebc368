// While the editor's script runs (the engine pumps the editor's messages), the editor still
// answers: typing asks whether to stop the script, and Run, F5 or the stop command end it.
#include <functional>

#include <QApplication>
#include <QClipboard>

#include "scripteditor/app_script_editor.h"
#include "shell/menus/script_editor_commands.h"
#include "tests/scripteditor/script_editor_fixture.h"

namespace {

// Answers the boxes as the fixture's do and, at each pump of a running script, lets the test act
// as the user would.
class RunGateHost : public DocumentsMessageBoxes {
 public:
  kvplatform::PumpResult PumpMessages() override {
    ++pumps;
    if (onPump) onPump();
    return kvplatform::PumpResult::kIdle;
  }
  std::function<void()> onPump;
  int pumps = 0;
};

class RunGateUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetText(const std::u16string& value) override { text = value; }
  bool enabled = false;
  std::u16string text;
};

class ScriptRunGateTest : public ScriptEditorTest {
 protected:
  void SetUp() override {
    ScriptEditorTest::SetUp();
    SetMessageBoxFactory(&host);
    kvplatform::SetUiHost(&host);
    view = OpenDocumentScript();
    ASSERT_NE(view, nullptr);
  }
  // Runs an endless script; `act` runs once at the first pump, the script is stopped after it
  // if it still runs. What the run's state was right after `act` is kept.
  void RunEndlessScriptAnd(const std::function<void()>& act) {
    view->SetText(u"Do\nLoop\n");
    view->GetControl()->moveCursor(QTextCursor::End);
    acted = false;
    runningAfterAct = false;
    host.onPump = [&] {
      if (!acted) {
        acted = true;
        act();
        runningAfterAct = view->IsLevelRunning();
      }
      if (view->IsLevelRunning()) drawing->Model().StopScript();
    };
    view->OnCommand(kCommandRunOrStopScript, 0);
    host.onPump = nullptr;
  }
  RunGateHost host;
  CBasicView* view = nullptr;
  bool acted = false;
  bool runningAfterAct = false;
};

TEST_F(ScriptRunGateTest, EditsDuringARunAskToStopItAndRunStopsIt) {
  struct Case {
    const char* what;
    int answer;
    std::function<void(CBasicView&)> act;
    bool asked;
    bool stopped;
    const char16_t* text;
  };
  const Case cases[] = {
      {"typed key, No", kvplatform::kAnswerNo, [](CBasicView& v) { QTest::keyClick(v.GetControl(), Qt::Key_X); },
       true, false, u"Do\nLoop\n"},
      {"typed key, Yes", kvplatform::kAnswerYes, [](CBasicView& v) { QTest::keyClick(v.GetControl(), Qt::Key_X); },
       true, true, u"Do\nLoop\nx"},
      {"Backspace, No", kvplatform::kAnswerNo,
       [](CBasicView& v) { QTest::keyClick(v.GetControl(), Qt::Key_Backspace); }, true, false, u"Do\nLoop\n"},
      {"paste command, No", kvplatform::kAnswerNo, [](CBasicView& v) { v.OnCommand(kCommandEditPaste, 0); }, true,
       false, u"Do\nLoop\n"},
      {"Exclude Source, No", kvplatform::kAnswerNo, [](CBasicView& v) { v.OnCommand(kCommandExcludeSource, 0); },
       true, false, u"Do\nLoop\n"},
      // Stopping is no edit: nothing is asked.
      {"Run command", kvplatform::kAnswerNo, [](CBasicView& v) { v.OnCommand(kCommandRunOrStopScript, 0); }, false,
       true, u"Do\nLoop\n"},
      {"F5", kvplatform::kAnswerNo, [](CBasicView& v) { QTest::keyClick(v.GetControl(), Qt::Key_F5); }, false, true,
       u"Do\nLoop\n"},
      {"stop script command", kvplatform::kAnswerNo, [](CBasicView&) { StopAllRunningScripts(); }, false, true,
       u"Do\nLoop\n"},
  };
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.texts.clear();
    host.answer = c.answer;
    RunEndlessScriptAnd([&] { c.act(*view); });
    ASSERT_TRUE(acted);
    EXPECT_EQ(host.Told("The KVBasic script is running.\nDo you want to stop it?"), c.asked);
    EXPECT_EQ(runningAfterAct, !c.stopped);
    EXPECT_EQ(view->GetText(), c.text);
    EXPECT_FALSE(view->IsLevelRunning());
  }
}

TEST_F(ScriptRunGateTest, DuringARunTheRunCommandReadsStopAndCompileIsOff) {
  RunGateUpdate run(kCommandRunOrStopScript);
  RunGateUpdate compile(kCommandCompileScript);
  RunGateUpdate stop(kCommandStopScript);
  RunEndlessScriptAnd([&] {
    EXPECT_TRUE(view->OnUpdateCommand(run));
    EXPECT_TRUE(view->OnUpdateCommand(compile));
    OnApplicationScriptCommand(nullptr, *app, kCommandStopScript, &stop);
  });
  EXPECT_TRUE(run.enabled);
  EXPECT_EQ(run.text, u"&Stop");
  EXPECT_FALSE(compile.enabled);
  EXPECT_TRUE(stop.enabled);
  // After the run.
  EXPECT_TRUE(view->OnUpdateCommand(run));
  EXPECT_EQ(run.text, u"&Run\tCtrl+R");
  OnApplicationScriptCommand(nullptr, *app, kCommandStopScript, &stop);
  EXPECT_FALSE(stop.enabled);
}

}  // namespace
