// A direct connector's local frame (the line with its line ends, pen and shadow), the area a view
// repaints when it changes, and the connection points it offers to the connection-point tools.
#include <algorithm>
#include <vector>

#include "model/connectors/connector.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/index_decoder.h"
#include "model/base/draw/arrow.h"
#include "model/base/draw/tool.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/placed/end_points.h"
#include "model/base/geometry/quad.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/text/text_block.h"

namespace {

void GrowFrameBox(KV_DPOINT& min, KV_DPOINT& max, const KV_DPOINT& p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

}  // namespace

void CKVConnector::AddLineEndSquares(KV_DPOINT& min, KV_DPOINT& max, const KV_DPOINT& begin,
                                     const KV_DPOINT& end) {
  CKVDocumentServices* document = GetDocument();
  const std::vector<CKVArrow>* ownHeads = document != nullptr ? &document->GetIndexDecoder().GetArrowheads() : nullptr;
  // Every size code draws its heads (code 0 at half size), so every one widens the frame.
  const int32_t sizeCode = GetLineEndsSize();
  const int32_t codes[2] = {GetLineBegin(), GetLineEnd()};
  const KV_DPOINT* points[2] = {&begin, &end};
  for (int i = 0; i < 2; ++i) {
    if (codes[i] <= 0) continue;
    const CKVArrow* head = LineEndHead(codes[i], ownHeads);
    if (head == nullptr) continue;
    const CKVArrow::ScaledBounds box = head->GetScaledBounds(sizeCode);
    const double w = std::max(box.right - box.left, box.bottom - box.top);
    const KV_DPOINT& p = *points[i];
    GrowFrameBox(min, max, {p.x - w, p.y - w});
    GrowFrameBox(min, max, {p.x + w, p.y + w});
  }
}

bool CKVConnector::MarkChanged(CKVProperty* cell) {
  const bool answer = CKVArrowDrawPaint::MarkChanged(cell);
  if (!IsLineEndCell(cell)) return answer;
  m_changeMark |= kFrameStale;
  return true;
}

void CKVConnector::UpdateLocalFrame() {
  const CKVEndPoints* ends = GetEndPoints();
  if (ends == nullptr) return;
  // The pin is the line's middle and the begin lies at local x = 0: the local pin is half the
  // length, whatever length the ends give the line now. Drawing, hit tests and glue read the ends
  // through this frame.
  const double half = GetWidthCell().GetDouble() * 0.5;
  if (!GetLocPinXCell().HasFormula() && GetLocPinXCell().GetDouble() != half) GetLocPinXCell().SetDouble(half);
  const KV_DPOINT b = ParentToLocalPoint({ends->beginX.GetDouble(), ends->beginY.GetDouble()});
  const KV_DPOINT e = ParentToLocalPoint({ends->endX.GetDouble(), ends->endY.GetDouble()});
  const double length = std::max(b.x, e.x) - std::min(b.x, e.x);
  KV_DPOINT min{-2.0, -2.0};
  KV_DPOINT max{length, 2.0};
  AddLineEndSquares(min, max, b, e);
  if (!GetLinePart().IsNull()) {
    CKVDocumentServices* document = GetDocument();
    const double o = GetLinePart().GetWeight() * (document != nullptr ? document->GetDrawingScale() : 1.0);
    GrowFrameBox(min, max, {-2.0 - o, -2.0 - o});
    GrowFrameBox(min, max, {length + o, o + 2.0});
  }
  AddShadowExtent(min, max);
  SetLocalFrame({min.x, min.y, max.x, max.y});
}

void CKVConnector::InvalidateBounds(CKVTool& tool, int32_t toolId, bool selected) {
  if (CKVText* text = FindTextBlock()) text->AddToUpdateArea(tool, false);
  const KV_DRECT frame = GetLocalFrame();
  KV_DPOINT min{frame.left, frame.top};
  KV_DPOINT max{frame.right, frame.bottom};
  CKVDocumentServices* document = GetDocument();
  if (document != nullptr && (document->GetDisplayFlags() & CKVDocumentServices::kDisplayConnectionPoints) != 0) {
    for (int32_t i = 0; i < GetConnectionPointCount(); ++i) {
      const CKVConnectionRow* row = GetConnectionPoint(i);
      if (row != nullptr) GrowFrameBox(min, max, {row->x.GetDouble(), row->y.GetDouble()});
    }
  }
  // Control points show under the end-handle tools and the rotate tool (1).
  if (selected && GetShowCtrlHandles() && (IsEndHandleTool(toolId) || toolId == 1)) {
    for (int32_t i = 0; i < GetControlCount(); ++i) {
      const CKVControlRow* row = GetControl(i);
      if (row != nullptr) GrowFrameBox(min, max, {row->x.GetDouble(), row->y.GetDouble()});
    }
  }
  const double pixels = selected ? 11.0 / 2.0 : UnselectedMargin();
  const KV_DPOINT grow = tool.DeviceToModelSize({pixels, pixels});
  KV_DQUAD quad;
  RectToWorldQuad({min.x - grow.x, min.y - grow.y, max.x + grow.x, max.y + grow.y}, quad);
  KV_DQUADLIST area;
  area.Add(quad);
  tool.AddDirtyArea(area);
}

CKVPlaceObject* CKVConnector::FindShownConnectionPoint(KV_DPOINT tolerance, KV_DPOINT worldPoint,
                                                       KVPlaceHandleHit& hit) {
  CKVDocumentServices* document = GetDocument();
  if (document == nullptr || (document->GetDisplayFlags() & CKVDocumentServices::kDisplayConnectionPoints) == 0) {
    return nullptr;
  }
  KVHandleRef point;
  if (!CKVPaint::TrackHandle(tolerance, worldPoint, false, true, point)) return nullptr;
  hit = {point.kind, point.index};
  return this;
}
