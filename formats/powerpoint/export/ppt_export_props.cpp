// The OPT record of each exported shape: its outline (free-forms), picture, line, fill, shadow,
// rotation and text-box properties.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/powerpoint/export/ppt_export.h"
#include "formats/powerpoint/export/ppt_export_pictures.h"
#include "formats/powerpoint/export/ppt_path.h"
#include "formats/powerpoint/export/ppt_style_props.h"
#include "model/base/arc_geometry.h"
#include "model/base/draw/drawing_tables.h"
#include "model/base/ellipse_geometry.h"
#include "model/cells/index_decoder.h"
#include "model/connectors/smart_connector.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

constexpr double kPptDegreesHundredths = 57.29578 * 100;

// A negative colour becomes black, and the top byte is cleared.
uint32_t PptColorWord(int32_t rgb) { return rgb < 0 ? 0 : static_cast<uint32_t>(rgb) & 0xFFFFFF; }

// Hundredths of a degree within one turn; fmod keeps the sign. A quarter turn gives 9000. One flip
// reverses the sense of turning and gives -9000, while two flips cancel each other.
int32_t PptRotationOf(double angle, bool flipX, bool flipY) {
  const double v = angle * kPptDegreesHundredths;
  int32_t r = std::isfinite(v) ? static_cast<int32_t>(std::fmod(v, 36000.0)) : 0;
  return flipX != flipY ? -r : r;
}

int32_t PptEmu(double modelUnits) {
  // Clamped before the cast, because converting a double outside the range of int32_t is
  // undefined. 100 model units give 360000.
  const double v = modelUnits * 3600;
  return std::isfinite(v) ? static_cast<int32_t>(std::clamp(v, -2.0e9, 2.0e9)) : 0;
}

bool HasFilledPptGeometry(CKVPaint& paint) {
  CKVShape* shape = paint.AsShape();
  if (shape == nullptr) return false;
  for (int32_t i = 0; i < shape->GetGeometryCount(); ++i) {
    const CKVGeometry* section = shape->GetGeometry(i);
    if (section != nullptr && section->IsVisible() && section->IsFilled()) return true;
  }
  return false;
}

// Hidden sections do not count. When the visible ones differ, SetGeometryProperties traces the
// unfilled ones back so that they enclose no area.
bool HasMixedPptFill(CKVShape& shape) {
  bool filled = false, unfilled = false;
  for (int32_t i = 0; i < shape.GetGeometryCount(); ++i) {
    const CKVGeometry* section = shape.GetGeometry(i);
    if (section == nullptr || !section->IsVisible()) continue;
    (section->IsFilled() ? filled : unfilled) = true;
  }
  return filled && unfilled;
}

const std::vector<KV_DPOINT>& PptRowPoints(CKVSegment& row) {
  // Flattens only a row that holds no points yet. The returned reference is into the row itself.
  if (row.GetPoints().empty()) row.Flatten();
  return row.GetPoints();
}

// Converts local points to master units relative to the outline's corner.
struct PptOutlineFrame {
  double originX = 0.0;
  double originY = 0.0;
  double k = 1.0;
  double X(double x) const { return (x - originX) * k; }
  double Y(double y) const { return (y - originY) * k; }
};

// A section from its flattened rows: its start point, then every row's points.
void AddFlattenedPptSection(CKVGeometry& section, const PptOutlineFrame& f, CPptPathBuilder& path) {
  bool started = false;
  KV_DPOINT current{};
  // A point equal to the one before is skipped, so a row's end point, added after its flattened
  // points, makes no line of zero length.
  auto add = [&](const KV_DPOINT& p) {
    if (!started) {
      path.Add(f.X(p.x), f.Y(p.y), kPptPointStart);
      started = true;
    } else if (p.x != current.x || p.y != current.y) {
      path.Add(f.X(p.x), f.Y(p.y), kPptPointLine);
    }
    current = p;
  };
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    CKVSegment* row = section.GetRow(r);
    if (row == nullptr) continue;
    if (row->GetKind() != kRowStart) {
      for (const KV_DPOINT& p : PptRowPoints(*row)) add(p);
    }
    add(row->GetEndPoint());
  }
  if (!path.Empty()) path.MutablePoints().back().close = true;
}

// Keeps circular and elliptical arcs as arcs; other curved rows become lines.
void AddExactPptSection(CKVGeometry& section, const PptOutlineFrame& f, CPptPathBuilder& path) {
  const int32_t rows = section.RowCount();
  for (int32_t r = 0; r < rows; ++r) {
    CKVSegment* row = section.GetRow(r);
    if (row == nullptr) continue;
    const bool last = r == rows - 1;
    const KV_DPOINT end = row->GetEndPoint();
    const uint8_t kind = row->GetKind();
    // A path cannot begin with a line, so its first row adds a start point whatever its kind is.
    if (kind == kRowStart || path.Empty()) {
      path.Add(f.X(end.x), f.Y(end.y), kPptPointStart, last);
      continue;
    }
    auto* arcRow = dynamic_cast<CKVLineSegment*>(row);
    if (kind == kRowArcTo && arcRow != nullptr) {
      KVArc arc;
      // When no usable circle is found, control falls through to the line at the end of the loop,
      // so the outline stays connected. The elliptical case below does the same.
      if (arcRow->GetArcCenter(arc) && arc.radius > 0) {
        path.AddArc(arc.radius * f.k, arc.radius * f.k, arc.start, arc.sweep, 0.0, last);
        continue;
      }
    } else if (kind == kRowEllipseTo && arcRow != nullptr) {
      KVEllipseArc arc;
      if (arcRow->GetEllipseArc(arc)) {
        const CKVDoubleProp* d = arcRow->GetDCell();
        path.AddArc(arc.radiusX * f.k, arc.radiusY * f.k, arc.start, arc.sweep, d != nullptr ? d->GetDouble() : 0.0,
                    last);
        continue;
      }
    } else if (kind != kRowLineTo) {
      // Spline rows go as the lines they flatten into.
      for (const KV_DPOINT& p : PptRowPoints(*row)) path.Add(f.X(p.x), f.Y(p.y), kPptPointLine);
    }
    path.Add(f.X(end.x), f.Y(end.y), kPptPointLine, last);
  }
}

}  // namespace

// Collects the outline as points relative to its top left corner and stores it in properties
// 0x0142 to 0x0146. The points come from a smart connector's route, a connector's two ends or a
// shape's visible sections. With no points, no property is set.
void CPptExport::SetGeometryProperties(CKVPaint& paint, const PptAnchor& anchor, CPptShapeProps& props) {
  CPptPathBuilder path;
  // The factor the anchor's box is made with, so that outline and box have the same size.
  const double k = kPptMasterPerModel / m_scale;
  if (CKVSmartConnector* routed = paint.AsSmartConnector()) {
    std::vector<KV_DPOINT> route;
    routed->BuildPath(route);
    if (route.empty()) return;
    PptOutlineFrame f{route[0].x, route[0].y, k};
    // The corner takes the smallest x and the smallest y, which may come from different points. A
    // route from (30, 10) to (5, 40) has its corner at (5, 10), and its points become (25, 0) and
    // (0, 30) times k.
    for (const KV_DPOINT& p : route) f.originX = std::min(f.originX, p.x), f.originY = std::min(f.originY, p.y);
    // The route is added backwards, from its last point to its first. The index is tested before
    // it is lowered, so the unsigned value is never used after wrapping.
    for (size_t i = route.size(); i-- > 0;) {
      path.Add(f.X(route[i].x), f.Y(route[i].y), i + 1 == route.size() ? kPptPointStart : kPptPointLine, i == 0);
    }
  } else if (paint.AsConnector() != nullptr) {
    const KV_DPOINT b = paint.GetWorldBegin();
    const KV_DPOINT e = paint.GetWorldEnd();
    const PptOutlineFrame f{std::min(b.x, e.x), std::min(b.y, e.y), k};
    path.Add(f.X(b.x), f.Y(b.y), kPptPointStart);
    path.Add(f.X(e.x), f.Y(e.y), kPptPointLine, true);
  } else if (CKVShape* shape = paint.AsShape()) {
    // The outline's space is the geometry's box, whose corner is the anchor's.
    KV_DPOINT min{0, 0}, max{0, 0};
    bool any = false;
    // Hidden sections are measured too, as they are for the anchor; leaving them out would shift
    // the outline against its box.
    for (int32_t i = 0; i < shape->GetGeometryCount(); ++i) {
      CKVGeometry* section = shape->GetGeometry(i);
      for (int32_t r = 0; section != nullptr && r < section->RowCount(); ++r) {
        if (CKVSegment* row = section->GetRow(r)) {
          // The first end point seeds the box. Growing it from (0, 0) would stretch it to the
          // origin.
          if (!any) min = max = row->GetEndPoint();
          any = true;
          row->AddToBounds(min, max);
        }
      }
    }
    const PptOutlineFrame f{min.x, min.y, k};
    // AddExactPptSection takes no account of corner rounding, so a rounded shape goes by its
    // flattened rows.
    const bool flattened = shape->GetCornersRounding() > 0.0;
    const bool mixed = HasMixedPptFill(*shape);
    for (int32_t i = 0; i < shape->GetGeometryCount(); ++i) {
      CKVGeometry* section = shape->GetGeometry(i);
      if (section == nullptr || !section->IsVisible()) continue;
      // TraceBack starts here, so the sections added earlier stay as they are.
      const size_t from = path.Points().size();
      // A section that will be traced back is flattened as well, so TraceBack meets only start and
      // line points in it.
      if (flattened || (mixed && !section->IsFilled())) {
        AddFlattenedPptSection(*section, f, path);
      } else {
        AddExactPptSection(*section, f, path);
      }
      // An unfilled section of a shape with filled ones is traced forth and back: no area.
      if (mixed && !section->IsFilled()) path.TraceBack(from);
    }
  }
  if (path.Empty()) return;
  PptPathArrays arrays = BuildPptPathArrays(path.Points());
  props.SetSimple(0x0142, static_cast<uint32_t>(std::abs(static_cast<int64_t>(anchor.width))));
  props.SetSimple(0x0143, static_cast<uint32_t>(std::abs(static_cast<int64_t>(anchor.height))));
  props.SetSimple(0x0144, 4);
  // Both sizes are read before the arrays are moved into the properties.
  const uint32_t vertexBytes = static_cast<uint32_t>(arrays.vertices.size());
  const uint32_t segmentBytes = static_cast<uint32_t>(arrays.segments.size());
  // The value given for the vertices leaves out 6 bytes, the length of an OfficeArt array header;
  // the segments are given with their full length.
  props.Set(0x0145, vertexBytes - 6, false, std::move(arrays.vertices));
  props.Set(0x0146, segmentBytes, false, std::move(arrays.segments));
}

uint32_t CPptExport::AddPatternFill(int32_t pattern) {
  // Only patterns 2 to 39 have a bitmap, and pattern 2 takes built-in entry 1. For the others the
  // result is 0 and nothing is added to the blip store.
  if (pattern < 2 || pattern > 39) return 0;
  return m_writer->BlipStore().AddPatternBlip(m_streams.pictures, BuiltInFillBits(pattern - 1).data(), 8);
}

void CPptExport::AddPictureProperty(CKVPaint& paint, CPptShapeProps& props) {
  uint8_t type = 0;
  const std::vector<uint8_t> bytes = GetPptPictureBlipData(paint, type);
  const uint32_t index =
      m_writer->BlipStore().AddPictureBlip(m_streams.pictures, bytes.data(), static_cast<uint32_t>(bytes.size()), type);
  // Index 0 means that the store holds no blip for this picture, and the property is left out.
  if (index != 0) props.SetSimple(0x0104, index, true);
}

void CPptExport::SetTextBoxProperties(CKVPaint& paint, CPptShapeProps& props) {
  CKVText* text = paint.FindTextBlock();
  if (text == nullptr) return;
  CKVTextBlockFormat& format = text->GetFormat();
  props.SetSimple(0x0087, format.m_verticalAlign.GetValue());
  // Raised before it is stored, so text boxes written one after another get different ids: from 0,
  // the first gets 96 and the next 192.
  m_textId += 96;
  props.SetSimple(0x0080, m_textId);
  props.SetTextMargins(PptEmu(format.m_leftMargin.GetValue()), PptEmu(format.m_topMargin.GetValue()),
                       PptEmu(format.m_rightMargin.GetValue()), PptEmu(format.m_bottomMargin.GetValue()));
}

// Gathers the properties of one shape and writes them as one record at the stream's position, so
// the caller must have opened the shape's container and written its atom. A preset type replaces
// the outline. With textInShape false, the text properties are left to WriteTextShape. Pattern
// fills and pictures also add blips to the store on the way.
void CPptExport::BuildShapeProperties(CKVPaint& paint, const PptAnchor& anchor, bool hasPresetType,
                                      bool textInShape, double angle) {
  CPptShapeProps props;
  const bool connector = paint.AsConnector() != nullptr || paint.AsSmartConnector() != nullptr;
  const bool picture = paint.AsRasterPicture() != nullptr || paint.AsMFPicture() != nullptr || paint.AsOlePaint() != nullptr;
  if (!hasPresetType && (paint.AsShape() != nullptr || connector)) SetGeometryProperties(paint, anchor, props);
  if (picture) AddPictureProperty(paint, props);
  props.SetSimple(0x01FF, paint.GetLinePattern() != 0 ? 0x00100010 : 0x00090000);
  const KVColorTable* colors = &m_doc->GetIndexDecoder().GetColorTable();
  PptStyleValues style;
  // A picture is given no fill pattern, whatever the paint holds.
  style.fillPattern = picture ? 0 : paint.GetFillPattern();
  style.fillColor = PptColorWord(paint.GetFillColorRGB(colors));
  style.fillPatColor = PptColorWord(paint.GetFillPatColorRGB(colors));
  style.filledGeometry = HasFilledPptGeometry(paint);
  style.linePattern = std::max(paint.GetLinePattern(), 0);
  style.lineColor = PptColorWord(paint.GetLineColorRGB(colors));
  style.lineWeight = paint.GetLineWeight();
  style.lineBegin = paint.GetLineBegin();
  style.lineEnd = paint.GetLineEnd();
  style.lineEndsSize = paint.GetLineEndsSize();
  style.shadowPattern = std::max(paint.GetShadowPattern(), 0);
  style.shadowColor = PptColorWord(paint.GetShadowColorRGB(colors));
  style.shadowPatColor = PptColorWord(paint.GetShadowPatColorRGB(colors));
  SetPptStyleProperties(style, props, [this](int32_t pattern) { return AddPatternFill(pattern); });
  // Connectors get a connector style in place of a rotation; WriteConnector passes angle 0 for
  // them.
  if (connector) {
    props.SetSimple(0x0303, paint.AsSmartConnector() != nullptr ? 1 : 0);
  } else {
    bool flipX = false, flipY = false;
    paint.FlipsToWorld(flipX, flipY);
    props.SetRotation(PptRotationOf(angle, flipX, flipY));
  }
  CKVText* text = paint.FindTextBlock();
  // Hidden or empty text gets no text-box properties and uses up no text id.
  if (textInShape && !connector && text != nullptr && !text->GetText().empty() && paint.GetShowTextCell().GetBool()) {
    SetTextBoxProperties(paint, props);
  }
  props.Write(m_writer->Stream(), 3);
}
