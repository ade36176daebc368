// A vector picture played into the writer group by group: all fills (colour, then hatch) under
// all outlines, raster groups as images. Clipped groups are left out, as clipping is not
// exported; texts wait until texts are exported.
#include <cmath>
#include <numbers>
#include <vector>

#include "formats/pdf/dash_pattern.h"
#include "formats/pdf/export_color.h"
#include "formats/pdf/export_device.h"
#include "formats/pdf/path_conversion.h"
#include "formats/pdf/picture_drawing.h"
#include "formats/pdf/raster_record.h"
#include "formats/pdf/resource_keys.h"
#include "formats/pdf/vector_writer.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"

namespace {

// A hatch takes two passes: kPlayFill lays its back colour, then kPlayPattern its lines in the
// fore colour.
enum PlayMode { kPlayStroke = 0, kPlayFill = 1, kPlayPattern = 2 };

// Plays the groups of one picture into the paint that shows it. CountBrushes has to run over the
// whole list before the first PlayGroup, or every gradient brush would resolve to ordinal 0.
class VectorPlayer {
 public:
  VectorPlayer(ExportDevice& device, const CKVVectorFormat& list, CKVPaint& placed, int32_t pictureId)
      : m_device(device), m_writer(*device.writer), m_list(list), m_placed(placed), m_pictureId(pictureId) {
    // Local units of the paint for one unit of the format: a picture 200 wide placed 50 wide gives
    // 0.25.
    m_sx = placed.GetWidthCell().GetDouble() / list.m_size.x;
    m_sy = placed.GetHeightCell().GetDouble() / list.m_size.y;
  }

  // False when the picture's size is zero, as the division then gives infinity or NaN.
  bool Scaled() const { return std::isfinite(m_sx) && std::isfinite(m_sy); }

  void PlayGroup(size_t first, size_t last, PlayMode mode) {
    if (m_list.ShapeHasClip(first, last) || m_list.ShapeHasText(first, last)) return;
    if (m_list.ShapeHasRaster(first, last)) return PlayRaster(first, last);
    PlayFigure(first, last, mode);
  }

  // Gradient brushes are counted over the whole list, as the collection numbered their shadings.
  void CountBrushes(size_t first, size_t last) {
    // last is included, so the caller must not pass an empty list.
    for (size_t i = first; i <= last; ++i) {
      const VF_RECORD& record = m_list.At(i);
      if (record.GetType() == kVFBrush && IsGradient(static_cast<const VF_BRUSH&>(record).pattern))
        m_brushesBefore.push_back(i);
    }
  }

 private:
  static bool IsGradient(int32_t pattern) { return pattern >= 50 && pattern <= 69; }

  // A record point of the format in page model units.
  KV_DPOINT World(KV_DPOINT point) const {
    // Scaled first, since LocalToWorld expects points in the paint's own width and height.
    point.x *= m_sx;
    point.y *= m_sy;
    m_placed.LocalToWorld(point);
    return point;
  }
  void Add(int32_t kind, KV_DPOINT point) {
    const KV_DPOINT world = World(point);
    m_device.path.push_back({kind, world.x, world.y});
  }

  // The arc becomes path points in the format's units and only then goes through World, so uneven
  // scaling and the paint's rotation apply to it as to the lines. The radii are absolute, so
  // swapped corners do no harm; the sweep is start minus end, negative when the end angle is the
  // larger.
  void AddArc(const VF_ARC& arc) {
    std::vector<PathPoint> local;
    const double rx = std::abs(arc.bottomRight.x - arc.topLeft.x) / 2;
    const double ry = std::abs(arc.bottomRight.y - arc.topLeft.y) / 2;
    AppendArcToPath(local, (arc.topLeft.x + arc.bottomRight.x) / 2, (arc.topLeft.y + arc.bottomRight.y) / 2, rx, ry,
                    arc.startAngle, arc.startAngle - arc.endAngle, arc.rotation, nullptr);
    for (const PathPoint& p : local) Add(p.kind, {p.x, p.y});
  }

  // Patterns of 0 or less are hollow, 2 to 38 hatches and 50 to 69 gradients; the others paint
  // solid in the back colour.
  void PlayBrush(size_t index, const VF_BRUSH& brush, PlayMode mode) {
    // Remembered past this record, as a later kVFGBegin in the same group consults it.
    m_hollow = brush.pattern <= 0;
    if (m_hollow) return;
    if (IsGradient(brush.pattern)) {
      // Counts the gradient brushes listed before this one: with gradients at 3, 8 and 12, the
      // brush at 8 gets ordinal 1. The positions ascend, so the count can stop at the first that
      // is not smaller.
      int32_t ordinal = 0;
      while (static_cast<size_t>(ordinal) < m_brushesBefore.size() && m_brushesBefore[ordinal] < index) ++ordinal;
      const int32_t key = m_device.BrushGradientKey(m_pictureId, ordinal);
      for (const GradientEntry& gradient : m_device.gradients)
        if (gradient.key == key) {
          m_writer.SetShading(gradient);
          break;
        }
      return;
    }
    const bool hatch = brush.pattern >= 2 && brush.pattern <= 38;
    // A hatch colours only the inside; the outline takes its colour from the pen.
    if (hatch && mode == kPlayStroke) return;
    const ExportColor c = ToExportColor(hatch && mode == kPlayPattern ? brush.foreColor : brush.backColor,
                                        ExportColorTable(m_device));
    if (hatch && mode == kPlayPattern) m_writer.SetPatternFill(c.c0, c.c1, c.c2, c.c3, c.mode, brush.pattern);
    else m_writer.SetColor(c.c0, c.c1, c.c2, c.c3, c.mode, true);
  }

  void PlayPen(const VF_PEN& pen) {
    std::vector<float> dash;
    DashFor(pen.pattern, pen.weight, dash);
    // Set for each pen, even when the list stays empty, so that one pen's dashes do not carry over
    // to the next.
    m_writer.SetDash(dash);
    // The weight is converted by a fixed factor and not by m_sx or m_sy, so outlines keep their
    // thickness when the picture is placed larger or smaller.
    m_writer.SetLineWidth(static_cast<float>(pen.weight * kLinePointsPerUnit));
    const ExportColor c = ToExportColor(pen.color, ExportColorTable(m_device));
    m_writer.SetColor(c.c0, c.c1, c.c2, c.c3, c.mode, false);
  }

  // State records are written as they come and the path is painted at the group's end, so that
  // no colour is set inside a path.
  void PlayFigure(size_t first, size_t last, PlayMode mode) {
    m_device.SetShadowShift(false);
    // The path buffer belongs to the device and is shared, so points left by other drawing have to
    // go first.
    m_device.path.clear();
    m_hollow = false;
    for (size_t i = first; i <= last; ++i) {
      const VF_RECORD& record = m_list.At(i);
      switch (record.GetType()) {
        case kVFGStart: Add(kPathMove, static_cast<const VF_GSTART&>(record).point); break;
        case kVFLine: Add(kPathLine, static_cast<const VF_LINE&>(record).point); break;
        case kVFSpline: {
          const auto& spline = static_cast<const VF_SPLINE&>(record);
          // Joins the path to the curve's first point; the other three are the two control points
          // and the end that a CurveTo takes.
          Add(kPathLine, spline.points[0]);
          for (int k = 1; k < 4; ++k) Add(kPathCurve, spline.points[k]);
          break;
        }
        case kVFArc: AddArc(static_cast<const VF_ARC&>(record)); break;
        case kVFPen:
          if (mode == kPlayStroke) PlayPen(static_cast<const VF_PEN&>(record));
          break;
        case kVFBrush: PlayBrush(i, static_cast<const VF_BRUSH&>(record), mode); break;
        case kVFGBegin: {
          const auto& begin = static_cast<const VF_GBEGIN&>(record);
          // The outline is left out on its flag alone. The fill is left out only when its flag is
          // 0 and the group's latest brush was hollow, so a visible brush still fills a figure
          // whose flag is 0.
          const bool skip = mode == kPlayStroke ? begin.stroke == 0 : begin.fill == 0 && m_hollow;
          // Stops one record short of kVFGEnd, so that the loop's own step lands on it, and does
          // not run past the group.
          if (skip)
            while (i < last && m_list.At(i + 1).GetType() != kVFGEnd) ++i;
          break;
        }
        default: break;
      }
    }
    // Clearing the buffer writes nothing, so the Stroke or EoFill still follows the path directly
    // in the output.
    EmitPath(m_device);
    m_device.path.clear();
    if (mode == kPlayStroke) m_writer.Stroke();
    else m_writer.EoFill();
  }

  void PlayRaster(size_t first, size_t last) {
    const VF_RASTER* raster = nullptr;
    for (size_t i = first; i <= last && raster == nullptr; ++i)
      if (m_list.At(i).GetType() == kVFRaster) raster = &static_cast<const VF_RASTER&>(m_list.At(i));
    // The key depends on the picture alone; the raster record gives the size, while the pixels
    // come from the device's collected image.
    const int32_t key = VectorPictureImageKey(m_pictureId);
    const ImageEntry* image = nullptr;
    for (const ImageEntry& entry : m_device.images)
      if (entry.key == key) {
        image = &entry;
        break;
      }
    if (raster == nullptr || !RasterRecordIsWhole(*raster) || image == nullptr) return;
    m_device.SetShadowShift(false);
    double width = (raster->bottomRight.x - raster->topLeft.x) * m_sx;
    double height = (raster->bottomRight.y - raster->topLeft.y) * m_sy;
    bool flipX = false, flipY = false;
    m_placed.FlipsToWorld(flipX, flipY);
    // Taken while height is still unsigned, as it is a local position; the flips below turn the
    // signs only of the size handed to DrawImage.
    KV_DPOINT anchor{0, height};
    m_placed.LocalToWorld(anchor);
    if (flipX) width = -width;
    if (flipY) height = -height;
    // An unturned paint gives 2 pi, a full turn, which leaves the image upright just as 0 would.
    const double angle = 2 * std::numbers::pi - m_placed.AngleToWorld(0);
    m_writer.DrawImage(*image, static_cast<float>(m_device.PageX(anchor.x)),
                       static_cast<float>(m_device.PageY(anchor.y)), static_cast<float>(width * m_device.scale),
                       static_cast<float>(height * m_device.scale), static_cast<float>(angle));
  }

  ExportDevice& m_device;
  VectorWriter& m_writer;
  const CKVVectorFormat& m_list;
  CKVPaint& m_placed;
  int32_t m_pictureId;
  double m_sx = 0, m_sy = 0;
  bool m_hollow = false;
  std::vector<size_t> m_brushesBefore;  // positions of the gradient brushes, in list order
};

}  // namespace

void DrawVectorPicture(ExportDevice& device, CKVVFPicture& picture, CKVPaint& placed) {
  CKVResIfcVF* link = picture.GetVectorLink();
  const CKVVectorFormat* list = link != nullptr ? link->GetList() : nullptr;
  // The empty list has to be ruled out here, as GetCount() - 1 below would otherwise not name a
  // record.
  if (device.writer == nullptr || list == nullptr || list->GetCount() == 0) return;
  VectorPlayer player(device, *list, placed, picture.GetId());
  if (!player.Scaled()) return;
  player.CountBrushes(0, list->GetCount() - 1);
  // Collected once because the groups are walked twice, fills first and outlines after.
  std::vector<std::pair<size_t, size_t>> groups;
  size_t first = 0, last = 0;
  for (bool found = list->FindFirstVectorShape(first, last); found; found = list->FindNextVectorShape(first, last))
    groups.emplace_back(first, last);
  // Both fill passes run group by group, so a later group's colour covers an earlier group's
  // hatch. Run as two separate loops, they would put every hatch on top of every colour.
  for (const auto& [from, to] : groups) {
    player.PlayGroup(from, to, kPlayFill);
    player.PlayGroup(from, to, kPlayPattern);
  }
  for (const auto& [from, to] : groups) player.PlayGroup(from, to, kPlayStroke);
}
