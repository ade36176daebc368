// The members of pages and groups as stored, and the group's own section around them.
#include "model/document/storage/children_storage.h"

#include <memory>
#include <unordered_set>

#include "model/cells/cell_sections.h"
#include "model/cells/objects/commands/command.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/object_factory.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/smart_connector.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kChildrenSection = 26;
constexpr uint8_t kPaintListSection = 12;
constexpr uint8_t kServiceListSection = 11;
constexpr uint8_t kStoredPaintSection = 102;
constexpr uint8_t kStoredServiceSection = 101;
constexpr uint8_t kGroupSection = 15;
// A stored member: its section header and kind code at least.
constexpr int64_t kMinStoredMember = 5 + 4;

template <class Member>
void WriteMembers(CKVBinArch& archive, uint8_t listTag, uint8_t memberTag,
                  const std::vector<std::unique_ptr<Member>>& members) {
  archive.BeginSection(listTag);
  archive.WriteInt32(static_cast<int32_t>(members.size()));
  for (const auto& member : members) {
    archive.BeginSection(memberTag);
    archive.WriteInt32(member->GetKindCode());
    member->Serialize(archive);
    archive.EndSection();
  }
  archive.EndSection();
}

// Reads one list. Objects of another family than `cast` accepts are skipped like unknown kinds;
// each object is handed to `take` once it has read itself whole.
template <class Member, class Cast, class Take>
void ReadMembers(CKVBinArch& archive, uint8_t listTag, uint8_t memberTag, CKVPaintOwner* parent,
                 Cast cast, Take take) {
  RequireSection(archive, listTag);
  const int32_t count = SerializeStoredCount(archive, 0, kMinStoredMember);
  for (int32_t i = 0; i < count; ++i) {
    RequireSection(archive, memberTag);
    int32_t kind = 0;
    archive.ReadInt32(kind);
    KVDetachedObject object(CreateObjectByKind(kind, parent).release());
    if (object != nullptr && cast(*object) != nullptr) {
      object->Serialize(archive);
      take(std::unique_ptr<Member>(cast(*object.release())));
    }
    archive.EndSection();
  }
  archive.EndSection();
}

// An id that is no id, or one another object of the document carries, is replaced.
template <class Member>
void RenewTakenMemberId(CKVMasterGroup& container, Member& member) {
  CKVDocument* document = DocumentOf(container.GetDocument());
  const int32_t id = member.GetId();
  CKVCommonObj* holder = document != nullptr && id > 0 ? document->FindObjectById(id) : nullptr;
  if (id > 0 && (holder == nullptr || holder == &member)) return;
  const int32_t fresh = container.NewObjectId();
  if (fresh > 0) member.SetId(fresh);
}

// Jump outlines are never stored: they come back from the crossings once the connector is placed.
void RebuildStoredJumps(CKVPaint& paint) {
  CKVSmartConnector* connector = paint.AsSmartConnector();
  if (connector != nullptr && HasJumps(*connector)) RebuildJumpOutlines(*connector);
}

}  // namespace

void SerializeChildren(CKVBinArch& archive, CKVMasterGroup& container) {
  RequireSection(archive, kChildrenSection);
  if (archive.IsStoring()) {
    WriteMembers(archive, kPaintListSection, kStoredPaintSection, container.Children());
    WriteMembers(archive, kServiceListSection, kStoredServiceSection, container.ServiceObjects());
    archive.WriteInt32(container.GetSubIdCounter());
    archive.EndSection();
    return;
  }
  if (container.GetPaintCount() > 0 || container.GetServiceObjCount() > 0) container.Clear(true);
  CKVPaintOwner* parent = container.GetOwnerInterface();
  // A sub-id read twice is given a new one; kept here so a page of many members loads in
  // linear time.
  std::unordered_set<int32_t> subIds;
  ReadMembers<CKVPaint>(
      archive, kPaintListSection, kStoredPaintSection, parent,
      [](CKVObject& object) { return object.AsPaint(); },
      [&container, &subIds](std::unique_ptr<CKVPaint> paint) {
        CKVPaint* member = paint.get();
        RenewTakenMemberId(container, *member);
        if (subIds.count(member->GetSubId()) != 0) member->SetSubId(0);
        container.AppendReadPaint(std::move(paint));
        subIds.insert(member->GetSubId());
        RebuildStoredJumps(*member);
      });
  ReadMembers<CKVServiceObj>(
      archive, kServiceListSection, kStoredServiceSection, parent,
      [](CKVObject& object) { return object.AsServiceObj(); },
      [&container](std::unique_ptr<CKVServiceObj> service) {
        RenewTakenMemberId(container, *service);
        container.AppendServiceObject(std::move(service));
      });
  int32_t counter = 0;
  archive.ReadInt32(counter);
  container.RestoreSubIdCounter(counter);
  archive.EndSection();
}

void CKVGroup::SerializeContent(CKVBinArch& archive) {
  RequireSection(archive, kGroupSection);
  CKVPaint::SerializeContent(archive);
  SerializeChildren(archive, *this);
  if (archive.IsStoring()) {
    archive.WriteUInt8(m_groupFlags);
  } else {
    archive.ReadUInt8(m_groupFlags);
  }
  archive.EndSection();
}
