// Scripts drawing into a page or group: new shapes, guides and connectors, and a shape built step
// by step. Points are in this container's frame; nothing here records undo (script changes run in
// change scopes, which clear the history).
#include <algorithm>
#include <cmath>
#include <memory>

#include "model/cells/objects/change_tracker.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/document/containers/master_group.h"
#include "model/document/containers/object_set.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "model/document/export/picture_conversion.h"
#include "model/connectors/smart_connector.h"
#include "model/document/view.h"

namespace {

// The comparison is exact, with no tolerance: points that differ by the smallest amount still
// count as two points and are drawn.
bool SamePoint(const KV_DPOINT& a, const KV_DPOINT& b) { return a.x == b.x && a.y == b.y; }

// The point is taken by value, so the caller's copy stays in the container's frame and can be
// converted again. The shape must already have this container as its parent, because the
// conversion starts from the parent's frame.
KV_DPOINT IntoLocal(CKVShape& shape, KV_DPOINT point) {
  shape.ParentToLocal(point);
  return point;
}

// The frame is fitted to the rows and the local frame follows it.
void FinishGeometry(CKVShape& shape) {
  shape.FitFrameToRows();
  shape.UpdateLocalFrame();
}

// Does nothing when the container belongs to no document. The drawing methods call it last, when
// the geometry is complete, so the document does not learn of a half-built object.
void Announce(CKVMasterGroup& container, CKVObject* object) {
  if (CKVDocument* document = DocumentOf(container.GetDocument())) document->OnObjectChanged(object);
}

// Evaluates what has changed so far (glue formulas of connectors just glued).
void FlushChanges(CKVMasterGroup& container) {
  if (CKVDocument* document = DocumentOf(container.GetDocument())) document->GetChangeTracker()->CommitFlush();
}

// Edges in a container's frame. Normalised gives left <= right and top <= bottom; the box that
// CopySelectionInto grows starts out the other way round on purpose.
struct Box {
  double left, top, right, bottom;
};

// Lets callers pass any two opposite corners: (5,1) and (2,7) give left 2, top 1, right 5, bottom
// 7, so widths and heights are never negative.
Box Normalised(const KV_DPOINT& a, const KV_DPOINT& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A shape with geometry support spanning the box, its own sections cleared for the builder.
std::unique_ptr<CKVShape> MakeBoxShape(CKVMasterGroup& owner, const Box& box) {
  // An id of 0 means that none was given; nothing has been created by then, so giving up leaves
  // the container unchanged.
  const int32_t id = owner.NewObjectId();
  if (id == 0) return nullptr;
  // The shape is created from its centre and size, not from corners: the box 2,1 to 5,7 becomes
  // centre (3.5,4), width 3, height 6.
  const KV_DPOINT centre{(box.right + box.left) * 0.5, (box.bottom + box.top) * 0.5};
  std::unique_ptr<CKVShape> shape = CKVShape::CreateShapeWithGeometry(
      &owner, id, centre, box.right - box.left, box.bottom - box.top);
  if (shape) shape->ClearGeometries();
  return shape;
}

// A one-dimensional object whose ends were set: both ends glue to what lies under them.
void GlueBothEnds(CKVPaint& object, CKVMasterGroup& container) {
  // The ends must already be in place, since gluing goes by what lies under them; both callers set
  // the begin and end points first.
  object.AutoGlueEnds(&container, false, nullptr, nullptr, nullptr, nullptr);
}

// Copies of the selected paints of the document's first view, each made in the selected paint's
// own container, in selection order; `box` grows by their frames in `container`'s frame.
std::vector<CKVPaint*> CopySelectionInto(CKVMasterGroup& container, CKVDocument& document,
                                         CKVView& view, Box& box) {
  std::vector<CKVPaint*> copies;
  // A copy goes into the list it is read from, so the records are taken first.
  std::vector<CKVPaint*> selected;
  for (const KVSelectionEntry& entry : view.GetSelectionList()) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    // Entries without an object, objects that are not paints and paints of another document are
    // passed over without failing the rest.
    if (paint != nullptr && paint->GetDocument() == &document) selected.push_back(paint);
  }
  for (CKVPaint* paint : selected) {
    CKVObject* parent = paint->GetParent();
    CKVMasterGroup* holder = parent != nullptr ? parent->AsMasterGroup() : nullptr;
    CKVCommonObj* made = holder != nullptr ? document.InsertCopyOfPaint(*paint, *holder, false) : nullptr;
    CKVPaint* copy = made != nullptr ? made->AsPaint() : nullptr;
    // A paint whose parent is no page or group, or whose copying fails, is skipped, so there may
    // be fewer copies than selected paints.
    if (copy == nullptr) continue;
    copies.push_back(copy);
    const KV_DRECT& frame = copy->GetLocalFrame();
    // All four corners are needed because a frame may be turned. A 2 by 2 square turned by 45
    // degrees about its centre has two opposite corners straight above each other; those two alone
    // would give a width of 0 instead of about 2.83.
    for (KV_DPOINT corner : {KV_DPOINT{frame.left, frame.top}, KV_DPOINT{frame.right, frame.top},
                             KV_DPOINT{frame.right, frame.bottom}, KV_DPOINT{frame.left, frame.bottom}}) {
      copy->LocalToWorld(corner);
      // The copy may lie in a different container from the one being stamped into, so its corners
      // pass through world coordinates, the frame both share.
      container.WorldToLocal(corner);
      box.left = std::min(box.left, corner.x);
      box.top = std::min(box.top, corner.y);
      box.right = std::max(box.right, corner.x);
      box.bottom = std::max(box.bottom, corner.y);
    }
  }
  return copies;
}

// The copies of the selection in this container: one copy moved here, several grouped here.
CKVPaint* StampSelection(CKVMasterGroup& container) {
  CKVDocument* document = DocumentOf(container.GetDocument());
  CKVView* view = document != nullptr ? document->GetFirstView() : nullptr;
  if (view == nullptr) return nullptr;
  // The box starts inside out, so the first corner measured replaces all four edges: a corner at
  // (3,4) makes left and right 3, top and bottom 4. It is read only after the check for empty
  // copies, so the starting values never reach a group's frame.
  Box box{1e301, 1e301, -1e301, -1e301};
  std::vector<CKVPaint*> copies = CopySelectionInto(container, *document, *view, box);
  if (copies.empty()) return nullptr;
  // A single copy is not wrapped in a group; it is taken out of its source's container and put
  // into this one, and the caller then places it.
  if (copies.size() == 1) {
    CKVPaint* copy = copies.front();
    if (!document->MovePaintToContainer(*copy, container, 0.0, 0.0, -1, false)) return nullptr;
    document->AnnouncePaint(*copy);
    return copy;
  }
  // The group's frame is the box around all copies, in this container's frame; it has to be known
  // before the group is created, which is why the copying measures as it goes.
  const int32_t id = container.NewObjectId();
  std::unique_ptr<CKVGroup> group =
      id != 0 ? CKVGroup::CreateGroup(&container, id, {(box.left + box.right) * 0.5, (box.top + box.bottom) * 0.5},
                                      box.right - box.left, box.bottom - box.top)
              : nullptr;
  if (group == nullptr) return nullptr;
  CKVGroup* made = document->GroupPaints(std::move(group), copies, container, -1, false, false);
  // Pending changes are evaluated before the caller moves and resizes the new group.
  FlushChanges(container);
  return made;
}

// A one-dimensional copy runs from a to b (the container's coordinates), glued where its ends
// land; another takes the box of a and b, its pin at the box's centre.
void PlaceBetween(CKVMasterGroup& container, CKVPaint& copy, const KV_DPOINT& a, const KV_DPOINT& b) {
  if (copy.IsOneDimensional()) {
    const KV_DPOINT begin = container.LocalToWorldPoint(a);
    const KV_DPOINT end = container.LocalToWorldPoint(b);
    copy.SetBeginPoint(begin.x, begin.y, nullptr);
    copy.SetEndPoint(end.x, end.y, nullptr);
    GlueBothEnds(copy, container);
    return;
  }
  const Box box = Normalised(a, b);
  // Taking the centre of the normalised box makes the order of the corners irrelevant: (4,2) and
  // (0,0) put the pin at (2,1) and give the size 4 by 2, just as (0,0) and (4,2) do.
  const KV_DPOINT centre =
      container.LocalToWorldPoint({(box.left + box.right) * 0.5, (box.top + box.bottom) * 0.5});
  copy.MovePinToWorld(centre.x, centre.y, nullptr);
  copy.SetSize(nullptr, {box.right - box.left, box.bottom - box.top});
}

// Only the pin moves; the size is kept, and a one-dimensional copy is not stretched or glued here
// as it is in PlaceBetween.
void PlaceAt(CKVMasterGroup& container, CKVPaint& copy, const KV_DPOINT& point) {
  const KV_DPOINT pin = container.LocalToWorldPoint(point);
  copy.MovePinToWorld(pin.x, pin.y, nullptr);
}

}  // namespace

// Accepts null, so callers can hand over a factory's result directly and test once. The list takes
// ownership; the bare pointer is read before the move and stays valid while the shape is a member.
CKVShape* CKVMasterGroup::AppendDrawnShape(std::unique_ptr<CKVShape> shape) {
  CKVShape* drawn = shape.get();
  if (drawn == nullptr) return nullptr;
  AppendPaint(std::move(shape));
  // Linked to its parent first: the local pins then follow the size, as in any placed object.
  drawn->Initialize();
  return drawn;
}

// Adds a figure to the shape under construction: `add` gets the shape; the frame follows.
template <class AddFigure>
CKVShape* CKVMasterGroup::AddToTempShape(AddFigure add) {
  // The shape must exist: each caller tests m_tempShape first.
  CKVShape* shape = m_tempShape;
  add(*shape);
  // Refitted after each figure, so the next figure's points are converted against the shape's
  // current frame. The document is not told here; EndTempShape does that once for the whole shape.
  FinishGeometry(*shape);
  return shape;
}

CKVShape* CKVMasterGroup::DrawLine(const KV_DPOINT& a, const KV_DPOINT& b) {
  // Tested before the shape under construction is considered, so a line without length answers
  // null there too and adds nothing to that shape.
  if (SamePoint(a, b)) return nullptr;
  if (m_tempShape != nullptr) {
    return AddToTempShape([&](CKVShape& shape) {
      shape.PathDrawLine(IntoLocal(shape, a), IntoLocal(shape, b));
    });
  }
  const int32_t id = NewObjectId();
  if (id == 0) return nullptr;
  CKVShape* shape = AppendDrawnShape(CKVShape::CreateShape(this, id, a));
  if (shape == nullptr) return nullptr;
  // The line's frame runs along it from its ends' formulas: refitting it to the rows would set
  // the pin as a plain value, and the line would no longer follow a moved end.
  shape->BuildLineGeometry(a, b);
  Announce(*this, shape);
  return shape;
}

CKVShape* CKVMasterGroup::DrawRect(const KV_DPOINT& a, const KV_DPOINT& b) {
  if (SamePoint(a, b)) return nullptr;
  Box box = Normalised(a, b);
  if (m_tempShape != nullptr) {
    // The lambda refers to local variables; that holds because AddToTempShape runs it before
    // returning and does not store it.
    return AddToTempShape([&](CKVShape& shape) {
      shape.PathDrawRect(IntoLocal(shape, {box.left, box.top}),
                         IntoLocal(shape, {box.right, box.bottom}));
    });
  }
  // The rectangle tool's box includes its last pixel; the two handle resizes below take the
  // shape back to the exact extent of the corners.
  box.right += 1.0;
  box.bottom += 1.0;
  // Both sizes include the added pixel: corners (0,0) and (10,5) give 11 and 6 here, while the
  // finished rectangle is to measure 10 by 5.
  const double width = box.right - box.left;
  const double height = box.bottom - box.top;
  CKVShape* shape = AppendDrawnShape(MakeBoxShape(*this, box));
  if (shape == nullptr) return nullptr;
  shape->BuildRectangleGeometry(box.left, box.top, box.right, box.bottom);
  FinishGeometry(*shape);
  for (int32_t handle : {3, 5}) {
    // Measured again on each pass, so the second handle is given only what the first left over.
    // With the cells at 11 by 6 the delta for a 10 by 5 target is (-1,-1); once they read 10 and 5
    // it is (0,0).
    const KV_DPOINT delta{width - 1.0 - shape->GetWidthCell().GetDouble(),
                          height - 1.0 - shape->GetHeightCell().GetDouble()};
    shape->ResizeByHandle(handle, delta, false, nullptr);
  }
  Announce(*this, shape);
  return shape;
}

CKVShape* CKVMasterGroup::DrawOval(const KV_DPOINT& a, const KV_DPOINT& b) {
  // Only X is compared: (0,3) and (4,3) pass and give a box 4 wide and 0 high, while (2,0) and
  // (2,5) are refused.
  if (a.x == b.x) return nullptr;
  const Box box = Normalised(a, b);
  if (m_tempShape != nullptr) {
    return AddToTempShape([&](CKVShape& shape) {
      shape.PathDrawOval(IntoLocal(shape, {box.left, box.top}),
                         IntoLocal(shape, {box.right, box.bottom}));
    });
  }
  // The box is not widened by a pixel as in DrawRect, so no resizing has to follow.
  CKVShape* shape = AppendDrawnShape(MakeBoxShape(*this, box));
  if (shape == nullptr) return nullptr;
  shape->BuildEllipseGeometry(box.left, box.top, box.right, box.bottom);
  FinishGeometry(*shape);
  Announce(*this, shape);
  return shape;
}

CKVShape* CKVMasterGroup::DrawSector(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& c) {
  if (SamePoint(a, b)) return nullptr;
  if (m_tempShape != nullptr) {
    // All three points go into the shape's frame: the figure starts at A.
    return AddToTempShape([&](CKVShape& shape) {
      // The through point C goes second, between start and end, although it is the last parameter.
      // Swapping it with B would give an arc that ends at C.
      shape.PathDrawArc(IntoLocal(shape, a), IntoLocal(shape, c), IntoLocal(shape, b));
    });
  }
  const int32_t id = NewObjectId();
  if (id == 0) return nullptr;
  CKVShape* shape = AppendDrawnShape(CKVShape::CreateShape(this, id, a));
  if (shape == nullptr) return nullptr;
  shape->BuildThreePointArcGeometry(a, c, b);
  // An arc can reach beyond the box of its ends, so the frame has to be fitted to the curve: from
  // (0,0) through (1,1) to (2,0) the ends span no height, but the arc rises by 1.
  FinishGeometry(*shape);
  Announce(*this, shape);
  return shape;
}

CKVGuide* CKVMasterGroup::DrawGuide(double x, double y, double angle) {
  const int32_t id = NewObjectId();
  if (id == 0) return nullptr;
  std::unique_ptr<CKVGuide> guide = CreateGuideAt(this, id, {x, y}, angle);
  if (!guide) return nullptr;
  CKVGuide* drawn = guide.get();
  // A guide goes into the service-object list, not the paint list, so AppendDrawnShape cannot be
  // used for it.
  InsertAt(-1, std::move(guide));
  // Recompiled only after insertion, because entering the list binds the guide to this container.
  drawn->RecompileFormulas(drawn, nullptr);
  Announce(*this, drawn);
  return drawn;
}

CKVPaint* CKVMasterGroup::DrawConnectorKind(const KV_DPOINT& begin, const KV_DPOINT& end,
                                            bool smart) {
  const int32_t id = NewObjectId();
  if (id == 0) return nullptr;
  // The factories receive this container and answer a bare pointer, so no append follows as it
  // does for shapes. The casts bring both branches to one pointer type.
  CKVPaint* connector = smart ? static_cast<CKVPaint*>(CreateSmartConnector(this, id))
                              : static_cast<CKVPaint*>(CreateConnector(this, id));
  if (connector == nullptr) return nullptr;
  connector->SetBeginPoint(begin.x, begin.y, nullptr);
  connector->SetEndPoint(end.x, end.y, nullptr);
  GlueBothEnds(*connector, *this);
  // Glue has just changed formulas; they are evaluated before the document is told, so that it
  // sees the connector with its ends settled.
  FlushChanges(*this);
  Announce(*this, connector);
  return connector;
}

CKVPaint* CKVMasterGroup::DrawConnector(const KV_DPOINT& begin, const KV_DPOINT& end) {
  return DrawConnectorKind(begin, end, false);
}

CKVPaint* CKVMasterGroup::DrawSmartConnector(const KV_DPOINT& begin, const KV_DPOINT& end) {
  return DrawConnectorKind(begin, end, true);
}

// ---- the shape under construction ----

CKVShape* CKVMasterGroup::BeginTempShape() {
  const int32_t id = NewObjectId();
  if (id == 0) return nullptr;
  CKVShape* shape = AppendDrawnShape(CKVShape::CreateShape(this, id, {0.0, 0.0}));
  // Set only on success, so a failed begin leaves any shape already under construction in place.
  // The pointer merely marks a member that the paint list owns.
  if (shape != nullptr) m_tempShape = shape;
  return shape;
}

CKVShape* CKVMasterGroup::EndTempShape() {
  CKVShape* shape = m_tempShape;
  if (shape == nullptr) return nullptr;
  FinishGeometry(*shape);
  Announce(*this, shape);
  // From here on DrawLine, DrawRect, DrawOval and DrawSector make shapes of their own again. The
  // finished shape remains a member, since only the mark is dropped.
  m_tempShape = nullptr;
  return shape;
}

CKVShape* CKVMasterGroup::AddTempShapeStep(double x, double y) {
  if (m_tempShape == nullptr) return nullptr;
  return AddToTempShape([&](CKVShape& shape) {
    const KV_DPOINT p = IntoLocal(shape, {x, y});
    shape.PathMoveTo(p.x, p.y);
  });
}

CKVShape* CKVMasterGroup::AddTempShapeLine(double x, double y) {
  if (m_tempShape == nullptr) return nullptr;
  return AddToTempShape([&](CKVShape& shape) {
    const KV_DPOINT p = IntoLocal(shape, {x, y});
    shape.PathLineTo(p.x, p.y);
  });
}

CKVShape* CKVMasterGroup::AddTempShapeCurve(const KV_DPOINT& first, const KV_DPOINT& second,
                                            TempCurve curve) {
  if (m_tempShape == nullptr) return nullptr;
  return AddToTempShape([&](CKVShape& shape) {
    const KV_DPOINT p = IntoLocal(shape, first);
    const KV_DPOINT q = IntoLocal(shape, second);
    switch (curve) {
      case TempCurve::kArc: shape.PathArcTo(p.x, p.y, q.x, q.y); break;
      case TempCurve::kSplineStart: shape.PathSplineStart(p.x, p.y, q.x, q.y); break;
      case TempCurve::kSplineStep:
        // A spline step counts only when the path already ends in a spline. Otherwise no row is
        // added, yet the shape is still refitted and answered, so the result does not tell the
        // caller that the step was ignored.
        if (shape.EndsInSpline()) shape.PathSplineTo(p.x, p.y, q.x, q.y);
        break;
    }
  });
}

CKVShape* CKVMasterGroup::AddTempShapeArc(const KV_DPOINT& first, const KV_DPOINT& second) {
  return AddTempShapeCurve(first, second, TempCurve::kArc);
}

CKVShape* CKVMasterGroup::AddTempShapeSplineStart(const KV_DPOINT& first,
                                                  const KV_DPOINT& second) {
  return AddTempShapeCurve(first, second, TempCurve::kSplineStart);
}

CKVShape* CKVMasterGroup::AddTempShapeSplineStep(const KV_DPOINT& first,
                                                 const KV_DPOINT& second) {
  return AddTempShapeCurve(first, second, TempCurve::kSplineStep);
}

// ---- stamping copies of objects ----

CKVPaint* CKVMasterGroup::ClonePaint(CKVPaint& object, const KV_DPOINT& point) {
  CKVDocument* document = DocumentOf(GetDocument());
  // The object may come from another document, so it is stored with its own tables; this
  // document's serve only when it has none.
  CKVMasterDoc* tables = MasterDocOf(object);
  if (document == nullptr) return nullptr;
  const std::vector<uint8_t> bytes = StoreObjectSet(tables != nullptr ? *tables : *document, {&object});
  KVPackedObjectSet set;
  // The copy is made by storing the object as bytes and reading them back into this document,
  // which keeps it independent of the source. Empty bytes mean that it could not be stored, and
  // reading is then not tried.
  if (bytes.empty() || !ReadStoredObjectSet(*document, bytes, set, this, false)) return nullptr;
  const std::vector<CKVPaint*> placed = document->PlacePaints(set, *this, &point, false);
  // Runs even when nothing was placed, so compile state from this copy does not carry over to
  // later formulas.
  if (KVFormulaEngine* engine = FormulaEngine()) engine->ResetCompileState();
  // Only one object was stored, so the first paint placed is its copy.
  return placed.empty() ? nullptr : placed.front();
}

CKVPaint* CKVMasterGroup::DrawStamp(CKVPaint* object, const KV_DPOINT& a, const KV_DPOINT& b) {
  if (object == nullptr) return nullptr;
  CKVChangeScope scope;
  BeginChangeScope(scope, GetDocument());
  // The origin is a provisional place; PlaceBetween sets the final one within the same change
  // scope.
  CKVPaint* copy = ClonePaint(*object, {0.0, 0.0});
  if (copy != nullptr) PlaceBetween(*this, *copy, a, b);
  // Reached also when the copy failed: a scope that was begun is committed on every path, which is
  // why the null test stands before it.
  CommitChangeScope(scope);
  return copy;
}

CKVPaint* CKVMasterGroup::ClonePaintAt(CKVPaint* object, const KV_DPOINT& point) {
  if (object == nullptr) return nullptr;
  CKVChangeScope scope;
  BeginChangeScope(scope, GetDocument());
  CKVPaint* copy = ClonePaint(*object, {0.0, 0.0});
  if (copy != nullptr) PlaceAt(*this, *copy, point);
  CommitChangeScope(scope);
  return copy;
}

// ---- stamping the selection, pictures and conversions ----

CKVPaint* CKVMasterGroup::DrawStampSelection(const KV_DPOINT& a, const KV_DPOINT& b) {
  CKVChangeScope scope;
  BeginChangeScope(scope, GetDocument());
  // Copying, grouping and placing share one scope, and a null stamp still reaches the commit.
  CKVPaint* stamp = StampSelection(*this);
  if (stamp != nullptr) PlaceBetween(*this, *stamp, a, b);
  CommitChangeScope(scope);
  return stamp;
}

CKVPaint* CKVMasterGroup::DropStampSelection(const KV_DPOINT& point) {
  CKVChangeScope scope;
  BeginChangeScope(scope, GetDocument());
  CKVPaint* stamp = StampSelection(*this);
  if (stamp != nullptr) PlaceAt(*this, *stamp, point);
  CommitChangeScope(scope);
  return stamp;
}

CKVPaint* CKVMasterGroup::InsertPicture(const std::u16string& path, double x, double y) {
  CKVDocument* document = DocumentOf(GetDocument());
  if (document == nullptr) return nullptr;
  std::unique_ptr<CKVPicture> picture =
      document->InsertPictureFile(path, 0, LocalToWorldPoint({x, y}), *this);
  if (picture == nullptr) return nullptr;
  // The previous call only builds the picture and hands over its ownership; it becomes a member
  // here.
  return document->InsertPaint(std::move(picture), *this, -1, false);
}

CKVPaint* CKVMasterGroup::ConvertToGroup(int32_t id) {
  CKVDocument* document = DocumentOf(GetDocument());
  CKVPaint* found = FindPaintById(id);
  // Null for any other kind of paint as well as for an unknown id, so one test below covers both.
  CKVVFPicture* picture = found != nullptr ? found->AsVFPicture() : nullptr;
  if (document == nullptr || picture == nullptr) return nullptr;
  // The picture is replaced where it stands, also inside a member group.
  CKVObject* parent = found->GetParent();
  CKVMasterGroup* holder = parent != nullptr ? parent->AsMasterGroup() : nullptr;
  if (holder == nullptr) return nullptr;
  // Converted before the scope is opened, so a picture that yields no group returns early with
  // nothing replaced and no scope left open.
  std::unique_ptr<CKVGroup> group = document->ConvertVectorPictureToGroup(*picture, *holder, 0);
  if (group == nullptr) return nullptr;
  CKVChangeScope scope;
  BeginChangeScope(scope, document);
  // Neither found nor picture is used after this call, since the paint they point to has been
  // replaced; the answer is the new member.
  CKVPaint* replaced = document->ReplacePaint(*found, std::move(group), false);
  CommitChangeScope(scope);
  return replaced;
}

CKVPaint* CKVMasterGroup::ConvertToVFPicture(int32_t id) {
  CKVDocument* document = DocumentOf(GetDocument());
  CKVPaint* found = FindPaintById(id);
  if (document == nullptr || found == nullptr) return nullptr;
  // Only these four kinds go on to conversion; a picture that is already a vector picture falls to
  // the default and answers null.
  switch (found->GetKindCode()) {
    case kKindGroup:
    case kKindShape:
    case kKindMFPicture:
    case kKindPictPicture: break;
    default: return nullptr;
  }
  // The result is built apart from the document, so null here leaves the original paint in place.
  std::unique_ptr<CKVPaint> converted = ConvertPaintToVFPicture(*found);
  if (converted == nullptr) return nullptr;
  CKVChangeScope scope;
  BeginChangeScope(scope, document);
  CKVPaint* replaced = document->ReplacePaint(*found, std::move(converted), false);
  CommitChangeScope(scope);
  return replaced;
}
