/*
 * Exercises pages and groups as ordered lists of paints: inserting, removing, z-order moves with
 * undo, sub-ids, and lookups through nested containers. The fixture puts five shapes on a page
 * owned by the document and keeps plain pointers to them, so tests can name a shape by its letter
 * wherever it has moved. Removal hands ownership to the caller, and the object then no longer
 * answers for its old page or document. Moves are recorded in the history's open group, from which
 * the tests fetch the last command to undo and redo it. The later tests cover how ids are
 * released, renewed and kept unique among live objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Counts two notifications. Redraws are only counted, while unregistering is also passed on to the
// base, so that objects leaving really stop being found by id.
class ChangeCountingDocument : public CKVDocument {
 public:
  void OnObjectChanged(CKVObject*) override { ++redraws; }
  void UnregisterObject(CKVCommonObj* object) override {
    ++unregistered;
    CKVDocument::UnregisterObject(object);
  }
  int redraws = 0;
  int unregistered = 0;
};

// A page of the document with five shapes named A to E, bottom first.
class MasterGroupTest : public ::testing::Test {
 protected:
  // The document owns the page, so the plain pointer is fetched after appending. The history group
  // must be open before any move, because LastCommand looks into the recording group.
  void SetUp() override {
    document.AppendPage(std::make_unique<CKVPage>());
    page = document.GetPageAt(0);
    FillPage();
    history.BeginGroup();
  }

  // Empties the page and puts A to E back.
  void FillPage() {
    // Destroys the shapes, after which the pointers in the list are dead; it is cleared and
    // refilled right away.
    page->DestroyChildren(true);
    shapes.clear();
    for (char16_t name = u'A'; name <= u'E'; ++name) {
      auto shape = std::make_unique<CKVShape>(page);
      shape->SetId(document.NewObjectId());
      shape->GetNameCell().SetText(std::u16string(1, name));
      // The pointer has to be taken before the move below gives the shape to the page.
      shapes.push_back(shape.get());
      page->AppendPaint(std::move(shape));
    }
  }

  // Reads the first letter of each name, bottom first. A shape without a name adds a null
  // character, so the length still equals the number of paints.
  std::string Order() const {
    std::string order;
    for (const auto& paint : page->Children()) order += char(paint->GetNameCell().GetText()[0]);
    return order;
  }
  // Goes by the fixture's list, not by the page, so it also gives a shape that was taken off the
  // page, as long as that shape is alive.
  CKVPaint* P(char name) const { return shapes[name - 'A']; }
  CKVCommand* LastCommand() const {
    const auto* group = history.GetRecordingGroup();
    return group->empty() ? nullptr : (*group)[group->size() - 1].get();
  }

  ChangeCountingDocument document;
  CKVPage* page = nullptr;
  std::vector<CKVPaint*> shapes;
  CKVCommandHistory history;
};

TEST_F(MasterGroupTest, InsertionOutOfRangeAppendsAndNeighboursFollowTheList) {
  page->InsertPaintAt(-1, std::make_unique<CKVShape>(page));
  page->InsertPaintAt(page->GetPaintCount() + 5, std::make_unique<CKVShape>(page));
  EXPECT_EQ(page->GetPaintCount(), 7);
  // The two added shapes have no names. The first five places being unchanged shows that both went
  // on top, for the index below zero as well.
  EXPECT_EQ(Order().substr(0, 5), "ABCDE");

  // Null means "start from the outside": the next member after null is the bottom one, the
  // previous before null is the top one. In an empty page both give null.
  EXPECT_EQ(page->GetNextMember(nullptr), P('A'));
  EXPECT_EQ(page->GetPrevMember(nullptr), page->GetPaintAt(6));
  EXPECT_EQ(P('B')->GetNextSibling(), P('C'));
  EXPECT_EQ(P('B')->GetPrevSibling(), P('A'));
  EXPECT_EQ(P('A')->GetPrevSibling(), nullptr);
  EXPECT_EQ(page->GetNextPaint(page->GetPaintAt(6)), nullptr);

  CKVPage empty;
  EXPECT_EQ(empty.GetNextPaint(nullptr), nullptr);
  EXPECT_EQ(empty.GetNextMember(nullptr), nullptr);
  EXPECT_EQ(empty.GetPrevMember(nullptr), nullptr);
}

// Members leave from the top (as an Undo takes a paste back), from the bottom and from the
// middle; each is found at its place until it goes, and the rest keep their order.
TEST_F(MasterGroupTest, MembersAreFoundAtTheirPlaceWhicheverEndTheyLeaveFrom) {
  struct RemovalOrderCase {
    const char* removed;
    const char* left;
  };
  // In the last case C leaves from place 2, then B from 1, then D from 1 as well, since two
  // members below it are gone.
  const RemovalOrderCase cases[] = {{"EDC", "AB"}, {"ABC", "DE"}, {"CBD", "AE"}};
  for (const RemovalOrderCase& removal : cases) {
    SCOPED_TRACE(removal.removed);
    FillPage();
    std::unique_ptr<CKVPaint> taken;
    for (const char* name = removal.removed; *name != '\0'; ++name) {
      const int32_t place = static_cast<int32_t>(Order().find(*name));
      EXPECT_EQ(page->IndexOfPaint(P(*name)), place);
      // Gives the place the paint had and moves ownership into the variable.
      EXPECT_EQ(page->RemovePaint(P(*name), taken), place);
      EXPECT_EQ(page->IndexOfPaint(taken.get()), -1);
      // Removing a paint that is no member gives -1 and must leave the variable alone: the shape
      // it holds is still used on the next line.
      EXPECT_EQ(page->RemovePaint(taken.get(), taken), -1);
      taken->Clear(true);
      taken.reset();
    }
    EXPECT_EQ(Order(), removal.left);
    EXPECT_EQ(page->IndexOfPaint(nullptr), -1);
  }
}

// Inserts below members move them on; every member is still found at its place, by its sub-id
// and as held by the page, and a shape made for the page but never inserted is none of these.
TEST_F(MasterGroupTest, PlacesAndSubIdsFollowInsertsBelowMembers) {
  // With the new shapes as X and Y the page goes from XABCDE to XABYCDE, then to EXABYCD when E
  // moves to the bottom, and to EXAYCD without B. Any stored place that was not brought up to date
  // would show in the loop.
  page->InsertPaintAt(0, std::make_unique<CKVShape>(page));
  page->InsertPaintAt(3, std::make_unique<CKVShape>(page));
  page->SendToBack(&history, {P('E')});
  std::unique_ptr<CKVPaint> taken;
  page->RemovePaint(P('B'), taken);
  for (int32_t i = 0; i < page->GetPaintCount(); ++i) {
    CKVPaint* member = page->GetPaintAt(i);
    EXPECT_EQ(page->IndexOfPaint(member), i);
    EXPECT_EQ(page->FindMemberBySubId(member->GetSubId()), member);
    EXPECT_EQ(page->FindMemberHolding(member), page);
  }
  // The removed shape still carries its sub-id, but the page no longer finds it by that number.
  EXPECT_EQ(page->FindMemberBySubId(taken->GetSubId()), nullptr);
  EXPECT_EQ(page->FindMemberHolding(taken.get()), nullptr);

  // Having the page as its parent is not membership; only inserting makes it one.
  CKVShape outside(page);
  EXPECT_EQ(page->IndexOfPaint(&outside), -1);
  EXPECT_EQ(page->FindMemberHolding(&outside), nullptr);
  EXPECT_FALSE(page->ContainsObjectDeep(&outside));
  taken->Clear(true);
}

using Move = void (*)(CKVPage&, CKVCommandHistory*, std::vector<CKVPaint*>);
// Lambdas without captures convert to plain function pointers, which gives the four moves one
// signature for the table of cases.
const Move kSendToBack = [](CKVPage& p, CKVCommandHistory* h, std::vector<CKVPaint*> l) {
  p.SendToBack(h, std::move(l));
};
const Move kBringToFront = [](CKVPage& p, CKVCommandHistory* h, std::vector<CKVPaint*> l) {
  p.BringToFront(h, std::move(l));
};
const Move kSendBackward = [](CKVPage& p, CKVCommandHistory* h, std::vector<CKVPaint*> l) {
  p.SendBackward(h, std::move(l));
};
const Move kBringForward = [](CKVPage& p, CKVCommandHistory* h, std::vector<CKVPaint*> l) {
  p.BringForward(h, std::move(l));
};

TEST_F(MasterGroupTest, ZOrderMovesAndTheirUndo) {
  // Moved shapes keep their order among themselves, whatever order they are listed in: "DB" to the
  // back gives BDACE. Moving backward, a listed shape trades places only with unlisted ones below
  // it, so "CD" passes B together and "AB" at the bottom stays put.
  struct Case {
    const char* name;
    Move move;
    std::string listed;
    std::string after;
    int32_t commandType;
  } cases[] = {
      {"back, listed in reverse", kSendToBack, "DB", "BDACE", 255},
      {"front", kBringToFront, "DA", "BCEAD", 256},
      {"backward at the bottom", kSendBackward, "A", "ABCDE", 257},
      {"backward, all below listed", kSendBackward, "AB", "ABCDE", 257},
      {"backward past one", kSendBackward, "CD", "ACDBE", 257},
      {"forward, the two top", kBringForward, "DE", "ABCDE", 258},
      {"forward past one", kBringForward, "BC", "ADBCE", 258},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CKVPaint*> listed;
    for (char name : c.listed) listed.push_back(P(name));
    // The counter runs on across all cases, so only the difference counts. Each listed shape is
    // redrawn once, even when the order stays the same.
    int redrawsBefore = document.redraws;
    c.move(*page, &history, listed);
    EXPECT_EQ(Order(), c.after);
    EXPECT_EQ(document.redraws - redrawsBefore, static_cast<int>(listed.size()));
    CKVCommand* move = LastCommand();
    ASSERT_NE(move, nullptr);
    // A move that changes nothing is recorded too.
    EXPECT_EQ(move->GetType(), c.commandType);

    // Undo restores the order and records the redo; the redo moves again.
    ASSERT_TRUE(page->ApplyZOrderCommand(*move, &history));
    EXPECT_EQ(Order(), "ABCDE");
    // Applying a command with a history appends its opposite to the open group, with a type number
    // 4 lower than that of the undo. The group holds the commands by pointer, so earlier ones stay
    // valid as it grows.
    CKVCommand* redo = LastCommand();
    EXPECT_EQ(redo->GetType(), c.commandType - 4);
    ASSERT_TRUE(page->ApplyZOrderCommand(*redo, &history));
    EXPECT_EQ(Order(), c.after);
    // Without a history nothing is recorded. The order is back at ABCDE, which the next case
    // relies on.
    ASSERT_TRUE(page->ApplyZOrderCommand(*LastCommand(), nullptr));
    EXPECT_EQ(Order(), "ABCDE");
  }
}

TEST_F(MasterGroupTest, SubIdsReuseTheLastReleasedFirst) {
  CKVPage fresh;
  // Hands out 1 to 8. Released numbers come back last in, first out, so 7 precedes 5, and 0 is
  // never a sub-id and is ignored. With none left the count goes on at 9.
  for (int i = 0; i < 8; ++i) fresh.NewSubId();
  fresh.ReleaseSubId(5);
  fresh.ReleaseSubId(7);
  fresh.ReleaseSubId(0);
  EXPECT_EQ(fresh.NewSubId(), 7);
  EXPECT_EQ(fresh.NewSubId(), 5);
  EXPECT_EQ(fresh.NewSubId(), 9);

  CKVPage other;
  for (int i = 0; i < 3; ++i) other.NewSubId();
  // Reserving a number above the highest raises the count to it, so 4 to 9 are skipped.
  other.ReserveSubId(10);
  EXPECT_EQ(other.NewSubId(), 11);

  // Members take sub-ids as they enter and are found by them.
  EXPECT_EQ(P('C')->GetSubId(), 3);
  EXPECT_EQ(page->FindMemberBySubId(3), P('C'));
  EXPECT_EQ(page->FindChild(3), static_cast<CKVSIOwner*>(P('C')));
}

TEST_F(MasterGroupTest, ContainmentFollowsTheTree) {
  auto owned = std::make_unique<CKVGroup>(page);
  CKVGroup* group = owned.get();
  group->SetId(document.NewObjectId());
  page->AppendPaint(std::move(owned));
  auto inner = std::make_unique<CKVShape>(group);
  CKVShape* deep = inner.get();
  deep->SetId(document.NewObjectId());
  group->AppendPaint(std::move(inner));
  auto guide = std::make_unique<CKVGuide>(page, document.NewObjectId());
  CKVGuide* line = guide.get();
  // A guide belongs to the page but is not a paint: it has no part in the paint count or the
  // z-order, and is looked up separately from the shapes.
  page->AppendServiceObject(std::move(guide));

  EXPECT_EQ(deep->GetDocument(), &document);
  EXPECT_EQ(deep->GetPage(), page);
  EXPECT_EQ(deep->GetParent(), static_cast<CKVObject*>(group));
  EXPECT_EQ(group->GetParent(), static_cast<CKVObject*>(page));
  EXPECT_TRUE(deep->IsInsideContainer(group));
  EXPECT_TRUE(deep->IsInsideContainer(page));
  EXPECT_FALSE(P('A')->IsInsideContainer(group));
  // Five shapes, the group and the shape inside it.
  EXPECT_EQ(page->CountPaintsDeep(), 7);
  EXPECT_TRUE(page->ContainsPaintDeep(deep));
  EXPECT_TRUE(page->ContainsObjectDeep(line));
  // Gives the container that holds the object directly, not the outermost one.
  EXPECT_EQ(page->FindMemberHolding(deep), group);
  EXPECT_EQ(page->FindMemberHolding(P('A')), page);
  EXPECT_EQ(page->FindMemberHolding(line), page);
  EXPECT_EQ(page->FindPaintById(deep->GetId()), deep);
  EXPECT_EQ(document.FindShapeById(deep->GetId()), static_cast<CKVSIOwner*>(deep));
  EXPECT_EQ(document.FindServiceObjById(line->GetId()), static_cast<CKVSIOwner*>(line));
  EXPECT_EQ(deep->FindOwnerById(line->GetId()), static_cast<CKVSIOwner*>(line));
  EXPECT_EQ(document.FindShapeById(line->GetId()), nullptr);

  // Listed out of order on purpose. Sorting goes from bottom to top, and a group comes before its
  // own members.
  std::vector<CKVPaint*> selection{deep, P('E'), P('A'), group};
  page->SortByZOrder(selection);
  EXPECT_EQ(selection, (std::vector<CKVPaint*>{P('A'), P('E'), group, deep}));

  // Leaving the page: no parent, no page, no document, not found; back in, found again.
  std::unique_ptr<CKVPaint> taken;
  // The group lay above A to E, at place 5. Its member is cut off with it: the shape still has the
  // group as parent, but the way up to page and document ends there.
  EXPECT_EQ(page->RemovePaint(group, taken), 5);
  EXPECT_EQ(group->GetParentOwner(), nullptr);
  EXPECT_EQ(deep->GetDocument(), nullptr);
  EXPECT_EQ(deep->GetPage(), nullptr);
  EXPECT_EQ(document.FindShapeById(deep->GetId()), nullptr);
  EXPECT_EQ(page->RemovePaint(group, taken), -1);
  // The failed second removal left the group in the variable, so it can go back in; its member is
  // found again without being registered by hand.
  page->AppendPaint(std::move(taken));
  EXPECT_EQ(document.FindShapeById(deep->GetId()), static_cast<CKVSIOwner*>(deep));

  // The shape under construction is forgotten when it leaves.
  page->SetTempShape(static_cast<CKVShape*>(P('B')));
  page->RemovePaint(P('B'), taken);
  EXPECT_EQ(page->GetTempShape(), nullptr);
}


// The lower libraries reach pages and groups only as member lists: only they answer one, and
// only they make the group a conversion fills.
TEST_F(MasterGroupTest, MemberListsAreAnsweredAndMadeByPagesAndGroups) {
  auto owned = std::make_unique<CKVGroup>(page);
  CKVGroup* group = owned.get();
  page->AppendPaint(std::move(owned));
  auto inner = std::make_unique<CKVShape>(group);
  CKVShape* deep = inner.get();
  group->AppendPaint(std::move(inner));

  EXPECT_EQ(MemberContainerOf(page), static_cast<CKVPaintObjContainer*>(page));
  EXPECT_EQ(MemberContainerOf(group), static_cast<CKVPaintObjContainer*>(group));
  EXPECT_EQ(MemberContainerOf(deep), nullptr);
  EXPECT_EQ(MemberContainerOf(nullptr), nullptr);
  EXPECT_TRUE(group->ContainsPaintDeep(deep));
  EXPECT_FALSE(group->ContainsPaintDeep(P('A')));
  EXPECT_FALSE(group->ContainsPaintDeep(group));

  const int32_t before = page->GetPaintCount();
  // The new group has the page as parent but belongs to the caller, who must insert it or dispose
  // of it. The arguments are id, pin position, width and height.
  std::unique_ptr<CKVPaint> made = page->MakeMemberGroup(77, {10, 20}, 30, 40);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->GetMemberList(), nullptr);
  EXPECT_EQ(made->GetId(), 77);
  EXPECT_EQ(made->GetParentOwner(), static_cast<CKVPaintOwner*>(page));
  EXPECT_DOUBLE_EQ(made->GetPinXCell().GetDouble(), 10);
  EXPECT_DOUBLE_EQ(made->GetWidthCell().GetDouble(), 30);
  EXPECT_EQ(page->GetPaintCount(), before);  // not inserted
  made->Clear(false);
}
// Emptying a page tells the document once of each object leaving, however deep the groups nest;
// telling it again at every level made deep nesting cost far more than its size.
TEST_F(MasterGroupTest, ObjectsOfNestedGroupsLeaveTheDocumentOnce) {
  constexpr int kLevels = 300;
  CKVMasterGroup* container = page;
  // Builds a chain of groups, each the only member of the one before, except the first, which lies
  // above A to E on the page.
  for (int level = 0; level < kLevels; ++level) {
    auto owned = CKVGroup::CreateGroup(container, document.NewObjectId(), {50, 50}, 100, 100);
    CKVGroup* group = owned.get();
    container->AppendPaint(std::move(owned));
    container = group;
  }
  auto shape = std::make_unique<CKVShape>(container);
  const int32_t deepId = document.NewObjectId();
  shape->SetId(deepId);
  container->AppendPaint(std::move(shape));
  ASSERT_NE(document.FindObjectById(deepId), nullptr);

  // Reset here so that only the objects leaving now are counted.
  document.unregistered = 0;
  page->DestroyChildren(false);
  // 306 in all. With a notification at every level the deepest shape alone would be counted 301
  // times.
  EXPECT_EQ(document.unregistered, 5 + kLevels + 1);  // A to E, the groups, the deepest shape
  EXPECT_EQ(document.FindObjectById(deepId), nullptr);
}

TEST_F(MasterGroupTest, IdsOfLiveObjectsAreNeverHandedOutAgain) {
  int32_t held = P('C')->GetId();
  // Released although C still uses it. Released ids are normally handed out first, so NewObjectId
  // has to check the live objects as well and pass this one by.
  document.GetIdManager().ReleaseId(held);
  int32_t fresh = document.NewObjectId();
  EXPECT_NE(fresh, held);
  EXPECT_EQ(document.FindObjectById(fresh), nullptr);
}

// Stands in for the formula engine to show which id changes it is told of. A reset drops the
// pairs, so they describe only what came after the last one.
class RecordingCompiler : public KVFormulaEngine {
 public:
  void ResetCompileState() override { pairs.clear(); }
  void AddCopiedObject(int32_t oldId, int32_t newId) override { pairs.push_back({oldId, newId}); }
  std::vector<std::pair<int32_t, int32_t>> pairs;
};

TEST_F(MasterGroupTest, RenewingIdsGivesCollidingMembersFreshOnes) {
  RecordingCompiler compiler;
  KVFormulaEngine* installed = FormulaEngine();
  // The engine is reached through a shared context. The old one must be put back before the test
  // ends, since this replacement is a local object.
  FormulaContext().engine = &compiler;

  // Lies outside the document, as a group about to be pasted does: its members may carry ids that
  // are already in use there.
  CKVGroup incoming(nullptr, 90);
  auto member = std::make_unique<CKVShape>(&incoming);
  CKVShape* colliding = member.get();
  colliding->SetId(P('B')->GetId());
  incoming.AppendPaint(std::move(member));
  auto other = std::make_unique<CKVShape>(&incoming);
  other->SetId(200);
  incoming.AppendPaint(std::move(other));

  // Only ids that collide with a live object of the document change. The member with 200 keeps its
  // number, so a single pair reaches the engine, old id first.
  incoming.RenewMemberIds(document);
  int32_t renewed = colliding->GetId();
  EXPECT_NE(renewed, P('B')->GetId());
  // The fresh id must be free in the document; the group has not been inserted yet, so nothing is
  // found under it.
  EXPECT_EQ(document.FindObjectById(renewed), nullptr);
  EXPECT_EQ(document.FindObjectById(P('B')->GetId()), P('B'));
  ASSERT_EQ(compiler.pairs.size(), 1u);
  EXPECT_EQ(compiler.pairs[0], std::make_pair(P('B')->GetId(), renewed));
  // A stored id above the highest raises the document's allocator.
  EXPECT_GE(document.GetIdManager().GetHighest(), 200);

  FormulaContext().engine = installed;
}

}  // namespace
