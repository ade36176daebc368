// The two member lists of pages and groups: drawables in z-order (index 0 at the bottom, drawn
// first) and service objects in creation order. Each list owns its members.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/cells/objects/object.h"
#include "script/script_error.h"
#include "script/script_permission.h"

class CKVPaint;
class CKVPaintOwner;
class CKVPlaceObject;
class CKVServiceObj;

class CKVPaintObjContainer : public virtual CKVObject {
 public:
  ~CKVPaintObjContainer() override;

  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindPaintObjContainer, kind);
  }
  int32_t GetKindCode() const override { return kKindPaintObjContainer; }
  void Clear(bool detach) override { DestroyChildren(detach); }

  virtual CKVPaintOwner* GetOwnerInterface() { return nullptr; }
  // A fresh object id for a new member; pages and groups answer it.
  virtual int32_t NewMemberId() { return 0; }
  // Before `index`; an index below 0 or past the end appends.
  virtual void InsertPaintAt(int32_t index, std::unique_ptr<CKVPaint> paint);
  void AppendPaint(std::unique_ptr<CKVPaint> paint) { InsertPaintAt(-1, std::move(paint)); }
  // Hands the paint to `taken` and answers its former index; -1 (and nothing taken) when absent.
  virtual int32_t RemovePaint(CKVPaint* paint, std::unique_ptr<CKVPaint>& taken);
  // Every child is cleared (with `detach`) and destroyed.
  virtual void DestroyChildren(bool detach);

  int32_t GetPaintCount() const { return static_cast<int32_t>(m_children.size()); }
  CKVPaint* GetPaintAt(int32_t index) const;
  int32_t IndexOfPaint(const CKVPaint* paint) const;
  // Whether the paint is a direct member; constant time.
  bool HoldsPaint(const CKVPaint* paint) const { return m_places.count(paint) != 0; }
  // The direct member paint entered with that sub-id (sub-ids are settled before a paint
  // enters); constant time.
  CKVPaint* FindPaintBySubId(int32_t subId) const;
  // The paint above `paint`; the bottom one for none; none at the top or for an absent paint.
  CKVPaint* GetNextPaint(const CKVPaint* paint) const;
  const std::vector<std::unique_ptr<CKVPaint>>& Children() const { return m_children; }
  // The self-routing connectors among the members, in no particular order: a moved member asks
  // which routes it may cross without walking every member.
  const std::vector<CKVPaint*>& SmartConnectorMembers() const { return m_smartConnectors; }
  // Whether the object is a member here or inside a group member, at any depth.
  bool ContainsPaintDeep(const CKVPlaceObject* object) const;
  // A new empty group with the id, its centre and size in this container's frame, owned by this
  // container but not inserted; pages and groups make one, other containers none.
  virtual std::unique_ptr<CKVPaint> MakeMemberGroup(int32_t id, KV_DPOINT centre, double width, double height) {
    (void)id, (void)centre, (void)width, (void)height;
    return nullptr;
  }

  // The script levels of the children, in list order. Compiling stops at the first child whose
  // result is neither compiled nor "no source" and answers it; else the last result (0 without
  // children). Pages and groups walk their own script first.
  virtual void RunChildScripts(ScriptPermission permission);
  virtual void StopChildScripts();
  virtual int CompileChildScripts(const ScriptErrorCallback& callback);
  virtual void InvalidateChildScripts();
  virtual bool IsAnyChildScriptActive();

 protected:
  // Reorders without unbinding: the z-order moves take members out and put them back.
  std::unique_ptr<CKVPaint> DetachAt(int32_t index);
  void AttachAt(int32_t index, std::unique_ptr<CKVPaint> paint);
  // Told of every change of the list: a paint has entered (at any place), or is about to leave.
  virtual void OnMemberEntered(CKVPaint*) {}
  virtual void OnMemberLeaving(CKVPaint*) {}

 private:
  void NoteEntered(CKVPaint* member);
  void NoteLeaving(CKVPaint* member);

  std::vector<std::unique_ptr<CKVPaint>> m_children;
  std::vector<CKVPaint*> m_smartConnectors;  // members, not owned here
  // Every member with the index it was last found at (moved on by inserts below it, so checked
  // before use): pages of 100,000 members look members up without walking the list.
  mutable std::unordered_map<const CKVPaint*, int32_t> m_places;
  std::unordered_map<int32_t, CKVPaint*> m_bySubId;
};

// The member list of a page or group; null for any other object.
CKVPaintObjContainer* MemberContainerOf(CKVObject* object);

class CKVServiceObjContainer : public virtual CKVObject {
 public:
  ~CKVServiceObjContainer() override;

  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindServiceObjContainer, kind);
  }
  // Its kind code is the plain object's.

  virtual CKVPaintOwner* GetOwnerInterface() { return nullptr; }
  virtual int32_t NewMemberId() { return 0; }
  // The members are destroyed; each object of the list is copied with a fresh id under this
  // container's owner and appended.
  void CopyServiceObjectsFrom(const std::vector<std::unique_ptr<CKVServiceObj>>& objects);
  virtual void InsertAt(int32_t index, std::unique_ptr<CKVServiceObj> object);
  void AppendServiceObject(std::unique_ptr<CKVServiceObj> object) {
    InsertAt(-1, std::move(object));
  }
  // Hands the object to `taken` and answers its former index; -1 when absent.
  virtual int32_t RemoveServiceObject(CKVServiceObj* object,
                                      std::unique_ptr<CKVServiceObj>& taken);
  void DestroyServiceObjects(bool detach);

  int32_t GetServiceObjCount() const { return static_cast<int32_t>(m_services.size()); }
  CKVServiceObj* GetServiceObjAt(int32_t index) const;
  const std::vector<std::unique_ptr<CKVServiceObj>>& ServiceObjects() const { return m_services; }

 private:
  std::vector<std::unique_ptr<CKVServiceObj>> m_services;
};
