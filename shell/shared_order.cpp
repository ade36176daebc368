#include "shell/shared_order.h"

#include <utility>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/view.h"
#include "model/drawables/paint/paint.h"

namespace {

// The member of the container that holds the paint (the paint itself, or a group around it);
// null when the container does not hold it at any depth.
CKVPaint* MemberHolding(CKVMasterGroup* container, CKVPaint* paint) {
  while (paint != nullptr) {
    CKVMasterGroup* holder = paint->GetContainer();
    if (holder == nullptr) return nullptr;
    if (holder == container) return paint;
    paint = dynamic_cast<CKVGroup*>(holder);
  }
  return nullptr;
}

CKVMasterGroup* OuterContainer(CKVMasterGroup* container) {
  auto* group = dynamic_cast<CKVGroup*>(container);
  return group != nullptr ? group->GetContainer() : nullptr;
}

int32_t PositionInContainer(CKVPlaceObject* object) {
  auto* paint = dynamic_cast<CKVPaint*>(object);
  CKVMasterGroup* container = paint != nullptr ? paint->GetContainer() : nullptr;
  return container != nullptr ? container->IndexOfPaint(paint) : -1;
}

}  // namespace

bool IsBehind(CKVPaint* a, CKVPaint* b) {
  if (a == nullptr || b == nullptr) return false;
  CKVMasterGroup* container = a->GetContainer();
  while (container != nullptr && MemberHolding(container, b) == nullptr) container = OuterContainer(container);
  if (container == nullptr) return false;
  return container->IndexOfPaint(MemberHolding(container, a)) < container->IndexOfPaint(MemberHolding(container, b));
}

void SortSelectionByZOrder(CKVView& view) {
  std::vector<KVSelectionEntry>& entries = view.GetSelectionList();
  if (entries.empty()) return;
  std::vector<std::pair<int32_t, KVSelectionEntry>> keyed;
  keyed.reserve(entries.size());
  for (KVSelectionEntry& entry : entries) keyed.emplace_back(PositionInContainer(entry.object), std::move(entry));
  // Insertion sort: stable, and selections are short.
  for (size_t i = 1; i < keyed.size(); ++i) {
    for (size_t j = i; j > 0 && keyed[j].first < keyed[j - 1].first; --j) std::swap(keyed[j], keyed[j - 1]);
  }
  for (size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
}
