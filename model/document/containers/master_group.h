// The container half of pages and groups: the paint and service-object lists, the sub-id
// allocator of the members, the owner interface the members call, the lookups over members and
// the four z-order moves with their undo commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/common_object.h"
#include "model/connectors/routing_container.h"
#include "model/drawables/paint/paint_container.h"

class CKVCommand;
class CKVDocument;
struct KVHandleRef;
class CKVGroup;
class CKVGuide;
class CKVRoutingIndex;
class CKVPlaceObject;
class CKVShape;
class CKVTool;

class CKVMasterGroup : public CKVPaintObjContainer,
                       public CKVServiceObjContainer,
                       public CKVRoutingContainer,
                       public virtual CKVPaintOwner {
 public:
  CKVMasterGroup();
  ~CKVMasterGroup() override;

  CKVMasterGroup* AsMasterGroup() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindMasterGroup, kind);
  }
  int32_t GetKindCode() const override { return kKindMasterGroup; }
  // Every paint, then every service object, is cleared and destroyed.
  void Clear(bool detach) override;
  // Copies of the other's members (ids renewed, references and glue among them following the
  // copies) take the place of this container's; nothing but the clear without a document.
  void AssignMembers(CKVMasterGroup& other);

  // ---- lists: members are bound to this owner on entry and unbound when they leave ----
  CKVPaintOwner* GetOwnerInterface() override { return this; }
  std::unique_ptr<CKVPaint> MakeMemberGroup(int32_t id, KV_DPOINT centre, double width, double height) override;
  int32_t NewMemberId() override { return NewObjectId(); }
  void InsertPaintAt(int32_t index, std::unique_ptr<CKVPaint> paint) override;
  // For readers that keep the sub-ids of what they read unique themselves: appends the paint
  // with its sub-id (a new one when it has none) without looking through the members.
  void AppendReadPaint(std::unique_ptr<CKVPaint> paint);
  int32_t RemovePaint(CKVPaint* paint, std::unique_ptr<CKVPaint>& taken) override;
  void DestroyChildren(bool detach) override;
  void InsertAt(int32_t index, std::unique_ptr<CKVServiceObj> object) override;
  int32_t RemoveServiceObject(CKVServiceObj* object,
                              std::unique_ptr<CKVServiceObj>& taken) override;

  // The drawables here that may stand in a self-routing connector's way, kept as members come
  // and go.
  CKVRoutingIndex& GetObstacleIndex() override { return *m_obstacleIndex; }
  CKVPaintObjContainer& RoutingMembers() override { return *this; }

  // ---- owner interface ----
  CKVPaint* GetNextMember(const CKVPaint* member) override;
  CKVPaint* GetPrevMember(const CKVPaint* member) override;
  CKVSIOwner* FindServiceObjById(int32_t id) override;
  CKVPaint* FindPaintById(int32_t id) override;
  CKVCommonObj* FindObjectById(int32_t id) override;
  int32_t NewSubId() override { return m_subIds.AllocateId(); }
  void ReleaseSubId(int32_t id) override { m_subIds.ReleaseId(id); }
  void ReserveSubId(int32_t id) override { m_subIds.ReserveId(id); }
  bool IsMemberOrInside(const CKVObject* object) override;
  void OnMemberMovedForRoutes(CKVObject* member) override;
  // The sub-id counter, stored with the members; put back on load, never below a member's
  // sub-id.
  int32_t GetSubIdCounter() const { return m_subIds.GetHighest(); }
  void RestoreSubIdCounter(int32_t highest) {
    m_subIds.Reset(highest > m_subIds.GetHighest() ? highest : m_subIds.GetHighest());
  }
  // Undo and Redo put the counter back where their step found or left it, though never below a
  // member's sub-id.
  void PutSubIdCounterBack(int32_t highest);

  // ---- the container's frame ----
  // Its size and the world place of its local origin: a page answers its paper and its origin,
  // a group its own frame (the size in drawing units).
  virtual double GetContainerWidth() { return 0.0; }
  virtual double GetContainerHeight() { return 0.0; }
  virtual double GetOriginX() { return 0.0; }
  virtual double GetOriginY() { return 0.0; }

  // The member an end dragged to the world point glues to, with the glue (kind and index) in
  // `glue`: a connection point first, else a side or the whole of a two-dimensional member, else
  // of a line. Members are asked from the bottom up when `forward` is set, else from the top
  // down; a member group is offered whole unless the document shows the connection points of
  // group members. Null when nothing answers.
  CKVPlaceObject* FindGlueTarget(KV_DPOINT tolerance, KV_DPOINT point, KVHandleRef& glue, bool forward);

  // ---- queries over the members ----
  int32_t IndexOfMember(const CKVPaint* paint) const { return IndexOfPaint(paint); }
  // Drawing, grouping and a script's moves nest groups no deeper than this: both native files
  // hold it with room for the members' contents, and walks down the groups stay far from the
  // end of the stack.
  static constexpr int32_t kMaxGroupNesting = 50;
  // The groups this container lies in, itself included: 0 for a page.
  int32_t GetGroupNesting();
  // The levels of groups in the paint, itself included: 0 for anything but a group.
  static int32_t GroupLevelsOf(CKVPaint& paint);
  // Whether a paint holding that many levels of groups may stand here within kMaxGroupNesting
  // (one without groups always may).
  bool CanHoldGroupLevels(int32_t levels) {
    return levels <= 0 || GetGroupNesting() + levels <= kMaxGroupNesting;
  }
  // Paints here plus the paints inside member groups, at any depth.
  int32_t CountPaintsDeep() const;
  bool ContainsObjectDeep(const CKVCommonObj* object) const;
  // This container when the object is a direct member; the member group holding it otherwise.
  CKVMasterGroup* FindMemberHolding(const CKVCommonObj* object);
  // A direct member paint, else a service object, with that sub-id.
  CKVCommonObj* FindMemberBySubId(int32_t subId);
  // The first member from the top whose point test (HitTestRect) answers the world point.
  virtual CKVPlaceObject* HitTestMembersRect(const CKVTool& tool, const KV_DPOINT& point);
  // Keeps the paints this container holds at any depth, ordered bottom first.
  void SortByZOrder(std::vector<CKVPaint*>& paints);
  // After a copy: member i of each list resolves its formulas again against member i of the
  // other's list.
  void RecompileMemberFormulas(CKVMasterGroup& other, CKVCommandHistory* history);
  // Every paint, then every service object, queues its cells for recalculation.
  void RefreshChildCells();
  // Members whose ids are taken in `document` get fresh ones; the compiler learns each pair.
  void RenewMemberIds(CKVDocument& document);
  CKVShape* GetTempShape() const { return m_tempShape; }
  void SetTempShape(CKVShape* shape) { m_tempShape = shape; }

  // ---- member operations scripts call, without undo ----
  // Script indexes are 1-based: null outside 1 to the count.
  CKVPaint* GetShapeAt(int32_t index) const;
  CKVServiceObj* GetServObjAt(int32_t index) const;
  // Each removal answers the number of members (service objects) left. A member whose script is
  // running stays, and a member group keeps such members of its own; ids name direct members.
  int32_t RemoveShapeAt(int32_t index);
  int32_t RemoveShapeById(int32_t id);
  void RemoveAllShapes();
  int32_t RemoveServObjAt(int32_t index);
  int32_t RemoveServObjById(int32_t id);
  void RemoveAllServObjs();
  // 0-based; a target outside the list is taken to its nearer end. 1 when the member moved.
  int32_t ReorderShape(int32_t from, int32_t to);
  int32_t ReorderServObj(int32_t from, int32_t to);
  // The member takes the place the target member has; both must be direct members.
  int32_t ReorderShapeById(int32_t id, int32_t targetId);
  int32_t ReorderServObjById(int32_t id, int32_t targetId);
  // An empty group spanning the two corners (in this container's frame), appended; null when
  // groups would nest deeper here than kMaxGroupNesting.
  CKVGroup* DrawGroup(const KV_DPOINT& a, const KV_DPOINT& b);

  // ---- drawing from scripts, in this container's frame (master_group_drawing.cpp) ----
  // Null when the points coincide (for an oval: the same X). While a shape is under
  // construction, the figure is added to it and that shape is answered.
  CKVShape* DrawLine(const KV_DPOINT& a, const KV_DPOINT& b);
  CKVShape* DrawRect(const KV_DPOINT& a, const KV_DPOINT& b);
  CKVShape* DrawOval(const KV_DPOINT& a, const KV_DPOINT& b);
  // The arc from A through C to B.
  CKVShape* DrawSector(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& c);
  CKVGuide* DrawGuide(double x, double y, double angle);
  // A connector whose ends glue to what lies under them.
  CKVPaint* DrawConnector(const KV_DPOINT& begin, const KV_DPOINT& end);
  CKVPaint* DrawSmartConnector(const KV_DPOINT& begin, const KV_DPOINT& end);
  // The shape under construction: begun empty, grown by steps, ended (null when there is none).
  CKVShape* BeginTempShape();
  CKVShape* EndTempShape();
  CKVShape* AddTempShapeStep(double x, double y);
  CKVShape* AddTempShapeLine(double x, double y);
  CKVShape* AddTempShapeArc(const KV_DPOINT& first, const KV_DPOINT& second);
  CKVShape* AddTempShapeSplineStart(const KV_DPOINT& first, const KV_DPOINT& second);
  CKVShape* AddTempShapeSplineStep(const KV_DPOINT& first, const KV_DPOINT& second);
  // A copy of the object (from any document) placed into this container, its tables merged;
  // null when it cannot be copied.
  CKVPaint* ClonePaint(CKVPaint& object, const KV_DPOINT& point);
  // A copy filling the corners' box (a one-dimensional copy runs from A to B, its ends glued), or
  // with its pin at the point. Null for a null object.
  CKVPaint* DrawStamp(CKVPaint* object, const KV_DPOINT& a, const KV_DPOINT& b);
  CKVPaint* ClonePaintAt(CKVPaint* object, const KV_DPOINT& point);
  // Copies of the selection of the document's first view, grouped when there are several,
  // placed over the corners or with their pin at the point. Null without a view or selection.
  CKVPaint* DrawStampSelection(const KV_DPOINT& a, const KV_DPOINT& b);
  CKVPaint* DropStampSelection(const KV_DPOINT& point);
  // A picture of the file (its kind detected) centred on the point, inserted through the
  // document; null when the file gives no picture.
  CKVPaint* InsertPicture(const std::u16string& path, double x, double y);
  // The paint with the id (at any depth) is replaced, in the container holding it, by a group of
  // the shapes a vector picture converts into, or by a vector picture of a shape, group,
  // metafile or PICT picture. Null, changing nothing, for other kinds or when nothing converts.
  CKVPaint* ConvertToGroup(int32_t id);
  CKVPaint* ConvertToVFPicture(int32_t id);

  // ---- z-order moves of direct members; each records its undo command in `history` ----
  void SendToBack(CKVCommandHistory* history, std::vector<CKVPaint*> paints);
  void BringToFront(CKVCommandHistory* history, std::vector<CKVPaint*> paints);
  void SendBackward(CKVCommandHistory* history, std::vector<CKVPaint*> paints);
  void BringForward(CKVCommandHistory* history, std::vector<CKVPaint*> paints);
  // Put the paints back at the indices recorded by a move; record the command that replays it.
  void UndoSendToBack(CKVCommandHistory* history, const std::vector<CKVPaint*>& paints,
                      const std::vector<int32_t>& indices);
  void UndoBringToFront(CKVCommandHistory* history, const std::vector<CKVPaint*>& paints,
                        const std::vector<int32_t>& indices);
  void UndoSendBackward(CKVCommandHistory* history, const std::vector<CKVPaint*>& paints,
                        const std::vector<int32_t>& indices);
  void UndoBringForward(CKVCommandHistory* history, const std::vector<CKVPaint*>& paints,
                        const std::vector<int32_t>& indices);
  // Replays a command of types 251-258 targeted at this container; false for any other.
  bool ApplyZOrderCommand(CKVCommand& command, CKVCommandHistory* history);

 protected:
  // The document learns (or forgets) the member and everything inside it.
  void AnnounceMember(CKVCommonObj* member, bool entering);
  // Puts the paint, whose sub-id is settled, into the list and binds it.
  void AttachMember(int32_t index, std::unique_ptr<CKVPaint> paint);

 private:
  // Registers (or unregisters) the member and everything inside it with the document.
  static void AnnounceTree(CKVDocument& document, CKVCommonObj* member, bool entering);

  enum class Move { kToBack, kToFront, kBackward, kForward };
  // Records the move, notifies the document, sorts the list bottom first.
  void PrepareMove(CKVCommandHistory* history, int32_t commandType,
                   std::vector<CKVPaint*>& paints);
  void MoveMembers(CKVCommandHistory* history, Move move, std::vector<CKVPaint*> paints);
  void RestoreOrder(CKVCommandHistory* history, int32_t commandType,
                    const std::vector<CKVPaint*>& paints, const std::vector<int32_t>& indices);

  enum class TempCurve { kArc, kSplineStart, kSplineStep };
  CKVShape* AppendDrawnShape(std::unique_ptr<CKVShape> shape);
  template <class AddFigure>
  CKVShape* AddToTempShape(AddFigure add);
  CKVShape* AddTempShapeCurve(const KV_DPOINT& first, const KV_DPOINT& second, TempCurve curve);
  CKVPaint* DrawConnectorKind(const KV_DPOINT& begin, const KV_DPOINT& end, bool smart);

  CKVIDManager m_subIds;
  std::unique_ptr<CKVRoutingIndex> m_obstacleIndex;
  CKVShape* m_tempShape = nullptr;  // also a member of the paint list; not owned separately
  // The document was told that this group's members left with it (its removal, or the clear of
  // the container above), and none has entered since.
  bool m_membersLeft = false;
};
