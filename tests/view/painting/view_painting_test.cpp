// What the view paints: the page on its surroundings, the shapes where the zoom puts them,
// selection handles, a repaint limited to what changed, and buffers that follow the window.
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/base/preferences.h"
#include "model/base/view_options.h"
#include "model/document_storage/document_file_state.h"
#include "model/text/text_block.h"
#include "tests/view/support/view_fixture.h"

namespace {

// Paints a real view into its back buffer and examines single pixels or the bounding rectangle of
// a colour. The fixture fixes the page and surround colours in the preferences, so exact pixel
// values can be compared. Tests build the drawing first, open the view, change zoom or selection,
// and bring the buffer up to date before reading it. Where several cases share a document, the
// view is dropped before the next case opens another.
constexpr QRgb kSurroundPixel = 0xFF808080;
constexpr QRgb kPagePixel = 0xFFFFFFFF;

// The smallest rectangle of the image's pixels of one colour.
QRect PixelsOf(const QImage& image, QRgb colour) {
  // Starts as a null rectangle, and uniting with it yields the other operand; an image without the
  // colour therefore returns a null rectangle.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The whole ARGB value is compared, so the colour passed in has to carry its 0xFF alpha.
      if (image.pixel(x, y) == colour) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

class ViewPaintingTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Preference colours have no alpha byte; the painted pixels do, hence 0x808080 here and
    // 0xFF808080 in kSurroundPixel.
    m_preferences.m_pageBackground = 0x808080;
    m_preferences.m_pageColor = 0xFFFFFF;
  }
  CKalvenView& OpenPaintedView(int width = 800, int height = 600) {
    m_view = std::make_unique<CKalvenView>();
    // Set before the document is attached and the window is shown, so the first paint already uses
    // the test's colours.
    m_view->SetPreferences(&m_preferences);
    m_view->resize(width, height);
    m_view->SetDocument(&m_document);
    m_view->show();
    // Waits until the window is on screen, so callers may read the buffer at once.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    return *m_view;
  }
  CKVPreferences m_preferences;
};

TEST_F(ViewPaintingTest, TheBoxIsPaintedWhereTheZoomPutsIt) {
  const KV_DRECT box{400, 400, 800, 700};
  AddBox(box);
  CKalvenView& view = OpenPaintedView();
  for (double zoom : {0.5, 1.0, 2.0}) {
    SCOPED_TRACE(zoom);
    view.ZoomTo(zoom);
    view.CenterOnPoint({600, 550});
    // Measured after zooming and centring, as are the corners from At, so both refer to the same
    // view position.
    const QRect painted = PixelsOf(view.GetBackBuffer(), kViewBoxPixel);
    const QPoint topLeft = At({box.left, box.top});
    const QPoint bottomRight = At({box.right, box.bottom});
    // The fill covers the box to within a pixel on each side (the outline covers the edge).
    EXPECT_NEAR(painted.left(), topLeft.x(), 2);
    EXPECT_NEAR(painted.top(), topLeft.y(), 2);
    EXPECT_NEAR(painted.right(), bottomRight.x(), 2);
    EXPECT_NEAR(painted.bottom(), bottomRight.y(), 2);
    // World units are tenths of a millimetre: 254 make an inch, which is 96 pixels at zoom 1. The
    // width of 400 units gives about 151 pixels at zoom 1, 76 at 0.5 and 302 at 2.
    const double side = (box.right - box.left) * 96.0 / 254.0 * zoom;
    EXPECT_NEAR(painted.width(), side, 3);
    // And what the window shows is the back buffer.
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(painted.center()), kViewBoxPixel);
  }
}

TEST_F(ViewPaintingTest, ThePageLiesOnItsSurroundingsWithABorder) {
  CKalvenView& view = OpenPaintedView(1200, 1200);
  const RECT page = view.GetPageRectDevice();
  const QImage& image = view.GetBackBuffer();
  // The samples below lie up to 5 pixels outside the page, so the page must leave that much room
  // in the image.
  ASSERT_GT(page.left, 10);
  ASSERT_GT(page.top, 10);
  EXPECT_EQ(image.pixel(page.left + 5, page.top + 5), kPagePixel);
  EXPECT_EQ(image.pixel(page.left - 1, page.top + 20), 0xFF000000u) << "the border";
  EXPECT_EQ(image.pixel(page.left - 5, page.top + 5), kSurroundPixel);
  EXPECT_EQ(image.pixel(page.right + 1, page.top + 20), 0xFF000000u) << "the shadow";
  EXPECT_EQ(image.pixel(page.right + 4, page.top + 20), kSurroundPixel);
}

TEST_F(ViewPaintingTest, ARepaintRendersOnlyTheChangedArea) {
  CKVShape* left = AddBox({400, 400, 800, 700});
  AddBox({1200, 1800, 1600, 2100});
  CKalvenView& view = OpenPaintedView();
  // At half size the centre of the second box, y = 1950, is about 369 pixels below the page's top
  // instead of 737, which helps it fit the window of 600.
  view.ZoomTo(0.5);
  // Clears all pending painting first, so the region read below stems from the selection and not
  // from opening or zooming.
  view.InvalidateAll();
  view.Select(left);
  view.UpdateDirtyArea();
  const QRect rendered = view.GetLastRenderedRegion().boundingRect();
  const QPoint far = At({1400, 1950});
  EXPECT_TRUE(rendered.contains(At({600, 550})));
  EXPECT_FALSE(rendered.contains(far)) << "the other box is not drawn again";
  // The selected box is about 76 pixels wide at this zoom, so 200 leaves room for handles and
  // still rules out a repaint of the full width.
  EXPECT_LT(rendered.width(), 200);
}

struct IncrementalDragCase {
  const char* what;
  KV_DPOINT grab;  // where the drag takes hold: the labelled box or the plain one
};

// Compares the buffer built up from partial repaints during a drag with one painted whole at the
// same moment. A dirty area that is too small, for instance one taken from the frame without its
// overflowing text, leaves stale pixels and makes the images differ.
TEST_F(ViewPaintingTest, MidDragTheRepaintedAreasMatchAWholeRepaint) {
  // A label far wider than its narrow box: its wrapped lines run well above and below the frame.
  const std::u16string label = u"A label that runs far beyond the narrow box it belongs to";
  const IncrementalDragCase cases[] = {
      {"the labelled box moves with its text", {450, 430}},
      {"a box passes through another's text, far from that one's frame", {225, 705}},
  };
  for (const IncrementalDragCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVShape* labelled = AddBox({400, 400, 500, 460});
    m_document.BeginUserAction(true);
    labelled->GetTextBlock()->SetText(label.data(), static_cast<int32_t>(label.size()), nullptr);
    m_document.EndUserAction(false);
    AddBox({200, 680, 250, 730});
    CKalvenView& view = OpenPaintedView();
    const QPoint from = At(c.grab);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    // Eight moves of 12 pixels end at 96, with y switching between 1 and 0. At zoom 1 that is 254
    // units, which takes the plain box from x = 200 to 454, below the labelled one and across its
    // text.
    for (int i = 1; i <= 8; ++i) QTest::mouseMove(&view, from + QPoint(12 * i, i % 2));
    // Copied because InvalidateAll repaints the buffer that GetBackBuffer refers to.
    const QImage incremental = view.GetBackBuffer().copy();
    // The button is still down, so the whole repaint shows the same drag state as the copy.
    view.InvalidateAll();
    EXPECT_EQ(incremental, view.GetBackBuffer());
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, from + QPoint(96, 0));
    // The view goes before the shapes it shows are removed from the page.
    m_view.reset();
    while (m_page->GetPaintCount() > 0) m_page->RemoveShapeAt(1);
  }
}

TEST_F(ViewPaintingTest, ASelectedBoxShowsItsHandlesAndLosesThemWhenDeselected) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKalvenView& view = OpenPaintedView();
  const QRect plain = PixelsOf(view.GetBackBuffer(), kViewBoxPixel);
  const QPoint corner = At({800, 700});
  // Two pixels beyond the corner lies outside the box but inside its handle, so this pixel changes
  // with the selection.
  const QRgb before = view.GetBackBuffer().pixel(corner + QPoint(2, 2));
  view.Select(box);
  view.UpdateDirtyArea();
  EXPECT_NE(view.GetBackBuffer().pixel(corner + QPoint(2, 2)), before) << "a handle at the corner";
  view.ClearSelection();
  view.UpdateDirtyArea();
  EXPECT_EQ(view.GetBackBuffer().pixel(corner + QPoint(2, 2)), before);
  // The box colour has to cover the same extent as before, so removing the handles has left no gap
  // at its edges.
  EXPECT_EQ(PixelsOf(view.GetBackBuffer(), kViewBoxPixel), plain);
}

struct GridDensityCase {
  int32_t mode;
  int minorsPerMajor;  // -1: the major lines take the fixed spacing and no minor lines show
};

TEST_F(ViewPaintingTest, TheGridDrawsMajorAndMinorLinesByItsDensity) {
  constexpr QRgb kGridPixel = 0xFF00FF00;
  m_preferences.m_gridColor = 0x00FF00;
  m_document.SetUnit(8, false);  // millimetres: a major line every 10 ruler steps
  KVDocumentFileState& state = m_document.GetFileState();
  ASSERT_NE(m_document.GetViewFlags() & kViewGridShown, 0);
  // Mode 0 gives one minor line per major, mode 1 four and mode 2 none; mode 3 uses the fixed
  // spacing.
  const GridDensityCase cases[] = {{0, 1}, {1, 4}, {2, 0}, {3, -1}};
  for (const GridDensityCase& c : cases) {
    SCOPED_TRACE(c.mode);
    state.gridDensityX = c.mode;
    state.gridDensityY = c.mode;
    // Set in all cases but expected to matter in mode 3 alone; the others keep the spacing of 10
    // mm.
    state.gridSpacingX = 150.0;  // 15 mm
    CKalvenView& view = OpenPaintedView();
    view.InvalidateAll();
    const QImage& image = view.GetBackBuffer();
    const RECT page = view.GetPageRectDevice();
    // Stays two pixels inside the page, away from its border, and within the image, since the page
    // can be larger than the window.
    const int top = std::max(0, page.top + 2);
    const int bottom = std::min(image.height(), page.bottom - 2);
    std::vector<int> majors;
    int minors = 0;
    for (int x = std::max(0, page.left + 2); x < std::min(image.width(), page.right - 2); ++x) {
      // Sorts pixel columns by how much of their height has the grid colour. A major line fills
      // over 90 percent and a minor one over 20; a column between lines merely crosses horizontal
      // lines and stays below that.
      int inked = 0;
      for (int y = top; y < bottom; ++y) inked += image.pixel(x, y) == kGridPixel ? 1 : 0;
      const double share = static_cast<double>(inked) / (bottom - top);
      if (share > 0.9) majors.push_back(x);
      else if (share > 0.2) ++minors;
    }
    // Besides giving a usable average, this keeps the divisor below from being zero.
    ASSERT_GE(majors.size(), 3u);
    // Averages over all gaps, so the rounding of single lines to whole pixels hardly counts. 10 mm
    // come to about 37.8 pixels and 15 mm to about 56.7.
    const double spacing = static_cast<double>(majors.back() - majors.front()) / (majors.size() - 1);
    const double millimetre = 96.0 / 25.4;
    EXPECT_NEAR(spacing, c.mode == 3 ? 15 * millimetre : 10 * millimetre, 0.6);
    const int expectedMinors = c.minorsPerMajor < 0 ? 0 : c.minorsPerMajor * static_cast<int>(majors.size());
    // The page area in view can begin and end between two major lines, so the count may be off by
    // part of a group: 5 is allowed for four minors per major, 2 otherwise.
    EXPECT_NEAR(minors, expectedMinors, std::max(2, c.minorsPerMajor + 1));
    m_view.reset();
  }
}

TEST_F(ViewPaintingTest, HandlesShowThePrimaryObjectInGreenAndTheOthersInBlueUpToTwentyObjects) {
  constexpr QRgb kGreen = 0xFF00C800;
  constexpr QRgb kBlue = 0xFF0000C8;
  std::vector<CKVShape*> boxes;
  for (int i = 0; i < 21; ++i) {
    // Seven columns and three rows with a gap of 100 units, so no box covers the pixel tested
    // beside another. Box 8, for example, starts at 450, 450.
    const double left = 200 + (i % 7) * 250;
    const double top = 200 + (i / 7) * 250;
    boxes.push_back(AddBox({left, top, left + 150, top + 150}));
  }
  CKalvenView& view = OpenPaintedView();
  // Two pixels beyond the bottom-right corner: inside its handle, outside the box.
  auto besideCorner = [&](CKVShape* box) {
    const KV_DRECT b = box->GetWorldBounds();
    return view.GetBackBuffer().pixel(At({b.right, b.bottom}) + QPoint(2, 2));
  };
  // The first object selected is the primary one, so the order of these two calls decides which is
  // green.
  view.Select(boxes[0]);
  view.Select(boxes[1]);
  view.UpdateDirtyArea();
  EXPECT_EQ(besideCorner(boxes[0]), kGreen);
  EXPECT_EQ(besideCorner(boxes[1]), kBlue);
  // Adds boxes 2 to 19, which makes exactly 20 with the two already selected.
  for (int i = 2; i < 20; ++i) view.Select(boxes[i]);
  view.UpdateDirtyArea();
  EXPECT_EQ(besideCorner(boxes[0]), kGreen) << "20 selected still show handles";
  view.Select(boxes[20]);
  view.UpdateDirtyArea();
  // Going over the limit takes the handles from the objects that had them, not just from the one
  // added last.
  EXPECT_EQ(besideCorner(boxes[0]), kPagePixel) << "21 selected show outlines only";
  EXPECT_EQ(besideCorner(boxes[20]), kPagePixel);
  view.Deselect(boxes[20]);
  view.UpdateDirtyArea();
  EXPECT_EQ(besideCorner(boxes[0]), kGreen) << "back to 20: the handles return";
}

TEST_F(ViewPaintingTest, BuffersFollowTheWindowAndNeverGetSmallerThanTenPixels) {
  CKalvenView& view = OpenPaintedView(300, 200);
  EXPECT_EQ(view.GetBackBufferSize(), QSize(300, 200));
  view.resize(5, 0);
  // Each side is raised to 10 on its own account, including the height of zero.
  EXPECT_EQ(view.GetBackBufferSize(), QSize(10, 10));
  view.resize(640, 480);
  EXPECT_EQ(view.GetBackBufferSize(), QSize(640, 480));
  // The new buffer is painted whole: no pixel keeps the fill of an unpainted buffer.
  const QImage& image = view.GetBackBuffer();
  // The last pixel of a 640 by 480 image, in the area the buffer gained by growing.
  EXPECT_EQ(image.pixel(639, 479), kSurroundPixel);
}

TEST_F(ViewPaintingTest, AViewWithoutADocumentPaintsOnlyTheSurroundings) {
  // Built by hand because OpenPaintedView attaches the document. The view is not shown either;
  // InvalidateAll fills the buffer without a window on screen.
  m_view = std::make_unique<CKalvenView>();
  m_view->SetPreferences(&m_preferences);
  m_view->resize(100, 80);
  m_view->InvalidateAll();
  EXPECT_EQ(PixelsOf(m_view->GetBackBuffer(), kSurroundPixel), QRect(0, 0, 100, 80));
  EXPECT_EQ(m_view->GetPageSizeDevice().x, 0.0);
}

// Values from outside (a pasted shape, a dropped master) may lie far beyond any device range: the
// view still paints, and the boxes beside them as well.
TEST_F(ViewPaintingTest, AHugeLineWeightOrAFarTextPinStillPaintsTheOthers) {
  // Zero in weight or textPinX means that the case leaves that value alone, so each case has one
  // odd value.
  const struct {
    const char* what;
    int32_t weight;
    double textPinX;
  } cases[] = {
      {"a huge line weight", 2000000000, 0.0},
      {"a text pin far off the page", 0, 1e12},
      {"a text pin far the other way", 0, -1e12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CKVShape* odd = AddBox({400, 400, 800, 700});
    if (c.weight != 0) odd->SetLineWeight(nullptr, c.weight);
    if (c.textPinX != 0.0) {
      // The block needs some text first, otherwise nothing would be painted at the far pin.
      odd->GetTextBlock()->SetTextDirect(u"far", 3);
      odd->GetTextBlock()->GetPinXCell().SetDouble(c.textPinX);
    }
    AddBox({1200, 1800, 1600, 2100});
    CKalvenView& view = OpenPaintedView();
    view.ZoomTo(0.5);
    view.InvalidateAll();
    view.UpdateDirtyArea();
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The centre of the second box, which spans 1200 to 1600 and 1800 to 2100. Its colour shows
    // that painting went on past the odd shape.
    EXPECT_EQ(shown.pixel(At({1400, 1950})), kViewBoxPixel);
    m_view.reset();
    // Empties the page once the view is gone, so the next case does not inherit the odd shape.
    m_page->Clear(true);
  }
}

}  // namespace
