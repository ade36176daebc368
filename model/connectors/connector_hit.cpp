// A direct connector under the pointer: which part of it a point or an area hits, which of its
// handles lies under the pointer for each view tool, how its handles are drawn and what it draws
// while it is dragged.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/connectors/connector.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/placed/end_points.h"
#include "model/base/geometry/quad.h"
#include "model/base/model_context.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/text/text_block.h"

namespace {

constexpr int32_t kToolRotate = 1;
// Shown for an unselected end that links to an object and has connect type 5.
constexpr int32_t kGlyphAutomaticSide = 9;

// With anyIndex the index argument is ignored. The end handles can use that because kind 2 or 4
// alone tells which end is meant; the two rotate handles share kind 256, so they need the index
// compared.
bool ConnectorSelectionHolds(const std::vector<KVPlaceHandleHit>& selection, int32_t kind, int32_t index,
                             bool anyIndex) {
  return std::any_of(selection.begin(), selection.end(), [&](const KVPlaceHandleHit& h) {
    return h.kind == kind && (anyIndex || h.index == index);
  });
}

// The shown text of a paint, or null.
CKVText* ShownText(CKVPaint& paint) {
  // A block that is switched off, hidden or empty counts as no text, so it can't catch a hit away
  // from the line.
  CKVText* text = paint.FindTextBlock();
  if (text == nullptr || !paint.GetShowTextCell().GetBool() || text->IsHidden() || text->GetTextLength() == 0) {
    return nullptr;
  }
  return text;
}

}  // namespace

// TrackHandle, DrawHandles and InvalidateBounds share this list, which keeps the handles that are
// drawn, grabbed and repainted in step. The rotate tool is absent because each of them handles it
// separately.
bool CKVConnector::IsEndHandleTool(int32_t tool) {
  return tool == 0 || tool == 8 || tool == 10 || tool == 12 || tool == 18 || tool == 19;
}

// The test runs per axis, so the catching area is a rectangle around the handle, edges included,
// and not a circle.
bool ConnectorHandleUnder(const KV_DPOINT& handle, const KV_DPOINT& tolerance, const KV_DPOINT& point) {
  return std::fabs(point.x - handle.x) <= tolerance.x + kHandleSlack &&
         std::fabs(point.y - handle.y) <= tolerance.y + kHandleSlack;
}

// Text is tried first because it may lie off the line. After that the connector counts as the
// straight segment between its world ends.
CKVPlaceObject* CKVConnector::HitTest(const KV_DQUAD& quad) {
  if (!IsHitTestable()) return nullptr;
  if (CKVText* text = ShownText(*this); text != nullptr && text->HitTest(quad) != nullptr) return this;
  // Comes after the text test, so a connector without end points can still be hit by its text.
  if (GetEndPoints() == nullptr) return nullptr;
  const KV_DPOINT b = GetWorldBegin();
  const KV_DPOINT e = GetWorldEnd();
  // A line lying wholly inside the quad is already caught by its end points, before the crossing
  // test.
  return quad.ContainsPoint(b) || quad.ContainsPoint(e) || quad.IntersectsSegment(b, e) ? this : nullptr;
}

// Unlike HitTest this needs no end points: it tests the width by height box in local coordinates,
// grown by the tool's tolerance. With width 100, height 0 and tolerances of 3, x from -3 to 103
// and y from -3 to 3 hit.
CKVPlaceObject* CKVConnector::HitTestRect(const CKVTool& tool, const KV_DPOINT& worldPoint) {
  if (!IsHitTestable()) return nullptr;
  if (CKVText* text = ShownText(*this); text != nullptr && text->HitTestText(worldPoint) != nullptr) return this;
  const KV_DPOINT p = WorldToLocalPoint(worldPoint);
  const double tx = tool.m_tolerance2X;
  const double ty = tool.m_tolerance2Y;
  const double width = GetWidthCell().GetDouble();
  const double height = GetHeightCell().GetDouble();
  return -tx <= p.x && p.x <= width + tx && -ty <= p.y && p.y <= height + ty ? this : nullptr;
}

// `hit` is written only when a handle is found, so callers must look at the returned pointer
// first. Handles are tried in a fixed order, and the begin wins where both ends lie under the
// pointer.
CKVPlaceObject* CKVConnector::TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint, int32_t tool,
                                          KVPlaceHandleHit& hit) {
  const CKVEndPoints* ends = GetEndPoints();
  if (ends == nullptr) return nullptr;
  if (tool == kToolRotate) {
    // One locked coordinate out of the four is enough to withhold both rotate handles; DrawHandles
    // shows both as protected by the same rule.
    for (const CKVDoubleProp* cell : {&ends->beginX, &ends->beginY, &ends->endX, &ends->endY}) {
      if (cell->IsValueLocked()) return nullptr;
    }
    if (IsLocked(kLockRotate)) return nullptr;
    if (ConnectorHandleUnder(GetWorldBegin(), tolerance, worldPoint)) {
      hit = {256, 0};
      return this;
    }
    if (ConnectorHandleUnder(GetWorldEnd(), tolerance, worldPoint)) {
      hit = {256, 1};
      return this;
    }
    return nullptr;
  }
  // The connection-point tool and the text tool (the text block offers no handles of its own).
  if (tool == 3 || tool == 13) return FindShownConnectionPoint(tolerance, worldPoint, hit);
  if (!IsEndHandleTool(tool)) return nullptr;
  // An end is fixed by its lock or by having both coordinates locked; with only x locked its
  // handle is still offered. A fixed end doesn't stop the search, which goes on to the other end
  // and the control points.
  const bool beginFixed = IsLocked(kLockBegin) || (ends->beginX.IsValueLocked() && ends->beginY.IsValueLocked());
  if (!beginFixed && ConnectorHandleUnder(GetWorldBegin(), tolerance, worldPoint)) {
    hit = {2, 0};
    return this;
  }
  const bool endFixed = IsLocked(kLockEnd) || (ends->endX.IsValueLocked() && ends->endY.IsValueLocked());
  if (!endFixed && ConnectorHandleUnder(GetWorldEnd(), tolerance, worldPoint)) {
    hit = {4, 1};
    return this;
  }
  KVHandleRef control;
  // Control points come last, so an end handle lying over one is the one grabbed. The two flags
  // are the reverse of those FindShownConnectionPoint passes for connection points.
  if (CKVPaint::TrackHandle(tolerance, worldPoint, true, false, control)) {
    hit = {control.kind, control.index};
    return this;
  }
  return nullptr;
}

// Tests the bare line without tolerance, and asks neither for the text nor for IsHitTestable.
CKVPlaceObject* CKVConnector::IntersectsSegment(const KV_DPOINT& a, const KV_DPOINT& b) {
  if (GetEndPoints() == nullptr) return nullptr;
  return SegmentsIntersect(GetWorldBegin(), GetWorldEnd(), a, b) ? this : nullptr;
}

// Later checks overwrite the state set by earlier ones, so their order is the priority: a lock
// beats protection, and protection beats glue.
void CKVConnector::DrawHandles(CKVTool& tool, int32_t toolId, int32_t defaultState,
                               const std::vector<KVPlaceHandleHit>& selection) {
  const CKVEndPoints* ends = GetEndPoints();
  const CKVGlueInfo* glue = GetGlueInfo();
  if (ends == nullptr) return;
  if (toolId == kToolRotate) {
    bool protectedEnd = false;
    for (const CKVDoubleProp* cell : {&ends->beginX, &ends->beginY, &ends->endX, &ends->endY}) {
      protectedEnd = protectedEnd || cell->IsValueLocked();
    }
    for (int32_t index : {0, 1}) {
      int32_t state = defaultState;
      // Protection hides the selection here, since neither end can be turned.
      if (protectedEnd) {
        state = kGlyphProtected;
      } else if (ConnectorSelectionHolds(selection, 256, index, false)) {
        state = kGlyphSelected;
      }
      tool.DrawHandleGlyph(index == 0 ? GetWorldBegin() : GetWorldEnd(), 256, state, true);
    }
    return;
  }
  if (!IsEndHandleTool(toolId)) return;
  for (bool begin : {true, false}) {
    const int32_t kind = begin ? 2 : 4;
    int32_t state = ConnectorSelectionHolds(selection, kind, 0, true) ? kGlyphSelected : defaultState;
    // Missing glue info reads as -1, the same as an end linked to no object.
    const int32_t link = glue != nullptr ? (begin ? glue->connectObjBegin : glue->connectObjEnd).GetInt() : -1;
    // A selected end keeps its selected look even when it links to an object, unless IsSideGlued
    // reports its side. An unselected begin with object 7 and type 5 goes to the other branch and
    // gets the automatic glyph.
    if (link == -1 || state == kGlyphSelected) {
      if (IsSideGlued(begin ? 0 : 1)) state = kGlyphGlued;
    } else {
      const uint8_t type = (begin ? glue->connectTypeBegin : glue->connectTypeEnd).GetByte();
      state = type == 5 ? kGlyphAutomaticSide : kGlyphGlued;
    }
    const CKVDoubleProp& x = begin ? ends->beginX : ends->endX;
    const CKVDoubleProp& y = begin ? ends->beginY : ends->endY;
    // The same both-coordinates rule as in TrackHandle, so an end drawn as protected or locked is
    // one that can't be grabbed there.
    if (x.IsValueLocked() && y.IsValueLocked()) state = kGlyphProtected;
    if (IsLocked(begin ? kLockBegin : kLockEnd)) state = kGlyphLocked;
    tool.DrawHandleGlyph(begin ? GetWorldBegin() : GetWorldEnd(), kind, state, true);
  }
}

void CKVConnector::DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t) {
  const bool whole = ModelContext().useWysiwyg;
  const int32_t mode = GetDragMode();
  // In these modes nothing but the text feedback is drawn unless useWysiwyg is on; other modes
  // fall back to an outline or a frame.
  if (mode == 1 || mode == 5 || mode == 7 || mode == 9) {
    if (whole) Draw(port, tool, 1);
  } else if (whole) {
    Draw(port, tool, 1);
  } else if (ModelContext().dragOutlines) {
    // Without end points the outline is skipped, but the text feedback below still runs.
    if (GetEndPoints() != nullptr) {
      port.BeginPath(0);
      port.PathMoveToPoint(tool.ModelToDevicePoint(GetWorldBegin(), true));
      port.PathLineToPoint(tool.ModelToDevicePoint(GetWorldEnd(), true));
      port.EndPath();
      port.StrokePath();
    }
  } else {
    DrawFrameFeedback(port, tool);
  }
  DrawTextDragFeedback(port, tool);
}
