// The script windows the menus open: the application's own script (Tools > Kalvenstrom Basic >
// Application Script), the page script, their titles, Remove closing the editor first, and the
// editor's Go to Line, Find/Replace and Basic Reference reaching the program's dialogs and help.
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QUrl>

#include "dialogs/base/dialog_context.h"
#include "dialogs/find/find_replace_dlg.h"
#include "dialogs/find/find_replace_scope.h"
#include "dialogs/find/goto_line_dlg.h"
#include "model/document/containers/containers.h"
#include "platform/process_launch.h"
#include "scripteditor/app_script_editor.h"
#include "shell/help/help_files.h"
#include "shell/menus/script_editor_commands.h"
#include "tests/app/support/app_test_support.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/scripteditor/script_editor_fixture.h"

namespace {

// Keeps the last Enable answer of a command's update. It starts false, so a handler that never
// calls Enable reads the same as one that switches the command off.
class ScriptWindowsUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = false;
};

// Helpers for the application's own script, which is reached through a free function and the
// application object and not through a drawing.
class ScriptWindowsTest : public ScriptEditorTest {
 protected:
  // Passing an update object makes OnApplicationScriptCommand report the command's state; with
  // null in that place, as the tests below call it, the command is carried out. Each query uses a
  // fresh object, so no earlier answer leaks in.
  bool AppCommandEnabled(uint32_t id) {
    ScriptWindowsUpdate update(id);
    EXPECT_TRUE(OnApplicationScriptCommand(&manager, *app, id, &update));
    return update.enabled;
  }
  // The module's text may be absent. That gives an empty string here, so a result of "" doesn't
  // tell a removed text from an empty one.
  std::string AppSource() {
    const auto& text = app->GetProgram()->MainModule().Text();
    return text ? *text : std::string();
  }
};

TEST_F(ScriptWindowsTest, TheApplicationScriptOpensOnceAndRemoveClosesItsEditorFirst) {
  // AppSource dereferences the program without a check, so the test stops here if there is none.
  ASSERT_NE(app->GetProgram(), nullptr);
  EXPECT_TRUE(AppCommandEnabled(kCommandEditApplicationScript));
  // Remove follows the script's presence: off now, on once text has been saved into the level, off
  // again after the removal.
  EXPECT_FALSE(AppCommandEnabled(kCommandRemoveApplicationScript));
  ASSERT_TRUE(OnApplicationScriptCommand(&manager, *app, kCommandEditApplicationScript, nullptr));
  CBasicView* view = GetAppScriptEditor();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetScriptLevel(), static_cast<CKVScriptLevel*>(app.get()));
  EXPECT_EQ(view->BuildTitle(), u"KVBasic - Application");
  // It belongs to no drawing.
  EXPECT_NE(view->GetBaseDocument(), drawing);
  // Edit... again brings up the same editor.
  OnApplicationScriptCommand(&manager, *app, kCommandEditApplicationScript, nullptr);
  EXPECT_EQ(GetAppScriptEditor(), view);

  TypeScript(*view, QStringLiteral("Trace 5"));
  view->OnCommand(kCommandFileSave, 0);
  EXPECT_EQ(AppSource(), "Trace 5");
  EXPECT_TRUE(AppCommandEnabled(kCommandRemoveApplicationScript));

  // Taken before Remove, because the view pointer must not be used afterwards. QPointer turns null
  // by itself if the frame is destroyed, so it can still be asked below.
  QPointer<QWidget> frame = view->GetParentFrame();
  ASSERT_TRUE(OnApplicationScriptCommand(&manager, *app, kCommandRemoveApplicationScript, nullptr));
  // Widgets released with deleteLater go only when their DeferredDelete event is delivered. No
  // event loop runs in the test body, so those events are sent by hand before looking at the
  // result.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(GetAppScriptEditor(), nullptr);
  EXPECT_TRUE(frame.isNull() || !frame->isVisible());
  EXPECT_EQ(AppSource(), "");
  EXPECT_FALSE(AppCommandEnabled(kCommandRemoveApplicationScript));

  // With the editor switched off in the preferences there is no Edit....
  app->GetPreferences().m_scriptEditor = 0;
  EXPECT_FALSE(AppCommandEnabled(kCommandEditApplicationScript));
}

TEST_F(ScriptWindowsTest, ThePageScriptOpensWithItsPageInTheTitleAndRemoveClosesIt) {
  CKVPage* page = drawing->Model().GetActivePage();
  ASSERT_NE(page, nullptr);
  ScriptWindowsUpdate edit(kCommandEditPageScript);
  ASSERT_TRUE(drawing->OnUpdateCommand(edit));
  EXPECT_TRUE(edit.enabled);
  ASSERT_TRUE(drawing->OnCommand(kCommandEditPageScript, 0));
  // The lookup goes by level, here the page, so the path is left empty; editors of script files
  // are found the other way, with a null level and a path.
  CBasicView* view = FindScriptEditorView(manager, page, {});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->BuildTitle(), u"KVBasic - Page - " + drawing->GetTitle() + u" : " + page->GetName());
  // The document's own script has an editor of its own.
  EXPECT_EQ(FindScriptEditorView(manager, &drawing->Model(), {}), nullptr);

  TypeScript(*view, QStringLiteral("Trace 9"));
  view->OnCommand(kCommandFileSave, 0);
  // The page's editor is still open at this point, so this one command has to close it as well as
  // drop the script. The view is not touched after it.
  ASSERT_TRUE(drawing->OnCommand(kCommandRemovePageScript, 0));
  EXPECT_EQ(FindScriptEditorView(manager, page, {}), nullptr);
  EXPECT_FALSE(page->HasScript());
}

TEST_F(ScriptWindowsTest, GoToLineAsksTheLineDialogWithTheCaretsLine) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  view->SetText(u"a\nb\nc\nd\ne");
  struct Case {
    const char* typed;  // null: Cancel
    int reached;
  };
  // The text has five lines. "99" lies past the end and lands on 5, "x" is no number and lands on
  // 1, and Cancel leaves the caret on 2, where each round starts.
  const Case cases[] = {{"4", 4}, {"99", 5}, {"x", 1}, {nullptr, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed != nullptr ? c.typed : "cancel");
    view->GoToLine(2);
    QString shown;
    // Queued before the command, since OnCommand returns only after the dialog has been answered.
    // The references captured here stay valid for that long.
    runner.Queue([&](CKVDialogWindow& open) {
      shown = EditText(open, kGotoLineEditId);
      if (c.typed == nullptr) {
        Click(open, kIdCancel);
        return;
      }
      TypeInto(open, kGotoLineEditId, QString::fromUtf8(c.typed));
      Click(open, kIdOk);
    });
    // Ctrl+, in the editor's frame reaches the command.
    EXPECT_TRUE(view->OnCommand(kCommandGoToLine, 0));
    EXPECT_EQ(shown, QStringLiteral("2"));
    EXPECT_EQ(view->CurrentLine(), c.reached);
  }
}

TEST_F(ScriptWindowsTest, FindReplaceBringsUpTheProgramsWindowWhoseRequestsSearchTheEditor) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  view->SetText(u"Trace pump\nTrace valve\nTrace pump\n");
  // The selection's first line is what the window offers to find.
  view->GoToLine(2);
  QTextCursor cursor = view->GetControl()->textCursor();
  cursor.setPosition(cursor.position() + 6);
  cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
  view->GetControl()->setTextCursor(cursor);
  ASSERT_TRUE(view->OnCommand(kCommandFindReplace, 0));
  CKVFindReplaceDlg* dialog = GetFindReplaceDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->GetRequest().findText, u"valve");
  // The script editor's options only.
  EXPECT_EQ(dialog->GetAvailableOptions(), kFindOptionsScriptEditor);

  auto* combo = qobject_cast<QComboBox*>(ItemOf(*dialog, kFindWhatComboId));
  ASSERT_NE(combo, nullptr);
  // The box already holds the offered "valve"; selecting it all makes the typed word replace it
  // and not join it.
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), QStringLiteral("pump"));
  auto* replaceCombo = qobject_cast<QComboBox*>(ItemOf(*dialog, kReplaceWithComboId));
  ASSERT_NE(replaceCombo, nullptr);
  replaceCombo->lineEdit()->selectAll();
  QTest::keyClicks(replaceCombo->lineEdit(), QStringLiteral("fan"));
  view->GoToLine(1);
  Click(*dialog, kReplaceAllButtonId);
  EXPECT_EQ(view->GetText(), u"Trace fan\nTrace valve\nTrace fan\n");
  // Replace All has just turned both "pump" into "fan", so the search finds none left and must say
  // so.
  Click(*dialog, kFindNextButtonId);
  EXPECT_TRUE(boxes.Told("Text \"pump\" not found."));
  // A drawing took the window's options; the editor getting the focus back takes them again.
  dialog->SetAvailableOptions(kFindOptionsDrawing);
  ASSERT_EQ(dialog->GetAvailableOptions(), kFindOptionsDrawing);
  // Sent straight to the control, so the check doesn't depend on the window system really moving
  // the focus.
  QFocusEvent focus(QEvent::FocusIn);
  QApplication::sendEvent(view->GetControl(), &focus);
  EXPECT_EQ(dialog->GetAvailableOptions(), kFindOptionsScriptEditor);
  dialog->hide();
}

TEST_F(ScriptWindowsTest, BasicReferenceOpensTheReferencesFirstPageInTheBrowser) {
  const std::filesystem::path help = Folder() / "help";
  KVAppHelpViewer viewer(help.u16string(), [] { return std::u16string(u"/opt/kvtest/browser"); });
  DialogContext().helpViewer = &viewer;
  KVRecordingProgramStarter starter;
  starter.runnable = u"/opt/kvtest/browser";
  kvplatform::SetProgramStarter(&starter);
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);

  // Not installed: the command is off and opens nothing.
  ScriptWindowsUpdate update(kCommandBasicReference);
  ASSERT_TRUE(view->OnUpdateCommand(update));
  EXPECT_FALSE(update.enabled);
  // Calling the command directly passes by the greyed menu entry, so the command itself has to
  // refuse.
  view->OnCommand(kCommandBasicReference, 0);
  EXPECT_TRUE(starter.started.empty());

  const std::u16string first =
      HelpFilePath(help.u16string(), kBasicReferenceName, kBasicReferenceTopicFolder, u"");
  std::filesystem::create_directories(std::filesystem::path(first).parent_path());
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // state is asked again.
  std::ofstream(std::filesystem::path(first)) << "<html></html>";
  ASSERT_TRUE(view->OnUpdateCommand(update));
  EXPECT_TRUE(update.enabled);
  view->OnCommand(kCommandBasicReference, 0);
  // One start in total: the earlier attempt, with the reference not installed, added none.
  ASSERT_EQ(starter.started.size(), 1u);
  EXPECT_EQ(starter.started[0].program, "/opt/kvtest/browser");
  // The reference's own first page, not the main help's.
  EXPECT_EQ(starter.started[0].arguments,
            std::vector<std::string>{QUrl::fromLocalFile(QString::fromStdU16String(first)).toEncoded().toStdString()});
  kvplatform::SetProgramStarter(nullptr);
  DialogContext().helpViewer = nullptr;
}

TEST_F(ScriptWindowsTest, TheEditorsFileCloseStaysGreyed) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  ScriptWindowsUpdate update(kCommandCloseScript);
  // Set to true first, because the object starts out false: only a real Enable(false) from the
  // editor can make the check below pass.
  update.enabled = true;
  ASSERT_TRUE(view->OnUpdateCommand(update));
  EXPECT_FALSE(update.enabled);
}

}  // namespace
