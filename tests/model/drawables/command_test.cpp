// Undo commands of every type: what they own is freed exactly once, whether the command is
// simply destroyed or a replay first hands its objects back to the model.
#include "model/cells/objects/commands/command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/cells/link_cells.h"
#include "model/cells/objects/object.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/shapes/shape_commands.h"

namespace {

// An owned payload object that keeps count of itself and notes when it goes.
struct Owned {
  explicit Owned(std::vector<std::string>* log = nullptr, std::string name = "object")
      : log(log), name(std::move(name)) {
    ++alive;
  }
  ~Owned() {
    --alive;
    if (log) log->push_back(name);
  }
  static inline int alive = 0;
  std::vector<std::string>* log;
  std::string name;
};

// A model object removed from the model, kept by the commands that own their target.
class RemovedObject : public CKVObject {
 public:
  explicit RemovedObject(std::vector<std::string>* log = nullptr) : m_log(log) { ++alive; }
  ~RemovedObject() override {
    --alive;
    if (m_log) m_log->push_back("target");
  }
  void Clear(bool detach) override {
    EXPECT_FALSE(detach);
    ++clears;
  }
  void Serialize(CKVBinArch&) override {}
  static inline int alive = 0;
  static inline int clears = 0;

 private:
  std::vector<std::string>* m_log;
};

struct PlainRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t index = 0;
  double x = 0;
  double y = 0;
};

struct TextsRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kStrings;
  int32_t word = 0;
  std::u16string first = u"first text, long enough to live on the heap";
  std::u16string second = u"second text, long enough to live on the heap";
};

template <KVCommandRelease Rule>
using ObjectRecord = KVOwnedObjectRecord<Owned, Rule>;

struct ListsRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  std::vector<std::unique_ptr<Owned>> before;
  std::vector<std::unique_ptr<Owned>> after;
  std::unique_ptr<CKVProperty> clone;
};

struct TargetRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  explicit TargetRecord(std::vector<std::string>* log = nullptr) : marker(log, "record") {}
  Owned marker;
};

using R = KVCommandRelease;

// One command of the type with a payload that follows the type's release rule.
std::unique_ptr<CKVCommand> MakeCommandOfType(int32_t type, CKVObject* target,
                                              std::vector<std::string>* log = nullptr) {
  switch (GetCommandRelease(type)) {
    case R::kNothing:
      return MakeInPlaceCommand(type, target, 0x5A);
    case R::kBlock:
      return MakeRecordCommand(type, target, PlainRecord{3, 1.5, 2.5});
    case R::kStrings:
      return MakeRecordCommand(type, target, TextsRecord{});
    case R::kColor:
      return MakeRecordCommand(type, target, KVCellValueRecord<KV_COLOR>{nullptr, KV_COLOR(7)});
    case R::kFirstWordObject:
      return MakeRecordCommand(type, target,
                               ObjectRecord<R::kFirstWordObject>{1, std::make_unique<Owned>()});
    case R::kSecondWordObject:
      return MakeRecordCommand(type, target,
                               ObjectRecord<R::kSecondWordObject>{2, std::make_unique<Owned>()});
    case R::kPayloadObject:
      return MakeRecordCommand(type, target,
                               ObjectRecord<R::kPayloadObject>{0, std::make_unique<Owned>()});
    case R::kGraphicsHandle:
      return MakeRecordCommand(type, target,
                               ObjectRecord<R::kGraphicsHandle>{0, std::make_unique<Owned>()});
    case R::kOwnedRecords: {
      ListsRecord lists;
      lists.before.push_back(std::make_unique<Owned>());
      lists.after.push_back(std::make_unique<Owned>());
      lists.clone = std::make_unique<CKVDoubleProp>();
      return MakeRecordCommand(type, target, std::move(lists));
    }
    case R::kPayloadThenTarget:
    case R::kTargetThenPayload:
      return std::make_unique<CKVCommand>(type, KVDetachedObject(new RemovedObject(log)),
                                          std::make_unique<KVRecord<TargetRecord>>(log));
  }
  return nullptr;
}

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Owned::alive = 0;
    RemovedObject::alive = 0;
    RemovedObject::clears = 0;
  }
};

TEST_F(CommandTest, EveryTypeFreesWhatItOwnsOnce) {
  RemovedObject model;  // a target the model keeps
  const int modelObjects = RemovedObject::alive;
  for (int32_t type = kCmdFirst; type <= kCmdLast; ++type) {
    std::unique_ptr<CKVCommand> command = MakeCommandOfType(type, &model);
    ASSERT_NE(command, nullptr) << type;
    EXPECT_EQ(command->GetType(), type);
    command.reset();
    EXPECT_EQ(Owned::alive, 0) << type;
    EXPECT_EQ(RemovedObject::alive, modelObjects) << type;
  }
  // The four types that own their target detached it before deleting it.
  EXPECT_EQ(RemovedObject::clears, 4);
}

TEST_F(CommandTest, AReplayHandsOwnedObjectsBackToTheModel) {
  RemovedObject page;
  for (int32_t type = kCmdFirst; type <= kCmdLast; ++type) {
    std::vector<std::unique_ptr<Owned>> model;
    std::vector<KVDetachedObject> modelObjects;
    std::unique_ptr<CKVCommand> command = MakeCommandOfType(type, &page);
    // The replay reads each owned object through the command and puts it into the model ...
    CKVObject* target = CommandOwnsTarget(type) ? command->GetTarget() : nullptr;
    std::vector<Owned*> taken;
    if (auto* record = command->GetRecord<ObjectRecord<R::kFirstWordObject>>()) taken.push_back(record->object.get());
    if (auto* record = command->GetRecord<ObjectRecord<R::kSecondWordObject>>()) taken.push_back(record->object.get());
    if (auto* record = command->GetRecord<ObjectRecord<R::kPayloadObject>>()) taken.push_back(record->object.get());
    if (auto* record = command->GetRecord<ObjectRecord<R::kGraphicsHandle>>()) taken.push_back(record->object.get());
    if (auto* record = command->GetRecord<ListsRecord>()) {
      for (auto& owned : record->before) model.push_back(std::move(owned));
    }
    // ... and the command gives up its claim on them; from here the model owns them.
    command->ReleaseOwned();
    EXPECT_EQ(command->GetTarget(), nullptr);
    if (target != nullptr) modelObjects.emplace_back(target);
    for (Owned* owned : taken) model.emplace_back(owned);
    const int handedBack = static_cast<int>(model.size());
    command.reset();
    EXPECT_EQ(Owned::alive, handedBack) << type;  // the model's objects are still alive
    EXPECT_EQ(RemovedObject::alive, 1 + static_cast<int>(modelObjects.size())) << type;
    model.clear();
    modelObjects.clear();
    EXPECT_EQ(Owned::alive, 0) << type;
  }
}

TEST_F(CommandTest, PageSectionAndArcBlockCommandsHandBackTheObjectTheyOwn) {
  // 6 owns a removed page, 57 a geometry section, 126 and 129 an arc's block of four cells: after
  // the replay put the object back and released it, destroying the command must not free it.
  for (int32_t type : {6, 57, 126, 129}) {
    ASSERT_EQ(GetCommandRelease(type), R::kFirstWordObject);
    auto command = MakeRecordCommand(
        type, nullptr, ObjectRecord<R::kFirstWordObject>{4, std::make_unique<Owned>()});
    Owned* object = command->GetRecord<ObjectRecord<R::kFirstWordObject>>()->object.get();
    command->ReleaseOwned();
    std::unique_ptr<Owned> inModel(object);
    command.reset();
    EXPECT_EQ(Owned::alive, 1);
    inModel.reset();
    EXPECT_EQ(Owned::alive, 0);
  }
}

// The shapes' own records of those types: a section (57, and the last section of 59) and an arc's
// block of cells (126, 129) that undo put back belong to the model, not to the command.
template <class Record, class Object>
void ExpectRecordHandsBack(int32_t type, Record record, Object* object) {
  SCOPED_TRACE(type);
  auto command = MakeRecordCommand(type, nullptr, std::move(record));
  command->ReleaseOwned();
  std::unique_ptr<Object> inModel(object);
  command.reset();  // a record still owning the object would free it here, and the model again
  inModel.reset();
}

TEST(ShapeCommandRecords, SectionAndArcBlockRecordsHandBackWhatUndoPutBack) {
  auto section = std::make_unique<CKVGeometry>();
  CKVGeometry* sectionObject = section.get();
  ExpectRecordHandsBack(kCmdSectionRemoved, KVSectionRemovedRecord{std::move(section), 0}, sectionObject);
  auto last = std::make_unique<CKVGeometry>();
  CKVGeometry* lastObject = last.get();
  ExpectRecordHandsBack(kCmdLastSectionRemoved, KVLastSectionRemovedRecord{std::move(last)}, lastObject);
  for (int32_t type : {126, 129}) {
    auto block = std::make_unique<KVArcCells>();
    KVArcCells* blockObject = block.get();
    ExpectRecordHandsBack(type, KVArcCellsRecord{std::move(block)}, blockObject);
  }
}

TEST_F(CommandTest, RemovedPaintGoesWithItsCommandUnlessHandedBack) {
  auto deleted = MakeCommandOfType(kCmdPaintDeleted, nullptr);
  EXPECT_NE(deleted->GetTarget(), nullptr);
  deleted.reset();
  EXPECT_EQ(RemovedObject::alive, 0);

  // Taken out, or read through the target and then released: either way the model owns it.
  for (bool take : {true, false}) {
    auto replayed = MakeCommandOfType(kCmdPaintDeleted, nullptr);
    CKVObject* target = replayed->GetTarget();
    KVDetachedObject paint = take ? replayed->TakeOwnedTarget() : nullptr;
    EXPECT_EQ(replayed->GetTarget(), target);  // still visible to the replay
    replayed->ReleaseOwned();
    if (!take) paint.reset(target);
    replayed.reset();
    EXPECT_EQ(Owned::alive, 0);  // the payload block went
    EXPECT_EQ(RemovedObject::alive, 1);
    paint.reset();
    EXPECT_EQ(RemovedObject::alive, 0);
  }
}

TEST_F(CommandTest, TypesThatOwnTheirTargetDoSoWhicheverConstructorMadeThem) {
  for (int32_t type : {3, 90, 92, 95}) {
    CKVCommand(type, new RemovedObject, std::make_unique<KVRecord<TargetRecord>>());
    EXPECT_EQ(RemovedObject::alive, 0) << type;
  }
  RemovedObject model;
  CKVCommand(91, &model, {});  // an inserted paint stays the model's
  EXPECT_EQ(RemovedObject::alive, 1);
}

TEST_F(CommandTest, OwnedTargetsGoInTheirTypesOrder) {
  std::vector<std::string> log;
  MakeCommandOfType(kCmdGroupDissolved, nullptr, &log).reset();
  EXPECT_EQ(log, (std::vector<std::string>{"target", "record"}));
  log.clear();
  for (int32_t type : {90, 92, 95}) {
    MakeCommandOfType(type, nullptr, &log).reset();
    EXPECT_EQ(log, (std::vector<std::string>{"record", "target"})) << type;
    log.clear();
  }
}

TEST_F(CommandTest, PayloadsReadBackTyped) {
  CKVDoubleProp cell;
  auto formula = MakeRecordCommand(kCmdCellFormula, nullptr,
                                   KVFormulaRecord{&cell, 12, cell.Clone()});
  ASSERT_NE(formula->GetRecord<KVFormulaRecord>(), nullptr);
  EXPECT_EQ(formula->GetRecord<KVFormulaRecord>()->propertyId, 12);
  EXPECT_EQ(formula->GetRecord<KVTextRecord>(), nullptr);
  EXPECT_EQ(formula->GetValue(), 0u);

  auto color = MakeRecordCommand(kCmdCellColor, nullptr,
                                 KVCellValueRecord<KV_COLOR>{&cell, KV_COLOR(0x10FF0000)});
  EXPECT_EQ(color->GetRecord<KVCellValueRecord<KV_COLOR>>()->value.GetWord(), 0x10FF0000u);

  auto byte = MakeInPlaceCommand(289, nullptr, 3);
  EXPECT_EQ(byte->GetValue(), 3u);
  EXPECT_EQ(byte->GetRecord<PlainRecord>(), nullptr);

  CKVCommand empty(kCmdPageRemoved, nullptr);  // no payload: nothing to release
  EXPECT_TRUE(std::holds_alternative<std::monostate>(empty.GetPayload()));
}

TEST(CommandReleaseRules, KeepTheirTypeNumbers) {
  EXPECT_EQ(GetCommandRelease(198), R::kOwnedRecords);
  EXPECT_EQ(GetCommandRelease(268), R::kColor);
  EXPECT_EQ(GetCommandRelease(289), R::kNothing);
  EXPECT_EQ(GetCommandRelease(277), R::kBlock);
  EXPECT_EQ(GetCommandRelease(278), R::kNothing);
  EXPECT_EQ(GetCommandRelease(39), R::kGraphicsHandle);
  EXPECT_EQ(GetCommandRelease(248), R::kPayloadObject);
  EXPECT_EQ(GetCommandRelease(2), R::kNothing);
  EXPECT_EQ(GetCommandRelease(293), R::kNothing);
  for (int32_t type : {3, 90, 92, 95}) EXPECT_TRUE(CommandOwnsTarget(type));
  EXPECT_FALSE(CommandOwnsTarget(91));
}

TEST(CommandHistory, RecordsOnlyIntoAnOpenGroup) {
  CKVCommandHistory history;
  history.AddCommand(MakeInPlaceCommand(215, nullptr, 1));
  EXPECT_FALSE(history.IsRecording());
  EXPECT_EQ(history.GetPosition(), -1);
  history.BeginGroup();
  history.AddCommand(MakeInPlaceCommand(215, nullptr, 1));
  EXPECT_EQ(history.GetRecordingGroup()->size(), 1u);
  EXPECT_TRUE(history.EndGroup());
  EXPECT_EQ(history.GetPosition(), 0);
  history.BeginGroup();
  EXPECT_FALSE(history.EndGroup());  // an empty group is no step
  EXPECT_EQ(history.GetSteps().size(), 1u);
  history.Clear();
  EXPECT_EQ(history.GetPosition(), -1);
  EXPECT_TRUE(history.GetSteps().empty());
}

}  // namespace
