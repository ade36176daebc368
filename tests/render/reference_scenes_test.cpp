// A few scenes drawn through the Qt port. Each is checked three times: pixels probed at places that
// follow from the scene's own geometry (inside, outside, on an edge, where a shadow falls or
// must not), each colour the scene asks for found where the scene puts it (fills in their shape,
// outlines on its edges, text in its text box), and the whole picture against the reference
// beside this file (scenes/<name>.png), within a tolerance for antialiasing and font hinting. Run the test with KV_WRITE_SCENES=1 to
// write the pictures anew after a deliberate change of the drawing; a scene whose probes fail is
// not written.
#include <gtest/gtest.h>

#include <QImage>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "model/text/text_rows.h"
#include "render/ports/gdiplus_dc.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"

namespace {

constexpr int kSceneWidth = 240;
constexpr int kSceneHeight = 180;

// The scenes draw one model unit a pixel, page coordinates running right and down, so the
// probes below are page points.
constexpr uint32_t kSceneWhite = 0xFFFFFF;
constexpr uint32_t kSceneBlack = 0x000000;
// Every scene's document casts shadows this far right and down.
constexpr double kSceneShadowOffset = 20;

// Colours as the model stores them: 0x00BBGGRR.
constexpr uint32_t kSceneBoxFill = 0x60C0F0;
constexpr uint32_t kBoxLine = 0x202080;
constexpr uint32_t kBoxShadow = 0x909090;
constexpr uint32_t kPolygonFill = 0x40B040;
constexpr uint32_t kLineColor = 0xC02020;
constexpr uint32_t kTurnedFill = 0xF0E060;

// The dashed box: its rectangle.
constexpr int kBoxLeft = 30, kBoxTop = 25, kBoxRight = 170, kBoxBottom = 115;
constexpr KV_DPOINT kBoxMiddle{(kBoxLeft + kBoxRight) / 2.0, (kBoxTop + kBoxBottom) / 2.0};
// The polygon's pin and its size (the local pin is the middle), and its corners in local units.
constexpr KV_DPOINT kPolygonPin{110, 80};
constexpr double kPolygonWidth = 160, kPolygonHeight = 120;
constexpr KV_DPOINT kPolygonCorners[] = {{0, 120}, {40, 0}, {160, 20}, {120, 120}};
// The line's two ends.
constexpr KV_DPOINT kLineBegin{30, 130}, kLineEnd{190, 30};
// The turned shape: its middle, half its size, and its angle.
constexpr KV_DPOINT kTurnedMiddle{120, 90};
constexpr double kTurnedHalfWidth = 100, kTurnedHalfHeight = 30, kTurnedAngle = 0.4;
// Half the room the one line of text takes in the turned shape's frame, with a few units for
// hinting: the word in Liberation Sans at the default size is about 158 by 26 units.
constexpr double kTurnedTextHalfWidth = 84, kTurnedTextHalfHeight = 16;

// One probed pixel: what the place is, where it is and the colour it must have.
struct ScenePixelProbe {
  const char* what;
  KV_DPOINT at;
  uint32_t color;
};

// The pixels of one colour in a scene: where their outer edges must be (page points, within
// kInkEdgeSlack; an empty rectangle is not checked), where every one of them must lie, and how
// many there must at least be.
struct SceneInk {
  const char* what;
  uint32_t color;
  QRectF edges;
  std::function<bool(KV_DPOINT)> within;
  int atLeast = 1;
};

// One scene: what it is called, how its shapes are made on the page, where it is probed and
// where its colours must stand.
struct ReferenceScene {
  const char* name;
  std::function<void(CKVDocument&, CKVPage&)> build;
  std::vector<ScenePixelProbe> probes;
  std::vector<SceneInk> inks;
};

// A rectangle from its edges.
QRectF Edges(double left, double top, double right, double bottom) {
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Whether a point lies in the convex polygon (corners in either turn) or within `slack` of it.
bool InConvexPolygon(KV_DPOINT p, const std::vector<KV_DPOINT>& corners, double slack) {
  double area = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const KV_DPOINT a = corners[i], b = corners[(i + 1) % corners.size()];
    area += a.x * b.y - b.x * a.y;
  }
  const double turn = area >= 0 ? 1 : -1;
  for (size_t i = 0; i < corners.size(); ++i) {
    const KV_DPOINT a = corners[i], b = corners[(i + 1) % corners.size()];
    const double side = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
    if (side * turn < -slack) return false;
  }
  return true;
}

// Whether a point lies in the rectangle grown by `slack` on every side.
bool InRect(KV_DPOINT p, const QRectF& rect, double slack) {
  return p.x >= rect.left() - slack && p.x <= rect.right() + slack && p.y >= rect.top() - slack &&
         p.y <= rect.bottom() + slack;
}

constexpr double kInkEdgeSlack = 2.5;

KV_DPOINT PolygonPagePoint(KV_DPOINT local) {
  return {kPolygonPin.x - kPolygonWidth / 2 + local.x, kPolygonPin.y - kPolygonHeight / 2 + local.y};
}

// A point of the line, `along` units from its beginning towards its end and `aside` units to
// its side.
KV_DPOINT LinePoint(double along, double aside) {
  const double dx = kLineEnd.x - kLineBegin.x, dy = kLineEnd.y - kLineBegin.y;
  const double length = std::hypot(dx, dy);
  return {kLineBegin.x + (dx * along - dy * aside) / length, kLineBegin.y + (dy * along + dx * aside) / length};
}

// A point of the turned shape given in its own frame (from its middle, before the turn).
KV_DPOINT TurnedPoint(double x, double y) {
  const double c = std::cos(kTurnedAngle), s = std::sin(kTurnedAngle);
  return {kTurnedMiddle.x + x * c - y * s, kTurnedMiddle.y + x * s + y * c};
}

// A page point in the turned shape's own frame (from its middle, before the turn).
KV_DPOINT UnturnedPoint(KV_DPOINT p) {
  const double c = std::cos(kTurnedAngle), s = std::sin(kTurnedAngle);
  const double dx = p.x - kTurnedMiddle.x, dy = p.y - kTurnedMiddle.y;
  return {dx * c + dy * s, -dx * s + dy * c};
}

std::vector<KV_DPOINT> PolygonPageCorners() {
  std::vector<KV_DPOINT> corners;
  for (KV_DPOINT corner : kPolygonCorners) corners.push_back(PolygonPagePoint(corner));
  return corners;
}

// How far a page point is from the line between its two ends.
double LineDistance(KV_DPOINT p) {
  const double dx = kLineEnd.x - kLineBegin.x, dy = kLineEnd.y - kLineBegin.y;
  const double along = std::clamp(((p.x - kLineBegin.x) * dx + (p.y - kLineBegin.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (kLineBegin.x + along * dx), p.y - (kLineBegin.y + along * dy));
}

// The ends' heads, drawn large, reach this far from the line.
constexpr double kLineInkReach = 24;

KV_DPOINT Shifted(KV_DPOINT p, double by) { return {p.x + by, p.y + by}; }

CKVShape* AddSceneShape(CKVDocument& document, CKVPage& page, KV_DPOINT pin, double width,
                        double height) {
  std::unique_ptr<CKVShape> owned =
      CKVShape::CreateShapeWithGeometry(&page, document.NewObjectId(), pin, width, height);
  CKVShape* shape = owned.get();
  page.AppendPaint(std::move(owned));
  return shape;
}

const std::vector<ReferenceScene>& AllReferenceScenes() {
  static const std::vector<ReferenceScene> scenes = {
      {"dashed_box_with_shadow",
       [](CKVDocument& document, CKVPage& page) {
         CKVShape* box = AddSceneShape(document, page, kBoxMiddle, kBoxRight - kBoxLeft, kBoxBottom - kBoxTop);
         box->BuildRectangleGeometry(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
         box->GetFillPart().SetPattern(1);
         box->GetFillPart().SetFillColorRGB(kSceneBoxFill);
         box->GetLinePart().SetPattern(2);
         box->GetLinePart().SetWeight(6);
         box->GetLinePart().SetColorRGB(kBoxLine);
         box->GetShadowPart().SetPattern(1);
         box->GetShadowPart().SetFillColorRGB(kBoxShadow);
       },
       {{"inside", kBoxMiddle, kSceneBoxFill},
        {"on the left edge, where the dashes start", {kBoxLeft, kBoxMiddle.y}, kBoxLine},
        {"outside, above the shadow", {kBoxRight + kSceneShadowOffset + 10, kBoxTop}, kSceneWhite},
        {"shadow beyond the lower right corner",
         Shifted({kBoxRight, kBoxBottom}, kSceneShadowOffset / 2), kBoxShadow},
        {"below the box, left of where its shadow starts",
         {kBoxLeft + kSceneShadowOffset / 2, kBoxBottom + kSceneShadowOffset / 2}, kSceneWhite}},
       // The outline is six units wide, half of it outside the box; the shadow is the box's with its outline.
       {{"the fill, in the box", kSceneBoxFill, QRectF(),
         [](KV_DPOINT p) { return InRect(p, Edges(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom), 1); },
         (kBoxRight - kBoxLeft - 6) * (kBoxBottom - kBoxTop - 6)},
        {"the dashes, on the outline", kBoxLine, Edges(kBoxLeft - 3, kBoxTop - 3, kBoxRight + 3, kBoxBottom + 3),
         [](KV_DPOINT p) {
           return InRect(p, Edges(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom), 4) &&
                  !InRect(p, Edges(kBoxLeft + 4, kBoxTop + 4, kBoxRight - 4, kBoxBottom - 4), 0);
         },
         200},
        {"the shadow, the box moved by the offset", kBoxShadow,
         Edges(kBoxLeft + kSceneShadowOffset - 3, kBoxTop + kSceneShadowOffset - 3, kBoxRight + kSceneShadowOffset + 3,
               kBoxBottom + kSceneShadowOffset + 3),
         [](KV_DPOINT p) {
           return InRect(p, Edges(kBoxLeft + kSceneShadowOffset, kBoxTop + kSceneShadowOffset,
                                  kBoxRight + kSceneShadowOffset, kBoxBottom + kSceneShadowOffset), 4);
         },
         500}}},
      {"rounded_polygon",
       [](CKVDocument& document, CKVPage& page) {
         CKVShape* polygon = AddSceneShape(document, page, kPolygonPin, kPolygonWidth, kPolygonHeight);
         polygon->PathMoveTo(kPolygonCorners[0].x, kPolygonCorners[0].y);
         for (KV_DPOINT corner : {kPolygonCorners[1], kPolygonCorners[2], kPolygonCorners[3], kPolygonCorners[0]}) {
           polygon->PathLineTo(corner.x, corner.y);
         }
         polygon->GetGeometry(0)->FlattenAll();
         polygon->SetCornersRounding(nullptr, 25);
         polygon->RecomputeGeometry();
         polygon->GetFillPart().SetPattern(1);
         polygon->GetFillPart().SetFillColorRGB(kPolygonFill);
         polygon->GetLinePart().SetWeight(3);
       },
       {{"inside", PolygonPagePoint({80, 60}), kPolygonFill},
        {"on the middle of the bottom edge", PolygonPagePoint({60, 120}), kSceneBlack},
        {"outside, left of the slanted edge", PolygonPagePoint({5, 30}), kSceneWhite},
        {"outside, above the top edge", PolygonPagePoint({100, 2}), kSceneWhite},
        // A few units inside the sharp corner at (160, 20): the rounding has cut it away.
        {"inside the sharp corner, outside the rounded one", PolygonPagePoint({157, 21.5}), kSceneWhite},
        // Inside the polygon moved by the shadow offset, outside the polygon itself.
        {"no shadow below the bottom edge", PolygonPagePoint({100, 120 + kSceneShadowOffset * 3 / 4}), kSceneWhite}},
       // The rounding only takes from the corners, so the straight bottom edge stays where it is.
       {{"the fill, in the polygon", kPolygonFill, QRectF(),
         [](KV_DPOINT p) { return InConvexPolygon(p, PolygonPageCorners(), 1); }, 10000},
        {"the outline, on the polygon's edges", kSceneBlack, QRectF(),
         [](KV_DPOINT p) { return InConvexPolygon(p, PolygonPageCorners(), 3); }, 200}}},
      {"line_with_two_ends",
       [](CKVDocument& document, CKVPage& page) {
         CKVShape* line = AddSceneShape(document, page, {110, 80}, 160, 100);
         line->BuildLineGeometry(kLineBegin, kLineEnd);
         line->SetLineBegin(nullptr, 4);
         line->SetLineEnd(nullptr, 13);
         line->SetLineEndsSize(nullptr, 2);
         line->GetLinePart().SetWeight(3);
         line->GetLinePart().SetColorRGB(kLineColor);
       },
       {{"on the middle of the line", LinePoint(94, 0), kLineColor},
        {"inside the arrow head, beside the line", LinePoint(30, 4), kLineColor},
        {"beside the line, past the head", LinePoint(94, 8), kSceneWhite},
        {"outside, below the end", {kLineEnd.x, kLineBegin.y}, kSceneWhite},
        {"no shadow below the middle", Shifted(LinePoint(94, 0), kSceneShadowOffset), kSceneWhite}},
       {{"the line and its ends, along the line", kLineColor, QRectF(),
         [](KV_DPOINT p) { return LineDistance(p) <= kLineInkReach; }, 300}}},
      {"text_in_turned_shape",
       [](CKVDocument& document, CKVPage& page) {
         CKVShape* shape = AddSceneShape(document, page, kTurnedMiddle, 2 * kTurnedHalfWidth, 2 * kTurnedHalfHeight);
         shape->BuildRectangleGeometry(kTurnedMiddle.x - kTurnedHalfWidth, kTurnedMiddle.y - kTurnedHalfHeight,
                                       kTurnedMiddle.x + kTurnedHalfWidth, kTurnedMiddle.y + kTurnedHalfHeight);
         shape->GetFillPart().SetPattern(1);
         shape->GetFillPart().SetFillColorRGB(kTurnedFill);
         const std::u16string text = u"Wirelattice";
         shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
         // A face the install step provides, so the glyphs do not depend on what else the
         // machine has installed.
         const int32_t face = document.GetIndexDecoder().FindOrAddFace(u"Liberation Sans");
         shape->GetTextBlock()->GetCharacterRow(0)->SetFaceIndex(face);
         shape->GetAngleCell().SetDouble(kTurnedAngle);
         shape->UpdateLocalFrame();
       },
       // Away from the text, which stands in the middle.
       {{"inside, near the left end", TurnedPoint(-kTurnedHalfWidth + 8, kTurnedHalfHeight - 6), kTurnedFill},
        {"inside, near the right end", TurnedPoint(kTurnedHalfWidth - 8, -kTurnedHalfHeight + 6), kTurnedFill},
        // In the rectangle before the turn, outside it after.
        {"outside once turned", {kTurnedMiddle.x + 90, kTurnedMiddle.y - 25}, kSceneWhite},
        {"no shadow below the bottom edge", TurnedPoint(0, kTurnedHalfHeight + 8), kSceneWhite}},
       // The glyphs and the outline stand in the text box, which is the shape's turned rectangle,
       // and away from the outline the glyphs keep to one turned line through the box's middle,
       // centred both ways: text drawn unturned would leave that line at its ends, text placed at
       // the top or the left of the box would leave it on that side. The glyphs add to the
       // outline's ink.
       {{"the outline and the text, the text centred on the turned text box's middle line", kSceneBlack, QRectF(),
         [](KV_DPOINT p) {
           const KV_DPOINT local = UnturnedPoint(p);
           const bool inBox =
               std::abs(local.x) <= kTurnedHalfWidth + 2 && std::abs(local.y) <= kTurnedHalfHeight + 2;
           const bool onOutline =
               std::abs(local.x) >= kTurnedHalfWidth - 4 || std::abs(local.y) >= kTurnedHalfHeight - 4;
           return inBox && (onOutline || (std::abs(local.x) <= kTurnedTextHalfWidth &&
                                          std::abs(local.y) <= kTurnedTextHalfHeight));
         },
         850}}},
  };
  return scenes;
}

QImage RenderScene(const ReferenceScene& scene) {
  CKVDocument document;
  document.InitNewDocument();
  document.SetShadowOffset(kSceneShadowOffset, kSceneShadowOffset, false);
  CKVPage& page = *document.GetPageAt(0);
  scene.build(document, page);
  const RECT size{0, 0, kSceneWidth, kSceneHeight};
  CKVBmpDC port(&document, &size);
  port.FillSolidRect(0, 0, kSceneWidth, kSceneHeight, 0xFFFFFF);
  port.ExchangeWidthScale(1.0);
  CKVTool tool(254.0, 254.0, &port);  // one pixel a model unit
  for (const auto& member : page.Children()) {
    if (CKVShape* shape = member->AsShape()) shape->Draw(port, tool);
  }
  QImage image = port.TakeImage().convertToFormat(QImage::Format_RGB32);
  return image;
}

std::filesystem::path ScenePath(const char* name) {
  return std::filesystem::path(__FILE__).parent_path() / "scenes" / (std::string(name) + ".png");
}

// The share of pixels whose channels differ by more than `channelSlack`.
double DifferingShare(const QImage& a, const QImage& b, int channelSlack) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > channelSlack || std::abs(qGreen(p) - qGreen(q)) > channelSlack ||
          std::abs(qBlue(p) - qBlue(q)) > channelSlack) {
        ++differing;
      }
    }
  }
  return static_cast<double>(differing) / (a.width() * a.height());
}

// Whether every probe finds its colour (each channel within a few steps, for the antialiasing
// of nearby edges); each one that does not is a failure of its own.
bool ProbesHold(const QImage& drawn, const std::vector<ScenePixelProbe>& probes) {
  constexpr int kProbeSlack = 24;
  bool hold = true;
  for (const ScenePixelProbe& probe : probes) {
    const int x = static_cast<int>(std::lround(probe.at.x)), y = static_cast<int>(std::lround(probe.at.y));
    const QRgb pixel = drawn.pixel(x, y);
    const int red = static_cast<int>(probe.color & 0xFF), green = static_cast<int>((probe.color >> 8) & 0xFF),
              blue = static_cast<int>((probe.color >> 16) & 0xFF);
    const bool holds = std::abs(qRed(pixel) - red) <= kProbeSlack && std::abs(qGreen(pixel) - green) <= kProbeSlack &&
                       std::abs(qBlue(pixel) - blue) <= kProbeSlack;
    EXPECT_TRUE(holds) << probe.what << " at (" << x << ", " << y << "): drawn " << std::hex << (pixel & 0xFFFFFF)
                       << ", wanted red " << red << " green " << green << " blue " << blue;
    hold = hold && holds;
  }
  return hold;
}

bool NearColor(QRgb pixel, uint32_t color, int slack) {
  return std::abs(qRed(pixel) - static_cast<int>(color & 0xFF)) <= slack &&
         std::abs(qGreen(pixel) - static_cast<int>((color >> 8) & 0xFF)) <= slack &&
         std::abs(qBlue(pixel) - static_cast<int>((color >> 16) & 0xFF)) <= slack;
}

// Whether every ink stands where the scene puts it; each miss is a failure of its own.
bool InksHold(const QImage& drawn, const std::vector<SceneInk>& inks) {
  constexpr int kInkSlack = 24;
  bool hold = true;
  for (const SceneInk& ink : inks) {
    int count = 0, astray = 0;
    KV_DPOINT firstAstray{};
    QRectF bounds;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        if (!NearColor(drawn.pixel(x, y), ink.color, kInkSlack)) continue;
        ++count;
        bounds |= QRectF(x, y, 1, 1);
        const KV_DPOINT centre{x + 0.5, y + 0.5};
        if (ink.within && !ink.within(centre) && astray++ == 0) firstAstray = centre;
      }
    }
    bool holds = count >= ink.atLeast && astray == 0;
    EXPECT_GE(count, ink.atLeast) << ink.what << ": too few pixels";
    EXPECT_EQ(astray, 0) << ink.what << ": pixels out of place, the first at (" << firstAstray.x << ", "
                         << firstAstray.y << ")";
    if (!ink.edges.isEmpty()) {
      const bool edges = std::abs(bounds.left() - ink.edges.left()) <= kInkEdgeSlack &&
                         std::abs(bounds.top() - ink.edges.top()) <= kInkEdgeSlack &&
                         std::abs(bounds.right() - ink.edges.right()) <= kInkEdgeSlack &&
                         std::abs(bounds.bottom() - ink.edges.bottom()) <= kInkEdgeSlack;
      EXPECT_TRUE(edges) << ink.what << ": edges at left " << bounds.left() << " top " << bounds.top() << " right "
                         << bounds.right() << " bottom " << bounds.bottom() << ", wanted " << ink.edges.left() << " "
                         << ink.edges.top() << " " << ink.edges.right() << " " << ink.edges.bottom();
      holds = holds && edges;
    }
    hold = hold && holds;
  }
  return hold;
}

class ReferenceScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    InstallDrawingPorts();
    TheFontMetricsCache().Forget();
  }
  void TearDown() override {
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }
};

}  // namespace

TEST_F(ReferenceScenesTest, DrawLikeTheirPictures) {
  const char* write = std::getenv("KV_WRITE_SCENES");
  for (const ReferenceScene& scene : AllReferenceScenes()) {
    SCOPED_TRACE(scene.name);
    const QImage drawn = RenderScene(scene);
    const bool probesHold = ProbesHold(drawn, scene.probes) && InksHold(drawn, scene.inks);
    const std::filesystem::path path = ScenePath(scene.name);
    if (write != nullptr && std::string(write) == "1") {
      if (!probesHold) continue;  // a drawing that misses its probes is not a reference
      std::filesystem::create_directories(path.parent_path());
      ASSERT_TRUE(drawn.save(QString::fromStdString(path.string()), "PNG"));
      continue;
    }
    QImage reference(QString::fromStdString(path.string()));
    ASSERT_FALSE(reference.isNull()) << path;
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), drawn.size());
    // Antialiased edges and glyphs may shift by a shade; a misplaced part moves many pixels.
    EXPECT_LT(DifferingShare(drawn, reference, 40), 0.01);
    // The scene is not blank, so the comparison means something.
    QImage blank(drawn.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(DifferingShare(drawn, blank, 40), 0.02);
  }
}
