// A drawing's windows: which window shows a page, the window numbers and captions of several
// windows on one drawing, and the rulers that follow the document's switch.
#include <QCoreApplication>

#include "app/frame/page_bars.h"
#include "app/frame/page_frame.h"
#include "formats/documents/document_commands.h"
#include "formats/documents/kalven_doc.h"
#include "model/base/view_options.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frames/toolkit_frame.h"
#include "view_fixture.h"

namespace {

// Opens real page frames with views inside a main window, over one document whose two pages are
// Ground at index 0 and Roof at index 1. The tests open windows in a chosen order, because window
// numbers and the fallback to the first view depend on it. They then ask the frames for captions
// and rulers and the document for the view of a page. Windows have to be gone before the document
// is destroyed, which TearDown sees to.
class DocumentWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_main->resize(900, 700);
    m_main->show();
    m_main->DockSite().RecalcLayout();
    ASSERT_TRUE(m_document.OnNewDocument());
    m_document.SetTitle(u"plan.kvd");
    CKVDocument& model = m_document.Model();
    // A new document comes with one page; this adds the second, and the count check guards the
    // page indexes used below.
    model.InsertPage(nullptr, -1, false);
    ASSERT_EQ(model.GetPageCount(), 2);
    model.RenamePage(0, u"Ground", false);
    model.RenamePage(1, u"Roof", false);
  }
  void TearDown() override {
    // The windows go before the document their views show.
    m_main.reset();
    // Widgets released with deleteLater would otherwise wait for an event loop; sending the
    // deferred deletes now destroys them while m_document is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A drawing window on the page (by index), as the drawing template makes one.
  CKalvenView* OpenWindow(int32_t pageIndex) {
    auto* frame = new CPageFrame(m_main.get());
    auto* view = new CKalvenView;
    view->AttachToDocument(&m_document);
    EXPECT_TRUE(frame->OnCreateClient(view));
    m_main->Client()->addSubWindow(frame);
    frame->show();
    view->OnInitialUpdate();
    view->SetCurrentPage(m_document.Model().GetPageAt(pageIndex));
    QCoreApplication::processEvents();
    return view;
  }
  static CPageFrame* FrameOf(const CKalvenView* view) { return dynamic_cast<CPageFrame*>(view->GetParentFrame()); }

  // Members are destroyed in reverse order, so without the reset in TearDown the document would go
  // before these windows.
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  CKalvenDoc m_document;
};

struct WindowCaptionCase {
  int window;
  int number;
  const char* caption;
};

TEST_F(DocumentWindowsTest, WindowsOnTheSamePageAreNumberedAndCaptionedWithThePage) {
  // A braced list is evaluated from left to right, so the windows open in index order: Roof,
  // Ground, Roof.
  CKalvenView* views[] = {OpenWindow(1), OpenWindow(0), OpenWindow(1)};
  const WindowCaptionCase cases[] = {
      {0, 0, "plan - Roof"},
      {1, 0, "plan - Ground"},
      {2, 1, "plan - Roof:1"},
  };
  for (const WindowCaptionCase& c : cases) {
    SCOPED_TRACE(c.window);
    CPageFrame* frame = FrameOf(views[c.window]);
    ASSERT_NE(frame, nullptr);
    // Numbers count per page: the Ground window opened in between does not push the second Roof
    // window to 2. Number 0 adds no suffix to the caption, number 1 adds ":1".
    EXPECT_EQ(frame->GetWindowNumber(), c.number);
    EXPECT_EQ(frame->windowTitle().toStdString(), c.caption);
  }
  // The second Roof window turns to the ground floor: it is the second window there now.
  views[2]->SetCurrentPage(m_document.Model().GetPageAt(0));
  EXPECT_EQ(FrameOf(views[0])->windowTitle().toStdString(), "plan - Roof");
  EXPECT_EQ(FrameOf(views[2])->windowTitle().toStdString(), "plan - Ground:1");
}

TEST_F(DocumentWindowsTest, ThePageViewIsThePreferredOneWhenItShowsThePage) {
  CKalvenView* roof = OpenWindow(1);
  CKalvenView* ground = OpenWindow(0);
  CKVPage* groundPage = m_document.Model().GetPageAt(0);
  CKVPage* roofPage = m_document.Model().GetPageAt(1);
  // The second argument is the preferred view. It shows another page here, so the window that does
  // show the page wins.
  EXPECT_EQ(m_document.FindPageView(groundPage, roof), ground);
  EXPECT_EQ(m_document.FindPageView(roofPage, ground), roof);
  EXPECT_EQ(m_document.FindPageView(roofPage, roof), roof);
  // No window on the page: the preferred one, else the first.
  EXPECT_EQ(m_document.FindPageView(nullptr, ground), ground);
  // The Roof window was opened first, so it is the document's first view.
  EXPECT_EQ(m_document.FindPageView(nullptr, nullptr), roof);
  CBaseView stranger;
  EXPECT_FALSE(m_document.IsDocumentView(&stranger));
  // A view that does not belong to the document is passed over even as the preferred one.
  EXPECT_EQ(m_document.FindPageView(nullptr, &stranger), roof);
  EXPECT_EQ(m_document.GetCurrentPage(ground), groundPage);
  EXPECT_EQ(m_document.Model().GetFirstView(), static_cast<CKVView*>(roof));
}

TEST_F(DocumentWindowsTest, TheRulersCommandShowsAndHidesTheRulersOfEveryWindow) {
  CKalvenView* views[] = {OpenWindow(0), OpenWindow(1)};
  const bool shown = (m_document.Model().GetViewFlags() & kViewRulersShown) != 0;
  // Toggles twice, first away from the state found and then back to it, so the test does not
  // depend on the default.
  for (bool expected : {!shown, shown}) {
    ASSERT_TRUE(m_document.OnCommand(kCommandRulers, 0));
    for (CKalvenView* view : views) {
      ASSERT_NE(FrameOf(view)->GetHorzRuler(), nullptr);
      // isVisibleTo asks whether the ruler would show if its frame did, so a hidden main window
      // does not affect the result.
      EXPECT_EQ(FrameOf(view)->GetHorzRuler()->isVisibleTo(FrameOf(view)), expected);
      EXPECT_EQ(FrameOf(view)->GetVertRuler()->isVisibleTo(FrameOf(view)), expected);
    }
  }
}

}  // namespace
