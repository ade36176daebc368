// Drawing a paint's connection points and control handles as handle glyphs, each only where the
// view repaints and the paint's layer is visible.
#include <algorithm>
#include <cmath>

#include "model/base/draw/tool.h"
#include "model/base/geometry/quad.h"
#include "model/drawables/paint/paint.h"

namespace {

// Glyph classes and states of the two kinds of handle.
enum : int32_t {
  kGlyphConnectionPoint = 0x10,
  kGlyphControlRow = 0x20,
  kGlyphStateNormal = 1,
  // Used for control handles that are neither highlighted, selected nor glued.
  kGlyphStatePlain = 2,
  // Also marks a glued control handle, whatever the other conditions.
  kGlyphStateHighlighted = 4,
  kGlyphStateSelected = 5,
};
// Half the side of the square tested for repainting, so a handle covers 17 by 17 device pixels.
constexpr double kHandleHalfPixels = 8.5;

// Both axes must have a code of 4 or less; one hidden axis hides the whole handle, as in
// TrackHandle.
bool ControlHandleShown(const CKVControlRow& row) {
  return row.xBehaviour.GetByte() <= 4 && row.yBehaviour.GetByte() <= 4;
}

}  // namespace

// Takes the handle's centre in local coordinates. The layer is checked first, as it is the
// cheapest way to rule the handle out.
bool CKVPaint::IsHandleVisible(CKVTool& tool, double x, double y) {
  if (!IsOnVisibleLayer()) return false;
  const KV_DPOINT half = tool.DeviceToModelSize({kHandleHalfPixels, kHandleHalfPixels});
  KV_DQUAD box{{x - half.x, y - half.y}, {x + half.x, y - half.y}, {x + half.x, y + half.y},
               {x - half.x, y + half.y}};
  // The box is built in the local frame and its corners are then converted one by one, so on a
  // turned paint the tested box is turned too.
  for (KV_DPOINT* corner : {&box.p0, &box.p1, &box.p2, &box.p3}) LocalToWorld(*corner);
  if (!tool.IntersectsDirtyArea(box)) return false;
  // No skip list means nothing is left out. Otherwise a paint on the list shows none of its
  // handles.
  if (tool.m_skip == nullptr) return true;
  const CKVObject* self = static_cast<CKVPlaceObject*>(this);
  return std::find(tool.m_skip->begin(), tool.m_skip->end(), self) == tool.m_skip->end();
}

bool CKVPaint::IsRowHandleVisible(CKVTool& tool, const CKVDoubleProp& x, const CKVDoubleProp& y) {
  // Rounds toward zero, so 12.7 becomes 12 and -12.7 becomes -12. Only the visibility test uses
  // these values; the glyph is drawn at the exact position.
  return IsHandleVisible(tool, std::trunc(x.GetDouble()), std::trunc(y.GetDouble()));
}

void CKVPaint::DrawConnectionPoints(CKVTool& tool, const std::vector<KVHandleRef>& selection,
                                    bool highlighted) {
  const int32_t state = highlighted ? kGlyphStateHighlighted : kGlyphStateNormal;
  for (const auto& row : m_connections) {
    if (!IsRowHandleVisible(tool, row->x, row->y)) continue;
    tool.DrawHandleGlyph(LocalToWorldPoint({row->x.GetDouble(), row->y.GetDouble()}),
                         kGlyphConnectionPoint, state, true);
  }
  // Selected points are drawn in a second pass, over the normal glyph already there. An index that
  // no longer has a row is skipped.
  for (const KVHandleRef& handle : selection) {
    if (handle.kind != KVHandleRef::kConnectionPoint) continue;
    CKVConnectionRow* row = GetConnectionPoint(handle.index);
    if (row == nullptr || !IsRowHandleVisible(tool, row->x, row->y)) continue;
    tool.DrawHandleGlyph(LocalToWorldPoint({row->x.GetDouble(), row->y.GetDouble()}),
                         kGlyphConnectionPoint, kGlyphStateSelected, true);
  }
}

void CKVPaint::DrawControlHandles(CKVTool& tool, const std::vector<KVHandleRef>& selection,
                                  bool highlighted) {
  if (!m_showCtrlHandles.GetBool()) return;
  for (int32_t i = 0; i < GetControlCount(); ++i) {
    const CKVControlRow& row = *m_controls[static_cast<size_t>(i)];
    if (!ControlHandleShown(row) || !IsRowHandleVisible(tool, row.x, row.y)) continue;
    // Being glued overrides the state chosen here. For an unglued handle `highlighted` gives the
    // normal glyph, not the highlighted one as it does for connection points.
    int32_t state = highlighted ? kGlyphStateNormal : kGlyphStatePlain;
    if (IsControlPointGlued(i)) state = kGlyphStateHighlighted;
    tool.DrawHandleGlyph(LocalToWorldPoint({row.x.GetDouble(), row.y.GetDouble()}),
                         kGlyphControlRow, state, true);
  }
  for (const KVHandleRef& handle : selection) {
    if (handle.kind != KVHandleRef::kControlHandle) continue;
    CKVControlRow* row = GetControl(handle.index);
    if (row == nullptr || !ControlHandleShown(*row) || !IsRowHandleVisible(tool, row->x, row->y)) {
      continue;
    }
    // Glue also takes precedence over selection, so a glued handle looks the same selected or not.
    const int32_t state =
        IsControlPointGlued(handle.index) ? kGlyphStateHighlighted : kGlyphStateSelected;
    tool.DrawHandleGlyph(LocalToWorldPoint({row->x.GetDouble(), row->y.GetDouble()}),
                         kGlyphControlRow, state, true);
  }
}
