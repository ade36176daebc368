// The Stamp tool: each click places a copy of the stamp source, and a drag sizes the copy while
// the button is held. The source is the master selected in the bar of the current library, or
// else the selection (one object, or several copied as one group). A one-dimensional copy runs
// from the press point to the pointer, its begin glued to a glue target pressed on; a
// two-dimensional one fills the box between them (keeping its proportions with Shift). The copy
// is made at the press, so the press's user action holds it: one undo step per placement.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"
#include "model/placed/place_object.h"
#include "view/tools/view_tool.h"

class CKVPaint;
class KVToolHost;

// The press with a stamp made ready, and its drag that places and sizes the stamp.
inline constexpr int32_t kTrackStamp = 53;
inline constexpr int32_t kTrackStamping = 54;

class CKVStampTool : public CKVViewTool {
 public:
  // `stamp` is the view's stamp object, which the document's deletions also clear.
  CKVStampTool(KVToolHost& host, CKVPaint*& stamp) : m_host(host), m_stamp(stamp) {}

  // With the Stamp tool and a source, the stamp is made and the press waits for a drag or a
  // release; false otherwise (the area selection runs).
  bool Press() override;
  bool Move() override;
  bool Release(POINT device, bool moved) override;
  void Cancel() override;
  void Finish() override;

  // A new gesture: nothing placed by it yet.
  void BeginGesture() { m_placed = false; }
  // The release of this gesture placed a stamp (it is the selection; its script is to run).
  bool PlacedAtRelease() const { return m_placed; }
  // A press on a glue target: a stamp when one can be made, else the area selection.
  bool PressOnGlueTarget();

  // The hover test in no gesture: a glue target for a one-dimensional stamp, the handles and
  // bodies of the selection, the object under the pointer, else the stamp's own cursor.
  int32_t HoverTest(KV_DPOINT point);
  // The cursor while the stamp is dragged, filling the current record with a glue target its
  // end would take.
  int32_t DragCursor(KV_DPOINT point);

  // ---- the stamp source ----
  // 1 or 2 for a one- or two-dimensional master selected in the current library's bar; 0 when
  // none is selected.
  int32_t GetLibraryStampDimension() const;
  // The library master's dimension; without one, that of the stamp object (`fromStampObject`)
  // or of the first selected object; 0 when there is no source.
  int32_t GetStampDimension(bool fromStampObject) const;
  // Builds the stamp object for a press and asks for the values of its verified custom
  // properties; answers 0.
  int32_t PrepareStampObject();
  // The sizing quadrant of the drag step: -1 without a stamp, 1 for a one-dimensional one; with
  // Shift the stamp is flipped into the quadrant the pointer lies in.
  int32_t ChooseStampQuadrant(CKVPlaceObject* stamp, KV_DPOINT delta);

  // The first move of a stamp press: the stamp goes to the press point and its drag begins.
  bool StartStamp();
  // One sizing step of the stamp's drag.
  void StampStep();

 private:
  // The content of the master selected in the current library's bar; null when there is none.
  static CKVPaint* LibraryMasterObject();
  // A copy of the one selected object, or a group of copies of several, in the first one's
  // container; null when nothing is selected or nothing could be copied.
  CKVPaint* CopySelection();
  void StartLineStamp();
  void StartBoxStamp();
  // Drags the box stamp's quadrant corner to the pointer, as the request says.
  void DragBoxCorner(KV_DPOINT delta);
  // The placed stamp becomes the selection, alone; the view forgets it.
  void FinishPlacement();

  KVToolHost& m_host;
  CKVPaint*& m_stamp;  // not owned: the page holds it
  // The quadrant of the stamp being sized; it stays from one gesture to the next.
  int32_t m_quadrant = 4;
  // The frame-handle drag of a box stamp; its start size is the stamp's size as it was made.
  KVResizeRequest m_resize;
  bool m_placed = false;
};
