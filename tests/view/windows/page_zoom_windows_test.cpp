// A page fitted into its drawing window: Zoom to Whole Page shows every edge of the page, its
// border and its shadow inside the window, upright and on its side; Page Width shows both sides.
#include <QCoreApplication>

#include "model/document/document.h"
#include "tests/view/support/drawing_windows_fixture.h"
#include "toolkit/commands/command_ids.h"
#include "view/kalven_view.h"

namespace {

class PageZoomWindowsTest : public DrawingWindowsTest {};

struct PageFitCase {
  const char* name;
  uint32_t command;
  const char16_t* width;
  const char16_t* height;
  bool wholeHeight;  // the command fits the height too
};

TEST_F(PageZoomWindowsTest, APageFittedToTheWindowShowsItsBorderAndShadow) {
  const PageFitCase cases[] = {
      {"A4 upright, whole page", kCommandZoomWholePage, u"210 mm", u"297 mm", true},
      {"A3 on its side, whole page", kCommandZoomWholePage, u"420 mm", u"297 mm", true},
      {"a strip, whole page", kCommandZoomWholePage, u"600 mm", u"50 mm", true},
      {"A3 on its side, page width", kCommandZoomPageWidth, u"420 mm", u"297 mm", false},
  };
  for (const PageFitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKalvenDoc* document = OpenDrawing(1);
    ASSERT_NE(document, nullptr);
    document->Model().SetCustomPaper(c.width, c.height, false);
    CKalvenView* view = ViewsOf(*document).front();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->OnZoomCommand(c.command));
    // The border one pixel outside the page, the shadow to two pixels past its far edges.
    const RECT page = view->GetPageRectDevice();
    EXPECT_GE(page.left - 1, 0);
    EXPECT_LE(page.right + 2, view->width() - 1);
    if (c.wholeHeight) {
      EXPECT_GE(page.top - 1, 0);
      EXPECT_LE(page.bottom + 2, view->height() - 1);
    }
    // Fitted, not merely small: the page takes nearly all of the window one way.
    EXPECT_TRUE(page.right - page.left >= view->width() - 8 || (c.wholeHeight && page.bottom - page.top >= view->height() - 8))
        << page.left << " " << page.top << " " << page.right << " " << page.bottom;
    Close(document);
  }
}

}  // namespace
