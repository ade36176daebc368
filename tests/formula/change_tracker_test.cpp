#include "model/cells/objects/change_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "fake_model.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/pointer_slab.h"

namespace {

class ChangeTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormulaEngine(); }

  CKVChangeTracker& Tracker() { return *document.GetChangeTracker(); }

  FakeDocument document;
  FakeShape a{&document, 1};
  FakeShape b{&document, 2};
};

TEST_F(ChangeTrackerTest, CommitRecalculatesDependantsAndTellsEachOwnerOnce) {
  b.width.SetDouble(3.0);
  ASSERT_TRUE(SetCellFormula(a, a.width, u"ShapeID2.Width*2"));
  ASSERT_TRUE(SetCellFormula(a, a.height, u"Width+ShapeID2.Width"));
  Recalc(a.width);
  Recalc(a.height);

  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  EXPECT_TRUE(b.SetDoubleValue(&b.width, kPropWidth, 5.0, nullptr, 0));
  EXPECT_FALSE(a.width.IsEvaluated());
  EXPECT_FALSE(a.height.IsEvaluated());
  CommitChangeScope(scope);

  EXPECT_EQ(a.width.GetDouble(), 10.0);
  EXPECT_EQ(a.height.GetDouble(), 15.0);
  ASSERT_EQ(document.committedOwners.size(), 2u);
  EXPECT_EQ(document.committedOwners[0], &b);  // in the order first changed
  EXPECT_EQ(document.committedOwners[1], &a);
  EXPECT_EQ(a.GetChangeMark(), 0u);
  EXPECT_EQ(b.GetChangeMark(), 0u);
  ASSERT_EQ(document.committedLists.size(), 1u);
  EXPECT_EQ(document.committedLists[0][0], &b);
  EXPECT_TRUE(document.modified);
  EXPECT_EQ(document.viewUpdates, 1);
  EXPECT_FALSE(Tracker().IsScopeOpen());
}

TEST_F(ChangeTrackerTest, MutualReferencesEndWithoutLooping) {
  a.gpinX.SetDouble(10.0);
  a.gpinY.SetDouble(20.0);
  ASSERT_TRUE(SetCellFormula(a, a.gpinX, u"GPinY+1"));
  ASSERT_TRUE(SetCellFormula(a, a.gpinY, u"GPinX+1"));
  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  a.QueueRecalc(&a.gpinX);
  EXPECT_EQ(Tracker().GetPending().size(), 2u);
  CommitChangeScope(scope);
  // GPinX's evaluation recalculated GPinY first, from GPinX's previous value.
  EXPECT_EQ(a.gpinY.GetDouble(), 11.0);
  EXPECT_EQ(a.gpinX.GetDouble(), 12.0);
}

// A cell whose every recalculation asks for another pass.
class RequeueingCell : public CKVDoubleProp {
 public:
  void Recalculate() override {
    ++recalculations;
    CKVDoubleProp::Recalculate();
    MarkStale();
    tracker->AddPending(&plain, owner);
  }
  int recalculations = 0;
  CKVChangeTracker* tracker = nullptr;
  CKVSIOwner* owner = nullptr;
  CKVDoubleProp plain;
};

TEST_F(ChangeTrackerTest, RecalculationStopsAfterItsPassLimit) {
  RequeueingCell cell;
  cell.tracker = &Tracker();
  cell.owner = &a;
  std::u16string text = u"Width+1";
  ASSERT_TRUE(CompileFormula(&text, &cell, &a, 0, false));
  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  Tracker().QueueRecalc(&cell, &a);
  CommitChangeScope(scope);
  EXPECT_EQ(cell.recalculations, CKVChangeTracker::kMaxRecalcPasses);
  EXPECT_FALSE(cell.IsEvaluated());  // left stale, for the next read
}

TEST_F(ChangeTrackerTest, NestedAndDisabledScopes) {
  CKVCommandHistory& history = document.GetHistory();
  auto addStep = [&history] {
    history.BeginGroup();
    history.AddCommand(MakeInPlaceCommand(kCmdLayerVisible, nullptr, 1));
    history.EndGroup();
  };

  addStep();
  CKVChangeScope outer, inner;
  BeginChangeScope(outer, &document);
  EXPECT_TRUE(history.GetSteps().empty());
  addStep();
  BeginChangeScope(inner, &document);
  EXPECT_TRUE(inner.nested);
  EXPECT_TRUE(history.GetSteps().empty());  // a nested scope empties the history too
  CommitChangeScope(inner);
  EXPECT_TRUE(Tracker().IsScopeOpen());  // only the outermost commit flushes
  CommitChangeScope(outer);
  EXPECT_FALSE(Tracker().IsScopeOpen());

  addStep();
  ChangeScopesEnabled() = false;
  CKVChangeScope inert;
  BeginChangeScope(inert, &document);
  EXPECT_EQ(history.GetSteps().size(), 1u);
  EXPECT_FALSE(Tracker().IsScopeOpen());
  CommitChangeScope(inert);
  EXPECT_EQ(document.viewUpdates, 1);
  ChangeScopesEnabled() = true;
}

TEST_F(ChangeTrackerTest, ACommitTooManyLeavesTheNextScopeOpen) {
  ASSERT_TRUE(SetCellFormula(a, a.width, u"ShapeID2.Width*2"));
  Recalc(a.width);
  // Two commits in one scope, as a flush inside an open action would make them.
  Tracker().Clear();
  Tracker().CommitFlush();
  Tracker().CommitFlush();
  EXPECT_FALSE(Tracker().IsScopeOpen());

  // The next scope notes its changes and recalculates what reads them.
  Tracker().Clear();
  EXPECT_TRUE(Tracker().IsScopeOpen());
  EXPECT_TRUE(b.SetDoubleValue(&b.width, kPropWidth, 4.0, nullptr, 0));
  EXPECT_FALSE(a.width.IsEvaluated());
  Tracker().CommitFlush();
  EXPECT_EQ(a.width.GetDouble(), 8.0);
  EXPECT_FALSE(Tracker().IsScopeOpen());
}

TEST_F(ChangeTrackerTest, RemovingTheLastReaderDropsTheEntry) {
  ASSERT_TRUE(SetCellFormula(a, a.width, u"Height*2"));
  ASSERT_TRUE(SetCellFormula(a, a.angle, u"Height+1"));
  ASSERT_NE(Tracker().FindEntry(&a.height), nullptr);
  a.RemoveFormulaRecorded(nullptr, &a.width, kPropWidth);
  EXPECT_TRUE(a.height.IsReferenced());
  a.RemoveFormulaRecorded(nullptr, &a.angle, kPropAngle);
  EXPECT_EQ(Tracker().FindEntry(&a.height), nullptr);
  EXPECT_FALSE(a.height.IsReferenced());
}

TEST_F(ChangeTrackerTest, ForgettingAnOwnerRemovesTheFormulasThatReadIt) {
  ASSERT_TRUE(SetCellFormula(a, a.width, u"ShapeID2.Height*2"));
  document.GetHistory().BeginGroup();
  b.OnDelete(&document.GetHistory());
  EXPECT_FALSE(a.width.HasFormula());
  EXPECT_EQ(Tracker().FindEntry(&b.height), nullptr);
  ASSERT_EQ(document.GetHistory().GetRecordingGroup()->size(), 1u);
  EXPECT_EQ((*document.GetHistory().GetRecordingGroup())[0]->GetType(), kCmdCellFormula);
}

// The tracker keeps each owner's cells apart; an owner forgotten in the middle of a scope must
// leave nothing behind for a new owner at the same address.
TEST_F(ChangeTrackerTest, AnOwnerAtTheAddressOfAForgottenOneStartsAfresh) {
  std::optional<FakeShape> c;
  c.emplace(&document, 3);
  const CKVSIOwner* oldAddress = &*c;
  ASSERT_TRUE(SetCellFormula(a, a.width, u"ShapeID3.Height*2"));
  ASSERT_TRUE(SetCellFormula(*c, c->width, u"ShapeID2.Height+1"));
  ASSERT_TRUE(SetCellFormula(*c, c->angle, u"Width*3"));

  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  EXPECT_TRUE(b.SetDoubleValue(&b.height, kPropHeight, 4.0, nullptr, 0));
  EXPECT_EQ(Tracker().GetPending().size(), 2u);
  c->OnDelete(nullptr);
  EXPECT_FALSE(a.width.HasFormula());
  EXPECT_TRUE(Tracker().GetPending().empty());
  EXPECT_EQ(Tracker().GetEntryCount(), 0u);

  c.reset();
  c.emplace(&document, 3);
  ASSERT_EQ(&*c, oldAddress);
  ASSERT_TRUE(SetCellFormula(*c, c->width, u"ShapeID2.Height*10"));
  c->QueueRecalc(&c->width);
  ASSERT_EQ(Tracker().GetPending().size(), 1u);
  CommitChangeScope(scope);
  EXPECT_EQ(c->width.GetDouble(), 40.0);
  // The forgotten owner is not told; the new one is told once, as the last one changed.
  EXPECT_EQ(document.committedOwners, (std::vector<CKVSIOwner*>{&b, &a, &*c}));
  ASSERT_EQ(document.committedLists.size(), 1u);
  // The document follows: the commit notes its event cells.
  EXPECT_EQ(document.committedLists[0], (std::vector<CKVSIOwner*>{&b, &a, &*c, &document}));

  // Forgetting the new owner takes exactly what it registered.
  ASSERT_TRUE(SetCellFormula(a, a.height, u"ShapeID3.Width+1"));
  EXPECT_EQ(Tracker().GetEntryCount(), 2u);  // b's Height and the new owner's Width
  c->OnDelete(nullptr);
  EXPECT_FALSE(a.height.HasFormula());
  EXPECT_EQ(Tracker().GetEntryCount(), 0u);
  EXPECT_FALSE(b.height.IsReferenced());
}

// Geometry rows 1..n of one section, each reading the row before it.
class LongChainTest : public ChangeTrackerTest {
 protected:
  static constexpr int kRows = 10000;

  void BuildChain() {
    a.AddGeometry(1, kRows);
    for (int row = 1; row < kRows; ++row) {
      std::u16string text = u"Geometry1.X";
      for (char c : std::to_string(row)) text += static_cast<char16_t>(c);
      text += u"+1";
      ASSERT_TRUE(a.SetFormula(nullptr, &Cell(row), kPropGeometryX, &text, true));
    }
  }

  CKVDoubleProp& Cell(int row) { return a.geometry[0][row]->x; }
};

TEST_F(LongChainTest, ACommitRecalculatesTheWholeChain) {
  BuildChain();
  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  a.SetDoubleValue(&Cell(0), kPropGeometryX, 5.0, nullptr, 0);
  EXPECT_EQ(Tracker().GetPending().size(), static_cast<size_t>(kRows - 1));
  CommitChangeScope(scope);
  EXPECT_EQ(Cell(kRows - 1).GetDouble(), 5.0 + kRows - 1);
}

TEST_F(LongChainTest, ReadingTheEndOfAStaleChainPullsItWhole) {
  BuildChain();
  Cell(0).SetDouble(2.0);
  for (int row = 1; row < kRows; ++row) Cell(row).MarkStale();
  Cell(kRows - 1).Recalculate();
  EXPECT_EQ(Cell(kRows - 1).GetDouble(), 2.0 + kRows - 1);
  for (int row = 1; row < kRows; ++row) ASSERT_TRUE(Cell(row).IsEvaluated()) << row;
}

}  // namespace

namespace {

// Registrations and removals in any order; reads must always see address order, each cell once.
TEST(DependantList, KeepsAddressOrderUnderChurn) {
  constexpr int kCells = 3000;
  auto cells = std::make_unique<CKVDoubleProp[]>(kCells);
  FakeShape even(nullptr, 0), odd(nullptr, 0);
  auto ownerOf = [&](int i) -> CKVSIOwner* { return i % 2 == 0 ? &even : &odd; };
  KVDependantList list;
  std::map<const CKVProperty*, const CKVSIOwner*> reference;  // address order
  auto expectSame = [&] {
    const std::vector<KVCellAndOwner>& items = list.Items();
    ASSERT_EQ(items.size(), reference.size());
    size_t i = 0;
    for (const auto& [cell, owner] : reference) {
      ASSERT_EQ(items[i].cell, cell);
      ASSERT_EQ(items[i].owner, owner);
      ++i;
    }
  };
  uint32_t state = 777;
  auto next = [&state](uint32_t range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % range);
  };
  for (int round = 0; round < 60000; ++round) {
    int i = next(kCells);
    CKVProperty* cell = &cells[i];
    switch (next(8)) {
      case 0: case 1: case 2: case 3: {  // registrations outnumber removals, duplicates included
        bool fresh = reference.emplace(cell, ownerOf(i)).second;
        bool inserted = list.Insert({cell, ownerOf(i)});
        if (fresh) {
          ASSERT_TRUE(inserted);
        }
        break;
      }
      case 4: case 5: case 6:
        ASSERT_EQ(list.Erase(cell), reference.erase(cell) == 1);
        break;
      default:
        if (next(50) == 0) expectSame();
        ASSERT_EQ(list.Empty(), reference.empty());
    }
  }
  expectSame();
  EXPECT_FALSE(list.Insert({&cells[0], nullptr}));

  for (const auto& [cell, owner] : reference) EXPECT_TRUE(list.Erase(cell));
  EXPECT_TRUE(list.Empty());
}

// Cells queued, taken out one by one or by owner, and the list read whole or walked by position:
// it must always agree with a plain list in queue order. Owners interleave, so their runs part.
// Cells keep their positions across clears and removals; with a low limit, positions past it
// are kept outside the cells.
class PendingListChurn : public ::testing::TestWithParam<size_t> {};

TEST_P(PendingListChurn, KeepsQueueOrder) {
  constexpr int kCells = 500;
  auto cells = std::make_unique<CKVDoubleProp[]>(kCells);
  FakeShape owners[4] = {{nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}};
  KVPendingList list(GetParam());
  std::vector<KVCellAndOwner> reference;
  auto expectSame = [&] {
    std::vector<KVCellAndOwner> walked;
    for (size_t i = 0; i < list.SlotCount(); ++i) {
      if (list.Slot(i).cell != nullptr) walked.push_back(list.Slot(i));
    }
    const std::vector<KVCellAndOwner>& items = list.Items();
    ASSERT_EQ(items.size(), reference.size());
    ASSERT_EQ(walked.size(), reference.size());
    for (size_t i = 0; i < reference.size(); ++i) {
      ASSERT_EQ(items[i].cell, reference[i].cell);
      ASSERT_EQ(items[i].owner, reference[i].owner);
      ASSERT_EQ(walked[i].cell, reference[i].cell);
    }
  };
  uint32_t state = 4242;
  auto next = [&state](uint32_t range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % range);
  };
  CKVSIOwner* queueing = &owners[0];
  for (int round = 0; round < 40000; ++round) {
    CKVProperty* cell = &cells[next(kCells)];
    CKVSIOwner* owner = &owners[next(4)];
    // Mostly several cells of one owner in a row, as queueing a shape's cells does.
    if (next(4) == 0) queueing = owner;
    auto listed = std::find_if(reference.begin(), reference.end(),
                               [cell](const KVCellAndOwner& p) { return p.cell == cell; });
    switch (next(20)) {
      case 0:  // an owner leaves
        list.RemoveOwner(owner);
        std::erase_if(reference, [owner](const KVCellAndOwner& p) { return p.owner == owner; });
        break;
      case 1: case 2: case 3: case 4: case 5:
        list.Remove(cell);
        if (listed != reference.end()) reference.erase(listed);
        break;
      case 6:
        if (next(40) == 0) {
          list.Clear();
          reference.clear();
        }
        expectSame();
        break;
      default:
        ASSERT_EQ(list.Contains(cell), listed != reference.end());
        if (listed == reference.end()) {
          list.Append(cell, queueing);
          reference.push_back({cell, queueing});
        }
    }
    ASSERT_EQ(list.Size(), reference.size());
  }
  expectSame();
}

INSTANTIATE_TEST_SUITE_P(CellSlotLimits, PendingListChurn,
                         ::testing::Values(KVPendingList::kCellSlotCount, size_t{16}));

// Owners noted, taken out and read whole or by position: the list must agree with a plain list
// in the order first noted. Owners keep their places across clears and removals; with a low
// limit, places past it are kept outside the owners.
class ChangedOwnerListChurn : public ::testing::TestWithParam<size_t> {};

TEST_P(ChangedOwnerListChurn, KeepsFirstNotedOrder) {
  constexpr int kOwners = 12;
  std::vector<std::unique_ptr<FakeShape>> owners;
  for (int i = 0; i < kOwners; ++i) owners.push_back(std::make_unique<FakeShape>(nullptr, 0));
  KVChangedOwnerList list(GetParam());
  std::vector<CKVSIOwner*> reference;
  uint32_t state = 777;
  auto next = [&state](uint32_t range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % range);
  };
  for (int round = 0; round < 20000; ++round) {
    CKVSIOwner* owner = owners[static_cast<size_t>(next(kOwners))].get();
    auto listed = std::find(reference.begin(), reference.end(), owner);
    switch (next(10)) {
      case 0: case 1:
        list.Remove(owner);
        if (listed != reference.end()) reference.erase(listed);
        break;
      case 2: {
        if (next(8) == 0) {
          list.Clear();
          reference.clear();
        }
        std::vector<CKVSIOwner*> walked;
        for (size_t i = 0; i < list.SlotCount(); ++i) {
          if (list.Slot(i) != nullptr) walked.push_back(list.Slot(i));
        }
        ASSERT_EQ(walked, reference);
        ASSERT_EQ(list.Items(), reference);
        break;
      }
      default:
        ASSERT_EQ(list.Insert(owner), listed == reference.end());
        if (listed == reference.end()) reference.push_back(owner);
    }
    ASSERT_EQ(list.Empty(), reference.empty());
  }
  EXPECT_FALSE(list.Insert(nullptr));
}

INSTANTIATE_TEST_SUITE_P(OwnerPlaceLimits, ChangedOwnerListChurn,
                         ::testing::Values(size_t{CKVSIOwner::kNoListPlace}, size_t{4}));

// Both widths of value: the 12-byte slots of record numbers read their address in two halves.
template <class Index>
class PointerIndexChurn : public ::testing::Test {};
using PointerIndexWidths = ::testing::Types<KVPointerIndex, KVPointerNumberIndex>;
TYPED_TEST_SUITE(PointerIndexChurn, PointerIndexWidths);

TYPED_TEST(PointerIndexChurn, AgreesWithAStandardMap) {
  using Value = std::remove_cv_t<std::remove_pointer_t<decltype(TypeParam().Find(nullptr))>>;
  TypeParam index;
  std::unordered_map<const void*, size_t> reference;
  std::vector<char> storage(4096);
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % 4096;
  };
  for (int round = 0; round < 20000; ++round) {
    const void* key = &storage[next()];
    switch (next() % 3) {
      case 0:
        index.Set(key, static_cast<Value>(round));
        reference[key] = static_cast<size_t>(round);
        break;
      case 1:
        EXPECT_EQ(index.Erase(key), reference.erase(key) == 1);
        break;
      default: {
        const Value* found = index.Find(key);
        auto it = reference.find(key);
        ASSERT_EQ(found != nullptr, it != reference.end());
        if (found != nullptr) {
          EXPECT_EQ(*found, it->second);
        }
      }
    }
    ASSERT_EQ(index.Size(), reference.size());
  }
  for (const auto& [key, value] : reference) {
    ASSERT_NE(index.Find(key), nullptr);
    EXPECT_EQ(*index.Find(key), value);
  }
  // The table kept for the next scope is empty; so is a large one given back for a small scope.
  for (int pass = 0; pass < 2; ++pass) {
    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    for (const auto& [key, value] : reference) ASSERT_EQ(index.Find(key), nullptr);
    index.Set(&storage[0], 7);
    ASSERT_NE(index.Find(&storage[0]), nullptr);
    EXPECT_EQ(*index.Find(&storage[0]), 7u);
  }
}

}  // namespace

namespace {

class StyleFormulaTest : public ChangeTrackerTest {
 protected:
  void SetUp() override {
    ChangeTrackerTest::SetUp();
    document.styles[u"Box"][212] = &boxLineColor;   // line colour
    document.styles[u"Box"][245] = &boxFillAlpha;   // fill alpha
    document.styles[u"Other"][212] = &otherLineColor;
    ASSERT_TRUE(SetCellFormula(a, a.lineColor, u"_STYLED_LINECOLOR(\"Box\")"));
    ASSERT_TRUE(SetCellFormula(a, a.connectTypeBegin, u"_STYLED_FILLALPHA(\"Box\")"));
    ASSERT_TRUE(SetCellFormula(b, b.lineColor, u"_STYLED_LINECOLOR(\"Other\")"));
  }

  CKVColorProp boxLineColor, otherLineColor;
  CKVByteProp boxFillAlpha;
};

TEST_F(StyleFormulaTest, RenamingRewritesTheNameInEveryStyledFunction) {
  // The document now knows the style by its new name; "box" differs only in letter case.
  document.styles[u"Frame"] = document.styles[u"Box"];
  document.styles.erase(u"Box");
  document.styles[u"box"][212] = &otherLineColor;
  Tracker().RenameStyleInFormulas(u"Frame", u"Box");
  EXPECT_EQ(FormulaText(a, a.lineColor), u"_STYLED_LINECOLOR(\"Frame\")");
  EXPECT_EQ(FormulaText(a, a.connectTypeBegin), u"_STYLED_FILLALPHA(\"Frame\")");
  EXPECT_EQ(FormulaText(b, b.lineColor), u"_STYLED_LINECOLOR(\"Other\")");
}

TEST_F(StyleFormulaTest, DroppingAStyleRemovesTheFormulasThatReadIt) {
  document.GetHistory().BeginGroup();
  Tracker().DropStyleCells(u"Box", &document.GetHistory());
  EXPECT_FALSE(a.lineColor.HasFormula());
  EXPECT_FALSE(a.connectTypeBegin.HasFormula());
  EXPECT_TRUE(b.lineColor.HasFormula());
  EXPECT_EQ(document.GetHistory().GetRecordingGroup()->size(), 2u);
  EXPECT_FALSE(boxLineColor.IsReferenced());
}

// The tracker keeps records linked to one another by address: a record must stay where it is
// while others are made and erased around it, a place given up must come back as a fresh
// record, and the null address is a key like any other.
TEST(PointerSlab, AgreesWithAStandardMapAndKeepsRecordsInPlace) {
  struct SlabRecord {
    int value = 0;
    std::vector<int> list;
  };
  KVPointerSlab<SlabRecord> slab;
  std::unordered_map<const void*, std::pair<SlabRecord*, int>> reference;
  std::vector<char> storage(2048);
  uint32_t state = 777;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % 2048;
  };
  for (int round = 0; round < 20000; ++round) {
    const size_t at = next();
    const void* key = at == 0 ? nullptr : &storage[at];
    switch (next() % 3) {
      case 0: {
        auto [record, made] = slab.FindOrMake(key);
        ASSERT_EQ(made, reference.count(key) == 0);
        if (made) {
          ASSERT_EQ(record->value, 0);
          ASSERT_TRUE(record->list.empty());
          record->value = round + 1;
          record->list.assign(3, round);
          reference[key] = {record, round + 1};
        } else {
          ASSERT_EQ(record, reference[key].first);
        }
        break;
      }
      case 1:
        EXPECT_EQ(slab.Erase(key), reference.erase(key) == 1);
        break;
      default: {
        SlabRecord* found = slab.Find(key);
        auto it = reference.find(key);
        ASSERT_EQ(found != nullptr, it != reference.end());
        if (found != nullptr) {
          EXPECT_EQ(found, it->second.first);
          EXPECT_EQ(found->value, it->second.second);
        }
      }
    }
    ASSERT_EQ(slab.Size(), reference.size());
  }
  const KVPointerSlab<SlabRecord>& view = slab;
  for (const auto& [key, record] : reference) {
    ASSERT_EQ(view.Find(key), record.first);
    EXPECT_EQ(record.first->value, record.second);
    EXPECT_EQ(record.first->list, std::vector<int>(3, record.second - 1));
  }
}

}  // namespace
