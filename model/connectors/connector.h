// The direct connector: a drawable line between two ends that glue to shapes, and the functions
// that make connectors and glue a drawn one.
#pragma once

#include <cstdint>
#include <vector>

#include "model/drawables/paint/arrow_draw_paint.h"

class CKVPaintObjContainer;
class CKVMetaDC;
class CKVTool;
struct KV_DQUAD;
struct KVGlueRequest;
struct KVPlaceHandleHit;

// A line between two ends that glue to shapes, their sides or connection points.
class CKVConnector : public CKVArrowDrawPaint {
 public:
  explicit CKVConnector(CKVPaintOwner* container) : CKVArrowDrawPaint(container) {}
  CKVConnector* AsConnector() override { return this; }
  // model/connectors/connector.cpp
  void Initialize() override;
  // A connector is no obstacle to the routes beside it.
  void RerouteAfterMove() override {}
  virtual void WriteGlueFormulas(KV_DPOINT begin, KV_DPOINT end, const KVGlueRequest& target);
  void GlueEndsToShapes(CKVPaint* beginShape, CKVPaint* endShape);
  virtual void BuildPath(std::vector<KV_DPOINT>& points);
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindConnector, kind); }
  int32_t GetKindCode() const override { return kKindConnector; }

  // ---- drawing, hit tests and handles (model/connectors/connector_hit.cpp); points in world coordinates ----
  // The line from the begin point with its line ends and shadow; false when not visible in the
  // tool (flags bit 0 draws it regardless).
  virtual bool Draw(CKVMetaDC& port, CKVTool& tool, uint32_t flags);
  // The shown text hit, else the quad holding an end or crossing the line.
  CKVPlaceObject* HitTest(const KV_DQUAD& quad) override;
  // The point within two device pixels of the line's local box.
  CKVPlaceObject* HitTestRect(const CKVTool& tool, const KV_DPOINT& worldPoint) override;
  using CKVPlaceObject::HitTestRect;
  // The handle under the point for a view tool (0 select, 1 rotate, 8, 10, 12, 18, 19 drawing
  // tools): begin (2, 0), end (4, 1), control point (32, row), rotation ends (256, 0 or 1); a
  // handle hits within the tolerance plus 1e-8 each way.
  CKVPlaceObject* TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint, int32_t tool,
                              KVPlaceHandleHit& hit) override;
  using CKVPaint::TrackHandle;
  // This connector when its line crosses the segment a-b.
  virtual CKVPlaceObject* IntersectsSegment(const KV_DPOINT& a, const KV_DPOINT& b);
  // The end glyphs of a tool in their states (3 protected, 4 glued, 5 selected, 6 locked, 9 on
  // an automatic side); `selection` is the view's list of selected handles.
  void DrawHandles(CKVTool& tool, int32_t toolId, int32_t defaultState,
                   const std::vector<KVPlaceHandleHit>& selection) override;
  // The whole connector or its begin-to-end line, as the view's feedback flags say, else the
  // frame; then its text's feedback.
  void DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t flags) override;

  // ---- frame and repaint area (model/connectors/connector_frame.cpp) ----
  // A changed line end rebuilds the frame when the changes are committed.
  bool MarkChanged(CKVProperty* cell) override;
  // The line's box along local x from -2 to its length and -2 to 2 across, widened by the line
  // ends, the pen and the shadow.
  void UpdateLocalFrame() override;
  // Adds the area to repaint to the tool's dirty area: the frame, the connection points while the
  // document shows them, the control points of a selected connector whose tool uses them, and a
  // margin of half a handle glyph when selected, else `UnselectedMargin` device pixels.
  virtual void InvalidateBounds(CKVTool& tool, int32_t toolId, bool selected);

 protected:
  virtual double UnselectedMargin() const { return 2.0; }
  // Grows the box by a square around each end that carries a line end, wide enough for the
  // head in any direction (points in local coordinates).
  void AddLineEndSquares(KV_DPOINT& min, KV_DPOINT& max, const KV_DPOINT& begin, const KV_DPOINT& end);
  // Tools 3 and 13 find the connector's own connection points while the document shows them.
  CKVPlaceObject* FindShownConnectionPoint(KV_DPOINT tolerance, KV_DPOINT worldPoint, KVPlaceHandleHit& hit);
  // Tools whose handles are the ends: select and the drawing tools.
  static bool IsEndHandleTool(int32_t tool);
};

// What the view hands over for the end of a connector being drawn: glue kind, index and target.
using KVGlueTarget = KVGlueRequest;

// Appends a new connector with the id to the container (which owns it) and initialises it.
CKVConnector* CreateConnector(CKVPaintObjContainer* container, int32_t objectId);
// Glues the begin of a connector just drawn to the target by its glue kind (point, side or whole
// shape); other kinds and a missing target glue nothing.
void GlueDrawnBegin(CKVConnector& connector, const KVGlueTarget& target);
// Whether a handle at `handle` lies under the point: within the tolerance pair plus 1e-8 along
// each axis (world coordinates).
bool ConnectorHandleUnder(const KV_DPOINT& handle, const KV_DPOINT& tolerance, const KV_DPOINT& point);
