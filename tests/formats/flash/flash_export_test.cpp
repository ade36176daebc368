// Small documents exported as Flash movies: the Flash objects each object becomes, the frames of
// its pages, and the written file as a player reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "formats/export/flash_export_params.h"
#include "formats/flash/export/flash_export.h"
#include "formats/flash/export/flash_export_document.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "tests/formats/flash/swf/swf_peer_run.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"
#include "tests/support/temp_folder.h"

namespace {

// Fixture holding a one-page document, the export parameters and a scratch folder. The drawing
// helpers return borrowed pointers: shapes belong to the container they were appended to, and
// `page` belongs to `document`.
struct FlashExportDrawing {
  // The settings store is installed before the parameters are made, and the destructor drops the
  // parameters before it clears the store, so the parameters live within the store's lifetime.
  // Keep the two orders mirrored.
  FlashExportDrawing() {
    kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>());
    params = std::make_unique<FlashExportParams>();
    document.InsertPage(nullptr, -1, false);
    page = document.GetPageAt(0);
  }
  ~FlashExportDrawing() {
    params.reset();
    kvplatform::SetCurrentUserSettings(nullptr);
  }

  // The local pin is half the size, so `pin` is the centre of the object on its container. A 300 x
  // 200 object with its corner at (100, 100) therefore needs the pin (250, 200).
  static void Place(CKVPlaceObject& object, KV_DPOINT pin, double width, double height) {
    CKVPlaceObject::Placement placement;
    placement.pinX = pin.x;
    placement.pinY = pin.y;
    placement.width = width;
    placement.height = height;
    placement.locPinX = width / 2;
    placement.locPinY = height / 2;
    object.SetPlacementDirect(placement);
  }

  // A shape of one polyline section, solid black line, white solid fill.
  CKVShape* AddPolyline(CKVMasterGroup* container, KV_DPOINT corner, double width, double height,
                        std::initializer_list<KV_DPOINT> points, bool filled) {
    // `points` are local to the shape, measured from `corner`. With the corner at (500, 100), the
    // local point (200, 100) ends up at (700, 200) on the page.
    std::unique_ptr<CKVShape> shape = CKVShape::CreatePlainShape(container, document.NewObjectId());
    Place(*shape, {corner.x + width / 2, corner.y + height / 2}, width, height);
    shape->GetLinePart().SetPattern(1);
    shape->GetLinePart().SetWeight(1);
    shape->GetFillPart().SetPattern(1);
    CKVGeometry& section = *shape->AddGeometry();
    section.SetVisibleValue(1);
    section.SetFilledValue(filled ? 1 : 0);
    // The first point becomes the start row and the later ones line rows, so n points give one
    // move and n - 1 lines. An empty list leaves a section without rows.
    bool first = true;
    for (const KV_DPOINT& p : points) {
      if (first) section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, p));
      else section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, p));
      first = false;
    }
    // Flattening and the frame update come after the last row, so that both work on the finished
    // section.
    section.FlattenAll();
    shape->UpdateLocalFrame();
    // The raw pointer is taken before the move, because `shape` is null once the container owns
    // the object.
    CKVShape* added = shape.get();
    container->AppendPaint(std::move(shape));
    return added;
  }
  CKVShape* AddRectangle(CKVMasterGroup* container, KV_DPOINT corner, double w, double h) {
    // The fifth point repeats the first, so the outline is closed by its own rows and the export
    // has no closing line to add.
    return AddPolyline(container, corner, w, h, {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}, true);
  }
  CKVConnector* AddConnector(KV_DPOINT begin, KV_DPOINT end, int32_t endCode) {
    auto made = std::make_unique<CKVConnector>(page);
    made->SetId(document.NewObjectId());
    made->InitEndPoints(begin.x, begin.y, end.x, end.y);
    // A connector is placed as a flat object: its width is the distance between the ends and its
    // height is 0. From (100, 600) to (700, 600) that gives the pin (400, 600) and the width 600.
    Place(*made, {(begin.x + end.x) / 2, (begin.y + end.y) / 2}, std::hypot(end.x - begin.x, end.y - begin.y), 0);
    made->GetLinePart().SetPattern(1);
    made->SetLineBegin(nullptr, 0);
    made->SetLineEnd(nullptr, endCode);
    made->UpdateLocalFrame();
    CKVConnector* added = made.get();
    page->AppendPaint(std::move(made));
    return added;
  }

  // Each call uses a fresh exporter, so a test may build, change the document and build again. On
  // failure the movie is null and the reason goes to `error` if one was passed.
  std::unique_ptr<CFlashMovie> Build(std::u16string* error = nullptr) {
    CFlashExport run;
    return run.BuildMovie(document, *params, error);
  }

  CKVDocument document;
  CKVPage* page = nullptr;
  std::unique_ptr<FlashExportParams> params;
  TempFolder folder;
};

// Reads the file byte for byte; binary mode keeps line-end bytes untouched. A file that can't be
// opened gives an empty vector, not an error.
std::vector<uint8_t> FlashExportReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(FlashExport, ShapesAndConnectorsBecomeFlashObjects) {
  FlashExportDrawing d;
  d.AddRectangle(d.page, {100, 100}, 300, 200);
  d.AddPolyline(d.page, {500, 100}, 200, 100, {{0, 0}, {200, 100}}, false)->SetLineEnd(nullptr, 4);
  d.AddConnector({100, 600}, {700, 600}, 2);
  auto movie = d.Build();
  ASSERT_TRUE(movie);
  // The sizes are asserted, not just expected, because the indexing below would run out of range
  // on a shorter list.
  ASSERT_EQ(movie->PageFrames().size(), 1u);
  const auto& clips = movie->PageFrames()[0]->Clips();
  ASSERT_EQ(clips.size(), 3u);
  // The closed rectangle: one filled outline, a move and four lines in page coordinates.
  const auto& box = *clips[0]->Paths()[0];
  EXPECT_TRUE(box.m_filledOutline);
  ASSERT_EQ(box.m_path.Size(), 5u);
  EXPECT_NEAR(box.m_path.Segments()[0].p[0].x, 100, 1e-6);
  // Segment 0 is the move and segment 1 the first side, so segment 2 ends at the corner opposite
  // the start: (100 + 300, 100 + 200) = (400, 300).
  EXPECT_NEAR(box.m_path.Segments()[2].GetEnd().x, 400, 1e-6);
  EXPECT_NEAR(box.m_path.Segments()[2].GetEnd().y, 300, 1e-6);
  // The open line: unfilled, its end arrowhead pointing back along it.
  const auto& line = *clips[1]->Paths()[0];
  EXPECT_FALSE(line.m_filledOutline);
  EXPECT_EQ(line.m_end.m_kind, 4);
  EXPECT_EQ(line.m_begin.m_kind, 0);
  // The line runs by (200, 100), so the way back is (-200, -100); atan2 takes y first. The result
  // is about -2.678 radians.
  EXPECT_NEAR(line.m_end.m_angle, std::atan2(-100.0, -200.0), 1e-9);
  // The connector: one unfilled line and its arrowhead, the angle from its end back to its begin.
  const auto& wire = *clips[2]->Paths()[0];
  EXPECT_EQ(wire.m_path.Size(), 2u);
  EXPECT_EQ(wire.m_end.m_kind, 2);
  // The way back is straight along negative x, where atan2 gives plus or minus pi depending on the
  // sign of a zero y. Taking the absolute value accepts both.
  EXPECT_NEAR(std::fabs(wire.m_end.m_angle), std::acos(-1.0), 1e-9);
  EXPECT_EQ(clips[2]->m_fill.type, kFlashFillSolid);
}

TEST(FlashExport, OpenFilledOutlineIsWrittenTwice) {
  FlashExportDrawing d;
  // Three points leave the third side open although the section is filled. The fill needs a closed
  // outline but the stroke must not show that side, hence one path with `m_noLine` and a second,
  // unfilled one.
  d.AddPolyline(d.page, {0, 0}, 200, 200, {{0, 0}, {200, 0}, {200, 200}}, true);
  auto movie = d.Build();
  ASSERT_TRUE(movie);
  const auto& paths = movie->PageFrames()[0]->Clips()[0]->Paths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_TRUE(paths[0]->m_filledOutline);
  EXPECT_TRUE(paths[0]->m_noLine);
  EXPECT_EQ(paths[0]->m_path.Size(), 4u);  // closed by a line back to the start
  EXPECT_FALSE(paths[1]->m_filledOutline);
  EXPECT_EQ(paths[1]->m_path.Size(), 3u);
}

TEST(FlashExport, PagesBackgroundsAndGroups) {
  FlashExportDrawing d;
  d.document.InsertPage(nullptr, -1, false);
  d.document.InsertPage(nullptr, -1, false);
  CKVPage* back = d.document.GetPageAt(1);
  // Pages are addressed in two ways here: this call takes the position in the document, while
  // `SetBackgroundId` below takes the page's id.
  d.document.SetPageIsBackground(1, true, false);
  d.AddRectangle(back, {0, 0}, 50, 50);
  d.page->SetBackgroundId(back->GetId());
  d.AddRectangle(d.page, {100, 100}, 50, 50);
  auto movie = d.Build();
  ASSERT_TRUE(movie);
  // The background page is no frame of its own; the labels keep the document's page numbers.
  ASSERT_EQ(movie->PageFrames().size(), 2u);
  EXPECT_EQ(movie->PageFrames()[0]->m_pageNumber, 0);
  EXPECT_EQ(movie->PageFrames()[1]->m_pageNumber, 2);
  // Its objects come below the page's own.
  const auto& clips = movie->PageFrames()[0]->Clips();
  ASSERT_EQ(clips.size(), 2u);
  // The x of the first point tells the two boxes apart: 0 is the background page's, 100 the page's
  // own.
  EXPECT_NEAR(clips[0]->Paths()[0]->m_path.Segments()[0].p[0].x, 0, 1e-6);
  EXPECT_NEAR(clips[1]->Paths()[0]->m_path.Segments()[0].p[0].x, 100, 1e-6);
  // Page 2 has neither shapes nor a background assigned, and still gets a frame.
  EXPECT_TRUE(movie->PageFrames()[1]->Clips().empty());
}

TEST(FlashExport, SlideShowModesAndNavigationStrip) {
  // The same delay of 3 is passed in all three modes, but it reaches the frame only in timer mode,
  // in thousandths: 3 becomes 3000.
  struct Case {
    int32_t mode;
    int32_t delay;
    bool click;
    int32_t frameDelay;
  } cases[] = {{kFlashSlideShowNone, 3, false, 0},
               {kFlashSlideShowMouseClick, 3, true, 0},
               {kFlashSlideShowTimer, 3, false, 3000}};
  for (const Case& c : cases) {
    FlashExportDrawing d;
    d.params->m_slideShow = c.mode;
    d.params->m_timeDelay = c.delay;
    auto movie = d.Build();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->PageFrames()[0]->m_advanceOnClick, c.click);
    EXPECT_EQ(movie->PageFrames()[0]->m_delay, c.frameDelay);
  }
  // Both documents are equal but for the navigation setting, so the difference in stage height is
  // the strip alone: 150 units at a drawing scale of 1.
  FlashExportDrawing plain, strip;
  strip.params->m_useNavigationButtons = 1;
  EXPECT_EQ(strip.Build()->Units().StageHeight() - plain.Build()->Units().StageHeight(),
            static_cast<int32_t>(150 * plain.document.GetDrawingScale()));
}

TEST(FlashExport, WrittenMovieIsWholeAndAFailureKeepsTheEarlierFile) {
  FlashExportDrawing d;
  d.AddRectangle(d.page, {100, 100}, 300, 200);
  d.AddConnector({100, 600}, {700, 600}, 4);
  const std::filesystem::path target = d.folder.path() / "movie.swf";
  std::u16string error;
  ASSERT_TRUE(ExportDocumentAsFlash(d.document, target.u16string(), *d.params, error)) << std::string(error.begin(), error.end());
  const SwfMovieWalk walk = WalkSwfMovie(FlashExportReadFile(target));
  EXPECT_TRUE(walk.ok) << walk.problem;
  EXPECT_EQ(walk.frameCount, 4);
  EXPECT_GT(walk.tagCounts.at(2), 3);
  // Into a folder that does not exist: a message, nothing written.
  const std::filesystem::path nowhere = d.folder.path() / "missing" / "movie.swf";
  // Cleared so that a message found afterwards can only come from the failing call.
  error.clear();
  EXPECT_FALSE(ExportDocumentAsFlash(d.document, nowhere.u16string(), *d.params, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST(FlashExport, MoreFramesThanAMovieCountsAreRefusedAndTheEarlierFileKept) {
  FlashExportDrawing d;
  const std::filesystem::path target = d.folder.path() / "movie.swf";
  std::u16string error;
  ASSERT_TRUE(ExportDocumentAsFlash(d.document, target.u16string(), *d.params, error));
  // The first export succeeds with a single page. Its bytes are the reference for the comparison
  // after the refused one.
  const std::vector<uint8_t> earlier = FlashExportReadFile(target);
  // A hundred pages held a minute each: 1200 frames a page, past the 16-bit frame count.
  for (int i = 1; i < 100; ++i) d.document.InsertPage(nullptr, -1, false);
  d.params->m_slideShow = kFlashSlideShowTimer;
  d.params->m_timeDelay = 60;
  EXPECT_FALSE(ExportDocumentAsFlash(d.document, target.u16string(), *d.params, error));
  EXPECT_NE(error.find(u"65535 frames"), std::u16string::npos) << std::string(error.begin(), error.end());
  // Comparing contents, not mere existence, also catches a target that was truncated or partly
  // overwritten before the refusal.
  EXPECT_EQ(FlashExportReadFile(target), earlier);
}

// A page of every kind of drawing the export converts, read by swf-parser: a missing node or
// package fails the check rather than skipping it.
TEST(FlashExport, SwfParserReadsTheExportedDocument) {
  ASSERT_TRUE(FlashPeerInstalled()) << "node or swf-parser is missing: run scripts/install-deps.sh";
  FlashExportDrawing d;
  d.document.SetShadowOffset(5, 5, false);
  CKVShape* shadowed = d.AddRectangle(d.page, {100, 100}, 300, 200);
  shadowed->GetShadowPart().SetPattern(1);
  d.AddRectangle(d.page, {500, 100}, 200, 100)->GetFillPart().SetPattern(52);  // linear gradient
  d.AddRectangle(d.page, {800, 100}, 200, 100)->GetFillPart().SetPattern(57);  // gradient texture
  d.AddRectangle(d.page, {100, 400}, 200, 100)->GetFillPart().SetPattern(7);   // 8 x 8 cell
  d.AddRectangle(d.page, {400, 400}, 200, 100)->GetLinePart().SetPattern(3);   // dashed
  d.AddPolyline(d.page, {700, 400}, 200, 100, {{0, 0}, {200, 100}}, false)->SetLineEnd(nullptr, 13);
  // Both ends of the connector carry an arrowhead, with different codes, while the polyline before
  // it has one at its end only.
  d.AddConnector({100, 700}, {700, 700}, 4)->SetLineBegin(nullptr, 24);
  d.params->m_slideShow = kFlashSlideShowMouseClick;
  const std::filesystem::path target = d.folder.path() / "peer.swf";
  std::u16string error;
  ASSERT_TRUE(ExportDocumentAsFlash(d.document, target.u16string(), *d.params, error));
  const FlashPeerSummary summary = FlashPeerSummaryOf(target);
  // The status is checked first, since the searches below mean something only if the parser ran
  // through; the output is attached to explain a failure.
  ASSERT_EQ(summary.status, 0) << summary.output;
  EXPECT_NE(summary.output.find("\"frameCount\":4"), std::string::npos) << summary.output;
  EXPECT_NE(summary.output.find("\"problems\":[]"), std::string::npos) << summary.output;
  // The searched text includes the opening brace of a first entry, so an empty bitmap list does
  // not match.
  EXPECT_NE(summary.output.find("\"bitmaps\":[{"), std::string::npos) << summary.output;
}

TEST(FlashExport, APageFittedToItsDrawingTakesTheDrawingsSizeAndAnEmptyOneIsRefused) {
  FlashExportDrawing d;
  d.document.SetPageSizeKind(CKVDocProps::kFitToDrawing, false);
  std::u16string error;
  // Nothing is drawn yet, so a page fitted to its drawing has no extent, and the build fails with
  // a message instead of returning a movie without a stage.
  EXPECT_EQ(d.Build(&error), nullptr);
  EXPECT_EQ(error, kFlashEmptyStage);
  d.AddRectangle(d.page, {0, 0}, 300, 200);
  // The size kind is set again so that the call also runs with the rectangle in the document.
  d.document.SetPageSizeKind(CKVDocProps::kFitToDrawing, false);
  error.clear();
  auto movie = d.Build(&error);
  ASSERT_TRUE(movie) << std::string(error.begin(), error.end());
  EXPECT_GT(movie->Units().StageWidth(), 0);
  EXPECT_GT(movie->Units().StageHeight(), 0);
  // The stage must keep the proportions of the drawing: 300 / 200 = 1.5. The absolute size is left
  // open above, where it only has to be positive.
  EXPECT_DOUBLE_EQ(static_cast<double>(movie->StageTwipsWidth()) / movie->StageTwipsHeight(), 1.5);
}
