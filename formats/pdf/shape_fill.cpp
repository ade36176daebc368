/*
 * Gathers a shape's visible, filled geometries into the device's path buffer, then paints that
 * buffer through the device's writer. The shape pass chooses the shadow or fill brush, and the
 * style pass turns its pattern number into a gradient, a plain colour or a hatched colour. The
 * buffer has to be complete before the style pass, which may emit it twice.
 */
#include "formats/pdf/shape_fill.h"

#include "formats/pdf/export_color.h"
#include "formats/pdf/export_device.h"
#include "formats/pdf/path_conversion.h"
#include "formats/pdf/resource_keys.h"
#include "formats/pdf/vector_writer.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Numbers outside both ranges, such as 1 or 45, paint as the plain colour alone.
bool IsHatchFill(int32_t pattern) { return pattern >= 2 && pattern <= 38; }
bool IsGradientFill(int32_t pattern) { return pattern >= 50 && pattern <= 69; }

}  // namespace

void FillPathInStyle(ExportDevice& device, const FillStyle& style, int32_t gradientKey) {
  VectorWriter& writer = *device.writer;
  if (IsGradientFill(style.pattern)) {
    for (const GradientEntry& gradient : device.gradients) {
      if (gradient.key != gradientKey) continue;
      writer.SetShading(gradient);
      break;
    }
  } else {
    const ExportColor c = ToExportColor(*style.color, ExportColorTable(device));
    writer.SetColor(c.c0, c.c1, c.c2, c.c3, c.mode, true);
  }
  EmitPath(device);
  writer.EoFill();
  if (!IsHatchFill(style.pattern)) return;
  const ExportColor p = ToExportColor(*style.patternColor, ExportColorTable(device));
  writer.SetPatternFill(p.c0, p.c1, p.c2, p.c3, p.mode, style.pattern);
  // A PDF fill operator ends the current path, so the hatch needs the outline emitted again.
  EmitPath(device);
  writer.EoFill();
}

void FillShape(ExportDevice& device, CKVShape& shape, bool shadow) {
  // An unfilled shape casts no filled shadow either.
  if (shape.GetFillPart().IsNull()) return;
  device.path.clear();
  const bool exact = shape.GetCornersRounding() == 0.0;
  // All geometries share one path, so under the even-odd rule one lying inside another cuts a
  // hole.
  for (int32_t g = 0; g < shape.GetGeometryCount(); ++g) {
    CKVGeometry* geometry = shape.GetGeometry(g);
    if (geometry == nullptr || !geometry->IsVisible() || !geometry->IsFilled()) continue;
    bool first = true;
    for (int32_t r = 0; r < geometry->RowCount(); ++r) {
      const CKVSegment& row = *geometry->GetRow(r);
      // Skipped before `first` is cleared, so the next row still counts as the geometry's first.
      if (row.GetKind() == kRowSplineStart) continue;
      if (exact) {
        AppendRowToPath(device.path, row, shape);
      } else {
        AppendRowOutline(device.path, row, shape, first);
      }
      first = false;
    }
  }
  if (device.path.empty()) return;
  const CKVPropBrush& brush = shadow ? static_cast<const CKVPropBrush&>(shape.GetShadowPart())
                                     : shape.GetFillPart();
  if (shadow && brush.IsNull()) return;
  device.SetShadowShift(shadow);
  FillStyle style;
  style.pattern = brush.GetPattern();
  style.color = &brush.GetFillColor();
  style.patternColor = &brush.GetPatColor();
  // Shape 7 looks up key 114 for its fill and 115 for its shadow.
  FillPathInStyle(device, style, PaintGradientKey(shape.GetId(), shadow));
}
