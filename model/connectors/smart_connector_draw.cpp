// Connectors on a drawing port: a direct connector's line, and a self-routing connector's route
// with the jump outlines as one polyline with rounded corners, or as separate pieces where the
// jumps are gaps, with shadow and line ends.
#include <cstdint>
#include <vector>

#include "model/cells/objects/document_defaults.h"
#include "model/cells/objects/document_services.h"
#include "model/placed/glue_index.h"
#include "model/base/draw/device_types.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/routing/line_jumps.h"
#include "model/connectors/smart_connector.h"

namespace {

// The route's drawn points with the lengths of the pieces they fall into.
struct KVRoutePieces {
  std::vector<KV_DPOINT> points;
  std::vector<int> lengths;
};

// A gap ends the piece at its first outline point; its later points start the next piece.
KVRoutePieces GapPieces(const KVRouteDataVector& route) {
  KVRoutePieces pieces;
  int current = 0;
  for (size_t i = 0; i < route.size(); ++i) {
    if (i > 0 && (route[i].flags & kRouteHasJumps) != 0) {
      for (const KVRouteRun& jump : route[i].jumps) {
        for (size_t k = 0; k < jump.outline.size(); ++k) {
          pieces.points.push_back(jump.outline[k]);
          ++current;
          if (k == 0) {
            pieces.lengths.push_back(current);
            current = 0;
          }
        }
      }
    }
    pieces.points.push_back(route[i].point);
    ++current;
  }
  pieces.lengths.push_back(current);
  return pieces;
}

// The shadow offset in whole device units.
KV_DPOINT DeviceShadowOffset(const CKVTool& tool, CKVDocumentServices& document) {
  KV_DPOINT offset = document.GetShadowOffset();
  tool.FixedScaleX(offset.x);
  tool.FixedScaleY(offset.y);
  return {static_cast<double>(static_cast<int32_t>(offset.x)), static_cast<double>(static_cast<int32_t>(offset.y))};
}

// Draws each piece with LineEnd at the route's first point and LineBegin at its last.
void DrawPieces(CKVMetaDC& port, CKVArrowDrawPaint& paint, const std::vector<KV_DPOINT>& points,
                const std::vector<int>& lengths) {
  size_t start = 0;
  for (size_t p = 0; p < lengths.size(); ++p) {
    std::vector<KV_DPOINT> piece(points.begin() + static_cast<std::ptrdiff_t>(start),
                                 points.begin() + static_cast<std::ptrdiff_t>(start + static_cast<size_t>(lengths[p])));
    start += static_cast<size_t>(lengths[p]);
    const int first = p == 0 ? paint.GetLineEnd() : 0;
    const int last = p + 1 == lengths.size() ? paint.GetLineBegin() : 0;
    port.PolylineWithEnds(piece.data(), static_cast<int>(piece.size()), first, last, paint.GetLineEndsSize(), 0.0);
  }
}

}  // namespace

bool CKVConnector::Draw(CKVMetaDC& port, CKVTool& tool, uint32_t flags) {
  if (GetEndPoints() == nullptr || !IsVisibleIn(tool, flags)) return false;
  CKVDocumentServices* document = GetDocument();
  const KV_COLOR keptColor = GetLinePart().GetColor();
  ApplyLayerColor();
  CKVPen linePen = PenWithValuesOf(GetLinePart());
  CKVPen* previousPen = port.SelectPen(&linePen);
  std::vector<KV_DPOINT> points{tool.ModelToDeviceDPoint(GetWorldBegin(), true),
                                tool.ModelToDeviceDPoint(GetWorldEnd(), true)};
  if (!GetLinePart().IsNull()) {
    port.PolylineWithEnds(points.data(), 2, GetLineBegin(), GetLineEnd(), GetLineEndsSize(), 0.0);
  }
  // A direct connector's shadow goes over its line.
  if (document != nullptr && !GetShadowPart().IsNull()) {
    CKVPen shadowPen;
    shadowPen.SetPattern(GetLinePart().GetPattern());
    shadowPen.SetWeight(GetLinePart().GetWeight());
    shadowPen.SetColor(GetShadowPart().GetFillColor());
    port.SelectPen(&shadowPen);
    const KV_DPOINT offset = DeviceShadowOffset(tool, *document);
    for (KV_DPOINT& p : points) p = {p.x + offset.x, p.y + offset.y};
    port.PolylineWithEnds(points.data(), 2, GetLineBegin(), GetLineEnd(), GetLineEndsSize(), 0.0);
  }
  port.SelectPen(previousPen);
  GetLinePart().color.SetColor(keptColor);
  return true;
}

bool CKVSmartConnector::Draw(CKVMetaDC& port, CKVTool& tool, uint32_t flags) {
  // Blockers the side choice let routes pass through count again from the next route on.
  if (CKVDocumentServices* owner = GetDocument()) {
    if (CKVGlueEntry* entry = GlueIndexOf(*owner).FindEntry(GetId())) entry->routingExclusions.clear();
  }
  const KVRouteDataVector& route = m_routeState->route;
  if (route.empty() || !IsVisibleIn(tool, flags)) return false;
  CKVDocumentServices* document = GetDocument();
  const KV_COLOR keptColor = GetLinePart().GetColor();
  ApplyLayerColor();
  CKVPen linePen = PenWithValuesOf(GetLinePart());
  CKVPen* previousPen = port.SelectPen(&linePen);

  KVRoutePieces pieces;
  const bool gaps = document != nullptr && document->GetLineJumpType() == kJumpGap && HasJumps(*this);
  if (gaps) {
    pieces = GapPieces(route);
  } else {
    // A repaint routes only a route that is not computed; BuildPath would route every time.
    CollectRoutePath(pieces.points);
    RoundPolylineCorners(pieces.points);
    pieces.lengths.push_back(static_cast<int>(pieces.points.size()));
  }
  CKVPaintOwner* parent = GetParentOwner();
  for (KV_DPOINT& p : pieces.points) {
    if (parent != nullptr) parent->LocalToWorld(p);
    p = tool.ModelToDeviceDPoint(p, true);
  }

  const bool lineShown = !GetLinePart().IsNull();
  const bool shadowShown = document != nullptr && !GetShadowPart().IsNull();
  // The gap pieces carry their shadow over the line, the whole route under it.
  if (gaps && lineShown) DrawPieces(port, *this, pieces.points, pieces.lengths);
  if (shadowShown) {
    CKVPen shadowPen;
    shadowPen.SetPattern(GetLinePart().GetPattern());
    shadowPen.SetWeight(GetLinePart().GetWeight());
    shadowPen.SetColor(GetShadowPart().GetFillColor());
    CKVPen* underPen = port.SelectPen(&shadowPen);
    const KV_DPOINT offset = DeviceShadowOffset(tool, *document);
    std::vector<KV_DPOINT> moved = pieces.points;
    for (KV_DPOINT& p : moved) p = {p.x + offset.x, p.y + offset.y};
    DrawPieces(port, *this, moved, pieces.lengths);
    port.SelectPen(underPen);
  }
  if (!gaps && lineShown) DrawPieces(port, *this, pieces.points, pieces.lengths);

  port.SelectPen(previousPen);
  GetLinePart().color.SetColor(keptColor);
  return true;
}
