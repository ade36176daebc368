/*
 * Tests the undo history at two levels. The first tests drive a bare CKVCommandHistory and check
 * its step list, position, limit and menu texts without replaying anything. The later ones make
 * edits through a CKVDocument: BeginUserAction opens a step, the edits record commands into the
 * document's history, EndUserAction closes the step, and Undo and Redo replay it. Edits given a
 * null history, or page calls whose last argument is false, record nothing and serve to set up a
 * starting state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Records one step per call holding a single in-place command of the type.
void RecordStep(CKVCommandHistory& history, int32_t type) {
  history.BeginGroup();
  // The command has no object behind it. That is enough here, because these tests move through the
  // steps and read their types but do not replay them.
  history.AddCommand(MakeInPlaceCommand(type, nullptr, 0));
  history.EndGroup();
}

TEST(UndoHistoryTest, NothingToReplayIsNotOffered) {
  CKVCommandHistory history;
  EXPECT_EQ(history.GetUndoText(), u"Can't Undo");
  EXPECT_EQ(history.GetRedoText(), u"Can't Redo");
  RecordStep(history, 6);
  EXPECT_EQ(history.GetUndoText(), u"&Undo Add Page \tCtrl+Z");
  EXPECT_EQ(history.GetRedoText(), u"Can't Redo");
  // StepBack moves the position and replays nothing, so the step stays in the list and is offered
  // as redo.
  history.StepBack();
  EXPECT_EQ(history.GetUndoText(), u"Can't Undo");
  EXPECT_EQ(history.GetRedoText(), u"&Redo Add Page \tCtrl+Y");  // the same action
}

TEST(UndoHistoryTest, AnEmptyGroupLeavesNoStep) {
  CKVCommandHistory history;
  history.BeginGroup();
  // Returns false for a group without commands, yet still closes it. The second call finds no
  // group open and returns false as well.
  EXPECT_FALSE(history.EndGroup());
  EXPECT_FALSE(history.EndGroup());  // nothing open any more
  EXPECT_TRUE(history.GetSteps().empty());
  EXPECT_FALSE(history.CanUndo());
}

TEST(UndoHistoryTest, TheLimitDropsTheOldestStepsWhole) {
  CKVCommandHistory history;
  history.SetUndoLimit(3);
  // Four steps against a limit of three: the step of type 6 goes, and 7, 8 and 44 stay.
  for (int32_t type : {6, 7, 8, 44}) RecordStep(history, type);
  ASSERT_EQ(history.GetSteps().size(), 3u);
  // The position is the index of the newest step that is still done, so it moves down with the
  // steps when the oldest is dropped. It is -1 when no step is left to undo.
  EXPECT_EQ(history.GetPosition(), 2);
  EXPECT_EQ((*history.GetSteps()[0])[0]->GetType(), 7);
  EXPECT_EQ(history.GetUndoText(), u"&Undo Rotate Object \tCtrl+Z");
}

TEST(UndoHistoryTest, LoweringTheLimitDropsRedoStepsFirst) {
  CKVCommandHistory history;
  for (int32_t type : {6, 7, 8, 44, 46}) RecordStep(history, type);
  history.StepBack();
  history.StepBack();  // two redo steps: 44, 46
  // Five steps must shrink to two. The redo steps 44 and 46 go first, and then the oldest step, 6.
  // That leaves 7 and 8 with the position on 8, so the latest work can still be undone.
  history.SetUndoLimit(2);
  ASSERT_EQ(history.GetSteps().size(), 2u);
  EXPECT_EQ((*history.GetSteps()[0])[0]->GetType(), 7);
  EXPECT_EQ((*history.GetSteps()[1])[0]->GetType(), 8);
  EXPECT_EQ(history.GetPosition(), 1);
  EXPECT_FALSE(history.CanRedo());
  // A limit of zero is raised to one, which drops step 7 and leaves step 8 at position 0.
  history.SetUndoLimit(0);  // never below one
  EXPECT_EQ(history.GetUndoLimit(), 1);
  EXPECT_EQ(history.GetSteps().size(), 1u);
  EXPECT_EQ(history.GetPosition(), 0);
}

TEST(UndoHistoryTest, ANewStepAfterUndoDropsTheRedoSteps) {
  CKVCommandHistory history;
  RecordStep(history, 6);
  RecordStep(history, 7);
  history.StepBack();
  // Step 7 was undone when 8 is recorded, so 8 takes its place and the list is 6, 8.
  RecordStep(history, 8);
  ASSERT_EQ(history.GetSteps().size(), 2u);
  EXPECT_EQ((*history.GetSteps()[1])[0]->GetType(), 8);
  EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistoryTest, StrongDescriptionsWinOverWeakOnesInAnyOrder) {
  struct DescribeCase {
    std::vector<int32_t> types;
    std::u16string undoText;
  };
  // The walk goes from the newest command back to the oldest. Of 118 and 133 the one recorded
  // first is met last, and its text wins. 133 beats 120 in either order, and so does 191 against
  // 133.
  const DescribeCase cases[] = {
      {{120, 133}, u" Fill Properties "},
      {{133, 120}, u" Fill Properties "},
      {{}, u" Move Object "},
      {{280, 255}, u" Move Object "},
      {{118, 133}, u" Double-Click Action "},  // 118 overrides a strong text met before it
      {{133, 118}, u" Fill Properties "},
      {{191, 133}, u" Modify Text "},  // a text command ends the walk wherever it lies
      {{133, 191}, u" Modify Text "},
  };
  for (const DescribeCase& test : cases) {
    CKVCommandHistory history;
    history.BeginGroup();
    for (int32_t type : test.types) history.AddCommand(MakeInPlaceCommand(type, nullptr, 0));
    // A group without commands makes no step, so there is no menu text to compare and the case
    // ends here.
    if (test.types.empty()) {
      EXPECT_FALSE(history.EndGroup());
      continue;
    }
    history.EndGroup();
    EXPECT_EQ(history.GetUndoText(), u"&Undo" + test.undoText + u"\tCtrl+Z");
  }
}

TEST(UndoHistoryTest, AddingWithoutAGroupMovesToTheNewestStep) {
  CKVCommandHistory history;
  RecordStep(history, 6);
  RecordStep(history, 7);
  history.StepBack();
  history.StepBack();
  // Both steps were undone, so the position was -1. Adding without an open group puts it on the
  // last step, index 1, and both steps count as done again.
  history.AddCommand(MakeInPlaceCommand(6, nullptr, 0));
  EXPECT_EQ(history.GetPosition(), 1);
}

TEST(UndoHistoryTest, ReopeningTheLastStepMergesTheNewCommands) {
  CKVCommandHistory history;
  RecordStep(history, 191);
  history.BeginGroup();
  history.AddCommand(MakeInPlaceCommand(191, nullptr, 0));
  // Takes the finished step off the list and joins its command with the one being recorded. Until
  // the group is closed the list is therefore empty and the position is -1, and closing it puts
  // back one step of two commands.
  ASSERT_TRUE(history.ReopenLastStep(false));
  EXPECT_EQ(history.GetRecordingGroup()->size(), 2u);
  EXPECT_EQ(history.GetPosition(), -1);
  EXPECT_TRUE(history.EndGroup());
  EXPECT_EQ(history.GetSteps().size(), 1u);
  EXPECT_EQ(history.GetSteps()[0]->size(), 2u);
}

TEST(UndoHistoryTest, ShouldRecordForSkipsAnObjectTheStepJustAdded) {
  CKVCommandHistory history;
  CKVLayer layer(1, u"L", KV_COLOR(), 0);
  EXPECT_TRUE(history.ShouldRecordFor(&layer));
  history.BeginGroup();
  history.AddCommand(MakeInPlaceCommand(91, &layer, 0));
  // Undoing the step takes the added layer away along with any later change to it, so such a
  // change needs no command of its own. The rule applies inside the step that added the object,
  // and a null object does not fall under it.
  EXPECT_FALSE(history.ShouldRecordFor(&layer));
  EXPECT_TRUE(history.ShouldRecordFor(nullptr));
}

// A page with one shape; edits run as user actions of the document.
class DocumentUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first, since it creates the page that the shape is put on.
    document.InitNewDocument();
    auto owned = std::make_unique<CKVShape>(document.GetPageAt(0));
    owned->SetId(document.NewObjectId());
    shape = owned.get();
    document.GetPageAt(0)->AppendPaint(std::move(owned));
  }
  CKVCommandHistory* History() { return &document.GetHistory(); }

  CKVDocument document;
  // Owned by the page and borrowed here. It can still be used after its page is deleted with undo,
  // because the history then keeps the page.
  CKVShape* shape = nullptr;
};

TEST_F(DocumentUndoTest, AStepKeepsItsMenuTextAcrossUndoAndRedo) {
  // The cell belongs to the shape, so the pointer can be read again after each undo and redo.
  CKVBoolProp* lock = shape->GetLockCell(kPropLockWidth);
  ASSERT_NE(lock, nullptr);
  document.BeginUserAction(true);
  shape->SetBoolValue(lock, kPropLockWidth, true, History(), 96);
  document.EndUserAction(false);
  EXPECT_EQ(document.GetHistory().GetUndoText(), u"&Undo Protection Properties \tCtrl+Z");

  // Undo replaces the command in the step with its opposite, whose type no longer tells what the
  // user did. The menu text therefore has to be kept with the step and not worked out anew from
  // its commands.
  ASSERT_TRUE(document.Undo());
  EXPECT_FALSE(lock->GetBool());
  // The step now holds a generic bool command, but it is still the same action.
  EXPECT_EQ((*document.GetHistory().GetSteps()[0])[0]->GetType(), kCmdCellBool);
  EXPECT_EQ(document.GetHistory().GetRedoText(), u"&Redo Protection Properties \tCtrl+Y");
  ASSERT_TRUE(document.Redo());
  EXPECT_TRUE(lock->GetBool());
  EXPECT_EQ(document.GetHistory().GetUndoText(), u"&Undo Protection Properties \tCtrl+Z");
}

TEST_F(DocumentUndoTest, UndoOfAPageDeletionRestoresTheSamePage) {
  // A second page is needed because the last one cannot be deleted. Index -1 puts it at the end,
  // so the page with the shape stays at 0.
  document.InsertPage(nullptr, -1, false);
  CKVPage* first = document.GetPageAt(0);
  const int32_t id = first->GetId();
  document.BeginUserAction(true);
  ASSERT_TRUE(document.DeletePage(0, true));
  document.EndUserAction(false);
  EXPECT_EQ(document.GetPageCount(), 1);
  // A deleted page takes its shapes out of the lookup by id, although the objects still exist.
  EXPECT_EQ(document.FindObjectById(shape->GetId()), nullptr);

  ASSERT_TRUE(document.Undo());
  ASSERT_EQ(document.GetPageCount(), 2);
  // The same object comes back and not a copy, so pointers to the page and its shape are valid
  // again, and their ids are unchanged.
  EXPECT_EQ(document.GetPageAt(0), first);
  EXPECT_EQ(first->GetId(), id);
  EXPECT_EQ(document.FindObjectById(shape->GetId()), shape);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(document.GetPageCount(), 1);
  EXPECT_NE(document.GetPageAt(0), first);
}

TEST_F(DocumentUndoTest, TheLastPageIsNeverDeleted) {
  document.BeginUserAction(true);
  EXPECT_FALSE(document.DeletePage(0, true));
  // Nothing was recorded, so closing the action returns false and leaves no step.
  EXPECT_FALSE(document.EndUserAction(false));
  EXPECT_EQ(document.GetPageCount(), 1);
  EXPECT_FALSE(document.GetHistory().CanUndo());
}

TEST_F(DocumentUndoTest, MovedAndInsertedPagesGoBackOnUndo) {
  document.InsertPage(nullptr, -1, false);
  document.InsertPage(nullptr, -1, false);
  CKVPage* a = document.GetPageAt(0);
  CKVPage* c = document.GetPageAt(2);
  document.BeginUserAction(true);
  // Call the pages a, b, c. Moving index 0 to 2 gives b, c, a, and inserting at 1 gives b, new, c,
  // a, so a ends at index 3. Undo must reverse the insertion before the move to get a, b, c again.
  ASSERT_TRUE(document.MovePage(0, 2, true));
  document.InsertPage(nullptr, 1, true);
  document.EndUserAction(false);
  EXPECT_EQ(document.GetPageAt(3), a);
  EXPECT_EQ(document.GetPageCount(), 4);
  EXPECT_FALSE(document.MovePage(1, 1, true));  // equal indexes: nothing

  document.Undo();
  EXPECT_EQ(document.GetPageCount(), 3);
  EXPECT_EQ(document.GetPageAt(0), a);
  EXPECT_EQ(document.GetPageAt(2), c);
  document.Redo();
  EXPECT_EQ(document.GetPageCount(), 4);
  EXPECT_EQ(document.GetPageAt(3), a);
}

TEST_F(DocumentUndoTest, ANewDocumentHasNineLayersAndOnePage) {
  ASSERT_EQ(document.GetLayerCount(), 9);
  for (int32_t i = 0; i < 9; ++i) {
    const CKVLayer* layer = document.GetLayer(i);
    EXPECT_EQ(layer->GetId(), i + 1);
    // Adding i to the character '1' gives a single digit, which is enough for nine layers.
    EXPECT_EQ(layer->GetName(), u"Layer " + std::u16string(1, char16_t(u'1' + i)));
    EXPECT_EQ(layer->GetFlags(), CKVLayer::kVisible | CKVLayer::kPrintable);
  }
  EXPECT_EQ(document.GetActiveLayerId(), 1);
  EXPECT_EQ(document.GetPageCount(), 1);
  EXPECT_EQ(document.GetLayer(9), nullptr);
  // An unknown layer id counts as visible but not as locked, coloured or printable.
  EXPECT_TRUE(document.IsLayerVisible(99));
  EXPECT_FALSE(document.IsLayerLocked(99));
  EXPECT_FALSE(document.IsLayerColorUsed(99));
  EXPECT_FALSE(document.IsLayerPrintable(99));
}

TEST_F(DocumentUndoTest, ActivatingAHiddenLockedLayerUndoesAllThreeChanges) {
  CKVLayer* layer = document.FindLayerById(3);
  // The null history keeps this setup out of undo, so the step below holds nothing but what
  // SetActiveLayer did.
  layer->SetVisible(nullptr, false);
  layer->SetLocked(nullptr, true);
  document.BeginUserAction(true);
  // Activating a layer also shows and unlocks it. All three changes belong to one step, so one
  // Undo hides and locks the layer again and makes layer 1 active.
  ASSERT_TRUE(document.SetActiveLayer(History(), 3));
  document.EndUserAction(false);
  EXPECT_TRUE(layer->IsVisible());
  EXPECT_FALSE(layer->IsLocked());
  EXPECT_EQ(document.GetActiveLayerId(), 3);
  // No layer has the id 42, so the call is refused and layer 3 stays active.
  EXPECT_FALSE(document.SetActiveLayer(nullptr, 42));

  document.Undo();
  EXPECT_FALSE(layer->IsVisible());
  EXPECT_TRUE(layer->IsLocked());
  EXPECT_EQ(document.GetActiveLayerId(), 1);
  document.Redo();
  EXPECT_EQ(document.GetActiveLayerId(), 3);
  EXPECT_TRUE(layer->IsVisible());
}

TEST_F(DocumentUndoTest, ADeletedLayerComesBackAtItsIndexWithItsId) {
  CKVLayer* layer = document.GetLayer(4);
  document.BeginUserAction(true);
  // Takes an index, while DeleteLayer takes an id. Index 4 holds the layer with id 5. The refused
  // call for id 77 adds nothing to the step.
  ASSERT_TRUE(document.DeleteLayerAt(History(), 4));
  EXPECT_FALSE(document.DeleteLayer(History(), 77));
  document.EndUserAction(false);
  EXPECT_EQ(document.GetLayerCount(), 8);
  EXPECT_EQ(document.GetHistory().GetUndoText(), u"&Undo Delete Layer \tCtrl+Z");
  document.Undo();
  ASSERT_EQ(document.GetLayerCount(), 9);
  // Undo puts back the same object at its old index, so the layers after it return to their places
  // too.
  EXPECT_EQ(document.GetLayer(4), layer);
  EXPECT_EQ(layer->GetId(), 5);
  document.Redo();
  EXPECT_EQ(document.FindLayerById(5), nullptr);
}

TEST_F(DocumentUndoTest, ObjectsLeaveADeletedLayerAndComeBackWithIt) {
  // Set directly in the cell, so this assignment is not part of the undo step.
  shape->GetLayerCell().SetInt(4);
  document.BeginUserAction(true);
  ASSERT_TRUE(document.DeleteLayer(History(), 4));
  document.EndUserAction(false);
  // The shape may not refer to a layer that is gone, so the deletion moves it to the active layer.
  // That move is part of the same step, and undo returns the shape to layer 4.
  EXPECT_EQ(shape->GetLayerCell().GetInt(), document.GetActiveLayerId());
  document.Undo();
  EXPECT_EQ(shape->GetLayerCell().GetInt(), 4);
  EXPECT_NE(document.FindLayerById(4), nullptr);
}

TEST_F(DocumentUndoTest, RevertingTheLastStepCannotBeRedone) {
  document.BeginUserAction(true);
  document.FindLayerById(2)->SetName(History(), u"Walls");
  document.EndUserAction(false);
  // Puts the old name back and throws the step away, where Undo would keep it for redo.
  document.RevertLastStep();
  EXPECT_EQ(document.FindLayerById(2)->GetName(), u"Layer 2");
  EXPECT_TRUE(document.GetHistory().GetSteps().empty());
  EXPECT_FALSE(document.GetHistory().CanRedo());
}

// Counts the times the document is marked modified.
class MarkCountingDocument : public CKVDocument {
 public:
  // Does not call the base class, so the document keeps no modified state here. Calls that clear
  // the mark are not counted.
  void SetModified(bool modified) override { marks += modified ? 1 : 0; }
  int marks = 0;
};

TEST(DocumentDiscardTest, ADiscardedActionPutsBackWhatItRecordedWithoutAStepOrAMark) {
  MarkCountingDocument document;
  document.InitNewDocument();
  CKVCommandHistory* history = &document.GetHistory();
  document.BeginUserAction(true);
  document.FindLayerById(2)->SetName(history, u"Walls");
  document.EndUserAction(false);
  ASSERT_TRUE(document.Undo());  // a redo step that the discarded action must not drop
  // The actions above may have marked the document, so the count starts again for the discarded
  // one.
  document.marks = 0;
  document.BeginUserAction(true);
  document.FindLayerById(3)->SetName(history, u"Doors");
  // Replays the recorded rename backwards and closes the group without adding a step. A step added
  // in the normal way would have dropped the redo step for layer 2, which has to survive here.
  document.DiscardUserAction(false);
  EXPECT_EQ(document.FindLayerById(3)->GetName(), u"Layer 3");
  EXPECT_EQ(document.marks, 0);
  EXPECT_FALSE(history->IsRecording());
  EXPECT_FALSE(history->CanUndo());
  ASSERT_TRUE(history->CanRedo());
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(document.FindLayerById(2)->GetName(), u"Walls");
}

TEST_F(DocumentUndoTest, PageNamesAndBackgroundsUndo) {
  document.InsertPage(nullptr, -1, false);
  CKVPage* back = document.GetPageAt(0);
  CKVPage* front = document.GetPageAt(1);
  // A copy, because the rename below changes the page's own name.
  const std::u16string firstName = back->GetName();  // "Page" and its id
  document.BeginUserAction(true);
  ASSERT_TRUE(document.RenamePage(0, u"Back", true));
  EXPECT_FALSE(document.RenamePage(0, u"Back", true));  // unchanged: nothing recorded
  // Has to come before the next call, since a page is accepted as a background only once it is
  // marked as one.
  document.SetPageIsBackground(0, true, true);
  document.SetPageBackgroundId(1, back->GetId(), true);
  document.EndUserAction(false);
  // The rename, the background flag and the background id make three commands. The repeated rename
  // adds none.
  EXPECT_EQ(document.GetHistory().GetSteps()[0]->size(), 3u);
  EXPECT_EQ(document.GetHistory().GetUndoText(), u"&Undo Set Page Name\tCtrl+Z");

  // A page that stops being a background page leaves the pages that showed it.
  document.BeginUserAction(true);
  // Clearing the flag also resets the background id of the front page. Both are in this one step,
  // so a single Undo restores the flag and the link together.
  document.SetPageIsBackground(0, false, true);
  document.EndUserAction(false);
  EXPECT_EQ(front->GetBackgroundId(), 0);
  document.Undo();
  EXPECT_EQ(front->GetBackgroundId(), back->GetId());
  EXPECT_TRUE(back->IsBackground());

  document.Undo();
  EXPECT_EQ(back->GetName(), firstName);
  EXPECT_FALSE(back->IsBackground());
  EXPECT_EQ(front->GetBackgroundId(), 0);
  document.Redo();
  EXPECT_EQ(back->GetName(), u"Back");
  EXPECT_EQ(front->GetBackgroundId(), back->GetId());
  document.SetPageBackgroundId(1, -1, false);
  EXPECT_EQ(front->GetBackgroundId(), 0);  // -1 stores none
  // Only a background page other than the page itself can stand behind a page.
  EXPECT_FALSE(document.SetPageBackgroundId(0, back->GetId(), false));
  // The redo above made the first page a background again, but it may not stand behind itself. The
  // front page is not a background, and no page has the id 999.
  EXPECT_FALSE(document.SetPageBackgroundId(0, front->GetId(), false));
  EXPECT_FALSE(document.SetPageBackgroundId(1, 999, false));
}

}  // namespace
