/*
 * Runs one set of insert, delete and replay checks over a paint's four user-row lists: controls,
 * variables, actions and custom properties. RowListKinds wraps each list's methods in a common set
 * of functions, so a failure names the list through kind.name. The undo checks follow a command
 * from the recording group through ReplayCommand into a second history and back. Two further tests
 * cover what is special to actions and controls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_commands.h"
#include "tests/model/cells/recorded_commands.h"

namespace {

// A 100 x 50 paint whose local frame starts at the world origin.
struct RowListPaint {
  RowListPaint() : paint(nullptr, 1, {50, 25}, 100, 50) {}
  ~RowListPaint() { paint.Clear(false); }
  CKVPaint paint;
};

// One of the four user-row lists, driven through the paint's operations.
struct RowListKind {
  const char* name;
  // Returns the index the new row ended up at, which can differ from the one asked for.
  std::function<int32_t(CKVPaint&, CKVCommandHistory*, int32_t)> add;
  std::function<bool(CKVPaint&, CKVCommandHistory*, int32_t)> remove;
  // An untyped address, because the four lists hold different row types. The tests use it only to
  // tell whether a row is still the same object.
  std::function<const void*(CKVPaint&, int32_t)> row;
  std::function<int32_t(CKVPaint&)> count;
  int32_t insertedType;
  int32_t deletedType;
};

// A new list joins both shared tests by adding an entry here. Only controls need a position when
// added, so their wrapper passes the world origin; the others take just a history and an index.
std::vector<RowListKind> RowListKinds() {
  return {
      {"controls", [](CKVPaint& p, CKVCommandHistory* h, int32_t i) { return p.AddControlRowAt(h, {0, 0}, i); },
       [](CKVPaint& p, CKVCommandHistory* h, int32_t i) { return p.DeleteControlRow(h, i); },
       [](CKVPaint& p, int32_t i) -> const void* { return p.GetControl(i); },
       [](CKVPaint& p) { return p.GetControlCount(); }, kCmdControlInserted, kCmdControlDeleted},
      {"variables", [](CKVPaint& p, CKVCommandHistory* h, int32_t i) { return p.AddVariableRow(h, i); },
       [](CKVPaint& p, CKVCommandHistory* h, int32_t i) { return p.DeleteVariableRow(h, i); },
       [](CKVPaint& p, int32_t i) -> const void* { return p.GetVariable(i); },
       [](CKVPaint& p) { return p.GetVariableCount(); }, kCmdVariableInserted, kCmdVariableDeleted},
      {"actions", [](CKVPaint& p, CKVCommandHistory* h, int32_t i) { return p.AddActionRow(h, i); },
       [](CKVPaint& p, CKVCommandHistory* h, int32_t i) { return p.DeleteActionRow(h, i); },
       [](CKVPaint& p, int32_t i) -> const void* { return p.GetAction(i); },
       [](CKVPaint& p) { return p.GetActionCount(); }, kCmdActionInserted, kCmdActionDeleted},
      {"custom properties",
       [](CKVPaint& p, CKVCommandHistory* h, int32_t i) { return p.AddCustomPropRow(h, i); },
       [](CKVPaint& p, CKVCommandHistory* h, int32_t i) { return p.DeleteCustomPropRow(h, i); },
       [](CKVPaint& p, int32_t i) -> const void* { return p.GetCustomProp(i); },
       [](CKVPaint& p) { return p.GetCustomPropCount(); }, kCmdCustomPropInserted,
       kCmdCustomPropDeleted},
  };
}

}  // namespace

// An index of -1 or one beyond the count appends, and any other inserts in front of the row
// already there. The four calls ask for -1, 1, 0 and 99 and land at 0, 1, 0 and 3.
TEST(PaintRowLists, InsertPositionsAndTheirUndoRecords) {
  for (const RowListKind& kind : RowListKinds()) {
    RowListPaint f;
    CKVCommandHistory history;
    history.BeginGroup();
    EXPECT_EQ(kind.add(f.paint, &history, -1), 0) << kind.name;
    EXPECT_EQ(kind.add(f.paint, &history, 1), 1) << kind.name;  // index equal to the count
    const void* last = kind.row(f.paint, 1);
    EXPECT_EQ(kind.add(f.paint, &history, 0), 0) << kind.name;
    EXPECT_EQ(kind.add(f.paint, &history, 99), 3) << kind.name;
    EXPECT_EQ(kind.row(f.paint, 2), last) << kind.name;  // moved up by the insertion before it
    const CKVCommandHistory::Group& group = *history.GetRecordingGroup();
    std::vector<uint32_t> indexes;
    for (const auto& command : group) {
      // Other command types in the group are passed over, so only the insertions are compared.
      // Each holds the index actually used, as undo needs, so 99 is stored as 3.
      if (command->GetType() == kind.insertedType) indexes.push_back(command->GetValue());
    }
    EXPECT_EQ(indexes, (std::vector<uint32_t>{0, 1, 0, 3})) << kind.name;
  }
}

TEST(PaintRowLists, DeleteKeepsTheRowForUndoAndReplayPutsItBack) {
  for (const RowListKind& kind : RowListKinds()) {
    RowListPaint f;
    for (int i = 0; i < 3; ++i) kind.add(f.paint, nullptr, -1);
    const void* middle = kind.row(f.paint, 1);
    CKVCommandHistory history;
    history.BeginGroup();
    // With three rows, 3 is one past the end. Unlike insertion, deletion does not read -1 as the
    // last row: both are refused, change nothing and record nothing.
    EXPECT_FALSE(kind.remove(f.paint, &history, 3)) << kind.name;
    EXPECT_FALSE(kind.remove(f.paint, &history, -1)) << kind.name;
    EXPECT_EQ(kind.count(f.paint), 3) << kind.name;
    EXPECT_TRUE(RecordedTypes(history).empty()) << kind.name;

    ASSERT_TRUE(kind.remove(f.paint, &history, 1)) << kind.name;
    EXPECT_EQ(kind.count(f.paint), 2) << kind.name;
    const CKVCommandHistory::Group& group = *history.GetRecordingGroup();
    ASSERT_EQ(group.size(), 1u) << kind.name;
    EXPECT_EQ(group[0]->GetType(), kind.deletedType) << kind.name;

    // The inverse command goes into a history of its own, so the group being replayed keeps its
    // single record while it is read.
    CKVCommandHistory redo;
    redo.BeginGroup();
    ASSERT_TRUE(f.paint.ReplayCommand(*group[0], &redo)) << kind.name;
    // The same address means the deleted row itself returned, with its cells, and not a fresh
    // copy. The row therefore has to stay alive in the command between deletion and replay.
    EXPECT_EQ(kind.row(f.paint, 1), middle) << kind.name;
    // The way back is the insertion at the same index, and replaying it removes the row again.
    const CKVCommandHistory::Group& back = *redo.GetRecordingGroup();
    ASSERT_EQ(back.size(), 1u) << kind.name;
    EXPECT_EQ(back[0]->GetType(), kind.insertedType) << kind.name;
    EXPECT_EQ(back[0]->GetValue(), 1u) << kind.name;
    // Without a history the replay still removes the row but records no way back.
    ASSERT_TRUE(f.paint.ReplayCommand(*back[0], nullptr)) << kind.name;
    EXPECT_EQ(kind.count(f.paint), 2) << kind.name;
  }
}

// Value 9 depends on the action list, so it falls back to 0 when the only action goes. Value 4 has
// nothing to do with the list and must survive.
TEST(PaintRowLists, DeletingAnActionStopsADoubleClickThatRunsOne) {
  struct DblClickCase {
    uint8_t before;
    uint8_t after;
  };
  for (const DblClickCase& c : {DblClickCase{9, 0}, DblClickCase{4, 4}}) {
    RowListPaint f;
    f.paint.AddActionRow(nullptr, -1);
    f.paint.SetActionDblClick(nullptr, 1);
    f.paint.SetDblClickAction(nullptr, c.before);
    EXPECT_TRUE(f.paint.DeleteActionRow(nullptr, 0));
    EXPECT_EQ(f.paint.GetDblClickCell().GetValue(), c.after) << int(c.before);
  }
}

TEST(PaintRowLists, ControlRowAtAWorldPoint) {
  RowListPaint f;
  // The angle is set before the world point is computed, so that LocalToWorldPoint and
  // AddControlRowAt use the same turned frame. Converting back must give (30, 10), within the
  // rounding of the rotation.
  f.paint.GetAngleCell().SetDouble(KV_PI / 2);
  const KV_DPOINT world = f.paint.LocalToWorldPoint({30, 10});
  ASSERT_EQ(f.paint.AddControlRowAt(nullptr, world, -1), 0);
  const CKVControlRow& row = *f.paint.GetControl(0);
  EXPECT_NEAR(row.x.GetDouble(), 30, 1e-9);
  EXPECT_NEAR(row.y.GetDouble(), 10, 1e-9);
  // The second pair of cells starts at the same place as x and y.
  EXPECT_NEAR(row.xDyn.GetDouble(), 30, 1e-9);
  EXPECT_NEAR(row.yDyn.GetDouble(), 10, 1e-9);
}
