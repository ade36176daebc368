// Geometry sections and rows read from XML elements, written by the writer and read back, placed
// by their indexes, and the route points of smart connectors.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/objects/kind.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "platform/text_encoding.h"
#include "tests/formats/xml_read_support.h"

namespace {

// Turns geometry into text so that whole shapes can be compared in one assertion, then uses that
// text to test the XML reader. Most tests build a small document string, read it into a fresh
// document and compare the described sections, rows or route with an expected string; the first
// one describes a shape, writes it, reads it back and describes it again. Geometry tests go
// through the row and section text, connector tests through the route points or the glue kinds.
// Tests whose formulas must be compiled install the formula engine before they touch a document.
void DescribeGeometryCell(std::ostringstream& out, const char* name, CKVProperty* cell) {
  // Kinds of row differ in the cells they have, so a missing cell adds nothing to the text. An arc
  // prints X, Y and A but no B, C or D, which makes the set of cells part of the comparison.
  if (cell == nullptr) return;
  out << " " << name << "=" << cell->GetDouble();
  // A plain value ends here, so brackets in the text mean that the cell holds a formula and not
  // just the right number.
  if (!cell->HasFormula()) return;
  std::u16string formula = cell->GetFormulaText();
  out << "[" << kvplatform::Utf16ToUtf8String(formula) << "]";
}

// Every section of a shape as text: its flags, then each row's kind, cells and formulas, and
// whether the row is linked to the one before it.
std::string DescribeGeometry(CKVShape& shape) {
  std::ostringstream out;
  for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) {
    CKVGeometry* section = shape.GetGeometry(s);
    // The casts to int make the flags print as digits even if the byte type is a character type,
    // which a stream would print as a raw character.
    out << "section " << s << " visible=" << int(section->GetVisibleCell()->GetByte())
        << " filled=" << int(section->GetFilledCell()->GetByte()) << "\n";
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      CKVSegment* row = section->GetRow(r);
      out << "  kind " << int(row->GetKind());
      DescribeGeometryCell(out, "X", row->GetXCell());
      DescribeGeometryCell(out, "Y", row->GetYCell());
      DescribeGeometryCell(out, "A", row->GetACell());
      DescribeGeometryCell(out, "B", row->GetBCell());
      DescribeGeometryCell(out, "C", row->GetCCell());
      DescribeGeometryCell(out, "D", row->GetDCell());
      // Row 0 must have no previous row and row r must point at row r - 1. A correct chain prints
      // nothing, so expected strings need no mark for it, and a link broken by an insert or a
      // replacement shows up as "unlinked".
      out << (row->GetPrevious() == (r == 0 ? nullptr : section->GetRow(r - 1)) ? "" : " unlinked") << "\n";
    }
  }
  return out.str();
}

std::string GeometryPageWith(const std::string& shapes) {
  return XmlDocumentWith("<Pages><Page ID=\"1\" Name=\"Main\"><Shapes>" + shapes + "</Shapes></Page></Pages>");
}

// Gives null for a document without pages or with an empty first page, so a test can assert on the
// result instead of indexing into nothing.
CKVShape* FirstShape(CKVDocument& document) {
  CKVPage* page = document.GetPageAt(0);
  if (page == nullptr || page->GetPaintCount() == 0) return nullptr;
  return page->GetPaintAt(0)->AsShape();
}

// Points are joined without separators in the order the route stores them, so the text checks
// order and count as well as coordinates.
std::string DescribeRoute(CKVSmartConnector& connector) {
  std::ostringstream out;
  for (const KVRouteData& entry : connector.GetRouteState().route) {
    out << "(" << entry.point.x << "," << entry.point.y << ")";
  }
  return out.str();
}

}  // namespace

// Compares the text of the shape before writing with the text after reading. Values, formulas,
// flags, row kinds and links are then covered together, and a loss in either the writer or the
// reader fails the test.
TEST(XmlReadGeometry, WrittenSectionsAndRowsOfEveryKindReadBackWithTheirFormulas) {
  InstallFormulaEngine();
  CKVDocument source;
  source.InitNewDocument();
  CKVPage* page = source.GetPageAt(0);
  auto made = CKVShape::CreateShapeWithGeometry(page->GetOwnerInterface(), source.NewObjectId(), {50.0, 50.0},
                                                40.0, 20.0);
  CKVShape* shape = made.get();
  page->AppendPaint(std::move(made));
  // A second section with a row of every other kind and its flags off.
  shape->InsertGeometry(shape->NewGeometry(1.0, 2.0), nullptr, -1);
  // The section was handed over to the shape, so it is fetched back as the last one; the edits
  // below rely on the insert having put it at the end.
  CKVGeometry* second = shape->GetGeometry(shape->GetGeometryCount() - 1);
  second->GetVisibleCell()->SetByte(0);
  second->GetFilledCell()->SetByte(0);
  // The raw pointer is taken before the move, because the section owns the row afterwards and the
  // unique_ptr is empty. The row is appended first and its cells are filled in place.
  for (int32_t kind : {kRowArcTo, kRowEllipseTo, kRowSplineStart, kRowSplineKnot, kRowLineTo}) {
    std::unique_ptr<CKVSegment> row = CKVGeometry::CreateRowOfKind(kind);
    CKVSegment* added = row.get();
    second->AppendRow(std::move(row));
    // Values are derived from the kind and differ from cell to cell, so swapped cells or rows
    // change the text. For kind 8 they are X=11.5, Y=-10, A=4, B=8.125, C=16 and D=24, as far as
    // the row has those cells.
    added->GetXCell()->SetDouble(3.5 + kind);
    added->GetYCell()->SetDouble(-1.25 * kind);
    if (added->GetACell() != nullptr) added->GetACell()->SetDouble(0.5 * kind);
    if (added->GetBCell() != nullptr) added->GetBCell()->SetDouble(kind + 0.125);
    if (added->GetCCell() != nullptr) added->GetCCell()->SetDouble(kind * 2.0);
    if (added->GetDCell() != nullptr) added->GetDCell()->SetDouble(kind * 3.0);
  }
  // The new section's start row follows the frame through formulas.
  const std::string expected = DescribeGeometry(*shape);
  // Makes sure there is a formula to lose: without it, two texts lacking formulas would also
  // compare equal. The shape is 40 wide and the section starts at x 1, so the factor is 1 / 40 =
  // 0.025.
  EXPECT_NE(expected.find("X=1[Width*0.025]"), std::string::npos) << expected;

  CKVDocument read;
  XmlReadOutcome outcome = ReadXmlText(read, WriteXmlText(source));
  ASSERT_TRUE(outcome.read) << outcome.error;
  // An unknown or misplaced tag in the writer's own output would show here even if the geometry
  // still came out right.
  EXPECT_EQ(outcome.WarningTexts(), "");
  CKVShape* readShape = FirstShape(read);
  ASSERT_NE(readShape, nullptr);
  EXPECT_EQ(DescribeGeometry(*readShape), expected);
}

struct XmlGeometryPlacementCase {
  const char* what;
  const char* geometries;
  const char* expected;
};

// Indexes in the XML count from 1, and a section already has its start row, so the first LineTo
// belongs at index 2. In the replacement case the rows 2, 3 and 4 are a line, an arc and a line; a
// later LineTo with index 3 takes the arc's place, giving (1,1), (9,9), (3,3). A row of the same
// kind is kept instead, so giving only X=4 leaves its Y at 1. Negative, non-numeric and overlong
// indexes append.
TEST(XmlReadGeometry, SectionsAndRowsArePlacedByTheirIndexes) {
  const XmlGeometryPlacementCase cases[] = {
      {"an index beyond the sections appends one, the next selects it",
       "<Geom IX='1'><Start><X>1</X><Y>2</Y></Start></Geom>"
       "<Geom IX='3'><Start><X>5</X><Y>6</Y></Start></Geom>"
       "<Geom IX='2'><LineTo><X>7</X><Y>8</Y></LineTo></Geom>",
       "section 0 visible=1 filled=0\n  kind 1 X=1 Y=2\n"
       "section 1 visible=1 filled=0\n  kind 1 X=5 Y=6\n  kind 2 X=7 Y=8\n"},
      {"a row of another kind at an index is replaced and stays linked",
       "<Geom IX='1'><LineTo IX='2'><X>1</X><Y>1</Y></LineTo>"
       "<ArcTo IX='3'><X>2</X><Y>2</Y><A>0.5</A></ArcTo><LineTo IX='4'><X>3</X><Y>3</Y></LineTo>"
       "<LineTo IX='3'><X>9</X><Y>9</Y></LineTo></Geom>",
       "section 0 visible=1 filled=0\n  kind 1 X=0 Y=0\n  kind 2 X=1 Y=1\n  kind 2 X=9 Y=9\n"
       "  kind 2 X=3 Y=3\n"},
      {"a row of the same kind at an index keeps its place and takes the new cells",
       "<Geom><LineTo IX='2'><X>1</X><Y>1</Y></LineTo><LineTo IX='2'><X>4</X></LineTo></Geom>",
       "section 0 visible=1 filled=0\n  kind 1 X=0 Y=0\n  kind 2 X=4 Y=1\n"},
      {"rows without an index, or with one that is no number, append",
       "<Geom><LineTo><X>1</X><Y>0</Y></LineTo><LineTo IX='x'><X>2</X><Y>0</Y></LineTo>"
       "<LineTo IX='-4'><X>3</X><Y>0</Y></LineTo><LineTo IX='99999999999'><X>4</X><Y>0</Y></LineTo></Geom>",
       "section 0 visible=1 filled=0\n  kind 1 X=0 Y=0\n  kind 2 X=1 Y=0\n  kind 2 X=2 Y=0\n"
       "  kind 2 X=3 Y=0\n  kind 2 X=4 Y=0\n"},
      {"an index with leading blanks counts",
       "<Geom><LineTo><X>1</X></LineTo><EllipseTo IX=' 2'><X>5</X><Y>6</Y><A>1</A><B>2</B><C>3</C><D>4</D>"
       "</EllipseTo></Geom>",
       "section 0 visible=1 filled=0\n  kind 1 X=0 Y=0\n  kind 8 X=5 Y=6 A=1 B=2 C=3 D=4\n"},
      {"flags are read, and a start fills the section's first row without adding one",
       "<Geom><Visible>0</Visible><Filled>0</Filled><Start IX='7'><X>3</X><Y>4</Y></Start></Geom>",
       "section 0 visible=0 filled=0\n  kind 1 X=3 Y=4\n"},
      {"cell texts that are no numbers leave the row with zero",
       "<Geom><LineTo><X>abc</X><Y></Y></LineTo></Geom>",
       "section 0 visible=1 filled=0\n  kind 1 X=0 Y=0\n  kind 2 X=0 Y=0\n"},
  };
  // Each case reads into its own document, so sections from one case can't shift the indexes of
  // the next.
  for (const XmlGeometryPlacementCase& placement : cases) {
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(
        document, GeometryPageWith(std::string("<Shape ID='1' Type='Shape'><Geometries>") +
                                   placement.geometries + "</Geometries></Shape>"));
    // A failed assertion here ends the whole test, while a wrong description below is only
    // recorded and the remaining cases still run.
    ASSERT_TRUE(outcome.read) << placement.what << ": " << outcome.error;
    CKVShape* shape = FirstShape(document);
    ASSERT_NE(shape, nullptr) << placement.what;
    EXPECT_EQ(DescribeGeometry(*shape), placement.expected) << placement.what;
  }
}

// The points come from the start row and the line rows in row order. The last row gives only Y=7,
// and its route point is still complete: (0,7).
TEST(XmlReadGeometry, SmartConnectorsTakeTheirRoutePointsAfterTheRead) {
  CKVDocument document;
  XmlReadOutcome outcome = ReadXmlText(
      document,
      GeometryPageWith("<Shape ID='1' Type='SmartConnector'><Geometries><Geom IX='1'>"
                       "<Start IX='1'><X>100</X><Y>50</Y></Start><LineTo IX='2'><X>100</X><Y>30</Y></LineTo>"
                       "<LineTo IX='3'><X>0</X><Y>30</Y></LineTo><LineTo IX='4'><Y>7</Y></LineTo>"
                       "</Geom></Geometries></Shape>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  CKVSmartConnector* connector = document.GetPageAt(0)->GetPaintAt(0)->AsSmartConnector();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(DescribeRoute(*connector), "(100,50)(100,30)(0,30)(0,7)");
}

// With no geometry to read, the route is made from the end points: it leaves the end horizontally,
// turns at the middle x and runs to the beginning. For a beginning at (0,0) and an end at (100,50)
// that would be (100,50)(50,50)(50,0)(0,0).
TEST(XmlReadGeometry, ASmartConnectorWithoutRoutePointsGetsAnElbowBetweenItsEnds) {
  CKVDocument document;
  XmlReadOutcome outcome = ReadXmlText(document, GeometryPageWith("<Shape ID='1' Type='SmartConnector'/>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  CKVSmartConnector* connector = document.GetPageAt(0)->GetPaintAt(0)->AsSmartConnector();
  ASSERT_NE(connector, nullptr);
  CKVEndPoints* ends = connector->GetEndPoints();
  ASSERT_NE(ends, nullptr);
  // The XML gives no end points, so they are taken from the connector itself and the test holds
  // whatever defaults it has.
  double bx = ends->beginX.GetDouble(), by = ends->beginY.GetDouble();
  double ex = ends->endX.GetDouble(), ey = ends->endY.GetDouble();
  double mx = (bx + ex) * 0.5;
  std::ostringstream expected;
  // Built with the same stream formatting as DescribeRoute, so equal doubles give equal text. The
  // end comes first and the beginning last.
  expected << "(" << ex << "," << ey << ")(" << mx << "," << ey << ")(" << mx << "," << by << ")(" << bx << ","
           << by << ")";
  EXPECT_EQ(DescribeRoute(*connector), expected.str());
}

// A connector whose frame is the page itself between (0, 0) and (100, 50), so that its control
// points are page points.
std::string XmlControlledConnector(const std::string& controls) {
  // The local origin lands at GPin minus LocPin, here 50 - 50 = 0 and 25 - 25 = 0, and no rotation
  // is given. A control at (40,30) is therefore the page point (40,30).
  return "<Shape ID='1' Type='SmartConnector'><Transform><Width>100</Width><Height>50</Height>"
         "<GPinX>50</GPinX><GPinY>25</GPinY><LocPinX>50</LocPinX><LocPinY>25</LocPinY></Transform>"
         "<EndPoints><BeginX>0</BeginX><BeginY>0</BeginY><EndX>100</EndX><EndY>50</EndY></EndPoints>"
         "<Controls>" + controls + "</Controls></Shape>";
}

// A behaviour of 0, or one left out, fixes that coordinate when the other is 1. Fixing y=30 leads
// from (100,50) down to (100,30), across to (0,30) and on to (0,0). With a second row fixing x=70,
// the crossing stops at (70,30) and goes to (70,0) before the beginning. The unfixed coordinate of
// a row has no effect on the route.
TEST(XmlReadGeometry, ASmartConnectorWithoutRoutePointsFollowsItsControlRows) {
  struct XmlControlRouteCase {
    const char* what;
    std::string controls;
    const char* route;
  };
  const std::vector<XmlControlRouteCase> cases = {
      {"a row fixing y", "<Control IX='1'><X>40</X><Y>30</Y><XBehaviour>1</XBehaviour><YBehaviour>0</YBehaviour></Control>",
       "(100,50)(100,30)(0,30)(0,0)"},
      {"a row fixing x", "<Control IX='1'><X>40</X><Y>30</Y><XBehaviour>0</XBehaviour><YBehaviour>1</YBehaviour></Control>",
       "(100,50)(40,50)(40,0)(0,0)"},
      {"a row fixing y, then one fixing x",
       "<Control IX='1'><X>10</X><Y>30</Y><XBehaviour>1</XBehaviour></Control>"
       "<Control IX='2'><X>70</X><Y>5</Y><YBehaviour>1</YBehaviour></Control>",
       "(100,50)(100,30)(70,30)(70,0)(0,0)"},
      {"rows fixing both or neither lead straight to the end",
       "<Control IX='1'><X>10</X><Y>30</Y><XBehaviour>1</XBehaviour><YBehaviour>1</YBehaviour></Control>",
       "(100,50)(0,0)"},
  };
  for (const XmlControlRouteCase& control : cases) {
    SCOPED_TRACE(control.what);
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(document, GeometryPageWith(XmlControlledConnector(control.controls)));
    ASSERT_TRUE(outcome.read) << outcome.error;
    CKVSmartConnector* connector = document.GetPageAt(0)->GetPaintAt(0)->AsSmartConnector();
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(DescribeRoute(*connector), control.route);
    // The rows only carried the route.
    EXPECT_EQ(connector->GetControlCount(), 0);
  }
}

// Two 20 by 20 shapes are centred on (0,0) and (100,50), exactly where the connector begins and
// ends. The same body is read under two versions, so only the version can explain a difference in
// glue.
TEST(XmlReadGeometry, ConnectorsOfOldFilesGlueToTheShapesUnderTheirEnds) {
  InstallFormulaEngine();
  const std::string body =
      "<Shape ID='2' Type='Shape'><Transform><Width>20</Width><Height>20</Height><GPinX>0</GPinX><GPinY>0</GPinY>"
      "<LocPinX>10</LocPinX><LocPinY>10</LocPinY></Transform></Shape>"
      "<Shape ID='3' Type='Shape'><Transform><Width>20</Width><Height>20</Height><GPinX>100</GPinX>"
      "<GPinY>50</GPinY><LocPinX>10</LocPinX><LocPinY>10</LocPinY></Transform></Shape>"
      "<Shape ID='1' Type='SmartConnector'>"
      "<EndPoints><BeginX>0</BeginX><BeginY>0</BeginY><EndX>100</EndX><EndY>50</EndY></EndPoints>"
      "<Geometries><Geom IX='1'><Start IX='1'><X>100</X><Y>50</Y></Start><LineTo IX='2'><X>0</X><Y>50</Y></LineTo>"
      "<LineTo IX='3'><X>0</X><Y>0</Y></LineTo></Geom></Geometries></Shape>";
  for (const char* version : {"150", "201"}) {
    SCOPED_TRACE(version);
    std::string text = GeometryPageWith(body);
    // The replaced text, the attribute with its quotes, is 13 characters long. If the wrapper
    // stopped writing version 201, find would give npos and replace would throw, so the test can't
    // silently run one version twice.
    text.replace(text.find("Version=\"201\""), 13, std::string("Version=\"") + version + "\"");
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(document, text);
    ASSERT_TRUE(outcome.read) << outcome.error;
    // The connector stands last in the body, after both shapes, hence index 2.
    CKVSmartConnector* connector = document.GetPageAt(0)->GetPaintAt(2)->AsSmartConnector();
    ASSERT_NE(connector, nullptr);
    const bool old = std::string(version) == "150";
    // The equality works in both directions: version 150 must glue both ends, and version 201 must
    // leave both unglued although the shapes lie under them.
    EXPECT_EQ(connector->GetBeginGlueKind() != 0, old);
    EXPECT_EQ(connector->GetEndGlueKind() != 0, old);
  }
}
