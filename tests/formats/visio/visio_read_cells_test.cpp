// A Visio drawing's shape sheets read through the reader into the document, cell by cell in
// model units: placement, lines and fills, custom properties, and damaged sections.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/visio/visio_color_text.h"
#include "model/cells/hyperlink.h"
#include "model/cells/objects/custom_prop.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/placed/guide.h"
#include "tests/formats/visio/visio_geometry_fixture.h"
#include "tests/formats/visio/visio_read_fixture.h"

namespace {

// Builds small Visio XML drawings from section texts, reads them through the whole reader and asks
// the document for cells by shape name and property. Visio gives inches from the bottom left, and
// the model has 254 units to the inch counted from the top left, so on this page of 11 inches a y
// becomes 2794 minus 254 times y. Inside a shape the same turn is made against the shape's own
// height, and angles change their sign. Most expected numbers below follow from these rules.
// Damaged input must cost a warning at most, never the rest of the drawing.
std::string Shape(const std::string& name, const std::string& sections) {
  // Counts on over all tests, so no two calls give the same ID. The number a shape gets therefore
  // depends on what ran before, and the tests find shapes by name.
  static int id = 0;
  return "<Shape ID='" + std::to_string(++id) + "' NameU='" + name + "' Name='" + name +
         "' Type='Shape'>" + sections + "</Shape>";
}

// A box of 2 by 1 inches, in the model 508 by 254, with its local pin in the middle of its width
// and a quarter of its height from the bottom. Many tests put it first; changing it changes their
// expected numbers.
const std::string kBoxXForm =
    "<XForm><PinX>3</PinX><PinY>4</PinY><Width>2</Width><Height>1</Height>"
    "<LocPinX>1</LocPinX><LocPinY>0.25</LocPinY><Angle>0.5</Angle></XForm>";

TEST(VisioReadCells, ATransformPlacesTheShapeInModelUnits) {
  const auto drawing = ReadVisioDrawing(VisioPage(Shape("Box", kBoxXForm)));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  EXPECT_DOUBLE_EQ(drawing->Value(u"Box", kPropWidth), 508.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Box", kPropHeight), 254.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Box", kPropGPinX), 762.0);
  // Four inches above the bottom of the page are 2794 - 1016 = 1778 from its top.
  EXPECT_DOUBLE_EQ(drawing->Value(u"Box", kPropGPinY), 2794.0 - 1016.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Box", kPropLocPinX), 254.0);
  // Turned against the height of the shape, not of the page: 63.5 from the bottom is 190.5 from
  // the top.
  EXPECT_DOUBLE_EQ(drawing->Value(u"Box", kPropLocPinY), 254.0 - 63.5);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Box", kPropAngle), -0.5);
}

TEST(VisioReadCells, ACellASectionLeavesOutIsNotAnotherShapesValue) {
  // The second shape's transform gives no Width: it keeps the width a shape starts with, which
  // the third shape, without a transform, shows.
  const auto drawing = ReadVisioDrawing(VisioPage(
      Shape("Wide", "<XForm><Width>3</Width><Height>3</Height></XForm>") +
      Shape("Narrow", "<XForm><PinX>1</PinX><PinY>1</PinY></XForm>") + Shape("Plain", "")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  EXPECT_DOUBLE_EQ(drawing->Value(u"Wide", kPropWidth), 762.0);
  // Compared with a shape that has no transform at all, so the test does not depend on what the
  // starting size is. The wide shape is read first, so its 762 would show up here if it were
  // carried over.
  EXPECT_DOUBLE_EQ(drawing->Value(u"Narrow", kPropWidth), drawing->Value(u"Plain", kPropWidth));
  EXPECT_DOUBLE_EQ(drawing->Value(u"Narrow", kPropHeight), drawing->Value(u"Plain", kPropHeight));
  EXPECT_DOUBLE_EQ(drawing->Value(u"Narrow", kPropGPinX), 254.0);
}

TEST(VisioReadCells, AnInstanceKeepsWhatItsMasterGivesWhereItGivesNothing) {
  // The instance gives a pin, a line weight and a background, and all else has to come from the
  // master. The other shape stands between the two so that its 3 by 2 inches would show if values
  // leaked from the shape read last.
  const auto drawing = ReadVisioDrawing(
      "<Masters><Master ID='0' NameU='Box'><Shapes><Shape ID='5' Type='Shape'><XForm>"
      "<PinX>0.5</PinX><PinY>0.5</PinY><Width>1</Width><Height>1</Height></XForm><Line>"
      "<LinePattern>2</LinePattern><EndArrow>13</EndArrow></Line><Fill><FillPattern>12"
      "</FillPattern></Fill></Shape></Shapes></Master></Masters>" +
      VisioPage(Shape("Other", "<XForm><Width>3</Width><Height>2</Height></XForm>") +
                "<Shape ID='40' Name='Copy' Master='0' Type='Shape'><XForm><PinX>2</PinX>"
                "<PinY>2</PinY></XForm><Line><LineWeight>0.01</LineWeight></Line><Fill>"
                "<FillBkgnd>2</FillBkgnd></Fill></Shape>"));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  // The master's 1 inch, not the 762 of the shape read just before.
  EXPECT_DOUBLE_EQ(drawing->Value(u"Copy", kPropWidth), 254.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Copy", kPropHeight), 254.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Copy", kPropGPinX), 508.0);
  // The master's codes are the program's already: they are not turned again.
  EXPECT_DOUBLE_EQ(drawing->Value(u"Copy", kPropLinePattern), 11.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Copy", kPropLineEnd), 17.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Copy", kPropFillPattern), 38.0);
  // The instance's own value beside the inherited ones: 0.01 inch is 2.54 units, and the cell
  // holds 2, cut rather than rounded to 3.
  EXPECT_DOUBLE_EQ(drawing->Value(u"Copy", kPropLineWeight), 2.0);
}

struct SectionCase {
  const char* label;
  std::string sections;
  KVPropertyId id;
  // A double for whole codes too, as the cell is asked for its number whatever its kind.
  double expected;
};

TEST(VisioReadCells, LineAndFillCodesBecomeTheProgramsOwn) {
  // Visio's numbers for patterns, ends and sizes are looked up, not copied: line pattern 2 is 11
  // here, and a code past Visio's range falls back to 1. The cases with a second section guard
  // against looking up a result again, which could turn 11 into something else. HideText is turned
  // round, so 1 becomes a ShowText of 0, and the rounding keeps its fraction, 25.4.
  const std::vector<SectionCase> cases = {
      {"a dashed line", "<Line><LinePattern>2</LinePattern></Line>", kPropLinePattern, 11},
      {"a line pattern past Visio's", "<Line><LinePattern>24</LinePattern></Line>",
       kPropLinePattern, 1},
      {"a line pattern given once is not turned again by a later section",
       "<Line><LinePattern>2</LinePattern></Line><Line><LineWeight>0.01</LineWeight></Line>",
       kPropLinePattern, 11},
      {"a line weight", "<Line><LineWeight>0.01</LineWeight></Line>", kPropLineWeight, 2},
      {"a line start", "<Line><BeginArrow>13</BeginArrow></Line>", kPropLineBegin, 17},
      {"a line end past Visio's", "<Line><EndArrow>46</EndArrow></Line>", kPropLineEnd, 1},
      {"the largest end size", "<Line><EndArrowSize>6</EndArrowSize></Line>", kPropLineEndsSize, 4},
      {"a corner rounding", "<Line><Rounding>0.1</Rounding></Line>", kPropCornersRounding, 25.4},
      {"a hatch", "<Fill><FillPattern>12</FillPattern></Fill>", kPropFillPattern, 38},
      {"a fill pattern given once is not turned again by a later section",
       "<Fill><FillPattern>12</FillPattern></Fill><Fill><FillBkgnd>1</FillBkgnd></Fill>",
       kPropFillPattern, 38},
      {"a shadow pattern", "<Fill><ShdwPattern>2</ShdwPattern></Fill>", kPropShadowPattern, 5},
      {"a lock", "<Protection><LockWidth>1</LockWidth></Protection>", kPropLockWidth, 1},
      {"a hidden text", "<Misc><HideText>1</HideText></Misc>", kPropShowText, 0},
  };
  for (const SectionCase& test : cases) {
    SCOPED_TRACE(test.label);
    const auto drawing = ReadVisioDrawing(VisioPage(Shape("S", kBoxXForm + test.sections)));
    ASSERT_TRUE(drawing->read) << drawing->errors;
    // A small tolerance, as 0.1 inch times 254 need not be exactly 25.4 in a double.
    EXPECT_NEAR(drawing->Value(u"S", test.id), test.expected, 1e-9);
  }
}

TEST(VisioReadCells, ASolidFillShowsVisiosForegroundColour) {
  const auto drawing = ReadVisioDrawing(VisioPage(Shape(
      "S", kBoxXForm + "<Fill><FillForegnd>#ff0000</FillForegnd><FillBkgnd>#ffffff</FillBkgnd>"
                       "<FillPattern>1</FillPattern></Fill>")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* shape = drawing->Shape(u"S");
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetPropertyCell(kPropFillPattern, -1, -1, nullptr)->GetLong(), 1);
  // With a solid fill the colour that shows is Visio's foreground, so it belongs in the fill
  // colour, and the background goes to the pattern colour.
  EXPECT_EQ(shape->GetPropertyCell(kPropFillColor, -1, -1, nullptr)->GetColor(),
            VisioColorWord(u"#ff0000"));
  EXPECT_EQ(shape->GetPropertyCell(kPropFillPatColor, -1, -1, nullptr)->GetColor(),
            VisioColorWord(u"#ffffff"));
}

TEST(VisioReadCells, AnInstanceOfASolidFillKeepsItsMastersVisibleColour) {
  // The instance names neither pattern nor foreground. Both come from the master, and its own
  // green background may replace just the pattern colour, not the red that shows.
  const auto drawing = ReadVisioDrawing(
      "<Masters><Master ID='0' NameU='Box'><Shapes><Shape ID='5' Type='Shape'>" + kBoxXForm +
      "<Fill><FillForegnd>#ff0000</FillForegnd><FillBkgnd>#ffffff</FillBkgnd><FillPattern>1"
      "</FillPattern></Fill></Shape></Shapes></Master></Masters>" +
      VisioPage("<Shape ID='40' Name='Copy' Master='0' Type='Shape'><Fill><FillBkgnd>#00ff00"
                "</FillBkgnd></Fill></Shape>"));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* shape = drawing->Shape(u"Copy");
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetPropertyCell(kPropFillPattern, -1, -1, nullptr)->GetLong(), 1);
  EXPECT_EQ(shape->GetPropertyCell(kPropFillColor, -1, -1, nullptr)->GetColor(),
            VisioColorWord(u"#ff0000"));
  EXPECT_EQ(shape->GetPropertyCell(kPropFillPatColor, -1, -1, nullptr)->GetColor(),
            VisioColorWord(u"#00ff00"));
}

TEST(VisioReadCells, ABooleanCustomPropertyStoresItsTruth) {
  // The value stands before its type in the sheet, so its truth can be settled only once both have
  // been read. The second property is a number and shows that an ordinary value keeps its text.
  const auto drawing = ReadVisioDrawing(VisioPage(Shape(
      "S", kBoxXForm + "<Prop ID='1' NameU='Done'><Label>Done</Label><Value>1</Value>"
                       "<Type>3</Type></Prop><Prop ID='2'><Label>Count</Label><Value>7</Value>"
                       "<Type>2</Type></Prop>")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* shape = drawing->Shape(u"S");
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->GetCustomPropCount(), 2);
  EXPECT_EQ(shape->GetCustomProp(0)->label.GetText(), u"Done");
  // Visio's type 3 becomes 4, and its type 2 becomes 1 below: the types are turned like the line
  // and fill codes.
  EXPECT_EQ(shape->GetCustomProp(0)->type.GetLong(), 4);
  EXPECT_EQ(shape->GetCustomProp(0)->value.GetText(), u"TRUE");
  EXPECT_EQ(shape->GetCustomProp(1)->type.GetLong(), 1);
  EXPECT_EQ(shape->GetCustomProp(1)->value.GetText(), u"7");
}

TEST(VisioReadCells, AnInstancesOwnValueOfABooleanPropertyStoresItsTruth) {
  // The instance repeats the property's ID with a value but no type. That 0 means FALSE is known
  // from the master's type alone; without it the text would stay 0.
  const auto drawing = ReadVisioDrawing(
      "<Masters><Master ID='0' NameU='Box'><Shapes><Shape ID='5' Type='Shape'>" + kBoxXForm +
      "<Prop ID='0'><Label>Done</Label><Value>1</Value><Type>3</Type></Prop></Shape></Shapes>"
      "</Master></Masters>" +
      VisioPage("<Shape ID='40' Name='Copy' Master='0' Type='Shape'><Prop ID='0'><Value>0"
                "</Value></Prop></Shape>"));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* shape = drawing->Shape(u"Copy");
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->GetCustomPropCount(), 1);
  EXPECT_EQ(shape->GetCustomProp(0)->label.GetText(), u"Done");
  EXPECT_EQ(shape->GetCustomProp(0)->type.GetLong(), 4);
  EXPECT_EQ(shape->GetCustomProp(0)->value.GetText(), u"FALSE");
}

TEST(VisioReadCells, ConnectionPointsAreProportionalToTheShape) {
  const auto drawing = ReadVisioDrawing(
      VisioPage(Shape("S", kBoxXForm + "<Connection IX='0'><X>0.5</X><Y>0.25</Y></Connection>"
                                       "<Connection IX='1'><X>2</X><Y>1</Y></Connection>")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* shape = drawing->Shape(u"S");
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->GetConnectionPointCount(), 2);
  EXPECT_DOUBLE_EQ(shape->GetConnectionPoint(0)->x.GetDouble(), 127.0);
  // A quarter inch above the bottom of a box 254 high is 190.5 from its top.
  EXPECT_DOUBLE_EQ(shape->GetConnectionPoint(0)->y.GetDouble(), 254.0 - 63.5);
  EXPECT_DOUBLE_EQ(shape->GetConnectionPoint(1)->x.GetDouble(), 508.0);
  // The point at 2, 1 is the top right corner of the box, so its y becomes 0.
  EXPECT_DOUBLE_EQ(shape->GetConnectionPoint(1)->y.GetDouble(), 0.0);
}

TEST(VisioReadCells, AConnectionRowWithAnIdIsFoundByItsId) {
  // The last element has a new IX but the ID of the first, and the ID decides: it changes the
  // first row and adds none.
  const auto drawing = ReadVisioDrawing(
      VisioPage(Shape("S", kBoxXForm + "<Connection IX='0' ID='7'><X>0.5</X><Y>0.5</Y></Connection>"
                                       "<Connection IX='1'><X>2</X><Y>1</Y></Connection>"
                                       "<Connection IX='5' ID='7'><X>1</X></Connection>")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* shape = drawing->Shape(u"S");
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->GetConnectionPointCount(), 2);
  // X is the 1 inch given last. Y was not given again and stays at half an inch, 127.
  EXPECT_DOUBLE_EQ(shape->GetConnectionPoint(0)->x.GetDouble(), 254.0);
  EXPECT_DOUBLE_EQ(shape->GetConnectionPoint(0)->y.GetDouble(), 127.0);
  EXPECT_DOUBLE_EQ(shape->GetConnectionPoint(1)->x.GetDouble(), 508.0);
}

struct GuideCase {
  const char* angle;
  double expected;
};

TEST(VisioReadCells, AGuideStandsUprightOrLevelAsItsAngleIsNearer) {
  // The angle is brought to one of two values, level or a quarter turn. 1.5708 and -1.5708 both
  // stand upright, 3.0 is near a half turn and so level, 0.5 is below the eighth turn of 0.785,
  // and 7.85398 is a full turn and a quarter. 1e999 is no number and counts as level.
  const std::vector<GuideCase> cases = {
      {"1.5708", 1.57079632675},
      {"-1.5708", 1.57079632675},
      {"3.0", 0.0},
      {"0.5", 0.0},
      {"7.85398", 1.57079632675},
      {"1e999", 0.0},
  };
  for (const GuideCase& test : cases) {
    SCOPED_TRACE(test.angle);
    const auto drawing = ReadVisioDrawing(VisioPage(
        std::string("<Shape ID='1' Type='Guide' Name='G'><XForm><PinX>2</PinX><PinY>1</PinY>"
                    "<Angle>") +
        test.angle + "</Angle></XForm></Shape>"));
    ASSERT_TRUE(drawing->read) << drawing->errors;
    // A guide is kept among the page's service objects, not among its shapes, so it is looked up
    // there.
    ASSERT_EQ(drawing->Page(0)->GetServiceObjCount(), 1);
    CKVServiceObj* guide = drawing->Page(0)->GetServiceObjAt(0);
    EXPECT_NEAR(guide->GetPropertyCell(kPropAngle, -1, -1, nullptr)->GetDouble(), test.expected,
                1e-9);
    EXPECT_DOUBLE_EQ(guide->GetPropertyCell(kPropGPinX, -1, -1, nullptr)->GetDouble(), 508.0);
    EXPECT_DOUBLE_EQ(guide->GetPropertyCell(kPropGPinY, -1, -1, nullptr)->GetDouble(),
                     2794.0 - 254.0);
  }
}

TEST(VisioReadCells, AOneDimensionalShapeTakesItsEnds) {
  // The ends lie at 1 and 3 inches, both 1 inch above the bottom, which agrees with the width of 2
  // and the pin in the middle. A height of 0 is allowed.
  const auto drawing = ReadVisioDrawing(VisioPage(
      Shape("Wire",
            "<XForm><PinX>2</PinX><PinY>1</PinY><Width>2</Width><Height>0</Height></XForm>"
            "<XForm1D><BeginX>1</BeginX><BeginY>1</BeginY><EndX>3</EndX><EndY>1</EndY>"
            "</XForm1D><Misc><ObjType>2</ObjType><NoObjHandles>1</NoObjHandles></Misc>")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* wire = drawing->Shape(u"Wire");
  ASSERT_NE(wire, nullptr);
  EXPECT_TRUE(wire->IsOneDimensional());
  EXPECT_DOUBLE_EQ(drawing->Value(u"Wire", kPropBeginX), 254.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Wire", kPropBeginY), 2794.0 - 254.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Wire", kPropEndX), 762.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Wire", kPropEndY), 2794.0 - 254.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"Wire", kPropWidth), 508.0);
  // The sheet says no handles and the cell says show handles, so 1 becomes 0.
  EXPECT_DOUBLE_EQ(drawing->Value(u"Wire", kPropShowObjHandles), 0.0);
}

// A line and an arc read from a drawing, their path from (0, 0) to (2, 0) local inches, as
// a connector's is: moving an end stretches the path so that it still runs from end to end.
TEST(VisioReadCells, AOneDimensionalShapesPathStretchesWithItsEnds) {
  // Shared by both shapes: a span of 2 inches without height, its local pin halfway along, so the
  // straight path and the arc start from the same ends.
  const std::string ends =
      "<XForm><PinX>2</PinX><PinY>1</PinY><Width>2</Width><Height>0</Height><LocPinX>1</LocPinX>"
      "<LocPinY>0</LocPinY></XForm><XForm1D><BeginX>1</BeginX><BeginY>1</BeginY><EndX>3</EndX>"
      "<EndY>1</EndY></XForm1D>";
  // Opens the section with its starting point; each shape closes it after its own second row.
  const std::string start = "<Geom IX='0'><NoFill>1</NoFill><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo>";
  const auto drawing = ReadVisioDrawing(VisioPage(
      Shape("Wire", ends + start + "<LineTo IX='2'><X>2</X><Y>0</Y></LineTo></Geom>") +
      Shape("Bow", ends + start + "<ArcTo IX='2'><X>2</X><Y>0</Y><A>0.25</A></ArcTo></Geom>")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  for (const char16_t* name : {u"Wire", u"Bow"}) {
    SCOPED_TRACE(kvplatform::Utf16ToUtf8String(name));
    auto* shape = dynamic_cast<CKVShape*>(drawing->Shape(name));
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetGeometryCount(), 1);
    const CKVGeometry* section = shape->GetGeometry(0);
    ASSERT_EQ(section->RowCount(), 2);
    // The end goes 1 inch further right and 1 inch down the page.
    drawing->document->BeginUserAction(true);
    // Both coordinates of the end change within one user action, and positions are read after it
    // has ended, when the shape has settled. The new end is 4 inches across, 1016, and at the
    // bottom of the page, 2794.
    CKVEndPoints* cells = shape->GetEndPoints();
    shape->SetDoubleValue(&cells->endX, kPropEndX, 1016.0, &drawing->document->GetHistory(), 0);
    shape->SetDoubleValue(&cells->endY, kPropEndY, 2794.0, &drawing->document->GetHistory(), 0);
    drawing->document->EndUserAction(false);
    const KV_DPOINT begin = shape->GetWorldBegin();
    const KV_DPOINT end = shape->GetWorldEnd();
    EXPECT_NEAR(end.x, 1016.0, 1e-6);
    EXPECT_NEAR(end.y, 2794.0, 1e-6);
    // Rows hold points local to the shape. LocalToWorld turns them into page points in place, so
    // they can be compared with the ends.
    KV_DPOINT first = section->GetRow(0)->GetEndPoint();
    KV_DPOINT last = section->GetRow(1)->GetEndPoint();
    shape->LocalToWorld(first);
    shape->LocalToWorld(last);
    EXPECT_NEAR(first.x, begin.x, 1e-6);
    EXPECT_NEAR(first.y, begin.y, 1e-6);
    EXPECT_NEAR(last.x, end.x, 1e-6);
    EXPECT_NEAR(last.y, end.y, 1e-6);
  }
  // The arc's middle stays over the middle of its longer chord, as far off it as read.
  auto* bow = dynamic_cast<CKVShape*>(drawing->Shape(u"Bow"));
  CKVSegment* arc = bow->GetGeometry(0)->GetRow(1);
  ASSERT_NE(arc->GetACell(), nullptr);
  // The chord now runs 762 across and 254 down, about 803.2 long, so the arc's middle lies at
  // about 401.6 along it.
  const double length = std::hypot(1016.0 - 254.0, 2794.0 - 2540.0);
  EXPECT_NEAR(arc->GetACell()->GetDouble(), length / 2, 1e-6);
  // The bulge stays at 0.25 inch, 63.5, though the chord grew. The absolute value leaves open to
  // which side it points.
  EXPECT_NEAR(std::fabs(arc->GetBCell()->GetDouble()), 0.25 * 254.0, 1e-6);
}

TEST(VisioReadCells, AFormulaThatWouldMoveAShapeFromItsReadValueIsDropped) {
  // The ends say 2 inches, the transform 3: the drawing's Width stands, without the formula.
  const auto drawing = ReadVisioDrawing(
      VisioPage(Shape("Odd",
                      "<XForm><PinX>2</PinX><PinY>1</PinY><Width>3</Width><Height>0</Height>"
                      "</XForm><XForm1D><BeginX>1</BeginX><BeginY>1</BeginY><EndX>3</EndX>"
                      "<EndY>1</EndY></XForm1D>") +
                Shape("Even",
                      "<XForm><PinX>2</PinX><PinY>1</PinY><Width>2</Width><Height>0</Height>"
                      "</XForm><XForm1D><BeginX>1</BeginX><BeginY>1</BeginY><EndX>3</EndX>"
                      "<EndY>1</EndY></XForm1D>")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  // The ends would give 508, so keeping the formula would shrink the shape at its next
  // recalculation; the 762 read from the drawing wins.
  EXPECT_DOUBLE_EQ(drawing->Value(u"Odd", kPropWidth), 762.0);
  EXPECT_FALSE(drawing->Shape(u"Odd")->GetWidthCell().HasFormula());
  EXPECT_DOUBLE_EQ(drawing->Value(u"Even", kPropWidth), 508.0);
  // Here the ends and the transform agree on 508, so the formula changes nothing and can stay.
  EXPECT_TRUE(drawing->Shape(u"Even")->GetWidthCell().HasFormula());
}

TEST(VisioReadCells, ControlHandlesTakeTheirPlaceAndPrompt) {
  const auto drawing = ReadVisioDrawing(VisioPage(
      Shape("S", kBoxXForm + "<Control IX='0'><X>1</X><Y>0.5</Y><XDyn>1</XDyn><YDyn>0.5</YDyn>"
                             "<XCon>0</XCon><YCon>2</YCon><Prompt>Drag me</Prompt></Control>")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* shape = drawing->Shape(u"S");
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->GetControlCount(), 1);
  const CKVControlRow* control = shape->GetControl(0);
  EXPECT_DOUBLE_EQ(control->x.GetDouble(), 254.0);
  // Half an inch is the middle of the box, 127 from either edge; yDyn below is placed by the same
  // measure.
  EXPECT_DOUBLE_EQ(control->y.GetDouble(), 127.0);
  EXPECT_DOUBLE_EQ(control->yDyn.GetDouble(), 127.0);
  // The behaviour code is taken over as it is, unlike the line and fill codes.
  EXPECT_EQ(control->yBehaviour.GetLong(), 2);
  EXPECT_EQ(control->comment.GetText(), u"Drag me");
}

TEST(VisioReadCells, AGroupsSwitchesSetItsFlags) {
  const auto drawing = ReadVisioDrawing(VisioPage(
      "<Shape ID='1' Name='G' Type='Group'>" + kBoxXForm +
      "<Group><SelectMode>0</SelectMode><IsTextEditTarget>0</IsTextEditTarget></Group><Shapes>"
      "<Shape ID='2' Name='M' Type='Shape'>" +
      kBoxXForm + "</Shape></Shapes></Shape>"));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  auto* group = dynamic_cast<CKVGroup*>(drawing->Shape(u"G"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetGroupFlags(), CKVGroup::kSelectGroupOnly);
}

TEST(VisioReadCells, TheFirstDefaultHyperlinkStaysTheShapes) {
  // The pages are written out here because a second one is needed. It comes after the shape that
  // links to it, so its name cannot be known yet when the link is read.
  const auto drawing = ReadVisioDrawing(
      "<Pages><Page ID='0' NameU='Page-1'><Shapes>" +
      Shape("S", kBoxXForm + "<Hyperlink ID='0'><Address>http://a.example/</Address>"
                             "<Default>1</Default></Hyperlink><Hyperlink ID='1'><Address>"
                             "http://b.example/</Address></Hyperlink>") +
      Shape("T", kBoxXForm + "<Hyperlink ID='0'><SubAddress>Page-2/Sheet.5</SubAddress>"
                             "</Hyperlink>") +
      Shape("U", kBoxXForm + "<Hyperlink ID='0'><SubAddress>Nowhere</SubAddress></Hyperlink>") +
      "</Shapes></Page><Page ID='1' NameU='Page-2' Name='Page-2'/></Pages>");
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVHyperlinkBook& links = drawing->document->GetHyperlinkBook();
  const CKVHyperLink* first =
      links.FindLink(static_cast<int32_t>(drawing->Value(u"S", kPropHyperlink)));
  // The second link is not marked as default and must not push out the first, which is.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetDesc().text, u"http://a.example/");
  EXPECT_EQ(drawing->Shape(u"S")->GetDblClickCell().GetLong(), 4);
  const CKVHyperLink* page =
      links.FindLink(static_cast<int32_t>(drawing->Value(u"T", kPropHyperlink)));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetKind(), kLinkPage);
  // Of Page-2/Sheet.5 the part before the slash finds the page, and the link then holds the page's
  // own id.
  EXPECT_EQ(page->GetDesc().pageId, drawing->Page(1)->GetId());
  const CKVHyperLink* nowhere =
      links.FindLink(static_cast<int32_t>(drawing->Value(u"U", kPropHyperlink)));
  // A name that no page has may leave no link at all or one that leads nowhere; both are accepted,
  // a link to a wrong page is not.
  EXPECT_TRUE(nowhere == nullptr || nowhere->GetKind() == kLinkNone);
}

struct GeometryCase {
  const char* label;
  std::string geometry;
  // The rows as RowsText writes them, in model units; empty when the shape has none.
  std::string rows;
};

TEST(VisioReadCells, GeometrySectionsBecomeTheShapesRows) {
  // 508 by 254, so a y of 0 inches is written as 254 and a y of 1 inch as 0.
  const std::string box = "<XForm><Width>2</Width><Height>1</Height></XForm>";
  // In the elliptical arc, A and B are a point and are turned like one: 1, 0.5 becomes 254, 127. C
  // is an angle and changes its sign to -0.3, and D is a ratio and stays 2; in the expected text
  // the ratio stands before the angle. A deleted row leaves no gap: the LineTo numbered 3 follows
  // the start directly.
  const std::vector<GeometryCase> cases = {
      {"lines",
       "<Geom IX='0'><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo><LineTo IX='2'><X>2</X>"
       "<Y>1</Y></LineTo></Geom>",
       "Start 0 254, LineTo 508 0"},
      {"an elliptical arc turns its axis the program's way",
       "<Geom IX='0'><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo><EllipticalArcTo IX='2'><X>2</X>"
       "<Y>0</Y><A>1</A><B>0.5</B><C>0.3</C><D>2</D></EllipticalArcTo></Geom>",
       "Start 0 254, EllipseTo 508 254 254 127 2 -0.3"},
      {"a deleted row is left out",
       "<Geom IX='0'><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo><LineTo IX='2' Del='1'/>"
       "<LineTo IX='3'><X>1</X><Y>0</Y></LineTo></Geom>",
       "Start 0 254, LineTo 254 254"},
      {"a deleted section is left out",
       "<Geom IX='0' Del='1'><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo></Geom>", ""},
  };
  for (const GeometryCase& test : cases) {
    SCOPED_TRACE(test.label);
    const auto drawing = ReadVisioDrawing(VisioPage(Shape("S", box + test.geometry)));
    ASSERT_TRUE(drawing->read) << drawing->errors;
    auto* shape = dynamic_cast<CKVShape*>(drawing->Shape(u"S"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(RowsText(*shape), test.rows);
  }
}

// The window and the exports draw an outline from the points of its flattened rows.
TEST(VisioReadCells, AReadShapesOutlineHasThePointsItIsDrawnBy) {
  const auto drawing = ReadVisioDrawing(VisioPage(Shape(
      "S", "<XForm><Width>2</Width><Height>1</Height></XForm><Geom IX='0'><MoveTo IX='1'><X>0</X>"
           "<Y>0</Y></MoveTo><LineTo IX='2'><X>2</X><Y>0</Y></LineTo><LineTo IX='3'><X>2</X><Y>1</Y>"
           "</LineTo><LineTo IX='4'><X>0</X><Y>0</Y></LineTo></Geom>")));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  auto* shape = dynamic_cast<CKVShape*>(drawing->Shape(u"S"));
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->GetGeometryCount(), 1);
  std::vector<KV_DPOINT> points;
  // Straight rows add one point each, so the four rows must give four points.
  shape->GetGeometry(0)->AppendPoints(points, shape);
  ASSERT_EQ(points.size(), 4u);
  // Measured as a difference, so it holds wherever the points have their origin: the third point
  // is 2 inches right of the first.
  EXPECT_NEAR(points[2].x - points[0].x, 508, 0.001);
}

struct DamagedCase {
  const char* label;
  std::string shapeSections;
  // Given to the page, not the shape, since layers belong to the page.
  std::string pageSheet;
  // A part of the expected warning; it is searched for in all the warnings, so others may stand
  // beside it.
  const char* warning;
};

TEST(VisioReadCells, DamagedSectionsAreLeftOutWithAWarning) {
  // 2147483647 is the largest int32_t. A list grown to reach such an index would need billions of
  // entries, so the element is refused and named in a warning.
  const std::vector<DamagedCase> cases = {
      {"a connection point numbered past the bound",
       "<Connection IX='2147483647'><X>1</X><Y>1</Y></Connection>", "",
       "Row index 2147483647 is out of range."},
      {"a geometry section numbered past the bound",
       "<Geom IX='2147483647'><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo></Geom>", "",
       "geometry section numbered 2147483647"},
      {"a geometry row numbered past the bound",
       "<Geom IX='0'><MoveTo IX='2147483647'><X>0</X><Y>0</Y></MoveTo></Geom>", "",
       "geometry row numbered 2147483647"},
      {"a layer numbered past the bound", "", "<Layer IX='2147483647'><Name>Far</Name></Layer>",
       "Row index 2147483647 is out of range."},
  };
  for (const DamagedCase& test : cases) {
    SCOPED_TRACE(test.label);
    const auto drawing =
        ReadVisioDrawing(VisioPage(Shape("S", kBoxXForm + test.shapeSections), test.pageSheet));
    EXPECT_TRUE(drawing->read) << drawing->errors;
    EXPECT_NE(drawing->warnings.find(test.warning), std::string::npos) << drawing->warnings;
    // The shape's transform came before the damage and must still stand, which shows that one
    // section is lost and not the shape.
    EXPECT_DOUBLE_EQ(drawing->Value(u"S", kPropWidth), 508.0);
  }
}

TEST(VisioReadCells, ValuesThatAreNoNumbersLeaveNoInfinityInACell) {
  // 1e308 is a finite number, but times 254 it passes the largest double, about 1.8e308. The
  // height therefore tests the conversion to units, and the other three texts of the transform
  // test the reading.
  const auto drawing = ReadVisioDrawing(VisioPage(
      Shape("S",
            "<XForm><PinX>1e999</PinX><PinY>NaN</PinY><Width>x</Width><Height>1e308</Height>"
            "</XForm><Line><LinePattern>99999999999</LinePattern><EndArrowSize>-7</EndArrowSize>"
            "</Line>")));
  EXPECT_TRUE(drawing->read) << drawing->errors;
  for (KVPropertyId id :
       {kPropGPinX, kPropGPinY, kPropWidth, kPropHeight, kPropLinePattern, kPropLineEndsSize}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(std::isfinite(drawing->Value(u"S", id)));
  }
  // The huge pattern number ends up past Visio's codes and falls back to 1; the negative end size
  // becomes 0.
  EXPECT_DOUBLE_EQ(drawing->Value(u"S", kPropLinePattern), 1.0);
  EXPECT_DOUBLE_EQ(drawing->Value(u"S", kPropLineEndsSize), 0.0);
  // Three warnings are asked for, for the texts that give no number. The height and the line codes
  // do read as numbers and are not among them.
  for (const char* warning :
       {"The cell PinX holds no number (\"1e999\")", "The cell PinY holds no number (\"NaN\")",
        "The cell Width holds no number (\"x\")"}) {
    EXPECT_NE(drawing->warnings.find(warning), std::string::npos) << drawing->warnings;
  }
}

}  // namespace

// Visio counts a pin the sheet leaves out as 0: the bottom of the page or of the group.
TEST(VisioReadCells, APinASheetLeavesOutIsAtTheBottomLeft) {
  // The master's local pin stays half an inch above the bottom of its taller instance.
  const std::string master =
      "<Masters><Master ID='0' NameU='Tall'><Shapes><Shape ID='5' Type='Shape'><XForm>"
      "<Height>1</Height><LocPinY>0.5</LocPinY></XForm></Shape></Shapes></Master></Masters>";
  const auto drawing = ReadVisioDrawing(
      master +
      VisioPage(
          "<Shape ID='50' Name='Copy' Master='0' Type='Shape'><XForm><Height>2</Height></XForm>"
          "</Shape>" +
          Shape("Loose", "<XForm><Width>2</Width><Height>1</Height></XForm>") + Shape("Bare", "") +
          Shape("Low", "<XForm><Height>1</Height><LocPinY>0.5</LocPinY></XForm>"
                       "<XForm><Height>2</Height></XForm>") +
          "<Shape ID='30' Name='G' Type='Group'><XForm><PinX>4</PinX><PinY>5</PinY><Width>3</Width>"
          "<Height>2</Height></XForm><Shapes>" +
          Shape("Inner", "<XForm><Width>1</Width><Height>1</Height><PinX>1</PinX></XForm>") +
          "</Shapes></Shape>"));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  struct Case {
    // Held as a pointer to a literal, so the table can be built inside the loop's head.
    const char16_t* shape;
    KVPropertyId id;
    double expected;
  };
  // Pins left out count as 0 inches. On the page that is 2794 from the top, and inside the group,
  // which is 2 inches high, 508. A local pin left out lies at the shape's own bottom edge, 254 for
  // a height of 1 inch. Low and Copy give a local pin half an inch up while 1 inch high and later
  // become 2 inches high: measured against the final height it is 508 - 127 = 381, while a pin
  // turned too early would have stayed at 127.
  for (const Case& c : std::vector<Case>{{u"Loose", kPropGPinX, 0.0},
                                         {u"Loose", kPropGPinY, 2794.0},
                                         {u"Bare", kPropGPinX, 0.0},
                                         {u"Bare", kPropGPinY, 2794.0},
                                         {u"Inner", kPropGPinX, 254.0},
                                         {u"Inner", kPropGPinY, 508.0},
                                         {u"Loose", kPropLocPinX, 0.0},
                                         {u"Loose", kPropLocPinY, 254.0},
                                         {u"Inner", kPropLocPinY, 254.0},
                                         {u"Low", kPropLocPinY, 508.0 - 127.0},
                                         {u"Copy", kPropLocPinY, 508.0 - 127.0}}) {
    EXPECT_DOUBLE_EQ(drawing->Value(c.shape, c.id), c.expected)
        << kvplatform::Utf16ToUtf8String(c.shape) << " " << c.id;
  }
}
