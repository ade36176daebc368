// The select-and-move family: a press on an object selects it (or keeps the selection it
// belongs to), a press on the empty page starts an area selection, a press on a handle or a
// selected body drags it. The first move begins the drag on the objects, each move is one drag
// step (at the redraw level the frame timing allows), and the release commits the drag or, when
// the pointer did not go anywhere, selects as a click. Ctrl copies what is moved.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "view/tools/drag/copy_move.h"
#include "view/tools/view_tool.h"

class CKVGuideTool;
class CKVRedrawLevels;
class CKVTextTool;
class KVToolHost;

class CKVSelectTool : public CKVViewTool {
 public:
  CKVSelectTool(KVToolHost& host, CKVGuideTool& guides, CKVTextTool& textBlocks, CKVRedrawLevels& redraw)
      : m_host(host), m_guides(guides), m_textBlocks(textBlocks), m_redraw(redraw), m_copyMove(host, guides) {}

  // The press no other tool took: an area selection from the press point.
  bool Press() override;
  // The select tool is asked last and steps every drag the other tools left; false only for a
  // step that moved nothing.
  bool Move() override;
  bool Release(POINT device, bool moved) override;
  void Cancel() override;
  void Finish() override { m_copyMove.Reset(); }
  // The rubber band of an area selection.
  void Overlay(QPainter& painter) const override;

  // A new gesture: nothing dragged yet, nothing copied.
  void BeginGesture();
  // The press on a frame handle, a line end, the pin or a rotation handle of a selected object,
  // for the tools that show them; false for another tool.
  bool PressOnHandle();
  // The press on a selected object's body moves the selection (its text block with Text Box).
  bool PressOnSelectedBody();
  // The press on an unselected object selects it; false for a tool that does not select so.
  bool PressOnObject();
  // The release of a move that went nowhere: the object at the point is selected.
  void ClickSelectAtPoint();
  // The topmost object at the current point replaces the selection (is added with Shift);
  // nothing there clears it.
  void SelectObjectAtPointer();

  // The whole way the drag has gone.
  KV_DPOINT GetDragTotal() const { return m_dragTotal; }
  bool IsCopyMove() const { return m_copyMove.IsActive(); }
  // The release of this gesture put copies where the objects were dropped.
  bool CopiedAtRelease() const { return m_copiedAtRelease; }
  CKVCopyMove& GetCopyMove() { return m_copyMove; }

 private:
  // Begins the drag of the mode's objects at the first move and answers the drag mode.
  int32_t BeginDragMode(int32_t pressedMode);
  void PerformDragStep(KV_DPOINT delta);
  // Puts the press and previous points on the end or handle that a drag grabbed.
  void MovePressPointOnto(KV_DPOINT grabbed);
  void ReleaseMoving();

  KVToolHost& m_host;
  CKVGuideTool& m_guides;
  CKVTextTool& m_textBlocks;
  CKVRedrawLevels& m_redraw;
  CKVCopyMove m_copyMove;
  KV_DPOINT m_dragTotal{0.0, 0.0};
  // Press point minus the current point of the last move step.
  KV_DPOINT m_trackingCarry{0.0, 0.0};
  bool m_copiedAtRelease = false;
};
