// Scripts reading and changing drawables through the class SHAPE, run against a real document.
#include "model/drawables/shapes/shape.h"
#include "model/document/scripts/shape_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/document/containers/containers.h"
#include "model/document/scripts/document_script_binding.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/text/text_block.h"
#include "script_run_support.h"

namespace {

class ShapeScriptTest : public DocumentScriptRunTest {
 protected:
  // The base set-up has to run first because it provides the document whose first page is used
  // here. The shape is 80 by 40 with its pin at (100, 100), and its local pin (40, 20) is half the
  // size, so its local origin falls at (60, 80). The tests below expect these numbers.
  void SetUp() override {
    DocumentScriptRunTest::SetUp();
    page = document.GetPageAt(0);
    auto owned = std::make_unique<CKVShape>(page);
    owned->SetId(document.NewObjectId());
    CKVPlaceObject::Placement placement;
    placement.pinX = 100;
    placement.pinY = 100;
    placement.width = 80;
    placement.height = 40;
    placement.locPinX = 40;
    placement.locPinY = 20;
    owned->SetPlacementDirect(placement);
    // The raw pointer is taken before the move, since the page owns the shape from then on and the
    // unique pointer is left empty.
    shape = owned.get();
    page->AppendPaint(std::move(owned));
  }
  // Each run declares and sets s again, but the shape itself belongs to the fixture, so what one
  // run changes is still there for the next run of the same test.
  ScriptRun RunOnShape(const std::string& body) {
    return Run("Dim s As SHAPE\nSet s = thisDoc.PAGE(1).SHAPE(1)\n" + body);
  }

  CKVPage* page = nullptr;
  CKVShape* shape = nullptr;
};

// A refused size is not a script error: the assignment of -1 is passed over and the width still
// reads 80, whereas 120 is taken.
TEST_F(ShapeScriptTest, WidthRefusesNegativeAndLockedSizes) {
  ScriptRun run = RunOnShape("s.WIDTH = -1\nTrace s.WIDTH\ns.WIDTH = 120\nTrace s.WIDTH\n");
  // The streamed message is evaluated only when the assertion fails, so errors[0] is not touched
  // on an empty list.
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "80\n120\n");
  // The lock is set on the model cell, between two runs. The next script must then see it through
  // LOCKWIDTH and through the general accessor with id 55, and its attempt to set 50 must leave
  // 120.
  shape->GetLockCell(kPropLockWidth)->SetBool(true);
  run = RunOnShape(
      "s.WIDTH = 50\nTrace s.WIDTH & \" \" & s.LOCKWIDTH & \" \" & s.GETBOOLEANPROPERTY(55, 0, "
      "0)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "120 TRUE TRUE\n");
  // The script can release the lock itself, and the same assignment that was passed over before
  // now takes effect.
  run = RunOnShape("s.LOCKWIDTH = False\ns.WIDTH = 50\nTrace s.WIDTH\n");
  EXPECT_EQ(run.trace, "50\n");
}

// The id is known only at run time, so the script compares it and traces TRUE. The shape is not
// 1D, and its BEGINX, ENDY and LINEBEGIN all read 0 without an error.
TEST_F(ShapeScriptTest, PlacementAndIdentityReadBack) {
  const ScriptRun run =
      RunOnShape("Trace s.OBJTYPE & \" \" & (s.ID = " + std::to_string(shape->GetId()) +
                 ") & \" \" & s.IS1D\n"
                 "s.GPINX = 150\ns.GPINY = 60\nTrace s.GPINX & \" \" & s.GPINY\n"
                 "s.NAME = \"Box\"\nTrace s.NAME\n"
                 "Trace s.BEGINX & \" \" & s.ENDY & \" \" & s.LINEBEGIN\n"
                 "s.FLIPX = True\nTrace s.FLIPX & \" \" & s.FLIPY\n"
                 "Trace (s.PAGE Is Nothing) & \" \" & (s.DOCUMENT Is Nothing)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "1 TRUE FALSE\n150 60\nBox\n0 0 0\nTRUE FALSE\nFALSE FALSE\n");
}

// DRAWRECT adds one section of its own, while LINETO extends the section that ADDGEOMETRY has just
// begun, which is why the count stops at 2. REMOVEGEOMETRY(1) then answers 1 with one section
// left. Number 7 does not exist and answers 0, and so does removing the last section, so a 0 alone
// does not tell the two apart.
TEST_F(ShapeScriptTest, GeometryIsBuiltAndRemovedBySection) {
  const ScriptRun run = RunOnShape(
      "Trace s.GEOMETRIESNUM\n"
      "s.DRAWRECT(40, 30, 0, 0)\n"
      "Trace s.GEOMETRIESNUM & \" \" & (s.GEOMETRY(1) Is Nothing) & \" \" & (s.GEOMETRY(2) Is "
      "Nothing)\n"
      "s.ADDGEOMETRY(5, 5)\n"
      "s.LINETO(25, 5)\n"
      "Trace s.GEOMETRIESNUM\n"
      "Trace s.REMOVEGEOMETRY(1) & \" \" & s.GEOMETRIESNUM\n"
      "Trace s.REMOVEGEOMETRY(7) & \" \" & s.REMOVEGEOMETRY(1)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "0\n1 FALSE TRUE\n2\n1 1\n0 0\n");
}

TEST_F(ShapeScriptTest, TheFirstRemovedSectionIsTheFirst) {
  shape->AddDefaultGeometry();
  // The added section begins at (7, 9), and index -1 places it after the default one. Finding x =
  // 7 in section 0 afterwards proves that script number 1 meant index 0.
  shape->InsertGeometry(shape->NewGeometry(7, 9), nullptr, -1);
  const ScriptRun run = RunOnShape("Trace s.REMOVEGEOMETRY(1)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "1\n");
  ASSERT_EQ(shape->GetGeometryCount(), 1);
  EXPECT_DOUBLE_EQ(shape->GetGeometry(0)->GetRow(0)->GetEndPoint().x, 7);
}

TEST_F(ShapeScriptTest, DoubleClickActionNeedsAnAction) {
  // Both values are read before the run, so the test holds whatever a new shape starts with. The
  // shape has no actions, and both assignments must leave the cells as they were without raising
  // an error.
  const int32_t code = shape->GetDblClickCell().GetValue();
  const int32_t action = shape->GetActionDblClickCell().GetValue();
  const ScriptRun run = RunOnShape(
      "s.DBLCLICK = 9\nTrace s.DBLCLICK\ns.DBLCLICKACTION = 1\nTrace s.DBLCLICKACTION\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, std::to_string(code) + "\n" + std::to_string(action) + "\n");
}

// The accessors take the id, then the row, then the section, and the setter puts the new value in
// front. Row 2 of section 1 is the line to (30, 40), the start row being row 1. An unknown id such
// as 999 reads as 0, and a cell without a formula gives an empty text.
TEST_F(ShapeScriptTest, PropertyAccessorsCountRowsAndSectionsFromOne) {
  shape->AddDefaultGeometry();
  shape->PathLineTo(30, 40);
  const ScriptRun run = RunOnShape(
      "Trace s.GETDOUBLEPROPERTY(14, 2, 1) & \" \" & s.GETDOUBLEPROPERTY(15, 2, 1)\n"
      "s.SETDOUBLEPROPERTY(35, 14, 2, 1)\n"
      "Trace s.GETDOUBLEPROPERTY(14, 2, 1) & \" \" & s.ISNULLFORMULA(14, 2, 1)\n"
      "Trace s.GETDOUBLEPROPERTY(999, 0, 0) & \" \" & s.GETPROPERTYFORMULA(1, 0, 0)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "30 40\n35 TRUE\n0 \n");
}

// REMOVECONNECTDOT answers the number of rows left: with two dots, number 5 removes nothing and
// gives 2, then number 1 gives 1. Looking up a number outside the range, such as CONNECTDOT(3) or
// ACTION(0), gives Nothing.
TEST_F(ShapeScriptTest, RowsAreAddedAndRemovedByOneBasedNumber) {
  const ScriptRun run = RunOnShape(
      "Trace (s.ADDCONNECTDOT() Is Nothing) & \" \" & (s.ADDCONNECTDOT() Is Nothing) & \" \" & "
      "s.CONNECTDOTSNUM\n"
      "Trace (s.CONNECTDOT(2) Is Nothing) & \" \" & (s.CONNECTDOT(3) Is Nothing)\n"
      "Trace s.REMOVECONNECTDOT(5) & \" \" & s.REMOVECONNECTDOT(1)\n"
      "Trace (s.ADDACTION() Is Nothing) & \" \" & s.ACTIONSNUM & \" \" & (s.ACTION(0) Is "
      "Nothing)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "FALSE FALSE 2\nFALSE TRUE\n2 1\nFALSE 1 TRUE\n");
  EXPECT_EQ(shape->GetConnectionPointCount(), 1);
}

TEST_F(ShapeScriptTest, SplineToAddsAKnotOnlyAfterASplineRow) {
  const ScriptRun run = RunOnShape(
      "s.MOVETO(0, 0)\ns.LINETO(40, 0)\ns.SPLINETO(0, 40, 0, 0)\n"
      "s.SPLINESTART(40, 0, 0, 3)\ns.SPLINETO(0, 40, 0, 0)\ns.SPLINETO(10, 50, 0, 0)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  ASSERT_EQ(shape->GetGeometryCount(), 1);
  const CKVGeometry& path = *shape->GetGeometry(0);
  // Six calls leave five rows: the first SPLINETO follows a line row and adds nothing, while the
  // later two follow a spline start and a knot.
  const uint8_t kinds[] = {kRowStart, kRowLineTo, kRowSplineStart, kRowSplineKnot, kRowSplineKnot};
  ASSERT_EQ(path.RowCount(), 5);
  for (int32_t r = 0; r < 5; ++r) EXPECT_EQ(path.GetRow(r)->GetKind(), kinds[r]) << r;
}

// MOVETO hands back the shape it was called on. The path steps all gather in the first section,
// whereas DRAWOVAL and DRAWSECTOR each open a section, giving three.
TEST_F(ShapeScriptTest, PathStepsAndDrawingMembersAddRowsToTheShape) {
  const ScriptRun run = RunOnShape(
      "Trace s.MOVETO(0, 0) Is s\n"
      "s.LINETO(40, 0)\ns.ARCTO(40, 40, 5, 0)\ns.SPLINESTART(20, 50, 0, 3)\n"
      "s.SPLINETO(0, 40, 0, 0)\n"
      "s.DRAWOVAL(80, 40, 60, 20)\n"
      "s.DRAWSECTOR(0, 0, 10, 10, 20, 0)\n"
      "Trace s.GEOMETRIESNUM\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE\n3\n");
  ASSERT_EQ(shape->GetGeometryCount(), 3);
  const CKVGeometry& path = *shape->GetGeometry(0);
  const uint8_t kinds[] = {kRowStart, kRowLineTo, kRowArcTo, kRowSplineStart, kRowSplineKnot};
  ASSERT_EQ(path.RowCount(), 5);
  for (int32_t r = 0; r < 5; ++r) EXPECT_EQ(path.GetRow(r)->GetKind(), kinds[r]) << r;
  // The oval's corners were given the wrong way round: they are sorted first.
  const CKVGeometry& oval = *shape->GetGeometry(1);
  // Only the end points of the rows are checked, against x from 60 to 80 and y from 20 to 40. The
  // small margin takes up rounding.
  for (int32_t r = 0; r < oval.RowCount(); ++r) {
    const KV_DPOINT end = oval.GetRow(r)->GetEndPoint();
    EXPECT_GE(end.x, 60 - 1e-9);
    EXPECT_LE(end.x, 80 + 1e-9);
    EXPECT_GE(end.y, 20 - 1e-9);
    EXPECT_LE(end.y, 40 + 1e-9);
  }
  EXPECT_EQ(shape->GetGeometry(2)->GetRow(shape->GetGeometry(2)->RowCount() - 1)->GetKind(),
            kRowArcTo);
}

// A stand-in member on COLOR that reads and writes the colour word, so the test sees which
// word a colour object is.
void GetColorWordForTest() {
  KVScriptCall call(0);
  // The word is unsigned and may have its top bit set, so it travels through the script as a
  // signed long and is cast back in the setter.
  call.ReturnLong(static_cast<int32_t>(call.Self<KV_COLOR>().GetWord()));
}
void SetColorWordForTest() {
  KVScriptCall call(1);
  call.Self<KV_COLOR>().SetWord(static_cast<uint32_t>(call.Long(0)));
}

// Reading 3 through PENCOLOR shows that the object sees the cell's word, and writing 7 through
// FILLPATCOLOR must reach the cell with no assignment to the shape. Ids 1 and 0 name no colour, so
// COLORPROPERTY gives Nothing for them.
TEST_F(ShapeScriptTest, ColourObjectsAreTheLiveCellWords) {
  AddScriptProperty(*FindClassItemByName("COLOR"), "WORDFORTEST", kVtLong, &GetColorWordForTest,
                    &SetColorWordForTest);
  shape->GetLinePart().color.SetValue(KV_COLOR::FromIndex(3));
  const ScriptRun run = RunOnShape(
      "Trace s.PENCOLOR.WORDFORTEST & \" \" & (s.COLORPROPERTY(45, 0, 0) Is Nothing)\n"
      "Trace (s.FILLCOLOR Is Nothing) & \" \" & (s.SHADOWPATCOLOR Is Nothing)\n"
      "Trace (s.COLORPROPERTY(1, 0, 0) Is Nothing) & \" \" & (s.COLORPROPERTY(0, 0, 0) Is "
      "Nothing)\n"
      "s.FILLPATCOLOR.WORDFORTEST = 7\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "3 FALSE\nFALSE FALSE\nTRUE TRUE\n");
  EXPECT_EQ(shape->GetFillPart().patternColor.GetValue().GetWord(), 7u);
}

// The new point starts at (0, 0), and x = 40 becomes 60 + 40 = 100 on the page. Passing Nothing is
// accepted without an error. The angle is set last, so the point conversions run unturned, and
// LATOWA then gives 0.25 + 0.5 = 0.75.
TEST_F(ShapeScriptTest, TextBlockPointsAndAnglesConvert) {
  const ScriptRun run = RunOnShape(
      "Trace s.TEXTBLOCK Is Nothing\n"
      "Dim p As New DPOINT\n"
      "s.LPTOWP(p)\nTrace p.X & \" \" & p.Y\n"
      "s.WPTOLP(p)\nTrace p.X & \" \" & p.Y\n"
      "p.X = 40\ns.LPTOGP(p)\nTrace p.X & \" \" & p.Y\n"
      "s.GPTOLP(p)\nTrace p.X & \" \" & p.Y\n"
      "s.LPTOWP(Nothing)\n"
      "s.ANGLE = 0.25\nTrace s.LATOWA(0.5)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  // The local origin lies at the pin (100, 100) less the local pin (40, 20).
  EXPECT_EQ(run.trace, "FALSE\n60 80\n0 0\n100 80\n40 0\n0.75\n");
  EXPECT_NE(shape->FindTextBlock(), nullptr);
}

// The answer is again the number of rows left: of two variables, 3 removes none and gives 2, 1
// gives 1, and 0 removes none and gives 1. Removing from an empty list gives 0.
TEST_F(ShapeScriptTest, ListRowsAreRemovedByOneBasedNumber) {
  const ScriptRun run = RunOnShape(
      "s.ADDVARIABLE()\ns.ADDVARIABLE()\ns.ADDCONTROLDOT()\ns.ADDCUSTOMPROP()\n"
      "Trace s.REMOVEVARIABLE(3) & \" \" & s.REMOVEVARIABLE(1) & \" \" & s.REMOVEVARIABLE(0)\n"
      "Trace s.REMOVECONTROLDOT(1) & \" \" & s.REMOVECUSTOMPROP(1) & \" \" & "
      "s.REMOVEACTION(1)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "2 1 1\n0 0 0\n");
}

TEST(ShapeScriptColor, CharacterColourWords) {
  // Four parts are packed seven bits apart under 0x20000000, and three parts eight bits apart
  // under 0x10000000. A fourth part of -1 gives the three-part form, as does the case with 300 in
  // front and 0 at the end, where 300 keeps only its low byte, 300 - 256 = 44. The none flag puts
  // 0x80000000 over the first part, and a first part of -3 gives 0.
  const struct {
    int32_t c1, c2, c3, c4;
    bool none;
    uint32_t word;
  } cases[] = {
      {10, 20, 30, 40, false, 0x20000000u | 10u | 20u << 7 | 30u << 14 | 40u << 21},
      {255, 0, 0, -1, false, 0x10000000u | 255u},
      {5, -1, 0, 0, true, 0x80000000u | 5u},
      {-3, 1, 2, 3, false, 0u},
      {100, 100, 100, 100, false, 0x20000000u | 100u | 100u << 7 | 100u << 14 | 100u << 21},
      {300, 2, 3, 0, false, 0x10000000u | 44u | 2u << 8 | 3u << 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScriptCharColorWord(c.c1, c.c2, c.c3, c.c4, c.none), c.word)
        << c.c1 << " " << c.c2 << " " << c.c3 << " " << c.c4;
  }
}

}  // namespace
