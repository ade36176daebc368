// The shape: a drawable whose outline is a list of geometry sections, with its drawing, hit
// tests, editing, drags and the commands that combine and split shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/drawables/paint/arrow_draw_paint.h"

class CKVBrush;
class CKVCommand;
class CKVGeometry;
class CKVHyperLink;
class CKVMetaDC;
class CKVProgressInterface;
class CKVSegment;
class CKVSITable;
class CKVTool;
struct KV_DQUAD;
struct KVHandleHit;
struct KVPointSelection;
struct KVShapeDragInput;
struct KVShapeDragState;

// A drawable whose outline is a list of geometry sections.
class CKVShape : public CKVArrowDrawPaint {
 public:
  // The constructors leave the shape without sections; the factories add the first one.
  explicit CKVShape(CKVPaintOwner* container, int32_t id = 0);
  CKVShape(CKVPaintOwner* container, int32_t id, KV_DPOINT pin);
  CKVShape(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width, double height);
  ~CKVShape() override;

  // ---- making and copying (shape_object.cpp); null when the memory runs out ----
  // A shape with one section holding a start row, in the document's current style.
  static std::unique_ptr<CKVShape> CreateShape(CKVPaintOwner* parent, int32_t id, KV_DPOINT pin);
  static std::unique_ptr<CKVShape> CreateShapeWithGeometry(CKVPaintOwner* parent, int32_t id,
                                                           KV_DPOINT pin, double width,
                                                           double height);
  // No sections: for clones and readers that add their own.
  static std::unique_ptr<CKVShape> CreatePlainShape(CKVPaintOwner* parent, int32_t id);
  // Applies the document's current style, then adds the default section.
  void OnCreated();
  void AddDefaultGeometry();
  void ClearGeometries();
  // The attributes and line ends, then copies of the source's sections (a failed copy is left
  // out).
  void Assign(const CKVShape& source);
  // Tells the formula compiler that formulas naming this shape's id now name `id`.
  std::unique_ptr<CKVShape> Clone(CKVPaintOwner* parent, int32_t id) const;
  void CopyLineEndCells(const CKVShape& source);
  // One grid per section (shape_tables.cpp), section flag 64, titled "Geometry" and the
  // section's number; answers true.
  bool BuildGeometryTables(std::vector<std::unique_ptr<CKVSITable>>& out);
  // Every grid the shape shows, in the object table's order: the geometry grids come after the
  // glue-info grid (shape_tables.cpp).
  void BuildAllSectionTables(std::vector<std::unique_ptr<CKVSITable>>& out);
  // The geometry grids (flag 64) count as empty, so the generic list never builds them.
  bool IsSectionEmpty(int32_t flag) const override;
  CKVShape* AsShape() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindShape, kind); }
  int32_t GetKindCode() const override { return kKindShape; }
  void Clear(bool detach) override;
  // The row cells (14-19: section and row) and section cells (20-21: section) besides the
  // paint's own; null for an index out of range.
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  // The section and row of a row or section cell; false for a cell the shape does not hold.
  bool FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                       int32_t& section) override;

  int32_t GetGeometryCount() const { return static_cast<int32_t>(m_geometry.size()); }
  // Null for an index out of range.
  CKVGeometry* GetGeometry(int32_t index) const;
  bool IsTwoPointLine() override;
  // Appends an empty section and answers it.
  CKVGeometry* AddGeometry();
  // The section and row indexes of a row of this shape; false when it is none of them.
  bool FindGeometryRow(const CKVSegment* row, int32_t& section, int32_t& index) const;

  // ---- hit tests (shape_hit.cpp); null when the layer is hidden or locked ----
  // A world point within the frame that lies near an outline segment (half the line width plus
  // the view's pick tolerance), on a line-end head or inside the filled sections (exclusive or).
  CKVShape* HitTestRect(const CKVTool& tool, const KV_DPOINT& point) override;
  using CKVPlaceObject::HitTestRect;
  // An area (world) that holds or crosses an outline segment; a 2-D shape's frame must meet it.
  CKVShape* HitTest(const KV_DQUAD& area) override;
  // A world segment crossing any outline segment, visible or not.
  CKVShape* IntersectsSegment(const KV_DPOINT& from, const KV_DPOINT& to);
  // The first section with a vertex handle under the world point (kinds 5, 6, 7, 9 and 14),
  // its index written into the hit record; null with LockVertex set.
  CKVShape* TrackVertexHandle(const KV_DPOINT& tolerance, const KV_DPOINT& worldPoint,
                              int32_t handleKind, KVHandleHit& hit);
  // The handles of a handle kind: the paint's own (its text's in kinds 2 and 3), then in the
  // vertex kinds 5, 6, 7, 9 and 14 every row's, last section and last row first. LockVertex
  // empties the selection and shows plain vertices (kind 6).
  void TestHandle(CKVTool& tool, int32_t kind, int32_t state,
                  std::vector<KVPointSelection>& selection);
  // P within `halfWidth` plus the tolerance of the segment AB.
  static bool SegmentNearPoint(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& p,
                               double halfWidth, const KV_DPOINT& tolerance);

  // ---- drawing (shape_draw.cpp) ----
  // The shadows, the fill and the lines, in the line colour of a coloured layer; false when the
  // layer is not shown on this port (hidden, or not printed on a printer).
  bool Draw(CKVMetaDC& port, CKVTool& tool);
  // The fill's shadow (only under a fill), the lines' shadow, then the text's.
  void DrawShadows(CKVMetaDC& port, CKVTool& tool) override;
  void DrawFillShadow(CKVMetaDC& port, CKVTool& tool);
  void DrawLineShadow(CKVMetaDC& port, CKVTool& tool);
  void DrawFill(CKVMetaDC& port, CKVTool& tool);
  void DrawLines(CKVMetaDC& port, CKVTool& tool);
  // An open, unfilled section with line ends becomes a polyline with its heads; any other is
  // stroked as a path with rounded corners.
  void DrawGeometryLine(CKVMetaDC& port, CKVTool& tool, const CKVGeometry& section,
                        bool withEnds);
  // Redraws the rows a vertex drag has just moved (tracked, not yet changed) and clears their
  // tracked marks; `wysiwyg` draws them with the shape's own pen.
  void DrawVertexFeedback(CKVMetaDC& port, CKVTool& tool, bool wysiwyg);
  // What the shape shows while its drag mode runs: the rows a segment or vertex drag changed,
  // the full picture with the WYSIWYG flag, else the outline or the frame; then its text's.
  void DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t flags) override;

  // ---- sections and rows with undo (shape_edit.cpp); indexes are 0-based ----
  static constexpr int32_t kAppendRow = 0x7fffffff;
  // Replays a frame, section or row command this shape recorded; false for any other.
  bool ReplayGeometryCommand(CKVCommand& command, CKVCommandHistory* history);
  // A section holding a Start row at the local point, not yet in the list.
  std::unique_ptr<CKVGeometry> NewGeometry(double x, double y);
  // Below 0 or at or beyond the count appends; records type 60 with the index as passed.
  void InsertGeometry(std::unique_ptr<CKVGeometry> section, CKVCommandHistory* history,
                      int32_t index);
  // An index out of range takes the last section.
  void DeleteGeometry(CKVCommandHistory* history, int32_t index);
  // Takes the section out into a type 57 (59 out of range) record; no fitting, no refresh.
  void RemoveSectionRecorded(CKVCommandHistory* history, int32_t index);
  // Out of the list and refreshed; with a history the caller keeps the section for its record.
  std::unique_ptr<CKVGeometry> DetachGeometry(int32_t index, CKVCommandHistory* history);
  int32_t DestroyGeometry(int32_t index, bool detach);
  void RefreshGeometry(CKVCommandHistory* history);
  // The table view's "&Insert Section...": a diagonal across the frame as a new last section.
  void InsertDiagonalSection(CKVCommandHistory* history);
  bool InsertGeometryRow(CKVCommandHistory* history, int32_t section,
                         std::unique_ptr<CKVSegment> row, int32_t after, bool flag, bool replay);
  bool InsertGeometryRowAfter(CKVCommandHistory* history, int32_t section,
                              std::unique_ptr<CKVSegment> row, int32_t after, bool flag,
                              bool replay);
  void DeleteGeometryRow(CKVCommandHistory* history, int32_t section, int32_t index, bool flag,
                         bool replay);
  void RemoveRowWithUndo(CKVCommandHistory* history, int32_t section, int32_t index, bool flag,
                         bool replay);
  CKVSegment* SetStartPoint(int32_t section, double x, double y);
  void TranslateRows(const KV_DPOINT& delta, CKVCommandHistory* history, bool notify);
  void RotateRows(double angle, CKVCommandHistory* history);
  void RescaleRows(double oldWidth, double oldHeight, double newWidth, double newHeight,
                   const KV_DPOINT& offset, CKVCommandHistory* history);

  // ---- the frame that follows the rows (shape_fit.cpp) ----
  void FitFrameToGeometry(CKVCommandHistory* history, bool notify);
  // `point` in parent coordinates: where the local origin is to go.
  void FitFrameWithOffset(const KV_DPOINT& point, double width, double height,
                          CKVCommandHistory* history);
  void ApplyFrame(const KV_DPOINT& offset, double width, double height,
                  CKVCommandHistory* history, bool notify);
  std::unique_ptr<CKVCommand> MakeFrameCommand();

  // ---- derived data and outline queries (shape_services.cpp) ----
  void RecomputeGeometry();
  // Rounds the section's flattened rows in place (CornersRounding); a closed section's Start
  // row then holds the outline's new start.
  void RoundGeometryCorners(int32_t section);
  void UpdateLocalFrame() override;
  void AddRowBounds(KV_DPOINT& min, KV_DPOINT& max);
  void FitSizeToRows();
  // Local corners; the drags' frame update, without undo.
  void ApplyFrameBox(const KV_DPOINT& min, const KV_DPOINT& max);
  // The nearest row end point or arc control point to a world point; (0, 0) without rows.
  bool NearestVertex(double x, double y, KV_DPOINT& out);
  // This shape when a visible section's outline passes within `tolerance` of the world point.
  CKVShape* HitTestOutlinePoint(double tolerance, const KV_DPOINT& worldPoint);
  bool IsSingleSpline() const;
  // The line-end heads at every section's ends, then the line width and the shadow.
  void InflateBounds(KV_DPOINT& min, KV_DPOINT& max);
  // Every ArcTo row becomes an EllipseTo with generated formulas.
  void MakeArcsElliptical(CKVCommandHistory* history);
  void ResetEllipseReferencePoints();
  // The paint's scaling, then every section's rows; false when the paint refused.
  bool ScaleRows(double factor, bool respect) override;
  // The paint's registration, then the elliptical arcs' reference points, the flattened rows
  // (unless flag 2) and the local frame (flag 1).
  void RegisterGlueLinks(uint32_t flags, CKVProgressInterface* progress) override;
  // The paint's handle bounds, then every row's control points shown in the handle mode.
  void ExtendBoundsByHandles(const CKVTool& tool, int32_t handleMode, KV_DRECT& rect) override;
  // Widens a world box by every row's points; with `other` the corners then go into its local
  // coordinates.
  void AddTransformedBounds(KV_DRECT& box, CKVTransformer* other);
  // The outline point nearest to a parent point, written in parent coordinates; false when the
  // point lies outside the frame box widened by the tolerances.
  bool NearestOutlinePoint(const KV_DPOINT& parentPoint, KV_DPOINT& out, double toleranceX,
                           double toleranceY);
  // One area per visible section leading to the link (the shape's own first), when the shape
  // draws a fill or a line; then the text's hyperlink areas.
  int32_t CollectOutlines(std::vector<KVPaintOutline>& outlines, CKVHyperLink* link) override;
  // The visible outline segment within two device pixels of the world point, which moves onto
  // it: answers the row kind with the section and the index of the row before; 0 and row -2
  // when nothing is near.
  int32_t FindOutlineSegment(const CKVTool& tool, KV_DPOINT& worldPoint, int32_t& section,
                             int32_t& row);

  // ---- shapes built from points (shape_build.cpp); tool builders take parent points ----
  void BuildRectangleGeometry(double x1, double y1, double x2, double y2);
  void BuildEllipseGeometry(double x1, double y1, double x2, double y2);
  void BuildLineGeometry(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void BuildArcGeometry(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void BuildEllipticalArcGeometry(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void BuildThreePointArcGeometry(const KV_DPOINT& p0, const KV_DPOINT& p1, const KV_DPOINT& p2);
  void FitFrameToRows();
  // Script path builders, local coordinates.
  CKVSegment* PathMoveTo(double x, double y);
  CKVSegment* PathLineTo(double x, double y);
  CKVSegment* PathArcTo(double x, double y, double a, double b);
  CKVSegment* PathEllipseTo(double x, double y, double a, double b, double c, double d);
  CKVSegment* PathSplineStart(double x, double y, double a, double b);
  CKVSegment* PathSplineTo(double x, double y, double a, double b);
  // Whether the last row of the last section is a spline knot or a spline start: the script's
  // SPLINETO adds a knot only then.
  bool EndsInSpline();
  void PathDrawLine(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void PathDrawRect(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void PathDrawOval(const KV_DPOINT& p1, const KV_DPOINT& p2);
  void PathDrawArc(const KV_DPOINT& p1, const KV_DPOINT& p2, const KV_DPOINT& p3);

  // ---- drags of the drawing tools and the vertex editor (shape_drag_modes.cpp) ----
  static constexpr int32_t kDragArc = 11, kDragFreehand = 12, kDragSector = 13, kDragLine = 14,
                           kDragRectangle = 15, kDragPlainRectangle = 16, kDragEllipse = 17,
                           kDragPolyLine = 19, kDragPolyArc = 20, kDragPolyEllipse = 21,
                           kDragVertices = 26;
  using CKVPaint::BeginDrag;
  using CKVPaint::Drag;
  using CKVPaint::EndDrag;
  // Starts a drag of one of the modes above with the pointer at `worldPoint`; `tool` is the
  // view (null: sections close within 5.5 units). The history is not used when its newest
  // record inserted this shape. 0 when the shape serves no such mode or cannot begin.
  int32_t BeginDrag(CKVCommandHistory* history, CKVTool* tool, int32_t mode,
                    const std::vector<KVPointSelection>* entries, const KV_DPOINT& worldPoint);
  // One step of the drag under way, without undo; 0 when the step does not fit the mode.
  int32_t Drag(const KVShapeDragInput& input);
  // Records, refits the frame and tells the dependants; non-zero ends the drag (mode -1).
  int32_t EndDrag(CKVCommandHistory* history, CKVTool* tool,
                  const std::vector<KVPointSelection>* entries);
  // A keyboard move of the selected points: begin, one step by the world vector and the end.
  int32_t NudgePoints(CKVCommandHistory* history, CKVTool* tool,
                      const std::vector<KVPointSelection>& entries, const KV_DPOINT& worldVector);

  // ---- Combine, Join and Separate (shape_combine.cpp); no undo of their own ----
  // Appends copies of the source's sections, kept where they stand on the page; a shape without
  // sections first takes the source's line, fill, shadow and line ends.
  void CombineFrom(CKVShape& source);
  // As CombineFrom, but an open path whose end lies within 10 units of an open section's end
  // continues that section (turned round when needed); a path that comes back to its start
  // closes and is filled.
  void JoinFrom(CKVShape& source);
  // A new shape in `container` (not yet added to it) holding a copy of section `index`, at the
  // same place, angle and appearance; null for no such section, no rows or no document.
  std::unique_ptr<CKVShape> SeparateGeometry(CKVPaintOwner* container, int32_t index);

  // ---- vertex editing (vertex_edit.cpp) ----
  static constexpr uint8_t kRowChangedMark = 0x80;
  static constexpr uint8_t kRowTrackedMark = 0x40;
  bool IsSimpleLine() const;
  // Null for a kind other than 2, 4, 8, 16 or 32.
  std::unique_ptr<CKVSegment> NewRowAtWorldPoint(int32_t kind, const KV_DPOINT& worldPoint);
  void InsertVertexAtPoint(CKVCommandHistory* history, int32_t section, const KV_DPOINT& worldPoint,
                           int32_t kind, int32_t before, bool keep);
  void AppendVertexAtPoint(CKVCommandHistory* history, int32_t section, const KV_DPOINT& worldPoint,
                           int32_t kind, int32_t before, bool keep);
  int32_t RemoveVertex(CKVCommandHistory* history, int32_t section, int32_t index);
  void InsertVertexRow(CKVCommandHistory* history, int32_t section, int32_t index, bool flag,
                       std::unique_ptr<CKVSegment> row);
  void DeleteVertexRow(CKVCommandHistory* history, int32_t section, int32_t index);
  void MakeTwoDimensionalForEdit(CKVCommandHistory* history);
  // A shape drawn as a simple line becomes two-dimensional before a vertex or a section goes in;
  // other shapes stay as they are.
  void MakeLineEditable(CKVCommandHistory* history);
  // Cuts section `section` open at a world point on row `row`; false for indexes out of range.
  bool SplitGeometryAtPoint(int32_t section, int32_t row, const KV_DPOINT& worldPoint,
                            CKVCommandHistory* history);
  // The row's point of a handle number in world coordinates; (0, 0) for a row not there.
  void GetRowPointWorld(KV_DPOINT& out, int32_t section, int32_t row, int32_t handle);
  // The Spline tool's first point (world coordinates): a spline start and a knot.
  void BeginSplineGeometry(const KV_DPOINT& worldPoint);
  void MarkRowForRecompute(int32_t section, int32_t index);
  void ClearRowMarks();
  void MarkAllRowsTracked();
  void MakeRelativeFormula(CKVProperty* cell, KVPropertyId id, bool removeWhenDegenerate,
                           CKVCommandHistory* history) override;

  // ---- change notes (shape_changes.cpp) ----
  // A marked row cell asks for the outline to be recomputed at the commit; Width and Height
  // queue the rows' generated formulas.
  bool MarkChanged(CKVProperty* cell) override;
  bool OnChangesCommitted() override;
  void PrefetchChangeState() const override;

 protected:
  // Section 16: the arrow draw paint's section, then the geometry sections.
  void SerializeContent(CKVBinArch& archive) override;
  void BindStoredFormulas() override;

 private:
  // Pattern brushes keep their origin on the shape so hatches move with it.
  void SelectBrushAligned(CKVMetaDC& port, CKVTool& tool, CKVBrush& brush);
  void AddSectionToPath(CKVMetaDC& port, CKVTool& tool, const CKVGeometry& section);
  void FillSections(CKVMetaDC& port, CKVTool& tool);
  void DrawChangedRows(CKVMetaDC& port, CKVTool& tool);
  void DrawOutlineFeedback(CKVMetaDC& port, CKVTool& tool);
  // Mode 26: the control lines of the dragged control points' and handles' changed rows.
  void DrawMovingControlLines(CKVMetaDC& port, CKVTool& tool, int32_t flags);
  void DrawPolylineWithEnds(CKVMetaDC& port, CKVTool& tool, const CKVGeometry& section);
  // What inserting and appending a vertex share: the frame is recorded, a simple line becomes
  // two-dimensional, the row goes in after `before` (appended when `append`) and is refitted to
  // the row it split; an inserted vertex also takes formulas relative to the frame.
  void PlaceVertexAtPoint(CKVCommandHistory* history, int32_t section, const KV_DPOINT& worldPoint,
                          int32_t kind, int32_t before, bool keep, bool append);
  double GetHalfLineWidth();
  bool FillContains(const CKVTool& tool, const KV_DPOINT& point);
  // A section copied from `source`, appended and moved into this shape's coordinates; a closed
  // one gets its last row bound to its start.
  void AppendTransferredSection(std::unique_ptr<CKVGeometry> section, CKVShape& source,
                                bool closed);
  // Moves a section that is not in the list from the source's coordinates into this shape's.
  void TransferDetachedSection(CKVGeometry& section, CKVShape& source);
  // The drag step's frame: the box becomes the frame cells' (no undo), the cached extent
  // follows the rows and the widened box becomes the local frame.
  void ApplyDragFrame(KV_DPOINT min, KV_DPOINT max, bool vertexDrag);
  // Where the local pin's formulas (Width*0.5, say) put it in the frame as it now stands; the
  // cells keep their old values, which place the pin through the old frame first.
  KV_DPOINT LocPinByItsFormulas();
  // Closes the dragged section when its ends meet, refits the frame and tells the dependants.
  void CommitDrag(CKVCommandHistory* history, CKVTool* tool, int32_t section, bool moveLast);
  KVShapeDragState& DragState();

  std::unique_ptr<KVShapeDragState> m_dragState;

  std::vector<std::unique_ptr<CKVGeometry>> m_geometry;
  // Set while an undo or redo puts the frame back: the rows come back through their own records.
  bool m_restoringFrame = false;
};
