// The behaviour and protection page: it shows the first object's cells, a click changes the
// field and marks it, and the record it sends carries the marked fields with the page's values;
// a plain shape keeps the group boxes disabled, and without an object nothing can change.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "model/cells/property_ids.h"
#include "sheets/objsheet/behaviour_page.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/sheets/objsheet/sheet_fixture.h"

namespace {

// Drives the real property sheet through its modal loop and judges the outcome by what reaches the
// fixture's view. Each test prepares an object, or none, and hands RunPage a function that clicks
// or inspects the page while the sheet is open. RunPage keeps the order the sheet needs: source
// first, then the queued user actions, then the modal run, then Apply. A record is judged by its
// change mask together with its field values, since the mask tells which fields count.
constexpr int32_t kOnlyBehaviourPage = 0x88 | 0x8000 | 0x80000;
constexpr uint32_t kSaveOriginalScale = 1002;
constexpr uint32_t kGroupText = 1000;
constexpr uint32_t kGroupSelectOnly = 1001;
constexpr uint32_t kGroupLabel = 1398;
constexpr uint32_t kShowText = 2573;
constexpr uint32_t kDontPrint = 2574;

class BehaviourPageTest : public ObjectSheetTest {
 protected:
  // Opens the sheet on the page, lets `use` act on it, confirms with OK and applies; answers the
  // record the view got, if any.
  std::optional<KVBehaviorValues> RunPage(CKVPlaceObject* object, const std::function<void(CKVBihaviorPage&)>& use) {
    CKVObjectPropDlgSheet sheet(u"Shape Properties", nullptr, 0, kOnlyBehaviourPage);
    sheet.GetBehaviourPage()->SetSource(object);
    // Queued before DoModal, because DoModal does not return until the sheet is closed. The queued
    // function works on the sheet once it is shown, and its click on OK ends the modal loop.
    runner.Queue([&](CKVDialogWindow& shown) {
      auto& paged = dynamic_cast<CKVObjectPropDlgSheet&>(shown);
      use(*paged.GetBehaviourPage());
      ClickSheetButton(paged, kIdOk);
    });
    EXPECT_EQ(sheet.DoModal(), kIdOk);
    // Drops whatever reached the view while the sheet was open, so the search below, and a later
    // look at view->Ids(), see only what ApplyPages sent.
    view->sent.clear();
    sheet.ApplyPages();
    for (const KVSentToView& item : view->sent) {
      // Returns a copy of the first behaviour record, so the answer does not depend on the view's
      // list staying unchanged.
      if (item.id == kBehaviorValuesRecordId && item.record) return *item.record->Get<KVBehaviorValues>();
    }
    return std::nullopt;
  }
  static bool Checked(const CKVBihaviorPage& page, uint32_t id) { return Button(page, id)->isChecked(); }
  static bool Enabled(const CKVBihaviorPage& page, uint32_t id) { return Item(page, static_cast<int32_t>(id))->isEnabled(); }
};

// One row of the click table. The mask is compared for equality, so a bit set by a control that
// was not clicked fails the case just as a missing bit does.
struct ClickCase {
  const char* what;
  std::vector<uint32_t> clicks;
  uint32_t mask;
  std::function<void(const KVBehaviorValues&)> check;
};

TEST_F(BehaviourPageTest, EachClickSendsItsFieldUnderItsBit) {
  // Two clicks do not always mean two bits: reposition only and the original scale share
  // resizeBehavior, giving 5 under kBehaviorResize alone. Clicking the width lock twice goes 0, 1,
  // 0, yet its bit remains, because the bit records that the field was touched and not that it
  // differs. "Don't print" is the inverse of its field, so ticking it sends printable 0.
  const ClickCase cases[] = {
      {"don't print", {kDontPrint}, kBehaviorPrintable, [](const KVBehaviorValues& v) { EXPECT_EQ(v.printable, 0); }},
      {"reposition only, keeping the original scale", {kRepositionOnlyId, kSaveOriginalScale}, kBehaviorResize,
       [](const KVBehaviorValues& v) { EXPECT_EQ(v.resizeBehavior, 5); }},
      {"use the group's settings", {kUseGroupSettingsId}, kBehaviorResize,
       [](const KVBehaviorValues& v) { EXPECT_EQ(v.resizeBehavior, 2); }},
      {"width twice: the loaded value travels, the bit stays", {kLockWidthId, kLockWidthId}, kBehaviorLockWidth,
       [](const KVBehaviorValues& v) { EXPECT_EQ(v.lockWidth, 0); }},
      {"line-like", {kOneDimensionalId}, kBehaviorOneDimensional, [](const KVBehaviorValues& v) { EXPECT_EQ(v.oneDimensional, 1); }},
      {"a rotation lock taken off", {kLockRotateId}, kBehaviorLockRotate, [](const KVBehaviorValues& v) { EXPECT_EQ(v.lockRotate, 0); }},
      {"text hidden and the alignment box off", {kShowText, kShowAlignBoxId}, kBehaviorShowText | kBehaviorShowAlignBox,
       [](const KVBehaviorValues& v) {
         EXPECT_EQ(v.showText, 0);
         EXPECT_EQ(v.showAlignBox, 0);
       }},
      {"deletion, begin and end locked", {kLockDeleteId, kLockBeginId, kLockEndId},
       kBehaviorLockDelete | kBehaviorLockBegin | kBehaviorLockEnd, [](const KVBehaviorValues& v) {
         EXPECT_EQ(v.lockDelete, 1);
         EXPECT_EQ(v.lockBegin, 1);
         EXPECT_EQ(v.lockEnd, 1);
       }},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object for each case, with three cells switched on so that a click on their boxes
    // switches them off and sends 0. The cases that leave these boxes alone also show that a
    // loaded true value does not set a bit by itself.
    KVSheetObject object;
    object.paint.GetShowTextCell().SetBool(true);
    object.paint.GetShowAlignBoxCell().SetBool(true);
    object.paint.GetLockCell(kPropLockRotate)->SetBool(true);
    const std::optional<KVBehaviorValues> sent = RunPage(&object.paint, [&](CKVBihaviorPage& page) {
      for (uint32_t id : c.clicks) Click(page, id);
    });
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->changeMask, c.mask);
    c.check(*sent);
  }
}

TEST_F(BehaviourPageTest, ThePageShowsTheObjectsCells) {
  KVSheetObject object;
  object.paint.GetLockCell(kPropLockHeight)->SetBool(true);
  object.paint.GetLockCell(kPropLockMoveY)->SetBool(true);
  object.paint.GetNonPrintingCell().SetBool(true);
  // The byte 5 ticks two boxes below, reposition only and the original scale; it is the same value
  // that clicking both of them sends.
  object.paint.GetResizeBehaviourCell().SetByte(0x5);
  RunPage(&object.paint, [&](CKVBihaviorPage& page) {
    EXPECT_TRUE(Checked(page, kLockHeightId));
    EXPECT_TRUE(Checked(page, kLockMoveYId));
    EXPECT_FALSE(Checked(page, kLockWidthId));
    EXPECT_TRUE(Checked(page, kDontPrint));
    EXPECT_TRUE(Checked(page, kRepositionOnlyId));
    EXPECT_TRUE(Checked(page, kSaveOriginalScale));
    EXPECT_TRUE(Checked(page, kTwoDimensionalId));
    // A plain shape: the group's boxes are disabled, showing the page's starting group behaviour.
    for (uint32_t id : {kGroupLabel, kGroupText, kGroupSelectOnly}) EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_TRUE(Checked(page, kGroupText));
    EXPECT_FALSE(Checked(page, kGroupSelectOnly));
  });
}

TEST_F(BehaviourPageTest, AGroupsBehaviourBoxesSendTheGroupsFlags) {
  CKVGroup group(nullptr, 7);
  // Starts with the text flag alone. The two clicks below turn select-only on and text off, so the
  // record must carry select-only alone while the mask names both flags.
  group.SetGroupFlags(kGroupBehaviorText, nullptr);
  const std::optional<KVBehaviorValues> sent = RunPage(&group, [&](CKVBihaviorPage& page) {
    EXPECT_TRUE(Enabled(page, kGroupSelectOnly));
    EXPECT_TRUE(Checked(page, kGroupText));
    Click(page, kGroupSelectOnly);
    Click(page, kGroupText);
  });
  // Stands before the ASSERT, which leaves the test at once on failure, so the group is cleared
  // whether or not a record came.
  group.Clear(false);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->changeMask, kBehaviorGroupText | kBehaviorGroupSelectOnly);
  EXPECT_EQ(sent->groupBehavior, kGroupBehaviorSelectOnly);
}

TEST_F(BehaviourPageTest, WithoutAnObjectEveryControlIsDisabledAndNothingIsSent) {
  const std::optional<KVBehaviorValues> sent = RunPage(nullptr, [&](CKVBihaviorPage& page) {
    // With no object even the group text box is unticked, unlike for a plain shape, where it is
    // disabled but still ticked.
    for (uint32_t id : {kOneDimensionalId, kShowObjHandlesId, kScaleWithGroupId, kSaveOriginalScale, kLockWidthId,
                        kLockDeleteId, kShowText, kDontPrint, kGroupText}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
      EXPECT_FALSE(Checked(page, id)) << id;
    }
  });
  EXPECT_FALSE(sent.has_value());
  // Apply still sends its opening and closing commands; only the content between them is missing.
  EXPECT_EQ(view->Ids(), kBracketOnly);
}

}  // namespace
