// Common objects (placed objects and service objects) and the owner interface through which
// they reach the page or group that holds them.
#pragma once

class CKVCommand;
class CKVMasterGroup;

#include <memory>
#include <string>

#include "model/cells/link_cells.h"
#include "model/cells/objects/object_ids.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/objects/transformer_interface.h"

class CKVCommonObj;

// The container side that a member sees through its parent pointer: pages and groups answer it
// for their members, a paint for its text block. The lookups answer null when nothing matches.
class CKVPaintOwner : public virtual CKVTransformer {
 public:
  ~CKVPaintOwner() override = default;

  // The page, group or paint behind this interface.
  virtual CKVObject* GetOwnerObject() = 0;
  virtual CKVDocumentServices* GetDocument() = 0;
  // The page that holds the owner; a page answers itself.
  virtual CKVPage* GetRoutingIndex() = 0;
  // The member after (before) `member` in z-order; a null member gives the bottom (top) one.
  virtual CKVPaint* GetNextMember(const CKVPaint*) { return nullptr; }
  virtual CKVPaint* GetPrevMember(const CKVPaint*) { return nullptr; }
  // Own service objects first, then the containers above, then the whole document.
  virtual CKVSIOwner* FindServiceObjById(int32_t id) = 0;
  virtual CKVPaint* FindPaintById(int32_t) { return nullptr; }
  virtual CKVCommonObj* FindObjectById(int32_t) { return nullptr; }
  virtual int32_t NewSubId() { return 0; }
  virtual void ReleaseSubId(int32_t) {}
  virtual void ReserveSubId(int32_t) {}
  // A member somewhere below moved or changed its extent: a page's point tests find members by
  // their area.
  virtual void NoteMemberAreaChanged(CKVObject*) {}
  // A member's committed move may cross the routes of the self-routing connectors beside it.
  virtual void OnMemberMovedForRoutes(CKVObject*) {}
  // Whether the object is this owner or lies inside it.
  virtual bool IsMemberOrInside(const CKVObject* object) { return object == GetOwnerObject(); }
  // A fresh document-wide object id, 0 without a document.
  virtual int32_t NewObjectId() = 0;
  // A child's placement cell is released by a drag or glue change: a plain owner clears the
  // cell's formula.
  virtual void ComputeGluePoint(CKVSIOwner* child, CKVProperty* cell, KVPropertyId id,
                                int32_t flag, CKVCommandHistory* history);
  // The name a member saved without one is stored under: a library item answers
  // "item[library file]", other owners nothing.
  virtual std::u16string GetStoredMemberName() { return {}; }
};

class CKVCommonObj : public CKVSIOwner {
 public:
  explicit CKVCommonObj(CKVPaintOwner* parent = nullptr) : m_parent(parent) {}

  CKVCommonObj* AsCommonObj() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindCommonObj, kind); }
  int32_t GetKindCode() const override { return kKindCommonObj; }
  void Clear(bool detach) override;

  // The owner interface of the page, group or paint that holds the object; null while it is
  // held by nothing.
  CKVPaintOwner* GetParentOwner() const { return m_parent; }
  // False when the parent is already this one.
  virtual bool SetParent(CKVPaintOwner* parent);

  CKVObject* GetParent() override { return m_parent ? m_parent->GetOwnerObject() : nullptr; }
  // The page or group holding the object; null outside a container.
  CKVMasterGroup* GetContainer();
  CKVDocumentServices* GetDocument() override;
  // The page is found through the parents each time rather than cached, so an object inside a
  // group that moves to another page never answers the page it left.
  CKVPage* GetPage() override { return GetRoutingIndex(); }
  virtual CKVPage* GetRoutingIndex();
  // The owner interface of the page GetRoutingIndex answers, found up the parents.
  CKVPaintOwner* GetPageOwner();
  CKVChangeTracker* GetChangeTracker() override;
  // The parent's service objects, then the document's objects.
  CKVSIOwner* FindOwnerById(int32_t id) override;
  CKVSIOwner* FindShapeById(int32_t id) override;
  CKVSIOwner* FindServiceObjById(int32_t id) override;
  // Groups: whether the group holds the object at any depth; other containers: whether the
  // container is the object's page.
  bool IsInsideContainer(const CKVObject* container);
  CKVPaint* GetNextSibling();
  CKVPaint* GetPrevSibling();

  // The document-wide ids (114-124, 149-158 and the named ids 210-248) are the document's
  // cells, PageName (125) the page's; every common object answers them.
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;

  virtual int32_t GetId() const { return 0; }
  virtual int32_t GetSubId() const { return 0; }
  virtual CKVSubIdObj* GetSubIdObj() { return nullptr; }
  virtual int32_t GetDragMode() const { return -1; }
  virtual int32_t GetObjectType() const { return 0; }

 private:
  CKVPaintOwner* m_parent;  // not owned; cleared when the object leaves its container
};

// The identity part of a stored object. On load an object that its document indexes under its
// id leaves the index (and the id manager) while the identity is read and enters it again under
// the id read, so an object read again in place keeps the index true.
void SerializeIndexedIdentity(CKVBinArch& archive, CKVCommonObj& object, CKVSubIdObj& identity);

class CKVServiceObj : public CKVCommonObj, public CKVSubIdObj {
 public:
  // Takes the document's active layer and the parent's next sub-id.
  explicit CKVServiceObj(CKVPaintOwner* parent = nullptr, int32_t id = 0);

  CKVServiceObj* AsServiceObj() override { return this; }
  CKVIdObj* AsIdObject() override { return this; }
  CKVGroup* AsGroup() override { return nullptr; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindServiceObj, kind); }
  int32_t GetKindCode() const override { return kKindServiceObj; }
  void Serialize(CKVBinArch& archive) override;

  int32_t GetId() const override { return m_id; }
  int32_t GetSubId() const override { return m_subId; }
  CKVSubIdObj* GetSubIdObj() override { return this; }
  int32_t GetDragMode() const override { return m_dragMode; }

  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  void RecalcAll() override;
  void RecompileFormulas(CKVSIOwner* source, CKVCommandHistory* history) override;

  void SetName(CKVCommandHistory* history, const std::u16string& name) override;
  void SetDescription(CKVCommandHistory* history, const std::u16string& description) override;
  void SetLayer(CKVCommandHistory* history, int32_t layerId) override;

  // The pin and angle cells with their formulas.
  void CopyCellsFrom(const CKVServiceObj& other);
  // A copy under `parent` with the given id: cells, name, description and layer.
  virtual std::unique_ptr<CKVServiceObj> Copy(CKVPaintOwner* parent, int32_t id) const;
  // Turned by Angle, moved to the pin, then through the parent to the page.
  KV_DPOINT ServiceLocalToWorld(KV_DPOINT point);

  // Drag modes 0 (move) and 6 (rotate); answer 1 when done, 0 when refused.
  int32_t BeginDrag(CKVCommandHistory* history, int32_t mode);
  void Drag(KV_DPOINT worldDelta, double angleDelta);
  int32_t EndDrag();
  int32_t MoveBy(KV_DPOINT worldDelta, CKVCommandHistory* history);
  int32_t MovePinToWorld(double x, double y, CKVCommandHistory* history);
  int32_t TurnBy(CKVCommandHistory* history, double increment);
  // Undo and redo of a move (command 85): the recorded pin comes back; false for other commands.
  bool ReplayPinCommand(CKVCommand& command, CKVCommandHistory* history);

  bool IsOnVisibleLayer();
  bool IsOnLockedLayer();
  bool IsSelectable() { return IsOnVisibleLayer() && !IsOnLockedLayer(); }

  CKVDoubleProp& GetPinXCell() { return m_pinX; }
  CKVDoubleProp& GetPinYCell() { return m_pinY; }
  CKVDoubleProp& GetAngleCell() { return m_angle; }

 protected:
  void CopyFrom(const CKVServiceObj& source);

 private:
  int32_t BeginMove(CKVCommandHistory* history);
  int32_t BeginRotate(CKVCommandHistory* history);
  void ReleasePinCells(CKVCommandHistory* history);

  CKVDoubleProp m_pinX;   // GPinX
  CKVDoubleProp m_pinY;   // GPinY
  CKVDoubleProp m_angle;  // Angle
  int32_t m_dragMode = -1;
};
