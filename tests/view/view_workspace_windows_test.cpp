// The windows of a drawing as a workspace keeps them: each window's page, zoom and scroll
// position come back on a drawing opened again, a second window is opened again, and a window
// whose page is gone is left out; the older workspace form keeps the page alone.
#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/main_frame.h"
#include "app/frame/page_frame.h"
#include "app/framework/doc_template.h"
#include "app/message_box.h"
#include "app/workspace/workspace_windows.h"
#include "documents/kalven_doc.h"
#include "model/document_storage/workspace_file.h"
#include "tests/view/view_fixture.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

// Answers Cancel at once, so a question asked while drawings open or close cannot hold up the
// test.
class WsWindowMessages : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest&) override { return kvplatform::kAnswerCancel; }
};

// What a user sees of one window.
struct WsShown {
  int32_t page;  // 0-based
  double zoom;
  int32_t scrollX, scrollY;
  std::string caption;
  // Compares every field, the zoom exactly; a window therefore has to come back with the same
  // caption and scroll position as well.
  bool operator==(const WsShown&) const = default;
};

// Lets GoogleTest print the windows readably when two lists differ.
std::ostream& operator<<(std::ostream& out, const WsShown& shown) {
  return out << "page " << shown.page << " zoom " << shown.zoom << " scroll " << shown.scrollX << ","
             << shown.scrollY << " '" << shown.caption << "'";
}

class WorkspaceWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    SetMessageBoxFactory(&m_messages);
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_main->resize(900, 700);
    m_main->show();
    m_main->DockSite().RecalcLayout();
    // The second function builds the window for each opened document. It reads m_main when it is
    // called and not here, so the main frame must exist whenever a document is opened.
    m_template = std::make_unique<CKVDocTemplate>(
        394, u"\nKalven\nKalvenstrom\nKalven Files (*.kvd)\n.kvd\nKalvenstrom.Document\nKalvenstrom Document",
        "CKalvenDoc", [] { return std::make_unique<CKalvenDoc>(); },
        [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
          auto* frame = new CPageFrame(m_main.get());
          auto* view = new CKalvenView;
          view->AttachToDocument(&document);
          // The frame is not in the main window's client area yet, so on failure it is deleted
          // here and null tells the template that there is no window.
          if (!frame->OnCreateClient(view)) {
            delete frame;
            return nullptr;
          }
          m_main->Client()->addSubWindow(frame);
          return frame;
        });
  }
  void TearDown() override {
    // The order matters: the main frame goes first with its windows and views, then the deletions
    // they posted are carried out, and only then the template goes. The message factory is taken
    // back last, because m_messages is a member and dies with the fixture.
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_template.reset();
    SetMessageBoxFactory(nullptr);
  }

  // A drawing "plan" of the pages Ground, Roof and Attic in one window on Ground, as a file of
  // it opens.
  CKalvenDoc* OpenDrawing(int32_t pages = 3) {
    // A null path makes a new document instead of reading a file. The template keeps it until
    // Close removes it.
    auto* document = dynamic_cast<CKalvenDoc*>(m_template->OpenDocumentFile(nullptr, true));
    EXPECT_NE(document, nullptr);
    if (document == nullptr) return nullptr;
    document->SetTitle(u"plan.kvd");
    CKVDocument& model = document->Model();
    while (model.GetPageCount() < pages) model.InsertPage(nullptr, -1, false);
    const std::u16string names[] = {u"Ground", u"Roof", u"Attic"};
    // There are three names, so pages may be 3 at most; a larger number would read past the array.
    for (int32_t i = 0; i < pages; ++i) model.RenamePage(i, names[i], false);
    // Clears the traces of building the pages, so the document looks freshly opened, with nothing
    // to undo and nothing to save.
    model.GetHistory().Clear();
    document->SetModifiedFlag(false);
    QCoreApplication::processEvents();
    return document;
  }
  // Keeps the order of the document's view list and skips views of other kinds. The tests rely on
  // that order: entry i here is matched with window i of a case or with record i.
  static std::vector<CKalvenView*> ViewsOf(const CKalvenDoc& document) {
    std::vector<CKalvenView*> views;
    for (CBaseView* view : document.GetViews()) {
      if (auto* drawing = dynamic_cast<CKalvenView*>(view)) views.push_back(drawing);
    }
    return views;
  }
  static std::vector<WsShown> ShownBy(CKalvenDoc& document) {
    std::vector<WsShown> shown;
    for (CKalvenView* view : ViewsOf(document)) {
      const POINT scroll = view->GetScrollPositions();
      shown.push_back({document.Model().GetPageIndex(view->GetShownPage()), view->GetFrameZoom(), scroll.x, scroll.y,
                       view->GetParentFrame()->windowTitle().toStdString()});
    }
    return shown;
  }
  void Close(CKalvenDoc* document) {
    m_template->RemoveDocument(document);
    // Frames and views may be deleted later through posted events, which processEvents leaves
    // waiting when no event loop runs. They are carried out here, so that no old window is left
    // when the drawing is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  WsWindowMessages m_messages;
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  std::unique_ptr<CKVDocTemplate> m_template;
};

struct WsWindowSetting {
  int32_t page;
  double zoom;
  int32_t scrollX, scrollY;
};

TEST_F(WorkspaceWindowsTest, EachWindowComesBackOnItsPageAtItsZoom) {
  const struct {
    const char* name;
    std::vector<WsWindowSetting> windows;
  } cases[] = {
      {"one window on the second page, zoomed in and scrolled", {{1, 2.0, 120, 80}}},
      {"one window on the first page, zoomed out", {{0, 0.5, 0, 0}}},
      {"two windows on different pages and zooms", {{1, 1.5, 60, 40}, {2, 3.0, 200, 150}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKalvenDoc* saved = OpenDrawing();
    ASSERT_NE(saved, nullptr);
    // OpenDrawing has already made the first window, so the loop starts at 1 and adds only the
    // others.
    for (size_t i = 1; i < c.windows.size(); ++i) ASSERT_NE(saved->OpenPageWindow(nullptr), nullptr);
    const std::vector<CKalvenView*> views = ViewsOf(*saved);
    ASSERT_EQ(views.size(), c.windows.size());
    for (size_t i = 0; i < views.size(); ++i) {
      // Page, zoom and scroll are set in this order because turning the page or zooming can move
      // the scroll position.
      saved->SwitchViewToPage(views[i], saved->Model().GetPageAt(c.windows[i].page));
      ASSERT_TRUE(views[i]->ZoomTo(c.windows[i].zoom));
      views[i]->SetScrollPositions(c.windows[i].scrollX, c.windows[i].scrollY, false);
    }
    QCoreApplication::processEvents();
    // Records what the views really show, since a scroll position may have been limited when it
    // was set. The loop below checks that page and zoom were taken; otherwise two untouched
    // windows would compare equal and prove nothing.
    const std::vector<WsShown> before = ShownBy(*saved);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(before[i].page, c.windows[i].page);
      EXPECT_EQ(before[i].zoom, c.windows[i].zoom);
    }
    // Must come before Close, as it reads the open windows.
    const std::vector<KVViewState> records = CaptureWorkspaceWindows(*saved);
    Close(saved);

    CKalvenDoc* reopened = OpenDrawing();
    ASSERT_NE(reopened, nullptr);
    // The reopened drawing has one window on its first page. With two records the restore has to
    // reuse that window and open another, in the same order as before.
    RestoreWorkspaceWindows(*reopened, records);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownBy(*reopened), before);
    Close(reopened);
  }
}

TEST_F(WorkspaceWindowsTest, AWindowWhosePageIsGoneIsLeftOut) {
  CKalvenDoc* saved = OpenDrawing();
  ASSERT_NE(saved, nullptr);
  CBaseView* attic = saved->OpenPageWindow(saved->Model().GetPageAt(2));
  ASSERT_NE(attic, nullptr);
  saved->SwitchViewToPage(ViewsOf(*saved)[0], saved->Model().GetPageAt(1));
  ASSERT_TRUE(ViewsOf(*saved)[0]->ZoomTo(2.0));
  // Holds two records: the first window on page index 1 at zoom 2.0 and the second on index 2.
  const std::vector<KVViewState> records = CaptureWorkspaceWindows(*saved);
  Close(saved);

  // The drawing lost its third page since.
  CKalvenDoc* reopened = OpenDrawing(2);
  ASSERT_NE(reopened, nullptr);
  RestoreWorkspaceWindows(*reopened, records);
  QCoreApplication::processEvents();
  const std::vector<WsShown> shown = ShownBy(*reopened);
  // With two pages left index 2 does not exist, so its record must neither open a window nor land
  // on another page, while the first window still gets its page and zoom.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].page, 1);
  EXPECT_EQ(shown[0].zoom, 2.0);
  Close(reopened);
}

TEST_F(WorkspaceWindowsTest, TheOlderFormKeepsEachWindowsPage) {
  CKalvenDoc* saved = OpenDrawing();
  ASSERT_NE(saved, nullptr);
  ASSERT_NE(saved->OpenPageWindow(saved->Model().GetPageAt(2)), nullptr);
  saved->SwitchViewToPage(ViewsOf(*saved)[0], saved->Model().GetPageAt(1));
  ASSERT_TRUE(ViewsOf(*saved)[0]->ZoomTo(2.0));
  const std::vector<KVViewState> records = CaptureWorkspaceWindows(*saved);
  // Read while the windows are open and in the same order as the records, because the loop below
  // pairs the two lists by index.
  const std::vector<int32_t> pages = WorkspaceWindowPageNumbers(*saved);
  EXPECT_EQ(pages, (std::vector<int32_t>{1, 2}));
  std::vector<KVViewState> older;
  for (size_t i = 0; i < records.size(); ++i) {
    // Turns each record into the older form and back, which drops everything that form cannot
    // hold.
    older.push_back(ViewStateOfVersion1Window(Version1WindowOf(records[i], pages[i])));
  }
  Close(saved);

  CKalvenDoc* reopened = OpenDrawing();
  ASSERT_NE(reopened, nullptr);
  // The last argument says that the records come from the older form.
  RestoreWorkspaceWindows(*reopened, older, true);
  QCoreApplication::processEvents();
  const std::vector<WsShown> shown = ShownBy(*reopened);
  // Both windows return on their pages 1 and 2, but the first one, saved at zoom 2.0, comes back
  // at 1.0.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].page, 1);
  EXPECT_EQ(shown[1].page, 2);
  EXPECT_EQ(shown[0].zoom, 1.0);  // the older form keeps no zoom
  Close(reopened);
}

}  // namespace
