// Writing and reading object sets.
#include "model/document/containers/object_set.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "model/document/containers/library.h"
#include "model/document/containers/master_doc.h"
#include "model/document/object_factory.h"
#include "model/drawables/paint/paint.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kScaleSection = 4;
constexpr uint8_t kObjectsSection = 12;
constexpr uint8_t kStylesSection = 9;
constexpr uint8_t kObjectSection = 102;
constexpr int32_t kObjectSetFlags = 63;  // every table writes only what the set uses
// A stored object: its section header and kind code at least.
constexpr int64_t kMinStoredObject = 5 + 4;

// The sub-ids of the set's objects so far. Sub-ids number the members of one container: a
// repeat within the set, or none at all, gets the next one above the highest. Kept as a tally so
// a large set is not walked again for each object it reads.
class KVObjectSetSubIds {
 public:
  explicit KVObjectSetSubIds(const std::vector<KVDetachedObject>& objects) {
    for (const auto& object : objects) {
      if (const CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr) Note(paint->GetSubId());
    }
  }
  void Renumber(CKVPaint& paint) {
    if (paint.GetSubId() <= 0 || m_taken.count(paint.GetSubId()) != 0) paint.SetSubId(m_highest + 1);
    Note(paint.GetSubId());
  }

 private:
  void Note(int32_t subId) {
    m_highest = std::max(m_highest, subId);
    m_taken.insert(subId);
  }
  int32_t m_highest = 0;
  std::unordered_set<int32_t> m_taken;
};

}  // namespace

void CKVMasterDoc::WriteObjectSet(CKVBinArch& archive, const std::vector<CKVPaint*>& paints) {
  m_tableMask = kObjectSetFlags;
  PrepareTablesForWrite(m_tableMask, paints);

  archive.BeginSection(kScaleSection);
  archive.WriteDouble(GetObjectSetScale(paints));
  archive.EndSection();

  m_resources.Serialize(archive);

  archive.BeginSection(kObjectsSection);
  archive.WriteInt32(static_cast<int32_t>(paints.size()));
  for (CKVPaint* paint : paints) {
    archive.BeginSection(kObjectSection);
    archive.WriteInt32(paint->GetKindCode());
    paint->Serialize(archive);
    archive.EndSection();
  }
  archive.EndSection();

  archive.BeginSection(kStylesSection);
  m_styles.Serialize(archive, (m_tableMask & kSaveUsedStyles) != 0);
  archive.EndSection();

  SerializeIndexTables(archive, m_tableMask);
}

void CKVMasterDoc::ReadObjectSet(CKVBinArch& archive, KVPackedObjectSet& set, CKVPaintOwner* owner,
                                 bool preCreated) {
  if (archive.BeginSection(kScaleSection)) {
    double scale = 1.0;
    archive.ReadDouble(scale);
    // A scale that is no positive number would spoil every length of the set.
    if (!std::isfinite(scale) || scale <= 0.0) archive.RaiseReadError();
    set.scale = scale;
    if (auto* master = dynamic_cast<CKVMasterObject*>(owner)) master->SetScale(scale);
    archive.EndSection();
  }

  set.resources.Serialize(archive);

  if (archive.BeginSection(kObjectsSection)) {
    int32_t count = 0;
    archive.ReadInt32(count);
    if (count < 0) archive.RaiseReadError();
    archive.CheckAvailable(count * kMinStoredObject);
    if (preCreated && static_cast<size_t>(count) > set.objects.size()) archive.RaiseReadError();
    if (!preCreated) set.objects.reserve(set.objects.size() + static_cast<size_t>(count));
    KVObjectSetSubIds subIds(set.objects);
    for (int32_t i = 0; i < count; ++i) {
      if (!archive.BeginSection(kObjectSection)) archive.RaiseReadError();
      int32_t kind = 0;
      archive.ReadInt32(kind);
      if (preCreated) {
        if (set.objects[static_cast<size_t>(i)] == nullptr) archive.RaiseReadError();
        set.objects[static_cast<size_t>(i)]->Serialize(archive);
      } else {
        KVDetachedObject object(CreateObjectByKind(kind, owner).release());
        // Kinds the factory does not make, and objects that are no drawables, are left out.
        if (object != nullptr && object->AsPaint() != nullptr) {
          object->Serialize(archive);
          TakeStoredIds(*object->AsPaint(), set);
          subIds.Renumber(*object->AsPaint());
          set.objects.push_back(std::move(object));
        }
      }
      archive.EndSection();
    }
    archive.EndSection();
  }

  if (archive.BeginSection(kStylesSection)) {
    set.styles.Serialize(archive, false);
    archive.EndSection();
  }
  if (archive.BeginSection(8)) {
    set.decoder.Serialize(archive, 0);
    archive.EndSection();
  }

  std::vector<CKVPaint*> paints;
  for (const auto& object : set.objects) paints.push_back(object->AsPaint());
  ApplyDrawingScale(paints, set.scale);
}

void CKVMasterDoc::TakeStoredIds(CKVPaint& paint, KVPackedObjectSet& set) {
  // An id repeated within the set is in use from its first object on.
  const int32_t stored = paint.GetId();
  if (stored > 0 && !m_ids.IsInUse(stored)) {
    m_ids.ReserveId(stored);
  } else if (const int32_t fresh = NewObjectId(); fresh != 0) {
    paint.SetId(fresh);
    set.idPairs.emplace_back(stored, fresh);
  }
}

void CKVMasterDoc::ImportTablesFrom(KVPackedObjectSet& source) {
  KVIndexRemapList* remap = m_decoder.GetRemapList();
  m_decoder.RemapFaceIndexes(source.decoder.GetFaceMap(), remap);
  m_decoder.GetHyperlinkBook().MergeFrom(source.decoder.GetHyperlinkBook(), remap);
}
