/*
 * Checks how a shape of the drawing model is classified and measured for a PowerPoint record. Each
 * test builds a small document, gives its shape some geometry or text, and asks free functions for
 * a type, a box, an anchor or flags. A shape gets a primitive type only when its outline, corners
 * and text box all fit that primitive; otherwise it counts as a freeform. Measuring fails on a
 * shape without geometry, and the connector function leaves its arguments alone for other shapes.
 */
#include "formats/powerpoint/shapes/ppt_shape_anchor.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/connectors/connector.h"
#include "model/text/text_block.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

namespace {

// A shape of 100 x 50 whose local coordinates are the page's.
struct PptShapeTypeFixture : ShapeEditingDocument {
  PptShapeTypeFixture(double width = 100, double height = 50) { SetFrame(width / 2, height / 2, width, height); }
  int32_t Type() { return GetPptShapeType(Shape()); }
};

}  // namespace

TEST(PptShapeAnchorTest, PrimitiveTypesFromTheRows) {
  struct Case {
    const char* what;
    std::initializer_list<KV_DPOINT> points;
    int32_t type;
  };
  // The near misses matter most: the kite has its side corners at y = 10 instead of the middle 25,
  // and the open quadrilateral stops at (0, 1), one unit short of its start. Both have the right
  // number of points, so counting points is not enough.
  const Case cases[] = {
      {"rectangle", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}, kPptShapeRectangle},
      {"rhombus", {{50, 0}, {100, 25}, {50, 50}, {0, 25}, {50, 0}}, kPptShapeDiamond},
      {"kite", {{50, 0}, {100, 10}, {50, 50}, {0, 10}, {50, 0}}, kPptShapeFreeform},
      {"open quadrilateral", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 1}}, kPptShapeFreeform},
      {"triangle", {{0, 0}, {100, 0}, {50, 50}, {0, 0}}, kPptShapeFreeform},
      {"sloping line", {{0, 0}, {100, 50}}, kPptShapeFreeform},
  };
  for (const Case& c : cases) {
    // A new fixture per case, because AddPolyline adds a section to the shape and a second section
    // alone makes a freeform.
    PptShapeTypeFixture fixture;
    fixture.AddPolyline(c.points);
    EXPECT_EQ(fixture.Type(), c.type) << c.what;
  }
  // The frame has no height, so the level line fills it from end to end, unlike the sloping line
  // above.
  PptShapeTypeFixture flat(100, 0);
  flat.AddPolyline({{0, 0}, {100, 0}});
  EXPECT_EQ(flat.Type(), kPptShapeLine);
}

TEST(PptShapeAnchorTest, RoundingSectionsAndTextMakeAFreeform) {
  PptShapeTypeFixture twoSections;
  twoSections.AddPolyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}});
  twoSections.AddPolyline({{10, 10}, {20, 10}});
  EXPECT_EQ(twoSections.Type(), kPptShapeFreeform);

  PptShapeTypeFixture rounded;
  rounded.AddPolyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}});
  rounded.Shape().SetCornersRounding(nullptr, 20);
  EXPECT_EQ(rounded.Type(), kPptShapeFreeform);

  PptShapeTypeFixture texted;
  texted.AddPolyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}});
  CKVText* text = texted.Shape().GetTextBlock();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(IsPptTextBoxPlain(texted.Shape()));  // no text yet
  ASSERT_TRUE(text->SetText(u"abc", 3, nullptr));
  // Centre (50, 25), size 100 x 50 and no rotation make the text box cover the shape exactly,
  // which is what counts as plain.
  text->GetPinXCell().SetDouble(50);
  text->GetPinYCell().SetDouble(25);
  text->GetWidthCell().SetDouble(100);
  text->GetHeightCell().SetDouble(50);
  text->GetAngleCell().SetDouble(0);
  EXPECT_TRUE(IsPptTextBoxPlain(texted.Shape()));
  EXPECT_EQ(texted.Type(), kPptShapeRectangle);
  // The outline is still a rectangle; the text box alone turns the type into a freeform.
  text->GetWidthCell().SetDouble(60);  // narrower than the shape
  EXPECT_FALSE(IsPptTextBoxPlain(texted.Shape()));
  EXPECT_EQ(texted.Type(), kPptShapeFreeform);
}

TEST(PptShapeAnchorTest, EllipseOfTwoHalves) {
  PptShapeTypeFixture fixture;
  fixture.Shape().BuildEllipseGeometry(0, 0, 100, 50);
  EXPECT_EQ(fixture.Type(), kPptShapeEllipse);
}

TEST(PptShapeAnchorTest, BoxAndAnchorOfAShape) {
  PptShapeTypeFixture fixture;
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}});
  KV_DPOINT centre;
  KV_DPOINT size;
  ASSERT_TRUE(GetPptObjectBox(fixture.Shape(), &centre, &size));
  // The tolerance is tight enough to pin the factor itself: 100 * 2.26772 = 226.772 and 50 *
  // 2.26772 = 113.386.
  EXPECT_NEAR(centre.x, 50 * 2.26772, 1e-9);
  EXPECT_NEAR(centre.y, 25 * 2.26772, 1e-9);
  EXPECT_NEAR(size.x, 226.772, 1e-9);
  EXPECT_NEAR(size.y, 113.386, 1e-9);
  PptAnchorRects anchor;
  // A scale of 2 halves everything; a scale that is no positive number counts as 1.
  ASSERT_TRUE(GetPptAnchor(fixture.Shape(), 2, anchor));
  // Edges are cut to whole numbers, not rounded: 226.772 / 2 = 113.386 gives 113, and 113.386 / 2
  // = 56.693 gives 56.
  EXPECT_EQ(anchor.plain.left, 0);
  EXPECT_EQ(anchor.plain.right, 113);
  EXPECT_EQ(anchor.plain.bottom, 56);
  ASSERT_TRUE(GetPptAnchor(fixture.Shape(), std::nan(""), anchor));
  EXPECT_EQ(anchor.plain.right, 226);
  ASSERT_TRUE(GetPptAnchor(fixture.Shape(), -1, anchor));
  EXPECT_EQ(anchor.plain.right, 226);

  PptShapeTypeFixture empty;
  EXPECT_FALSE(GetPptObjectBox(empty.Shape(), &centre, &size));  // no rows to measure
  EXPECT_FALSE(GetPptObjectBox(fixture.Shape(), nullptr, nullptr));
}

TEST(PptShapeAnchorTest, ConnectorFlipsFollowItsDirection) {
  struct Case {
    KV_DPOINT begin, end;
    uint32_t flags;
  };
  // A flip is set when the end has a smaller coordinate than the begin: x from 300 to 100 flips
  // horizontally, y from 300 to 100 vertically. Equal or growing coordinates set none.
  for (const Case c : {Case{{300, 100}, {100, 100}, kPptShapeHaveSpt | kPptShapeFlipH},
                       Case{{100, 300}, {100, 100}, kPptShapeHaveSpt | kPptShapeFlipV},
                       Case{{100, 100}, {300, 300}, kPptShapeHaveSpt}}) {
    ShapeEditingDocument fixture;
    CKVPage* page = fixture.Document().GetPageAt(0);
    // The connector is owned here, not by the page. Declared after the fixture, it is destroyed
    // before the document it refers to.
    auto connector = std::make_unique<CKVConnector>(page);
    connector->SetId(fixture.Document().NewObjectId());
    connector->InitEndPoints(c.begin.x, c.begin.y, c.end.x, c.end.y);
    int32_t type = 0;
    uint32_t flags = 0;
    SetPptConnectorShape(*connector, type, flags);
    EXPECT_EQ(type, kPptShapeStraightConnector);
    EXPECT_EQ(flags, c.flags) << c.begin.x << "," << c.begin.y;
    connector->Clear(false);
  }
  // Not a connector: nothing changes.
  ShapeEditingDocument other;
  // Starting from 7 instead of 0 shows that the type is left alone rather than reset.
  int32_t type = 7;
  uint32_t flags = 0;
  SetPptConnectorShape(other.Shape(), type, flags);
  EXPECT_EQ(type, 7);
  EXPECT_EQ(flags, 0u);
}
