// The protection, behaviour, double-click, geometry and information panels as the drawing view
// serves them: a click on a control changes every selected drawable in one undo step, and the
// idle update enables each control and hands it the first selected drawable's value.
#include <memory>
#include <optional>

#include "model/cells/property_ids.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/view/support/panel_update_recorder.h"
#include "tests/view/support/view_fixture.h"
#include "view/commands/panels/panel_control_commands.h"

namespace {

// Clicks panel controls through OnPanelControlCommand, runs their idle updates through
// OnUpdateCommand, and checks the outcome in the shapes' cells and in the document's history.
// Update sends one idle update to a recording form and returns what a panel would have received as
// a short text, such as "int 1" or "actions 1". A test adds its shapes, opens the view and then
// selects; the order of selection matters, because the updates report the first entry. Undo steps
// are counted by comparing the history position before and after a command.
class PanelControlCommandsTest : public ViewTest {
 protected:
  // The control's state and value as its panel gets them.
  struct PanelShown {
    // Neither off (0) nor on (1), so a state that was never filled in matches no expected one.
    int enabled = -1;
    std::string value;
  };
  void SetUp() override {
    ViewTest::SetUp();
    m_form = std::make_unique<RecordingPanelForm>();
  }
  // Reverse order of SetUp: the form goes before the base fixture takes down what it built.
  void TearDown() override {
    m_form.reset();
    ViewTest::TearDown();
  }
  // Runs one idle update for the control and reads the form's entry under that same id, so a value
  // handed over for another id does not count.
  PanelShown Update(uint32_t id) {
    RecordingPanelUpdate update(id, *m_form);
    // The form lives for the whole test; without this a value left by an earlier update could be
    // taken for this one's.
    m_form->values.clear();
    EXPECT_TRUE(m_view->OnUpdateCommand(update)) << id;
    const auto found = m_form->values.find(id);
    // "nothing" means no entry was handed over at all. It differs from "none", which is the text
    // of a value that did arrive, as for the action list of an object that performs no action.
    return {update.enabled, found != m_form->values.end() ? DescribePanelValue(found->second) : "nothing"};
  }
  // Selects in the order of the list, so {other, box} makes `other` the first entry. An empty list
  // just clears the selection.
  void SelectOnly(std::initializer_list<CKVShape*> shapes) {
    m_view->ClearSelection();
    for (CKVShape* shape : shapes) m_view->Select(shape);
  }
  // Goes up by one for a recorded step. The tests compare differences, so they do not depend on
  // what the set-up has already recorded.
  int32_t HistoryPosition() { return m_document.GetHistory().GetPosition(); }

  std::unique_ptr<RecordingPanelForm> m_form;
};

TEST_F(PanelControlCommandsTest, RotationCheckedLocksEveryOneOfThreeSelectedObjectsInOneUndoStep) {
  CKVShape* a = AddBox({100, 100, 300, 300});
  CKVShape* b = AddBox({400, 100, 600, 300});
  CKVShape* c = AddBox({700, 100, 900, 300});
  OpenView();
  SelectOnly({a, b, c});
  const int32_t before = HistoryPosition();

  // The second argument is the box's new state: 1 for checked, 0 for cleared.
  ASSERT_TRUE(m_view->OnPanelControlCommand(kLockRotateId, 1));
  for (CKVShape* shape : {a, b, c}) EXPECT_TRUE(shape->GetLockCell(kPropLockRotate)->GetValue());
  // Only the rotation lock: its neighbours in the panel stay as they were.
  EXPECT_FALSE(a->GetLockCell(kPropLockAspect)->GetValue());
  EXPECT_FALSE(a->GetLockCell(kPropLockBegin)->GetValue());
  // One step for three shapes: a step for each would give before + 3, and the single Undo below
  // would leave two of them locked.
  EXPECT_EQ(HistoryPosition(), before + 1);

  ASSERT_TRUE(m_document.Undo());
  for (CKVShape* shape : {a, b, c}) EXPECT_FALSE(shape->GetLockCell(kPropLockRotate)->GetValue());

  // Clearing the box clears the lock again.
  ASSERT_TRUE(m_document.Redo());
  ASSERT_TRUE(m_view->OnPanelControlCommand(kLockRotateId, 0));
  for (CKVShape* shape : {a, b, c}) EXPECT_FALSE(shape->GetLockCell(kPropLockRotate)->GetValue());
}

TEST_F(PanelControlCommandsTest, EachProtectionBoxSetsItsOwnLockCell) {
  // Each control is paired with the cell it must write, so two controls with exchanged cells would
  // fail here.
  const std::pair<uint32_t, KVPropertyId> boxes[] = {
      {kLockWidthId, kPropLockWidth},   {kLockHeightId, kPropLockHeight}, {kLockAspectId, kPropLockAspect},
      {kLockMoveXId, kPropLockMoveX},   {kLockMoveYId, kPropLockMoveY},   {kLockRotateId, kPropLockRotate},
      {kLockBeginId, kPropLockBegin},   {kLockEndId, kPropLockEnd},       {kLockDeleteId, kPropLockDelete},
  };
  CKVShape* box = AddBox({100, 100, 300, 300});
  OpenView();
  SelectOnly({box});
  for (const auto& [id, cell] : boxes) {
    SCOPED_TRACE(id);
    // Read before the click, so the "int 1" further down can only come from the command.
    EXPECT_EQ(Update(id).value, "int 0");
    ASSERT_TRUE(m_view->OnPanelControlCommand(id, 1));
    EXPECT_TRUE(box->GetLockCell(cell)->GetValue());
    EXPECT_EQ(Update(id).value, "int 1");
    // Takes the lock back, so the next box meets a shape that carries no lock from this loop.
    ASSERT_TRUE(m_document.Undo());
  }
}

TEST_F(PanelControlCommandsTest, ACommandWithoutSelectionRecordsNothing) {
  // A shape is on the page but not selected, so a command that fell back to an unselected shape
  // would show up as a step in the history.
  AddBox({100, 100, 300, 300});
  OpenView();
  m_view->ClearSelection();
  const int32_t before = HistoryPosition();
  // Samples the protection, show, resize and double-click controls. The command's return value is
  // left unchecked; only the history counts.
  for (const uint32_t id : {kLockRotateId, kShowAlignBoxId, kRepositionOnlyId, kDblClickEditTextId}) {
    SCOPED_TRACE(id);
    m_view->OnPanelControlCommand(id, 1);
    EXPECT_EQ(HistoryPosition(), before);
  }
}

// `before` and `after` are the whole byte of the cell, bit 2 included.
struct ResizeChoiceCase {
  const char* name;
  uint8_t before;
  uint32_t id;
  uint8_t after;
};

// The low two bits hold the choice and are replaced, not merged: 0x5 with the group's settings
// chosen keeps 0x4 and takes 2, giving 0x6. The last row starts at 0x2 and must end at 0x1;
// merging the bits would give 0x3.
TEST_F(PanelControlCommandsTest, AResizeChoiceReplacesTheLowBitsAndKeepsBitTwo) {
  const ResizeChoiceCase cases[] = {
      {"reposition only, original scale kept", 0x4, kRepositionOnlyId, 0x5},
      {"scale with group, original scale kept", 0x5, kScaleWithGroupId, 0x4},
      {"use the group's settings, original scale kept", 0x5, kUseGroupSettingsId, 0x6},
      {"reposition only without bit 2", 0x2, kRepositionOnlyId, 0x1},
  };
  CKVShape* box = AddBox({100, 100, 300, 300});
  OpenView();
  SelectOnly({box});
  for (const ResizeChoiceCase& choice : cases) {
    SCOPED_TRACE(choice.name);
    // Written straight into the cell, so each row starts from its own byte and not from the
    // previous row's result.
    box->GetResizeBehaviourCell().SetByte(choice.before);
    ASSERT_TRUE(m_view->OnPanelControlCommand(choice.id, 1));
    EXPECT_EQ(box->GetResizeBehaviourCell().GetValue(), choice.after);
    // The choice reads as checked whether or not bit 2 is set: both 0x5 and 0x1 count as
    // reposition only.
    EXPECT_EQ(Update(choice.id).value, "int 1");
  }
}

TEST_F(PanelControlCommandsTest, BehaviourBoxesSetTheShowCellsAndTheDimension) {
  CKVShape* box = AddBox({100, 100, 300, 300});
  OpenView();
  SelectOnly({box});
  const std::pair<uint32_t, CKVBoolProp*> shows[] = {
      {kShowObjHandlesId, &box->GetShowObjHandlesCell()},
      {kShowCtrlHandlesId, &box->GetShowCtrlHandlesCell()},
      {kShowAlignBoxId, &box->GetShowAlignBoxCell()},
  };
  for (const auto& [id, cell] : shows) {
    SCOPED_TRACE(id);
    // Flips whatever the cell holds, so the test does not rely on the default of a new box.
    const bool was = cell->GetValue();
    ASSERT_TRUE(m_view->OnPanelControlCommand(id, was ? 0 : 1));
    EXPECT_EQ(cell->GetValue(), !was);
    EXPECT_EQ(Update(id).value, was ? "int 0" : "int 1");
  }

  ASSERT_TRUE(m_view->OnPanelControlCommand(kOneDimensionalId, 1));
  EXPECT_TRUE(box->IsOneDimensional());
  EXPECT_EQ(Update(kOneDimensionalId).value, "int 1");
  // The two controls show one property, so checking one must clear the other.
  EXPECT_EQ(Update(kTwoDimensionalId).value, "int 0");
  ASSERT_TRUE(m_view->OnPanelControlCommand(kTwoDimensionalId, 1));
  EXPECT_FALSE(box->IsOneDimensional());
  // Takes back just the last choice, which leaves the box one-dimensional as the first choice made
  // it.
  ASSERT_TRUE(m_document.Undo());
  EXPECT_TRUE(box->IsOneDimensional());
}

TEST_F(PanelControlCommandsTest, PerformActionNeedsAnActionRow) {
  CKVShape* box = AddBox({100, 100, 300, 300});
  OpenView();
  SelectOnly({box});
  // Starts from code 1, edit text, so that a dropped command can be told from one that stored 9.
  box->SetDblClickAction(nullptr, 1);

  EXPECT_EQ(Update(kDblClickPerformActionId).enabled, 0);
  EXPECT_EQ(Update(kDblClickActionListId).enabled, 0);
  // A disabled control's command is dropped, as a disabled menu item's is.
  EXPECT_FALSE(m_view->OnPanelControlCommand(kDblClickPerformActionId, 0));
  EXPECT_EQ(box->GetDblClickCell().GetValue(), 1);

  box->AddActionRow(nullptr, -1);
  box->AddActionRow(nullptr, -1);
  EXPECT_EQ(Update(kDblClickPerformActionId).enabled, 1);
  // The list offers the rows only once the object performs one.
  EXPECT_EQ(Update(kDblClickActionListId).enabled, 0);
  const int32_t before = HistoryPosition();
  ASSERT_TRUE(m_view->OnPanelControlCommand(kDblClickPerformActionId, 1));
  EXPECT_EQ(box->GetDblClickCell().GetValue(), 9);
  EXPECT_EQ(box->GetActionDblClickCell().GetValue(), 1);
  // The action code 9 and the row are two cells, yet they make one undo step.
  EXPECT_EQ(HistoryPosition(), before + 1);
  const PanelShown list = Update(kDblClickActionListId);
  EXPECT_EQ(list.enabled, 1);
  EXPECT_EQ(list.value, "actions 1");
}

TEST_F(PanelControlCommandsTest, DblClickChoicesStoreTheirActionCodes) {
  const std::pair<uint32_t, uint8_t> choices[] = {
      {kDblClickNoActionId, 0},  {kDblClickEditTextId, 1},  {kDblClickEditGroupId, 2},
      {kDblClickOpenTableId, 3}, {kDblClickHyperlinkId, 4}, {kDblClickOleVerbId, 5},
  };
  CKVShape* a = AddBox({100, 100, 300, 300});
  CKVShape* b = AddBox({400, 100, 600, 300});
  OpenView();
  SelectOnly({a, b});
  // No undo between the choices: each must replace the code stored by the one before, on both
  // shapes.
  for (const auto& [id, code] : choices) {
    SCOPED_TRACE(id);
    // The state argument is 0 and the choice is still made, so here the control's id alone
    // decides.
    ASSERT_TRUE(m_view->OnPanelControlCommand(id, 0));
    EXPECT_EQ(a->GetDblClickCell().GetValue(), code);
    EXPECT_EQ(b->GetDblClickCell().GetValue(), code);
    EXPECT_EQ(Update(id).value, "int 1");
  }
}

TEST_F(PanelControlCommandsTest, TheObjectSheetsChoiceJoinsTheSheetsUndoStep) {
  CKVShape* box = AddBox({100, 100, 300, 300});
  OpenView();
  SelectOnly({box});
  box->AddActionRow(nullptr, -1);
  box->SetActionDblClick(nullptr, 0);
  const int32_t before = HistoryPosition();
  // Opens the step that the lock and the double-click choice both join; the command must not close
  // it or record a step of its own.
  m_document.BeginUserAction(true);
  box->SetLock(&m_document.GetHistory(), kPropLockWidth, true);
  // The chosen control's id travels as the 16-bit argument of the page's choice command.
  ASSERT_TRUE(m_view->OnPanelControlCommand(kDblClickPageChoiceId, static_cast<uint16_t>(kDblClickPerformActionId)));
  m_document.EndUserAction(true);
  EXPECT_EQ(box->GetDblClickCell().GetValue(), 9);
  EXPECT_EQ(box->GetActionDblClickCell().GetValue(), 0);
  EXPECT_EQ(HistoryPosition(), before + 1);
  ASSERT_TRUE(m_document.Undo());
  // Compares with 9 alone, since the test does not set the code the box had before.
  EXPECT_NE(box->GetDblClickCell().GetValue(), 9);
  EXPECT_FALSE(box->GetLockCell(kPropLockWidth)->GetValue());
}

TEST_F(PanelControlCommandsTest, ObjectIdAndSubIdAreShownButNeverEnabled) {
  CKVShape* box = AddBox({100, 100, 300, 300});
  OpenView();
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    SelectOnly({});
    if (selected) m_view->Select(box);
    const PanelShown id = Update(kObjectIdId);
    const PanelShown subId = Update(kObjectSubIdId);
    EXPECT_EQ(id.enabled, 0);
    EXPECT_EQ(subId.enabled, 0);
    // A disabled control can still be handed a value: with a selection the id arrives although
    // `enabled` stays 0.
    EXPECT_EQ(id.value, selected ? "int " + std::to_string(box->GetId()) : "nothing");
    EXPECT_EQ(subId.value, selected ? "int " + std::to_string(box->GetSubId()) : "nothing");
  }
}

// What is selected when the update runs. The two actions scenes select the same shape and differ
// in its double-click code.
enum class PanelScene { kNothing, kBox, kLockedFirstOfTwo, kLine, kActionsRunning, kActionsIdle };

struct PanelUpdateCase {
  const char* name;
  uint32_t id;
  PanelScene scene;
  int enabled;
  const char* value;
};

// Enabled state and value are checked apart, because they do not go together: the information
// panel gets "document" even without a selection, while it is disabled.
TEST_F(PanelControlCommandsTest, UpdatesFollowTheFirstSelectionEntry) {
  const PanelUpdateCase cases[] = {
      {"protection without selection", kLockRotateId, PanelScene::kNothing, 0, "nothing"},
      {"protection of an unlocked box", kLockRotateId, PanelScene::kBox, 1, "int 0"},
      {"protection of the first of two", kLockRotateId, PanelScene::kLockedFirstOfTwo, 1, "int 1"},
      {"behaviour without selection", kShowAlignBoxId, PanelScene::kNothing, 0, "nothing"},
      {"box-like box", kTwoDimensionalId, PanelScene::kBox, 1, "int 1"},
      {"line-like line", kOneDimensionalId, PanelScene::kLine, 1, "int 1"},
      {"line is not box-like", kTwoDimensionalId, PanelScene::kLine, 1, "int 0"},
      {"double-click without selection", kDblClickEditTextId, PanelScene::kNothing, 0, "nothing"},
      {"perform action without selection", kDblClickPerformActionId, PanelScene::kNothing, 0, "nothing"},
      {"action list of an object running row 1", kDblClickActionListId, PanelScene::kActionsRunning, 1,
       "actions 1"},
      {"action list of an object editing its text", kDblClickActionListId, PanelScene::kActionsIdle, 0, "none"},
      {"perform action, rows but not running one", kDblClickPerformActionId, PanelScene::kActionsIdle, 1, "int 0"},
      {"geometry panel with a box", kGeometryPanelId, PanelScene::kBox, 1, "paint"},
      {"geometry panel without selection", kGeometryPanelId, PanelScene::kNothing, 0, "nothing"},
      {"a geometry field itself", kGeometryPanelId + 3, PanelScene::kBox, 0, "nothing"},
      {"information panel without selection", kInfoPanelId, PanelScene::kNothing, 0, "document"},
      {"information panel with a box", kInfoPanelId, PanelScene::kBox, 1, "document"},
      {"name of the box", kObjectNameId, PanelScene::kBox, 1, "text Kessel"},
      {"description of the box", kObjectDescriptionId, PanelScene::kBox, 1, "text Ventil"},
      {"name without selection", kObjectNameId, PanelScene::kNothing, 0, "nothing"},
  };
  CKVShape* box = AddBox({100, 100, 300, 300});
  CKVShape* other = AddBox({400, 100, 600, 300});
  CKVShape* line = AddLine({100, 500}, {600, 500});
  box->SetName(nullptr, u"Kessel");
  box->SetDescription(nullptr, u"Ventil");
  // Only `other` is locked, so "int 1" for the pair {other, box} must come from the first entry.
  other->SetLock(nullptr, kPropLockRotate, true);
  CKVShape* actions = AddBox({700, 100, 900, 300});
  actions->AddActionRow(nullptr, -1);
  actions->AddActionRow(nullptr, -1);
  OpenView();
  for (const PanelUpdateCase& updateCase : cases) {
    SCOPED_TRACE(updateCase.name);
    // Row 1 stays stored in both actions scenes; the code set next decides whether it shows. With
    // 9 the list is enabled and reads "actions 1", with 1 it is disabled and reads "none".
    actions->SetActionDblClick(nullptr, 1);
    actions->SetDblClickAction(nullptr, updateCase.scene == PanelScene::kActionsRunning ? 9 : 1);
    switch (updateCase.scene) {
      case PanelScene::kNothing: SelectOnly({}); break;
      case PanelScene::kBox: SelectOnly({box}); break;
      case PanelScene::kLockedFirstOfTwo: SelectOnly({other, box}); break;
      case PanelScene::kLine: SelectOnly({line}); break;
      case PanelScene::kActionsRunning:
      case PanelScene::kActionsIdle: SelectOnly({actions}); break;
    }
    const PanelShown shown = Update(updateCase.id);
    EXPECT_EQ(shown.enabled, updateCase.enabled);
    EXPECT_EQ(shown.value, updateCase.value);
  }
  SelectOnly({box});
  // Update returns text, and "paint" does not tell which object was handed over, so the value is
  // fetched here and its pointer compared with the selected box.
  RecordingPanelUpdate geometry(kGeometryPanelId, *m_form);
  ASSERT_TRUE(m_view->OnUpdateCommand(geometry));
  const KVPanelValue& handed = m_form->values[kGeometryPanelId];
  ASSERT_NE(handed.Get<CKVPaint*>(), nullptr);
  EXPECT_EQ(*handed.Get<CKVPaint*>(), box);
}

}  // namespace
