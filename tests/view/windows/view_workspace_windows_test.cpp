// The windows of a drawing as a workspace keeps them: each window's page, zoom and scroll
// position come back on a drawing opened again, a second window is opened again, and a window
// whose page is gone is left out; the older workspace form keeps the page alone.
#include <vector>

#include "app/workspace/workspace_windows.h"
#include "model/document_storage/workspace_file.h"
#include "tests/view/support/drawing_windows_fixture.h"

namespace {

using WorkspaceWindowsTest = DrawingWindowsTest;

// The page counts from 0, so 1 is the second page.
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
    // OpenDrawing has opened the first window; only the others are added here.
    for (size_t i = 1; i < c.windows.size(); ++i) ASSERT_NE(saved->OpenPageWindow(nullptr), nullptr);
    const std::vector<CKalvenView*> views = ViewsOf(*saved);
    ASSERT_EQ(views.size(), c.windows.size());
    for (size_t i = 0; i < views.size(); ++i) {
      // Page first, then zoom, then scroll, so the scroll position applies to the page and zoom
      // the window ends up with.
      saved->SwitchViewToPage(views[i], saved->Model().GetPageAt(c.windows[i].page));
      ASSERT_TRUE(views[i]->ZoomTo(c.windows[i].zoom));
      views[i]->SetScrollPositions(c.windows[i].scrollX, c.windows[i].scrollY, false);
    }
    QCoreApplication::processEvents();
    // The requested page and zoom are checked below, but not the requested scroll position. What
    // the views really show is kept and becomes the measure for the reopened drawing.
    const std::vector<WsShown> before = ShownBy(*saved);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(before[i].page, c.windows[i].page);
      EXPECT_EQ(before[i].zoom, c.windows[i].zoom);
    }
    // The records must be captured while the windows are open. They are held by value, so they
    // outlast the document closed next.
    const std::vector<KVViewState> records = CaptureWorkspaceWindows(*saved);
    Close(saved);

    CKalvenDoc* reopened = OpenDrawing();
    ASSERT_NE(reopened, nullptr);
    // Starts from a drawing with its one default window; a second record has to open a second
    // window.
    RestoreWorkspaceWindows(*reopened, records);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownBy(*reopened), before);
    Close(reopened);
  }
}

TEST_F(WorkspaceWindowsTest, AWindowWhosePageIsGoneIsLeftOut) {
  CKalvenDoc* saved = OpenDrawing();
  ASSERT_NE(saved, nullptr);
  // This second window shows the page with index 2, which the shorter drawing below does not have.
  CBaseView* attic = saved->OpenPageWindow(saved->Model().GetPageAt(2));
  ASSERT_NE(attic, nullptr);
  saved->SwitchViewToPage(ViewsOf(*saved)[0], saved->Model().GetPageAt(1));
  ASSERT_TRUE(ViewsOf(*saved)[0]->ZoomTo(2.0));
  const std::vector<KVViewState> records = CaptureWorkspaceWindows(*saved);
  Close(saved);

  // The drawing lost its third page since.
  CKalvenDoc* reopened = OpenDrawing(2);
  ASSERT_NE(reopened, nullptr);
  // The records name pages 1 and 2, but the reopened drawing has only pages 0 and 1. The first
  // record takes the window already open, and the second is dropped without opening another.
  RestoreWorkspaceWindows(*reopened, records);
  QCoreApplication::processEvents();
  const std::vector<WsShown> shown = ShownBy(*reopened);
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
  // A zoom other than 1.0, so the last check can tell a zoom that was dropped from one that was
  // kept.
  ASSERT_TRUE(ViewsOf(*saved)[0]->ZoomTo(2.0));
  const std::vector<KVViewState> records = CaptureWorkspaceWindows(*saved);
  const std::vector<int32_t> pages = WorkspaceWindowPageNumbers(*saved);
  // The page numbers count from 0 and follow the order of the windows; the loop below pairs them
  // with the records by index.
  EXPECT_EQ(pages, (std::vector<int32_t>{1, 2}));
  std::vector<KVViewState> older;
  for (size_t i = 0; i < records.size(); ++i) {
    // Turns each record into the older form and back, so whatever that form does not hold is lost
    // before the restore.
    older.push_back(ViewStateOfVersion1Window(Version1WindowOf(records[i], pages[i])));
  }
  Close(saved);

  CKalvenDoc* reopened = OpenDrawing();
  ASSERT_NE(reopened, nullptr);
  // Only records from the older form are restored with this third argument set.
  RestoreWorkspaceWindows(*reopened, older, true);
  QCoreApplication::processEvents();
  const std::vector<WsShown> shown = ShownBy(*reopened);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].page, 1);
  EXPECT_EQ(shown[1].page, 2);
  EXPECT_EQ(shown[0].zoom, 1.0);  // the older form keeps no zoom
  Close(reopened);
}

}  // namespace
