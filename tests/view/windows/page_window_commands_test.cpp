// The commands that turn a drawing window to another page of its drawing (previous, next, first,
// last, background) and New Window, on drawings opened through a document template as the
// program opens them: each window in its page frame inside the main window.
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "documents/active_document.h"
#include "documents/kalven_doc.h"
#include "model/cells/objects/commands/command_history.h"
#include "platform/text_encoding.h"
#include "script/vm/script_machine.h"
#include "shell/frame/active_window.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/page_frame.h"
#include "shell/framework/doc_template.h"
#include "shell/menus/document_accelerators.h"
#include "shell/message_box.h"
#include "tests/view/support/drawing_windows_fixture.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frames/toolkit_frame.h"
#include "view/active_view.h"
#include "view/commands/page_command_ids.h"

namespace {

// Whether the window's picture holds a pixel of the colour.
bool PictureHoldsColour(const CKalvenView& view, QRgb colour) {
  const QImage& image = view.GetBackBuffer();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour) return true;
    }
  }
  return false;
}

class PageWindowCommandsTest : public DrawingWindowsTest {
 protected:
  // A new drawing "plan" of the pages, named in order, in its first window, which shows the
  // page of `shown`. Of three pages, the third is the background page of the second.
  CKalvenView* OpenDrawing(const std::vector<std::u16string>& names, int32_t shown) {
    auto* document = dynamic_cast<CKalvenDoc*>(m_template->OpenDocumentFile(nullptr, true));
    EXPECT_NE(document, nullptr);
    if (document == nullptr) return nullptr;
    document->SetTitle(u"plan.kvd");
    CKVDocument& model = document->Model();
    while (model.GetPageCount() < static_cast<int32_t>(names.size())) model.InsertPage(nullptr, -1, false);
    for (size_t i = 0; i < names.size(); ++i) model.RenamePage(static_cast<int32_t>(i), names[i], false);
    if (names.size() == 3) {
      EXPECT_TRUE(model.SetPageIsBackground(2, true, false));
      EXPECT_TRUE(model.SetPageBackgroundId(1, model.GetPageAt(2)->GetId(), false));
    }
    model.GetHistory().Clear();
    document->SetModifiedFlag(false);
    CKalvenView* view = ViewsOf(*document).front();
    document->SwitchViewToPage(view, model.GetPageAt(shown));
    QCoreApplication::processEvents();
    return view;
  }

  static CKalvenDoc& DocumentOf(CKalvenView& view) { return *view.GetKalvenDoc(); }
  static std::string CaptionOf(const CKalvenView& view) {
    return view.GetParentFrame()->windowTitle().toStdString();
  }
  static RecordedCmdUI Update(CKalvenView& view, uint32_t id) {
    RecordedCmdUI ui(id);
    EXPECT_TRUE(view.OnUpdateCommand(ui)) << id;
    return ui;
  }
};

// Pages of the drawings below: Ground and Roof, and the background page Sky behind the Roof.
const std::vector<std::u16string> kThreePages = {u"Ground", u"Roof", u"Sky"};

struct PageTurnCase {
  const char* name;
  bool onePage;     // a drawing of the Ground page alone
  int32_t shown;    // the page the window shows first
  uint32_t command;
  bool enabled;
  const char* caption;  // the window's caption after the command
};

// Every turn command on the first, a middle and the last page, and on a drawing of one page: on
// exactly when it leads to another page, and then the window shows that page. A turn is no
// change of the drawing: nothing to undo, nothing to save.
TEST_F(PageWindowCommandsTest, TurnCommandsAreOnWhenTheyLeadToAnotherPage) {
  const PageTurnCase cases[] = {
      {"previous on the first page", false, 0, kCommandPreviousPage, false, "plan - Ground"},
      {"next on the first page", false, 0, kCommandNextPage, true, "plan - Roof"},
      {"first on the first page", false, 0, kCommandFirstPage, false, "plan - Ground"},
      {"last on the first page", false, 0, kCommandLastPage, true, "plan - Sky"},
      {"background of a page without one", false, 0, kCommandBackgroundPage, false, "plan - Ground"},
      {"previous on the middle page", false, 1, kCommandPreviousPage, true, "plan - Ground"},
      {"next on the middle page", false, 1, kCommandNextPage, true, "plan - Sky"},
      {"first on the middle page", false, 1, kCommandFirstPage, true, "plan - Ground"},
      {"last on the middle page", false, 1, kCommandLastPage, true, "plan - Sky"},
      {"background of the roof", false, 1, kCommandBackgroundPage, true, "plan - Sky"},
      {"previous on the last page", false, 2, kCommandPreviousPage, true, "plan - Roof"},
      {"next on the last page", false, 2, kCommandNextPage, false, "plan - Sky"},
      {"last on the last page", false, 2, kCommandLastPage, false, "plan - Sky"},
      {"previous on the only page", true, 0, kCommandPreviousPage, false, "plan - Ground"},
      {"next on the only page", true, 0, kCommandNextPage, false, "plan - Ground"},
      {"first on the only page", true, 0, kCommandFirstPage, false, "plan - Ground"},
      {"last on the only page", true, 0, kCommandLastPage, false, "plan - Ground"},
      {"background on the only page", true, 0, kCommandBackgroundPage, false, "plan - Ground"},
  };
  for (const PageTurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKalvenView* view = OpenDrawing(c.onePage ? std::vector<std::u16string>{u"Ground"} : kThreePages, c.shown);
    ASSERT_NE(view, nullptr);
    CKalvenDoc& document = DocumentOf(*view);
    EXPECT_EQ(Update(*view, c.command).enabled, c.enabled ? 1 : 0);
    EXPECT_TRUE(view->OnCommand(c.command, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(CaptionOf(*view), c.caption);
    if (c.enabled) {
      EXPECT_EQ(kvplatform::Utf16ToUtf8String(document.Model().GetActivePage()->GetName()),
                std::string(c.caption).substr(7))
          << "the page turned to is the drawing's active page";
    }
    EXPECT_FALSE(document.Model().GetHistory().CanUndo());
    EXPECT_FALSE(document.IsModified());
  }
}

// Ctrl+PgUp and Ctrl+PgDn of the main window's table are commands the drawing window answers.
TEST_F(PageWindowCommandsTest, CtrlPageKeysTurnTheWindow) {
  CKalvenView* view = OpenDrawing(kThreePages, 1);
  ASSERT_NE(view, nullptr);
  struct PageKeyCase {
    uint16_t key;
    const char* caption;
  };
  const PageKeyCase keys[] = {{0x22, "plan - Sky"}, {0x21, "plan - Roof"}, {0x21, "plan - Ground"}};
  for (const PageKeyCase& c : keys) {
    SCOPED_TRACE(c.caption);
    uint32_t command = 0;
    for (const KVSAccel& accel : MainFrameAccelerators()) {
      if (accel.key == c.key && accel.flags == (kAccelVirtKey | kAccelControl)) command = accel.command;
    }
    ASSERT_NE(command, 0u);
    EXPECT_TRUE(view->OnCommand(command, 0));
    EXPECT_EQ(CaptionOf(*view), c.caption);
  }
}

TEST_F(PageWindowCommandsTest, TurningEndsTheTextEditAndDropsTheSelection) {
  CKalvenView* view = OpenDrawing(kThreePages, 0);
  ASSERT_NE(view, nullptr);
  CKVDocument& model = DocumentOf(*view).Model();
  model.BeginUserAction(true);
  CKVShape* box = model.GetPageAt(0)->DrawRect({100, 100}, {600, 600});
  model.EndUserAction(false);
  view->Select(box);
  ASSERT_TRUE(view->GetTextEditor().BeginTextEdit(box->GetTextBlock(), true));
  EXPECT_TRUE(view->OnCommand(kCommandNextPage, 0));
  EXPECT_FALSE(view->GetTextEditor().IsEditing());
  EXPECT_EQ(view->GetSelectionCount(), 0);
  EXPECT_EQ(view->GetShownPage(), model.GetPageAt(1));
}

TEST_F(PageWindowCommandsTest, TheActiveWindowAnswersItsDrawingViewAndDocument) {
  SetMainWindow(m_main.get());
  EXPECT_EQ(GetActiveKalvenView(), nullptr);
  EXPECT_EQ(GetActiveKalvenDoc(), nullptr);
  CKalvenView* view = OpenDrawing(kThreePages, 1);
  ASSERT_NE(view, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(GetActiveKalvenView(), view);
  EXPECT_EQ(GetActiveKalvenDoc(), view->GetKalvenDoc());
  for (QMdiSubWindow* window : m_main->Client()->subWindowList()) window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(GetActiveKalvenView(), nullptr);
  EXPECT_EQ(GetActiveKalvenDoc(), nullptr);
  SetMainWindow(nullptr);
}

TEST_F(PageWindowCommandsTest, NewWindowShowsTheSamePageAndFollowsTheOthersChanges) {
  CKalvenView* first = OpenDrawing(kThreePages, 1);
  ASSERT_NE(first, nullptr);
  CKalvenDoc& document = DocumentOf(*first);
  CKVDocument& model = document.Model();
  model.BeginUserAction(true);
  CKVShape* box = model.GetPageAt(1)->DrawRect({100, 100}, {600, 600});
  box->GetFillPart().SetPattern(1);
  box->GetFillPart().SetFillColorRGB(kViewBoxFill);
  model.EndUserAction(true);

  EXPECT_EQ(Update(*first, kCommandNewWindow).enabled, 1);
  ASSERT_TRUE(first->OnCommand(kCommandNewWindow, 0));
  QCoreApplication::processEvents();
  const std::vector<CKalvenView*> views = ViewsOf(document);
  ASSERT_EQ(views.size(), 2u);
  CKalvenView* second = views[1];
  EXPECT_EQ(second->GetShownPage(), model.GetPageAt(1));
  EXPECT_EQ(CaptionOf(*first), "plan - Roof");
  EXPECT_EQ(CaptionOf(*second), "plan - Roof:1");
  second->InvalidateAll();
  ASSERT_TRUE(PictureHoldsColour(*second, kViewBoxPixel));

  // Deleted in the first window, the box leaves the second at once.
  first->Select(box);
  ASSERT_TRUE(first->OnCommand(32775, 0));
  EXPECT_FALSE(PictureHoldsColour(*second, kViewBoxPixel));
  ASSERT_TRUE(document.IsModified());

}

// A new name (Save As gives one) shows at once on every window of the drawing, a minimised one
// too, and on the main window, as a new window would show it.
TEST_F(PageWindowCommandsTest, EveryWindowTakesTheDrawingsNewNameAtOnce) {
  CKalvenView* first = OpenDrawing(kThreePages, 1);
  ASSERT_NE(first, nullptr);
  CKalvenDoc& document = DocumentOf(*first);
  ASSERT_TRUE(first->OnCommand(kCommandNewWindow, 0));
  ASSERT_TRUE(first->OnCommand(kCommandNewWindow, 0));
  QCoreApplication::processEvents();
  const std::vector<CKalvenView*> views = ViewsOf(document);
  ASSERT_EQ(views.size(), 3u);
  views[2]->GetParentFrame()->showMinimized();
  QCoreApplication::processEvents();
  document.SetPathName(std::filesystem::path("/drawings/renamed.kvd"), false);
  EXPECT_EQ(CaptionOf(*views[0]), "renamed - Roof");
  EXPECT_EQ(CaptionOf(*views[1]), "renamed - Roof:1");
  EXPECT_EQ(CaptionOf(*views[2]).rfind("renamed - Roof", 0), 0u) << CaptionOf(*views[2]);
}

// Either of two windows on the modified drawing closes without a question; the drawing stays
// open in the other, which is its only window again and drops its number.
TEST_F(PageWindowCommandsTest, ClosingOneOfTwoWindowsKeepsTheDrawingInTheOther) {
  for (int closed : {0, 1}) {
    SCOPED_TRACE(closed);
    CKalvenView* first = OpenDrawing(kThreePages, 1);
    ASSERT_NE(first, nullptr);
    CKalvenDoc& document = DocumentOf(*first);
    ASSERT_TRUE(first->OnCommand(kCommandNewWindow, 0));
    const std::vector<CKalvenView*> views = ViewsOf(document);
    ASSERT_EQ(views.size(), 2u);
    document.SetModifiedFlag(true);
    const size_t open = m_template->GetDocuments().size();
    m_messages.shown.clear();
    ASSERT_TRUE(views[closed]->GetParentFrame()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_messages.shown.empty());
    ASSERT_EQ(m_template->GetDocuments().size(), open);
    CKalvenView* kept = views[1 - closed];
    EXPECT_EQ(ViewsOf(document), std::vector<CKalvenView*>{kept});
    EXPECT_EQ(CaptionOf(*kept), "plan - Roof");
  }
}

// The Sky lies behind the Roof: a box deleted in a window on the Sky leaves the Roof's window too.
TEST_F(PageWindowCommandsTest, AChangeOfABackgroundPageShowsInTheWindowsInFrontOfIt) {
  CKalvenView* roof = OpenDrawing(kThreePages, 1);
  ASSERT_NE(roof, nullptr);
  CKalvenDoc& document = DocumentOf(*roof);
  CKVDocument& model = document.Model();
  model.BeginUserAction(true);
  CKVShape* box = model.GetPageAt(2)->DrawRect({100, 100}, {600, 600});
  box->GetFillPart().SetPattern(1);
  box->GetFillPart().SetFillColorRGB(kViewBoxFill);
  model.EndUserAction(true);
  ASSERT_TRUE(roof->OnCommand(kCommandNewWindow, 0));
  CKalvenView* sky = ViewsOf(document).back();
  ASSERT_TRUE(sky->OnCommand(kCommandBackgroundPage, 0));
  ASSERT_EQ(sky->GetShownPage(), model.GetPageAt(2));
  roof->InvalidateAll();
  ASSERT_TRUE(PictureHoldsColour(*roof, kViewBoxPixel)) << "the Sky shows behind the Roof";
  sky->Select(box);
  ASSERT_TRUE(sky->OnCommand(32775, 0));
  EXPECT_FALSE(PictureHoldsColour(*roof, kViewBoxPixel));
}

TEST_F(PageWindowCommandsTest, NoWindowOpensWhileAScriptRuns) {
  CKalvenView* view = OpenDrawing(kThreePages, 0);
  ASSERT_NE(view, nullptr);
  GetScriptMachine().frames.push_back(ProgramFrame{nullptr, 0, 0, nullptr});
  view->OnCommand(kCommandNewWindow, 0);
  GetScriptMachine().frames.pop_back();
  EXPECT_EQ(ViewsOf(DocumentOf(*view)).size(), 1u);
}

}  // namespace
