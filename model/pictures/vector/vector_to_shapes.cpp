/*
 * Turns a recorded vector list into drawables that a document can hold. PictureVectorList finds
 * the list behind a picture, and ConvertListToShapes passes it to ListToShapes, which walks it one
 * vector shape at a time and makes at most one drawable from each: a text shape, a raster picture
 * or a geometry shape. Text and geometry points go from list units through the source picture's
 * frame into the target's. Pen and fill start afresh with each vector shape, while the font
 * carries over. ConvertPictureToMemberGroup gathers the results in a new group.
 */
#include "model/pictures/vector/vector_to_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "model/cells/index_decoder.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/document_services.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource_table.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "model/pictures/vector/vector_format.h"

namespace {

constexpr uint32_t kNoFillColorWord = 0x10000000;
constexpr uint32_t kNoTextBackground = 0x90FFFFFF;
constexpr double kCircleSlack = 1e-6;

double RoundHalfAwayFromZero(double value) {
  // The extra 1e-7 lifts values that arithmetic left just short of a half: 2.49999999 gives 3, and
  // -2.5 gives -3.
  return value >= 0 ? std::trunc(value + 0.5000001) : -std::trunc(-value + 0.5000001);
}

// Beyond these a list or its placement can only be damaged; inside them every point the
// conversion computes stays finite.
constexpr double kLargestListCoordinate = 1e12;
constexpr double kLargestListScale = 1e6;

bool IsSoundPoint(const KV_DPOINT& p) {
  // A NaN fails both comparisons, so it is refused without a test of its own.
  return std::fabs(p.x) <= kLargestListCoordinate && std::fabs(p.y) <= kLargestListCoordinate;
}

// Lists come from files: a record whose numbers are not finite (or past any drawing) is damaged
// and converts to nothing, so no row, size or pixel count is ever made from them.
bool HasFiniteNumbers(const VF_RECORD& record) {
  // The casts rest on the type code. Angles need only be finite, as they go into sine and cosine,
  // while coordinates are also bounded.
  switch (record.GetType()) {
    case kVFGStart: return IsSoundPoint(static_cast<const VF_GSTART&>(record).point);
    case kVFLine: return IsSoundPoint(static_cast<const VF_LINE&>(record).point);
    case kVFArc: {
      const auto& arc = static_cast<const VF_ARC&>(record);
      return IsSoundPoint(arc.topLeft) && IsSoundPoint(arc.bottomRight) &&
             std::isfinite(arc.startAngle) && std::isfinite(arc.endAngle) &&
             std::isfinite(arc.rotation);
    }
    case kVFSpline: {
      const auto& spline = static_cast<const VF_SPLINE&>(record);
      for (const KV_DPOINT& p : spline.points) {
        if (!IsSoundPoint(p)) return false;
      }
      return true;
    }
    case kVFText: return IsSoundPoint(static_cast<const VF_TEXT&>(record).position);
    case kVFRaster: {
      const auto& raster = static_cast<const VF_RASTER&>(record);
      return IsSoundPoint(raster.topLeft) && IsSoundPoint(raster.bottomRight);
    }
    case kVFFont: {
      const auto& font = static_cast<const VF_FONT&>(record);
      return std::isfinite(font.size) && std::isfinite(font.angle);
    }
    // Brackets and other records not listed above pass unchecked.
    default: return true;
  }
}

template <typename Data>
Data* DataOf(CKVPicture& picture, int32_t kind) {
  // Null when the picture has no link, the link is unbound, there is no data or the data is of
  // another kind. The kind is all that backs the cast, so callers must pass the kind that belongs
  // to Data.
  CKVResInterface* link = picture.GetLink();
  CKVResourceData* data = link != nullptr && link->IsBound() ? link->GetData() : nullptr;
  return data != nullptr && data->GetKind() == kind ? static_cast<Data*>(data) : nullptr;
}

// The current line and fill of a conversion: what the next geometry shape is given.
struct ConversionPen {
  int32_t pattern = 1;
  int32_t weight = 1;
  KV_COLOR color = KV_COLOR::FromIndex(0);
};
struct ConversionFill {
  KV_COLOR foreColor = KV_COLOR::FromIndex(0);
  KV_COLOR backColor = KV_COLOR::FromIndex(15);
  int32_t pattern = 1;
};

// Carries out one conversion. It keeps references to everything it is given, so the list, the
// source and the target must outlive it. The target and members arguments come from one container:
// the first supplies the frame, the second takes the results.
class ListToShapes {
 public:
  ListToShapes(const CKVVectorFormat& list, CKVPicture& source, CKVPaintOwner& target,
               CKVPaintObjContainer& members, CKVDocumentServices* document, const KVConversionProgress* progress)
      : m_list(list),
        m_source(source),
        m_target(target),
        m_members(members),
        m_document(document),
        m_progress(progress) {
    const double width = source.GetWidthCell().GetDouble();
    const double height = source.GetHeightCell().GetDouble();
    // Stretches the list to the picture's present size: a list 200 wide in a picture 50 wide gives
    // 0.25. A zero extent would divide by zero and uses 1.
    m_scaleX = list.m_size.x != 0.0 ? width / list.m_size.x : 1.0;
    m_scaleY = list.m_size.y != 0.0 ? height / list.m_size.y : 1.0;
  }

  bool Run();

 private:
  void ConvertVectorShape(size_t first, size_t last);
  std::unique_ptr<CKVPaint> TextUnitToShape(size_t first, size_t last);
  std::unique_ptr<CKVPaint> RasterUnitToPicture(size_t first, size_t last);
  std::unique_ptr<CKVPaint> FiguresToShape(size_t first, size_t last);
  // Geometry records from `first` to the geometry's end; answers the index of its VF_GEND.
  size_t ConvertGeometry(CKVShape& shape, size_t first, size_t last, uint8_t fill);

  void Tell() const {
    // Both the pointer and the callback behind it may be empty.
    if (m_progress != nullptr && *m_progress) (*m_progress)();
  }
  // Without a document the objects get id 0.
  int32_t NewId() const { return m_document != nullptr ? m_document->NewObjectId() : 0; }
  // A list point in the target container's frame.
  KV_DPOINT ToTarget(KV_DPOINT point) {
    point = {point.x * m_scaleX, point.y * m_scaleY};
    // The point must be in the picture's units by now, which is why scaling comes first; world
    // coordinates then link the two frames.
    m_source.LocalToWorld(point);
    static_cast<CKVTransformer&>(m_target).WorldToLocal(point);
    return point;
  }
  // A direction of the list's frame in the target's frame.
  KV_DPOINT VectorToTarget(KV_DPOINT vector) {
    const KV_DPOINT origin = ToTarget({0.0, 0.0});
    const KV_DPOINT moved = ToTarget({vector.x / m_scaleX, vector.y / m_scaleY});
    return {moved.x - origin.x, moved.y - origin.y};
  }

  const CKVVectorFormat& m_list;
  CKVPicture& m_source;
  CKVPaintOwner& m_target;  // the frame and owner of what is made
  CKVPaintObjContainer& m_members;
  CKVDocumentServices* m_document;
  const KVConversionProgress* m_progress;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  ConversionPen m_pen;
  ConversionFill m_fill;
  std::vector<KV_DPOINT> m_ellipseCentres;  // of the shape being made, in the target's frame
  VF_FONT m_font;                           // kept from one text to the next
  int32_t m_faceIndex = -1;
};

bool ListToShapes::Run() {
  // Written as a negated comparison so that a NaN scale is refused too.
  if (!(std::fabs(m_scaleX) <= kLargestListScale && std::fabs(m_scaleY) <= kLargestListScale)) {
    return false;
  }
  size_t first = 0;
  size_t last = 0;
  // A list without a complete vector shape converts to nothing and reports false. Past this point
  // the result is true even when no shape yields a drawable.
  if (!m_list.FindFirstVectorShape(first, last)) return false;
  do {
    ConvertVectorShape(first, last);
  } while (m_list.FindNextVectorShape(first, last));
  // A group's frame follows what it now holds; a page's is the world.
  CKVObject* holder = m_target.GetOwnerObject();
  if (CKVPaint* group = holder != nullptr ? holder->AsPaint() : nullptr) group->UpdateLocalFrame();
  return true;
}

void ListToShapes::ConvertVectorShape(size_t first, size_t last) {
  // Nothing may leak from the previous shape; the recorder repeats the states in use at the start
  // of each one.
  m_pen = ConversionPen{};
  m_fill = ConversionFill{};
  std::unique_ptr<CKVPaint> made;
  // Text takes precedence over raster, and raster over clip. A shape with a clip but neither of
  // the others makes nothing.
  if (m_list.ShapeHasText(first, last)) {
    made = TextUnitToShape(first, last);
  } else if (m_list.ShapeHasRaster(first, last)) {
    made = RasterUnitToPicture(first, last);
  } else if (!m_list.ShapeHasClip(first, last)) {
    made = FiguresToShape(first, last);
  }
  if (made != nullptr) m_members.AppendPaint(std::move(made));
}

std::unique_ptr<CKVPaint> ListToShapes::TextUnitToShape(size_t first, size_t last) {
  const VF_TEXT* text = nullptr;
  Tell();
  for (size_t i = first; i <= last; ++i) {
    const VF_RECORD& record = m_list.At(i);
    // A damaged font record is passed over, so the text falls back on the font before it.
    if (!HasFiniteNumbers(record)) {
      Tell();
      continue;
    }
    if (record.GetType() == kVFText) text = static_cast<const VF_TEXT*>(&record);
    if (record.GetType() == kVFFont) {
      m_font.CopyFrom(record);
      // The index is kept together with m_font, since a later text may come without a font record.
      // It is -1 without a document, and the row then keeps its own font.
      m_faceIndex =
          m_document != nullptr ? m_document->GetIndexDecoder().FindFace(m_font.face) : -1;
    }
    Tell();
  }
  // With several text records in one shape, the last sound one is used.
  if (text == nullptr) return nullptr;
  const KV_DPOINT position = ToTarget(text->position);
  std::unique_ptr<CKVShape> shape = CreateDefaultShape(&m_target, NewId());
  if (shape == nullptr) return nullptr;
  CKVText* block = shape->GetTextBlock();
  if (block == nullptr) {
    // A shape that is given up is cleared before it is destroyed, here and at the other early
    // exits that hold one.
    shape->Clear(false);
    return nullptr;
  }
  block->SetTextDirect(text->text.data(), static_cast<int32_t>(text->text.size()));
  if (CKVCharacterRow* row = block->GetCharacterRow(0)) {
    const double documentScale = m_document != nullptr && m_document->GetDrawingScale() > 0
                                     ? m_document->GetDrawingScale()
                                     : 1.0;
    const double size =
        RoundHalfAwayFromZero(m_font.size * std::min(m_scaleX, m_scaleY) / documentScale);
    // Kept within 1 to 32767 to fit the int16. A NaN fails the comparison and becomes 1.
    row->m_size.SetValue(static_cast<int16_t>(size >= 1.0 ? std::min(size, 32767.0) : 1.0));
    if (m_faceIndex >= 0) row->m_font.SetValue(m_faceIndex);
    const KVColorTable* colors = m_document != nullptr ? &m_document->GetIndexDecoder().GetColorTable() : nullptr;
    // The colour is resolved through the document's table to plain RGB, so the text does not
    // depend on a colour index.
    row->m_color.SetValue(KV_COLOR::FromRgb(m_font.color.ToRGB(colors)));
    row->m_style.SetValue(m_font.style);
    row->m_pos.SetValue(m_font.position);
  }
  block->GetFormat().m_background.SetValue(KV_COLOR(kNoTextBackground));
  // Comes after the row's changes and before the measuring, so that the width is taken with the
  // new size, font and style.
  block->InvalidateCharAdvances();
  const double width = block->GetNaturalWidth();
  // The height is measured at the text's own width, and the shape is made exactly that large.
  const double height = block->MeasureHeightForWidth(width);
  // The shape turns about its top-left corner, where the text is anchored.
  const double angle = m_font.angle + m_source.AngleToWorld(0.0) -
                       static_cast<CKVTransformer&>(m_target).AngleToWorld(0.0);
  // The pin lies at the shape's centre, but the list gives the top-left corner, so half the
  // diagonal is turned and added. At angle 0, position (10, 10) and size 4 by 2 put the pin at
  // (12, 11).
  KV_DPOINT half{width / 2, height / 2};
  RotatePoint(half, angle);
  CKVPlaceObject::Placement placement;
  placement.pinX = position.x + half.x;
  placement.pinY = position.y + half.y;
  placement.width = width;
  placement.height = height;
  placement.locPinX = width / 2;
  placement.locPinY = height / 2;
  placement.angle = angle;
  shape->SetPlacementDirect(placement);
  CKVGeometry& section = *shape->AddGeometry();
  section.SetVisibleValue(1);
  // The outline is a closed rectangle of five rows, a start and four lines that end where it
  // began.
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0.0, 0.0}));
  for (KV_DPOINT corner : {KV_DPOINT{width, 0.0}, KV_DPOINT{width, height}, KV_DPOINT{0.0, height},
                           KV_DPOINT{0.0, 0.0}}) {
    section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, corner));
  }
  section.FlattenAll();
  // Pattern 0 for line and fill, the same value FiguresToShape uses for a geometry without stroke
  // or fill.
  shape->GetLinePart().SetPattern(0);
  shape->GetFillPart().SetPattern(0);
  shape->UpdateLocalFrame();
  return shape;
}

std::unique_ptr<CKVPaint> ListToShapes::RasterUnitToPicture(size_t first, size_t last) {
  const VF_RASTER* raster = nullptr;
  // Stops at the first raster; any further one in the same shape is not looked at.
  for (size_t i = first; i <= last && raster == nullptr; ++i) {
    if (m_list.At(i).GetType() == kVFRaster) raster = static_cast<const VF_RASTER*>(&m_list.At(i));
    Tell();
  }
  if (raster == nullptr || raster->width <= 0 || raster->height <= 0 ||
      !HasFiniteNumbers(*raster)) {
    return nullptr;
  }
  // Multiplied in 64 bits, as 70000 by 70000 would overflow an int32.
  const int64_t pixelCount = int64_t{raster->width} * raster->height;
  // Only pixels the record really holds are handed on.
  if (pixelCount > std::numeric_limits<int32_t>::max() / 4 ||
      static_cast<int64_t>(raster->pixels.size()) < pixelCount) {
    return nullptr;
  }
  const KV_DPOINT a = raster->topLeft;
  const KV_DPOINT b = raster->bottomRight;
  // The corners may come in either order, so the size takes the absolute difference: x 10 and 4
  // give width 6 around 7, before scaling.
  const KV_DPOINT size{std::fabs(b.x - a.x) * m_scaleX, std::fabs(b.y - a.y) * m_scaleY};
  KV_DPOINT centre{(a.x + b.x) / 2 * m_scaleX, (a.y + b.y) / 2 * m_scaleY};
  m_source.LocalToWorld(centre);
  auto picture = std::make_unique<CKVRasterPicture>(
      &m_target, DocumentResources(m_document));
  picture->SetId(NewId());
  const auto* bytes = reinterpret_cast<const uint8_t*>(raster->pixels.data());
  // The rows are packed without padding: a width of 3 pixels means 12 bytes per row.
  if (!picture->PlaceFromPixels(bytes, static_cast<int32_t>(pixelCount * 4), centre, size,
                                raster->width, raster->height, raster->width * 4, 0.0)) {
    picture->Clear(false);
    return nullptr;
  }
  return picture;
}

// Turns the records behind one VF_GBEGIN into rows. A section is made only when the first usable
// record needs one, so a geometry of nothing but damaged records adds none to the shape.
size_t ListToShapes::ConvertGeometry(CKVShape& shape, size_t first, size_t last, uint8_t fill) {
  bool previousWasSpline = false;
  CKVGeometry* section = nullptr;
  // The row a new segment continues from, or null while no section exists yet.
  const auto lastRow = [&]() -> CKVSegment* {
    return section != nullptr ? section->GetRow(section->RowCount() - 1) : nullptr;
  };
  const auto append = [&](std::unique_ptr<CKVSegment> row) {
    // A line with no start before it opens the section itself, beginning at the row's own start
    // point.
    if (section == nullptr) {
      section = shape.AddGeometry();
      section->SetVisibleValue(1);
      section->AppendRow(
          std::make_unique<CKVStartSegment>(kRowStart, nullptr, row->GetStartPoint()));
    }
    section->AppendRow(std::move(row));
  };
  size_t i = first + 1;
  for (; i <= last; ++i) {
    const VF_RECORD& record = m_list.At(i);
    const int32_t type = record.GetType();
    if (type == kVFGEnd) break;
    if (!HasFiniteNumbers(record)) {
      // The skipped record leaves a gap, so a spline after it must begin a new run.
      previousWasSpline = false;
      Tell();
      continue;
    }
    if (type == kVFGStart) {
      const KV_DPOINT point = ToTarget(static_cast<const VF_GSTART&>(record).point);
      // A section that holds only its start row has drawn nothing; a second move just shifts that
      // row and adds no empty section.
      if (section != nullptr && section->RowCount() == 1) {
        section->GetRow(0)->SetEndPoint(point.x, point.y);
      } else {
        section = shape.AddGeometry();
        section->SetVisibleValue(1);
        section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, point));
      }
    } else if (type == kVFLine) {
      append(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr,
                                              ToTarget(static_cast<const VF_LINE&>(record).point)));
    } else if (type == kVFArc) {
      const auto& arc = static_cast<const VF_ARC&>(record);
      // The list stores an ellipse by its box, so each radius is half a side whichever way the
      // corners lie.
      const double rx = std::fabs(arc.topLeft.x - arc.bottomRight.x) / 2;
      const double ry = std::fabs(arc.topLeft.y - arc.bottomRight.y) / 2;
      const KV_DPOINT centre{(arc.topLeft.x + arc.bottomRight.x) / 2,
                             (arc.topLeft.y + arc.bottomRight.y) / 2};
      const double s = arc.startAngle;
      const double sweep = s - arc.endAngle;
      const double r = arc.rotation;
      const auto at = [&](double t) {
        // The point at parameter t of the ellipse, turned by r about its centre and then taken to
        // the target's frame.
        return ToTarget(
            {centre.x + rx * std::cos(t) * std::cos(r) - ry * std::sin(t) * std::sin(r),
             centre.y + rx * std::cos(t) * std::sin(r) + ry * std::sin(t) * std::cos(r)});
      };
      const KV_DPOINT start = at(s);
      // The arc is rebuilt from three points, at s, s + sweep / 2 and s + sweep. A start of 0 and
      // an end of -pi/2 give a sweep of pi/2 and points at 0, pi/4 and pi/2.
      const KV_DPOINT middle = at(s + sweep / 2);
      const KV_DPOINT end = at(s + sweep);
      CKVSegment* previous = lastRow();
      if (previous == nullptr) {
        section = shape.AddGeometry();
        section->SetVisibleValue(1);
        section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, start));
      } else if (previous->GetKind() == kRowStart) {
        previous->SetEndPoint(start.x, start.y);
      }
      // The ellipse in the target's frame: its x axis and its radii as the frame shows them.
      const KV_DPOINT xAxis = VectorToTarget({rx * std::cos(r), rx * std::sin(r)});
      const KV_DPOINT yAxis = VectorToTarget({-ry * std::sin(r), ry * std::cos(r)});
      const double radiusX = std::hypot(xAxis.x, xAxis.y);
      const double radiusY = std::hypot(yAxis.x, yAxis.y);
      const bool circle = std::fabs(radiusX - radiusY) <= kCircleSlack;
      auto row = std::make_unique<CKVLineSegment>(circle ? kRowArcTo : kRowEllipseTo, nullptr, end);
      CKVSegment* added = row.get();
      section->AppendRow(std::move(row));
      // A and B hold the point halfway along the arc, which with the two end points fixes a
      // circle; an ellipse needs the ratio and axis angle below as well.
      added->GetACell()->SetDouble(middle.x);
      added->GetBCell()->SetDouble(middle.y);
      if (!circle) {
        // A flat ellipse would divide by zero here and gets ratio 1.
        added->GetCCell()->SetDouble(radiusY != 0.0 ? radiusX / radiusY : 1.0);
        added->GetDCell()->SetDouble(std::atan2(xAxis.y, xAxis.x));
        // One centre is stored for each elliptical row, in row order; FiguresToShape pairs them up
        // again by that order alone.
        m_ellipseCentres.push_back(ToTarget(centre));
      }
    } else if (type == kVFSpline) {
      const auto& spline = static_cast<const VF_SPLINE&>(record);
      CKVSegment* previous = lastRow();
      // Consecutive splines share one start row: three in a row give one CKVSplineStart and three
      // knots. Any other or damaged record between them breaks the run.
      if (previous == nullptr || previous->GetKind() != kRowSplineKnot || !previousWasSpline) {
        const KV_DPOINT p0 = ToTarget(spline.points[0]);
        if (previous == nullptr) {
          section = shape.AddGeometry();
          section->SetVisibleValue(1);
          section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, p0));
        }
        auto start = std::make_unique<CKVSplineStart>(nullptr, p0);
        // The start row takes the first control point, and the knot below takes the second
        // together with the curve's end.
        start->SetControl(ToTarget(spline.points[1]));
        section->AppendRow(std::move(start));
      }
      auto knot = std::make_unique<CKVSplineSegment>(nullptr, ToTarget(spline.points[3]));
      knot->SetControl(ToTarget(spline.points[2]));
      section->AppendRow(std::move(knot));
    }
    previousWasSpline = type == kVFSpline;
    Tell();
  }
  if (section != nullptr) {
    // A filled outline must be closed, so an open one gets a line back to the point of its first
    // row.
    if (fill != 0 && !section->IsClosed() && section->RowCount() > 0) {
      const KV_DPOINT start = section->GetRow(0)->GetEndPoint();
      section->AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, start));
    }
    section->SetFilledValue(fill);
    // Runs after the closing line, so that the flattened outline includes it.
    section->FlattenAll();
  }
  // The position of VF_GEND, or last + 1 when there was none. The caller's loop then steps past
  // it.
  return i;
}

// Builds one shape from all geometries between first and last. The order matters: rows are made in
// the target's frame, then the line and fill are set, the frame is fitted to the rows, and only
// then do the elliptical arcs get their formulas.
std::unique_ptr<CKVPaint> ListToShapes::FiguresToShape(size_t first, size_t last) {
  std::unique_ptr<CKVShape> shape = CreateDefaultShape(&m_target, NewId());
  if (shape == nullptr) return nullptr;
  // Centres left from an earlier shape would be paired with the wrong rows.
  m_ellipseCentres.clear();
  for (size_t i = first; i <= last; ++i) {
    const VF_RECORD& record = m_list.At(i);
    switch (record.GetType()) {
      case kVFGBegin: {
        const auto& begin = static_cast<const VF_GBEGIN&>(record);
        // The shape has a single fill, so one unfilled geometry switches it off for all of them,
        // unless a later brush record sets it again. The pen below works the same way.
        if (begin.fill == 0) {
          m_fill.pattern = 0;
          m_fill.foreColor = m_fill.backColor = KV_COLOR(kNoFillColorWord);
        }
        if (begin.stroke == 0) {
          m_pen.pattern = 0;
          m_pen.weight = 0;
          m_pen.color = KV_COLOR(kNoFillColorWord);
        }
        Tell();  // the VF_GBEGIN; its VF_GEND is told below
        // Jumps to the VF_GEND, so the geometry's records are not visited twice.
        i = ConvertGeometry(*shape, i, last, begin.fill);
        break;
      }
      case kVFPen: {
        const auto& pen = static_cast<const VF_PEN&>(record);
        // The values must follow the field order of ConversionPen: pattern, weight, colour.
        m_pen = {pen.pattern, pen.weight, pen.color};
        break;
      }
      case kVFBrush:
      case kVFShadow: {
        const auto& brush = static_cast<const VF_BRUSH&>(record);
        m_fill = {brush.foreColor, brush.backColor, brush.pattern};
        break;
      }
      default: break;
    }
    Tell();
  }
  // Every geometry may have turned out empty or damaged; null then tells ConvertVectorShape to add
  // nothing.
  if (shape->GetGeometryCount() == 0) {
    shape->Clear(false);
    return nullptr;
  }
  shape->GetLinePart().SetPattern(m_pen.pattern);
  shape->GetLinePart().SetWeight(m_pen.weight);
  shape->GetLinePart().SetColor(m_pen.color);
  shape->GetLinePart().SetAlpha(0);
  shape->GetFillPart().SetPatColor(m_fill.foreColor);
  shape->GetFillPart().SetFillColor(m_fill.backColor);
  shape->GetFillPart().SetPattern(m_fill.pattern);
  shape->GetFillPart().SetPatAlpha(0);
  shape->GetFillPart().SetFillAlpha(0);
  shape->GetShadowPart().SetPattern(0);
  // The rows were made in the container's frame with the shape at its origin; the frame now
  // takes the box of the rows, which keeps every row where the picture showed it.
  KV_DPOINT low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  // The box starts inside out, so the first row point replaces both corners.
  KV_DPOINT high{-low.x, -low.y};
  // Must run before FitFrameToRows: low has to be the box corner in the target's frame, and
  // fitting moves the rows by it.
  shape->AddRowBounds(low, high);
  shape->FitFrameToRows();
  // The elliptical arcs keep their ellipse through resizing: each takes its centre, in the
  // shape's frame now that the rows moved by the box's corner.
  size_t next = 0;
  for (int32_t g = 0; g < shape->GetGeometryCount(); ++g) {
    CKVGeometry& section = *shape->GetGeometry(g);
    for (int32_t r = 0; r < section.RowCount() && next < m_ellipseCentres.size(); ++r) {
      CKVSegment* row = section.GetRow(r);
      // Rows of other kinds have no stored centre, so next must not move on for them.
      if (row->GetKind() != kRowEllipseTo) continue;
      const KV_DPOINT centre = m_ellipseCentres[next++];
      // Subtracting low gives the centre in the shape's own frame: centre (12, 8) and low (10, 5)
      // make (2, 3).
      static_cast<CKVLineSegment*>(row)->WriteEllipseFormulasAt(shape.get(), g, r, centre.x - low.x,
                                                                centre.y - low.y);
    }
  }
  // Comes after the formulas are written, so that the geometry reflects them.
  shape->RecomputeGeometry();
  shape->UpdateLocalFrame();
  return shape;
}

}  // namespace

// Makes an initialised shape that the caller owns; it is not added to the parent here. Answers
// null when the shape cannot be allocated, so callers must test for that.
std::unique_ptr<CKVShape> CreateDefaultShape(CKVPaintOwner* parent, int32_t id) {
  std::unique_ptr<CKVShape> shape(new (std::nothrow) CKVShape(parent, id));
  if (shape == nullptr) return nullptr;
  shape->Initialize();
  return shape;
}

// True means only that the list was walked. A caller that needs at least one drawable must look at
// the container, as ConvertPictureToMemberGroup does.
bool ConvertListToShapes(const CKVVectorFormat& list, CKVPicture& source, CKVPaintObjContainer& target,
                         CKVDocumentServices* document, const KVConversionProgress* progress) {
  CKVPaintOwner* owner = target.GetOwnerInterface();
  return owner != nullptr && ListToShapes(list, source, *owner, target, document, progress).Run();
}

// The list stays with the picture's resource data, so it is borrowed and must not outlive that.
// Null means the picture has no vector form.
const CKVVectorFormat* PictureVectorList(CKVPicture& picture) {
  if (auto* data = DataOf<CKVResDataVF>(picture, CKVResourceID::kKindVector)) {
    return data->GetList();
  }
  if (auto* data = DataOf<CKVResDataMF>(picture, CKVResourceID::kKindMetafile)) {
    return data->GetVectorList();
  }
  if (auto* data = DataOf<CKVResDataPICT>(picture, CKVResourceID::kKindPict)) {
    // A PICT resource reaches its list through a second data object, which may be absent.
    return data->m_vector != nullptr ? data->m_vector->GetList() : nullptr;
  }
  return nullptr;
}

bool CKVVFPicture::ConvertToShapes(CKVPaintObjContainer& target, CKVDocumentServices* document,
                                   const KVConversionProgress* progress) {
  const CKVVectorFormat* list = PictureVectorList(*this);
  return list != nullptr && ConvertListToShapes(*list, *this, target, document, progress);
}

// Answers a new group of the picture's size holding the converted shapes, or null when nothing
// could be made. The caller takes ownership.
std::unique_ptr<CKVPaint> ConvertPictureToMemberGroup(CKVPicture& picture, CKVPaintObjContainer& container) {
  const CKVVectorFormat* list = PictureVectorList(picture);
  if (list == nullptr) return nullptr;
  CKVDocumentServices* document = picture.GetDocument();
  const double width = picture.GetWidthCell().GetDouble();
  const double height = picture.GetHeightCell().GetDouble();
  // The middle of the picture in its parent's frame, so the group is centred where the picture
  // was.
  const KV_DPOINT centre = picture.LocalToParentPoint({width / 2, height / 2});
  std::unique_ptr<CKVPaint> group =
      container.MakeMemberGroup(document != nullptr ? document->NewObjectId() : 0, centre, width, height);
  CKVPaintObjContainer* members = group != nullptr ? group->GetMemberList() : nullptr;
  if (members == nullptr) return nullptr;
  // An empty result counts as failure too, and the group is cleared and dropped.
  if (!ConvertListToShapes(*list, picture, *members, document, nullptr) || members->GetPaintCount() == 0) {
    group->Clear(false);
    return nullptr;
  }
  return group;
}

// Makes the tracker forget a drawable, its text block and, by recursion, every member of a group.
// It walks the objects themselves, so it must run while they still exist.
void ForgetTemporaryShapes(CKVPaint& paint, CKVChangeTracker& tracker) {
  tracker.ForgetOwner(&paint, false, nullptr);
  if (CKVText* text = paint.FindTextBlock()) tracker.ForgetOwner(text, false, nullptr);
  if (const CKVPaintObjContainer* members = paint.GetMemberList()) {
    for (int32_t i = 0; i < members->GetPaintCount(); ++i) {
      if (CKVPaint* member = members->GetPaintAt(i)) ForgetTemporaryShapes(*member, tracker);
    }
  }
}
