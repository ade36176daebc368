/*
 * Turns view records into a count followed by unlabelled fields, and back. Nothing in the data
 * names a field, so the writer and the reader must keep the same fields, widths and order.
 */
#include "model/document/view_state.h"

#include "storage/bin_arch.h"

void WriteViewStates(CKVBinArch& archive, const std::vector<KVViewState>& states) {
  archive.WriteInt32(static_cast<int32_t>(states.size()));
  for (const KVViewState& state : states) {
    archive.WriteUInt8(state.kind);
    archive.WriteInt32(state.targetId);
    archive.WriteInt32(state.showState);
    archive.WriteInt32(state.left);
    archive.WriteInt32(state.right);
    archive.WriteInt32(state.top);
    archive.WriteInt32(state.bottom);
    archive.WriteDouble(state.zoom);
    archive.WriteInt32(state.scrollX);
    archive.WriteInt32(state.scrollY);
    archive.WriteInt32(state.mode);
    archive.WriteInt32(state.reserved);
  }
}

std::vector<KVViewState> ReadViewStates(CKVBinArch& archive) {
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  // One record is 1 byte, ten int32 values and a double: 1 + 40 + 8 = 49. The product is 64-bit
  // and is checked before the vector is sized, so a false count is caught before it allocates.
  archive.CheckAvailable(count * kStoredViewStateSize);
  std::vector<KVViewState> states(static_cast<size_t>(count));
  for (KVViewState& state : states) {
    archive.ReadUInt8(state.kind);
    archive.ReadInt32(state.targetId);
    archive.ReadInt32(state.showState);
    archive.ReadInt32(state.left);
    archive.ReadInt32(state.right);
    archive.ReadInt32(state.top);
    archive.ReadInt32(state.bottom);
    archive.ReadDouble(state.zoom);
    archive.ReadInt32(state.scrollX);
    archive.ReadInt32(state.scrollY);
    archive.ReadInt32(state.mode);
    archive.ReadInt32(state.reserved);
    if (state.targetId == 0) state.targetId = 1;
  }
  return states;
}
