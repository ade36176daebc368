// The stored record of one open view of a document (a page view, a group-editing view or an
// object table), as documents and workspaces keep them: records in, records out; the views that
// make and apply them belong to the user interface.
#pragma once

#include <cstdint>
#include <vector>

class CKVBinArch;

struct KVViewState {
  static constexpr uint8_t kPageView = 0;
  static constexpr uint8_t kGroupView = 1;
  static constexpr uint8_t kObjectTable = 2;

  uint8_t kind = kPageView;
  int32_t targetId = 1;  // the page or object shown
  int32_t showState = 1;  // the frame window's show state
  int32_t left = 0;  // frame window rectangle
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  double zoom = 1.0;
  int32_t scrollX = 0;
  int32_t scrollY = 0;
  int32_t mode = 0;
  int32_t reserved = 0;

  bool operator==(const KVViewState&) const = default;
};

// A stored record: 49 bytes.
inline constexpr int64_t kStoredViewStateSize = 49;

// int32 count, then the records. Reading checks the count against the data first; a target id
// of 0 reads as 1. Damaged data raises the archive's read error.
void WriteViewStates(CKVBinArch& archive, const std::vector<KVViewState>& states);
std::vector<KVViewState> ReadViewStates(CKVBinArch& archive);
