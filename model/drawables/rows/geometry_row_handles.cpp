// Drawing the handles of geometry rows: vertex glyphs, arc control points, elliptical-arc aspect
// handles, spline control handles and the grey guide lines to them, all through the view's
// handle glyphs and drawing port.
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/line_rows.h"
#include "model/placed/place_object.h"
#include "model/drawables/rows/spline_rows.h"

namespace {

// Handle glyph kinds of the view.
enum : int32_t {
  // These values equal the flag bits of hits and selections: 64 is 0x40, 128 is 0x80 and 2048 is
  // 0x800, while 2 and 4 are the first and last vertex marks. Changing one side alone would break
  // the match.
  kGlyphFirstVertex = 2,
  kGlyphLastVertex = 4,
  kGlyphVertex = 64,
  kGlyphControlPoint = 128,
  kGlyphControlHandle = 2048,
};
constexpr int32_t kHandleStateLocked = 3;
constexpr int32_t kHandleStateSelected = 5;
constexpr uint32_t kGuideLineColor = 0x10969696;  // RGB(150, 150, 150)

bool DrawsVertices(int32_t mode) {
  return mode == 5 || mode == 6 || mode == 7 || mode == 9 || mode == 14;
}

bool NamesHandle(const KVPointSelection& entry, int32_t section, int32_t row, int32_t handle) {
  return entry.section == section && entry.row == row && entry.handle == handle;
}

}  // namespace

// Works on a copy, so the caller's point stays local. A null shape returns the point unchanged.
KV_DPOINT CKVSegment::ToWorld(CKVPlaceObject* shape, KV_DPOINT point) {
  if (shape != nullptr) shape->LocalToWorld(point);
  return point;
}

// Selection wins over the state passed in, so a handle that is both locked and selected is drawn
// as selected.
int32_t CKVSegment::SelectedState(int32_t state, const KVPointSelectionList& selection,
                                  int32_t sectionIndex, int32_t rowIndex, int32_t handle) {
  for (const KVPointSelection& entry : selection) {
    if (NamesHandle(entry, sectionIndex, rowIndex, handle)) return kHandleStateSelected;
  }
  return state;
}

void CKVSegment::DrawGuideLine(CKVTool& tool, CKVPlaceObject* shape, KV_DPOINT& from,
                               KV_DPOINT& to) {
  // Both points are converted before the port is checked, because callers place glyphs on them
  // even when no line can be drawn.
  from = ToWorld(shape, from);
  to = ToWorld(shape, to);
  if (tool.m_port == nullptr) return;
  const POINT a = tool.ModelToDevicePoint(from, true);
  const POINT b = tool.ModelToDevicePoint(to, true);
  CKVPen pen;
  pen.pattern = 1;
  pen.weight = 0;
  pen.color = KV_COLOR(kGuideLineColor);
  // The pen lives on the stack, so the former one must be selected again before this function
  // returns; otherwise the port would keep a pointer to a dead object.
  CKVPen* previous = tool.m_port->SelectPen(&pen);
  tool.m_port->MoveToPoint(a);
  tool.m_port->LineToPoint(b);
  tool.m_port->SelectPen(previous);
}

void CKVSegment::DrawVertexGlyph(CKVTool& tool, CKVPlaceObject* shape, int32_t state,
                                 const KVPointSelectionList& selection, int32_t sectionIndex,
                                 int32_t rowIndex) {
  int32_t kind = kGlyphVertex;
  if (BothLocked(m_x, m_y)) state = kHandleStateLocked;
  // A first or last mark changes the glyph kind, leaves the state alone and ends the search. An
  // unmarked match sets the selected state and searches on, so entries with flags 0x40 and then
  // 0x02 for the same vertex give kind 2 in state 5. Within one entry 0x02 takes precedence over
  // 0x04.
  for (const KVPointSelection& entry : selection) {
    if (!NamesHandle(entry, sectionIndex, rowIndex, 0)) continue;
    if ((entry.flags & 0x02) != 0) {
      kind = kGlyphFirstVertex;
      break;
    }
    if ((entry.flags & 0x04) != 0) {
      kind = kGlyphLastVertex;
      break;
    }
    state = kHandleStateSelected;
  }
  tool.DrawHandleGlyph(ToWorld(shape, GetEndPoint()), kind, state, true);
}

void CKVSegment::DrawHandles(CKVTool& tool, CKVPlaceObject* shape, int32_t state, int32_t mode,
                             const KVPointSelectionList& selection, int32_t sectionIndex,
                             int32_t rowIndex, CKVSegment*) {
  if (DrawsVertices(mode)) DrawVertexGlyph(tool, shape, state, selection, sectionIndex, rowIndex);
}

// ---- line, arc and elliptical-arc rows ----

void CKVLineSegment::DrawHandles(CKVTool& tool, CKVPlaceObject* shape, int32_t state,
                                 int32_t mode, const KVPointSelectionList& selection,
                                 int32_t sectionIndex, int32_t rowIndex, CKVSegment* next) {
  CKVSegment::DrawHandles(tool, shape, state, mode, selection, sectionIndex, rowIndex, next);
  // Modes 6, 9 and 14 end with the vertex. Mode 5 adds the control point, and mode 7 also adds the
  // aspect handles and their line. The line is drawn before the glyphs so that they lie on top of
  // it.
  if (mode != 5 && mode != 7) return;
  if (mode == 7) DrawControlLines(tool, mode, shape, next);
  int32_t controlState = state;
  int32_t glyph = kGlyphControlPoint;
  // m_cells can be null, and this test has to come before the lock check that reads it. A plain
  // line gets the control handle glyph and keeps the state passed in.
  if (GetKind() == kRowLineTo || !m_cells) {
    glyph = kGlyphControlHandle;
  } else if (BothLocked(m_cells->a, m_cells->b)) {
    controlState = kHandleStateLocked;
  }
  controlState = SelectedState(controlState, selection, sectionIndex, rowIndex, 1);
  tool.DrawHandleGlyph(ToWorld(shape, GetPointOfKind(1)), glyph, controlState, true);
  // c and d are read below without another null test, so IsEllipse must hold only for rows that
  // have m_cells. One lock state serves both aspect handles, which are then matched separately as
  // handles 2 and 3.
  if (mode != 7 || !IsEllipse()) return;
  const int32_t aspectState =
      BothLocked(m_cells->c, m_cells->d) ? kHandleStateLocked : state;
  KV_DPOINT first, second;
  GetAspectHandles(first, second, true);
  tool.DrawHandleGlyph(ToWorld(shape, first), kGlyphControlHandle,
                       SelectedState(aspectState, selection, sectionIndex, rowIndex, 2), true);
  tool.DrawHandleGlyph(ToWorld(shape, second), kGlyphControlHandle,
                       SelectedState(aspectState, selection, sectionIndex, rowIndex, 3), true);
}

void CKVLineSegment::DrawControlLines(CKVTool& tool, int32_t mode, CKVPlaceObject* shape,
                                      CKVSegment*) {
  // The mode is tested again because this method can also be called directly, not only from
  // DrawHandles in mode 7.
  if (mode != 7 || !IsEllipse()) return;
  KV_DPOINT first, second;
  GetAspectHandles(first, second, true);
  DrawGuideLine(tool, shape, first, second);
}

// ---- spline rows ----

void CKVSplineSegment::DrawHandles(CKVTool& tool, CKVPlaceObject* shape, int32_t state, int32_t,
                                   const KVPointSelectionList& selection, int32_t sectionIndex,
                                   int32_t rowIndex, CKVSegment* next) {
  KV_DPOINT in, out;
  GetControlPoints(in, out, next);
  // From here on, in and out are world points, so their glyphs are drawn without ToWorld; a second
  // conversion would misplace them. The end point is still local and needs it.
  DrawGuideLine(tool, shape, in, out);
  const int32_t vertexState = BothLocked(m_x, m_y) ? kHandleStateLocked : state;
  tool.DrawHandleGlyph(ToWorld(shape, GetEndPoint()), kGlyphVertex,
                       SelectedState(vertexState, selection, sectionIndex, rowIndex, 0), true);
  // The cells a and b decide the lock state of both control handles, since the outgoing one has no
  // cells of its own here.
  const int32_t controlState = BothLocked(m_a, m_b) ? kHandleStateLocked : state;
  const int32_t inState = SelectedState(controlState, selection, sectionIndex, rowIndex, 2);
  // Without a knot after this row there is no outgoing handle to grab, so only the incoming one
  // gets a glyph.
  if (!IsKnot(next)) {
    tool.DrawHandleGlyph(in, kGlyphControlHandle, inState, true);
    return;
  }
  const int32_t outState = SelectedState(controlState, selection, sectionIndex, rowIndex, 3);
  // The selected handle is drawn last, on top.
  if (outState != kHandleStateSelected) {
    tool.DrawHandleGlyph(out, kGlyphControlHandle, outState, true);
    tool.DrawHandleGlyph(in, kGlyphControlHandle, inState, true);
  } else {
    tool.DrawHandleGlyph(in, kGlyphControlHandle, inState, true);
    tool.DrawHandleGlyph(out, kGlyphControlHandle, outState, true);
  }
}

void CKVSplineSegment::DrawControlLines(CKVTool& tool, int32_t, CKVPlaceObject* shape,
                                        CKVSegment* next) {
  if (IsStart() && !IsKnot(next)) return;
  KV_DPOINT in, out;
  GetControlPoints(in, out, next);
  DrawGuideLine(tool, shape, in, out);
}

void CKVSplineStart::DrawHandles(CKVTool& tool, CKVPlaceObject* shape, int32_t state, int32_t,
                                 const KVPointSelectionList& selection, int32_t sectionIndex,
                                 int32_t rowIndex, CKVSegment* next) {
  // A spline start without a following knot shows nothing. Otherwise it draws its control point as
  // handle 2 but no vertex glyph of its own; CKVGeometry::InsertRow places an appended spline
  // start on the previous row's end point.
  if (!IsKnot(next)) return;
  KV_DPOINT from = GetEndPoint();
  KV_DPOINT control = GetControl();
  DrawGuideLine(tool, shape, from, control);
  tool.DrawHandleGlyph(control, kGlyphControlHandle,
                       SelectedState(state, selection, sectionIndex, rowIndex, 2), true);
}
