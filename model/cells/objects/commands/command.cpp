/*
 * Builds, holds and destroys single undo records. A table filled once maps type numbers to release
 * rules, and the constructors consult it in a debug check that a record suits its type. A separate
 * test of the type number decides whether the command also owns its target, and the destructor
 * frees target and record in the order that type needs. A replay must give up ownership before the
 * command dies, or handed-back objects would be deleted with it.
 */
#include "model/cells/objects/commands/command.h"

#include <array>
#include <cassert>
#include <initializer_list>

#include "model/cells/objects/object.h"

namespace {

// One slot per number from 0 to 292, so a lookup is a plain index. Neither setter checks bounds,
// so listed numbers must stay within the array; a later call overwrites an earlier one.
struct ReleaseTable {
  std::array<KVCommandRelease, kCmdLast + 1> rules{};

  void Set(KVCommandRelease rule, std::initializer_list<int32_t> types) {
    for (int32_t type : types) rules[type] = rule;
  }
  void SetRange(KVCommandRelease rule, int32_t first, int32_t last) {
    for (int32_t type = first; type <= last; ++type) rules[type] = rule;
  }

  ReleaseTable() {
    using R = KVCommandRelease;
    rules.fill(R::kNothing);
    Set(R::kBlock, {7, 9, 10, 11, 17, 18, 21, 22, 23, 40, 41});
    SetRange(R::kBlock, 25, 38);
    Set(R::kBlock, {44, 45, 46, 50, 51, 52, 56, 61, 64, 67, 76, 77, 78, 84, 85, 86, 94});
    SetRange(R::kBlock, 96, 108);
    Set(R::kBlock, {118, 119, 120, 121, 127, 128, 130, 131, 132, 135});
    SetRange(R::kBlock, 152, 157);
    Set(R::kBlock, {159, 160, 162, 178, 179, 180, 280, 286});
    SetRange(R::kBlock, 163, 169);
    SetRange(R::kBlock, 171, 175);
    Set(R::kBlock, {188, 189, 192, 193, 203, 209, 220, 242, 244, 247});
    SetRange(R::kBlock, 259, 265);
    SetRange(R::kBlock, 269, 273);
    Set(R::kBlock, {276, 277});
    Set(R::kStrings, {8, 191, 194, 245, 246, 266, 267, 12, 13, 14, 15, 16, 218, 249, 195, 196,
                      19, 24, 250});
    Set(R::kColor, {122, 133, 134, 136, 137, 158, 176, 268});
    Set(R::kFirstWordObject, {6, 57, 62, 65, 68, 70, 72, 126, 129, 182, 183});
    Set(R::kSecondWordObject, {53, 54, 55});
    Set(R::kOwnedRecords, {4, 43, 48, 59, 79, 114, 184, 198, 210, 243});
    SetRange(R::kOwnedRecords, 251, 258);
    Set(R::kPayloadObject, {248});
    Set(R::kPayloadThenTarget, {90, 92, 95});
    Set(R::kTargetThenPayload, {3});
    Set(R::kGraphicsHandle, {39});
  }
};

const ReleaseTable& Table() {
  static const ReleaseTable table;
  return table;
}

}  // namespace

KVCommandRelease GetCommandRelease(int32_t type) {
  // Keeps the index inside the table: 293 would read past its end, so it yields kNothing.
  if (type < kCmdFirst || type > kCmdLast) return KVCommandRelease::kNothing;
  return Table().rules[type];
}

bool CommandOwnsTarget(int32_t type) {
  return type == kCmdGroupDissolved || type == kCmdPaintDeleted ||
         type == kCmdServiceObjDeleted || type == kCmdPaintSubstituted;
}

void KVDetachDeleter::operator()(CKVObject* object) const {
  if (object == nullptr) return;
  object->Clear(false);
  delete object;
}

namespace {

// A record whose kind differs from the type's rule would be read wrongly by the replay.
[[maybe_unused]] bool PayloadFitsType(int32_t type, const KVCommandPayload& payload) {
  const auto* record = std::get_if<std::unique_ptr<KVCommandRecord>>(&payload);
  if (record == nullptr || *record == nullptr) return true;
  KVCommandRelease rule = GetCommandRelease(type);
  // The types that own their target keep a plain or typed record beside it.
  if (rule == KVCommandRelease::kPayloadThenTarget || rule == KVCommandRelease::kTargetThenPayload) {
    return true;
  }
  // Type 91 has the rule kNothing and so accepts no record, while 218 accepts one whose rule is
  // kStrings.
  return rule != KVCommandRelease::kNothing && (*record)->GetRelease() == rule;
}

}  // namespace

CKVCommand::CKVCommand(int32_t type, CKVObject* target, KVCommandPayload payload)
    : m_type(type), m_target(target), m_payload(std::move(payload)) {
  if (CommandOwnsTarget(type)) m_ownedTarget.reset(target);
  assert(PayloadFitsType(type, m_payload));
}

// m_target is declared before m_ownedTarget, so get() runs before the move empties the argument.
// Swapping the two members would leave m_target null.
CKVCommand::CKVCommand(int32_t type, KVDetachedObject ownedTarget, KVCommandPayload payload)
    : m_type(type),
      m_target(ownedTarget.get()),
      m_ownedTarget(std::move(ownedTarget)),
      m_payload(std::move(payload)) {
  assert(CommandOwnsTarget(type));
  assert(PayloadFitsType(type, m_payload));
}

// Left to themselves, the members would go in reverse order of declaration, payload first, which
// is wrong for type 3.
CKVCommand::~CKVCommand() {
  // A dissolved group goes before its record (which lists its former children); the other
  // owned targets go after theirs.
  if (m_type == kCmdGroupDissolved) {
    m_ownedTarget.reset();
    m_payload = std::monostate{};
  } else {
    m_payload = std::monostate{};
    m_ownedTarget.reset();
  }
}

uint32_t CKVCommand::GetValue() const {
  const auto* value = std::get_if<KVInPlaceValue>(&m_payload);
  return value ? value->value : 0;
}

// The move leaves m_ownedTarget null, so the destructor no longer deletes the object.
KVDetachedObject CKVCommand::TakeOwnedTarget() { return std::move(m_ownedTarget); }

// Also works after TakeOwnedTarget, since releasing an empty pointer does nothing.
void CKVCommand::ReleaseOwned() {
  m_target = nullptr;
  (void)m_ownedTarget.release();
  if (auto* record = std::get_if<std::unique_ptr<KVCommandRecord>>(&m_payload); record && *record) {
    (*record)->ReleaseOwned();
  }
}

std::unique_ptr<CKVCommand> MakeInPlaceCommand(int32_t type, CKVObject* target, uint32_t value) {
  return std::make_unique<CKVCommand>(type, target, KVInPlaceValue{value});
}
