#include "script/value_stack.h"

CBStack::CBStack(int32_t slots) { Resize(slots); }

CBStack::~CBStack() { ClearAll(); }

namespace {
constexpr size_t kSpareSlots = 1024;
}

void CBStack::Resize(int32_t n) {
  if (n < 0) n = 0;
  const auto size = static_cast<size_t>(n);
  for (size_t i = size; i < slots_.size(); ++i) slots_[i].Clear();
  if (slots_.capacity() < size + kSpareSlots) {
    std::vector<Variant> moved;
    moved.reserve(size + kSpareSlots);
    for (Variant& slot : slots_) moved.push_back(std::move(slot));
    slots_ = std::move(moved);
  }
  slots_.resize(size);
  if (depth_ > n) depth_ = n;
}

void CBStack::Grow() {
  if (slots_.size() == slots_.capacity()) Resize(static_cast<int32_t>(slots_.size()));  // reserves more room
  slots_.emplace_back();
}

Variant& CBStack::Bottom() {
  if (slots_.empty()) Grow();
  return slots_[0];
}

void CBStack::ClearAll() {
  for (Variant& slot : slots_) slot.Clear();
  slots_.clear();
  depth_ = 0;
}

void CBStack::PopTo(int32_t depth) {
  while (depth_ > depth && depth_ > 0) Pop().Clear();
}

