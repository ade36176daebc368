/*
 * Plays a list of vector records onto a device context, either stretched over a target object or
 * on its own at scale 1. Draw checks the object's size, and DrawList computes the two scale
 * factors in m_scale and walks the vector shapes as half-open record ranges. PlayShape then picks
 * one player for each range: clip, text, raster or geometry. State records at the head of a range
 * load m_pen, m_brush and the port's text colours before the player reads its own records. A clip
 * shape affects the shapes played after it, so the list order matters, and DrawList puts the
 * port's clip back at the end.
 */
#include "model/pictures/vector/vf_draw.h"

#include <algorithm>
#include <cmath>

#include "model/cells/objects/document_services.h"
#include "model/cells/index_decoder.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/region.h"
#include "model/base/draw/tool.h"
#include "model/base/model_context.h"
#include "model/placed/place_object.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/device_rects.h"
#include "model/pictures/vector/vector_format.h"

namespace {

constexpr uint32_t kRgbWhite = 0x10ffffff;
constexpr int32_t kGreekBrushPattern = 9;

// These four types may stand in any order at the head of a shape. ApplyStateRecords treats
// whatever is not pen, brush or shadow as text colours, so a type added here also needs its own
// case there.
bool IsStateRecord(int32_t type) {
  return type == kVFPen || type == kVFBrush || type == kVFShadow || type == kVFTextColors;
}

// The type check comes before the cast, so a mismatch gives null. The bound is the whole list and
// not the current shape, which is why callers that step through a shape also compare the position
// with its last.
template <typename R>
const R* RecordAs(const CKVVectorFormat& list, size_t position, int32_t type) {
  if (position >= list.GetCount() || list.At(position).GetType() != type) return nullptr;
  return static_cast<const R*>(&list.At(position));
}

// The position of the first record of a type in [first, last), or last.
size_t FindRecord(const CKVVectorFormat& list, size_t first, size_t last, int32_t type) {
  for (size_t i = first; i < last; ++i) {
    if (list.At(i).GetType() == type) return i;
  }
  // Returning last lets a caller treat "not found" as the end of its range.
  return last;
}

POINT Truncated(KV_DPOINT p) { return {SaturateToInt32(p.x), SaturateToInt32(p.y)}; }

}  // namespace

// One font is shared by all players and keeps its values between calls. A text shape without a
// font record is therefore drawn with whatever the text before it left here.
FontSpec& VectorPlayerFont() {
  static FontSpec font;
  return font;
}

CKVVFDraw::CKVVFDraw(CKVResourceTable* table) {
  if (table != nullptr) SetLink(std::make_unique<CKVResIfcVF>(table));
}

CKVVFDraw::~CKVVFDraw() = default;

// The unchecked cast relies on the link being a CKVResIfcVF, the type the constructor installs.
CKVResIfcVF* CKVVFDraw::GetVectorLink() const { return static_cast<CKVResIfcVF*>(GetLink()); }

// Null without a target or a document; the result is handed on to ToRGB as it is. The table
// belongs to the document's index decoder.
const KVColorTable* CKVVFDraw::TargetColors() const {
  CKVDocumentServices* document = m_target != nullptr ? m_target->GetDocument() : nullptr;
  return document != nullptr ? &document->GetIndexDecoder().GetColorTable() : nullptr;
}

// LocalToWorld changes the by-value copy in place. Without a target, local coordinates already
// count as world coordinates.
KV_DPOINT CKVVFDraw::ToWorld(KV_DPOINT local) const {
  if (m_target != nullptr) m_target->LocalToWorld(local);
  return local;
}

bool CKVVFDraw::Draw(CKVTool& view) {
  CKVResIfcVF* link = GetVectorLink();
  if (link == nullptr) return false;
  if (m_target != nullptr) {
    const KV_DPOINT size = view.ModelToDeviceSize(
        {m_target->GetWidthCell().GetDouble(), m_target->GetHeightCell().GetDouble()});
    // An object with no extent on the device counts as drawn, so the result is true. The negated
    // test also catches a NaN size, which a plain <= 0 would let through.
    if (!(size.x > 0) || !(size.y > 0)) return true;
  }
  return DrawList(view, link->GetList());
}

bool CKVVFDraw::DrawList(CKVTool& view, const CKVVectorFormat* list) {
  size_t first = 0;
  size_t last = 0;
  // Leaves before the port is touched, so a false result means that nothing was drawn and no clip
  // was changed.
  if (list == nullptr || view.m_port == nullptr || !list->FindFirstVectorShape(first, last)) {
    return false;
  }
  m_scale[0] = 1.0;
  m_scale[1] = 1.0;
  if (m_target != nullptr) {
    // A list without a size cannot be mapped onto the object: nothing to draw.
    if (!(list->m_size.x > 0) || !(list->m_size.y > 0)) return false;
    // Record coordinates times m_scale give the object's local coordinates: an object 6 wide
    // showing a list 2 wide has a factor of 3, so x = 0.5 lands at 1.5.
    m_scale[0] = m_target->GetWidthCell().GetDouble() / list->m_size.x;
    m_scale[1] = m_target->GetHeightCell().GetDouble() / list->m_size.y;
  }
  CKVMetaDC& port = *view.m_port;
  // Only the clip's bounding box is kept; it is what the port gets back once the last shape has
  // been played.
  RECT saved;
  port.GetClipBox(&saved);
  do {
    PlayShape(port, view, *list, first, last);
  } while (list->FindNextVectorShape(first, last));
  // Needed because PlayClip leaves its region selected for the shapes that follow.
  port.SetClipRect(&saved);
  return true;
}

void CKVVFDraw::PlayShape(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list,
                          Position first, Position last) {
  // The first match wins: a shape holding a clip only sets the clip, and any text, raster or
  // geometry in it is not drawn.
  if (list.ShapeHasClip(first, last)) {
    PlayClip(port, view, list, first, last);
  } else if (list.ShapeHasText(first, last)) {
    PlayText(port, view, list, first, last);
  } else if (list.ShapeHasRaster(first, last)) {
    PlayRaster(port, view, list, first, last);
  } else {
    PlayGeometries(port, view, list, first, last);
  }
}

// Reads the run of state records after the shape's first record and returns the position of the
// first other record, or last. Pen and brush go only into the members, which the caller selects
// itself, while text colours are set on the port at once.
CKVVFDraw::Position CKVVFDraw::ApplyStateRecords(CKVMetaDC& port, const CKVVectorFormat& list,
                                                 Position first, Position last) {
  Position position = first + 1;
  for (; position < last && IsStateRecord(list.At(position).GetType()); ++position) {
    const VF_RECORD& record = list.At(position);
    switch (record.GetType()) {
      case kVFPen: {
        const auto& pen = static_cast<const VF_PEN&>(record);
        m_pen.SetPattern(pen.pattern);
        m_pen.SetWeight(pen.weight);
        m_pen.SetColor(pen.color);
        break;
      }
      case kVFBrush:
      // Both types fill the same m_brush, so when a shape has both, the later record decides.
      case kVFShadow: {
        const auto& brush = static_cast<const VF_BRUSH&>(record);
        m_brush.SetPatternColor(brush.foreColor);
        m_brush.SetFillColor(brush.backColor);
        m_brush.SetPattern(brush.pattern);
        break;
      }
      default: {
        const auto& colors = static_cast<const VF_TEXTCOLORS&>(record);
        port.SetTextColor(colors.foreColor.ToRGB(TargetColors()));
        port.SetBkColor(colors.backColor.ToRGB(TargetColors()));
        break;
      }
    }
  }
  return position;
}

// Goes over the records twice, once for the fill and once for the stroke, because a geometry can
// take part in one and not the other. The fill comes first so that the outline lies on top of it.
void CKVVFDraw::PlayGeometries(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list,
                               Position first, Position last) {
  // Without pen or brush records a vector shape draws no outline or no fill.
  m_pen.SetPattern(0);
  m_brush.SetPattern(0);
  const Position from = ApplyStateRecords(port, list, first, last);
  if (m_brush.GetPattern() != 0 && !m_brush.GetFillColor().IsNone()) {
    CKVPen fillPen;
    fillPen.SetPattern(1);
    fillPen.SetWeight(0);
    fillPen.SetColor(KV_COLOR(KV_COLOR::kRgb));
    // fillPen is a local, so the previous pen has to be selected again before this block ends.
    CKVPen* previousPen = port.SelectPen(&fillPen);
    port.BeginPath(1);
    PlayPass(port, view, list, from, last, true);
    port.EndPath();
    // Pattern brushes line up with the object's device origin.
    const POINT origin = view.ModelToDevicePoint(ToWorld({0.0, 0.0}), true);
    // The offset within an 8 by 8 pattern cell. The mask keeps it in 0 to 7 for negative origins
    // too: 13 gives 5, and -3 also gives 5.
    const int u = origin.x & 7;
    const int v = origin.y & 7;
    CKVBrush* previousBrush =
        u != 0 || v != 0 ? port.SelectBrushAt(&m_brush, u, v) : port.SelectBrush(&m_brush);
    port.FillPathWithBrush();
    port.SelectBrush(previousBrush);
    port.SelectPen(previousPen);
  }
  if (m_pen.GetPattern() != 0 && !m_pen.GetColor().IsNone()) {
    CKVPen* previousPen = port.SelectPen(&m_pen);
    port.BeginPath(0);
    PlayPass(port, view, list, from, last, false);
    port.EndPath();
    port.StrokePath();
    port.SelectPen(previousPen);
  }
}

// Adds the geometry to the path the caller has opened. State and other records fall through to the
// default and are skipped.
void CKVVFDraw::PlayPass(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list, Position from,
                         Position last, bool fillPass) {
  for (Position i = from; i < last; ++i) {
    const VF_RECORD& record = list.At(i);
    switch (record.GetType()) {
      case kVFGStart: {
        const KV_DPOINT p = static_cast<const VF_GSTART&>(record).point;
        port.MoveToModel(p.x, p.y, &view, m_target, m_scale);
        break;
      }
      case kVFLine: {
        const KV_DPOINT p = static_cast<const VF_LINE&>(record).point;
        port.LineToModel(p.x, p.y, &view, m_target, m_scale);
        break;
      }
      case kVFArc: {
        const auto& arc = static_cast<const VF_ARC&>(record);
        // The arc is stored as a box with angles, while ArcTo takes a centre, radii and a sweep. A
        // box from (1, 4) to (5, 2) gives centre (3, 3) and radii 2 and 1; fabs keeps the radii
        // positive whichever way the box runs. The sweep is start minus end, so 2 to 0.5 passes
        // 1.5.
        port.ArcTo((arc.topLeft.x + arc.bottomRight.x) / 2, (arc.topLeft.y + arc.bottomRight.y) / 2,
                   std::fabs(arc.bottomRight.x - arc.topLeft.x) / 2,
                   std::fabs(arc.bottomRight.y - arc.topLeft.y) / 2, arc.startAngle,
                   arc.startAngle - arc.endAngle, arc.rotation, &view, m_target, m_scale);
        break;
      }
      case kVFSpline: {
        const auto& spline = static_cast<const VF_SPLINE&>(record);
        port.BezierTo(spline.points[0], spline.points[1], spline.points[2], spline.points[3], &view,
                      m_target, m_scale);
        break;
      }
      case kVFGBegin: {
        const auto& begin = static_cast<const VF_GBEGIN&>(record);
        // A geometry not meant for this pass is skipped by moving to its end record, which the
        // loop then steps over. Without an end record FindRecord returns last, and the rest of the
        // shape is skipped.
        if ((fillPass ? begin.fill : begin.stroke) == 0) i = FindRecord(list, i + 1, last, kVFGEnd);
        break;
      }
      default: break;
    }
  }
}

// Expects a fixed order: state records, an optional font record, then the text record. Anything
// else in the text's place draws nothing.
void CKVVFDraw::PlayText(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list,
                         Position first, Position last) {
  Position position = ApplyStateRecords(port, list, first, last);
  CKVBrush greekBrush;
  greekBrush.SetPattern(kGreekBrushPattern);
  greekBrush.SetPatternColor(KV_COLOR(kRgbWhite));
  greekBrush.SetFillColor(KV_COLOR(kRgbWhite));
  // The limit is in device pixels, like font.size, so the same text can turn into a box when the
  // view zooms out.
  const double greekLimit = ModelContext().greekPoints * view.m_pixelsPerUnitY * kModelPerPoint;
  FontSpec& font = VectorPlayerFont();
  if (const auto* record = RecordAs<VF_FONT>(list, position, kVFFont);
      record != nullptr && position < last) {
    const double size = record->size * kModelPerPoint;
    // The smaller of the two axis results is used, so text does not outgrow an unevenly stretched
    // object. With equal view scales and m_scale {3, 1}, the height factor 1 decides.
    font.size = std::min(RoundToDevice(view.m_scaleY * size * m_scale[1]),
                         RoundToDevice(view.m_scaleX * size * m_scale[0]));
    font.SetFaceName(record->face.c_str());
    font.color = record->color.ToRGB(TargetColors());
    const double targetAngle = m_target != nullptr ? m_target->GetAngleCell().GetDouble() : 0.0;
    font.angle = targetAngle + record->angle;
    font.style = record->style;
    font.charSet = record->charSet;
    font.scriptPosition = record->position;
    ++position;
  }
  const auto* text = RecordAs<VF_TEXT>(list, position, kVFText);
  if (text == nullptr || position >= last) return;
  const KV_DPOINT local{text->position.x * m_scale[0], text->position.y * m_scale[1]};
  // Selected before the branch because GetTextExtent below measures with the current font as well.
  FontSpec* previousFont = port.SelectFont(&font);
  if (font.size > greekLimit) {
    port.SetText(text->text.c_str(), static_cast<int>(text->text.size()));
    const POINT at = view.ModelToDevicePoint(ToWorld(local), true);
    port.TextOutString(at.x, at.y, text->text);
  } else {
    // Too small to read: a box in the text colour.
    const SIZE extent = port.GetTextExtent(text->text);
    // The extent is turned back into model units so that the box can be built in local
    // coordinates; taking each corner through ToWorld makes it follow the object's placement.
    const KV_DPOINT size =
        view.DeviceToModelSize({static_cast<double>(extent.cx), static_cast<double>(extent.cy)});
    const KV_DPOINT corners[4] = {local,
                                  {local.x + size.x, local.y},
                                  {local.x + size.x, local.y + size.y},
                                  {local.x, local.y + size.y}};
    POINT box[4];
    for (int i = 0; i < 4; ++i)
      box[i] = Truncated(view.ModelToDeviceDPoint(ToWorld(corners[i]), true));
    greekBrush.SetPatternColor(KV_COLOR::FromRgb(font.color));
    CKVBrush* previousBrush = port.SelectBrush(&greekBrush);
    port.FillPolygon(box, 4);
    port.SelectBrush(previousBrush);
  }
  port.SelectFont(previousFont);
}

void CKVVFDraw::PlayRaster(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list,
                           Position first, Position last) {
  const Position at = FindRecord(list, first, last, kVFRaster);
  const auto* raster = RecordAs<VF_RASTER>(list, at, kVFRaster);
  if (raster == nullptr) return;
  // A damaged raster (pixels missing for its size) draws nothing.
  const short stride = static_cast<short>(std::clamp(raster->width, 0, 8191) * 4);
  const BYTE* pixels = reinterpret_cast<const BYTE*>(raster->pixels.data());
  // The pixel count is compared in 64 bits, since width times height could overflow an int.
  if (!CKVMetaDC::RasterIsSound(&raster->width, &raster->height, &stride, pixels) ||
      static_cast<int64_t>(raster->pixels.size()) != int64_t{raster->width} * raster->height) {
    return;
  }
  const RECT visible = VisibleDeviceRect(view);
  const double x1 = raster->topLeft.x;
  const double y1 = raster->topLeft.y;
  const double x2 = raster->bottomRight.x;
  const double y2 = raster->bottomRight.y;
  const bool noFlip = false;
  if (m_target == nullptr) {
    // Without an object the raster's own position is not used: it is drawn from the device origin,
    // with only its size taken from the record.
    const KV_DPOINT size = view.ModelToDeviceSize({std::fabs(x2 - x1), std::fabs(y2 - y1)});
    const int w = RoundToDevice(size.x);
    const int h = RoundToDevice(size.y);
    const RECT destination = y2 < y1 ? RECT{0, h, w, 0} : RECT{0, 0, w, h};
    const RECT clipped = IntersectDeviceRects(RECT{0, 0, w, h}, visible);
    port.DrawDib(destination, clipped, &raster->width, &raster->height, &stride, pixels, &noFlip,
                 &noFlip);
    return;
  }
  // The corners run around the raster, so entries 0 and 2 are opposite each other. The unturned
  // case below relies on this order.
  const KV_DPOINT local[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  POINT device[4];
  for (int i = 0; i < 4; ++i) {
    const KV_DPOINT scaled{local[i].x * m_scale[0], local[i].y * m_scale[1]};
    device[i] = view.ModelToDevicePoint(m_target->LocalToWorldPoint(scaled), true);
  }
  const RECT clipped = IntersectDeviceRects(DeviceBoundsOf(device, 4), visible);
  const double angle = m_target->AngleToWorld(0.0);
  bool flipX = false;
  bool flipY = false;
  m_target->FlipsToWorld(flipX, flipY);
  // An exact comparison: any other angle, however small, takes the DrawRasterImage path.
  if (angle == 0.0) {
    // The destination's first edge is the y1 edge, where the first row goes.
    const RECT destination{device[0].x, device[0].y, device[2].x, device[2].y};
    port.DrawDib(destination, clipped, &raster->width, &raster->height, &stride, pixels, &flipY,
                 &flipX);
    return;
  }
  KV_DPOINT corners[4];
  for (int i = 0; i < 4; ++i)
    corners[i] = {static_cast<double>(device[i].x), static_cast<double>(device[i].y)};
  // The unturned size has to be passed separately, since the bounds of turned corners are larger
  // than the raster itself.
  const KV_DPOINT size =
      view.ModelToDeviceSize({std::fabs(x2 - x1) * m_scale[0], std::fabs(y2 - y1) * m_scale[1]});
  const double deviceSize[2] = {size.x, size.y};
  const auto turn = static_cast<float>(angle);
  port.DrawRasterImage(corners, clipped, deviceSize, &raster->width, &raster->height, &stride,
                       pixels, &turn, &flipY, &flipX);
}

void CKVVFDraw::PlayClip(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list,
                         Position first, Position last) {
  const auto* clip = RecordAs<VF_CLIP>(list, FindRecord(list, first, last, kVFClip), kVFClip);
  if (clip == nullptr) return;
  // Two points make one rectangle, and the smaller count wins: a record claiming 3 rectangles with
  // 4 points yields 2. A negative count yields none.
  const int64_t count =
      std::min<int64_t>(clip->count, static_cast<int64_t>(clip->rects.size()) / 2);
  CRgn united;
  for (int64_t i = 0; i < count; ++i) {
    const auto corner = [&](size_t index) {
      const KV_DPOINT& p = clip->rects[index];
      const KV_DPOINT d =
          view.ModelToDeviceDPoint(ToWorld({p.x * m_scale[0], p.y * m_scale[1]}), true);
      return POINT{RoundToDevice(d.x), RoundToDevice(d.y)};
    };
    const POINT a = corner(static_cast<size_t>(2 * i));
    const POINT b = corner(static_cast<size_t>(2 * i + 1));
    CRgn rect;
    // Flips and the mapping to the device can swap the corners, so they are sorted: (9, 2) and (4,
    // 7) give left 4, top 2, right 9, bottom 7.
    rect.CreateRectRgn(
        RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    // The first rectangle is copied because united has no content to join yet; the later ones are
    // added to it.
    if (i == 0) {
      united.CombineRgn(rect, rect, kRgnCopy);
    } else {
      united.CombineRgn(united, rect, kRgnOr);
    }
  }
  // The record's mode decides how the region combines with the clip already in the port.
  port.ExtSelectClipRgn(&united, clip->mode);
}
