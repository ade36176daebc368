// The editor's #INCLUDE commands as the user reaches them: Include Source puts a directive for a
// chosen file at the caret, Open Source opens the file the caret line names (or, when it is not
// found, lets the user point at it and names that file from then on), and the editor's context
// menu offers them.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QContextMenuEvent>
#include <QCoreApplication>

#include "shell/menus/main_frame_menu.h"
#include "shell/menus/script_editor_commands.h"
#include "tests/scripteditor/script_editor_fixture.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

class ScriptIncludeTest : public ScriptEditorTest {
 protected:
  void SetUp() override {
    ScriptEditorTest::SetUp();
    view = OpenDocumentScript();
    ASSERT_NE(view, nullptr);
    library = (Folder() / "library.kvb").u16string();
    std::ofstream(std::filesystem::path(library), std::ios::binary) << "Sub Helper\nEnd Sub\n";
  }
  // The file dialog is answered with `path`, or cancelled when it is empty.
  void AnswerFileDialog(const std::u16string& path) {
    runner.Queue([path](CKVDialogWindow& shown) {
      if (path.empty()) {
        shown.EndDialog(kIdCancel);
      } else {
        ScriptEdAcceptFile(shown, path);
      }
    });
  }
  CBasicView* view = nullptr;
  std::u16string library;
};

TEST_F(ScriptIncludeTest, IncludeSourcePutsADirectiveForTheChosenFileAtTheCaret) {
  view->SetText(u"Trace 1\nTrace 2");
  view->GoToLine(2);
  AnswerFileDialog(library);
  EXPECT_TRUE(view->OnCommand(kCommandIncludeSource, 0));
  EXPECT_EQ(view->GetText(), u"Trace 1\n#INCLUDE \"" + library + u"\"\nTrace 2");
  EXPECT_TRUE(view->IsModified());
  // The new line's directive is the caret's line one up: Exclude Source takes it away again.
  view->GoToLine(2);
  EXPECT_EQ(view->IncludedFileName(), library);
  view->OnCommand(kCommandExcludeSource, 0);
  EXPECT_EQ(view->GetText(), u"Trace 1\n\nTrace 2");

  // Cancel inserts nothing.
  AnswerFileDialog(u"");
  view->OnCommand(kCommandIncludeSource, 0);
  EXPECT_EQ(view->GetText(), u"Trace 1\n\nTrace 2");
}

TEST_F(ScriptIncludeTest, OpenSourceOpensTheNamedFileOrLetsTheUserPointAtIt) {
  const std::u16string missing = (Folder() / "gone.kvb").u16string();
  struct Case {
    const char* what;
    std::u16string line;
    std::u16string chosen;  // the file dialog's answer when asked; empty: cancelled
    bool opens;
    std::u16string lineAfter;
  };
  const Case cases[] = {
      {"found", u"Trace 0 : #INCLUDE \"" + library + u"\"", u"", true, u"Trace 0 : #INCLUDE \"" + library + u"\""},
      {"missing, pointed at", u"Trace 0 : #include \"" + missing + u"\" ' lib",
       library, false, u"Trace 0 : #INCLUDE \"" + library + u"\" ' lib"},
      {"missing, cancelled", u"#INCLUDE \"" + missing + u"\"", u"", false, u"#INCLUDE \"" + missing + u"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->SetText(u"first\n" + c.line);
    view->GoToLine(2);
    if (!c.opens) AnswerFileDialog(c.chosen);
    EXPECT_TRUE(view->OnCommand(kCommandOpenSource, 0));
    CBasicView* opened = FindScriptEditorView(manager, nullptr, library);
    EXPECT_EQ(opened != nullptr, c.opens);
    if (opened != nullptr) {
      EXPECT_EQ(opened->GetText(), u"Sub Helper\nEnd Sub\n");
      EXPECT_EQ(opened->GetBaseDocument(), drawing);
      opened->DetachFromDocument();
      delete opened->GetParentFrame();
    }
    EXPECT_EQ(view->GetText(), u"first\n" + c.lineAfter);
  }
}

// What the user sees of the include commands in the menus and whether they are offered.
class ScriptIncludeUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = false;
};

TEST_F(ScriptIncludeTest, TheIncludeCommandsAreOfferedWhereTheCaretLineAllows) {
  struct Case {
    const char16_t* line;
    bool open;
    bool exclude;
  };
  const Case cases[] = {
      {u"Trace 1", false, false},
      {u"#INCLUDE", false, false},  // shorter than any directive
      {u"#INCLUDE \"a.kvb", false, true},
      {u"x = 1 : #Include \"a.kvb\"", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvplatform::Utf16ToUtf8String(c.line));
    view->SetText(c.line);
    ScriptIncludeUpdate open(kCommandOpenSource);
    ScriptIncludeUpdate exclude(kCommandExcludeSource);
    ScriptIncludeUpdate include(kCommandIncludeSource);
    ASSERT_TRUE(view->OnUpdateCommand(open));
    ASSERT_TRUE(view->OnUpdateCommand(exclude));
    ASSERT_TRUE(view->OnUpdateCommand(include));
    EXPECT_EQ(open.enabled, c.open);
    EXPECT_EQ(exclude.enabled, c.exclude);
    EXPECT_TRUE(include.enabled);
  }
}

TEST_F(ScriptIncludeTest, ARightClickInTheTextShowsTheEditorsMenuNotTheControls) {
  QWidget* text = view->GetControl()->viewport();
  const QPoint at(20, 10);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
  QCoreApplication::sendEvent(text, &menu);
  QCoreApplication::processEvents();
  CKVSPopupMenu* popup = ToolkitContext().activePopup;
  ASSERT_NE(popup, nullptr);
  std::vector<uint32_t> ids;
  CKVSPopupMenuBar* rows = popup->GetMenuBar();
  for (int r = 0; r < rows->GetCount(); ++r) ids.push_back(rows->GetItemID(r));
  EXPECT_NE(std::find(ids.begin(), ids.end(), kCommandIncludeSource), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), kCommandOpenSource), ids.end());
  popup->CloseChain();
  QCoreApplication::processEvents();
}

TEST(ScriptEditorContextMenu, OffersTheEditingIncludeAndFindCommandsInOrder) {
  std::unique_ptr<CKVSMenu> resource = LoadMenuResource(kMenuScriptEditorContext);
  ASSERT_NE(resource, nullptr);
  ASSERT_FALSE(resource->items.empty());
  ASSERT_TRUE(resource->items.front().subMenu);
  std::vector<uint32_t> ids;
  for (const auto& item : resource->items.front().subMenu->items) ids.push_back(item.id);
  const std::vector<uint32_t> expected = {kCommandEditCut,      kCommandEditCopy,       kCommandEditPaste, 0,
                                          kCommandOpenSource,   kCommandIncludeSource,  kCommandExcludeSource, 0,
                                          kCommandFindReplace};
  EXPECT_EQ(ids, expected);
}

}  // namespace
