// The stored form of a page (section 10) and of the members of pages and groups (section 26).
#include <algorithm>
#include <memory>
#include <unordered_set>

#include "model/children_storage.h"
#include "model/command.h"
#include "model/containers.h"
#include "model/document.h"
#include "model/object_factory.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kStoredPageSection = 10;
constexpr uint8_t kStoredChildrenSection = 26;
constexpr uint8_t kStoredPaintListSection = 12;
constexpr uint8_t kStoredServiceListSection = 11;
constexpr uint8_t kStoredPaintSection = 102;
constexpr uint8_t kStoredServiceSection = 101;
constexpr uint8_t kStoredPageScriptSection = 37;
// A stored member: its section header and its kind code at least.
constexpr int64_t kMinStoredContainerMember = 5 + 4;

int32_t ReadStoredMemberCount(CKVBinArch& archive) {
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  archive.CheckAvailable(count * kMinStoredContainerMember);
  return count;
}

// An id that is no id, or one another object of the document carries, is replaced.
template <class Member>
void RenewTakenMemberId(CKVMasterGroup& container, Member& member) {
  CKVDocument* document = container.GetDocument();
  const int32_t id = member.GetId();
  CKVCommonObj* holder = document != nullptr && id > 0 ? document->FindObjectById(id) : nullptr;
  if (id > 0 && (holder == nullptr || holder == &member)) return;
  const int32_t fresh = container.NewObjectId();
  if (fresh > 0) member.SetId(fresh);
}

// The member read from one list entry, or null when its kind is unknown here.
KVDetachedObject ReadStoredMember(CKVBinArch& archive, CKVMasterGroup& container, bool paintList) {
  int32_t kind = 0;
  archive.ReadInt32(kind);
  KVDetachedObject object(CreateObjectByKind(kind, container.GetOwnerInterface()).release());
  if (object == nullptr) return nullptr;
  const bool fits = paintList ? object->AsPaint() != nullptr : object->AsServiceObj() != nullptr;
  if (!fits) return nullptr;
  object->Serialize(archive);
  return object;
}

void WriteMemberPaints(CKVBinArch& archive, CKVMasterGroup& container) {
  archive.BeginSection(kStoredPaintListSection);
  archive.WriteInt32(container.GetPaintCount());
  for (const auto& paint : container.Children()) {
    archive.BeginSection(kStoredPaintSection);
    archive.WriteInt32(paint->GetKindCode());
    paint->Serialize(archive);
    archive.EndSection();
  }
  archive.EndSection();
}

void WriteMemberServiceObjects(CKVBinArch& archive, CKVMasterGroup& container) {
  archive.BeginSection(kStoredServiceListSection);
  archive.WriteInt32(container.GetServiceObjCount());
  for (const auto& service : container.ServiceObjects()) {
    archive.BeginSection(kStoredServiceSection);
    archive.WriteInt32(service->GetKindCode());
    service->Serialize(archive);
    archive.EndSection();
  }
  archive.EndSection();
}

// A sub-id that is no sub-id, or one a member read before carries, is given a new one.
template <class Member>
void RenewTakenMemberSubId(CKVMasterGroup& container, Member& member, std::unordered_set<int32_t>& taken) {
  if (member.GetSubId() <= 0 || taken.count(member.GetSubId()) != 0) member.SetSubId(container.NewSubId());
  while (member.GetSubId() > 0 && taken.count(member.GetSubId()) != 0) member.SetSubId(container.NewSubId());
  taken.insert(member.GetSubId());
}

void ReadMemberPaints(CKVBinArch& archive, CKVMasterGroup& container, std::unordered_set<int32_t>& subIds) {
  if (!archive.BeginSection(kStoredPaintListSection)) return;
  const int32_t count = ReadStoredMemberCount(archive);
  for (int32_t i = 0; i < count; ++i) {
    if (!archive.BeginSection(kStoredPaintSection)) archive.RaiseReadError();
    KVDetachedObject object = ReadStoredMember(archive, container, true);
    archive.EndSection();
    if (object == nullptr) continue;
    std::unique_ptr<CKVPaint> paint(object.release()->AsPaint());
    RenewTakenMemberId(container, *paint);
    RenewTakenMemberSubId(container, *paint, subIds);
    container.AppendStoredPaint(std::move(paint));
  }
  archive.EndSection();
}

void ReadMemberServiceObjects(CKVBinArch& archive, CKVMasterGroup& container, std::unordered_set<int32_t>& subIds) {
  if (!archive.BeginSection(kStoredServiceListSection)) return;
  const int32_t count = ReadStoredMemberCount(archive);
  for (int32_t i = 0; i < count; ++i) {
    if (!archive.BeginSection(kStoredServiceSection)) archive.RaiseReadError();
    KVDetachedObject object = ReadStoredMember(archive, container, false);
    archive.EndSection();
    if (object == nullptr) continue;
    std::unique_ptr<CKVServiceObj> service(object.release()->AsServiceObj());
    RenewTakenMemberId(container, *service);
    RenewTakenMemberSubId(container, *service, subIds);
    container.AppendServiceObject(std::move(service));
  }
  archive.EndSection();
}

// The container's counter: the highest sub-id its members carry.
int32_t HighestMemberSubId(CKVMasterGroup& container) {
  int32_t highest = 0;
  for (const auto& paint : container.Children()) highest = std::max(highest, paint->GetSubId());
  for (const auto& service : container.ServiceObjects()) {
    highest = std::max(highest, service->GetSubId());
  }
  return highest;
}

}  // namespace

void SerializeChildren(CKVBinArch& archive, CKVMasterGroup& container) {
  if (archive.IsStoring()) {
    archive.BeginSection(kStoredChildrenSection);
    WriteMemberPaints(archive, container);
    WriteMemberServiceObjects(archive, container);
    archive.WriteInt32(HighestMemberSubId(container));
    archive.EndSection();
    return;
  }
  if (!archive.BeginSection(kStoredChildrenSection)) return;
  // Members already held keep their sub-ids; members read are checked against them and one
  // another in constant time each.
  std::unordered_set<int32_t> subIds;
  for (const auto& paint : container.Children()) subIds.insert(paint->GetSubId());
  for (const auto& service : container.ServiceObjects()) subIds.insert(service->GetSubId());
  ReadMemberPaints(archive, container, subIds);
  ReadMemberServiceObjects(archive, container, subIds);
  int32_t counter = 0;
  archive.ReadInt32(counter);
  if (counter > 0) container.ReserveSubId(counter);
  archive.EndSection();
}

void CKVPage::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.BeginSection(kStoredPageSection);
    archive.WriteInt32(m_id);
    archive.WriteWideString(m_name.GetText());
    archive.WriteUInt8(m_background);
    archive.WriteInt32(m_backgroundId);
    archive.WriteUInt8(m_optionByte);
    archive.WriteDouble(m_valueE);
    archive.WriteDouble(m_valueF);
    SerializeChildren(archive, *this);
    archive.BeginSection(kStoredPageScriptSection);
    // Pages carry no script of their own.
    archive.WriteUInt8(0);
    archive.EndSection();
    archive.EndSection();
    return;
  }
  if (!archive.BeginSection(kStoredPageSection)) archive.RaiseReadError();
  archive.ReadInt32(m_id);
  std::u16string name;
  archive.ReadWideString(name);
  m_name.SetText(name);
  archive.ReadUInt8(m_background);
  archive.ReadInt32(m_backgroundId);
  // A background page shows no other page behind it.
  if (m_background != 0 || m_backgroundId == -1) m_backgroundId = 0;
  archive.ReadUInt8(m_optionByte);
  archive.ReadDouble(m_valueE);
  archive.ReadDouble(m_valueF);
  SerializeChildren(archive, *this);
  // A stored page script has no level to run in here: its section is skipped.
  archive.EndSection();
}
