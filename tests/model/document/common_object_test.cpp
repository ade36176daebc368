/*
 * Checks what guides and shapes get from the page and document that hold them: layer, ids, parent
 * and answers to cell lookups. The fixture builds a document with one page, and guides are added
 * through the page so that they join both. Lookups start at the object and climb through its
 * holders, while turns and moves change the object's own cells and can be recorded in a command
 * history or refused by a guarded cell.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/shapes/shape.h"
#include "storage/bin_arch.h"

namespace {

class CellDocument : public CKVDocument {
 public:
  // Answers for the scale alone; a null for other ids leaves the page name to the page.
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t, int32_t, const std::u16string*) override {
    return id == kPropDocScale ? &scale : nullptr;
  }
  CKVDoubleProp scale;
};

class CommonObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.SetActiveLayerId(3);
    document.AppendPage(std::make_unique<CKVPage>());
    page = document.GetPageAt(0);
    // Two sub ids are used up here, so the first object added by a test gets 3.
    page->NewSubId();
    page->NewSubId();
  }

  // The page takes ownership; the raw pointer is taken beforehand because the unique_ptr is empty
  // after the move.
  CKVGuide* AddGuide() {
    auto guide = std::make_unique<CKVGuide>(page, document.NewObjectId());
    CKVGuide* added = guide.get();
    page->AppendServiceObject(std::move(guide));
    return added;
  }

  CellDocument document;
  CKVPage* page = nullptr;
};

TEST_F(CommonObjectTest, ServiceObjectTakesTheActiveLayerAndTheNextSubId) {
  CKVGuide* guide = AddGuide();
  EXPECT_EQ(guide->GetLayer(), 3);
  EXPECT_EQ(guide->GetSubId(), 3);
  EXPECT_EQ(guide->GetDragMode(), -1);
  EXPECT_EQ(guide->GetPropertyCellById(kPropLayer, 0, 0), &guide->GetLayerCell());
  EXPECT_EQ(page->FindServiceObjById(guide->GetId()), static_cast<CKVSIOwner*>(guide));
  EXPECT_FALSE(guide->SetParent(page));
}

TEST_F(CommonObjectTest, TurningAndMovingAServiceObject) {
  CKVGuide* guide = AddGuide();
  guide->GetAngleCell().SetDouble(0.25);
  EXPECT_EQ(guide->TurnBy(nullptr, 0.75), 1);
  EXPECT_DOUBLE_EQ(guide->GetAngleCell().GetDouble(), 1.0);

  EXPECT_EQ(guide->MovePinToWorld(30.0, -4.0, nullptr), 1);
  EXPECT_EQ(guide->GetPinXCell().GetDouble(), 30.0);
  EXPECT_EQ(guide->GetPinYCell().GetDouble(), -4.0);

  CKVCommandHistory history;
  history.BeginGroup();
  // Inside an open group the whole move is recorded as one command, not one for x and one for y.
  EXPECT_EQ(guide->MoveBy({1.0, 1.0}, &history), 1);
  ASSERT_EQ(history.GetRecordingGroup()->size(), 1u);
  EXPECT_EQ((*history.GetRecordingGroup())[0]->GetType(), 85);

  // A protected angle refuses the turn and changes nothing.
  guide->GetAngleCell().SetFormula(std::make_unique<KVFormula>()).SetFlag(kFormulaGuarded);
  EXPECT_EQ(guide->TurnBy(nullptr, 0.5), 0);
  EXPECT_DOUBLE_EQ(guide->GetAngleCell().GetDouble(), 1.0);

  // The local origin falls on the pin: 30 + 1 and -4 + 1 give 31 and -3, and the angle does not
  // matter at that point.
  KV_DPOINT world = guide->ServiceLocalToWorld({0.0, 0.0});
  EXPECT_EQ(world.x, 31.0);
  EXPECT_EQ(world.y, -3.0);
}

TEST_F(CommonObjectTest, CopyingServiceObjectsReplacesTheMembers) {
  AddGuide();
  AddGuide();
  CKVPage source;
  auto guide = std::make_unique<CKVGuide>(&source, 77);
  guide->GetPinXCell().SetDouble(12.0);
  guide->GetNameCell().SetText(u"Margin");
  source.AppendServiceObject(std::move(guide));

  // The two guides already on the page go, and the copy gets a new id instead of 77 so that it can
  // be found through its new document.
  page->CopyServiceObjectsFrom(source.ServiceObjects());
  ASSERT_EQ(page->GetServiceObjCount(), 1);
  CKVServiceObj* copy = page->GetServiceObjAt(0);
  EXPECT_EQ(copy->GetKindCode(), kKindGuide);
  EXPECT_EQ(copy->GetPinXCell().GetDouble(), 12.0);
  EXPECT_EQ(copy->GetNameCell().GetText(), u"Margin");
  EXPECT_NE(copy->GetId(), 77);
  EXPECT_EQ(document.FindServiceObjById(copy->GetId()), static_cast<CKVSIOwner*>(copy));
  EXPECT_EQ(copy->GetParent(), static_cast<CKVObject*>(page));
}

TEST_F(CommonObjectTest, DocumentAndPageCellsAnswerForEveryMember) {
  auto group = std::make_unique<CKVGroup>(page);
  CKVGroup* holder = group.get();
  page->AppendPaint(std::move(group));
  auto shape = std::make_unique<CKVShape>(holder);
  CKVShape* deep = shape.get();
  holder->AppendPaint(std::move(shape));
  CKVGuide* guide = AddGuide();
  // One owner sits two levels deep and one directly on the page; both pass what they lack up to
  // page and document.
  for (CKVSIOwner* owner : {static_cast<CKVSIOwner*>(deep), static_cast<CKVSIOwner*>(guide)}) {
    EXPECT_EQ(owner->GetPropertyCellById(kPropDocScale, 0, 0), &document.scale);
    EXPECT_EQ(owner->GetPropertyCellById(kPropPageName, 0, 0), &page->GetNameCell());
  }
  // Outside any page there is nothing to answer.
  CKVShape loose(nullptr);
  EXPECT_EQ(loose.GetPropertyCellById(kPropDocScale, 0, 0), nullptr);
  EXPECT_EQ(loose.GetPropertyCellById(kPropPageName, 0, 0), nullptr);
  EXPECT_EQ(loose.GetDocument(), nullptr);
}

}  // namespace
