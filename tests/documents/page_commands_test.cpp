// The Page menu's commands on a drawing: renaming, reordering and deleting are one undo step
// each, a refused name changes nothing, Go to Page turns to the chosen page, and the HTML export
// asks its options before it writes the pages.
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "dialogs/export/html_props_dialog.h"
#include "dialogs/pages/page_choose_dialog.h"
#include "dialogs/pages/page_props_dialog.h"
#include "dialogs/pages/page_reorder_dialog.h"
#include "formats/formats_context.h"
#include "formats/registry/format_registry.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "tests/documents/documents_test_support.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Sends page commands to a drawing as a menu would and answers the dialogs they open from a queue.
// An answer is queued before OnCommand, runs while the dialog is up and must close it; the test
// then compares page names, the undo history and the modified flag. Drawings are built without
// undo records, so whatever Undo finds afterwards came from the command under test. The export
// test follows the same pattern through ExportDocumentAs and looks at stored options and written
// files.
class PageCommandsTest : public DocumentsTest {
 protected:
  // A drawing of the pages in order, with nothing to undo.
  CKalvenDoc* DrawingOf(std::initializer_list<const char16_t*> names) {
    CKalvenDoc* document = NewDrawing();
    if (document == nullptr) return nullptr;
    CKVDocument& model = document->Model();
    bool first = true;
    for (const char16_t* name : names) {
      // A new drawing already has a page, so the first name goes to that one and only the later
      // names insert pages; three names give three pages, not four.
      CKVPage* page = model.GetPageAt(0);
      // Position -1 appends, which keeps the pages in the order of the names.
      if (!first) page = model.InsertPage(CKVPage::CreatePage(model.NewPageId(), &model), -1, false);
      first = false;
      page->SetName(name);
    }
    return document;
  }
  static std::vector<std::u16string> Names(CKalvenDoc& document) {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < document.Model().GetPageCount(); ++i) names.push_back(document.Model().GetPageAt(i)->GetName());
    return names;
  }
  static void PickPage(CKVDialogWindow& shown, int index) {
    auto* combo = qobject_cast<QComboBox*>(FindDialogItem(&shown, kPageChooseList));
    // ASSERT_NE leaves only this helper: without the combo box, OK is not clicked and the calling
    // answer carries on.
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(index);
    ClickItem(shown, kIdOk);
  }
};

TEST_F(PageCommandsTest, RenameReorderAndDeleteAreOneUndoStepEach) {
  using NameList = std::vector<std::u16string>;
  // One command, the dialog answer that goes with it and the page names expected in order
  // afterwards.
  struct StepCase {
    const char* what;
    uint32_t command;
    KVAnsweringDialogRunner::Answer answer;
    NameList after;
  };
  const StepCase cases[] = {
      {"rename the current page", kCommandPageProperties,
       [](CKVDialogWindow& shown) {
         TypeIntoItem(shown, kPageNameEdit, QStringLiteral("Site plan"));
         ClickItem(shown, kIdOk);
       },
       {u"Site plan", u"Plan", u"Notes"}},
      {"the last page first", kCommandReorderPages,
       [](CKVDialogWindow& shown) {
         auto& dialog = dynamic_cast<CDlgPageReorder&>(shown);
         // Rows count from zero: row 2 is Notes, and moving it by -2 puts it at row 0, which
         // pushes Cover and Plan down by one.
         dialog.GetPageList().SelectRow(2);
         dialog.GetPageList().MoveSelection(-2);
         ClickItem(shown, kIdOk);
       },
       {u"Notes", u"Cover", u"Plan"}},
      {"delete the middle page", kCommandDeletePage, [](CKVDialogWindow& shown) { PickPage(shown, 1); },
       {u"Cover", u"Notes"}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh drawing, so its expected names do not depend on the cases before it.
    CKalvenDoc* document = DrawingOf({u"Cover", u"Plan", u"Notes"});
    ASSERT_NE(document, nullptr);
    runner.Queue(c.answer);
    EXPECT_TRUE(document->OnCommand(c.command, 0));
    EXPECT_EQ(Names(*document), c.after);
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(document->Model().Undo());
    EXPECT_EQ(Names(*document), (NameList{u"Cover", u"Plan", u"Notes"}));
    // The first Undo restored all the names; a second one finding nothing shows that the command
    // left exactly one step.
    EXPECT_FALSE(document->Model().Undo());
    document->OnCloseDocument();
  }
}

TEST_F(PageCommandsTest, ARefusedNameKeepsTheDialogOpenAndChangesNothing) {
  struct NameCase {
    const char* typed;
    const char* told;
  };
  // The empty and the blank name are refused alike; "Plan" is refused because the second page has
  // it while the first, Cover, is being renamed.
  const NameCase cases[] = {{"", "Type a name for the page."},
                            {"  ", "Type a name for the page."},
                            {"Plan", "A page named \"Plan\" already exists."}};
  CKalvenDoc* document = DrawingOf({u"Cover", u"Plan"});
  ASSERT_NE(document, nullptr);
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // The texts are compared as a whole list below, so messages left from the previous case would
    // break the match.
    boxes.texts.clear();
    // Capturing by reference is sound because the answer runs inside the OnCommand call below,
    // while the loop's case still exists.
    runner.Queue([&](CKVDialogWindow& shown) {
      TypeIntoItem(shown, kPageNameEdit, QString::fromLatin1(c.typed));
      // Nothing typed over the selected name: the user clears it.
      if (*c.typed == '\0') QTest::keyClick(FindDialogItem(&shown, kPageNameEdit), Qt::Key_Delete);
      ClickItem(shown, kIdOk);
      // OK was refused if the dialog is still up with the focus back in the name field; Cancel
      // then ends it, since the command cannot return before that.
      EXPECT_TRUE(shown.isVisible());
      EXPECT_TRUE(FindDialogItem(&shown, kPageNameEdit)->hasFocus());
      ClickItem(shown, kIdCancel);
    });
    // The command counts as handled even when its dialog was cancelled.
    EXPECT_TRUE(document->OnCommand(kCommandPageProperties, 0));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{c.told});
    EXPECT_EQ(Names(*document), (std::vector<std::u16string>{u"Cover", u"Plan"}));
    EXPECT_FALSE(document->Model().Undo());
  }
}

TEST_F(PageCommandsTest, GoToPageTurnsToTheChosenPageAndTheOnlyPageStays) {
  CKalvenDoc* document = DrawingOf({u"Cover", u"Plan", u"Notes"});
  ASSERT_NE(document, nullptr);
  runner.Queue([](CKVDialogWindow& shown) {
    // The list opens on the current page, the first, so choosing index 2 is a real change.
    EXPECT_EQ(qobject_cast<QComboBox*>(FindDialogItem(&shown, kPageChooseList))->currentIndex(), 0);
    PickPage(shown, 2);
  });
  EXPECT_TRUE(document->OnCommand(kCommandGoToPage, 0));
  EXPECT_EQ(document->GetCurrentPage(nullptr), document->Model().GetPageAt(2));
  EXPECT_FALSE(document->Model().Undo());  // turning to a page is no edit

  // The only page stays, and the refused deletion leaves nothing to undo.
  CKalvenDoc* single = DrawingOf({u"Only"});
  ASSERT_NE(single, nullptr);
  // The answer confirms the only page there is, so the refusal comes from the command and not from
  // a cancelled dialog.
  runner.Queue([](CKVDialogWindow& shown) { PickPage(shown, 0); });
  EXPECT_TRUE(single->OnCommand(kCommandDeletePage, 0));
  EXPECT_EQ(Names(*single), std::vector<std::u16string>{u"Only"});
  EXPECT_FALSE(single->Model().Undo());
}

TEST_F(PageCommandsTest, TheHtmlExportAsksItsOptionsAndKeepsThemInTheDocument) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  // The registry has to be filled before the lookup, or "htm" would find no format row.
  BuildFormatRegistry();
  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* row = FormatsContext().registry.FindFormatByExtension("htm", &entry);
  ASSERT_NE(row, nullptr);
  // A reference into the document's own state, so the checks below see what the export stored
  // there.
  KVExportSettings& stored = document->Model().GetFileState().exportSettings;
  // Cancel runs first: the OK pass writes site.png, and in the other order that file would make
  // the Cancel check fail.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    boxes.texts.clear();
    // Back to GIF before each pass, so PNG afterwards can only come from this pass's dialog.
    stored.imageFormat = kHtmlImageGif;
    runner.Queue([&](CKVDialogWindow& shown) {
      ClickItem(shown, kHtmlPngRadio);
      ClickItem(shown, ok ? kIdOk : kIdCancel);
    });
    EXPECT_EQ(document->ExportDocumentAs(Folder() / "site.htm", row, entry, false), ok);
    EXPECT_EQ(stored.imageFormat, ok ? kHtmlImagePng : kHtmlImageGif);
    EXPECT_FALSE(boxes.Told("not available"));
    // OK writes the pages with the options chosen: PNG images, in a folder of their own.
    EXPECT_EQ(std::filesystem::is_regular_file(Folder() / "site" / "site.png"), ok);
  }
}

}  // namespace
