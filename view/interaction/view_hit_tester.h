// What lies under the pointer in the drawing view and the cursor that announces what a press
// would do there (a handle of a selected object, the body of a selected object, a guide, another
// object, or nothing), and the tips over the drawing.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "view/view_types.h"

class CKVPlaceObject;
class KVHitTestHost;

class CKVViewHitTester {
 public:
  explicit CKVViewHitTester(KVHitTestHost& host) : m_host(host) {}

  // Fills the current pointer record for a model point and answers the cursor id to show.
  int32_t HitTestAtPointer(KV_DPOINT point);
  // The hover test's cursor shows, and the glue marker follows.
  void UpdateHover(KV_DPOINT point);
  void SetViewCursor(int32_t id);
  int32_t GetViewCursorId() const { return m_cursorId; }
  // The next SetViewCursor sets the cursor whatever it is.
  void ForgetCursor() { m_cursorId = -1; }
  // The cursor of frame handle 0-7 of an object, turned with the object and its groups.
  static int32_t ResizeCursorFor(CKVPlaceObject* object, int32_t handle);
  // The cursor of a handle of the object, for the hit test; -1 where the tool has none.
  int32_t CursorForHandleKind(CKVPlaceObject* object, const KVPartMark& hit, bool rotateTool);
  // A control handle's comment at the handle, or an object's description at the pointer, each
  // under its own preference; otherwise no tip.
  void UpdateTips();
  // The handle of a selected object under the point: fills the current record and answers its
  // cursor and part kind (-1 when there is none).
  int32_t HandleTest(KV_DPOINT point, int32_t& kind);
  // The first selected object whose body lies under the point.
  CKVPlaceObject* BodyTest(KV_DPOINT point);

 private:
  // The tool's own part of the hover test: handles, bodies, objects, then the tool's cursor.
  int32_t ToolHitTest(KV_DPOINT point);
  int32_t GuideTest(KV_DPOINT point);

  KVHitTestHost& m_host;
  int32_t m_cursorId = -1;
};
