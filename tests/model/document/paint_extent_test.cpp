/*
 * Checks how the extent of a drawable is worked out from its geometry, line width, arrowheads and
 * shadow. The fixture builds a document, page, shape and geometry section, and a stub drawer
 * supplies the line look that the extent function asks for. A test changes the stub's fields
 * between calls and compares the resulting rectangles. The tool's scale makes one model unit one
 * pixel, so pixel rules can be read straight from the numbers. The last test is separate and
 * covers importing picture data by kind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/tool.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/document/drawing/preview_layout.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/resource/image_record.h"
#include "model/drawables/rows/start_row.h"
#include "model/pictures/resource/resource_kinds.h"
#include "tests/support/polyline_rows.h"

namespace {

// Answers a given line look for every shape and given bounds for other objects.
class ExtentDrawer final : public KVPreviewDrawer {
 public:
  KVShapeLineLook GetLineLook(CKVShape&) const override { return look; }
  bool InsetsExactExtent(CKVPaint&) const override { return inset; }
  // Widens the caller's rectangle to include ownBounds and never shrinks it, so it also works on
  // the inverted rectangle the tests start with.
  void AddToBounds(CKVPaint&, KV_DRECT& bounds) const override {
    bounds.left = std::min(bounds.left, ownBounds.left);
    bounds.top = std::min(bounds.top, ownBounds.top);
    bounds.right = std::max(bounds.right, ownBounds.right);
    bounds.bottom = std::max(bounds.bottom, ownBounds.bottom);
  }
  KVShapeLineLook look;
  bool inset = false;
  KV_DRECT ownBounds;
};

void AddPolylineRows(CKVGeometry& section, std::initializer_list<KV_DPOINT> points) {
  // Flattening comes last so that it covers all the rows just added.
  AppendPolylineRows(section, points);
  section.FlattenAll();
}

// True when at least one side lies further out. Equal or smaller rectangles give false.
bool GrewFrom(const KV_DRECT& before, const KV_DRECT& after) {
  return after.left < before.left || after.top < before.top || after.right > before.right ||
         after.bottom > before.bottom;
}

constexpr double kHuge = std::numeric_limits<double>::max();

// The document owns the page, the page owns the shape and the shape owns the section. The raw
// pointers are taken before each move and stay valid, since moving a unique_ptr does not move its
// object.
struct ExtentFixture : ::testing::Test {
  ExtentFixture() {
    auto owned = std::make_unique<CKVPage>();
    page = owned.get();
    document.AppendPage(std::move(owned));
    auto shapeOwned = std::make_unique<CKVShape>(page);
    shape = shapeOwned.get();
    page->AppendPaint(std::move(shapeOwned));
    section = shape->AddGeometry();
  }
  KV_DRECT Extent(bool exact) {
    // Starts inverted, left and top at the largest value and right and bottom at the smallest, so
    // the first point sets all four sides. Starting from zeros would pull the origin into each
    // extent.
    KV_DRECT bounds{kHuge, kHuge, -kHuge, -kHuge};
    ComputePaintExtent(shape, &tool, &bounds, exact, drawer);
    return bounds;
  }

  CKVDocument document;
  CKVPage* page = nullptr;
  CKVShape* shape = nullptr;
  CKVGeometry* section = nullptr;
  CKVTool tool{254, 254, nullptr};  // one model unit a pixel
  ExtentDrawer drawer;
};

struct LineWidthCase {
  const char* name;
  bool drawn;
  double weight;
  bool exact;
  KV_DRECT expected;
};

// The path covers 10 to 110 across and 10 to 60 down. In pixel mode a width of 2 adds 1 on the
// left and top and 2 on the right and bottom, giving 9 and 112. In exact mode it adds half the
// width on each side, giving 9 and 111. An undrawn line ignores its weight of 8 and counts as one
// pixel, so exact mode adds 0.5.
TEST_F(ExtentFixture, TheLineWidthWidensTheExtent) {
  AddPolylineRows(*section, {{10, 10}, {110, 10}, {110, 60}});
  const LineWidthCase cases[] = {
      {"two pixels widen to three, the extra one right and below", true, 2, false,
       {9, 9, 112, 62}},
      {"exact: half the width each way", true, 2, true, {9, 9, 111, 61}},
      {"a thin line is still a pixel", true, 0.2, false, {10, 10, 111, 61}},
      {"no line counts one pixel", false, 8, false, {10, 10, 111, 61}},
      {"no line, exact", false, 8, true, {9.5, 9.5, 110.5, 60.5}},
  };
  for (const LineWidthCase& test : cases) {
    SCOPED_TRACE(test.name);
    drawer.look.lineDrawn = test.drawn;
    drawer.look.weight = test.weight;
    const KV_DRECT extent = Extent(test.exact);
    EXPECT_DOUBLE_EQ(extent.left, test.expected.left);
    EXPECT_DOUBLE_EQ(extent.top, test.expected.top);
    EXPECT_DOUBLE_EQ(extent.right, test.expected.right);
    EXPECT_DOUBLE_EQ(extent.bottom, test.expected.bottom);
  }
}

TEST_F(ExtentFixture, OnlyAnOpenUnfilledGeometryAddsItsArrowheads) {
  AddPolylineRows(*section, {{10, 10}, {110, 10}, {110, 60}});
  const KV_DRECT plain = Extent(true);
  drawer.look.endEnd = 4;
  drawer.look.endSize = 4;
  const KV_DRECT withHead = Extent(true);
  EXPECT_TRUE(GrewFrom(plain, withHead));
  // Same path and same arrowhead, but filled: the extent must fall back to the plain one.
  section->SetFilledValue(1);
  const KV_DRECT filled = Extent(true);
  EXPECT_FALSE(GrewFrom(plain, filled));

  section->SetFilledValue(0);
  section->ClearRows();
  // The fourth point repeats the first, which is what makes the section closed.
  AddPolylineRows(*section, {{10, 10}, {110, 10}, {110, 60}, {10, 10}});
  ASSERT_TRUE(section->IsClosed());
  const KV_DRECT closed = Extent(true);
  // The path is a different one now, so the comparison needs its own extent without the arrowhead;
  // the earlier plain one no longer applies.
  drawer.look.endEnd = 0;
  const KV_DRECT closedPlain = Extent(true);
  EXPECT_FALSE(GrewFrom(closedPlain, closed));
}

TEST_F(ExtentFixture, AShadowExtendsTowardsItsOffset) {
  AddPolylineRows(*section, {{10, 10}, {110, 10}, {110, 60}});
  const KV_DRECT plain = Extent(true);
  drawer.look.hasShadow = true;
  const KV_DPOINT offset = document.GetShadowOffset();
  const KV_DRECT shadowed = Extent(true);
  // The document's offset is in world terms. Moving the shape's origin by the scaled offset and
  // converting back gives the shift in the shape's own coordinates, where the extent is measured.
  const KV_DPOINT shift = shape->WorldToLocalPoint(KV_DPOINT{
      shape->LocalToWorldPoint(KV_DPOINT{0, 0}).x + offset.x * document.GetDrawingScale(),
      shape->LocalToWorldPoint(KV_DPOINT{0, 0}).y + offset.y * document.GetDrawingScale()});
  // Only the side the shadow falls towards moves. A positive shift moves the right edge and leaves
  // the left one alone; a negative shift does the reverse.
  EXPECT_DOUBLE_EQ(shadowed.right - plain.right, shift.x > 0 ? shift.x : 0.0);
  EXPECT_DOUBLE_EQ(shadowed.left - plain.left, shift.x > 0 ? 0.0 : shift.x);
  EXPECT_DOUBLE_EQ(shadowed.bottom - plain.bottom, shift.y > 0 ? shift.y : 0.0);
  // With a zero shift the checks above would hold even if shadows were ignored.
  EXPECT_NE(shift.x, 0.0);
}

TEST_F(ExtentFixture, OtherObjectsAddTheirBoundsAndMissingArgumentsChangeNothing) {
  CKVPaint other;
  drawer.ownBounds = KV_DRECT{0, 0, 40, 30};
  KV_DRECT bounds{kHuge, kHuge, -kHuge, -kHuge};
  ComputePaintExtent(&other, &tool, &bounds, false, drawer);
  EXPECT_EQ(bounds.right, 40);
  // When the drawer asks for an inset, the exact extent loses one pixel, here one unit: 40 becomes
  // 39 and 30 becomes 29.
  drawer.inset = true;
  bounds = KV_DRECT{kHuge, kHuge, -kHuge, -kHuge};
  ComputePaintExtent(&other, &tool, &bounds, true, drawer);
  EXPECT_EQ(bounds.right, 39);  // one device pixel in
  EXPECT_EQ(bounds.bottom, 29);

  const KV_DRECT before = bounds;
  // Paint, tool and rectangle are left out in turn. Each call must return without touching the
  // bounds.
  ComputePaintExtent(nullptr, &tool, &bounds, true, drawer);
  ComputePaintExtent(&other, nullptr, &bounds, true, drawer);
  ComputePaintExtent(&other, &tool, nullptr, true, drawer);
  EXPECT_EQ(bounds.left, before.left);
  EXPECT_EQ(bounds.right, before.right);
}

}  // namespace

namespace {

// A kind that is no picture and a picture kind whose file cannot be read give the same false
// result, so a caller cannot tell the two causes apart.
TEST(ImportResourceDataByKindTest, OnlyPictureKindsReadAndAMissingFileFails) {
  KVImageRecord image;
  for (int kind : {0, 1, 512, 8192}) EXPECT_FALSE(ImportResourceDataByKind(u"/x.png", kind, image));
  for (int kind : {1024, 2048, 4096}) {
    EXPECT_FALSE(ImportResourceDataByKind(u"/no/such/picture.file", kind, image));
  }
}

}  // namespace
