// What the hover test asks of the drawing view: the pointer records it fills, the tool and the
// gesture it goes by, the selection, and the tests that belong to the view's tool families (part
// handles, glue targets, text blocks, links); and where its answers show: the cursor, the status
// text and the tip. The hit tester sees the view only through this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/placed/guide.h"
#include "view/view_types.h"

class CKVMasterGroup;
class CKVPage;
class CKVPaint;
class CKVPlaceObject;
class CKVPreferences;
class CKVTool;
class QCursor;

class KVHitTestHost {
 public:
  virtual ~KVHitTestHost() = default;

  // ---- what the test goes by ----
  virtual CKVTool& GetTool() = 0;
  virtual CKVPage* GetShownPage() const = 0;
  // The container whose members the pointer finds: the shown page, or an edit-group window's group.
  virtual CKVMasterGroup* GetShownContainer() const = 0;
  virtual int32_t GetToolId() const = 0;
  virtual int32_t GetTrackingMode() const = 0;
  virtual int GetModifierFlags() const = 0;
  // While a button gesture runs (the mouse is captured).
  virtual bool IsTracking() const = 0;
  // The pointer records the test fills: what lies under the pointer now, and before.
  virtual KVMousePoint& EditCurrentPoint() = 0;
  virtual KVMousePoint& EditPreviousPoint() = 0;
  virtual std::vector<KVSelectionEntry>& GetSelectionList() = 0;
  virtual bool IsObjectSelected(CKVPlaceObject* object) = 0;
  virtual POINT ModelToDevice(KV_DPOINT point) const = 0;
  // The tip preferences; null: both tips on.
  virtual const CKVPreferences* GetPreferences() const = 0;
  // What the guides are told of the view: its visible area, tolerances and view flags.
  virtual KVGuideView GuideViewOf() const = 0;

  // ---- the tool families' own parts of the test ----
  // Space is down: every tool shows the pan cursor.
  virtual bool IsSpaceDown() const = 0;
  virtual int32_t PanCursor() const = 0;
  // The first cursor a tool family claims for the tool (-1: none does).
  virtual int32_t ToolFamilyCursor() = 0;
  // A move copies (Ctrl met the first move).
  virtual bool IsCopyMove() const = 0;
  // The part handles of one selected object that its own handle test leaves out, their cursor,
  // and the Vertex and Connection Point tools' own tests.
  virtual bool HoverPartHandle(CKVPlaceObject* object, KV_DPOINT point, KVPartMark& hit) = 0;
  virtual int32_t HoverPartHandleCursor(CKVPlaceObject* object, const KVPartMark& hit) = 0;
  virtual int32_t HoverVertexTool(KV_DPOINT point) = 0;
  virtual int32_t HoverConnectionPointTool(KV_DPOINT point) = 0;
  // The Stamp tool's own test: glue targets of a one-dimensional stamp, then as the Select tool.
  virtual int32_t HoverStampTool(KV_DPOINT point) = 0;
  // While a control handle is dragged: a connection point under the pointer to glue it to.
  virtual int32_t HoverControlDrag(KV_DPOINT point) = 0;
  // The gesture drags or draws a line end; the cursor over its glue target.
  virtual bool IsGlueTargetTracking() const = 0;
  virtual int32_t HoverGlueTarget(KV_DPOINT point) = 0;
  // The connector tools' hover over a glue target (-1 when none).
  virtual int32_t HoverConnectorGlue(KV_DPOINT point) = 0;
  // The glue target's marker follows the pointer.
  virtual void RefreshGlueMarker() = 0;
  // The Text Box tool's handles of the text block, and its selected block's body.
  virtual void ForgetTextBlockHandle() = 0;
  virtual int32_t HoverTextBlockHandle(KV_DPOINT point, int32_t& kind) = 0;
  virtual bool HoverSelectedTextBlock(KV_DPOINT point) = 0;
  // Puts the target of the link at the point in the status text; false when there is none.
  virtual bool ShowHyperlinkStatus(CKVPlaceObject* object, KV_DPOINT point) = 0;
  // The object that stands directly on the shown page and holds the object.
  virtual CKVPaint* OutermostOnShownPage(CKVPlaceObject* object) = 0;

  // ---- where the answers show ----
  virtual void ShowCursor(const QCursor& cursor) = 0;
  virtual void SetStatusText(std::u16string text) = 0;
  // The tip at the device point; an empty text hides it.
  virtual void ShowTip(const std::u16string& text, POINT device) = 0;
};
