/*
 * Builds lists of vector records, plays them through a CKVVFDraw and checks what reaches the
 * drawing port. A list goes to DrawList together with a CKVTool, which scales and clips, and the
 * player's calls end up in a port that logs them, counts them or records them into a second list.
 * The fixtures share one list, one port and one player per test, so a test that plays twice clears
 * the port's log in between. Play uses a view where one model unit is one pixel, which lets the
 * expected strings carry model coordinates directly.
 */
#include "model/drawables/shapes/shape.h"
#include "model/pictures/vector/vf_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "model/document/containers/containers.h"
#include "model/base/draw/tool.h"
#include "model/base/model_context.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/place_object.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/resource_table.h"
#include "storage/bin_arch.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/model/pictures/vector/vector_list_types.h"

namespace {

// A port that turns what the player draws back into recorder calls, so a played list can be
// compared with the list it came from. It also logs the path calls.
class ReRecordingPort final : public RecordingPort {
 public:
  ReRecordingPort() { out.BeginRecording(); }

  int BeginPath(int fill) override {
    log.push_back(fill != 0 ? "BeginFill" : "BeginStroke");
    // A new path drops the collected points but leaves a held fill alone, because StrokePath still
    // has to compare that fill with the outline that follows it.
    m_current.clear();
    return 1;
  }
  void PathMoveTo(int x, int y) override { m_current.push_back({POINT{x, y}}); }
  void PathLineTo(int x, int y) override {
    // A line without a preceding PathMoveTo has no subpath to join and is dropped.
    if (!m_current.empty()) m_current.back().push_back(POINT{x, y});
  }
  CKVBrush* SelectBrushAt(CKVBrush* brush, int x, int y) override {
    log.push_back("BrushAt " + std::to_string(x) + "," + std::to_string(y));
    return RecordingPort::SelectBrushAt(brush, x, y);
  }
  // The fill is held back rather than recorded at once: whether it belongs to a fill-only geometry
  // or to one that is also outlined shows only when the next path is stroked. An earlier fill
  // still waiting goes out first, which keeps the drawing order.
  void FillPathWithBrush() override {
    log.push_back("Fill " + std::to_string(m_current.size()));
    FlushPendingFill();
    // Points and brush are copied, since m_current is cleared by the next BeginPath and the
    // selected brush may have changed by the time the fill is emitted.
    m_pendingFill = Pending{m_current, *m_brush};
  }
  void StrokePath() override {
    log.push_back("Stroke " + std::to_string(m_current.size()));
    // An outline over exactly the held points is the second half of one geometry, so both become a
    // single Emit with fill 1 and stroke 1. With different points the held fill goes out alone
    // first, then the outline with fill 0.
    const bool filled = m_pendingFill.has_value() && SameSubpaths(m_pendingFill->subpaths);
    if (!filled) FlushPendingFill();
    // The brush has to be set before the reset below destroys it, and before Emit, so that the
    // geometry is recorded with it.
    if (filled) SetBrush(m_pendingFill->brush);
    m_pendingFill.reset();
    out.SetPenColor(m_pen->GetColor());
    out.SetPenWeight(m_pen->GetWeight());
    out.SetPenPattern(m_pen->GetPattern());
    Emit(m_current, filled ? 1 : 0, 1);
  }
  void TextOut(int x, int y, const char16_t* text, int count) override {
    FlushPendingFill();
    VF_FONT font;
    // Converts whole pixels at 254 per inch back to points. The 36 point font of the round trip is
    // 36 * 254 / 72 = 127 pixels and returns as exactly 36; a 10 point font, logged as 35 pixels,
    // would return as 9.921 and not match.
    font.size = std::round(m_font->size * 72.0 / 254.0 * 1000) / 1000;
    font.face = m_font->faceName;
    font.color = RgbRecordColor(m_font->color);
    font.angle = m_font->angle;
    font.style = m_font->style;
    font.charSet = m_font->charSet;
    font.position = m_font->scriptPosition;
    auto record = std::make_unique<VF_TEXT>();
    record->position = {static_cast<double>(x), static_cast<double>(y)};
    // The length comes from count, so the text need not end in a zero.
    record->text.assign(text, static_cast<size_t>(count));
    out.DrawText(font, std::move(record));
    log.push_back("Text " + std::to_string(m_font->size));
  }
  void FillPolygon(const POINT* points, int count) override {
    // Logs the third point, which for a four-point box is the corner opposite the first. It needs
    // a count of at least 3.
    log.push_back("Greek " + Hex(m_brush->GetPatternColor().GetWord()) + " " +
                  std::to_string(count) + " " + Pt(points[2]));
  }
  bool DrawDib(const RECT& destination, const RECT& visible, const int* width, const int*,
               const short* stride, const BYTE*, const bool*, const bool*) override {
    log.push_back("Dib " + Box(destination) + " " + Box(visible) + " " + std::to_string(*width) +
                  " " + std::to_string(*stride));
    return true;
  }
  bool DrawRasterImage(const KV_DPOINT[4], const RECT&, const double*, const int*, const int*,
                       const short*, const BYTE*, const float* angle, const bool*,
                       const bool*) override {
    // The angle is logged in hundredths, so 0.5 becomes 50 and small float errors don't reach the
    // string.
    log.push_back("Rotated " + std::to_string(static_cast<int>(std::lround(*angle * 100))));
    return true;
  }

  // Call this after playing and before reading out: a fill that no stroke followed would otherwise
  // be missing, and the recording would still be open.
  void Finish() {
    FlushPendingFill();
    out.EndRecording();
  }

  CKVVectorFormat out{1.0};
  std::vector<std::string> log;

 private:
  using Subpaths = std::vector<std::vector<POINT>>;
  // A fill waiting for its outline. It leaves at the next stroke, fill, text or Finish.
  struct Pending {
    Subpaths subpaths;
    CKVBrush brush;
  };
  bool SameSubpaths(const Subpaths& other) const { return other == m_current; }
  void SetBrush(const CKVBrush& brush) {
    out.SetBrushForeColor(brush.GetPatternColor());
    out.SetBrushBackColor(brush.GetFillColor());
    out.SetBrushPattern(brush.GetPattern());
  }
  void FlushPendingFill() {
    if (!m_pendingFill.has_value()) return;
    SetBrush(m_pendingFill->brush);
    Emit(m_pendingFill->subpaths, 1, 0);
    m_pendingFill.reset();
  }
  // Ends a geometry per subpath, so a path that gathered two figures comes back as two geometries.
  // points[0] exists because PathMoveTo starts a subpath with its first point.
  void Emit(const Subpaths& subpaths, uint8_t fill, uint8_t stroke) {
    for (const std::vector<POINT>& points : subpaths) {
      out.MoveTo(KV_DPOINT{static_cast<double>(points[0].x), static_cast<double>(points[0].y)});
      for (size_t i = 1; i < points.size(); ++i) {
        out.LineTo(KV_DPOINT{static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
      }
      out.EndGeometry(fill, stroke, false);
    }
  }

  Subpaths m_current;
  std::optional<Pending> m_pendingFill;
};

// Returns the bytes a record writes of itself, which lets records of any type be compared without
// knowing their fields. A field that Serialize leaves out is not compared.
std::vector<uint8_t> StoredRecord(VF_RECORD& record) {
  CKVBinArch store;
  EXPECT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  record.Serialize(store);
  const uint8_t* block = nullptr;
  int64_t size = 0;
  store.GetMemoryBuffer(&block, &size);
  // Copied before Close, because block points into the archive's own memory.
  std::vector<uint8_t> bytes(block, block + size);
  store.Close();
  return bytes;
}

void ExpectSameRecords(const CKVVectorFormat& a, const CKVVectorFormat& b) {
  // Stops here when the types differ, so the loop can index b with a's count and compares records
  // of the same type.
  ASSERT_EQ(RecordTypesOf(a), RecordTypesOf(b));
  for (size_t i = 0; i < a.GetCount(); ++i) {
    EXPECT_EQ(StoredRecord(const_cast<VF_RECORD&>(a.At(i))),
              StoredRecord(const_cast<VF_RECORD&>(b.At(i))))
        << "record " << i << " type " << a.At(i).GetType();
  }
}

struct PlayerFixture : ::testing::Test {
  PlayerFixture() { list.m_size = {1000, 1000}; }
  // The greeking limit is shared by the whole process, and one test raises it to 10; without this
  // line later tests would draw blocks instead of text.
  ~PlayerFixture() override { ModelContext().greekPoints = 4; }
  // Draws the list without a target: one model unit is one pixel.
  bool Play() {
    // 254 pixels per inch make a pixel a tenth of a millimetre, which is the model unit.
    CKVTool view(254, 254, &port);
    view.SetVisibleArea(RECT{0, 0, 1000, 1000}, true);
    return player.DrawList(view, &list);
  }
  std::unique_ptr<VF_TEXT> Text(double x, double y, const char16_t* text) {
    auto record = std::make_unique<VF_TEXT>();
    record->position = {x, y};
    record->text = text;
    return record;
  }

  CKVVectorFormat list{1.0};
  ReRecordingPort port;
  CKVVFDraw player{nullptr};
};

TEST_F(PlayerFixture, RecordPlayAndRecordAgainGivesTheSameRecords) {
  list.BeginRecording();
  list.SetPenColor(KV_COLOR(0x100000FF));
  list.SetPenWeight(2);
  list.MoveTo(KV_DPOINT{0, 0});
  list.LineTo(KV_DPOINT{100, 0});
  list.LineTo(KV_DPOINT{100, 50});
  list.EndGeometry(0, 1, false);
  list.MoveTo(KV_DPOINT{10, 10});
  list.LineTo(KV_DPOINT{20, 20});
  list.EndGeometry(0, 1, false);
  list.SetBrushBackColor(KV_COLOR(0x1000FF00));
  list.SetBrushForeColor(KV_COLOR(0x10FF0000));
  list.MoveTo(KV_DPOINT{200, 200});
  list.LineTo(KV_DPOINT{300, 200});
  list.LineTo(KV_DPOINT{300, 300});
  // The port sees this triangle as a fill and then an outline over the same points, and has to
  // join them again to get one geometry back.
  list.CloseGeometry(1, 1);
  VF_FONT font;
  font.size = 36;
  font.face = u"Liberation Sans";
  font.color = KV_COLOR(0x10123456);
  font.style = 3;
  list.DrawText(font, Text(40, 60, u"Wirelattice"));
  // Shares the font of the text above, so no second VF_FONT is recorded. The port hands over a
  // full font for both texts, and the copy must leave out the repeated one too.
  list.DrawText(font, Text(40, 160, u"again"));
  list.SetPenPattern(3);
  list.MoveTo(KV_DPOINT{5, 5});
  // No EndGeometry follows. EndRecording finishes this figure, while the copy finishes its own
  // through Emit, and both ways must give the same records.
  list.LineTo(KV_DPOINT{6, 600});
  list.EndRecording();

  ASSERT_TRUE(Play());
  port.Finish();
  ExpectSameRecords(list, port.out);
}

TEST_F(PlayerFixture, GeometriesWithoutPenOrBrushDrawNothing) {
  list.Append<VF_SBEGIN>();
  // Asks for an outline, but no VF_PEN came before it. The player then makes no path call and
  // still reports success.
  list.Append<VF_GBEGIN>().stroke = 1;
  list.Append<VF_GSTART>();
  list.Append<VF_LINE>().point = {5, 5};
  list.Append<VF_GEND>();
  list.Append<VF_SEND>();
  EXPECT_TRUE(Play());
  EXPECT_TRUE(port.log.empty());
}

TEST_F(PlayerFixture, FillOnlyGeometriesShareOnePathAndAreNotOutlined) {
  list.Append<VF_SBEGIN>();
  list.Append<VF_PEN>();
  list.Append<VF_BRUSH>();
  for (int i = 0; i < 2; ++i) {
    list.Append<VF_GBEGIN>().fill = 1;
    list.Append<VF_GSTART>().point = {10.0 * i, 0};
    list.Append<VF_LINE>().point = {10.0 * i + 5, 5};
    list.Append<VF_GEND>();
  }
  list.Append<VF_SEND>();
  EXPECT_TRUE(Play());
  // Both figures sit in one filled path. The stroke path is begun as well, but stays empty because
  // neither geometry sets stroke, hence "Stroke 0".
  EXPECT_EQ(port.log, (std::vector<std::string>{"BeginFill", "Fill 2", "BeginStroke", "Stroke 0"}));
}

TEST_F(PlayerFixture, AListWithoutShapesOrPortIsRefused) {
  // The list has no records yet.
  EXPECT_FALSE(Play());
  list.Append<VF_SBEGIN>();
  list.Append<VF_SEND>();
  // The list now holds a shape, so the next refusal comes from the missing port.
  CKVTool noPort(254, 254, nullptr);
  EXPECT_FALSE(player.DrawList(noPort, &list));
  EXPECT_FALSE(player.DrawList(noPort, nullptr));
  EXPECT_FALSE(player.Draw(noPort));  // no link without a table
}

TEST_F(PlayerFixture, SmallTextIsGreekedAndATextWithoutFontKeepsThePreviousOne) {
  list.BeginRecording();
  VF_FONT font;
  font.size = 10;  // 35 pixels
  font.color = KV_COLOR(0x100000FF);
  list.DrawText(font, Text(0, 0, u"big"));
  list.DrawText(font, Text(0, 100, u"again"));  // recorded without a VF_FONT
  list.EndRecording();
  ASSERT_TRUE(Play());
  // 10 points are 35.28 pixels, far above a limit of 4 points, which is about 14.1 pixels.
  EXPECT_EQ(port.log, (std::vector<std::string>{"Text 35", "Text 35"}));

  port.log.clear();
  ModelContext().greekPoints = 10;  // the limit is 35.3 pixels now
  ASSERT_TRUE(Play());
  ASSERT_EQ(port.log.size(), 2u);
  // The font is 35 whole pixels, just under the limit of 35.28, so a box in the font's colour
  // replaces the text.
  EXPECT_EQ(port.log[0], "Greek 100000FF 4 0,0");  // the text extent of this port is empty
}

TEST_F(PlayerFixture, AClipHoldsForLaterShapesOfTheCallOnly) {
  list.Append<VF_SBEGIN>();
  VF_CLIP& clip = list.Append<VF_CLIP>();
  clip.mode = kRgnCopy;
  // Counts rectangles, while rects holds two corners for each: 2 rectangles, 4 points.
  clip.count = 2;
  clip.rects = {{10, 10}, {20, 20}, {15, 15}, {40, 30}};
  list.Append<VF_SEND>();
  const RECT before = port.clip;
  ASSERT_TRUE(Play());
  ASSERT_GE(port.calls.size(), 2u);
  EXPECT_EQ(port.calls[0], "Clip 5 region");
  EXPECT_EQ(port.clip, before);  // the saved box is back after the call
}

TEST_F(PlayerFixture, RastersDrawUnlessTheirPixelsAreMissing) {
  list.Append<VF_SBEGIN>();
  VF_RASTER& raster = list.Append<VF_RASTER>();
  raster.bottomRight = {40, 20};
  raster.width = 2;
  raster.height = 2;
  raster.pixels = {1, 2, 3, 4};
  list.Append<VF_SEND>();
  ASSERT_TRUE(Play());
  // Two pixels across at 4 bytes each give the stride of 8.
  EXPECT_EQ(port.log, (std::vector<std::string>{"Dib 0,0,40,20 0,0,40,20 2 8"}));

  port.log.clear();
  // Append returned a reference to the stored record, so this changes the list that is played
  // again. 2 by 2 needs 4 pixels and 3 are left: the raster is skipped, yet the play succeeds.
  raster.pixels.pop_back();  // damaged: a pixel short
  ASSERT_TRUE(Play());
  EXPECT_TRUE(port.log.empty());
}

struct TargetFixture : public PlayerFixture {
  TargetFixture() {
    auto shape = std::make_unique<CKVShape>(&page);
    CKVPlaceObject::Placement placement;
    placement.pinX = 13;
    placement.pinY = 7;
    placement.width = 100;
    placement.height = 50;
    shape->SetPlacementDirect(placement);
    // Taken before the move; the page holds the shape from then on.
    target = shape.get();
    page.AppendPaint(std::move(shape));
    player.SetTarget(target);
    // A 10 by 10 list on a 100 by 50 shape is stretched 10 times across and 5 times down.
    list.m_size = {10, 10};
  }
  bool PlayOnTarget() {
    CKVTool view(254, 254, &port);
    view.SetVisibleArea(RECT{0, 0, 1000, 1000}, true);
    return player.DrawList(view, &list);
  }
  CKVPage page;
  CKVShape* target = nullptr;
};

TEST_F(TargetFixture, PatternBrushesAlignToTheObjectsDeviceOrigin) {
  list.Append<VF_SBEGIN>();
  list.Append<VF_BRUSH>().pattern = 2;
  list.Append<VF_GBEGIN>().fill = 1;
  list.Append<VF_GSTART>();
  list.Append<VF_LINE>().point = {10, 10};
  list.Append<VF_GEND>();
  list.Append<VF_SEND>();
  ASSERT_TRUE(PlayOnTarget());
  ASSERT_FALSE(port.log.empty());
  // The shape's corner is at 13,7 and the brush pattern repeats after 8 pixels: 13 mod 8 is 5 and
  // 7 mod 8 is 7.
  EXPECT_EQ(port.log[1], "BrushAt 5,7");
}

TEST_F(TargetFixture, RastersOnARotatedTargetDrawTurned) {
  list.Append<VF_SBEGIN>();
  VF_RASTER& raster = list.Append<VF_RASTER>();
  raster.bottomRight = {10, 10};
  raster.width = 1;
  raster.height = 1;
  raster.pixels = {0x00FF0000};
  list.Append<VF_SEND>();
  ASSERT_TRUE(PlayOnTarget());
  // The raster covers the whole list, so it fills the shape's box: 13 + 100 = 113 and 7 + 50 = 57.
  EXPECT_EQ(port.log, (std::vector<std::string>{"Dib 13,7,113,57 13,7,113,57 1 4"}));

  port.log.clear();
  CKVPlaceObject::Placement turned;
  turned.pinX = 500;
  turned.pinY = 500;
  turned.width = 100;
  turned.height = 50;
  turned.angle = 0.5;
  // The player keeps the same target and picks up the new placement at the next play; the angle
  // moves the raster from DrawDib to DrawRasterImage.
  target->SetPlacementDirect(turned);
  ASSERT_TRUE(PlayOnTarget());
  EXPECT_EQ(port.log, (std::vector<std::string>{"Rotated 50"}));
}

// Counts the device strokes a dashed line makes, and those that land in sight.
class DashCountingPort final : public RecordingPort {
 public:
  void DeviceMoveTo(int x, int y) override { Count(x, y); }
  void DeviceLineTo(int x, int y) override {
    Count(x, y);
    // Counts a line by its end point, so a dash that ends outside the clip box is left out even if
    // it crosses it.
    if (InSight(x, y)) ++dashesInSight;
  }
  bool InSight(int x, int y) const {
    return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
  }
  // Moves and lines both count, so a dash drawn as one move and one line adds 2.
  void Count(int, int) { ++deviceCalls; }
  int64_t deviceCalls = 0;
  int64_t dashesInSight = 0;
};

TEST(VectorPlayerArcs, AHugeDashedArcPlaysInStepsBoundedByWhatIsInSight) {
  // A dashed circle of radius 1e8 that starts in the middle of the 1000 x 1000 view: its chords
  // are millions of pixels long, and dashing them all would take tens of millions of steps.
  CKVVectorFormat list(1.0);
  list.m_size = {1000, 1000};
  list.Append<VF_SBEGIN>();
  VF_PEN& pen = list.Append<VF_PEN>();
  pen.pattern = 3;
  list.Append<VF_GBEGIN>().stroke = 1;
  list.Append<VF_GSTART>().point = {500, 500};
  VF_ARC& arc = list.Append<VF_ARC>();
  // The box puts the centre at x = 500 - 1e8, so the circle's rightmost point is 500,500, where
  // the path starts.
  arc.topLeft = {500 - 2e8, 500 - 1e8};
  arc.bottomRight = {500, 500 + 1e8};
  arc.endAngle = -2 * KV_PI;
  list.Append<VF_GEND>();
  list.Append<VF_SEND>();

  DashCountingPort port;
  CKVTool view(254, 254, &port);
  view.SetVisibleArea(RECT{0, 0, 1000, 1000}, true);
  CKVVFDraw player(nullptr);
  ASSERT_TRUE(player.DrawList(view, &list));
  // The circle is about 6.3e8 pixels around, so a walk along its full length could not stay below
  // this bound.
  EXPECT_LT(port.deviceCalls, 20000);
  // The part in sight is still dashed.
  EXPECT_GT(port.dashesInSight, 10);
}

TEST(VectorPlayerLink, PlaysTheBoundListAndSkipsAnEmptyTarget) {
  // The uuid settings are shared by the process; the reset at the end undoes this.
  UuidContext().folder = std::filesystem::temp_directory_path().string();
  CKVResourceTable table;
  auto data = std::make_unique<CKVResDataVF>();
  auto shapes = std::make_unique<CKVVectorFormat>(1.0);
  shapes->m_size = {10, 10};
  shapes->Append<VF_SBEGIN>();
  shapes->Append<VF_SEND>();
  data->SetList(std::move(shapes));
  const int32_t handle = table.Add(std::move(data));
  CKVVFDraw player(&table);
  ReRecordingPort port;
  CKVTool view(254, 254, &port);
  EXPECT_FALSE(player.Draw(view));  // not bound yet
  ASSERT_TRUE(player.GetVectorLink()->BindByHandle(handle));
  EXPECT_TRUE(player.Draw(view));
  CKVPage page;
  auto flat = std::make_unique<CKVShape>(&page);
  // SetTarget gets a bare pointer, so flat has to outlive the Draw below. A target without size is
  // no failure: Draw still returns true.
  player.SetTarget(flat.get());  // width and height 0
  EXPECT_TRUE(player.Draw(view));
  ResetUuidContext();
}

}  // namespace
