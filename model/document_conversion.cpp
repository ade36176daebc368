// The document's conversions between drawables and vector pictures, each putting its result
// where the source stood, and the paint-list commands that let undo bring the source back.
#include <memory>

#include "model/command.h"
#include "model/command_history.h"
#include "model/containers.h"
#include "model/document.h"
#include "model/picture_conversion.h"
#include "model/vector/vector_to_shapes.h"

namespace {

// Command 90: where a removed paint stood.
struct KVPaintPlaceRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kPayloadThenTarget;
  int32_t index = 0;
  CKVMasterGroup* container = nullptr;  // not owned
};

// Null for a paint that has no parent or whose parent is not a master group; ReplacePaint then
// changes nothing.
CKVMasterGroup* ContainerHolding(CKVPaint& paint) {
  CKVObject* parent = paint.GetParent();
  return parent != nullptr ? parent->AsMasterGroup() : nullptr;
}

// Takes the paint out of its container; with a history command 90 keeps it for undo, else it
// is destroyed.
bool RemovePaintRecorded(CKVPaint& paint, CKVMasterGroup& container, CKVCommandHistory* history) {
  std::unique_ptr<CKVPaint> taken;
  const int32_t index = container.RemovePaint(&paint, taken);
  // Nothing has been recorded at this point, so a paint that is not in the container leaves the
  // history as it was.
  if (index < 0 || taken == nullptr) return false;
  if (history == nullptr) {
    taken->Clear(false);
    return true;
  }
  // The command becomes the owner of the removed paint, while the container is kept as a bare
  // pointer that must still be valid when the command is replayed.
  CKVPaint* removed = taken.release();
  history->AddCommand(std::make_unique<CKVCommand>(
      kCmdPaintDeleted, KVDetachedObject(removed),
      std::make_unique<KVRecord<KVPaintPlaceRecord>>(KVPaintPlaceRecord{index, &container})));
  return true;
}

CKVPaint* InsertPaintRecorded(std::unique_ptr<CKVPaint> paint, CKVMasterGroup& container,
                              int32_t index, CKVCommandHistory* history) {
  // Fetched before the move, which leaves paint null. The command for an added paint only points
  // at it; the container owns it.
  CKVPaint* inserted = paint.get();
  container.InsertPaintAt(index, std::move(paint));
  if (history != nullptr) {
    history->AddCommand(std::make_unique<CKVCommand>(
        kCmdPaintAdded, inserted, KVCommandPayload(static_cast<CKVObject*>(&container))));
  }
  return inserted;
}

}  // namespace

// The replacement goes in first, at the old paint's index, which pushes the old one up by one.
// With old at 2, the removal is recorded at 3; undoing in reverse order puts old back at 3, then
// takes the replacement out of 2, and old stands at 2 again. Without a history old is destroyed
// here, so callers must not touch it afterwards.
CKVPaint* CKVDocument::ReplacePaint(CKVPaint& old, std::unique_ptr<CKVPaint> replacement,
                                    bool record) {
  CKVMasterGroup* container = ContainerHolding(old);
  if (container == nullptr || replacement == nullptr) return nullptr;
  CKVCommandHistory* history = RecordingHistory(record);
  const int32_t index = container->IndexOfMember(&old);
  CKVPaint* inserted = InsertPaintRecorded(std::move(replacement), *container, index, history);
  RemovePaintRecorded(old, *container, history);
  return inserted;
}

// True means the command was of a paint-list type, even when there was nothing left to act on;
// false leaves it to other handlers. Replaying goes through the recording helpers, so with a
// history each replay adds the opposite command.
bool CKVDocument::ReplayPaintListCommand(CKVCommand& command, CKVCommandHistory* history) {
  if (command.GetType() == kCmdPaintAdded) {
    CKVObject* target = command.GetTarget();
    CKVPaint* paint = target != nullptr ? target->AsPaint() : nullptr;
    CKVMasterGroup* container = paint != nullptr ? ContainerHolding(*paint) : nullptr;
    if (container != nullptr) RemovePaintRecorded(*paint, *container, history);
    return true;
  }
  if (command.GetType() != kCmdPaintDeleted) return false;
  KVPaintPlaceRecord* record = command.GetRecord<KVPaintPlaceRecord>();
  if (record == nullptr || record->container == nullptr) return true;
  // The paint changes hands in steps: out of the command, checked while owned still holds it, then
  // released into the unique_ptr that the container takes over.
  KVDetachedObject owned = command.TakeOwnedTarget();
  CKVPaint* paint = owned != nullptr ? owned->AsPaint() : nullptr;
  if (paint == nullptr) return true;  // the command frees what it held
  (void)owned.release();
  command.ReleaseOwned();
  InsertPaintRecorded(std::unique_ptr<CKVPaint>(paint), *record->container, record->index, history);
  return true;
}

std::unique_ptr<CKVGroup> CKVDocument::ConvertVectorPictureToGroup(CKVVFPicture& picture,
                                                                   CKVMasterGroup& container,
                                                                   int32_t) {
  return ConvertPictureToShapeGroup(picture, container);
}

// Only shapes and groups are converted. The picture is made before the document is touched, so a
// failed conversion leaves the paint in place and records nothing.
CKVPaint* CKVDocument::ConvertPaintToVectorPicture(CKVPaint& paint, bool record) {
  if (paint.AsShape() == nullptr && paint.AsGroup() == nullptr) return nullptr;
  std::unique_ptr<CKVPaint> converted = ConvertPaintToVFPicture(paint);
  if (converted == nullptr) return nullptr;
  return ReplacePaint(paint, std::move(converted), record);
}

CKVPaint* CKVDocument::ConvertPictureToShapes(CKVPaint& paint, bool record) {
  CKVPicture* picture = paint.AsPicture();
  CKVMasterGroup* container = ContainerHolding(paint);
  if (picture == nullptr || container == nullptr) return nullptr;
  // The group is built while the picture still stands in its container; only a finished group
  // replaces it.
  std::unique_ptr<CKVGroup> group = ConvertPictureToShapeGroup(*picture, *container);
  if (group == nullptr) return nullptr;
  return ReplacePaint(paint, std::move(group), record);
}
