// The export object by object: which entities each kind of drawable becomes, in which order, with
// which colours, patterns, points and texts.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "formats/dxf/export/dxf_color_match.h"
#include "formats/dxf/export/dxf_export_patterns.h"
#include "model/document/containers/style.h"
#include "model/document/export/picture_conversion.h"
#include "model/pictures/picture/picture.h"
#include "tests/formats/dxf/dxf_export_fixture.h"

namespace {

using Kinds = std::vector<std::string>;

// The hatch must come before the lines, so that the fill doesn't cover the outline in a reader
// that draws in file order.
TEST(DxfExportEntities, AFilledRectangleIsItsHatchThenItsFourLines) {
  DxfExportDrawing d;
  d.AddRectangle({100, 100}, 200, 100);
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  EXPECT_EQ(KindsOf(entities), (Kinds{"HATCH", "LINE", "LINE", "LINE", "LINE"}));
  ASSERT_EQ(entities.size(), 5u);
  // Four corners and the closing point make 5 under code 93.
  EXPECT_EQ(entities[0].Value(2), "SOLID");
  // The closing point equals the first and is kept; nothing repeats within the slack.
  EXPECT_EQ(entities[0].Value(93), "5");
  // White fill, black line: kept off the palette's 7 and 0, which follow the screen and the block.
  EXPECT_EQ(entities[0].Value(62), "255");
  EXPECT_EQ(entities[1].Value(62), "250");
  // Millimetres, y up: the extents run from the page origin to the rectangle's far corner.
  // The extents take in the line's width, so the rectangle sits half a line above the bottom.
  std::set<std::string> xs;
  std::set<std::string> ys;
  for (size_t i = 1; i < entities.size(); ++i) {
    xs.insert(entities[i].Value(10));
    ys.insert(entities[i].Value(20));
  }
  EXPECT_EQ(xs, (std::set<std::string>{"10.000000", "30.000000"}));
  // The page's y runs down and the file's runs up from the lowest extent. The rectangle ends at
  // page y 200, and half a line's width puts that extent at 200.5 model units. The bottom edge is
  // therefore at 0.05 mm and the top edge, 100 units higher, at 10.05.
  EXPECT_EQ(ys, (std::set<std::string>{"0.050000", "10.050000"}));
}

// Several fill numbers share one name, as 6 and 28 do with NET. Fill 0 is the one case here
// without a hatch; numbers such as 69, -3 and 1000 come out as SOLID, so a shape with an odd fill
// number still looks filled.
TEST(DxfExportEntities, FillPatternsBecomeTheHatchNamesReadersKnow) {
  struct Case {
    int32_t fill;
    const char* name;  // null: no hatch at all
  };
  const Case cases[] = {{0, nullptr}, {1, "SOLID"},   {4, "ANSI31"}, {6, "NET"},    {28, "NET"},
                        {29, "NET3"}, {38, "DOTS"},   {45, "ACAD_ISO07W100"},       {46, "SOLID"},
                        {50, "SOLID"}, {69, "SOLID"}, {-3, "SOLID"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    // Each case needs a new drawing, or the rectangles of earlier cases would be exported along
    // with it.
    DxfExportDrawing d;
    d.AddRectangle({0, 0}, 100, 100)->GetFillPart().SetPattern(c.fill);
    const std::vector<WrittenRecord> entities = d.ExportedEntities();
    if (c.name == nullptr) {
      // Fill 0 removes the hatch and nothing else; the outline's four lines stay.
      EXPECT_EQ(KindsOf(entities), (Kinds{"LINE", "LINE", "LINE", "LINE"}));
    } else {
      ASSERT_FALSE(entities.empty());
      EXPECT_EQ(entities[0].kind, "HATCH");
      EXPECT_EQ(entities[0].Value(2), c.name);
    }
  }
  // The function is called directly with a number far beyond the table. It returns a C string, so
  // the characters have to be compared and not the pointers.
  EXPECT_STREQ(DxfHatchPatternName(1000), "SOLID");
}

// Three objects cover the three ways to write less: one without line and fill keeps its text, one
// marked as not printing loses everything including its text, and an open section keeps its lines
// but gets no fill.
TEST(DxfExportEntities, ShapesWithoutLineOrFillAndHiddenObjectsWriteOnlyWhatShows) {
  DxfExportDrawing d;
  CKVShape* bare = d.AddRectangle({0, 0}, 100, 100);
  bare->GetLinePart().SetPattern(0);
  bare->GetFillPart().SetPattern(0);
  ASSERT_TRUE(bare->GetTextBlock()->SetText(u"Bare", 4, nullptr));
  CKVShape* hidden = d.AddRectangle({200, 0}, 100, 100);
  ASSERT_TRUE(hidden->GetTextBlock()->SetText(u"Hidden", 6, nullptr));
  hidden->GetNonPrintingCell().SetValue(true);
  CKVShape* open = d.AddEmptyShape({400, 0}, 100, 100);
  DxfExportDrawing::AddPolyline(*open, {{0, 0}, {100, 0}, {100, 100}}, true);
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  // The open section has no hatch though it is marked filled.
  EXPECT_EQ(KindsOf(entities), (Kinds{"TEXT", "LINE", "LINE"}));
  ASSERT_FALSE(entities.empty());
  EXPECT_EQ(entities[0].Value(1), "Bare");
}

// Sections are walked backwards and in two passes, first all the hatches and then all the lines.
// The rectangle was added second, so its hatch comes first, and no fill can cover another
// section's outline.
TEST(DxfExportEntities, SectionsGoFromTheLastToTheFirstFillsBeforeOutlines) {
  DxfExportDrawing d;
  CKVShape* shape = d.AddEmptyShape({0, 0}, 300, 100);
  DxfExportDrawing::AddPolyline(*shape, {{0, 0}, {100, 0}, {100, 100}, {0, 0}}, true);
  DxfExportDrawing::AddPolyline(*shape, {{200, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 0}}, true);
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  // The seven lines are the rectangle's four and the triangle's three.
  EXPECT_EQ(KindsOf(entities), (Kinds{"HATCH", "HATCH", "LINE", "LINE", "LINE", "LINE", "LINE", "LINE", "LINE"}));
  ASSERT_EQ(entities.size(), 9u);
  EXPECT_EQ(entities[0].Value(93), "5");
  // The triangle's first point lies at the page origin, which the first point is compared with.
  EXPECT_EQ(entities[1].Value(93), "3");
}

// The second point is only about 0.22 model units from the first and is left out, so 5 points
// become 4. The closing point repeats the first exactly but is kept, since each point is compared
// only with the one before it.
TEST(DxfExportEntities, BoundaryPointsWithinASlackOfTheOneBeforeAreDropped) {
  DxfExportDrawing d;
  CKVShape* shape = d.AddEmptyShape({0, 0}, 100, 100);
  DxfExportDrawing::AddPolyline(*shape, {{10, 10}, {10.2, 10.1}, {100, 10}, {100, 100}, {10, 10}}, true);
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  ASSERT_FALSE(entities.empty());
  EXPECT_EQ(entities[0].Value(93), "4");
}

// A connector differs from a shape's outline: it is a single entity instead of one LINE a segment,
// and it leaves its colour and thickness to the reader.
TEST(DxfExportEntities, AConnectorIsOnePolylineWithoutColourOrThickness) {
  DxfExportDrawing d;
  d.AddConnector({100, 100}, {500, 100});
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  ASSERT_EQ(KindsOf(entities), (Kinds{"LWPOLYLINE"}));
  EXPECT_EQ(entities[0].Value(62), "<none>");
  EXPECT_EQ(entities[0].Value(39), "<none>");
  // How many points the route has is left open, but there must be two at least. The count written
  // under 90 has to agree with the x values that follow, because readers rely on it to find the
  // end of the list.
  EXPECT_GE(entities[0].Count(10), 2);
  EXPECT_EQ(entities[0].Value(90), std::to_string(entities[0].Count(10)));
}

// The group has no record of its own; its members appear at the group's place in the page's order,
// ahead of the connector added after it.
TEST(DxfExportEntities, GroupMembersAreExportedInTheirOrder) {
  DxfExportDrawing d;
  std::unique_ptr<CKVGroup> group = CKVGroup::CreateEmptyGroup(d.page, d.document.NewObjectId());
  DxfExportDrawing::Place(*group, {500, 500}, 1000, 1000);
  // The plain pointer is taken before the move, because the unique_ptr is empty afterwards. From
  // then on the page owns the group, and the pointer serves only to add the rectangle to it.
  CKVGroup* added = group.get();
  d.page->AppendPaint(std::move(group));
  d.AddRectangle({0, 0}, 100, 100, added)->GetFillPart().SetPattern(0);
  d.AddConnector({0, 0}, {100, 100});
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  EXPECT_EQ(KindsOf(entities), (Kinds{"LINE", "LINE", "LINE", "LINE", "LWPOLYLINE"}));
}

TEST(DxfExportEntities, AVectorPictureIsDrawnAsTheShapesItConvertsInto) {
  DxfExportDrawing d;
  CKVShape* shape = d.AddRectangle({100, 100}, 200, 100);
  std::unique_ptr<CKVPaint> picture = ConvertPaintToVFPicture(*shape);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->AsVFPicture(), nullptr);
  // Only the picture prints: the shape it was made from is left out.
  shape->GetNonPrintingCell().SetValue(true);
  d.page->AppendPaint(std::move(picture));
  // Counted after the picture has been added, so that the comparison at the end sees only what the
  // export itself might add to the page.
  const int32_t paints = d.page->GetPaintCount();
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  ASSERT_FALSE(entities.empty());
  EXPECT_EQ(entities[0].kind, "HATCH");
  // The conversion may cut the outline into more pieces than the rectangle has sides, so only a
  // lower bound is checked.
  EXPECT_GE(std::count_if(entities.begin(), entities.end(), [](const WrittenRecord& r) { return r.kind == "LINE"; }), 4);
  // The shapes the picture became were never put on the page.
  EXPECT_EQ(d.page->GetPaintCount(), paints);
}

// Each case exports one text from a shape without fill or outline, so that the TEXT is the only
// entity and any other would be noticed.
TEST(DxfExportEntities, TextsKeepTheirCharactersHeightAndColour) {
  struct Case {
    std::u16string text;
    int16_t points;
    double scale;
    std::string written;
    std::string height;
  };
  // The height is the size in points turned into millimetres, times the drawing scale: 12 * 25.4 /
  // 72 = 4.233333, and 10 points at scale 2 give 7.055556. A letter the single-byte encoding has
  // is written as its byte, as é is with E9; the Cyrillic one goes out as a \U+ code.
  const Case cases[] = {
      {u"Rack", 12, 1.0, "Rack", "4.233333"},
      // Below 9 points texts used to come out at height 0.
      {u"small", 6, 1.0, "small", "2.116667"},
      {u"scaled", 10, 2.0, "scaled", "7.055556"},
      {u"Caf\u00e9 \u041f", 10, 1.0, "Caf\xE9 \\U+041F", "3.527778"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    DxfExportDrawing d;
    // The scale is set while the page is still empty, so the shape is created under the scale it
    // is exported with.
    if (c.scale != 1.0) ASSERT_TRUE(d.document.SetDrawingScale(c.scale));
    CKVShape* shape = d.AddRectangle({0, 0}, 1000, 200);
    shape->GetFillPart().SetPattern(0);
    shape->GetLinePart().SetPattern(0);
    CKVText* text = shape->GetTextBlock();
    ASSERT_TRUE(text->SetText(c.text.data(), static_cast<int32_t>(c.text.size()), nullptr));
    text->GetCharacterRow(0)->SetSize(c.points);
    // The colour word holds red in its lowest byte, so 0x100000FF is pure red, which is written as
    // index 1.
    text->GetCharacterRow(0)->GetColorCell().SetValue(KV_COLOR(0x100000FF));
    // The size was changed directly on the character row, so the text's stored advances have to be
    // invalidated before the export lays it out.
    text->InvalidateCharAdvances();
    const std::vector<WrittenRecord> entities = d.ExportedEntities();
    ASSERT_EQ(KindsOf(entities), (Kinds{"TEXT"}));
    EXPECT_EQ(entities[0].Value(1), c.written);
    EXPECT_EQ(entities[0].Value(40), c.height);
    EXPECT_EQ(entities[0].Value(62), "1");
    EXPECT_EQ(entities[0].Value(7), "Standard");
  }
}

// A TEXT entity holds one format only, so a line with three colours has to become three entities
// that together look like one line.
TEST(DxfExportEntities, RunsOfThreeFormatsAreThreeTextsAlongTheLine) {
  DxfExportDrawing d;
  CKVShape* shape = d.AddRectangle({0, 0}, 2000, 200);
  shape->GetFillPart().SetPattern(0);
  shape->GetLinePart().SetPattern(0);
  CKVText* text = shape->GetTextBlock();
  ASSERT_TRUE(text->SetText(u"redgreenblue", 12, nullptr));
  // The ranges are half open: 0 to 3 is "red", 3 to 8 is "green" and 8 to 12 is "blue", with no
  // character shared or left over.
  text->SetColorRange(KV_COLOR(0x100000FF), nullptr, 0, 3);
  text->SetColorRange(KV_COLOR(0x1000FF00), nullptr, 3, 8);
  text->SetColorRange(KV_COLOR(0x10FF0000), nullptr, 8, 12);
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  ASSERT_EQ(KindsOf(entities), (Kinds{"TEXT", "TEXT", "TEXT"}));
  const std::string texts[] = {"red", "green", "blue"};
  const std::string colours[] = {"1", "3", "5"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(entities[i].Value(1), texts[i]);
    EXPECT_EQ(entities[i].Value(62), colours[i]);
    EXPECT_EQ(entities[i].Value(20), entities[0].Value(20)) << "one baseline";
  }
  // Each run starts where the one before it ends: 3 and 5 characters of the fixed port's width.
  const double x0 = std::stod(entities[0].Value(10));
  const double x1 = std::stod(entities[1].Value(10));
  const double x2 = std::stod(entities[2].Value(10));
  EXPECT_GT(x1, x0);
  // The distance from the second to the third start is the width of "green", and from the first to
  // the second that of "red". With characters of equal width the ratio is 5 to 3 whatever the
  // font's actual size, so no absolute width is needed.
  EXPECT_NEAR((x2 - x1) / (x1 - x0), 5.0 / 3.0, 1e-6);
}

// The connector is added first and still comes out last: the background page lies beneath the page
// that uses it, so its rectangle has to be written ahead.
TEST(DxfExportEntities, TheBackgroundPageComesFirst) {
  DxfExportDrawing d;
  d.AddConnector({0, 0}, {100, 0});
  CKVPage* background = d.document.InsertPage(nullptr, -1, false);
  // The new page was appended behind the only other one, so it has index 1. It is made a
  // background before page 0 refers to it by its id.
  ASSERT_TRUE(d.document.SetPageIsBackground(1, true, false));
  ASSERT_TRUE(d.document.SetPageBackgroundId(0, background->GetId(), false));
  d.AddRectangle({0, 0}, 100, 100, background)->GetFillPart().SetPattern(0);
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  EXPECT_EQ(KindsOf(entities), (Kinds{"LINE", "LINE", "LINE", "LINE", "LWPOLYLINE"}));
}

TEST(DxfExportEntities, TextOfNoColourIsLeftOutAndABackgroundIsASolidHatchFirst) {
  DxfExportDrawing d;
  CKVShape* shape = d.AddRectangle({0, 0}, 400, 200);
  shape->GetFillPart().SetPattern(0);
  shape->GetLinePart().SetPattern(0);
  CKVText* text = shape->GetTextBlock();
  ASSERT_TRUE(text->SetText(u"On blue", 7, nullptr));
  text->GetFormat().m_background.SetValue(KV_COLOR(0x10FF0000));
  std::vector<WrittenRecord> entities = d.ExportedEntities();
  // The background lies behind the letters and must therefore precede them. It is a closed
  // rectangle of 5 points, and its blue 0x10FF0000 is index 5.
  ASSERT_EQ(KindsOf(entities), (Kinds{"HATCH", "TEXT"}));
  EXPECT_EQ(entities[0].Value(2), "SOLID");
  EXPECT_EQ(entities[0].Value(93), "5");
  EXPECT_EQ(entities[0].Value(62), "5");
  // The "none" flag wins even though the RGB flag is set as well. The second export of the same
  // drawing then loses the text but keeps its background hatch.
  text->GetCharacterRow(0)->GetColorCell().SetValue(KV_COLOR(KV_COLOR::kNone | KV_COLOR::kRgb));
  entities = d.ExportedEntities();
  EXPECT_EQ(KindsOf(entities), (Kinds{"HATCH"}));
}

// The page's y runs down and DXF angles run counter-clockwise with y up, so the angle changes its
// sign and is then brought into the range from 0 to below 360.
TEST(DxfExportEntities, TextRotationIsThePageAngleMirroredWithinOneTurn) {
  struct Case {
    KV_DPOINT along;  // the baseline's direction on the page, y down
    double degrees;
  };
  // A baseline pointing straight down the page, (0,1), is -90 degrees and is written as 270. Two
  // equal points have no direction and give 0. The tiny tilt in the last case must stay next to 0
  // and not turn up near 360.
  const Case cases[] = {
      {{1, 0}, 0.0},
      // Turned 30 degrees counter-clockwise as the user sees it: y shrinks along the baseline.
      {{std::cos(std::numbers::pi / 6), -std::sin(std::numbers::pi / 6)}, 30.0},
      {{std::cos(std::numbers::pi / 6), std::sin(std::numbers::pi / 6)}, 330.0},
      {{0, 1}, 270.0},
      {{-1, 0}, 180.0},
      {{0, 0}, 0.0},
      {{1, -1e-12}, 0.0},
  };
  for (const Case& c : cases) {
    // The baseline starts at (5,5) and not at the origin, so a result that used the end point
    // alone instead of the difference would be wrong.
    EXPECT_NEAR(CKVExportDxf::TextRotation({5, 5}, {5 + c.along.x, 5 + c.along.y}), c.degrees, 1e-9)
        << c.along.x << " " << c.along.y;
  }
}

// Takes the rotation through the whole export, from the shape's angle in radians to the degrees
// under code 50.
TEST(DxfExportEntities, RotatedShapeTextFollowsItsBaseline) {
  DxfExportDrawing d;
  CKVShape* shape = d.AddRectangle({100, 100}, 400, 200, nullptr, std::numbers::pi / 6);
  shape->GetFillPart().SetPattern(0);
  shape->GetLinePart().SetPattern(0);
  ASSERT_TRUE(shape->GetTextBlock()->SetText(u"Turned", 6, nullptr));
  const std::vector<WrittenRecord> entities = d.ExportedEntities();
  ASSERT_EQ(KindsOf(entities), (Kinds{"TEXT"}));
  const double written = std::stod(entities[0].Value(50));
  // Whichever way the model turns a positive angle, the text is turned by 30 degrees, not 0.
  EXPECT_TRUE(std::fabs(written - 30.0) < 1e-3 || std::fabs(written - 330.0) < 1e-3) << written;
}

TEST(DxfExportEntities, ColoursMatchThePaletteAndRepeatTheirMatch) {
  DxfExportDrawing d;
  KVDxfColorMatch match(GetACADPalette(), &d.document.GetIndexDecoder().GetColorTable());
  struct Case {
    uint32_t word;
    int32_t index;
  };
  // "None" gives -1 whatever the other bits say. Pure red, green and blue find 1, 3 and 5. Black
  // and white go to 250 and 255, away from 0 and 7, whose look depends on the block and the
  // screen.
  const Case cases[] = {
      {KV_COLOR::kNone, -1},       {KV_COLOR::kNone | KV_COLOR::kRgb | 0xFF, -1},
      {KV_COLOR::kRgb | 0x0000FF, 1}, {KV_COLOR::kRgb | 0x00FF00, 3},
      {KV_COLOR::kRgb | 0xFF0000, 5}, {KV_COLOR::kRgb | 0x000000, 250},
      {KV_COLOR::kRgb | 0xFFFFFF, 255}, {KV_COLOR::kRgb | 0xA50000, 172},
  };
  for (const Case& c : cases) EXPECT_EQ(match.MapColorToAci(KV_COLOR(c.word)), c.index) << std::hex << c.word;
  // A palette entry looked up twice matches the same both times.
  const int32_t first = match.MapColorToAci(KV_COLOR(3));
  EXPECT_EQ(match.MapColorToAci(KV_COLOR(3)), first);
  // Without a palette nothing matches.
  KVDxfColorMatch none(nullptr, nullptr);
  EXPECT_EQ(none.MapColorToAci(KV_COLOR(KV_COLOR::kRgb | 0xFF)), -1);
}

// A failed export must not touch the disk: an existing target keeps its content, and a target that
// can't be created leaves nothing behind.
TEST(DxfExportEntities, ADocumentWithoutPagesReplacesNothing) {
  DxfExportDrawing d;
  CKVDocument empty;
  {
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before the export runs.
    std::ofstream(d.Target()) << "kept";
  }
  CKVExportDxf run(d.calls);
  EXPECT_FALSE(run.Export(empty, kvplatform::Utf8ToUtf16String(d.Target())));
  EXPECT_EQ(ReadWholeFile(d.Target()), "kept");
  // A folder that cannot be written: false, and nothing is made.
  const std::string missing = (d.folder.path() / "no" / "page.dxf").string();
  EXPECT_FALSE(run.Export(d.document, kvplatform::Utf8ToUtf16String(missing)));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(DxfExportEntities, TheHeaderCarriesThePageExtentsAndTheDocumentStyles) {
  DxfExportDrawing d;
  d.AddRectangle({100, 200}, 300, 400);
  const std::string text = d.Export();
  const std::vector<WrittenPair> pairs = SplitWrittenPairs(text);
  auto after = [&](const std::string& variable, int code) {
    for (size_t i = 0; i < pairs.size(); ++i) {
      if (pairs[i].code != 9 || pairs[i].value != variable) continue;
      // The search stops at the next code 9. Without that, a variable lacking the code would
      // return the value of a later variable.
      for (size_t k = i + 1; k < pairs.size() && pairs[k].code != 9; ++k) {
        if (pairs[k].code == code) return pairs[k].value;
      }
    }
    return std::string("<none>");
  };
  // The extents begin at the page origin, not at the rectangle's near corner, which would be 10
  // mm.
  EXPECT_EQ(after("$EXTMIN", 10), "0.000000");
  // Half the line's weight beyond the far corner.
  EXPECT_EQ(after("$EXTMAX", 10), "40.050001");
  EXPECT_EQ(after("$EXTMAX", 20), "60.050001");
  // The default style, then the document's own, each by its name.
  std::set<std::string> written;
  for (const WrittenRecord& record : WrittenSection(text, "TABLES")) {
    if (record.kind == "STYLE") written.insert(record.Value(2));
  }
  EXPECT_TRUE(written.count("STANDARD"));
  CKVStyleList& styles = d.document.GetStyles();
  for (int32_t i = 0; i < styles.GetCount(); ++i) {
    // The list may return null for an entry, and such entries are skipped. The names are converted
    // to UTF-8 to be comparable with the text that was read back.
    if (CKVStyle* style = styles.GetAt(i)) EXPECT_TRUE(written.count(kvplatform::Utf16ToUtf8String(style->GetName())));
  }
}

}  // namespace
