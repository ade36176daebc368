// Snapping in the view: the settings of one snap are read from the document, the page and the
// view's transform each time, so no snap goes by a setting that has changed since.
#include "view/tools/drag/view_snap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"
#include "view/tools/rules/snap_rules.h"
#include "view/view_types.h"

namespace {

// Grids of units counted in eighths (feet and inches, the inch kinds, miles) step by 4, 2 or 8
// ruler steps; the others by 5, 2 or 10, as the painted grid's lines.
double GridStepOfAxis(double rulerStep, int32_t density, double fixedSpacing, int32_t unit) {
  if (density == 3) return fixedSpacing == 0.0 ? 100.0 : fixedSpacing;
  const bool eighths = unit == 3 || unit == 5 || unit == 10;
  if (density == 0) return rulerStep * (eighths ? 4 : 5);
  if (density == 1) return rulerStep * 2;
  return rulerStep * (eighths ? 8 : 10);
}

// The grid origin taken to the cell of the fixed spacing that holds it.
double ReducedOrigin(double origin, double fixedSpacing) {
  if (fixedSpacing == 0.0) return origin;
  return origin - fixedSpacing * NearestWhole(origin / fixedSpacing);
}

// Tools that draw lines and connectors, and the modes that move objects or ends, snap to
// connection points; connectors also to the places where an end glues to a side or the whole.
bool SnapsToConnections(int32_t tool, int32_t mode, bool option) {
  const bool drawingTool = tool == kToolSmartConnector || tool == kToolDirectConnector || tool == kToolArc ||
                           tool == kToolSector || tool == kToolLine || tool == kToolSpline;
  const bool movingMode = mode == 57 || mode == kTrackMoving || mode == kTrackDraggingBegin || mode == kTrackDraggingEnd;
  return movingMode || (option && drawingTool);
}

bool SnapsToGlueSides(int32_t tool, int32_t mode) {
  return tool == kToolSmartConnector || tool == kToolDirectConnector || mode == kTrackDraggingBegin ||
         mode == kTrackDraggingEnd;
}

bool NearBox(const KV_DRECT& box, KV_DPOINT at, double tolX, double tolY) {
  return std::min(box.left, box.right) - tolX <= at.x && at.x <= std::max(box.left, box.right) + tolX &&
         std::min(box.top, box.bottom) - tolY <= at.y && at.y <= std::max(box.top, box.bottom) + tolY;
}

}  // namespace

void CollectObjectSnapPoints(const KVViewSnapContext& context, KV_DPOINT at, KVSnapSettings& settings) {
  const uint32_t options = settings.options;
  const bool vertices = (options & kSnapToVertices) != 0;
  const bool handles = (options & kSnapToHandles) != 0;
  const bool geometry = (options & kSnapToGeometry) != 0;
  const bool connections = SnapsToConnections(context.toolId, context.trackingMode, (options & kSnapToConnectionPoints) != 0);
  const bool glueSides = connections && SnapsToGlueSides(context.toolId, context.trackingMode);
  if (!vertices && !handles && !geometry && !connections) return;
  const double tolX = settings.tolX;
  const double tolY = settings.tolY;
  CKVPage* page = context.page;
  for (const auto& member : page->Children()) {
    CKVPaint& paint = *member;
    const bool ownsConnections = connections && paint.GetConnectionPointCount() > 0;
    // Most members are far away: their frame says so before any of their points is looked at.
    if (!vertices && !handles && !geometry && !ownsConnections && !glueSides) continue;
    const bool near = NearBox(paint.GetWorldBounds(), at, tolX, tolY);
    if (!near && !ownsConnections) continue;
    bool selected = false;
    for (const KVSelectionEntry& entry : *context.selection) selected = selected || entry.object == &paint;
    if (selected || !paint.IsOnVisibleLayer()) continue;
    std::vector<KV_DPOINT>& points = settings.objectPoints;
    CKVShape* shape = paint.AsShape();
    KV_DPOINT found{0.0, 0.0};
    if (vertices && near && shape != nullptr && shape->NearestVertex(at.x, at.y, found)) points.push_back(found);
    auto frameHandle = [&paint](int32_t index) { return paint.LocalToWorldPoint(paint.GetHandlePoint(index)); };
    auto frameCentre = [&]() {
      const KV_DPOINT a = frameHandle(0);
      const KV_DPOINT b = frameHandle(4);
      return KV_DPOINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    if (handles && near) {
      for (int32_t index = 0; index < 8; ++index) points.push_back(frameHandle(index));
      points.push_back(frameCentre());
    }
    if (ownsConnections) {
      for (int32_t index = 0; index < paint.GetConnectionPointCount(); ++index) {
        if (paint.GetConnectionPointWorld(index, found)) points.push_back(found);
      }
    }
    if (glueSides && near && !paint.IsOneDimensional()) {
      for (int32_t index : {1, 3, 5, 7}) points.push_back(frameHandle(index));
      points.push_back(frameCentre());
    }
    if (geometry && near && shape != nullptr) {
      const KV_DPOINT local = page->WorldToLocalPoint(at);
      if (shape->NearestOutlinePoint(local, found, tolX, tolY)) points.push_back(page->LocalToWorldPoint(found));
    }
  }
}

double GridStepOf(CKVDocument* document, double zoom, bool horizontal) {
  if (document == nullptr) return 0.0;
  const int32_t unit = document->GetDocProps().GetUnit();
  const double rulerStep = RulerStepForZoom(zoom, static_cast<unsigned>(unit));
  const KVDocumentFileState& state = document->GetFileState();
  return horizontal ? GridStepOfAxis(rulerStep, state.gridDensityX, state.gridSpacingX, unit)
                    : GridStepOfAxis(rulerStep, state.gridDensityY, state.gridSpacingY, unit);
}

int32_t SnapPointInView(const KVViewSnapContext& context, KV_DPOINT& point) {
  CKVDocument* document = context.document;
  CKVPage* page = context.page;
  if (document == nullptr || page == nullptr || context.tool == nullptr || context.trackingMode == kTrackZoomStep ||
      context.trackingMode == kTrackZoomBox) {
    return kSnapNothing;
  }
  KVSnapSettings settings;
  settings.options = static_cast<uint32_t>(document->GetOptionFlags());
  const double sensitivity = document->GetSnapSensitivity();
  settings.tolX = sensitivity * context.tool->m_modelPerPixelX;
  settings.tolY = sensitivity * context.tool->m_modelPerPixelY;
  const KVDocumentFileState& state = document->GetFileState();
  const int32_t unit = document->GetDocProps().GetUnit();
  const double rulerStep = RulerStepForZoom(context.tool->m_zoom, static_cast<unsigned>(unit));
  settings.stepX = GridStepOfAxis(rulerStep, state.gridDensityX, state.gridSpacingX, unit);
  settings.stepY = GridStepOfAxis(rulerStep, state.gridDensityY, state.gridSpacingY, unit);
  settings.originX = ReducedOrigin(state.gridOriginX, state.gridSpacingX);
  settings.originY = ReducedOrigin(state.gridOriginY, state.gridSpacingY);
  settings.pageWidth = document->GetPageWidth();
  settings.pageHeight = document->GetPageHeight();
  if ((settings.options & kSnapToGuides) != 0) {
    for (const auto& service : page->ServiceObjects()) {
      if (!service->IsKindOf(kKindGuide)) continue;
      CKVGuide& guide = static_cast<CKVGuide&>(*service);
      // A selected guide moves with the pointer: it is no target.
      if (std::find(context.selectedGuides.begin(), context.selectedGuides.end(), &guide) !=
          context.selectedGuides.end()) {
        continue;
      }
      // A guide at angle 0 is horizontal; any other lies upright.
      if (guide.GetAngleCell().GetDouble() == 0.0) {
        settings.horizontalGuides.push_back(guide.GetPinYCell().GetDouble());
      } else {
        settings.verticalGuides.push_back(guide.GetPinXCell().GetDouble());
      }
    }
  }
  CollectObjectSnapPoints(context, point, settings);
  return SnapModelPoint(settings, point);
}
