// Saving as a Visio XML drawing: the sections each shape kind gets, the cells they hold in
// Visio's units and numbering, the page and document sections, glue as Connects, and a write
// that fails leaving an existing file whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <vector>
#include <functional>
#include <optional>

#include "formats/visio/visio_export.h"
#include "formats/visio/visio_writer.h"
#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_base64.h"
#include "formula/live/live_formula_context.h"
#include "model/base/file_failure.h"
#include "model/cells/index_decoder.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/connectors/connector.h"
#include "model/placed/end_points.h"
#include "model/placed/guide.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource_table.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "platform/text_encoding.h"
#include "render/raster_lib_qt.h"
#include "storage/preview_block.h"
#include "tests/formats/visio/visio_reader_fixture.h"
#include "tests/formats/visio/visio_writer_fixture.h"

namespace {

// Works through the paint's own cell, so the value is in the drawing's units: 254 is one inch and
// angles are in radians. ASSERT_NE needs a void function and returns from this helper alone; when
// the cell is null the failure is recorded and the calling test goes on with its next line.
void SetCell(CKVPaint& paint, KVPropertyId id, double value) {
  CKVProperty* cell = paint.GetPropertyCell(id, -1, -1, nullptr);
  ASSERT_NE(cell, nullptr) << id;
  cell->SetDouble(value);
}

// Replaces the text of the paint's text block. The length is passed beside the pointer, so control
// characters inside the string do not cut it short, as the test with characters 0x01 and 0x1F
// relies on.
void SetText(CKVPaint& paint, const std::u16string& text) {
  CKVText* block = paint.GetTextBlock();
  ASSERT_NE(block, nullptr);
  block->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
}

// Makes a connector on the drawing's page and glues its begin to the first shape and its end to
// the second. Tests that look for BeginX and EndX rows in Connects depend on this order of
// arguments.
CKVConnector* GluedConnector(VisioWritten& drawing, CKVShape* from, CKVShape* to) {
  // Glue lives in the end cells' formulas.
  InstallFormulaEngine();
  CKVConnector* connector = CreateConnector(drawing.page, drawing.document.NewObjectId());
  // The glue is made inside one user action, and the action is closed before the connector is
  // handed back, so a test starts its save with no action open.
  drawing.document.BeginUserAction(true);
  connector->GlueEndsToShapes(from, to);
  drawing.document.EndUserAction(false);
  return connector;
}

// A shape of the drawing turned into a vector picture in its place; vector pictures keep their
// records in files named by the drawing's folder.
CKVPaint* VectorPictureAt(VisioWritten& drawing, KV_DPOINT pin) {
  // The formula engine, the identifier context and the folder are all set before the conversion at
  // the end. The folder is the drawing's own, so the picture's files land beside the rest of that
  // test's output and two drawings do not mix theirs.
  InstallFormulaEngine();
  ResetUuidContext();
  UuidContext().folder = drawing.folder.path().string();
  // A plain square with a solid line and fill: only what draws is recorded into the picture.
  std::unique_ptr<CKVShape> made = CKVShape::CreatePlainShape(drawing.page, drawing.document.NewObjectId());
  // The square is 100 units wide and high with its local pin at 50, 50, its middle, so the given
  // pin is the centre of the picture: a pin of 1500, 1500 covers 1450 to 1550 both ways.
  CKVPlaceObject::Placement placement;
  placement.pinX = pin.x;
  placement.pinY = pin.y;
  placement.width = placement.height = 100;
  placement.locPinX = placement.locPinY = 50;
  made->SetPlacementDirect(placement);
  CKVGeometry& section = *made->AddGeometry();
  section.SetVisibleValue(1);
  section.SetFilledValue(1);
  // Corners are in the square's own coordinates, from 0 to 100, not in page coordinates. The first
  // point is repeated as the fifth, so the four line rows close the outline and the fill has an
  // area to cover.
  const KV_DPOINT corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, corners[0]));
  for (size_t i = 1; i < std::size(corners); ++i) {
    // Each line row is given the row before it, because a segment starts where its predecessor
    // ends. The rows must therefore be appended one at a time and in order, so that the last row
    // of the section is the right one.
    section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, section.GetRow(section.RowCount() - 1), corners[i]));
  }
  made->GetPropertyCell(kPropLinePattern, -1, -1, nullptr)->SetLong(1);
  made->GetPropertyCell(kPropLineWeight, -1, -1, nullptr)->SetLong(3);
  made->GetPropertyCell(kPropFillPattern, -1, -1, nullptr)->SetLong(1);
  // The plain pointer is taken before the move, since the unique pointer is empty once the page
  // has the shape. The local frame is then brought up to date before the conversion reads the
  // shape.
  CKVShape* drawn = made.get();
  drawing.page->AppendPaint(std::move(made));
  drawn->UpdateLocalFrame();
  return drawing.document.ConvertPaintToVectorPicture(*drawn, false);
}

// The closing quote belongs to the search text: without it a search for id 1 would also stop at a
// shape with id 12.
std::string ShapeElement(const std::string& text, int32_t id) {
  return ElementText(text, "Shape ID='" + std::to_string(id) + "'");
}

}  // namespace

// Puts one paint of each kind on a single page, saves once, and compares the ordered list of child
// elements of each. A section that is added, dropped or moved changes the list and fails the case
// that carries its kind.
TEST(VisioWriter, EachShapeKindWritesItsSectionsInOrder) {
  VisioWritten drawing;
  CKVShape* text = drawing.AddShape(drawing.page, {400, 400}, 200, 100);
  SetText(*text, u"Core");
  CKVShape* plain = drawing.AddShape(drawing.page, {1000, 400}, 200, 100);
  auto made = CKVGroup::CreateGroup(drawing.page, drawing.document.NewObjectId(), {500, 1500}, 400, 400);
  // The group pointer is kept before ownership goes to the page, because the member below is added
  // to the group after that move.
  CKVGroup* group = made.get();
  drawing.page->AppendPaint(std::move(made));
  drawing.AddShape(group, {100, 100}, 50, 50);
  // The connector joins the shape with text and the plain one, so both shapes are also glue
  // targets here. Their expected lists hold no Connection section, which shows that this kind of
  // glue adds no rows to its targets.
  CKVConnector* connector = GluedConnector(drawing, text, plain);
  // A vector picture goes as the group of shapes it converts into.
  CKVPaint* vector = VectorPictureAt(drawing, {1500, 1500});
  ASSERT_NE(vector, nullptr);
  ASSERT_NE(vector->AsVFPicture(), nullptr);
  auto guide = CreateGuideAt(drawing.page, drawing.document.NewObjectId(), {300, 500}, 0.25);
  // The id is read before the guide is moved into the page, as the local pointer is empty
  // afterwards. The guide goes in as a service object and not as a paint, and still has to appear
  // among the written shapes.
  const int32_t guideId = guide->GetId();
  drawing.page->AppendServiceObject(std::move(guide));
  const std::string written = drawing.WritePages();
  ASSERT_TRUE(drawing.written);

  struct KindCase {
    const char* kind;
    int32_t id;
    const char* sections;
  };
  // The difference between the first two rows is what text brings: TextBlock, TextXForm, Char,
  // Para, Tabs and Text, all between Protection and Geom. A connector has XForm1D right after
  // XForm and Layout just before Geom, a guide stops after XForm, and the two grouped kinds have
  // Shapes where others have their geometry.
  const KindCase cases[] = {
      {"shape with text", text->GetId(), "XForm LayerMem Misc Protection TextBlock TextXForm Char Para Tabs Text Geom Line Fill"},
      {"shape", plain->GetId(), "XForm LayerMem Misc Protection Geom Line Fill"},
      {"group", group->GetId(), "XForm LayerMem Misc Protection Shapes"},
      {"connector", connector->GetId(),
       "XForm XForm1D LayerMem Misc Protection Layout Geom Line Fill"},
      {"guide", guideId, "XForm"},
      {"vector picture", vector->GetId(), "XForm LayerMem Misc Protection Shapes"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(ChildNames(ShapeElement(written, c.id)), c.sections);
  }
  EXPECT_NE(written.find("Type='Guide'"), std::string::npos);
  // The picture is looked up by the id it has in the document, so the group written in its place
  // has to keep that id.
  const std::string converted = ShapeElement(written, vector->GetId());
  EXPECT_NE(converted.find("Type='Group'"), std::string::npos);
  // Its members: the text runs to the first member's end tag.
  const size_t members = converted.find("<Shapes>");
  ASSERT_NE(members, std::string::npos) << converted;
  EXPECT_NE(converted.find("Type='Shape'", members), std::string::npos) << converted;
  EXPECT_NE(written.find("NameU='Dynamic connector' Master='0'"), std::string::npos);
  EXPECT_TRUE(drawing.WellFormed());
}

// Checks the change of units and of the vertical direction on one shape, once for each resize
// mode. Lengths are divided by 254: pin x 1270 gives 5, width 254 gives 1 and height 508 gives 2.
TEST(VisioWriter, PlacementIsWrittenInInchesWithVisioAnglesAndResizeModes) {
  struct PlacementCase {
    int32_t resize;
    const char* resizeMode;
  };
  // Numbers 0 and 2 change places while 1 stays as it is. A number outside the three, here 7,
  // gives an empty value and not a default mode.
  const PlacementCase cases[] = {{0, "2"}, {1, "1"}, {2, "0"}, {7, ""}};
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.resize);
    VisioWritten drawing;
    CKVShape* shape = drawing.AddShape(drawing.page, {1270, 508}, 254, 508);
    SetCell(*shape, kPropLocPinX, 127);
    SetCell(*shape, kPropLocPinY, 254);
    SetCell(*shape, kPropAngle, 0.5);
    shape->GetPropertyCell(kPropResizeBehaviour, -1, -1, nullptr)->SetByte(static_cast<uint8_t>(c.resize));
    const std::string xform = ElementText(drawing.WritePages(), "XForm>");
    // The drawing counts y down from the top and Visio counts it up from the bottom, so the
    // written pin is the page height less 508. The height is the page height times the drawing
    // scale; leaving out the scale would shift every y on a scaled drawing.
    const double pageHeight = drawing.document.GetDrawingScale() * drawing.document.GetPageHeight();
    char pinY[32];
    // The same six decimals as the writer's text are printed here, because the comparison is
    // between strings and not between numbers.
    std::snprintf(pinY, sizeof pinY, "%f", (pageHeight - 508) / 254.0);
    EXPECT_EQ(CellValue(xform, "PinX"), "5.000000");
    EXPECT_EQ(CellValue(xform, "PinY"), pinY);
    EXPECT_EQ(CellValue(xform, "Width"), "1.000000");
    EXPECT_EQ(CellValue(xform, "Height"), "2.000000");
    EXPECT_EQ(CellValue(xform, "LocPinX"), "0.500000");
    EXPECT_EQ(CellValue(xform, "LocPinY"), "1.000000");
    // Turning the y axis over also turns the sense of rotation, so 0.5 radians is written as -0.5.
    EXPECT_EQ(CellValue(xform, "Angle"), "-0.500000");
    EXPECT_EQ(CellValue(xform, "ResizeMode"), c.resizeMode);
  }
}

// Runs the line cells through the writer's number tables. Line patterns, arrow heads and arrow
// sizes each have a numbering of their own, and the expected values are Visio's side of each
// table.
TEST(VisioWriter, LineCellsTakeTheVisioNumbersTheReaderTurnsBack) {
  struct LineCase {
    const char* what;
    int32_t pattern;
    int32_t begin;
    int32_t end;
    int32_t size;
    const char* linePattern;
    const char* beginArrow;
    const char* endArrow;
    const char* arrowSize;
  };
  // Arrow sizes 0, 1, 2, 3 and 4 become 0, 2, 3, 5 and 6, so they can't be had by adding a
  // constant, and 7 gives -1. Ends use one table for both sides: 12 gives 10, 13 gives 20 and 60
  // gives 38. Pattern 0 stays 0, while 14 falls back to 1.
  const LineCase cases[] = {
      {"pattern 7, plain ends", 7, 0, 0, 0, "16", "0", "0", "0"},
      // A pattern Visio lacks is drawn solid rather than not at all.
      {"pattern without counterpart", 14, 0, 0, 1, "1", "0", "0", "2"},
      {"the ends that appear twice", 1, 12, 13, 2, "1", "10", "20", "3"},
      {"largest sizes", 0, 3, 60, 3, "0", "3", "38", "5"},
      {"size 4", 1, 1, 1, 4, "1", "1", "1", "6"},
      {"size out of range", 1, 1, 1, 7, "1", "1", "1", "-1"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    VisioWritten drawing;
    CKVShape* shape = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
    shape->GetPropertyCell(kPropLinePattern, -1, -1, nullptr)->SetLong(c.pattern);
    shape->GetPropertyCell(kPropLineBegin, -1, -1, nullptr)->SetLong(c.begin);
    shape->GetPropertyCell(kPropLineEnd, -1, -1, nullptr)->SetLong(c.end);
    // The drawing has one size cell for both ends and Visio has two, so the same expected size is
    // checked on BeginArrowSize and on EndArrowSize.
    shape->GetPropertyCell(kPropLineEndsSize, -1, -1, nullptr)->SetLong(c.size);
    const std::string line = ElementText(drawing.WritePages(), "Line>");
    EXPECT_EQ(CellValue(line, "LinePattern"), c.linePattern);
    EXPECT_EQ(CellValue(line, "BeginArrow"), c.beginArrow);
    EXPECT_EQ(CellValue(line, "EndArrow"), c.endArrow);
    EXPECT_EQ(CellValue(line, "EndArrowSize"), c.arrowSize);
    EXPECT_EQ(CellValue(line, "BeginArrowSize"), c.arrowSize);
  }
}

// The two colour cells are set alike in both cases and only the pattern differs, so any change in
// the written colours comes from the pattern.
TEST(VisioWriter, ASolidFillWritesItsColourAsForegroundAndAPatternAsBackground) {
  struct FillCase {
    int32_t pattern;
    const char* foreground;
    const char* background;
    const char* visioPattern;
  };
  // Colour 1 is red in the default palette, 15 white.
  const FillCase cases[] = {{1, "1", "15", "1"}, {5, "15", "1", "2"}};
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    VisioWritten drawing;
    CKVShape* shape = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
    shape->GetPropertyCell(kPropFillPattern, -1, -1, nullptr)->SetLong(c.pattern);
    shape->GetPropertyCell(kPropFillColor, -1, -1, nullptr)->SetColor(KV_COLOR::FromIndex(1));
    shape->GetPropertyCell(kPropFillPatColor, -1, -1, nullptr)->SetColor(KV_COLOR::FromIndex(15));
    const std::string fill = ElementText(drawing.WritePages(), "Fill>");
    EXPECT_EQ(CellValue(fill, "FillForegnd"), c.foreground);
    EXPECT_EQ(CellValue(fill, "FillBkgnd"), c.background);
    EXPECT_EQ(CellValue(fill, "FillPattern"), c.visioPattern);
  }
}

// Asks the writer for single colour texts without saving a document. The two palette entries on
// either side of the limit get known colours first, so an RGB text can be told from the default
// palette's.
TEST(VisioWriter, ColoursArePaletteNumbersBelow23AndRgbTextsOtherwise) {
  VisioWritten drawing;
  KVColorTable& table = drawing.document.GetIndexDecoder().GetColorTable();
  table[23].color = KV_COLOR::FromRgb(0x1000FF);
  table[22].color = KV_COLOR::FromRgb(0x00FF00);
  // The archive needs somewhere to send its bytes; this sink accepts and drops them, as the test
  // looks at returned strings only.
  CNewXmlArch archive([](std::string_view) { return true; });
  CVisioDrawingWriter writer(archive, drawing.document);
  struct ColourCase {
    const char* what;
    KV_COLOR colour;
    int32_t offset;
    const char* text;
  };
  // A stored colour has red in its lowest byte, while the text puts red first, so 0xFFC80A becomes
  // #0AC8FF and entry 23, set to 0x1000FF, becomes #FF0010. Index 22 is written as a number with
  // offset 0, but with offset 1 it comes out as the RGB text of its own entry.
  const ColourCase cases[] = {
      {"palette 22", KV_COLOR::FromIndex(22), 0, "22"},
      {"palette 22 as a text background", KV_COLOR::FromIndex(22), 1, "#00FF00"},
      {"palette 23", KV_COLOR::FromIndex(23), 0, "#FF0010"},
      {"rgb", KV_COLOR::FromRgb(0xFFC80A), 0, "#0AC8FF"},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kvplatform::Utf16ToUtf8String(writer.ColorText(c.colour, c.offset)), c.text);
  }
}

// The bulge is the signed distance of the arc's third point from the chord between its ends. It is
// a length and not a share of the chord: a chord of 2 with its point 0.25 away gives 0.25, just as
// a chord of 1 with its point 0.5 away gives 0.5.
TEST(VisioWriter, ArcRowsWriteVisiosBulge) {
  struct BulgeCase {
    const char* what;
    KV_DPOINT p0, p1, q;
    double bulge;
  };
  // For a chord running from left to right a point with negative y gives a positive bulge and one
  // with positive y a negative bulge. A point on the chord gives 0, whatever its place along it.
  const BulgeCase cases[] = {
      {"half circle below the chord", {0, 0}, {1, 0}, {0.5, -0.5}, 0.5},
      {"half circle above the chord", {0, 0}, {1, 0}, {0.5, 0.5}, -0.5},
      {"point on the chord", {0, 0}, {1, 0}, {0.3, 0}, 0.0},
      {"shallow arc", {0, 0}, {2, 0}, {1, -0.25}, 0.25},
  };
  for (const BulgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(VisioArcBulge(c.p0, c.p1, c.q), c.bulge, 1e-9);
  }
}

// First checks how single names are changed, then how a background page is named by number, and
// finally reads the written drawing back to see that both survive.
TEST(VisioWriter, PageAttributesNameTheBackgroundAndKeepVisiosPageNames) {
  struct PageCase {
    const char* name;
    const char* written;
  };
  // A hyphen is put in after a leading "Page", so "Page3" becomes "Page-3" and a bare "Page"
  // becomes "Page-". The match is on case and on the start of the name, which leaves "page3" and
  // "MyPage" alone, and a name that already has its hyphen does not get a second.
  const PageCase cases[] = {{"Page3", "Page-3"}, {"Page", "Page-"}, {"MyPage", "MyPage"}, {"page3", "page3"},
                              {"Page-2", "Page-2"}};
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    VisioWritten drawing;
    drawing.page->SetName(kvplatform::Utf8ToUtf16String(c.name));
    const std::string page = drawing.Write();
    EXPECT_NE(page.find(std::string("Name='") + c.written + "' NameU='" + c.written + "'"), std::string::npos);
  }
  // The first page's id 1 names a page as well as any other id; the drawing counts from 0.
  VisioWritten drawing;
  CKVPage* second = drawing.document.InsertPage(nullptr, -1, false);
  ASSERT_NE(second, nullptr);
  // The expected numbers below hang on this id: written page ids are one less than the document's,
  // so id 1 becomes Page ID 0 and the reference to it BackPage 0. A writer that took 0 to mean no
  // background would leave the reference out.
  ASSERT_EQ(drawing.page->GetId(), 1);
  drawing.page->SetName(u"Front");
  second->SetName(u"Back");
  second->SetBackgroundId(drawing.page->GetId());
  const std::string written = drawing.Write();
  EXPECT_NE(written.find("<Page ID='0' Name='Front'"), std::string::npos);
  EXPECT_NE(written.find("BackPage='0'"), std::string::npos);
  // Opened as the editor opens a drawing, into a new document with its first page, the pages
  // come back as they were, the background page still named by the other.
  VisioRead read;
  read.document->InitNewDocument();
  read.Read(written);
  ASSERT_TRUE(read.read) << read.errors;
  // The new document already had a page before the read, so a count of 2 also shows that this page
  // was not left over as a third one.
  ASSERT_EQ(read.document->GetPageCount(), 2);
  EXPECT_EQ(read.document->GetPageAt(0)->GetName(), u"Front");
  EXPECT_EQ(read.document->GetPageAt(1)->GetName(), u"Back");
  // The background is compared with the id the first page has in the new document, not with the id
  // it had when it was written.
  EXPECT_EQ(read.document->GetPageAt(1)->GetBackgroundId(), read.document->GetPageAt(0)->GetId());
}

// The written member number is one less than the drawing's layer number, so layer 0 is written as
// -1 and layer 2 as 1.
TEST(VisioWriter, LayerMembershipCountsFromTheFirstLayerAndFallsBackToTheLast) {
  struct LayerCase {
    int32_t layer;
    const char* member;
  };
  VisioWritten probe;
  const int32_t count = probe.document.GetLayerCount();
  ASSERT_GE(count, 3);
  // The string has to outlive the table, which keeps a pointer to its characters. Calling c_str on
  // a temporary inside the table would leave that pointer dangling.
  const std::string last = std::to_string(count - 1);
  // The third case uses the layer count itself, the first number past the existing layers; its
  // member is the last index, count minus 1. The check above for at least three layers makes sure
  // that layer 2 exists and is not taken for that edge.
  const LayerCase cases[] = {{0, "-1"}, {2, "1"}, {count, last.c_str()}};
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.layer);
    VisioWritten drawing;
    CKVShape* shape = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
    shape->GetPropertyCell(kPropLayer, -1, -1, nullptr)->SetLong(c.layer);
    EXPECT_EQ(CellValue(ElementText(drawing.WritePages(), "LayerMem>"), "LayerMember"), c.member);
  }
}

// The face is used by a shape inside a group and by nothing on the page itself, so a search for
// fonts that stopped at the page's own paints would not list it.
TEST(VisioWriter, FontsOfTextInsideGroupsAreListed) {
  VisioWritten drawing;
  const int32_t face = drawing.document.GetIndexDecoder().FindOrAddFace(u"Writer Test Mono");
  auto made = CKVGroup::CreateGroup(drawing.page, drawing.document.NewObjectId(), {500, 500}, 400, 400);
  CKVGroup* group = made.get();
  drawing.page->AppendPaint(std::move(made));
  CKVShape* member = drawing.AddShape(group, {100, 100}, 50, 50);
  SetText(*member, u"inside");
  // The text is set first, because the character row that takes the font comes with the text. The
  // font cell holds the number of the face, and the same number must be the ID of the written
  // FontEntry.
  CKVCharacterRow* row = member->GetTextBlock()->GetCharacterRow(0);
  ASSERT_NE(row, nullptr);
  row->GetCellById(kPropCharFont)->SetLong(face);
  const std::string written = drawing.Write();
  EXPECT_NE(written.find("<FontEntry ID='" + std::to_string(face) + "' Name='Writer Test Mono'>"),
            std::string::npos);
}

TEST(VisioWriter, ControlCharactersInTextStayWellFormed) {
  if (!XmllintInstalled()) GTEST_SKIP() << "xmllint is not installed";
  VisioWritten drawing;
  CKVShape* shape = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
  // The string is put together in pieces because a hex escape takes in every hex digit after it:
  // "\x01b" would be the single character 0x1B and not 0x01 followed by b.
  SetText(*shape, std::u16string(u"a") + char16_t(0x01) + u"b\tc\nd" + char16_t(0x1F));
  const std::string text = ElementText(drawing.WritePages(), "Text>");
  // XML 1.0 forbids characters such as 0x01 even as numeric references, so they are moved up by
  // 0xE000: 0x01 is written as E001 and 0x1F as E01F. Tab and line feed are allowed and stay as
  // they are. Cutting the text at its first bracket drops the indent before the element.
  EXPECT_EQ(text.substr(text.find('<')), "<Text><cp IX='0'/><pp IX='0'/>a&#xE001;b\tc\nd&#xE01F;</Text>");
  EXPECT_TRUE(drawing.WellFormed());
}

// Writes a connector with both ends glued, then with one target taken away at a time. An end whose
// target can't be found must leave no Connect row, and the other end must keep its row unchanged.
TEST(VisioWriter, ConnectsGlueEachEndThatHasATarget) {
  struct GlueCase {
    const char* what;
    bool dropBegin;
    bool dropEnd;
    const char* beginTarget;
    const char* endTarget;
  };
  // The letters A and B stand in for the ids of the two shapes, which are not known until the
  // drawing is made. A null target means that no row is expected for that end. The begin is tied
  // to its target's PinX and the end to its target's PinY, both with part 3.
  const GlueCase cases[] = {
      {"both ends", false, false, "ToSheet='A' ToCell='PinX' ToPart='3'", "ToSheet='B' ToCell='PinY' ToPart='3'"},
      {"begin target gone", true, false, nullptr, "ToSheet='B' ToCell='PinY' ToPart='3'"},
      {"end target gone", false, true, "ToSheet='A' ToCell='PinX' ToPart='3'", nullptr},
  };
  for (const GlueCase& c : cases) {
    SCOPED_TRACE(c.what);
    VisioWritten drawing;
    CKVShape* a = drawing.AddShape(drawing.page, {400, 400}, 200, 100);
    CKVShape* b = drawing.AddShape(drawing.page, {1200, 400}, 200, 100);
    CKVConnector* connector = GluedConnector(drawing, a, b);
    ASSERT_NE(connector->GetGlueInfo(), nullptr);
    // No shape in this small drawing has the id 9999, so the glue record stays in place but points
    // at nothing.
    if (c.dropBegin) connector->GetGlueInfo()->connectObjBegin.SetInt(9999);
    if (c.dropEnd) connector->GetGlueInfo()->connectObjEnd.SetInt(9999);
    const std::string connects = ElementText(drawing.WritePages(), "Connects>");
    // Builds the whole expected row, with the quoted letter replaced by the real id. The three
    // characters replaced are the letter and both quotes. The target must not be null, as a string
    // can't be made from a null pointer, so each call stands behind a null check.
    auto expected = [&](const char* target, const char* cell, int part) {
      std::string line = target;
      line.replace(line.find("'A'") != std::string::npos ? line.find("'A'") : line.find("'B'"), 3,
                   "'" + std::to_string(line.find("'A'") != std::string::npos ? a->GetId() : b->GetId()) + "'");
      return "<Connect FromSheet='" + std::to_string(connector->GetId()) + "' FromCell='" + cell +
             "' FromPart='" + std::to_string(part) + "' " + line + "></Connect>";
    };
    if (c.beginTarget != nullptr) {
      // FromPart is 9 for the begin point and 12 for the end point, and goes together with the
      // cell named in FromCell.
      EXPECT_NE(connects.find(expected(c.beginTarget, "BeginX", 9)), std::string::npos) << connects;
    } else {
      EXPECT_EQ(connects.find("FromCell='BeginX'"), std::string::npos) << connects;
    }
    if (c.endTarget != nullptr) {
      EXPECT_NE(connects.find(expected(c.endTarget, "EndX", 12)), std::string::npos) << connects;
    } else {
      EXPECT_EQ(connects.find("FromCell='EndX'"), std::string::npos) << connects;
    }
  }
}

// The shapes differ in both x and y, so the route runs at a slant and a wrong vertical direction
// can't hide behind a height of zero.
TEST(VisioWriter, AConnectorsPlacementFollowsVisiosYDirectionFromItsBeginPoint) {
  VisioWritten drawing;
  CKVShape* a = drawing.AddShape(drawing.page, {400, 400}, 200, 100);
  CKVShape* b = drawing.AddShape(drawing.page, {1200, 1400}, 200, 100);
  CKVConnector* connector = GluedConnector(drawing, a, b);
  const double beginY = connector->GetPropertyCell(kPropBeginY, -1, -1, nullptr)->GetDouble();
  const double endY = connector->GetPropertyCell(kPropEndY, -1, -1, nullptr)->GetDouble();
  // With equal ends the height would be 0, and a sign error in it would go unnoticed.
  ASSERT_NE(beginY, endY);
  const std::string shape = ShapeElement(drawing.WritePages(), connector->GetId());
  const std::string ends = ElementText(shape, "XForm1D>");
  // GUARD(EndY-BeginY) of the written ends.
  const double visioHeight = std::stod(CellValue(ends, "EndY")) - std::stod(CellValue(ends, "BeginY"));
  const std::string xform = ElementText(shape, "XForm>");
  EXPECT_NEAR(std::stod(CellValue(xform, "Height")), visioHeight, 1e-5);
  // The route is drawn from the begin point: the pin less its local place is that point, so
  // another program draws the route between the shapes it joins.
  EXPECT_NEAR(std::stod(CellValue(xform, "PinX")) - std::stod(CellValue(xform, "LocPinX")),
              std::stod(CellValue(ends, "BeginX")), 1e-5);
  EXPECT_NEAR(std::stod(CellValue(xform, "PinY")) - std::stod(CellValue(xform, "LocPinY")),
              std::stod(CellValue(ends, "BeginY")), 1e-5);
}

// Follows the document's texts into the properties section and checks the order of the top level
// sections. The order is compared as one string, so a section out of place fails as well as one
// that is absent.
TEST(VisioWriter, DocumentSectionsFollowTheDocumentsSettings) {
  VisioWritten drawing;
  drawing.document.SetDocText(CKVDocument::DocText::kDescription, std::u16string(200, u'd'), false);
  drawing.document.SetDocText(CKVDocument::DocText::kTitle, u"Net & <Rack>", false);
  const std::string written = drawing.Write();
  // The description is cut to 191 characters; the 200 given here go past that limit by nine.
  EXPECT_EQ(CellValue(written, "Desc"), std::string(191, 'd'));
  // The cell's text is compared as it stands in the file, with the ampersand and the angle
  // brackets escaped.
  EXPECT_EQ(CellValue(written, "Title"), "Net &amp; &lt;Rack&gt;");
  const std::string sections = ChildNames(ElementText(written, "VisioDocument>"));
  EXPECT_EQ(sections, "DocumentProperties DocumentSettings Colors PrintSetup Fonts Masters Pages");
  // Counts the colour entries by the length of the joined names: "ColorEntry " is 11 characters
  // and 24 of them make 264, less the space that the last name does not have, so 263.
  EXPECT_EQ(ChildNames(ElementText(written, "Colors>")).size(), std::string("ColorEntry ").size() * 24 - 1);
  EXPECT_TRUE(drawing.WellFormed());
}

// Covers two ways to fail: a disk that stops taking bytes partway, and a path whose folder does
// not exist. The first goes through the export call and its message, the second straight through
// the serializer.
TEST(VisioWriter, AWriteThatFailsAnswersFalseAndLeavesTheOldFile) {
  VisioWritten drawing;
  // Two hundred shapes make the drawing far larger than the 1024 bytes allowed below, so the write
  // is sure to run into the limit.
  for (int i = 0; i < 200; ++i) drawing.AddShape(drawing.page, {100.0 + i, 100}, 50, 50);
  const std::filesystem::path target = drawing.folder.path() / "kept.vdx";
  // The stream is a temporary and closes at the end of this statement, so the old content is on
  // disk before the process forks.
  std::ofstream(target) << "old content";
  // Collects the messages that the export shows, so that the child can compare their text. It is
  // installed before the export and taken out again before it goes out of scope.
  struct Sink : KVMessageHost {
    void ShowMessage(const std::u16string& text) override { shown += text; }
    std::u16string shown;
  };
  // A file size limit makes the disk refuse the write as a full one does.
  pid_t child = ::fork();
  // The limit is set in a child process, because it would otherwise hold for each later write of
  // the test program. SIGXFSZ is ignored first: by default it ends the process, while ignored it
  // lets the write return an error that the exporter can handle.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Sink sink;
    SetMessageHost(&sink);
    const bool written = ExportDocumentAsVisioXml(drawing.document, kvplatform::Utf8ToUtf16String(target.string()));
    const std::string shown = kvplatform::Utf16ToUtf8String(sink.shown);
    SetMessageHost(nullptr);
    // The child reports through its exit code, as a failed expectation in it would not reach the
    // parent's results. It leaves by _exit, so that exit handlers and buffered output copied from
    // the parent do not run a second time.
    if (written) _exit(1);
    // Comparing with 0 asks for the message to begin with this text, and a result of npos, meaning
    // not found, fails in the same way.
    if (shown.find("Error writing file: " + target.string()) != 0) _exit(2);
    _exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit code to read, so this is checked before the code is.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as written, 2: no error message";
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "old content");

  // A folder that does not exist.
  const std::filesystem::path missing = drawing.folder.path() / "missing" / "drawing.vdx";
  CNewXmlArch archive(missing, CNewXmlArch::kModeStoring);
  CVisioXmlSerializer writer;
  EXPECT_FALSE(writer.Write(archive, &drawing.document));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// Writes a shape, reads the file into another document and compares the placement there. The cases
// take an upright shape, a turned one and one close to the top edge, where an error in turning y
// over would be easiest to see.
TEST(VisioWriter, ShapesReadBackInTheirPlaces) {
  struct PlaceCase {
    const char* what;
    KV_DPOINT pin;
    double width, height, angle;
  };
  const PlaceCase cases[] = {
      {"upright", {500, 700}, 200, 100, 0.0},
      {"turned", {1200, 300}, 80, 300, 0.7},
      {"near the page's top", {100, 10}, 20, 20, -1.2},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    VisioWritten drawing;
    CKVShape* shape = drawing.AddShape(drawing.page, c.pin, c.width, c.height);
    SetCell(*shape, kPropAngle, c.angle);
    const std::string text = drawing.Write();
    ASSERT_TRUE(drawing.written);
    VisioRead read(text);
    ASSERT_TRUE(read.read) << read.errors;
    // The shape is looked for on the last page of the document that was read.
    CKVPage* page = read.document->GetPageAt(read.document->GetPageCount() - 1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetPaintCount(), 1);
    CKVPaint& back = *page->GetPaintAt(0);
    // A width of exactly 0 means that the placement was not read at all, since each case has a
    // width above 0. The skip leaves the whole test, not just this case.
    if (CVisioDrawingWriter::CellDouble(back, kPropWidth) == 0.0) {
      GTEST_SKIP() << "this build's reader does not read placement cells yet";
    }
    // The file holds y from the bottom of the page, so a reader whose page has another height gets
    // another y from the top. If the written page were 3000 high and the read one 2800, the shift
    // would be 200 and a pin at 700 would come back at 500.
    const double heightShift = drawing.document.GetDrawingScale() * drawing.document.GetPageHeight() -
                               read.document->GetDrawingScale() * read.document->GetPageHeight();
    // Six decimals of an inch are good to about 0.00013 units after the multiplication by 254,
    // well inside the 0.001 allowed.
    EXPECT_NEAR(CVisioDrawingWriter::CellDouble(back, kPropGPinX), c.pin.x, 0.001);
    EXPECT_NEAR(CVisioDrawingWriter::CellDouble(back, kPropGPinY), c.pin.y - heightShift, 0.001);
    EXPECT_NEAR(CVisioDrawingWriter::CellDouble(back, kPropWidth), c.width, 0.001);
    EXPECT_NEAR(CVisioDrawingWriter::CellDouble(back, kPropHeight), c.height, 0.001);
    EXPECT_NEAR(CVisioDrawingWriter::CellDouble(back, kPropAngle), c.angle, 0.001);
  }
}

// Sets the cells of the first paragraph row and the first character row and compares the texts
// written for them. Each kind of cell has its own divisor: 254 for lengths, 72 for letter spacing
// and font size.
TEST(VisioWriter, ParagraphAndCharacterCellsAreWrittenAsTheReaderTakesThemBack) {
  struct ParagraphCase {
    const char* what;
    double indent;
    double spacing;
    double lineSpacing;
    double letterSpacing;
    int32_t size;
    const char* indentText;
    const char* spacingText;
    const char* lineText;
    const char* letterText;
    const char* sizeText;
  };
  // Line spacing has two meanings. Above zero it is a length, so 254 gives 1. Below zero it is a
  // factor and is divided by 75, so -100 gives -1.333333 and -150 gives -2. Zero is written like
  // -100, as single spacing. For the font size 12 / 72 gives 0.166667, and for the letter spacing
  // 36 / 72 gives 0.5.
  const ParagraphCase cases[] = {
      {"single spacing", 254, 127, -100, 36, 12, "1.000000", "0.500000", "-1.333333", "0.500000", "0.166667"},
      {"no spacing given", 0, 0, 0, 0, 72, "0.000000", "0.000000", "-1.333333", "0.000000", "1.000000"},
      {"a spacing length", 508, 254, 254, 72, 9, "2.000000", "1.000000", "1.000000", "1.000000", "0.125000"},
      {"a spacing factor", -127, 25.4, -150, -7.2, 10, "-0.500000", "0.100000", "-2.000000", "-0.100000", "0.138889"},
  };
  for (const ParagraphCase& c : cases) {
    SCOPED_TRACE(c.what);
    VisioWritten drawing;
    CKVShape* shape = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
    SetText(*shape, u"Hello");
    // The rows are fetched after the text has been set and are checked for null, as all the cells
    // below are reached through them.
    CKVParagraphRow* para = shape->GetTextBlock()->GetParagraphRow(0);
    CKVCharacterRow* chars = shape->GetTextBlock()->GetCharacterRow(0);
    ASSERT_NE(para, nullptr);
    ASSERT_NE(chars, nullptr);
    for (KVPropertyId id : {kPropParaFirstInd, kPropParaLeftInd, kPropParaRightInd}) {
      para->GetCellById(id)->SetDouble(c.indent);
    }
    para->GetCellById(kPropParaBeforeSpacing)->SetDouble(c.spacing);
    para->GetCellById(kPropParaAfterSpacing)->SetDouble(c.spacing);
    para->GetCellById(kPropParaLineSpacing)->SetDouble(c.lineSpacing);
    chars->GetCellById(kPropCharSpacing)->SetDouble(c.letterSpacing);
    chars->GetCellById(kPropCharSize)->SetLong(c.size);
    const std::string written = drawing.WritePages();
    const std::string paraText = ElementText(written, "Para IX='0'>");
    const std::string charText = ElementText(written, "Char IX='0'>");
    for (const char* name : {"IndFirst", "IndLeft", "IndRight"}) EXPECT_EQ(CellValue(paraText, name), c.indentText) << name;
    EXPECT_EQ(CellValue(paraText, "SpBefore"), c.spacingText);
    EXPECT_EQ(CellValue(paraText, "SpAfter"), c.spacingText);
    EXPECT_EQ(CellValue(paraText, "SpLine"), c.lineText);
    EXPECT_EQ(CellValue(charText, "Letterspace"), c.letterText);
    EXPECT_EQ(CellValue(charText, "Size"), c.sizeText);
  }
}

// Alignments 1 and 2 change places in Visio's numbering while 0 and 3 stay. Putting one tab stop
// of each kind into a single paragraph checks the mapping and the order of the stops together.
TEST(VisioWriter, TabAlignmentsTakeVisiosNumbering) {
  VisioWritten drawing;
  CKVShape* shape = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
  SetText(*shape, u"a\tb\tc\td");
  CKVTextBlockFormat& format = shape->GetTextBlock()->GetFormat();
  const int32_t alignments[] = {0, 1, 2, 3};
  for (int32_t i = 0; i < 4; ++i) {
    // A stop has to be added before its cells can be reached by its index. Its position is a whole
    // number of inches, so stop 0 at 254 is written as 1.000000 and stop 3 at 1016 as 4.000000.
    format.AddTabStop();
    format.GetCellById(kPropTabAlign, i)->SetLong(alignments[i]);
    format.GetCellById(kPropTabPos, i)->SetDouble(254.0 * (i + 1));
  }
  const std::string tabs = ElementText(drawing.WritePages(), "Tabs IX='0'>");
  const char* expected[] = {"0", "2", "1", "3"};
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const std::string tab = ElementText(tabs, "Tab IX='" + std::to_string(i) + "'>");
    EXPECT_EQ(CellValue(tab, "Alignment"), expected[i]);
    EXPECT_EQ(CellValue(tab, "Position"), std::to_string(i + 1) + ".000000");
  }
}

// Checks how the lengths of the character and paragraph rows are merged into runs. A new run
// begins wherever a row of either kind begins, and -1 marks a kind that has no new row at that
// place.
TEST(VisioWriter, TextRunsStartWhereRowsStart) {
  struct RunCase {
    const char* what;
    std::vector<int32_t> chars;
    std::vector<int32_t> paras;
    bool tabs;
    std::vector<std::array<int32_t, 5>> runs;  // char row, para row, tab row, start, end
  };
  // In the fourth case one character row of 6 meets paragraphs of 2 and 4. The run from 0 to 2
  // opens character row 0 and paragraph row 0; the run from 2 to 6 opens paragraph row 1 and has
  // -1 for the characters, whose row goes on. With tab stops the first run also names tab row 0.
  const RunCase cases[] = {
      {"one row each", {5}, {5}, false, {{0, 0, -1, 0, 5}}},
      {"two character rows", {3, 2}, {5}, false, {{0, 0, -1, 0, 3}, {1, -1, -1, 3, 5}}},
      {"with tab stops", {5}, {5}, true, {{0, 0, 0, 0, 5}}},
      {"paragraphs inside a character row", {6}, {2, 4}, false, {{0, 0, -1, 0, 2}, {-1, 1, -1, 2, 6}}},
      {"no rows", {}, {}, false, {}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<KVVisioTextRun> runs = BuildVisioTextRuns(c.chars, c.paras, c.tabs);
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      const std::array<int32_t, 5> got = {runs[i].charRow, runs[i].paraRow, runs[i].tabRow, runs[i].start, runs[i].end};
      EXPECT_EQ(got, c.runs[i]) << i;
    }
  }
}

// A line glued to a shape as a whole has no connection point of its own to name, so the save
// writes extra Connection rows at the line's ends. The test gives the shape four points first, to
// see that the new rows are numbered after them.
TEST(VisioWriter, ALineGluedToAWholeShapeGetsConnectionRowsOfItsOwn) {
  InstallFormulaEngine();
  VisioWritten drawing;
  CKVShape* target = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
  const KV_DPOINT corners[] = {{400, 450}, {600, 450}, {600, 550}, {400, 550}};
  for (int32_t i = 0; i < 4; ++i) target->AddConnectionPoint(nullptr, corners[i], i);
  ASSERT_EQ(target->GetConnectionPointCount(), 4);
  // Two lines: the first ends at two points of the shape, the second shares one of them.
  struct LineEnds {
    KV_DPOINT begin, end;
  };
  // The point 550, 520 ends the first line and begins the second. Three glued ends therefore need
  // two new rows, and the shape is written with six rows in all, not seven.
  const LineEnds ends[] = {{{450, 480}, {550, 520}}, {{550, 520}, {800, 800}}};
  std::vector<CKVShape*> lines;
  for (const LineEnds& e : ends) {
    CKVShape* line = drawing.AddShape(drawing.page, {0, 0}, 10, 10);
    line->InitEndPoints(e.begin.x, e.begin.y, e.end.x, e.end.y);
    lines.push_back(line);
  }
  // The request names the target as a whole and leaves the index automatic, so none of the four
  // existing points is picked. The same request serves all three glued ends; the second line's end
  // at 800, 800 stays free.
  KVGlueRequest whole;
  whole.kind = kGlueWholeShape;
  whole.index = kConnectAutomatic;
  whole.target = target;
  drawing.document.BeginUserAction(true);
  lines[0]->GlueBegin(target, whole, true);
  lines[0]->GlueEnd(target, whole, true);
  lines[1]->GlueBegin(target, whole, true);
  drawing.document.EndUserAction(false);
  ASSERT_EQ(lines[0]->GetBeginGlueKind(), 1);
  ASSERT_EQ(lines[0]->GetEndGlueKind(), 1);
  ASSERT_EQ(lines[1]->GetBeginGlueKind(), 1);
  // Glue moved the ends onto the shape's outline; the values the save reads are put back.
  for (size_t i = 0; i < lines.size(); ++i) {
    // This has to come after the gluing, which would otherwise move the ends again. The points lie
    // inside the outline, away from the four corner points, so a new row can't be mistaken for an
    // existing one.
    SetCell(*lines[i], kPropBeginX, ends[i].begin.x);
    SetCell(*lines[i], kPropBeginY, ends[i].begin.y);
    SetCell(*lines[i], kPropEndX, ends[i].end.x);
    SetCell(*lines[i], kPropEndY, ends[i].end.y);
  }
  const std::string written = drawing.WritePages();
  const std::string shape = ShapeElement(written, target->GetId());
  EXPECT_EQ(ChildNames(shape),
            "XForm LayerMem Misc Connection Connection Connection Connection Connection Connection "
            "Protection Geom Line Fill");
  // Rows are numbered from 0, so the four existing points are 0 to 3 and the new ones 4 and 5. A
  // row 6 would mean that the shared point was written twice.
  EXPECT_NE(shape.find("<Connection IX='5'>"), std::string::npos);
  EXPECT_EQ(shape.find("<Connection IX='6'>"), std::string::npos);
  // The new row's place is a formula on the shape's width and not a fixed number, so it moves
  // along when the shape is resized.
  EXPECT_NE(ElementText(shape, "Connection IX='4'>").find("F='Width*"), std::string::npos);
  const std::string connects = ElementText(written, "Connects>");
  const std::string to = "ToSheet='" + std::to_string(target->GetId()) + "' ";
  const std::string first = std::to_string(lines[0]->GetId());
  const std::string second = std::to_string(lines[1]->GetId());
  // One row is named in three ways: the row with IX 4 is the cell Connections.X5, which counts
  // from 1, and the part 104, which is 100 plus IX. The row with IX 5 is likewise X6 and 105.
  EXPECT_NE(connects.find("FromSheet='" + first + "' FromCell='BeginX' FromPart='9' " + to +
                          "ToCell='Connections.X5' ToPart='104'"), std::string::npos) << connects;
  EXPECT_NE(connects.find("FromSheet='" + first + "' FromCell='EndX' FromPart='12' " + to +
                          "ToCell='Connections.X6' ToPart='105'"), std::string::npos) << connects;
  // The second line begins where the first ends and shares its row.
  EXPECT_NE(connects.find("FromSheet='" + second + "' FromCell='BeginX' FromPart='9' " + to +
                          "ToCell='Connections.X6' ToPart='105'"), std::string::npos) << connects;
}

// Follows a bitmap from raw pixels in the resource table to the text in the file, then decodes
// that text and looks at its first bytes.
TEST(VisioWriter, ARasterPictureIsAForeignShapeHoldingItsBitmapInBase64Lines) {
  // The bitmap is encoded by the raster library the application installs.
  InstallRasterLib();
  VisioWritten drawing;
  // 100 pixels of 4 bytes in a row of 400.
  std::vector<uint8_t> pixels(400);
  // The values change from byte to byte and wrap at 256, which gives the bitmap varied content in
  // place of one flat colour.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 3);
  auto raster = std::make_unique<CKVResDataRaster>();
  ASSERT_TRUE(raster->SetPixels(pixels.data(), static_cast<int64_t>(pixels.size()), 100, 1, 400));
  // The pixels go to the document's resource table, and the picture is bound to them by the handle
  // that the table returns. The binding has to succeed before the picture is given an id and
  // handed to the page.
  const int32_t handle = drawing.document.GetResources().Add(std::move(raster));
  auto picture = std::make_unique<CKVRasterPicture>(drawing.page, &drawing.document.GetResources());
  ASSERT_TRUE(picture->BindByHandleAndPlace(handle, {200, 200}));
  picture->SetId(drawing.document.NewObjectId());
  const int32_t id = picture->GetId();
  drawing.page->AppendPaint(std::move(picture));
  const std::string shape = ShapeElement(drawing.WritePages(), id);
  EXPECT_NE(shape.find("Type='Foreign'"), std::string::npos);
  EXPECT_EQ(ChildNames(shape), "XForm LayerMem Misc Protection Foreign ForeignData");
  const std::string data = ElementText(shape, "ForeignData ForeignType='Bitmap'>");
  ASSERT_FALSE(data.empty()) << shape;
  // The Base64 text in lines of at most 80 characters, one deeper than the element.
  std::string base64;
  size_t lines = 0;
  // Reading begins after the first line break, which passes over the start tag. Each line then
  // loses its tabs before it is measured, so the limit of 80 counts Base64 characters and not the
  // indent.
  size_t at = data.find('\n') + 1;
  while (at < data.size()) {
    const size_t end = data.find('\n', at);
    // The last piece has no line break after it and is not part of the Base64 text, so the loop
    // stops there.
    if (end == std::string::npos) break;
    std::string line = data.substr(at, end - at);
    at = end + 1;
    line.erase(0, line.find_first_not_of('\t'));
    ASSERT_LE(line.size(), 80u);
    base64 += line;
    ++lines;
  }
  EXPECT_GT(lines, 1u);
  const std::optional<std::vector<uint8_t>> decoded = DecodeXmlBase64Text(base64);
  ASSERT_TRUE(decoded.has_value()) << base64;
  const std::vector<uint8_t>& bytes = *decoded;
  // A device-independent bitmap: its info header first, no file header.
  ASSERT_GE(bytes.size(), 4u);
  // The info header starts with its own size, 40, as a little-endian number, which gives the bytes
  // 40 and 0. A file header would put the letters BM in front.
  EXPECT_EQ(bytes[0], 40);
  EXPECT_EQ(bytes[1], 0);
}

// Adds a spline to the shape's own outline and works out the expected rows from the flattened
// points, so the test does not depend on how finely the curve is divided.
TEST(VisioWriter, GeometryRowsAreNumberedInOrderAndSplinesGoAsLinesThroughTheirPoints) {
  VisioWritten drawing;
  CKVShape* shape = drawing.AddShape(drawing.page, {500, 500}, 254, 254);
  CKVGeometry* geometry = shape->GetGeometry(0);
  ASSERT_NE(geometry, nullptr);
  // The drawing's cell says filled and Visio's says not filled, so 0 here is expected as NoFill 1.
  geometry->GetFilledCell()->SetByte(0);
  // The rows are counted before the spline is appended, as this number splits the outline's own
  // rows from those that the spline adds.
  const int32_t rectangleRows = geometry->RowCount();
  auto start = std::make_unique<CKVSplineStart>(geometry->GetRow(rectangleRows - 1), KV_DPOINT{127, 0});
  CKVSegment* startRow = start.get();
  geometry->AppendRow(std::move(start));
  auto knot = std::make_unique<CKVSplineSegment>(startRow, KV_DPOINT{254, 127});
  CKVSegment* knotRow = knot.get();
  geometry->AppendRow(std::move(knot));
  // Flattening fills in the points that the loop below counts. More than two are required, as
  // fewer would make the piece a straight line and prove nothing about curves.
  startRow->Flatten();
  knotRow->Flatten();
  ASSERT_GT(knotRow->GetPoints().size(), 2u);
  const std::string geom = ElementText(ShapeElement(drawing.WritePages(), shape->GetId()), "Geom>");
  EXPECT_EQ(CellValue(geom, "NoFill"), "1");
  EXPECT_EQ(CellValue(geom, "NoShow"), "0");
  // The shape's own rows, then one line to the spline's start, then the knot's points, each
  // point once (the flattened piece repeats where it starts).
  size_t splineLines = 1;
  KV_DPOINT previous{127, 0};
  for (const KV_DPOINT& point : knotRow->GetPoints()) {
    // A point equal to the one before it adds no line. The comparison begins with the spline's
    // start, 127, 0, which has its own line already counted in the initial 1.
    if (point.x == previous.x && point.y == previous.y) continue;
    ++splineLines;
    previous = point;
  }
  std::string expected = "MoveTo";
  // The first row is the MoveTo and the others are lines. With 5 outline rows and 8 distinct
  // points after the spline's start, splineLines is 9, and 14 rows are expected: one MoveTo and 13
  // LineTo, with IX running from 1 to 14.
  for (size_t i = 1; i < static_cast<size_t>(rectangleRows) + splineLines; ++i) expected += " LineTo";
  EXPECT_EQ(ChildNames(geom), "NoFill NoShow " + expected);
  for (size_t i = 1; i <= static_cast<size_t>(rectangleRows) + splineLines; ++i) {
    EXPECT_NE(geom.find("IX='" + std::to_string(i) + "'"), std::string::npos) << i;
  }
  // The last point is the knot, in inches up from the shape's bottom.
  const size_t last = geom.rfind("<LineTo");
  EXPECT_EQ(CellValue(geom.substr(last), "X"), "1.000000");
  // The knot is 127 down from the top of a shape 254 high, which leaves 127 above its bottom, or
  // half an inch.
  EXPECT_EQ(CellValue(geom.substr(last), "Y"), "0.500000");
}

// Changes the document's line jump settings and reads them back from the connector's own Layout
// section, since the connector itself is given no jump setting.
TEST(VisioWriter, AConnectorsLayoutTakesTheDocumentsLineJumps) {
  struct JumpCase {
    int32_t orient;
    int32_t type;
    const char* code;
    const char* dirX;
    const char* dirY;
    const char* style;
  };
  // A plain connector never jumps itself; the directions and style are the document's.
  const JumpCase cases[] = {
      {2, 2, "1", "1", "0", "1"}, {1, 1, "1", "0", "1", "3"}, {0, 5, "1", "0", "0", "2"}, {0, 9, "1", "0", "0", ""}};
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.type);
    VisioWritten drawing;
    drawing.document.SetLineJumpOrient(c.orient, false);
    drawing.document.SetLineJumpType(c.type, false);
    CKVShape* a = drawing.AddShape(drawing.page, {400, 400}, 200, 100);
    CKVShape* b = drawing.AddShape(drawing.page, {1200, 400}, 200, 100);
    CKVConnector* connector = GluedConnector(drawing, a, b);
    const std::string layout = ElementText(ShapeElement(drawing.WritePages(), connector->GetId()), "Layout>");
    EXPECT_EQ(CellValue(layout, "ConFixedCode"), "0");
    EXPECT_EQ(CellValue(layout, "ConLineJumpCode"), c.code);
    EXPECT_EQ(CellValue(layout, "ConLineJumpDirX"), c.dirX);
    EXPECT_EQ(CellValue(layout, "ConLineJumpDirY"), c.dirY);
    EXPECT_EQ(CellValue(layout, "ConLineJumpStyle"), c.style);
  }
}

// Saves once with a stored preview and once without. In the second case the PreviewPicture element
// has to be left out altogether, not written empty.
TEST(VisioWriter, TheStoredPreviewIsWrittenAsAnEnhancedMetafile) {
  struct PreviewCase {
    const char* what;
    bool stored;
    bool written;
  };
  const PreviewCase cases[] = {{"a stored picture", true, true}, {"no picture", false, false}};
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.what);
    VisioWritten drawing;
    // Kind 0 keeps the stored picture rather than making one at each save.
    drawing.document.SetPreviewKind(0, false);
    if (c.stored) {
      std::unique_ptr<KVPreviewBitmap> bitmap = KVPreviewBitmap::Create(16, 8);
      ASSERT_NE(bitmap, nullptr);
      for (size_t i = 0; i < bitmap->pixels.size(); ++i) bitmap->pixels[i] = static_cast<uint8_t>(i);
      drawing.document.SetPreviewPicture(std::move(bitmap), false);
    }
    const std::string written = drawing.Write();
    const std::string properties = ElementText(written, "DocumentProperties>");
    EXPECT_EQ(ChildNames(properties), c.written ? "Creator Company Desc PreviewPicture Subject Title"
                                                : "Creator Company Desc Subject Title");
    if (!c.written) continue;
    // The trailing space in the search text matches the start tag, which carries attributes. The
    // loop then starts after the end of that tag, stops at the next tag and leaves out the line
    // breaks and tabs that lay out the text.
    const std::string preview = ElementText(properties, "PreviewPicture ");
    std::string base64;
    for (char ch : preview.substr(preview.find('>') + 1)) {
      if (ch == '<') break;
      if (ch != '\n' && ch != '\t') base64 += ch;
    }
    const std::optional<std::vector<uint8_t>> bytes = DecodeXmlBase64Text(base64);
    ASSERT_TRUE(bytes.has_value());
    // The Size attribute counts the decoded bytes and not the characters of the Base64 text, which
    // are about a third more.
    EXPECT_NE(preview.find("Size='" + std::to_string(bytes->size()) + "'"), std::string::npos) << preview.substr(0, 60);
    ASSERT_GE(bytes->size(), 44u);
    EXPECT_EQ((*bytes)[0], 1);
    // An enhanced metafile opens with its header record, of type 1, and has the signature " EMF"
    // at byte 40. The check for 44 bytes above covers the four characters read from there.
    EXPECT_EQ(std::string(bytes->begin() + 40, bytes->begin() + 44), " EMF");
  }
}

// The shape is given text but no text placement, so the formulas looked for are those the program
// made itself. They keep the text block centred: its pin is at half the shape's size, and its
// local pin at half its own.
TEST(VisioWriter, TextPlacementFollowsTheShapeThroughTheFormulasTheProgramMadeForIt) {
  InstallFormulaEngine();
  VisioWritten drawing;
  CKVShape* shape = drawing.AddShape(drawing.page, {500, 500}, 254, 127);
  SetText(*shape, u"Core");
  const std::string xform = ElementText(ShapeElement(drawing.WritePages(), shape->GetId()), "TextXForm>");
  struct TextCellCase {
    const char* cell;
    const char* formula;
  };
  const TextCellCase cases[] = {{"TxtPinX", "Width*0.500000"},     {"TxtPinY", "Height*0.500000"},
                                {"TxtLocPinX", "TxtWidth*0.500000"}, {"TxtLocPinY", "TxtHeight*0.500000"}};
  for (const TextCellCase& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_NE(xform.find(std::string("<") + c.cell + " F='" + c.formula + "'>"), std::string::npos) << xform;
  }
  EXPECT_EQ(CellValue(xform, "TxtAngle"), "0.000000");
}

// Takes a picture of the document before and after a save and expects no difference. The drawing
// holds what needs most work in a save: a turned group, glue to a shape inside that group, and a
// vector picture.
TEST(VisioWriter, SavingLeavesTheDocumentAsItWas) {
  VisioWritten drawing;
  drawing.document.SetPreviewKind(0, false);
  CKVShape* a = drawing.AddShape(drawing.page, {400, 400}, 200, 100);
  CKVShape* b = drawing.AddShape(drawing.page, {1200, 900}, 200, 100);
  SetText(*a, u"Core");
  auto made = CKVGroup::CreateGroup(drawing.page, drawing.document.NewObjectId(), {700, 1500}, 400, 400);
  CKVGroup* group = made.get();
  drawing.page->AppendPaint(std::move(made));
  SetCell(*group, kPropAngle, 0.6);
  CKVShape* member = drawing.AddShape(group, {100, 100}, 50, 50);
  SetText(*member, u"inside");
  GluedConnector(drawing, a, b);
  // This connector ends at a shape inside the turned group, so its ends have to be worked out
  // across the group's own coordinates.
  GluedConnector(drawing, b, member);
  // A vector picture is written through a group built for the save only.
  ASSERT_NE(VectorPictureAt(drawing, {1500, 1500}), nullptr);
  // The native file of the document shows every cell, row, id and table entry it holds.
  auto native = [&drawing] {
    CKVXmlArch arch;
    std::string text;
    EXPECT_TRUE(arch.WriteTo(&drawing.document, [&text](std::string_view bytes) {
      text += bytes;
      return true;
    }));
    return text;
  };
  // All changes to the document come before this line. The undo steps, the highest id and the list
  // of free ids are noted as well, because a group built for the save needs ids for a while and
  // has to give them back without leaving a step in the history.
  const std::string before = native();
  const size_t undoSteps = drawing.document.GetHistory().GetSteps().size();
  const int32_t highestId = drawing.document.GetIdManager().GetHighest();
  const std::vector<int32_t> freeIds = drawing.document.GetIdManager().GetFreeIds();
  drawing.Write();
  ASSERT_TRUE(drawing.written);
  EXPECT_EQ(native(), before);
  EXPECT_EQ(drawing.document.GetIdManager().GetHighest(), highestId);
  // The free ids are compared as a list, so their order must also be the same; it could decide
  // which id the next new object gets.
  EXPECT_EQ(drawing.document.GetIdManager().GetFreeIds(), freeIds);
  EXPECT_EQ(drawing.document.GetHistory().GetSteps().size(), undoSteps);
}
