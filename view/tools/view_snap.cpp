// The view's snapping: the document's snap options, sensitivity and grid, the view's zoom and the
// shown page's guides make the settings of one snap.
#include <cmath>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document_storage/document_file_state.h"
#include "view/kalven_view.h"
#include "view/tools/snap_rules.h"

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

}  // namespace

KV_DPOINT CKalvenView::SnapPoint(KV_DPOINT point) const {
  SnapPointKind(point);
  return point;
}

int32_t CKalvenView::SnapPointKind(KV_DPOINT& point) const {
  // A zoom box never snaps.
  if (m_document == nullptr || m_page == nullptr || m_trackingMode == kTrackZoomStep ||
      m_trackingMode == kTrackZoomBox) {
    return kSnapNothing;
  }
  KVSnapSettings settings;
  settings.options = static_cast<uint32_t>(m_document->GetOptionFlags());
  const double sensitivity = m_document->GetSnapSensitivity();
  settings.tolX = sensitivity * m_tool.m_modelPerPixelX;
  settings.tolY = sensitivity * m_tool.m_modelPerPixelY;
  const KVDocumentFileState& state = m_document->GetFileState();
  const int32_t unit = m_document->GetDocProps().GetUnit();
  const double rulerStep = RulerStepForZoom(m_tool.m_zoom, static_cast<unsigned>(unit));
  settings.stepX = GridStepOfAxis(rulerStep, state.gridDensityX, state.gridSpacingX, unit);
  settings.stepY = GridStepOfAxis(rulerStep, state.gridDensityY, state.gridSpacingY, unit);
  settings.originX = ReducedOrigin(state.gridOriginX, state.gridSpacingX);
  settings.originY = ReducedOrigin(state.gridOriginY, state.gridSpacingY);
  settings.pageWidth = GetPageWidth();
  settings.pageHeight = GetPageHeight();
  if ((settings.options & kSnapToGuides) != 0) {
    for (const auto& service : m_page->ServiceObjects()) {
      if (!service->IsKindOf(kKindGuide)) continue;
      CKVGuide& guide = static_cast<CKVGuide&>(*service);
      // A guide at angle 0 is horizontal; any other lies upright.
      if (guide.GetAngleCell().GetDouble() == 0.0) {
        settings.horizontalGuides.push_back(guide.GetPinYCell().GetDouble());
      } else {
        settings.verticalGuides.push_back(guide.GetPinXCell().GetDouble());
      }
    }
  }
  return SnapModelPoint(settings, point);
}
