#include "script/value_stack.h"

CBStack::CBStack(int32_t slots) { Resize(slots); }

CBStack::~CBStack() { ClearAll(); }

void CBStack::Resize(int32_t n) {
  if (n < 0) n = 0;
  const auto size = static_cast<size_t>(n);
  for (size_t i = size; i < slots_.size(); ++i) slots_[i].Clear();
  slots_.resize(size);
  if (depth_ > n) depth_ = n;
}

Variant& CBStack::Push() {
  if (static_cast<size_t>(depth_) >= slots_.size()) slots_.emplace_back();
  return slots_[static_cast<size_t>(depth_++)];
}

Variant& CBStack::Pop() {
  if (depth_ == 0) {
    if (slots_.empty()) slots_.emplace_back();
    return slots_[0];
  }
  return slots_[static_cast<size_t>(--depth_)];
}

void CBStack::ClearAll() {
  for (Variant& slot : slots_) slot.Clear();
  slots_.clear();
  depth_ = 0;
}

void CBStack::PopTo(int32_t depth) {
  while (depth_ > depth && depth_ > 0) Pop().Clear();
}

CBStack& GetScriptValueStack() {
  static CBStack stack(CBStack::kDefaultSlots);
  return stack;
}
