/*
 * Strokes shape outlines and connector lines, one call for the shadow and one for the line itself.
 * Each entry point lets BeginStroke set colour, width, caps and joins, fills device.path with
 * world points, has DrawLineEnds add the heads and ends with StrokeBuffer, which sets the dashes
 * and emits the path. device.path and the dash buffer are shared between the passes, so each pass
 * clears or refills them before use.
 */
#include "formats/pdf/line_stroke.h"


#include "formats/pdf/arrowhead_drawing.h"
#include "formats/pdf/dash_pattern.h"
#include "formats/pdf/export_color.h"
#include "formats/pdf/export_device.h"
#include "formats/pdf/path_conversion.h"
#include "formats/pdf/vector_writer.h"
#include "model/base/draw/arrow.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/document.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"

namespace {

// The set-up every stroke pass shares: false when the pass draws nothing.
bool BeginStroke(ExportDevice& device, CKVArrowDrawPaint& paint, bool shadow) {
  // Tested before the device or writer is touched, so a pass that draws nothing leaves their state
  // as it was, the shadow shift included.
  if (shadow ? paint.GetShadowPart().IsNull() : paint.GetLinePart().IsNull()) return false;
  device.SetShadowShift(shadow);
  const KV_COLOR& color =
      shadow ? paint.GetShadowPart().GetFillColor() : paint.GetLinePart().GetColor();
  const ExportColor c = ToExportColor(color, ExportColorTable(device));
  VectorWriter& writer = *device.writer;
  // The fill colour serves the filled arrowheads.
  writer.SetColor(c.c0, c.c1, c.c2, c.c3, c.mode, true);
  writer.SetColor(c.c0, c.c1, c.c2, c.c3, c.mode, false);
  // The weight comes from the line part in both passes, which makes the shadow as wide as the
  // line.
  writer.SetLineWidth(static_cast<float>(paint.GetLinePart().GetWeight() * kLinePointsPerUnit));
  writer.SetLineCap(1);
  writer.SetLineJoin(1);
  return true;
}

// Without a document there is no list of its own heads to search. The result may be null, and the
// caller then draws no head.
const CKVArrow* LineEndHeadOf(ExportDevice& device, int32_t code) {
  const std::vector<CKVArrow>* own =
      device.document != nullptr ? &device.document->GetIndexDecoder().GetArrowheads() : nullptr;
  return LineEndHead(code, own);
}

// The heads of an open line, drawn solid; `beginAtStart` says which end of the path the line's
// begin head sits on.
void DrawLineEnds(ExportDevice& device, CKVArrowDrawPaint& paint, bool beginAtStart,
               std::vector<float>& dashes) {
  const int32_t begin = paint.GetLineBegin();
  const int32_t end = paint.GetLineEnd();
  if (begin <= 0 && end <= 0) return;
  // An empty dash array makes the heads solid. The line's own dashes are lost by this, so
  // StrokeBuffer has to come afterwards and compute them again.
  dashes.clear();
  device.writer->SetDash(dashes);
  const int32_t size = paint.GetLineEndsSize();
  const CKVArrow* beginHead = begin > 0 ? LineEndHeadOf(device, begin) : nullptr;
  const CKVArrow* endHead = end > 0 ? LineEndHeadOf(device, end) : nullptr;
  if (beginHead != nullptr) DrawLineHead(device, *beginHead, beginAtStart, size);
  if (endHead != nullptr) DrawLineHead(device, *endHead, !beginAtStart, size);
}

void StrokeBuffer(ExportDevice& device, CKVArrowDrawPaint& paint, std::vector<float>& dashes) {
  DashFor(paint.GetLinePart().GetPattern(), paint.GetLinePart().GetWeight(), dashes);
  device.writer->SetDash(dashes);
  EmitPath(device);
  device.writer->Stroke();
}

}  // namespace

void StrokeShape(ExportDevice& device, CKVShape& shape, bool shadow, std::vector<float>& dashes) {
  if (!BeginStroke(device, shape, shadow)) return;
  // Lines with heads are made of straight pieces, which the head's cut needs.
  const bool exact =
      shape.GetCornersRounding() == 0.0 && shape.GetLineBegin() == 0 && shape.GetLineEnd() == 0;
  // Each geometry is a path and a stroke of its own, since one may be closed and the next open
  // with heads.
  for (int32_t g = 0; g < shape.GetGeometryCount(); ++g) {
    device.path.clear();
    CKVGeometry* geometry = shape.GetGeometry(g);
    if (geometry == nullptr || !geometry->IsVisible()) continue;
    for (int32_t r = 0; r < geometry->RowCount(); ++r) {
      const CKVSegment& row = *geometry->GetRow(r);
      // A spline start adds no points. The knot after it fetches the start's control through
      // GetPrevious.
      if (row.GetKind() == kRowSplineStart) continue;
      if (exact) {
        AppendRowToPath(device.path, row, shape);
      } else {
        // Asking whether the path is empty, not whether r is 0, lets the first row that yields
        // points open the figure, even when rows before it were skipped.
        AppendRowOutline(device.path, row, shape, device.path.empty());
      }
    }
    if (!geometry->IsClosed()) DrawLineEnds(device, shape, true, dashes);
    StrokeBuffer(device, shape, dashes);
  }
}

void DrawConnector(ExportDevice& device, CKVConnector& connector, bool shadow,
                   std::vector<float>& dashes) {
  std::vector<KV_DPOINT> ends;
  // The qualified call runs CKVConnector's own BuildPath even for an object whose class overrides
  // it.
  connector.CKVConnector::BuildPath(ends);  // end first, then begin, in the parent's frame
  if (ends.size() < 2) return;
  if (!BeginStroke(device, connector, shadow)) return;
  device.path.clear();
  CKVPaintOwner* parent = connector.GetParentOwner();
  // Walked backwards so that the path starts at the begin: {end, begin} becomes a move to the
  // begin and a line to the end. This is why DrawLineEnds gets true below.
  for (size_t i = ends.size(); i-- > 0;) {
    KV_DPOINT p = ends[i];
    if (parent != nullptr) parent->LocalToWorld(p);
    device.path.push_back(PathPoint{device.path.empty() ? kPathMove : kPathLine, p.x, p.y});
  }
  DrawLineEnds(device, connector, true, dashes);
  StrokeBuffer(device, connector, dashes);
}

void DrawRoutedConnector(ExportDevice& device, CKVSmartConnector& connector, bool shadow,
                         std::vector<float>& dashes) {
  std::vector<KV_DPOINT> route;
  connector.CollectRoutePath(route);  // in the parent's frame, as the screen draws it
  if (route.empty()) return;
  if (!BeginStroke(device, connector, shadow)) return;
  device.path.clear();
  CKVPaintOwner* parent = connector.GetParentOwner();
  // Kept in route order, unlike DrawConnector. The point is a copy because LocalToWorld changes it
  // in place.
  for (KV_DPOINT p : route) {
    if (parent != nullptr) parent->LocalToWorld(p);
    device.path.push_back(PathPoint{device.path.empty() ? kPathMove : kPathLine, p.x, p.y});
  }
  // The route runs from the end to the begin: the begin head sits on its last point.
  DrawLineEnds(device, connector, false, dashes);
  StrokeBuffer(device, connector, dashes);
}
