// A drawing's script that ran to its end without End keeps running for its events: its editor
// window may still be closed, the drawing's last window may not.
#include <QPointer>

#include "shell/menus/script_editor_commands.h"
#include "tests/scripteditor/script_editor_fixture.h"

namespace {

TEST_F(ScriptEditorTest, AfterARunTheEditorClosesAndTheDrawingsLastWindowWaitsForTheScript) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  view->SetText(u"Print 1\n");
  view->OnCommand(kCommandRunOrStopScript, 0);
  ASSERT_TRUE(drawing->Model().GetProgram()->IsRunning());

  QPointer<QWidget> editorFrame = view->GetParentFrame();
  ASSERT_NE(editorFrame, nullptr);
  EXPECT_TRUE(drawing->CanCloseFrame(editorFrame));
  editorFrame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FindScriptEditorView(manager, &drawing->Model(), {}), nullptr);

  const std::vector<QWidget*> left = drawing->GetFrames();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_FALSE(drawing->CanCloseFrame(left.front()));
  // Once the script is stopped the last window closes as usual (the drawing is unchanged).
  drawing->Model().StopScript();
  drawing->SetModifiedFlag(false);
  EXPECT_TRUE(drawing->CanCloseFrame(left.front()));
}

}  // namespace
