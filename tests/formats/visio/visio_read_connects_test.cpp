// A page's Connects read through the reader: the connector's ends and control points glued by
// formulas to the connection points they name, or to points made where they touch a shape, and
// following the shapes afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/paint/paint_rows.h"
#include "formats/visio/visio_connects.h"
#include "model/connectors/connector.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "tests/formats/visio/visio_text_fixture.h"
#include "tests/formats/visio/visio_read_fixture.h"

namespace {

// Two boxes an inch wide and high at (1, 1) and (4, 1) inches, each with a connection point in
// the middle of its side facing the other, a line from the first point to the second, and a box
// with two control points; then the page's Connects.
std::string ConnectedPage(const std::string& connects) {
  // Sheet 3 runs from (1.5, 1) to (3.5, 1), exactly where A's and B's points lie: A's left edge is
  // 1 - 0.5 and its point is 1 further right. Gluing to those points therefore moves nothing on
  // reading, and any later shift of an end comes from the glue. Sheet 5 is marked deleted, so a
  // Connect can name a sheet that is in the file but not in the drawing.
  const std::string shapes =
      "<Shape ID='1' NameU='A' Name='A' Type='Shape'><XForm><PinX>1</PinX><PinY>1</PinY>"
      "<Width>1</Width><Height>1</Height><LocPinX>0.5</LocPinX><LocPinY>0.5</LocPinY></XForm>"
      "<Connection IX='0'><X>1</X><Y>0.5</Y></Connection></Shape>"
      "<Shape ID='2' NameU='B' Name='B' Type='Shape'><XForm><PinX>4</PinX><PinY>1</PinY>"
      "<Width>1</Width><Height>1</Height><LocPinX>0.5</LocPinX><LocPinY>0.5</LocPinY></XForm>"
      "<Connection IX='0'><X>0</X><Y>0.5</Y></Connection></Shape>"
      "<Shape ID='3' NameU='Line' Name='Line' Type='Shape'><XForm1D><BeginX>1.5</BeginX>"
      "<BeginY>1</BeginY><EndX>3.5</EndX><EndY>1</EndY></XForm1D></Shape>"
      "<Shape ID='4' NameU='Bent' Name='Bent' Type='Shape'><XForm><PinX>2</PinX><PinY>3</PinY>"
      "<Width>1</Width><Height>1</Height></XForm><Control IX='0'><X>0.1</X><Y>0.1</Y></Control>"
      "<Control IX='1'><X>0.2</X><Y>0.2</Y></Control></Shape>"
      "<Shape ID='5' NameU='Gone' Name='Gone' Type='Shape' Del='1'/>";
  // The page height matters to the expected numbers, because the file measures y upwards and the
  // drawing downwards, at 254 units an inch: y = 1 inch becomes (11 - 1) * 254 = 2540.
  return "<Pages><Page ID='0' NameU='Page-1'><PageSheet><PageProps><PageWidth>8.5</PageWidth>"
         "<PageHeight>11</PageHeight></PageProps></PageSheet><Shapes>" +
         shapes + "</Shapes><Connects>" + connects + "</Connects></Page></Pages>";
}

// The text starts empty, so a cell for which the owner writes nothing gives an empty string, in
// which Names finds no reference.
std::u16string FormulaOf(CKVSIOwner& owner, CKVProperty& cell) {
  std::u16string text;
  owner.GetCellFormulaText(&cell, text);
  return text;
}

// Looks for a part of the text, so the reference may sit inside a longer formula. A short name
// such as ShapeID2 is also found in ShapeID20; where many ids are about, the tests search for the
// whole reference up to .Connect.X1.
bool Names(const std::u16string& formula, const char* what) {
  return formula.find(kvplatform::Utf8ToUtf16String(what)) != std::u16string::npos;
}

// Covers both kinds of target in one page: the begin goes to a named connection point (ToPart
// 100), the end to shape B as a whole (ToPart 3), which has to be given a point first.
TEST(VisioReadConnects, EndsGlueToConnectionPointsAndFollowTheShapes) {
  const auto drawing = ReadVisioDrawing(ConnectedPage(
      "<Connect FromSheet='3' FromCell='BeginX' FromPart='9' ToSheet='1' ToCell='Connections.X1' "
      "ToPart='100'/><Connect FromSheet='3' FromCell='EndX' FromPart='12' ToSheet='2' "
      "ToCell='PinX' "
      "ToPart='3'/>"));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* line = drawing->Shape(u"Line");
  CKVPaint* a = drawing->Shape(u"A");
  CKVPaint* b = drawing->Shape(u"B");
  ASSERT_NE(line, nullptr);
  ASSERT_NE(b, nullptr);
  // Kind 2 is expected for both ends, whether the point was in the file or made by the read; an
  // end without glue has kind 0.
  EXPECT_EQ(line->GetBeginGlueKind(), 2);
  EXPECT_EQ(line->GetBeginConnectionPoint(), 1);
  // Ids in formulas are the document's, not the file's: on this page sheet 1 becomes ShapeID2 and
  // sheet 2 becomes ShapeID3.
  EXPECT_TRUE(Names(FormulaOf(*line, line->GetEndPoints()->beginX), "ShapeID2.Connect.X1"));
  // Glue to B as a whole: a point of its own where the line ends, the middle of B's left side.
  ASSERT_EQ(b->GetConnectionPointCount(), 2);
  // The new point is in B's own coordinates: x = 0 is its left side and y = 127 is half of its 254
  // units of height.
  EXPECT_NEAR(b->GetConnectionPoint(1)->x.GetDouble(), 0.0, 1e-9);
  EXPECT_NEAR(b->GetConnectionPoint(1)->y.GetDouble(), 127.0, 1e-9);
  EXPECT_EQ(line->GetEndGlueKind(), 2);
  // Connection points are numbered from 1 here but indexed from 0 in GetConnectionPoint, so point
  // 2 is the one at index 1 checked above.
  EXPECT_EQ(line->GetEndConnectionPoint(), 2);
  EXPECT_TRUE(Names(FormulaOf(*line, line->GetEndPoints()->endX), "ShapeID3.Connect.X2"));
  // Glue to a point that already exists must reuse it, so A keeps the single point it was read
  // with.
  EXPECT_EQ(a->GetConnectionPointCount(), 1);

  // The move is made as a user action with the document's history, and the line is read only after
  // the action has ended. Nothing touches the line itself, so its new end can come only from its
  // formulas.
  drawing->document->BeginUserAction(true);
  b->MoveBy({100, 50}, &drawing->document->GetHistory());
  drawing->document->EndUserAction(false);
  const KV_DPOINT end = line->GetWorldEnd();
  // The end was at 3.5 * 254 = 889 across and 2540 down, and must shift by the same 100 and 50 as
  // B.
  EXPECT_NEAR(end.x, 889.0 + 100.0, 1e-6);
  EXPECT_NEAR(end.y, 2540.0 + 50.0, 1e-6);
  // A has not moved, so the begin must stay at 1.5 * 254 = 381: following one shape must not drag
  // the other end along.
  const KV_DPOINT begin = line->GetWorldBegin();
  EXPECT_NEAR(begin.x, 381.0, 1e-6);
  EXPECT_NEAR(begin.y, 2540.0, 1e-6);
}

// A part code can be 0 or absent, on either side of the Connect, and the cell name must then
// decide. Both spellings occur here: FromPart is 0 in the first Connect and absent in the second,
// ToPart the reverse.
TEST(VisioReadConnects, PartsComeFromCellNamesWhenTheCodeIsMissing) {
  const auto drawing = ReadVisioDrawing(ConnectedPage(
      "<Connect FromSheet='3' FromCell='EndX' FromPart='0' ToSheet='2' ToCell='Connections.X1'/>"
      "<Connect FromSheet='4' FromCell='Controls.X2' ToSheet='1' ToCell='Connections.Y1' "
      "ToPart='0'/>"));
  ASSERT_TRUE(drawing->read) << drawing->errors;
  CKVPaint* line = drawing->Shape(u"Line");
  CKVPaint* bent = drawing->Shape(u"Bent");
  ASSERT_NE(line, nullptr);
  ASSERT_NE(bent, nullptr);
  // Connections.X1 names B's existing point, so the end takes point 1 rather than a new point 2.
  EXPECT_EQ(line->GetEndConnectionPoint(), 1);
  // No Connect mentions the begin, so it must stay unglued although the line's other end is glued.
  EXPECT_EQ(line->GetBeginGlueKind(), 0);
  ASSERT_EQ(bent->GetControlCount(), 2);
  // Controls.X2 counts from 1 and so means the control at index 1. FromCell names only an X cell
  // and ToCell only a Y cell, yet both coordinates must be glued, since a Connect joins points and
  // not single cells. The control at index 0 must stay free.
  EXPECT_TRUE(Names(FormulaOf(*bent, bent->GetControl(1)->x), "ShapeID2"));
  EXPECT_TRUE(Names(FormulaOf(*bent, bent->GetControl(1)->y), "ShapeID2"));
  EXPECT_FALSE(Names(FormulaOf(*bent, bent->GetControl(0)->x), "ShapeID2"));
}

// The connected page after six instances of two masters, which copying renames ids for.
std::string WithInstances(const std::string& connects) {
  // The master shapes use ids 1, 2, 3 and 5, which the page's own shapes use as well, so glue that
  // mixed up the two sets of ids would name the wrong shape.
  const std::string masters =
      "<Masters><Master ID='0' NameU='Dot'><Shapes><Shape ID='5' "
      "Type='Shape'><XForm><Width>1</Width>"
      "<Height>1</Height></XForm></Shape></Shapes></Master>"
      "<Master ID='1' NameU='Pair'><Shapes><Shape ID='1' Type='Shape'/><Shape ID='2' Type='Shape'/>"
      "<Shape ID='3' Type='Shape'/></Shapes></Master></Masters>";
  std::string instances;
  // Even ids take master 0 and odd ids master 1, which gives three instances of each, with ids 10
  // to 15.
  for (int i = 10; i < 16; ++i) {
    instances += "<Shape ID='" + std::to_string(i) + "' Master='" + std::to_string(i % 2) + "'/>";
  }
  // The instances go in while the string holds only the page, so the first <Shapes> found (8
  // characters) is the page's list. Prepending the masters earlier would make the search hit a
  // master's list instead.
  std::string page = ConnectedPage(connects);
  page.replace(page.find("<Shapes>"), 8, "<Shapes>" + instances);
  return masters + page;
}

// Only part codes and no cell names: 9 is the begin, 12 the end and 100 the target's first
// connection point.
const char kEndsToPoints[] =
    "<Connect FromSheet='3' FromPart='9' ToSheet='1' ToPart='100'/>"
    "<Connect FromSheet='3' FromPart='12' ToSheet='2' ToPart='100'/>";

TEST(VisioReadConnects, GlueAfterInstancesNamesTheShapesItGlues) {
  // The same Connects are read with and without the instances, so the result may not depend on
  // whether ids were renamed.
  for (const std::string& body : {WithInstances(kEndsToPoints), ConnectedPage(kEndsToPoints)}) {
    const auto drawing = ReadVisioDrawing(body);
    ASSERT_TRUE(drawing->read) << drawing->errors;
    CKVPaint* line = drawing->Shape(u"Line");
    ASSERT_NE(line, nullptr);
    for (const auto& [cell, shape] : {std::pair{&line->GetEndPoints()->beginX, u"A"},
                                      std::pair{&line->GetEndPoints()->endX, u"B"}}) {
      // The expected id is taken from the shape as read, not written as a number, because the ids
      // differ between the two pages.
      const std::string named =
          "ShapeID" + std::to_string(drawing->Shape(shape)->GetId()) + ".Connect.X1";
      const std::u16string formula = FormulaOf(*line, *cell);
      EXPECT_TRUE(Names(formula, named.c_str()))
          << named << " " << kvplatform::Utf16ToUtf8String(formula);
    }
  }
}

// The ids a read renamed for its copies are forgotten with the read: glue made afterwards in
// another document names whatever id its target has.
TEST(VisioReadConnects, ARenamingReadLeavesLaterGlueItsIds) {
  // This read is made only for its renaming of ids; its drawing is not kept, and what follows uses
  // a document of its own.
  ASSERT_TRUE(ReadVisioDrawing(WithInstances(""))->read);
  CKVDocument document;
  document.InitNewDocument();
  CKVPage* page = document.GetPageAt(0);
  // The page takes ownership in AppendPaint, so the plain pointer is taken before the move and is
  // the one used from there on.
  auto owned = std::make_unique<CKVConnector>(page);
  owned->SetId(document.NewObjectId());
  CKVConnector* connector = owned.get();
  page->AppendPaint(std::move(owned));
  connector->Initialize();
  connector->InitEndPoints(0, 0, 100, 0);
  VisioWarningList warnings;
  // Forty targets take forty ids from the new document, so a renaming left over for one of these
  // ids would show up as a wrong name. Each pass glues the same end again, and its formula must
  // name the newest target, not the one before.
  for (int i = 0; i < 40; ++i) {
    auto shape = std::make_unique<CKVShape>(page);
    const int32_t id = document.NewObjectId();
    shape->SetId(id);
    CKVShape* target = shape.get();
    page->AppendPaint(std::move(shape));
    target->Initialize();
    // Part 100 asks for the target's first connection point, so the point has to exist before the
    // glue is made.
    target->AddConnectionPoint(nullptr, {100, 0}, -1);
    ASSERT_TRUE(GlueVisioConnect(*connector, *target, kVisioPartEnd, 100, warnings));
    const std::string named = "ShapeID" + std::to_string(id) + ".Connect.X1";
    const std::u16string formula = FormulaOf(*connector, connector->GetEndPoints()->endX);
    EXPECT_TRUE(Names(formula, named.c_str()))
        << named << " " << kvplatform::Utf16ToUtf8String(formula);
  }
}

// What a damaged drawing names glues nothing, adds no point and stops nothing.
TEST(VisioReadConnects, ConnectsNamingNothingGlueNothing) {
  // The flag says whether the read must leave a warning; the read has to succeed in either case.
  struct Case {
    const char* name;
    const char* connect;
    bool warned;
  };
  // The two silent cases name sheets by proper numbers that have no shape on the page; the others
  // must warn. Part 105 would be the sixth point, while A has one. The value 99999999999 does not
  // fit in 32 bits, so it must be refused and not wrapped round to some small, valid index; it is
  // tried both as a part code and inside a cell name.
  const std::vector<Case> cases = {
      {"a deleted shape", "<Connect FromSheet='5' FromPart='9' ToSheet='1' ToPart='100'/>", false},
      {"a shape the page lacks", "<Connect FromSheet='3' FromPart='9' ToSheet='77' ToPart='100'/>",
       false},
      {"a sheet that is no number",
       "<Connect FromSheet='x' FromPart='9' ToSheet='1' ToPart='100'/>", true},
      {"no parts", "<Connect FromSheet='3' ToSheet='1'/>", true},
      {"no target", "<Connect FromSheet='3' FromPart='9' ToPart='100'/>", true},
      {"a point the target lacks", "<Connect FromSheet='3' FromPart='9' ToSheet='1' ToPart='105'/>",
       true},
      {"a huge point", "<Connect FromSheet='3' FromPart='9' ToSheet='1' ToPart='99999999999'/>",
       true},
      {"a huge control point",
       "<Connect FromSheet='4' FromCell='Controls.X99999999999' ToSheet='1' ToPart='3'/>", true},
      {"a shape glued to itself", "<Connect FromSheet='3' FromPart='9' ToSheet='3' ToPart='3'/>",
       true},
  };
  for (const Case& connect : cases) {
    SCOPED_TRACE(connect.name);
    const auto drawing = ReadVisioDrawing(ConnectedPage(connect.connect));
    ASSERT_TRUE(drawing->read) << drawing->errors;
    CKVPaint* line = drawing->Shape(u"Line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetBeginGlueKind(), 0);
    // The begin cell may hold a formula of its own, so only one that refers to a shape counts as
    // glue.
    EXPECT_FALSE(line->GetEndPoints()->beginX.HasFormula() &&
                 Names(FormulaOf(*line, line->GetEndPoints()->beginX), "ShapeID"));
    // A keeps just the point from the file and the line gets none. The second check matters for
    // the line glued to itself as a whole, where a point could otherwise be made on it.
    EXPECT_EQ(drawing->Shape(u"A")->GetConnectionPointCount(), 1);
    EXPECT_EQ(line->GetConnectionPointCount(), 0);
    // Compared both ways: a missing warning fails the damaged cases, and an unexpected one fails
    // the silent cases.
    EXPECT_EQ(!drawing->warnings.empty(), connect.warned) << drawing->warnings;
  }
}

}  // namespace

// Boxes A at (1, 1) and B at (4, 3) inches with a point on the sides facing each other, and an
// instance of a one-dimensional master from A's point to B's, glued there, whose transform
// overrides the master's with plain values as a saved drawing's instances do.
std::string GluedInstancePage(const std::string& masterCells, const std::string& instanceCells) {
  // The master's cells and the instance's are passed separately so that a case can put a formula
  // in one and a plain value in the other. The instance's ends, (1.5, 1) and (3.5, 3), are exactly
  // A's and B's points, so the glue agrees with the saved transform on reading.
  const std::string masters = "<Masters><Master ID='0' NameU='Link'><Shapes><Shape ID='5' Type='Shape'>" +
                              masterCells + "</Shape></Shapes></Master></Masters>";
  const std::string shapes =
      "<Shape ID='1' NameU='A' Name='A' Type='Shape'><XForm><PinX>1</PinX><PinY>1</PinY>"
      "<Width>1</Width><Height>1</Height><LocPinX>0.5</LocPinX><LocPinY>0.5</LocPinY></XForm>"
      "<Connection IX='0'><X>1</X><Y>0.5</Y></Connection></Shape>"
      "<Shape ID='2' NameU='B' Name='B' Type='Shape'><XForm><PinX>4</PinX><PinY>3</PinY>"
      "<Width>1</Width><Height>1</Height><LocPinX>0.5</LocPinX><LocPinY>0.5</LocPinY></XForm>"
      "<Connection IX='0'><X>0</X><Y>0.5</Y></Connection></Shape>"
      "<Shape ID='3' NameU='Link' Name='Link' Type='Shape' Master='0'>" +
      instanceCells +
      "<XForm1D><BeginX>1.5</BeginX><BeginY>1</BeginY><EndX>3.5</EndX><EndY>3</EndY></XForm1D></Shape>";
  return masters +
         "<Pages><Page ID='0' NameU='Page-1'><PageSheet><PageProps><PageWidth>8.5</PageWidth>"
         "<PageHeight>11</PageHeight></PageProps></PageSheet><Shapes>" +
         shapes +
         "</Shapes><Connects><Connect FromSheet='3' FromCell='BeginX' FromPart='9' ToSheet='1' "
         "ToCell='Connections.X1' ToPart='100'/><Connect FromSheet='3' FromCell='EndX' FromPart='12' "
         "ToSheet='2' ToCell='Connections.X1' ToPart='100'/></Connects></Page></Pages>";
}

// The instance's frame follows the end its glue moves: its outline spans its ends afterwards,
// whether the frame is the box from begin to end (a dynamic connector's) or the line's length
// along its angle.
TEST(VisioReadConnects, AGluedInstanceOfAOneDimensionalMasterFollowsAMovedShape) {
  struct Case {
    const char* name;
    std::string master;
    std::string instance;
  };
  // In the instance's 2 by 2 inch frame this path touches all four sides, so its outline equals
  // the box between the ends. Its points are plain values, so after the move they must be
  // stretched with the frame for the outline still to fit.
  const std::string elbow =
      "<Geom IX='0'><NoFill>1</NoFill><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo>"
      "<LineTo IX='2'><X>1</X><Y>0</Y></LineTo><LineTo IX='3'><X>1</X><Y>2</Y></LineTo>"
      "<LineTo IX='4'><X>2</X><Y>2</Y></LineTo></Geom>";
  // In the first case width and height are 3.5 - 1.5 = 2 and 3 - 1 = 2, and the pin, inherited
  // through Inh, is the middle, (2.5, 2). The second has no formulas: its width is the diagonal,
  // the square root of 8 or 2.828427, its angle is 0.785398 (45 degrees) and its height is 0.
  // There the frame has to follow the ends without a formula that says so.
  const std::vector<Case> cases = {
      {"a dynamic connector's box frame",
       "<XForm><PinX F='GUARD((BeginX+EndX)/2)'>1</PinX><PinY F='GUARD((BeginY+EndY)/2)'>1</PinY>"
       "<Width F='GUARD(EndX-BeginX)'>1</Width><Height F='GUARD(EndY-BeginY)'>1</Height></XForm>"
       "<XForm1D><BeginX>0.5</BeginX><BeginY>0.5</BeginY><EndX>1.5</EndX><EndY>1.5</EndY></XForm1D>"
       "<Misc><ObjType>2</ObjType></Misc>",
       "<XForm><Width F='GUARD(EndX-BeginX)'>2</Width><Height F='GUARD(EndY-BeginY)'>2</Height>"
       "<Angle F='Inh'>0</Angle><PinX F='Inh'>2.5</PinX><PinY F='Inh'>2</PinY><LocPinX F='Inh'>1</LocPinX>"
       "<LocPinY F='Inh'>1</LocPinY></XForm>" + elbow},
      {"a line's length frame",
       "<XForm><PinX>1</PinX><PinY>1</PinY><Width>1</Width><Height>0</Height></XForm>"
       "<XForm1D><BeginX>0.5</BeginX><BeginY>1</BeginY><EndX>1.5</EndX><EndY>1</EndY></XForm1D>"
       "<Geom IX='0'><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo><LineTo IX='2'><X>1</X><Y>0</Y></LineTo></Geom>",
       "<XForm><Width>2.828427</Width><Height>0</Height><Angle>0.785398</Angle><PinX>2.5</PinX>"
       "<PinY>2</PinY><LocPinX>1.414214</LocPinX><LocPinY>0</LocPinY></XForm>"
       "<Geom IX='0'><MoveTo IX='1'><X>0</X><Y>0</Y></MoveTo><LineTo IX='2'><X>2.828427</X><Y>0</Y>"
       "</LineTo></Geom>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto drawing = ReadVisioDrawing(GluedInstancePage(c.master, c.instance));
    ASSERT_TRUE(drawing->read) << drawing->errors;
    CKVPaint* link = drawing->Shape(u"Link");
    CKVPaint* b = drawing->Shape(u"B");
    ASSERT_NE(link, nullptr);
    ASSERT_NE(b, nullptr);
    // Reads the ends afresh on each call, so one check serves before and after the move. The
    // smaller and larger values are needed because y runs downwards: the begin at 2540 is the
    // bottom and the end at (11 - 3) * 254 = 2032 the top.
    auto spansItsEnds = [&] {
      const KV_DPOINT begin = link->GetWorldBegin();
      const KV_DPOINT end = link->GetWorldEnd();
      const KV_DRECT bounds = link->GetWorldBounds();
      constexpr double kNear = 0.01;
      EXPECT_NEAR(bounds.left, std::min(begin.x, end.x), kNear);
      EXPECT_NEAR(bounds.right, std::max(begin.x, end.x), kNear);
      EXPECT_NEAR(bounds.top, std::min(begin.y, end.y), kNear);
      EXPECT_NEAR(bounds.bottom, std::max(begin.y, end.y), kNear);
    };
    // Checked before the move too, so that a wrong outline from the read is not mistaken for a
    // failure to follow.
    spansItsEnds();
    const KV_DPOINT endBefore = link->GetWorldEnd();
    drawing->document->BeginUserAction(true);
    b->MoveBy({100, 50}, &drawing->document->GetHistory());
    drawing->document->EndUserAction(false);
    // From (889, 2032) the end must reach (989, 2082). The tolerance is wider than for the plain
    // line above, as the second case's saved cells are rounded to six decimals.
    EXPECT_NEAR(link->GetWorldEnd().x, endBefore.x + 100.0, 1e-3);
    EXPECT_NEAR(link->GetWorldEnd().y, endBefore.y + 50.0, 1e-3);
    // The ends alone could be right while the outline stayed behind; this shows that the frame and
    // its geometry moved with them.
    spansItsEnds();
  }
}
