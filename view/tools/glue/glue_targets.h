// Glue targets of a dragged or drawn line end: what lies under the pointer (a connection point or
// a whole shape), whether the line's glue rules take it, the cursor that says so, the marker the
// window shows over the target, and the preview of the target a dragged end would take at the
// release. The line, vertex and select tools share one finder through their host.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "model/document/view.h"
#include "view/view_types.h"

class CKVPaint;
class CKVPlaceObject;
class KVToolHost;
class QPainter;
struct KVGlueRequest;

class CKVGlueTargetFinder {
 public:
  explicit CKVGlueTargetFinder(KVToolHost& host) : m_host(host) {}
  CKVGlueTargetFinder(const CKVGlueTargetFinder&) = delete;
  CKVGlueTargetFinder& operator=(const CKVGlueTargetFinder&) = delete;

  // The connection point or shape under the model point that a line end would glue to (never
  // `self` or a group holding it); null when there is none.
  CKVPaint* TargetAt(KV_DPOINT point, const CKVPlaceObject* self, KVGlueRequest& request);
  // Whether the pressed line's dragged begin (or end) may glue to the target: its locked glue
  // type, a group never gluing to what it holds, and no whole-shape glue for a line lying inside.
  bool MayGlueDraggedEnd(const KVGlueRequest& target, bool begin);

  // ---- hover ----
  // The modes that drag or draw a line end.
  static bool IsTargetMode(int32_t mode);
  // The cursor while a line end is dragged or drawn, filling the current record with the target
  // its glue rules take.
  int32_t DragCursor(KV_DPOINT point);
  // The connector tools' hover over a target; -1 when there is none.
  int32_t ConnectorToolHover(KV_DPOINT point);

  // ---- marker ----
  // The marker of the glue target under the pointer (cross, side square or outline), drawn over
  // the window's picture.
  void PaintMarker(QPainter& painter) const;
  // The window is drawn again when the target under the pointer changed.
  void RefreshMarker();

  // ---- preview of a dragged end ----
  // Takes the candidate under the pointer for the dragged end; whether the preview changed.
  bool UpdatePreview();
  // Drops the preview; whether one was shown.
  bool ClearPreview();
  // The glue target a dragged begin or end of a one-dimensional object would take at the release,
  // or null; set each move, cleared when the gesture ends.
  const CKVPlaceObject* PreviewTarget() const { return m_previewTarget; }

 private:
  bool ShowsMarker() const;

  KVToolHost& m_host;
  // The glue target whose marker the window shows (compared, never followed).
  const CKVPlaceObject* m_markerTarget = nullptr;
  KVPartMark m_marker = EmptyPartMark();
  const CKVPlaceObject* m_previewTarget = nullptr;  // compared, never followed
  KVPartMark m_previewMark = EmptyPartMark();
  // Which end shows a preview: 0x20 the begin, 0x40 the end.
  uint8_t m_previewEnds = 0;
};
