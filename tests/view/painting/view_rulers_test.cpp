// The rulers of a drawing window as a user meets them: dragged out into the view they make a
// guide (horizontal from the top ruler, upright from the left one) that follows the mouse, unless
// guides are hidden or the space bar is held; they show the pointer's place as a line; their
// scale follows the zero point and the zoom; and a scrolled ruler shows what a fresh one would.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "documents/kalven_doc.h"
#include "model/base/length_units.h"
#include "model/base/view_options.h"
#include "model/cells/objects/kind.h"
#include "model/document/document_file_state.h"
#include "model/placed/guide.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/page_frame.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frames/toolkit_frame.h"
#include "view/tools/rules/snap_rules.h"

namespace {

// Builds a shown main frame holding one page frame with a view and its two rulers, then sends Qt
// mouse and key events to the view or a ruler and reads the result back from the document, the
// ruler scales or the ruler pixels. Most tests loop over a table of cases inside one window, so
// zoom, scroll, flags and zero point carry over from row to row unless a row sets them itself.
// View positions pass through InRuler before they are compared with a ruler or sent to one. SetUp
// has to finish showing the window before a test acts.
class ViewRulersTest : public ::testing::Test {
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
    auto* frame = new CPageFrame(m_main.get());
    m_view = new CKalvenView;
    m_view->AttachToDocument(&m_document);
    ASSERT_TRUE(frame->OnCreateClient(m_view));
    m_main->Client()->addSubWindow(frame);
    frame->show();
    m_view->OnInitialUpdate();
    // Handles the events posted while the frames were shown, so the layout has settled before a
    // test maps points between widgets.
    QCoreApplication::processEvents();
    m_frame = frame;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
  }
  void TearDown() override {
    QTest::mouseClick(m_view, Qt::MiddleButton, Qt::NoModifier, QPoint(1, 1));
    // The windows must go before m_document: members are destroyed in reverse order, so leaving
    // this to the destructor would destroy the document first, under a view still attached to it.
    m_main.reset();
    // Deferred deletes normally wait for an event loop to run; asking for them by type carries
    // them out now, while the document still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CKVDocument& Model() { return m_document.Model(); }
  CRulerBar& Top() { return *m_frame->GetHorzRuler(); }
  CRulerBar& Left() { return *m_frame->GetVertRuler(); }
  // A point of the view in the ruler's coordinates.
  static QPoint InRuler(CRulerBar& ruler, QWidget& view, QPoint atView) {
    // Ruler and view are separate widgets with their own origins, so the point goes by way of the
    // screen. The result may lie outside the ruler, as it does for a drag that has left it.
    return ruler.mapFromGlobal(view.mapToGlobal(atView));
  }
  // Borrowed pointers in the page's own order; the page keeps ownership, so a list taken before an
  // undo must not be used after it.
  std::vector<CKVGuide*> Guides() {
    std::vector<CKVGuide*> guides;
    for (const auto& service : m_view->GetShownPage()->ServiceObjects()) {
      if (service->IsKindOf(kKindGuide)) guides.push_back(static_cast<CKVGuide*>(service.get()));
    }
    return guides;
  }
  void SetViewFlag(int32_t flag, bool on) {
    int32_t& flags = Model().GetFileState().viewFlags;
    // Only the given bit changes: flags 6 with flag 2 switched off become 4.
    flags = on ? (flags | flag) : (flags & ~flag);
  }

  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  CKalvenDoc m_document;
  CPageFrame* m_frame = nullptr;
  CKalvenView* m_view = nullptr;
};

struct RulerGuideDragCase {
  const char* label;
  bool fromTop;
  bool spaceHeld;
  bool guidesShown;
  bool made;
};

TEST_F(ViewRulersTest, DraggingOutOfARulerMakesAGuideThatFollowsTheMouse) {
  const RulerGuideDragCase cases[] = {
      {"from the top ruler", true, false, true, true},
      {"from the left ruler", false, false, true, true},
      {"from the top ruler with the space bar held", true, true, true, false},
      {"from the top ruler with guides hidden", true, false, false, false},
  };
  for (const RulerGuideDragCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Set for each row, because the last row hides guides.
    SetViewFlag(kViewGuidesShown, c.guidesShown);
    const size_t before = Guides().size();
    CRulerBar& ruler = c.fromTop ? Top() : Left();
    const QPoint start = c.fromTop ? QPoint(300, 9) : QPoint(9, 250);
    // Three pixels inside the view's edge, the first point of the drag that lies over the view.
    const QPoint entered = InRuler(ruler, *m_view, c.fromTop ? QPoint(300, 3) : QPoint(3, 250));
    const QPoint dropAt = c.fromTop ? QPoint(320, 140) : QPoint(260, 220);
    // The key goes to the view while the mouse events go to the ruler, and it stays down from
    // before the press until after the release.
    if (c.spaceHeld) QTest::keyPress(m_view, Qt::Key_Space);
    QTest::mousePress(&ruler, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(&ruler, start + (c.fromTop ? QPoint(0, 2) : QPoint(2, 0)));
    // The moves still go to the ruler once the pointer is over the view, since Qt keeps sending
    // mouse events to the widget where the button went down.
    QTest::mouseMove(&ruler, entered);
    QTest::mouseMove(&ruler, InRuler(ruler, *m_view, dropAt - QPoint(5, 5)));
    QTest::mouseMove(&ruler, InRuler(ruler, *m_view, dropAt));
    QTest::mouseRelease(&ruler, Qt::LeftButton, Qt::NoModifier, InRuler(ruler, *m_view, dropAt));
    if (c.spaceHeld) QTest::keyRelease(m_view, Qt::Key_Space);
    const std::vector<CKVGuide*> guides = Guides();
    if (!c.made) {
      EXPECT_EQ(guides.size(), before);
      continue;
    }
    // Stops the test here on a wrong count, as back() on an empty list is undefined.
    ASSERT_EQ(guides.size(), before + 1);
    CKVGuide* guide = guides.back();
    // The guide runs through the release point: a level one at its height, an upright one at its x.
    const KV_DPOINT dropped = m_view->DeviceToModel({dropAt.x(), dropAt.y()});
    // A pixel and a half in model units, because mouse positions are whole pixels while the
    // guide's pin is a double.
    const double tolerance = m_view->GetTool().DeviceToModelX(1.5);
    if (c.fromTop) {
      // A level line looks the same after a half turn, so an angle of 0 or of pi passes.
      EXPECT_NEAR(std::fmod(guide->GetAngleCell().GetDouble(), KV_PI), 0.0, 1e-9);
      EXPECT_NEAR(guide->GetPinYCell().GetDouble(), dropped.y, tolerance);
    } else {
      EXPECT_NEAR(guide->GetAngleCell().GetDouble(), kUprightGuideAngle, 1e-9);
      EXPECT_NEAR(guide->GetPinXCell().GetDouble(), dropped.x, tolerance);
    }
    EXPECT_TRUE(m_view->IsGuideSelected(guide));
    EXPECT_FALSE(m_view->IsTracking());
    // The new guide and its drag are one step.
    ASSERT_TRUE(m_view->OnEditUndo());
    // Back at the old count, so the next row starts without this guide.
    EXPECT_EQ(Guides().size(), before);
  }
}

TEST_F(ViewRulersTest, ThePointerLineFollowsTheMouseOverTheViewWhileTheRulersAreShown) {
  struct Case {
    const char* label;
    bool rulersShown;
  };
  for (const Case c : {Case{"rulers shown", true}, Case{"rulers hidden", false}}) {
    SCOPED_TRACE(c.label);
    SetViewFlag(kViewRulersShown, c.rulersShown);
    // Clears the place left by the row before; otherwise the hidden row could find the old marker
    // instead of -1.
    Top().ResetMarker();
    Left().ResetMarker();
    const QPoint at(210, 170);
    QTest::mouseMove(m_view, at);
    const QPoint top = InRuler(Top(), *m_view, at);
    const QPoint left = InRuler(Left(), *m_view, at);
    // The top ruler marks only x and the left one only y; -1 means no line.
    EXPECT_EQ(Top().GetMarkerX(), c.rulersShown ? top.x() : -1);
    EXPECT_EQ(Left().GetMarkerY(), c.rulersShown ? left.y() : -1);
  }
}

TEST_F(ViewRulersTest, ThePointerLineIsDrawnOverThePictureAndGoesWhenThePointerMovesOn) {
  SetViewFlag(kViewRulersShown, true);
  // Draws the picture afresh, since it is the reference for the pixels below.
  Top().RenderPicture();
  const QPoint first(200, 100);
  const QPoint second(260, 100);
  QTest::mouseMove(m_view, first);
  const int x1 = InRuler(Top(), *m_view, first).x();
  // The grab holds the ruler as painted, line included, while GetPicture holds it without the
  // line. The mask in the comparisons drops the unused top byte of RGB32.
  QImage shown = Top().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& picture = Top().GetPicture();
  // Over the picture the line turns the pixels under it round with cyan.
  EXPECT_EQ(shown.pixel(x1, 5) & 0xFFFFFF, (picture.pixel(x1, 5) ^ kRulerMarkerXor) & 0xFFFFFF);
  QTest::mouseMove(m_view, second);
  const int x2 = InRuler(Top(), *m_view, second).x();
  shown = Top().grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The old column must equal the bare picture again, which shows that the first line was removed
  // and not just joined by a second.
  EXPECT_EQ(shown.pixel(x1, 5) & 0xFFFFFF, picture.pixel(x1, 5) & 0xFFFFFF);
  EXPECT_EQ(shown.pixel(x2, 5) & 0xFFFFFF, (picture.pixel(x2, 5) ^ kRulerMarkerXor) & 0xFFFFFF);
}

struct RulerZeroCase {
  const char* label;
  KV_DPOINT zero;
  double zoom;
};

TEST_F(ViewRulersTest, TheRulersCountFromTheZeroPointAtTheViewsZoom) {
  const RulerZeroCase cases[] = {
      {"a new drawing at 100 %", {0.0, 0.0}, 1.0},
      {"a moved zero point", {100.0, 50.0}, 1.0},
      {"a moved zero point at 200 %", {-300.0, 420.0}, 2.0},
  };
  for (const RulerZeroCase& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(Model().SetRulerZeroPoint(c.zero));
    m_view->ZoomTo(c.zoom);
    // The "0" stands where the zero point lies on the page.
    const RECT page = m_view->GetPageRectDevice();
    const CKVTool& tool = m_view->GetTool();
    const QPoint pageCorner(page.left, page.top);
    // The expected origin is the page's left edge in ruler coordinates plus the zero point's
    // distance in pixels; a zero of -300 therefore puts the "0" left of the page.
    EXPECT_NEAR(Top().GetScale().origin, InRuler(Top(), *m_view, pageCorner).x() + tool.ModelToDeviceX(c.zero.x),
                1e-6);
    EXPECT_NEAR(Left().GetScale().origin, InRuler(Left(), *m_view, pageCorner).y() + tool.ModelToDeviceY(c.zero.y),
                1e-6);
    // Millimetres step in whole and half millimetres at these zooms.
    EXPECT_NEAR(Top().GetScale().valuePerTick, 1.0 / c.zoom, 1e-12);
  }
}

struct RulerScrollCase {
  const char* label;
  int32_t dx;
  int32_t dy;
};

TEST_F(ViewRulersTest, AScrolledRulerShowsWhatAFreshlyDrawnOneShows) {
  const RulerScrollCase cases[] = {
      {"a few pixels right", 7, 0},
      {"a few pixels left", -13, 0},
      {"one pixel down", 0, 1},
      {"a few pixels up", 0, -9},
      {"further than the ruler is long", 2000, 0},
  };
  for (const RulerScrollCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each row starts from a full drawing, so a difference can come only from this row's scroll.
    // The scrolls themselves add up: after 7 and -13 the view has been asked to move -6 in all.
    Top().RenderPicture();
    Left().RenderPicture();
    m_view->ScrollBy(c.dx, c.dy);
    // Both rulers are compared on every row, so the one across the scroll must stay right too.
    for (CRulerBar* ruler : {&Top(), &Left()}) {
      // Copied before RenderPicture draws the picture anew; the comparison is exact to the pixel.
      const QImage scrolled = ruler->GetPicture().copy();
      ruler->RenderPicture();
      EXPECT_TRUE(scrolled == ruler->GetPicture()) << (ruler == &Top() ? "top ruler" : "left ruler");
    }
  }
}

struct RulerRedrawCase {
  const char* label;
  // A plain function pointer, so the lambdas in the table can capture nothing and get the view and
  // document as arguments.
  void (*change)(CKalvenView& view, CKVDocument& model);
};

TEST_F(ViewRulersTest, AfterAZoomAZeroPointOrAUnitChangeTheRulersShowTheNewScale) {
  const RulerRedrawCase cases[] = {
      {"zoomed in", [](CKalvenView& view, CKVDocument&) { view.ZoomTo(2.0); }},
      {"zero point moved", [](CKalvenView&, CKVDocument& model) { model.SetRulerZeroPoint({250.0, 125.0}); }},
      {"unit changed to inches", [](CKalvenView&, CKVDocument& model) { model.SetUnit(kUnitInchesFractional, false); }},
  };
  for (const RulerRedrawCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Paints at once, so the picture copied below shows the scale before the change.
    Top().repaint();
    Left().repaint();
    const QImage topBefore = Top().GetPicture().copy();
    c.change(*m_view, Model());
    // Lets a repaint that the change only scheduled take place; the picture is then compared with
    // a fresh one without the test asking for a redraw first.
    QCoreApplication::processEvents();
    for (CRulerBar* ruler : {&Top(), &Left()}) {
      const QImage shown = ruler->GetPicture().copy();
      ruler->RenderPicture();
      EXPECT_TRUE(shown == ruler->GetPicture()) << (ruler == &Top() ? "top ruler" : "left ruler") << " not redrawn";
    }
    // Guards against an empty pass: had the change left the scale alone, the stale and fresh
    // pictures would agree above.
    EXPECT_FALSE(topBefore == Top().GetPicture()) << "the change shows nothing new";
  }
}

}  // namespace
