// The editor of a drawing's script: opened on the document's level, edited, written back into
// the document, compiled with the caret put on an error's line, run with its output, and the
// file commands of its menu.
#include <filesystem>
#include <fstream>

#include "shell/menus/script_editor_commands.h"
#include "tests/scripteditor/script_editor_fixture.h"

namespace {

TEST_F(ScriptEditorTest, TheDocumentScriptOpensEditsAndGoesBackIntoTheDocument) {
  SetDocumentSource("Print 1\r\n");
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetText(), u"Print 1\n");
  EXPECT_FALSE(view->IsModified());
  EXPECT_EQ(view->GetType(), kWindowKindScriptEditor);
  EXPECT_EQ(view->BuildTitle(), u"KVBasic - Document - " + drawing->GetTitle());
  // The same level's editor is found again, not opened twice.
  EXPECT_EQ(OpenDocumentScript(), view);

  TypeScript(*view, QStringLiteral("Print \"caf"));
  view->InsertText(u"\u00e9\"");
  EXPECT_TRUE(view->IsModified());
  EXPECT_FALSE(drawing->IsModified());
  // Save commits a level-bound editor into its level.
  EXPECT_TRUE(view->OnCommand(kCommandFileSave, 0));
  EXPECT_EQ(DocumentSource(), "Print \"caf\xc3\xa9\"");
  EXPECT_TRUE(drawing->IsModified());
}

TEST_F(ScriptEditorTest, TheDocumentsEditCommandOpensItsScriptEditor) {
  ASSERT_TRUE(drawing->OnCommand(kCommandEditDocumentScript, 0));
  CBasicView* view = FindScriptEditorView(manager, &drawing->Model(), {});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetBaseDocument(), drawing);
  EXPECT_EQ(view->GetScriptLevel(), static_cast<CKVScriptLevel*>(&drawing->Model()));
}

TEST_F(ScriptEditorTest, ACompileErrorPutsTheCaretOnItsLine) {
  struct Case {
    const char* source;
    int line;
  };
  const Case cases[] = {
      {"Print 1\nPrint (2\n", 2},
      {"Dim a\na = 1\na = a +\nPrint a\n", 3},
      {"Sub Main(\nEnd Sub\nPrint 1\n", 1},
  };
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    app->trace.clear();
    view->SetText(kvplatform::Utf8ToUtf16String(c.source));
    view->GoToLine(1);
    EXPECT_TRUE(view->OnCommand(kCommandCompileScript, 0));
    EXPECT_EQ(view->CurrentLine(), c.line);
    EXPECT_EQ(view->GetLastErrorLine(), c.line);
    EXPECT_NE(app->trace.find("Compiling...\n"), std::string::npos) << app->trace;
    EXPECT_NE(app->trace.find("Compilation Failed.\n"), std::string::npos) << app->trace;
    EXPECT_NE(app->trace.find("line " + std::to_string(c.line)), std::string::npos) << app->trace;
    EXPECT_NE(app->trace.find("The script has errors; double-click one to go to its line.\n"), std::string::npos)
        << app->trace;
    // The user sees the result without opening the output window first.
    EXPECT_TRUE(app->outputShown);
    EXPECT_EQ(app->status, u"Compilation Failed.");
  }
}

TEST_F(ScriptEditorTest, AFixedScriptCompilesAndRunsWithItsOutput) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  view->SetText(u"a = 20\nTrace \"sum \" & (a + 22)\n");
  view->OnCommand(kCommandRunOrStopScript, 0);
  EXPECT_EQ(app->trace, "Compiling...\nCompilation Successful.\nRunning...\nsum 42\nDone.\n");
  EXPECT_EQ(view->GetLastErrorLine(), 0);
  EXPECT_EQ(app->status, u"Compilation Successful.");
  // An empty script compiles with a warning.
  app->trace.clear();
  view->SetText(u"");
  view->OnCommand(kCommandCompileScript, 0);
  EXPECT_EQ(app->trace,
            "Compiling...\nWarning: Some of the KVBasic script Sources are Empty.\nCompilation Successful.\n");
}

TEST_F(ScriptEditorTest, AScriptFileIsSavedAndReadBackAsUtf8WithoutAMark) {
  const std::filesystem::path path = Folder() / "macro.kvb";
  const std::string bytes = "Print \"gr\xc3\xbc\xc3\x9f \xe2\x82\xac\"\n";
  std::ofstream(path, std::ios::binary) << bytes;
  CBasicView* view = OpenScriptFileEditor(manager, path.u16string(), *drawing);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetText(), kvplatform::Utf8ToUtf16String(bytes));
  EXPECT_EQ(view->BuildTitle(), u"KVBasic -  : macro.kvb");
  EXPECT_EQ(FindScriptEditorView(manager, nullptr, (Folder() / "MACRO.kvb").u16string()), view);
  TypeScript(*view, QStringLiteral("Print 2"));
  view->GetControl()->moveCursor(QTextCursor::Start);
  view->InsertText(u"\u00fc");
  ASSERT_TRUE(view->IsModified());
  view->OnCommand(kCommandSaveScript, 0);
  EXPECT_FALSE(view->IsModified());
  const std::vector<char> saved = FileBytes(path);
  EXPECT_EQ(std::string(saved.begin(), saved.end()), "\xc3\xbcPrint 2");
}

TEST_F(ScriptEditorTest, FileFailuresAreToldAndKeepTheState) {
  // A file that cannot be read opens no editor.
  EXPECT_EQ(OpenScriptFileEditor(manager, (Folder() / "missing.kvb").u16string(), *drawing), nullptr);
  EXPECT_TRUE(boxes.Told("Incorect filename"));
  EXPECT_EQ(FindScriptEditorView(manager, nullptr, (Folder() / "missing.kvb").u16string()), nullptr);

  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  TypeScript(*view, QStringLiteral("Print 3"));
  EXPECT_FALSE(view->SaveFile((Folder() / "no-such-folder" / "x.kvb").u16string()));
  EXPECT_TRUE(boxes.Told("File is protected"));
  EXPECT_TRUE(view->IsModified());
}

}  // namespace

namespace {

TEST_F(ScriptEditorTest, ExcludeSourceRemovesOnlyTheCaretLinesDirective) {
  struct Case {
    const char16_t* line;
    const char16_t* after;
    const char16_t* named;
  };
  const Case cases[] = {
      // No file named: left alone.
      {u"#INCLUDE", u"#INCLUDE", u""},
      {u"#include \"lib.kvb\"", u"", u"lib.kvb"},
      // A statement before the directive stays, and so does what follows its closing quote.
      {u"Trace 1 : #INCLUDE \"x.kvb\" ' end", u"Trace 1 :  ' end", u"x.kvb"},
      // Without its closing quote nothing is removed.
      {u"#INCLUDE \"open.kvb", u"#INCLUDE \"open.kvb", u""},
  };
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(kvplatform::Utf16ToUtf8String(c.line));
    view->SetText(u"first\n" + std::u16string(c.line) + u"\nlast");
    view->GoToLine(2);
    EXPECT_EQ(view->IncludedFileName(), c.named);
    view->OnCommand(kCommandExcludeSource, 0);
    EXPECT_EQ(view->GetText(), u"first\n" + std::u16string(c.after) + u"\nlast");
  }
}

}  // namespace

namespace {

TEST_F(ScriptEditorTest, AnErrorRecordBringsItsEditorToTheErrorsLine) {
  CBSrcModule& module = drawing->Model().GetProgram()->MainModule();
  SetDocumentSource("Trace 1\r\nTrace 2\r\nTrace (\r\n");
  CBErrItem error;
  error.line = 3;
  error.module = &module;
  // No editor open yet: one opens on the document's script.
  CBasicView* view = ShowScriptLocation(manager, error, *drawing);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetScriptLevel(), static_cast<CKVScriptLevel*>(&drawing->Model()));
  EXPECT_EQ(view->CurrentLine(), 3);
  // The second time the same editor goes to the line.
  error.line = 1;
  EXPECT_EQ(ShowScriptLocation(manager, error, *drawing), view);
  EXPECT_EQ(view->CurrentLine(), 1);
  // A record without a place shows nothing.
  CBErrItem nowhere;
  EXPECT_EQ(ShowScriptLocation(manager, nowhere, *drawing), nullptr);
}

}  // namespace

namespace {

TEST_F(ScriptEditorTest, SaveAsWritesTheScriptWhereTheUserChoseAndOpenScriptReadsItBack) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  TypeScript(*view, QStringLiteral("Trace 7"));
  const std::u16string target = (Folder() / "saved.kvb").u16string();
  runner.Queue([&](CKVDialogWindow& shown) { ScriptEdAcceptFile(shown, target); });
  view->OnCommand(kCommandSaveScriptAs, 0);
  const std::vector<char> saved = FileBytes(target);
  EXPECT_EQ(std::string(saved.begin(), saved.end()), "Trace 7");
  EXPECT_EQ(view->GetFilePath(), target);
  EXPECT_FALSE(view->IsModified());
  // Saving also committed the text into the document's script.
  EXPECT_EQ(DocumentSource(), "Trace 7");

  // Open Script puts the file in an editor of its own under the same drawing.
  runner.Queue([&](CKVDialogWindow& shown) { ScriptEdAcceptFile(shown, target); });
  view->OnCommand(kCommandOpenScript, 0);
  CBasicView* opened = FindScriptEditorView(manager, nullptr, target);
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened, view);
  EXPECT_EQ(opened->GetText(), u"Trace 7");
  EXPECT_EQ(opened->GetBaseDocument(), drawing);

  // Cancel saves nothing.
  runner.Queue([](CKVDialogWindow& shown) { shown.EndDialog(kIdCancel); });
  EXPECT_FALSE(opened->SaveAs());
}

}  // namespace
