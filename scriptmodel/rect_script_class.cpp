#include "scriptmodel/rect_script_class.h"

#include <memory>

#include "model/base/geometry/plane_geometry.h"
#include "scriptmodel/script_member_binding.h"

namespace {

void* NewScriptDRect() { return new KV_DRECT{}; }
void DeleteScriptDRect(void* object) { delete static_cast<KV_DRECT*>(object); }

KV_DRECT& ScriptRect(KVScriptCall& call) { return call.Self<KV_DRECT>(); }
// A rectangle argument; Nothing or an object of another class is the script's type mismatch.
KV_DRECT RectArgument(KVScriptCall& call, int32_t index, const char* member) {
  return call.RequiredObject<KV_DRECT>(index, "DRECT", member);
}

template <double KV_DRECT::*kEdge>
void GetRectEdge() {
  KVScriptCall call(0);
  call.ReturnDouble(ScriptRect(call).*kEdge);
}
template <double KV_DRECT::*kEdge>
void SetRectEdge() {
  KVScriptCall call(1);
  ScriptRect(call).*kEdge = call.Double(0);
}

void CopyRect() {
  KVScriptCall call(1);
  ScriptRect(call) = RectArgument(call, 0, "EQUAL");
}
void SetRect() {
  KVScriptCall call(4);
  ScriptRect(call) = KV_DRECT{call.Double(0), call.Double(1), call.Double(2), call.Double(3)};
}
// INFLATERECT grows by (dx, dy) on every side, DEFLATERECT shrinks by it.
template <int kSign>
void InflateRect() {
  KVScriptCall call(2);
  KV_DRECT& rect = ScriptRect(call);
  const double dx = kSign * call.Double(0);
  const double dy = kSign * call.Double(1);
  rect = KV_DRECT{rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}
void IsRectEmpty() {
  KVScriptCall call(0);
  call.ReturnBoolean(ScriptRect(call).IsEmpty());
}
// The edges belong to the rectangle, within the containment tolerance; not normalised first.
void PointInRect() {
  KVScriptCall call(2);
  const KV_DPOINT point{call.Double(0), call.Double(1)};
  call.ReturnBoolean(ScriptRect(call).ContainsPoint(point));
}
void RectWidth() {
  KVScriptCall call(0);
  call.ReturnDouble(ScriptRect(call).right - ScriptRect(call).left);
}
void RectHeight() {
  KVScriptCall call(0);
  call.ReturnDouble(ScriptRect(call).bottom - ScriptRect(call).top);
}
void OffsetRect() {
  KVScriptCall call(2);
  KV_DRECT& rect = ScriptRect(call);
  const double dx = call.Double(0);
  const double dy = call.Double(1);
  rect = KV_DRECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}
void SetRectEmpty() {
  KVScriptCall call(0);
  ScriptRect(call) = KV_DRECT{};
}
// Both arguments are read before this rectangle changes: either may be this rectangle itself.
void UnionRect() {
  KVScriptCall call(2);
  const KV_DRECT a = RectArgument(call, 0, "UNIONRECT");
  const KV_DRECT b = RectArgument(call, 1, "UNIONRECT");
  call.ReturnBoolean(ScriptRect(call).Union(a, b));
}
void IntersectRect() {
  KVScriptCall call(2);
  const KV_DRECT a = RectArgument(call, 0, "INTERSECTRECT");
  const KV_DRECT b = RectArgument(call, 1, "INTERSECTRECT");
  call.ReturnBoolean(ScriptRect(call).Intersect(a, b));
}
void NormalizeRect() {
  KVScriptCall call(0);
  ScriptRect(call).Normalize();
}

}  // namespace

void RegisterRectScriptClass() {
  if (FindClassItemByName("DRECT") != nullptr) return;
  auto item = std::make_unique<CClassItem>("DRECT", &NewScriptDRect, &DeleteScriptDRect);
  AddScriptProperty(*item, "LEFT", kVtDouble, &GetRectEdge<&KV_DRECT::left>, &SetRectEdge<&KV_DRECT::left>);
  AddScriptProperty(*item, "TOP", kVtDouble, &GetRectEdge<&KV_DRECT::top>, &SetRectEdge<&KV_DRECT::top>);
  AddScriptProperty(*item, "RIGHT", kVtDouble, &GetRectEdge<&KV_DRECT::right>, &SetRectEdge<&KV_DRECT::right>);
  AddScriptProperty(*item, "BOTTOM", kVtDouble, &GetRectEdge<&KV_DRECT::bottom>,
                    &SetRectEdge<&KV_DRECT::bottom>);
  AddScriptMethod(*item, "EQUAL", kVtNoResult, 1, &CopyRect);
  AddScriptMethod(*item, "SETRECT", kVtNoResult, 4, &SetRect);
  AddScriptMethod(*item, "INFLATERECT", kVtNoResult, 2, &InflateRect<1>);
  AddScriptMethod(*item, "DEFLATERECT", kVtNoResult, 2, &InflateRect<-1>);
  AddScriptMethod(*item, "ISEMPTY", kVtBoolean, 0, &IsRectEmpty);
  AddScriptMethod(*item, "PTINRECT", kVtBoolean, 2, &PointInRect);
  AddScriptMethod(*item, "GETWIDTH", kVtDouble, 0, &RectWidth);
  AddScriptMethod(*item, "GETHEIGHT", kVtDouble, 0, &RectHeight);
  AddScriptMethod(*item, "OFFSETRECT", kVtNoResult, 2, &OffsetRect);
  AddScriptMethod(*item, "SETRECTEMPTY", kVtNoResult, 0, &SetRectEmpty);
  AddScriptMethod(*item, "UNIONRECT", kVtBoolean, 2, &UnionRect);
  AddScriptMethod(*item, "INTERSECTRECT", kVtBoolean, 2, &IntersectRect);
  AddScriptMethod(*item, "NORMALIZERECT", kVtNoResult, 0, &NormalizeRect);
  GetClassTable().AddItem(std::move(item));
}
