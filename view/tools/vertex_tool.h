// The parts of selected objects by the mouse: vertices (Vertex tool), control handles, connection
// points (Connection Point tool) and the knees and segments of a smart connector's route. The
// press chooses the mode, the first move marks the pressed part and begins the drag of every
// object with marks, each move is one step, the release ends it; a click without a drag changes
// only the marks. The Vertex tool's click on a segment adds a vertex there (or, with Ctrl, cuts
// the outline open), and the Connection Point tool's click adds a connection point.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "model/document/view.h"
#include "view/tools/view_tool.h"

class CKVPlaceObject;
class KVToolHost;
struct KVHandleRef;

class CKVVertexTool : public CKVViewTool {
 public:
  explicit CKVVertexTool(KVToolHost& host) : m_host(host) {}

  // The Vertex and Connection Point tools' press away from a handle; false for other tools.
  bool Press() override;
  // Part drags begin and step through the view's drag dispatch (BeginDrag, DragStep).
  bool Move() override { return false; }
  // The release of a part mode: a drag ends, dropping a control handle on a connection point; a
  // click changes the marks or adds a connection point. False for another's mode.
  bool Release(POINT device, bool moved) override;
  // A part drag ends without its drop.
  void Cancel() override;

  // ---- hover ----
  // The cursor of a part handle of the object; -1 when the tool does not offer it.
  int32_t PartHandleCursor(CKVPlaceObject* object, const KVPartMark& hit);
  // The tool's part handles of one selected object that its own handle test leaves out.
  bool PartHandleTest(CKVPlaceObject* object, KV_DPOINT point, KVPartMark& hit);
  // The Vertex tool's hover: a vertex handle, else a segment of a selected outline to add to.
  int32_t VertexToolHitTest(KV_DPOINT point);
  int32_t ConnectionPointToolHitTest(KV_DPOINT point);
  // While a control handle is dragged: a connection point under the pointer to glue it to.
  int32_t ControlDragHoverTest(KV_DPOINT point);

  // ---- press on a part handle ----
  // The pressed part handle's mode; false when the press is not the tool's part press.
  bool PressOnPartHandle();
  // The Connection Point tool's press on a connection point: its object is selected.
  bool PressOnConnectionPoint();

  // ---- the drag ----
  // Marks the pressed part, begins the drag of every object with marks and answers the drag mode.
  int32_t BeginDrag(int32_t pressedMode);
  void DragStep(KV_DPOINT delta);
  // `dropped`: a released control handle glues to the connection point under the pointer.
  void EndDrag(bool dropped);
  // With Shift, the step that puts the first marked vertex on 0, 45 or 90 degrees from its
  // neighbour; (0, 0) without a marked vertex.
  KV_DPOINT ConstrainedDelta();

 private:
  // The resize cursor that shows the way a control row moves, else the handle cursor.
  int32_t ControlHandleCursor(CKVPlaceObject* object, int32_t row);
  // The topmost connection point of the page at the point, and its object.
  CKVPlaceObject* FindConnectionPointAt(KV_DPOINT point, KVHandleRef& found);
  // The Vertex tool's press away from a handle: on a segment of the pressed shape a vertex goes
  // in (with Ctrl the outline is cut there), elsewhere the object there is selected.
  void PressAwayFromVertex();
  void MarkPressedPart(int32_t pressedMode);
  void ReleasePartMode(int32_t mode);
  void AddConnectionPointAtPointer();

  KVToolHost& m_host;
};
