#include "dxfio/parser/group_record.h"

#include <algorithm>
#include <cstdint>

#include "dxfio/parser/value_numbers.h"

namespace dxfio {

namespace {

constexpr int64_t kLargestGroupKey = 2147453646;

}  // namespace

void GroupRecord::Open(std::string_view name, bool header) {
  Clear();
  name_.assign(name);
  header_ = header;
}

void GroupRecord::Clear() {
  for (const StoredGroup& group : pairs_) {
    if (group.code >= 0 && group.code < kDirectCodes) direct_counts_[static_cast<size_t>(group.code)] = 0;
  }
  // A map grown by one record with many odd codes is dropped rather than wiped bucket by bucket
  // at every record.
  if (!other_counts_.empty()) {
    if (other_counts_.bucket_count() > 64) {
      other_counts_ = {};
    } else {
      other_counts_.clear();
    }
  }
  pairs_.clear();
  texts_.clear();
  name_.clear();
  header_ = false;
}

int32_t& GroupRecord::CountOf(int32_t code) {
  if (code >= 0 && code < kDirectCodes) return direct_counts_[static_cast<size_t>(code)];
  return other_counts_[code];
}

void GroupRecord::Add(int32_t code, std::string_view text) {
  if (pairs_.size() >= static_cast<size_t>(INT32_MAX)) return;
  int32_t& count = CountOf(code);
  if (static_cast<int64_t>(code) + 10000 * static_cast<int64_t>(count) > kLargestGroupKey) return;
  StoredGroup group{code, count, 0.0, 0, texts_.size(), static_cast<int32_t>(text.size())};
  switch (ClassifyGroupCode(code)) {
    case GroupValueClass::kReal:
      group.real = ParseLeadingReal(text);
      break;
    case GroupValueClass::kInteger:
      group.integer = ParseLeadingInteger(text);
      break;
    case GroupValueClass::kText:
      break;
  }
  texts_.append(text);
  texts_.push_back('\0');
  pairs_.push_back(group);
  ++count;
}

const CVUniversal& GroupRecord::View() {
  view_pairs_.clear();
  view_pairs_.reserve(pairs_.size());
  for (const StoredGroup& group : pairs_) {
    view_pairs_.push_back(DxfGroupPair{
        group.code, group.occurrence,
        DxfGroupValue{group.real, group.integer, group.text_length, texts_.data() + group.text_offset}});
  }
  // Ordered by code, then occurrence: groups of one code arrive in occurrence order, so each
  // group's place is the start of its code's run plus its occurrence (linear in the groups, a
  // search among the few distinct codes aside).
  view_codes_.clear();
  for (const StoredGroup& group : pairs_) {
    if (group.occurrence == 0) view_codes_.push_back(group.code);
  }
  std::sort(view_codes_.begin(), view_codes_.end());
  view_starts_.resize(view_codes_.size());
  int32_t start = 0;
  for (size_t i = 0; i < view_codes_.size(); ++i) {
    view_starts_[i] = start;
    start += CountOf(view_codes_[i]);
  }
  view_order_.resize(pairs_.size());
  for (size_t i = 0; i < pairs_.size(); ++i) {
    const StoredGroup& group = pairs_[i];
    const size_t code_index = static_cast<size_t>(
        std::lower_bound(view_codes_.begin(), view_codes_.end(), group.code) - view_codes_.begin());
    view_order_[static_cast<size_t>(view_starts_[code_index] + group.occurrence)] = static_cast<int32_t>(i);
  }
  view_.name = name_.c_str();
  view_.header = header_ ? 1 : 0;
  view_.pair_count = static_cast<int32_t>(view_pairs_.size());
  view_.pairs = view_pairs_.data();
  view_.by_key = view_order_.data();
  return view_;
}

}  // namespace dxfio
