// A shape on a drawing port: fill shadow, line shadow and the text's shadow, then the fill and
// the lines (with line ends on open sections), and the feedback of its drags.
#include <algorithm>
#include "model/base/draw/measure_port.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/cells/objects/cache_lines.h"
#include "model/cells/objects/document_defaults.h"
#include "model/cells/objects/document_services.h"
#include "model/base/draw/device_types.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/base/model_context.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "model/text/text_block.h"

namespace {

// The drag marks of a row's flags: changed by the running drag, and tracked for redrawing.
constexpr uint8_t kRowChangedMark = 0x80;
// DrawVertexFeedback clears this mark after handling a row that lacks the changed mark, so such a
// row is drawn there once per marking. DrawChangedRows tests the changed mark alone and clears
// neither.
constexpr uint8_t kRowTrackedMark = 0x40;

// Takes the point by value because LocalToWorld transforms it in place. The tool then maps the
// world point to whole device units.
POINT DevicePoint(CKVTool& tool, CKVTransformer& transformer, KV_DPOINT local) {
  transformer.LocalToWorld(local);
  return tool.ModelToDevicePoint(local, true);
}

// Moves the device origin by the document's shadow offset for as long as it lives.
class ShadowOriginShift {
 public:
  // The current origin is stored before anything moves, so the destructor restores the same values
  // even when there is no document and nothing was shifted.
  ShadowOriginShift(CKVTool& tool, CKVDocumentServices* document)
      : m_tool(tool), m_x(tool.GetDeviceOriginX()), m_y(tool.GetDeviceOriginY()) {
    if (document == nullptr) return;
    KV_DPOINT offset = document->GetShadowOffset();
    // The offset is a distance, not a position, so it is measured as the difference between two
    // mapped points. Whatever translation the mapping adds is in both and cancels: if zero maps to
    // 100 and the offset to 107, the origin moves by 7.
    KV_DPOINT zero = tool.ModelToDeviceDPoint({0.0, 0.0}, false);
    KV_DPOINT moved = tool.ModelToDeviceDPoint(offset, false);
    tool.SetDeviceOrigin(m_x + RoundToDevice(moved.x - zero.x),
                         m_y + RoundToDevice(moved.y - zero.y));
  }
  ~ShadowOriginShift() { m_tool.SetDeviceOrigin(m_x, m_y); }
  // A copy would restore the origin a second time, possibly in the middle of another shift.
  ShadowOriginShift(const ShadowOriginShift&) = delete;
  ShadowOriginShift& operator=(const ShadowOriginShift&) = delete;

 private:
  CKVTool& m_tool;
  int32_t m_x;
  int32_t m_y;
};

// Whether any section is filled: the fill and its shadow of a shape of open lines would only
// build empty paths.
bool HasFilledSection(const CKVShape& shape) {
  for (int32_t i = 0; i < shape.GetGeometryCount(); ++i) {
    const CKVGeometry* section = shape.GetGeometry(i);
    if (section->IsVisible() && section->IsFilled()) return true;
  }
  return false;
}

// The polyline-with-ends pass reuses one buffer that only grows.
std::vector<KV_DPOINT>& LineEndScratch() {
  // The buffer may be longer than the current polyline and still hold points of an earlier one, so
  // a user must carry its own count and not rely on size(). The reference is to shared storage, so
  // nothing may be kept in it from one call to the next.
  struct LineEndBuffer {
    std::vector<KV_DPOINT> points;
  };
  return DrawScratch<LineEndBuffer>().points;
}

}  // namespace

// The non-printing cell counts on a printer only: a shape marked with it still shows on screen as
// long as its layer is visible.
bool CKVDrawPaint::IsVisibleOn(const CKVMetaDC& port) {
  if (port.IsPrinter()) return IsOnPrintableLayer() && !GetNonPrintingCell().GetValue();
  return IsOnVisibleLayer();
}

// Returns false, with the port and the cells untouched, when the shape does not show on this port.
// Otherwise it paints back to front, so the fill covers the shadows and the lines cover the edge
// of the fill.
bool CKVShape::Draw(CKVMetaDC& port, CKVTool& tool) {
  // The draw reads cells spread over some thirty cache lines of the shape, its text block and
  // its sections, which a page of shapes rarely finds in the cache: asked for together, they
  // arrive side by side instead of one after another as the draw reaches each.
  PrefetchBytes(this, sizeof(*this));
  if (const CKVText* text = FindTextBlock()) PrefetchBytes(text, sizeof(CKVText));
  for (const auto& section : m_geometry) PrefetchBytes(section.get(), sizeof(CKVGeometry));
  if (!IsVisibleOn(port)) return false;
  // ApplyLayerColor writes the layer's colour into the shape's own line cell, so the real colour
  // is kept here. The pen has to be built after that call, since it copies the cell's values.
  KV_COLOR keptColor = GetLinePart().GetColor();
  ApplyLayerColor();
  CKVPen linePen = PenWithValuesOf(GetLinePart());
  CKVPen* previousPen = port.SelectPen(&linePen);
  DrawShadows(port, tool);
  DrawFill(port, tool);
  DrawLines(port, tool);
  // The pen is a local object, so the port must let go of it before this function returns. The
  // line colour goes back before the text is drawn, and the text therefore sees the shape's own
  // value.
  port.SelectPen(previousPen);
  GetLinePart().color.SetColor(keptColor);
  DrawTextBlock(port, tool);
  return true;
}

// Overwrites the line colour cell and restores nothing: each caller must save the colour first and
// put it back afterwards. Without a document or a layer colour the cell keeps its value.
void CKVDrawPaint::ApplyLayerColor() {
  CKVDocumentServices* document = GetDocument();
  if (document == nullptr) return;
  if (std::optional<uint32_t> rgb = document->GetLayerColorRgb(GetLayer())) {
    GetLinePart().color.SetColor(KV_COLOR::FromRgb(*rgb));
  }
}

// Runs before any fill or line is painted, as a shadow drawn later would cover the shape. The base
// class adds the text's shadow last.
void CKVShape::DrawShadows(CKVMetaDC& port, CKVTool& tool) {
  DrawFillShadow(port, tool);
  DrawLineShadow(port, tool);
  CKVDrawPaint::DrawShadows(port, tool);
}

void CKVDrawPaint::DrawShadows(CKVMetaDC& port, CKVTool& tool) {
  if (GetShadowPart().IsNull()) return;
  CKVText* text = FindTextBlock();
  // Text casts a shadow of its own only on a shape without a fill.
  if (text == nullptr || !GetFillPart().IsNull()) return;
  ShadowOriginShift shift(tool, GetDocument());
  KVToolPortScope scope(tool, port);
  // Hidden or empty text casts no shadow either.
  if (!text->IsVisibleIn(&tool, 1)) return;
  const KV_COLOR shadow = GetShadowPart().GetFillColor();
  text->Draw(&tool, &shadow, nullptr);
}

// Keeps a patterned brush fixed to the shape's local origin, so the pattern travels with the shape
// instead of staying fixed to the port. Patterns below 2 are selected without an offset.
void CKVShape::SelectBrushAligned(CKVMetaDC& port, CKVTool& tool, CKVBrush& brush) {
  if (brush.GetPattern() < 2) {
    port.SelectBrush(&brush);
    return;
  }
  POINT origin = DevicePoint(tool, *this, {0.0, 0.0});
  // The mask gives the remainder by 8 and stays within 0 to 7 for negative coordinates too: an
  // origin of (21, -3) gives the offsets 5 and 5.
  int x = origin.x & 7;
  int y = origin.y & 7;
  if (x != 0 || y != 0) {
    port.SelectBrushAt(&brush, x, y);
  } else {
    port.SelectBrush(&brush);
  }
}

// The caller must have begun the path and must end it. Row 0 only supplies the starting point, and
// a section whose first row has no points adds nothing at all.
void CKVShape::AddSectionToPath(CKVMetaDC& port, CKVTool& tool, const CKVGeometry& section) {
  // The rows hold the rounded outline already (RecomputeGeometry), so the hit tests read the
  // same points; the port may still draw a row's curve itself.
  const CKVSegment* first = section.GetRow(0);
  if (first == nullptr || first->GetPoints().empty()) return;
  port.PathMoveToPoint(DevicePoint(tool, *this, first->GetPoints().front()));
  const double rounding = GetCornersRounding();
  for (int32_t r = 1; r < section.RowCount(); ++r) {
    port.PathAddRow(*section.GetRow(r), tool, *this, rounding);
  }
}

// All visible filled sections go into a single path and are filled in one go, so they are not
// painted one over another. The brush must already be selected.
void CKVShape::FillSections(CKVMetaDC& port, CKVTool& tool) {
  port.BeginPath(1);
  for (const auto& section : m_geometry) {
    if (section->IsVisible() && section->IsFilled()) AddSectionToPath(port, tool, *section);
  }
  port.EndPath();
  port.FillPathWithBrush();
  // The callers' brushes are local objects; deselecting here keeps the port from holding one after
  // its owner has returned.
  port.SelectBrush(nullptr);
}

void CKVShape::DrawFillShadow(CKVMetaDC& port, CKVTool& tool) {
  if (GetShadowPart().IsNull() || GetFillPart().IsNull() || !HasFilledSection(*this)) return;
  ShadowOriginShift shift(tool, GetDocument());
  CKVBrush shadow = PlainBrushOf(GetShadowPart());
  SelectBrushAligned(port, tool, shadow);
  FillSections(port, tool);
}

// Repeats the line drawing with the line's pattern and weight but the shadow's colour. Line ends
// are included, so an arrow's shadow has the arrow's shape.
void CKVShape::DrawLineShadow(CKVMetaDC& port, CKVTool& tool) {
  if (GetShadowPart().IsNull() || GetLinePart().IsNull()) return;
  CKVPen pen;
  pen.SetPattern(GetLinePart().GetPattern());
  pen.SetWeight(GetLinePart().GetWeight());
  pen.SetColor(GetShadowPart().GetFillColor());
  CKVPen* previous = port.SelectPen(&pen);
  {
    // The inner block limits the shift to the strokes: the device origin is back in place before
    // the previous pen is selected again.
    ShadowOriginShift shift(tool, GetDocument());
    bool withEnds = GetLineBegin() != 0 || GetLineEnd() != 0;
    for (const auto& section : m_geometry) {
      if (section->IsVisible()) DrawGeometryLine(port, tool, *section, withEnds);
    }
  }
  port.SelectPen(previous);
}

void CKVShape::DrawFill(CKVMetaDC& port, CKVTool& tool) {
  if (GetFillPart().IsNull() || !HasFilledSection(*this)) return;
  // The outline of the fill gets a pen of weight 0 in the line's colour, in place of the full line
  // pen that Draw has selected. The line itself is stroked afterwards by DrawLines.
  CKVPen edge;
  edge.SetPattern(1);
  edge.SetWeight(0);
  edge.SetColor(GetLinePart().GetColor());
  CKVPen* kept = port.SelectPen(&edge);
  CKVBrush fill = PlainBrushOf(GetFillPart());
  SelectBrushAligned(port, tool, fill);
  FillSections(port, tool);
  port.SelectPen(kept);
}

void CKVShape::DrawLines(CKVMetaDC& port, CKVTool& tool) {
  if (GetLinePart().IsNull()) return;
  bool withEnds = GetLineBegin() != 0 || GetLineEnd() != 0;
  for (const auto& section : m_geometry) {
    if (section->IsVisible()) DrawGeometryLine(port, tool, *section, withEnds);
  }
}

// Line ends go only on open, unfilled sections; a closed or filled one is stroked as a path even
// when the shape has line ends set. The pen must already be selected.
void CKVShape::DrawGeometryLine(CKVMetaDC& port, CKVTool& tool, const CKVGeometry& section,
                                bool withEnds) {
  if (withEnds && !section.IsClosed() && !section.IsFilled()) {
    DrawPolylineWithEnds(port, tool, section);
    return;
  }
  port.BeginPath(0);
  AddSectionToPath(port, tool, section);
  port.EndPath();
  port.StrokePath();
}

// Works in two passes over the rows, first to size the buffer and then to copy, and both must skip
// the same rows. With a start row of 1 point and two spline start rows of 20 points each, the
// total is 21, not 41.
void CKVShape::DrawPolylineWithEnds(CKVMetaDC& port, CKVTool& tool, const CKVGeometry& section) {
  // Of the spline start rows only the first counts: the later ones repeat its points.
  auto counts = [&section](int32_t r, bool& splineSeen) {
    const CKVSegment& row = *section.GetRow(r);
    if (row.GetKind() != kRowSplineStart) return true;
    if (splineSeen) return false;
    splineSeen = true;
    return true;
  };
  size_t total = 0;
  bool splineSeen = false;
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    if (counts(r, splineSeen)) total += section.GetRow(r)->GetPoints().size();
  }
  if (total == 0) return;
  std::vector<KV_DPOINT>& points = LineEndScratch();
  if (points.size() < total) points.assign(total, KV_DPOINT{});
  size_t count = 0;
  // The flag must be cleared before the second pass, or the first spline start row would be
  // skipped as well and fewer points copied than were counted.
  splineSeen = false;
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    if (!counts(r, splineSeen)) continue;
    const std::vector<KV_DPOINT>& row = section.GetRow(r)->GetPoints();
    std::copy(row.begin(), row.end(), points.begin() + static_cast<std::ptrdiff_t>(count));
    count += row.size();
  }
  // Placed all at once, then on the device with repeats of a point dropped.
  PlacedToWorld(points.data(), total);
  // The points are compacted in place: count never exceeds i, so a write cannot reach a point that
  // is still to be read. Device points A, A, B become A, B. Repeats would leave segments without a
  // direction, which a line end needs.
  count = 0;
  for (size_t i = 0; i < total; ++i) {
    KV_DPOINT p = points[i];
    tool.ModelToDevice(p, true);
    if (count > 0 && points[count - 1].x == p.x && points[count - 1].y == p.y) {
      points[count - 1] = p;
    } else {
      points[count++] = p;
    }
  }
  // Negative line end values are passed as 0. They still lead here, since the callers test for
  // values other than 0.
  port.PolylineWithEnds(points.data(), static_cast<int>(count), std::max(GetLineBegin(), 0),
                        std::max(GetLineEnd(), 0), GetLineEndsSize(), AngleToWorld(0.0));
}

// Draws the rows that are tracked but not marked as changed, then clears their tracked mark so
// that the next call leaves them out. Without wysiwyg the pen already selected in the port is
// used.
void CKVShape::DrawVertexFeedback(CKVMetaDC& port, CKVTool& tool, bool wysiwyg) {
  KV_COLOR keptColor = GetLinePart().GetColor();
  CKVPen linePen;
  CKVPen* previousPen = nullptr;
  if (wysiwyg) {
    ApplyLayerColor();
    linePen = PenWithValuesOf(GetLinePart());
    previousPen = port.SelectPen(&linePen);
  }
  for (const auto& section : m_geometry) {
    if (!section->IsVisible()) continue;
    for (int32_t r = 1; r < section->RowCount(); ++r) {
      CKVSegment& row = *section->GetRow(r);
      uint8_t flags = row.GetFlags();
      if ((flags & kRowChangedMark) != 0 || (flags & kRowTrackedMark) == 0) continue;
      if (!row.GetPoints().empty()) {
        port.BeginPath(0);
        port.PathMoveToPoint(DevicePoint(tool, *this, section->GetRow(r - 1)->GetEndPoint()));
        port.PathAddRow(row, tool, *this, GetCornersRounding());
        port.EndPath();
        port.StrokePath();
      }
      // Cleared for a row without points too, although nothing was drawn for it.
      row.SetFlags(static_cast<uint8_t>(flags & ~kRowTrackedMark));
    }
  }
  if (wysiwyg) {
    port.SelectPen(previousPen);
    GetLinePart().color.SetColor(keptColor);
  }
}

namespace {

// Drag modes (set by BeginDrag) whose feedback this file chooses between.
bool IsSegmentDrawMode(int32_t mode) { return mode >= 11 && mode <= 14; }
bool IsVertexMoveMode(int32_t mode) { return mode == 19 || mode == 20 || mode == 21 || mode == 26; }
// Without wysiwyg, DrawDragFeedback draws neither the outline nor the frame in these modes and
// leaves the picture to the text's own feedback.
bool IsTextDragMode(int32_t mode) { return mode == 1 || mode == 5 || mode == 7 || mode == 9; }

}  // namespace

// With wysiwyg the shape is painted in full, except while segments are being drawn, when only the
// changed rows appear. Without it, segment drawing and vertex moves show the changed rows, and
// other drags show an outline or the frame, depending on the dragOutlines setting.
void CKVShape::DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t flags) {
  const bool wysiwyg = ModelContext().useWysiwyg;
  const int32_t mode = GetDragMode();
  const KV_COLOR keptColor = GetLinePart().GetColor();
  CKVPen linePen;
  CKVPen* previousPen = nullptr;
  bool penSelected = false;
  auto selectLinePen = [&] {
    linePen = PenWithValuesOf(GetLinePart());
    previousPen = port.SelectPen(&linePen);
    penSelected = true;
  };
  // Has to come before selectLinePen, which copies the line cells into the pen. The colour is put
  // back further down, once the drawing that reads it is done.
  if (wysiwyg) ApplyLayerColor();
  bool textDrawn = false;
  if (IsSegmentDrawMode(mode)) {
    if (wysiwyg) selectLinePen();
    DrawChangedRows(port, tool);
  } else if (IsVertexMoveMode(mode) && !wysiwyg) {
    DrawChangedRows(port, tool);
  } else if (wysiwyg) {
    selectLinePen();
    DrawShadows(port, tool);
    DrawFill(port, tool);
    DrawLines(port, tool);
  } else if (!IsTextDragMode(mode)) {
    if (ModelContext().dragOutlines) {
      DrawOutlineFeedback(port, tool);
    } else {
      CKVPaint::DrawDragFeedback(port, tool, flags);
      textDrawn = true;
    }
  }
  if (wysiwyg) {
    if (penSelected) port.SelectPen(previousPen);
    GetLinePart().color.SetColor(keptColor);
  }
  if (mode == kDragVertices) DrawMovingControlLines(port, tool, flags);
  // The frame feedback has drawn the text's already: bars drawn twice by inversion would cancel.
  if (!textDrawn) DrawTextDragFeedback(port, tool);
}

void CKVShape::DrawMovingControlLines(CKVMetaDC& port, CKVTool& tool, int32_t flags) {
  if (!m_dragState) return;
  KVToolPortScope scope(tool, port);
  const uint32_t controls = KVHandleHit::kControlPoint | KVHandleHit::kControlHandle;
  // The records name rows by index, so each one is looked up again and skipped if its section or
  // row no longer exists. Only control points and handles on rows the drag has changed get their
  // lines.
  for (const KVHandleHit& record : m_dragState->movingPoints) {
    if ((record.kind & controls) == 0) continue;
    CKVGeometry* section = GetGeometry(record.section);
    CKVSegment* row = section != nullptr ? section->GetRow(record.row) : nullptr;
    if (row == nullptr || (row->GetFlags() & kRowChangedMark) == 0) continue;
    row->DrawControlLines(tool, flags, this, section->GetRow(record.row + 1));
  }
}

// Each changed row gets its own path, begun at the last point of the row before it, so rows that
// are not adjacent are not joined. With rows 2 and 4 marked there are two strokes, starting where
// rows 1 and 3 end.
void CKVShape::DrawChangedRows(CKVMetaDC& port, CKVTool& tool) {
  for (const auto& section : m_geometry) {
    if (!section->IsVisible()) continue;
    for (int32_t r = 1; r < section->RowCount(); ++r) {
      const CKVSegment& row = *section->GetRow(r);
      const CKVSegment& previous = *section->GetRow(r - 1);
      if ((row.GetFlags() & kRowChangedMark) == 0 || row.GetPoints().empty() ||
          previous.GetPoints().empty()) {
        continue;
      }
      port.BeginPath(1);
      port.PathMoveToPoint(DevicePoint(tool, *this, previous.GetPoints().back()));
      port.PathAddRow(row, tool, *this, GetCornersRounding());
      port.EndPath();
      port.StrokePath();
    }
  }
}

// Puts the visible sections, filled or not, into one path and strokes it once with the pen the
// port already has.
void CKVShape::DrawOutlineFeedback(CKVMetaDC& port, CKVTool& tool) {
  port.BeginPath(1);
  for (const auto& section : m_geometry) {
    if (section->IsVisible()) AddSectionToPath(port, tool, *section);
  }
  port.EndPath();
  port.StrokePath();
}
