// The script members that work on a container's members (drawing, removing, reordering), shared
// by the classes whose objects are containers: a page, and a shape that is a group. Each handler
// finds its container through `Resolve`; where that answers null the member answers Nothing or 0.
#pragma once

#include <cstdint>
#include <string>

#include "model/cells/objects/change_tracker.h"
#include "model/document/document.h"
#include "model/document/scripts/document_script_binding.h"
#include "model/document/containers/master_group.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"

namespace kvcontainerscript {

using ResolveContainer = CKVMasterGroup* (*)(KVScriptCall&);

// A write to the container inside a change scope of its document.
class ContainerScriptWrite {
 public:
  explicit ContainerScriptWrite(CKVMasterGroup& container) {
    BeginChangeScope(m_scope, container.GetDocument());
  }
  ~ContainerScriptWrite() { CommitChangeScope(m_scope); }
  ContainerScriptWrite(const ContainerScriptWrite&) = delete;
  ContainerScriptWrite& operator=(const ContainerScriptWrite&) = delete;

 private:
  CKVChangeScope m_scope;
};

// A stamped copy runs its own script (when it came with one), as an object placed by hand does.
inline CKVPaint* RunStampedScript(CKVPaint* stamped) {
  if (stamped != nullptr) stamped->CompileAndRun(nullptr, ScriptPermission::kAllowed);
  return stamped;
}

// Groups that would nest deeper than the model allows stop the script with a run-time error
// before anything changes.
inline void RequireGroupLevels(CKVMasterGroup& container, int32_t levels) {
  constexpr int32_t kScriptErrorText = 1;  // "%s"
  if (container.CanHoldGroupLevels(levels)) return;
  throw CBException(kScriptErrorText, "Groups cannot nest deeper than " +
                                          std::to_string(CKVMasterGroup::kMaxGroupNesting) + " levels");
}

inline KV_DPOINT PointArg(KVScriptCall& call, int32_t first) {
  return {call.Double(first), call.Double(first + 1)};
}

// The service object with the id, or null.
inline CKVServiceObj* FindServObjById(CKVMasterGroup& container, int32_t id) {
  for (int32_t i = 0; i < container.GetServiceObjCount(); ++i) {
    if (container.GetServiceObjAt(i)->GetId() == id) return container.GetServiceObjAt(i);
  }
  return nullptr;
}

// A write taking one long argument and answering a long.
template <ResolveContainer Resolve, int32_t (CKVMasterGroup::*Operation)(int32_t)>
void LongWrite() {
  KVScriptCall call(1);
  CKVMasterGroup* container = Resolve(call);
  const int32_t value = call.Long(0);
  int32_t result = 0;
  if (container != nullptr) {
    ContainerScriptWrite write(*container);
    result = (container->*Operation)(value);
  }
  call.ReturnLong(result);
}

template <ResolveContainer Resolve, void (CKVMasterGroup::*Operation)()>
void PlainWrite() {
  KVScriptCall call(0);
  CKVMasterGroup* container = Resolve(call);
  if (container == nullptr) return;
  ContainerScriptWrite write(*container);
  (container->*Operation)();
}

// Reorders from 1-based positions, or by ids; the views learn of a moved shape.
template <ResolveContainer Resolve, int32_t (CKVMasterGroup::*Operation)(int32_t, int32_t),
          bool kPositions, bool kShapes>
void Reorder() {
  KVScriptCall call(2);
  CKVMasterGroup* container = Resolve(call);
  const int32_t offset = kPositions ? 1 : 0;
  const int32_t from = call.Long(0) - offset;
  const int32_t to = call.Long(1) - offset;
  int32_t moved = 0;
  if (container != nullptr) {
    {
      ContainerScriptWrite write(*container);
      moved = (container->*Operation)(from, to);
    }
    if (kShapes && moved != 0 && container->GetDocument() != nullptr) {
      container->GetDocument()->UpdateViews();
    }
  }
  call.ReturnBoolean(moved != 0);
}

// A drawing member: the operation runs inside a change scope and answers the object it made,
// as the base class the script class holds (a SHAPE a paint, a SERVOBJ a service object).
template <class Base, int32_t kArgs, ResolveContainer Resolve, class Operation>
void DrawWith(Operation operation, const char* className) {
  KVScriptCall call(kArgs);
  CKVMasterGroup* container = Resolve(call);
  Base* made = nullptr;
  if (container != nullptr) {
    ContainerScriptWrite write(*container);
    made = operation(call, *container);
  }
  call.ReturnObject(made, className);
}

template <ResolveContainer Resolve,
          CKVShape* (CKVMasterGroup::*Operation)(const KV_DPOINT&, const KV_DPOINT&)>
void DrawTwoPoints() {
  DrawWith<CKVPaint, 4, Resolve>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return (container.*Operation)(PointArg(call, 0), PointArg(call, 2));
      },
      "SHAPE");
}

template <ResolveContainer Resolve,
          CKVPaint* (CKVMasterGroup::*Operation)(const KV_DPOINT&, const KV_DPOINT&)>
void DrawConnectorMember() {
  DrawWith<CKVPaint, 4, Resolve>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return (container.*Operation)(PointArg(call, 0), PointArg(call, 2));
      },
      "SHAPE");
}

template <ResolveContainer Resolve>
void DrawSector() {
  DrawWith<CKVPaint, 6, Resolve>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return container.DrawSector(PointArg(call, 0), PointArg(call, 2), PointArg(call, 4));
      },
      "SHAPE");
}

template <ResolveContainer Resolve>
void DrawGuide() {
  DrawWith<CKVServiceObj, 3, Resolve>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return container.DrawGuide(call.Double(0), call.Double(1), call.Double(2));
      },
      "SERVOBJ");
}

template <ResolveContainer Resolve, CKVShape* (CKVMasterGroup::*Operation)()>
void TempShapeEdge() {
  DrawWith<CKVPaint, 0, Resolve>(
      [](KVScriptCall&, CKVMasterGroup& container) {
        return (container.*Operation)();
      },
      "SHAPE");
}

template <ResolveContainer Resolve, CKVShape* (CKVMasterGroup::*Operation)(double, double)>
void TempShapeStep() {
  DrawWith<CKVPaint, 2, Resolve>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return (container.*Operation)(call.Double(0), call.Double(1));
      },
      "SHAPE");
}

// The stamp members open their own change scope.
template <ResolveContainer Resolve>
void DrawStamp() {
  KVScriptCall call(5);
  CKVMasterGroup* container = Resolve(call);
  CKVPaint* object = call.Object<CKVPaint>(0, "SHAPE");
  call.ReturnObject(
      container != nullptr ? RunStampedScript(container->DrawStamp(object, PointArg(call, 1), PointArg(call, 3)))
                           : nullptr,
      "SHAPE");
}

template <ResolveContainer Resolve>
void DropStamp() {
  KVScriptCall call(3);
  CKVMasterGroup* container = Resolve(call);
  CKVPaint* object = call.Object<CKVPaint>(0, "SHAPE");
  call.ReturnObject(
      container != nullptr ? RunStampedScript(container->ClonePaintAt(object, PointArg(call, 1))) : nullptr,
      "SHAPE");
}

// INSERTPICTURE, CONVERTTOGROUP, CONVERTTOVFPICTURE, DRAWSTAMPSELECTION and DROPSTAMPSELECTION
// of a group drawable (container_script.cpp).
void AddGroupPictureMembers(CClassItem& item);

}  // namespace kvcontainerscript
