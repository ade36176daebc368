// The record being collected: the groups from one group 0 (or group 9) pair up to the next, each
// numbered by its occurrence among the groups of its code, and the read-only view of it that the
// handlers receive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxfio/dxfio.h"

namespace dxfio {

class GroupRecord {
 public:
  // Opens a new record: every group of the previous one is dropped.
  void Open(std::string_view name, bool header);
  void Clear();
  // Adds a group; occurrence = groups of that code already held. A group whose key
  // (code + 10000 x occurrence) would pass 2147453646 is dropped, as the key has no room for it.
  void Add(int32_t code, std::string_view text);

  const std::string& name() const { return name_; }
  bool header() const { return header_; }
  size_t size() const { return pairs_.size(); }

  // The view for a handler; valid until the record changes.
  const CVUniversal& View();

 private:
  struct StoredGroup {
    int32_t code;
    int32_t occurrence;
    double real;
    int32_t integer;
    size_t text_offset;  // into texts_
    int32_t text_length;
  };

  int32_t& CountOf(int32_t code);

  std::string name_;
  bool header_ = false;
  std::vector<StoredGroup> pairs_;
  std::string texts_;  // every value's text, each followed by a NUL
  // Groups held per code: codes below kDirectCodes (all that DXF defines) index directly, others
  // go through a hash map; only the codes in use are reset.
  static constexpr int32_t kDirectCodes = 1100;
  std::vector<int32_t> direct_counts_ = std::vector<int32_t>(kDirectCodes, 0);
  std::unordered_map<int32_t, int32_t> other_counts_;
  // The view.
  std::vector<DxfGroupPair> view_pairs_;
  std::vector<int32_t> view_order_;
  std::vector<int32_t> view_codes_;   // the distinct codes, ascending
  std::vector<int32_t> view_starts_;  // where each one's groups start in view_order_
  CVUniversal view_{};
};

}  // namespace dxfio
