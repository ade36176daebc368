// Undo records. Every undoable change of the model is recorded as a CKVCommand: a type number,
// the object it applies to, and a payload with what is needed to undo it. The document replays a
// command by performing its operation again with the recorded values.
//
// Payloads are typed: a value kept in place (a byte, a word, a pointer the command does not own),
// or a record the command owns. Records own what they hold through their members, so destroying a
// command frees every owned object exactly once. A replay hands an owned object back to the model
// by moving it out of the record (or TakeOwnedTarget for the types that own their target), or by
// taking it through a pointer and then calling ReleaseOwned, after which the command no longer
// frees it; whatever else it holds is freed with the command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "model/base/color/color.h"

class CKVObject;
class CKVProperty;

// The type numbers are fixed (3-292); the names given here are the ones the model foundation
// records itself.
enum KVCommandType : int32_t {
  kCmdFirst = 3,
  kCmdGroupDissolved = 3,
  kCmdPageRemoved = 6,
  kCmdPaintDeleted = 90,
  kCmdPaintAdded = 91,
  kCmdServiceObjDeleted = 92,
  kCmdPaintSubstituted = 95,
  kCmdCellFormula = 198,
  kCmdLayerColored = 213,
  kCmdLayerColor = 214,
  kCmdLayerVisible = 215,
  kCmdLayerLocked = 216,
  kCmdLayerPrintable = 217,
  kCmdLayerName = 218,
  kCmdCurrentStyle = 151,
  kCmdStyleRemoved = 248,
  kCmdStyleAdded = 249,
  kCmdStyleRenamed = 250,
  kCmdObjName = 245,
  kCmdObjDescription = 246,
  kCmdPaintLayer = 209,
  kCmdCellDouble = 259,
  kCmdCellFloat = 260,
  kCmdCellBool = 261,
  kCmdCellByte = 262,
  kCmdCellShort = 263,
  kCmdCellInt = 264,
  kCmdCellLong = 265,
  kCmdCellText = 266,
  kCmdCellChars = 267,
  kCmdCellColor = 268,
  kCmdLast = 292,
};

// What destroying a command of a type releases: the release rules of the type numbers. Typed
// records do the releasing themselves; the rule says which kind of record a type takes.
enum class KVCommandRelease {
  kNothing,          // no payload, or a value kept in place
  kBlock,            // a plain record
  kStrings,          // a record holding texts
  kColor,            // a record holding a colour
  kFirstWordObject,  // a record owning one object (its first field in the stored layout)
  kSecondWordObject, // a record owning one object after a plain field
  kOwnedRecords,     // a record owning vectors, cells or a clone
  kPayloadObject,    // the payload is itself an owned object
  kPayloadThenTarget,  // a plain record; the command owns its target (freed after the record)
  kTargetThenPayload,  // a record; the command owns its target (freed before the record)
  kGraphicsHandle,   // a record owning a graphics object
};

KVCommandRelease GetCommandRelease(int32_t type);
// Types 3, 90, 92 and 95 own their target: an object removed from the model.
bool CommandOwnsTarget(int32_t type);

// Base of every record a command owns.
class KVCommandRecord {
 public:
  virtual ~KVCommandRecord() = default;
  virtual KVCommandRelease GetRelease() const = 0;
  // The replay handed the record's owned object back to the model: forget it without freeing it.
  virtual void ReleaseOwned() = 0;
};

// A record of data type R; R names its release rule as `static constexpr KVCommandRelease
// kRelease`.
template <class R>
class KVRecord final : public KVCommandRecord {
 public:
  // Builds the data from the arguments (a whole R, or what R is built from).
  template <class... Args>
  explicit KVRecord(Args&&... args) : data(std::forward<Args>(args)...) {}
  KVCommandRelease GetRelease() const override { return R::kRelease; }
  // Records owning an object a replay can hand back say so with a ReleaseOwned of their own.
  void ReleaseOwned() override {
    if constexpr (requires(R& r) { r.ReleaseOwned(); }) data.ReleaseOwned();
  }
  R data;
};

// A record owning one object that a replay can hand back to the model (a removed page, a geometry
// section, a deleted row, an arc's block of cells), beside one plain field.
template <class T, KVCommandRelease Rule, class Deleter = std::default_delete<T>>
struct KVOwnedObjectRecord {
  static constexpr KVCommandRelease kRelease = Rule;
  int32_t word = 0;
  std::unique_ptr<T, Deleter> object;
  void ReleaseOwned() { (void)object.release(); }
};

// Records the model foundation makes.
template <class T>
struct KVCellValueRecord {
  static constexpr KVCommandRelease kRelease =
      std::is_same_v<T, KV_COLOR>        ? KVCommandRelease::kColor
      : std::is_same_v<T, std::u16string> ? KVCommandRelease::kStrings
                                          : KVCommandRelease::kBlock;
  CKVProperty* cell = nullptr;  // not owned
  T value{};
};

struct KVFormulaRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  CKVProperty* cell = nullptr;  // not owned
  int32_t propertyId = 0;
  std::unique_ptr<CKVProperty> clone;  // the cell with its formula before the change
};

struct KVTextRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kStrings;
  std::u16string text;
};

// A value kept in the payload word itself.
struct KVInPlaceValue {
  uint32_t value = 0;
};

using KVCommandPayload =
    std::variant<std::monostate, KVInPlaceValue, CKVObject*, std::unique_ptr<KVCommandRecord>>;

// Detaches an object that was never attached (or taken out of the model) and deletes it.
struct KVDetachDeleter {
  void operator()(CKVObject* object) const;
};
using KVDetachedObject = std::unique_ptr<CKVObject, KVDetachDeleter>;

class CKVCommand {
 public:
  // The command owns the target for the types 3, 90, 92 and 95 (a removed object it keeps alive)
  // and leaves it to the model otherwise. A record must follow the type's release rule (checked
  // in debug builds).
  CKVCommand(int32_t type, CKVObject* target, KVCommandPayload payload = {});
  // A command of the types 3, 90, 92 and 95 made from an object already detached.
  CKVCommand(int32_t type, KVDetachedObject ownedTarget, KVCommandPayload payload = {});
  CKVCommand(const CKVCommand&) = delete;
  CKVCommand& operator=(const CKVCommand&) = delete;
  virtual ~CKVCommand();

  int32_t GetType() const { return m_type; }
  CKVObject* GetTarget() const { return m_target; }
  const KVCommandPayload& GetPayload() const { return m_payload; }
  KVCommandPayload& GetPayload() { return m_payload; }

  // The value kept in place, 0 when the payload is something else.
  uint32_t GetValue() const;
  // The typed record, null when the payload is no record of type R.
  template <class R>
  R* GetRecord() {
    auto* record = std::get_if<std::unique_ptr<KVCommandRecord>>(&m_payload);
    if (record == nullptr) return nullptr;
    auto* typed = dynamic_cast<KVRecord<R>*>(record->get());
    return typed ? &typed->data : nullptr;
  }

  // Hands an owned target back to the replay (null when the command owns none). The target
  // stays visible through GetTarget until ReleaseOwned.
  KVDetachedObject TakeOwnedTarget();
  // After a replay has handed the command's objects back to the model: forgets the target and
  // drops the claim on the owned target and on the record's owned object, which the model now
  // holds. What the record holds beside them goes with the command.
  void ReleaseOwned();

 private:
  int32_t m_type;
  CKVObject* m_target;
  KVDetachedObject m_ownedTarget;
  KVCommandPayload m_payload;
};

// A command holding a plain value in place.
std::unique_ptr<CKVCommand> MakeInPlaceCommand(int32_t type, CKVObject* target, uint32_t value);
// A command holding a record of data type R.
template <class R>
std::unique_ptr<CKVCommand> MakeRecordCommand(int32_t type, CKVObject* target, R data) {
  return std::make_unique<CKVCommand>(type, target,
                                      std::make_unique<KVRecord<R>>(std::move(data)));
}
