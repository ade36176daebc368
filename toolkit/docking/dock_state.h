// Where every bar of a frame sits: its dock side, row and place in the row, or its floating
// position, and whether it shows. Taken from a dock site and applied to one as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/archived_object.h"

class CKVSDockSite;

struct KVSBarDockEntry {
  uint32_t barId = 0;
  uint32_t dockBarId = 0;  // 0: floating
  int32_t row = 0;
  int32_t position = 0;
  bool visible = true;
  int32_t floatX = 0;  // screen position of a floating frame
  int32_t floatY = 0;
  friend bool operator==(const KVSBarDockEntry&, const KVSBarDockEntry&) = default;
};

// Bars a stored dock state may name; a frame has far fewer.
inline constexpr uint32_t kMaxDockStateBars = 1024;
// Rows and places in a row a stored state may ask for.
inline constexpr int32_t kMaxDockRows = 256;

class CKVSDockState : public CKVSObject {
 public:
  std::string_view GetClassName() const override { return "CKVSDockState"; }
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;

  std::vector<KVSBarDockEntry> bars;
};

void GetDockState(const CKVSDockSite& site, CKVSDockState* state);
// Every entry floats or names a bar the site has, on a side that exists.
bool IsDockStateValid(const CKVSDockSite& site, const CKVSDockState& state);
// Applies the whole state or, when it is not valid, nothing; answers which.
bool ApplyDockState(CKVSDockSite& site, const CKVSDockState& state);
