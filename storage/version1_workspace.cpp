/*
 * Converts a KVWorkspace to the version-1 byte sequence and back through the record writer and
 * reader. Nothing in the stream names a field, so the write and read functions must visit the same
 * fields in the same order and width; a change to one needs the matching change in the other. The
 * reader takes its three kinds of count through ReadCount before it loops, and it also accepts a
 * short placement form that the writer does not produce.
 */
#include "storage/version1_workspace.h"

#include "storage/bin_arch.h"
#include "storage/version1_records.h"

namespace {

// The rectangle goes out as left, right, top, bottom, while KVWindowRect declares left, top,
// right, bottom, so copying the struct as a block would swap right and top.
void WritePlacement(KV1xRecordWriter& out, const KVWindowPlacement& placement) {
  out.WriteInt32(placement.length);
  out.WriteInt32(placement.flags);
  out.WriteInt32(placement.showCommand);
  out.WriteInt32(placement.minPosition.x);
  out.WriteInt32(placement.minPosition.y);
  out.WriteInt32(placement.maxPosition.x);
  out.WriteInt32(placement.maxPosition.y);
  const KVWindowRect& rect = placement.normalPosition;
  out.WriteInt32(rect.left);
  out.WriteInt32(rect.right);
  out.WriteInt32(rect.top);
  out.WriteInt32(rect.bottom);
}

KVWindowPlacement ReadPlacement(KV1xRecordReader& in, bool shortForm) {
  KVWindowPlacement placement;
  placement.length = in.ReadInt32();
  placement.flags = in.ReadInt32();
  placement.showCommand = in.ReadInt32();
  if (shortForm) {
    // Reads past the 8 bytes the short form has in place of 16; the values are dropped and both
    // positions keep their -1 defaults.
    for (int i = 0; i < 4; ++i) in.ReadInt16();
    placement.length = 44;
    placement.flags = 0;
    placement.showCommand = 1;
  } else {
    placement.minPosition.x = in.ReadInt32();
    placement.minPosition.y = in.ReadInt32();
    placement.maxPosition.x = in.ReadInt32();
    placement.maxPosition.y = in.ReadInt32();
  }
  KVWindowRect& rect = placement.normalPosition;
  rect.left = in.ReadInt32();
  rect.right = in.ReadInt32();
  rect.top = in.ReadInt32();
  rect.bottom = in.ReadInt32();
  return placement;
}

// The smallest stored entries: a path's length word and a window count; a window without its
// placement.
constexpr int64_t kMinStoredDocument = 4 + 4;
// Four int32, the flag byte and value 2 make 21 bytes, so a count of 3 needs at least 63 bytes
// left.
constexpr int64_t kMinStoredWindow = 4 * 4 + 1 + 4;
constexpr int64_t kMinStoredPath = 4;

// A count the data cannot hold (or a negative one) is damage, refused before anything is kept.
int32_t ReadCount(KV1xRecordReader& in, CKVBinArch& archive, int64_t minimumEntry) {
  const int32_t count = in.ReadInt32();
  if (count < 0) archive.RaiseReadError();
  // The product is 64-bit because the minimum is, so even the largest int32 count does not
  // overflow here.
  archive.CheckAvailable(count * minimumEntry);
  return count;
}

}  // namespace

bool WriteWorkspaceBody(CKVBinArch& archive, const KVWorkspace& workspace) {
  archive.SetVersion(kV1DocumentVersion);
  KV1xRecordWriter out(archive);
  out.WriteInt32(0);
  out.WriteByte(0);
  out.WriteString(workspace.text);
  out.WriteInt32(static_cast<int32_t>(workspace.documents.size()));
  for (const KVWorkspaceDocument& document : workspace.documents) {
    out.WriteString(document.path);
    out.WriteInt32(static_cast<int32_t>(document.windows.size()));
    for (const KVWorkspaceWindow& window : document.windows) {
      out.WriteInt32(window.viewKind);
      out.WriteInt32(window.pageNumber);
      out.WriteInt32(window.objectId);
      out.WriteInt32(window.value1);
      out.WriteByte(window.hasPlacement ? 1 : 0);
      if (window.hasPlacement) WritePlacement(out, window.placement);
      out.WriteInt32(window.value2);
    }
  }
  out.WriteInt32(static_cast<int32_t>(workspace.libraries.size()));
  for (const std::u16string& path : workspace.libraries) out.WriteString(path);
  // Looked at once, after the last write; an archive without a stream counts as failed too.
  return archive.GetStream() != nullptr && (archive.GetStream()->state & kStreamStateError) == 0;
}

void ReadWorkspaceBody(CKVBinArch& archive, KVWorkspace& workspace) {
  KV1xRecordReader in(archive);
  in.ReadInt32();
  // One flag for the whole file: it picks the form of each placement that follows.
  const bool shortPlacements = in.ReadByte() != 0;
  workspace.text = in.ReadString();
  for (int32_t i = 0, n = ReadCount(in, archive, kMinStoredDocument); i < n; ++i) {
    KVWorkspaceDocument document;
    document.path = in.ReadString();
    for (int32_t w = 0, windows = ReadCount(in, archive, kMinStoredWindow); w < windows; ++w) {
      KVWorkspaceWindow window;
      window.viewKind = in.ReadInt32();
      window.pageNumber = in.ReadInt32();
      window.objectId = in.ReadInt32();
      window.value1 = in.ReadInt32();
      window.hasPlacement = in.ReadByte() != 0;
      if (window.hasPlacement) window.placement = ReadPlacement(in, shortPlacements);
      window.value2 = in.ReadInt32();
      document.windows.push_back(window);
    }
    workspace.documents.push_back(std::move(document));
  }
  for (int32_t i = 0, n = ReadCount(in, archive, kMinStoredPath); i < n; ++i) {
    workspace.libraries.push_back(in.ReadString());
  }
}
