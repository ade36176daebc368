// Glue preview of a dragged line end: the target the end would glue to at the release, taken
// from the hover test each move, so that the window redraws only when it changes.
#include <cstdint>

#include "model/drawables/paint/paint.h"
#include "model/placed/end_points.h"
#include "view/kalven_view.h"

namespace {

constexpr uint8_t kGluePreviewBegin = 0x20;
constexpr uint8_t kGluePreviewEnd = 0x40;

bool IsGluePreviewKind(int32_t kind) {
  return kind == kGlueConnectionPoint || kind == kGlueSide || kind == kGlueWholeShape;
}

}  // namespace

bool CKalvenView::ClearGluePreview() {
  const bool shown = m_gluePreviewEnds != 0;
  m_gluePreviewTarget = nullptr;
  m_gluePreviewMark = EmptyPartMark();
  m_gluePreviewEnds = 0;
  return shown;
}

bool CKalvenView::UpdateGluePreview() {
  CKVPlaceObject* dragged = m_pressPoint.object != nullptr ? m_pressPoint.object : m_stampObject;
  const bool begin = m_trackingMode == kTrackDraggingBegin;
  const bool end = m_trackingMode == kTrackDraggingEnd;
  if (dragged == nullptr || !dragged->IsOneDimensional() || (!begin && !end)) return ClearGluePreview();
  // The hover test left the target in the current record only when the end's glue rules take it.
  const bool hasCandidate = m_currentPoint.object != nullptr && m_currentPoint.object != dragged &&
                            m_currentPoint.hitKind == kHitHandle && IsGluePreviewKind(m_currentPoint.hit.kind);
  if (!hasCandidate) return ClearGluePreview();
  const uint8_t ends = begin ? kGluePreviewBegin : kGluePreviewEnd;
  const KVPartMark& mark = m_currentPoint.hit;
  if (m_gluePreviewEnds == ends && m_gluePreviewTarget == m_currentPoint.object &&
      m_gluePreviewMark.kind == mark.kind && m_gluePreviewMark.a == mark.a) {
    return false;
  }
  // A shown preview is taken back before the new candidate is shown.
  ClearGluePreview();
  m_gluePreviewTarget = m_currentPoint.object;
  m_gluePreviewMark = mark;
  m_gluePreviewEnds = ends;
  return true;
}
