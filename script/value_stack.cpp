/*
 * Keeps the Variant slots in a vector and mirrors its address and size in slots_ and slotCount_,
 * so Track must follow every change to the vector.
 */
#include "script/value_stack.h"

CBStack::CBStack(int32_t slots) { Resize(slots); }

CBStack::~CBStack() { ClearAll(); }

namespace {
constexpr size_t kSpareSlots = 1024;
}

void CBStack::Track() {
  slots_ = storage_.data();
  slotCount_ = static_cast<int32_t>(storage_.size());
}

void CBStack::Resize(int32_t n) {
  if (n < 0) n = 0;
  const auto size = static_cast<size_t>(n);
  for (size_t i = size; i < storage_.size(); ++i) storage_[i].Clear();
  // Moving the slots changes their addresses; the spare room lets later growth happen in place.
  if (storage_.capacity() < size + kSpareSlots) {
    std::vector<Variant> moved;
    moved.reserve(size + kSpareSlots);
    for (Variant& slot : storage_) moved.push_back(std::move(slot));
    storage_ = std::move(moved);
  }
  storage_.resize(size);
  if (depth_ > n) depth_ = n;
  Track();
}

void CBStack::Grow() {
  // A full vector gets its spare room first, so emplace_back does not reallocate.
  if (storage_.size() == storage_.capacity()) Resize(static_cast<int32_t>(storage_.size()));  // reserves more room
  storage_.emplace_back();
  Track();
}

Variant& CBStack::Bottom() {
  if (storage_.empty()) Grow();
  return slots_[0];
}

void CBStack::ClearAll() {
  for (Variant& slot : storage_) slot.Clear();
  storage_.clear();
  depth_ = 0;
  Track();
}
