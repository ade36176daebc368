// A drawing's windows: which window shows a page, the window numbers and captions of several
// windows on one drawing, and the rulers that follow the document's switch.
#include <functional>

#include <QCoreApplication>

#include "documents/document_commands.h"
#include "documents/kalven_doc.h"
#include "model/base/view_options.h"
#include "platform/text_encoding.h"
#include "shell/frame/page_bars.h"
#include "shell/frame/page_frame.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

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
    model.InsertPage(nullptr, -1, false);
    ASSERT_EQ(model.GetPageCount(), 2);
    model.RenamePage(0, u"Ground", false);
    model.RenamePage(1, u"Roof", false);
  }
  void TearDown() override {
    // The windows go before the document their views show.
    m_main.reset();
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

  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  CKalvenDoc m_document;
};

struct WindowCaptionCase {
  int window;
  int number;
  const char* caption;
};

TEST_F(DocumentWindowsTest, WindowsOnTheSamePageAreNumberedAndCaptionedWithThePage) {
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
  EXPECT_EQ(m_document.FindPageView(groundPage, roof), ground);
  EXPECT_EQ(m_document.FindPageView(roofPage, ground), roof);
  EXPECT_EQ(m_document.FindPageView(roofPage, roof), roof);
  // No window on the page: the preferred one, else the first.
  EXPECT_EQ(m_document.FindPageView(nullptr, ground), ground);
  EXPECT_EQ(m_document.FindPageView(nullptr, nullptr), roof);
  CBaseView stranger;
  EXPECT_FALSE(m_document.IsDocumentView(&stranger));
  EXPECT_EQ(m_document.FindPageView(nullptr, &stranger), roof);
  EXPECT_EQ(m_document.GetCurrentPage(ground), groundPage);
  EXPECT_EQ(m_document.Model().GetFirstView(), static_cast<CKVView*>(roof));
}

enum class PageOperation { kDelete, kDeleteInModel, kInsert, kInsertSelected, kActivate, kSwitch, kRenameInModel };

struct PageOperationCase {
  const char* name;
  PageOperation operation;
  int32_t index;  // the page the operation names (kActivate, kSwitch: the page turned to)
  int window;     // the window it acts on (kActivate, kSwitch)
  int32_t pageCount;
  const char* captions[2];
  const char* activePage;
};

class DocumentPageOperationsTest : public DocumentWindowsTest,
                                   public ::testing::WithParamInterface<PageOperationCase> {};

// Two windows on the drawing: the first on Ground, the second on Roof. The page operations of
// the document (and those the model runs alone, as scripts and Undo do) keep every window on a
// page of the drawing, with its number and caption, and the active page among them.
TEST_P(DocumentPageOperationsTest, BothWindowsStayOnPagesOfTheDrawing) {
  const PageOperationCase& c = GetParam();
  CKalvenView* windows[] = {OpenWindow(0), OpenWindow(1)};
  CKVDocument& model = m_document.Model();
  switch (c.operation) {
    case PageOperation::kDelete: EXPECT_EQ(m_document.DeletePage(c.index, false), c.pageCount == 1); break;
    case PageOperation::kDeleteInModel: EXPECT_TRUE(model.DeletePage(c.index, false)); break;
    case PageOperation::kInsert: ASSERT_NE(m_document.InsertPage(c.index, false, false), nullptr); break;
    case PageOperation::kInsertSelected: {
      CKVPage* page = m_document.InsertPage(c.index, false, true);
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(model.GetPageIndex(page), c.index);
      // Named, the new page shows in the caption of the window that turned to it.
      model.RenamePage(c.index, u"Cellar", false);
      break;
    }
    case PageOperation::kActivate: m_document.SetActivePage(windows[c.window], nullptr, model.GetPageAt(c.index)); break;
    case PageOperation::kSwitch: m_document.SwitchViewToPage(windows[c.window], model.GetPageAt(c.index)); break;
    case PageOperation::kRenameInModel: model.RenamePage(c.index, u"Attic", false); break;
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(model.GetPageCount(), c.pageCount);
  for (int window = 0; window < 2; ++window) {
    SCOPED_TRACE(window);
    EXPECT_GE(model.GetPageIndex(windows[window]->GetShownPage()), 0) << "the window shows a page that left the drawing";
    EXPECT_EQ(FrameOf(windows[window])->windowTitle().toStdString(), c.captions[window]);
  }
  ASSERT_NE(model.GetActivePage(), nullptr);
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(model.GetActivePage()->GetName()), c.activePage);
}

const PageOperationCase kPageOperationCases[] = {
    {"DeleteTheLastPage", PageOperation::kDelete, 1, 0, 1, {"plan - Ground", "plan - Ground:1"}, "Ground"},
    {"DeleteTheFirstPage", PageOperation::kDelete, 0, 0, 1, {"plan - Roof", "plan - Roof:1"}, "Roof"},
    {"DeleteNoPage", PageOperation::kDelete, 2, 0, 2, {"plan - Ground", "plan - Roof"}, "Ground"},
    {"ModelDeletesAShownPage", PageOperation::kDeleteInModel, 1, 0, 1, {"plan - Ground", "plan - Ground:1"}, "Ground"},
    {"InsertAfterTheLast", PageOperation::kInsert, -1, 0, 3, {"plan - Ground", "plan - Roof"}, "Ground"},
    {"InsertFirstAndSelect", PageOperation::kInsertSelected, 0, 0, 3, {"plan - Cellar", "plan - Roof"}, "Cellar"},
    {"ActivateTheRoof", PageOperation::kActivate, 1, 0, 2, {"plan - Roof", "plan - Roof:1"}, "Roof"},
    {"SwitchTheSecondWindow", PageOperation::kSwitch, 0, 1, 2, {"plan - Ground", "plan - Ground:1"}, "Ground"},
    {"ModelRenamesAPage", PageOperation::kRenameInModel, 1, 0, 2, {"plan - Ground", "plan - Attic"}, "Ground"},
};

INSTANTIATE_TEST_SUITE_P(PageOperations, DocumentPageOperationsTest, ::testing::ValuesIn(kPageOperationCases),
                         [](const ::testing::TestParamInfo<PageOperationCase>& info) { return info.param.name; });

TEST_F(DocumentWindowsTest, TheOnlyPageIsNeverDeleted) {
  CKalvenView* window = OpenWindow(0);
  ASSERT_TRUE(m_document.DeletePage(1, false));
  EXPECT_FALSE(m_document.DeletePage(0, false));
  EXPECT_EQ(m_document.Model().GetPageCount(), 1);
  EXPECT_EQ(window->GetShownPage(), m_document.Model().GetPageAt(0));
}

// Whether the window's picture holds a pixel of the colour.
bool ShowsColour(const CKalvenView& view, QRgb colour) {
  const QImage& image = view.GetBackBuffer();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour) return true;
    }
  }
  return false;
}

struct LayerShownCase {
  const char* name;
  std::function<void(CKVDocument&, int32_t layerId)> change;
  bool shown;
};

// A filled box on the ground floor's active layer: hiding the layer takes it out of the window
// at once, and every way the layer comes back (showing it, undoing the hide) brings it back.
TEST_F(DocumentWindowsTest, AHiddenLayerLeavesEveryWindowAtOnce) {
  CKalvenView* ground = OpenWindow(0);
  CKVDocument& model = m_document.Model();
  model.BeginUserAction(true);
  CKVShape* box = model.GetPageAt(0)->DrawRect({100, 100}, {600, 600});
  box->GetFillPart().SetPattern(1);
  box->GetFillPart().SetFillColorRGB(kViewBoxFill);
  model.EndUserAction(true);
  const int32_t layerId = model.GetActiveLayerId();
  ground->InvalidateAll();
  ASSERT_TRUE(ShowsColour(*ground, kViewBoxPixel));
  const LayerShownCase cases[] = {
      {"hide", [](CKVDocument& document, int32_t id) { EXPECT_TRUE(document.SetLayerVisible(nullptr, id, false)); },
       false},
      {"show", [](CKVDocument& document, int32_t id) { EXPECT_TRUE(document.SetLayerVisible(nullptr, id, true)); },
       true},
      {"hide as a step",
       [](CKVDocument& document, int32_t id) {
         document.BeginUserAction(true);
         EXPECT_TRUE(document.SetLayerVisible(&document.GetHistory(), id, false));
         document.EndUserAction(false);
       },
       false},
      {"undo the hide", [](CKVDocument& document, int32_t) { EXPECT_TRUE(document.Undo()); }, true},
      {"no such layer", [](CKVDocument& document, int32_t) { EXPECT_FALSE(document.SetLayerVisible(nullptr, 999, false)); },
       true},
  };
  for (const LayerShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(model, layerId);
    EXPECT_EQ(ShowsColour(*ground, kViewBoxPixel), c.shown);
  }
}

TEST_F(DocumentWindowsTest, TheRulersCommandShowsAndHidesTheRulersOfEveryWindow) {
  CKalvenView* views[] = {OpenWindow(0), OpenWindow(1)};
  const bool shown = (m_document.Model().GetViewFlags() & kViewRulersShown) != 0;
  for (bool expected : {!shown, shown}) {
    ASSERT_TRUE(m_document.OnCommand(kCommandRulers, 0));
    for (CKalvenView* view : views) {
      ASSERT_NE(FrameOf(view)->GetHorzRuler(), nullptr);
      EXPECT_EQ(FrameOf(view)->GetHorzRuler()->isVisibleTo(FrameOf(view)), expected);
      EXPECT_EQ(FrameOf(view)->GetVertRuler()->isVisibleTo(FrameOf(view)), expected);
    }
  }
}

}  // namespace

namespace {

TEST_F(DocumentWindowsTest, AWindowTurningToAnotherPageClearsTheSelectionInEveryWindow) {
  CKVDocument& model = m_document.Model();
  model.BeginUserAction(true);
  CKVShape* box = model.GetPageAt(0)->DrawRect({400, 400}, {800, 700});
  model.EndUserAction(false);
  ASSERT_NE(box, nullptr);
  CKalvenView* ground = OpenWindow(0);
  CKalvenView* second = OpenWindow(0);
  ASSERT_TRUE(ground->Select(box));
  ASSERT_TRUE(second->Select(box));
  second->SetCurrentPage(model.GetPageAt(1));
  EXPECT_EQ(second->GetSelectedObject(0), nullptr);
  EXPECT_EQ(ground->GetSelectedObject(0), nullptr) << "the other window's selection goes too";
}

}  // namespace
