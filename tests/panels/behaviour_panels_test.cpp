// The behaviour and protection panels as a user meets them: the boxes and buttons they show, the
// command each click sends the active view, the values each update shows, and a panel that
// cannot be used while no view answers for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "dialogs/base/controls.h"
#include "panels/forms/dock_behavior_dlg.h"
#include "panels/forms/dock_dbl_click_dlg.h"
#include "panels/forms/dock_protect_dlg.h"
#include "panels/holders/drag_dlg.h"
#include "panels/holders/panel_containers.h"
#include "panels/holders/panel_dp_holder.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/app/support/button_panel_fixture.h"

namespace {

// One expected button: its control id, its exact text with any & mnemonic still in it, and whether
// it must be a QRadioButton (true) or a QCheckBox (false). The click test reads the same flag to
// decide what a second click has to send.
struct ButtonRow {
  uint32_t id;
  const char16_t* text;
  bool radio;
};

// What one panel must show. The order of rows is part of the expectation, because the layout test
// walks them and wants each button placed lower than the one before it.
struct PanelLayout {
  uint32_t panelId;
  const char16_t* caption;
  std::vector<ButtonRow> rows;  // top to bottom
};

// The table is a local static, built on the first call and shared afterwards, so the references
// that LayoutOf hands out into it stay valid for the rest of the run.
const std::vector<PanelLayout>& ButtonPanelLayouts() {
  static const std::vector<PanelLayout> layouts = {
      {kBehaviorPanelId,
       u"Behavior",
       {{kOneDimensionalId, u"Line (1-dimensional)", true},
        {kTwoDimensionalId, u"Box (2-dimensional)", true},
        {kShowObjHandlesId, u"Show shape handles", false},
        {kShowCtrlHandlesId, u"Show control handles", false},
        {kShowAlignBoxId, u"Show alignment box", false},
        {kScaleWithGroupId, u"Scale with &group", true},
        {kRepositionOnlyId, u"&Reposition only", true},
        {kUseGroupSettingsId, u"Use group's settings", true}}},
      {kProtectionPanelId,
       u"Protection",
       {{kLockWidthId, u"Width", false},
        {kLockHeightId, u"Height", false},
        {kLockAspectId, u"Aspect ratio", false},
        {kLockBeginId, u"Begin point", false},
        {kLockEndId, u"End point", false},
        {kLockMoveXId, u"X position", false},
        {kLockMoveYId, u"Y position", false},
        {kLockRotateId, u"Rotation", false},
        {kLockDeleteId, u"From deletion", false}}},
      {kDblClickPanelId,
       u"Click",
       {{kDblClickNoActionId, u"Perform no action", true},
        {kDblClickEditTextId, u"Edit shape's text", true},
        {kDblClickOpenTableId, u"Open shape's table", true},
        {kDblClickEditGroupId, u"Edit group", true},
        {kDblClickHyperlinkId, u"Go to hyperLink", true},
        {kDblClickOleVerbId, u"OLE &verb", true},
        {kDblClickPerformActionId, u"Perform action", true}}},
  };
  return layouts;
}

// An id missing from the table throws, which fails the calling test. An empty layout in its place
// would let a loop over the rows pass without checking a single button.
const PanelLayout& LayoutOf(uint32_t panelId) {
  for (const PanelLayout& layout : ButtonPanelLayouts()) {
    if (layout.panelId == panelId) return layout;
  }
  throw std::logic_error("no such panel");
}

// Every control of a panel enabled, showing 0.
std::map<uint32_t, int32_t> AllClear(uint32_t first, uint32_t last) {
  std::map<uint32_t, int32_t> values;
  // Both ends are included, so first 5 and last 7 would give the three keys 5, 6 and 7. The ids of
  // a panel therefore have to be consecutive for the map to fit it.
  for (uint32_t id = first; id <= last; ++id) values[id] = 0;
  return values;
}

// Reads the state through the program's own control wrapper, as an int that can be compared
// directly with the 0 or 1 an update handed over.
int32_t CheckOf(CDlgForm& panel, uint32_t id) { return CKVButtonControl(&panel, static_cast<int32_t>(id)).GetCheck(); }

using BehaviourPanelsTest = ButtonPanelTest;

TEST_F(BehaviourPanelsTest, EachPanelShowsItsButtonsTopToBottomWithTheirTextsAndClonesAsItself) {
  for (const PanelLayout& layout : ButtonPanelLayouts()) {
    SCOPED_TRACE(layout.panelId);
    CDlgForm* panel = MakePanel(layout.panelId);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCaption(), layout.caption);
    CDlgForm* clone = panel->Clone(m_host.get());
    ASSERT_NE(clone, nullptr);
    // typeid of the dereferenced pointers compares the dynamic types, so a clone built as some
    // other form fails here even when it carries the right dialog id.
    EXPECT_EQ(typeid(*clone), typeid(*panel));
    EXPECT_EQ(clone->GetDialogId(), layout.panelId);
    // The clone goes through the same row checks as the panel it came from, so a clone of the
    // right type that lacks its buttons is caught as well.
    for (CDlgForm* shown : {panel, clone}) {
      // Starting at -1 lets a first button at y 0 pass. The comparison is strict, so two buttons
      // side by side at the same y would fail.
      int above = -1;
      for (const ButtonRow& row : layout.rows) {
        SCOPED_TRACE(row.id);
        QAbstractButton* button = Button(*shown, row.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdU16String(), row.text);
        // Both casts are checked, so a button that is neither a radio button nor a check box fails
        // whichever way the row's flag is set.
        EXPECT_EQ(qobject_cast<QRadioButton*>(button) != nullptr, row.radio);
        EXPECT_EQ(qobject_cast<QCheckBox*>(button) != nullptr, !row.radio);
        EXPECT_GT(button->y(), above) << "rows keep their order on the panel";
        above = button->y();
      }
    }
  }
}

// In a holder of the panels' height at the tests' fonts the Behavior panel reaches below its
// page: a scroll bar brings its last choice into view. In a tall holder it needs none.
TEST_F(BehaviourPanelsTest, ABehaviorPanelTallerThanItsHolderScrollsToItsLastChoice) {
  // The first height is meant to cut the panel off and 900 to leave it room. What the bar must do
  // is worked out below from the real geometry, not assumed from the height.
  for (const int height : {GetPanelHeight(), 900}) {
    SCOPED_TRACE(height);
    auto* holder = new CPanelDpHolder(nullptr, m_host.get());
    holder->resize(kPanelContainerWidth, height);
    holder->show();
    CDlgForm* panel = holder->AddForm(static_cast<int>(kBehaviorPanelId));
    ASSERT_NE(panel, nullptr);
    m_host->resize(kPanelContainerWidth, height);
    m_host->show();
    // Showing and resizing leave events in the queue. They have to be handled before positions and
    // visibility are read, or the checks would see the geometry from before the layout.
    QCoreApplication::processEvents();
    // The page ends within its holder, which would cut off whatever lay below.
    EXPECT_LE(panel->mapTo(holder, QPoint(0, panel->height())).y(), holder->height());
    QWidget* last = Item(*panel, kUseGroupSettingsId);
    ASSERT_NE(last, nullptr);
    // The panel may have no bar at all or a hidden one, and both count as not scrolling, hence the
    // null test before each use.
    QScrollBar* bar = panel->GetPageScrollBar();
    // QRect::bottom() is the last row inside the rectangle, so >= means at least one pixel is cut
    // off. In a panel 300 high, a control at y 280 that is 20 high ends at 299 and fits; at 21
    // high it ends at 300 and does not. This is taken before the bar moves, since scrolling shifts
    // the control.
    const bool reachesBelow = QRect(last->mapTo(panel, QPoint(0, 0)), last->size()).bottom() >= panel->height();
    EXPECT_EQ(bar != nullptr && bar->isVisible(), reachesBelow);
    if (bar != nullptr && bar->isVisible()) bar->setValue(bar->maximum());
    // The position is mapped again because scrolling has moved the control. With no bar in view
    // the same line checks that the choice fits unscrolled.
    EXPECT_TRUE(panel->rect().contains(QRect(last->mapTo(panel, QPoint(0, 0)), last->size())));
    // Keeps the small height meaningful: if the panel came to fit into it, the scrolling half of
    // the test would pass without scrolling anything.
    if (height == GetPanelHeight()) { EXPECT_TRUE(reachesBelow) << "the panel fits: the case shows nothing"; }
    // Each round ends with its holder gone, so the next height starts with a fresh holder in the
    // host. The panel lies inside the holder, as mapTo requires, and must not be used after this.
    delete holder;
  }
}

// A page cut only by a few pixels at the foot of its lowest control shows no bar, which would
// cover the right ends of its controls (the lists' arrows); cut deeper, it scrolls.
TEST_F(BehaviourPanelsTest, APageCutOnlyAtTheFootOfItsLowestControlShowsNoBar) {
  CDlgForm* panel = MakePanel(kFillPanelId);
  ASSERT_NE(panel, nullptr);
  panel->show();
  // Becomes the foot of the lowest real control among the panel's direct children. Group boxes,
  // scroll bars and separate windows are passed over, so a frame reaching further down does not
  // count.
  int lowest = 0;
  for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool frame = qobject_cast<QGroupBox*>(control) != nullptr || qobject_cast<QScrollBar*>(control) != nullptr;
    // The + 1 turns Qt's inclusive bottom into a height that just holds the control: at y 100 and
    // 20 high its bottom is 119, which gives 120.
    if (!control->isWindow() && !frame) lowest = std::max(lowest, control->geometry().bottom() + 1);
  }
  // The deeper cut takes 40 pixels off this height, so anything up to 40 would leave the panel no
  // positive height to be resized to.
  ASSERT_GT(lowest, 40);
  // With a lowest foot at 300 the panel becomes 296 high and must show no bar, then 260 high and
  // must show one. The same panel is used for both, so the bar has to appear in answer to a
  // resize.
  for (const auto& [cut, scrolls] : {std::pair{4, false}, std::pair{40, true}}) {
    SCOPED_TRACE(cut);
    panel->resize(panel->width(), lowest - cut);
    QCoreApplication::processEvents();
    QScrollBar* bar = panel->GetPageScrollBar();
    EXPECT_EQ(bar != nullptr && bar->isVisible(), scrolls);
  }
}

TEST_F(BehaviourPanelsTest, AClickSendsTheButtonIdWithTheCheckItNowShows) {
  CDlgForm* behaviour = MakePanel(kBehaviorPanelId);
  CDlgForm* protection = MakePanel(kProtectionPanelId);
  ASSERT_NE(behaviour, nullptr);
  ASSERT_NE(protection, nullptr);
  AnswerChecks(AllClear(kBehaviorFirstId, kBehaviorLastId));
  AnswerChecks(AllClear(kProtectionFirstId, kProtectionLastId));
  for (uint32_t panelId : {kBehaviorPanelId, kProtectionPanelId}) {
    CDlgForm& panel = panelId == kBehaviorPanelId ? *behaviour : *protection;
    // The buttons take their enabled state and check from this update. Without it the clicks could
    // land on disabled buttons, which send nothing.
    panel.UpdateControls();
    for (const ButtonRow& row : LayoutOf(panelId).rows) {
      SCOPED_TRACE(row.id);
      QAbstractButton* button = Button(panel, row.id);
      ASSERT_NE(button, nullptr);
      Click(*button);
      // A radio button stays chosen when clicked again; a box clears.
      Click(*button);
      // Both clicks are judged together, so their number and order count too: kLockWidthId must
      // give 1 then 0, kOneDimensionalId 1 then 1.
      const std::vector<KVSentControlCommand> expected =
          row.radio ? std::vector<KVSentControlCommand>{{row.id, 1}, {row.id, 1}}
                    : std::vector<KVSentControlCommand>{{row.id, 1}, {row.id, 0}};
      // TakeSent has to empty the record as it reads it, since the next row expects nothing but
      // its own two commands.
      EXPECT_EQ(TakeSent(), expected);
    }
  }
}

TEST_F(BehaviourPanelsTest, TheKeyboardSendsAsAClickDoes) {
  CDlgForm* behaviour = MakePanel(kBehaviorPanelId);
  ASSERT_NE(behaviour, nullptr);
  std::map<uint32_t, int32_t> values = AllClear(kBehaviorFirstId, kBehaviorLastId);
  // One radio of the resize group starts out checked, so the arrow key further down has a choice
  // to move away from.
  values[kScaleWithGroupId] = 1;
  AnswerChecks(values);
  behaviour->UpdateControls();
  m_host->activateWindow();
  // Qt gives a widget the keyboard focus only once its window is active, so the test waits for
  // that before it calls setFocus and sends keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));

  QAbstractButton* box = Button(*behaviour, kShowAlignBoxId);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_EQ(TakeSent(), (std::vector<KVSentControlCommand>{{kShowAlignBoxId, 1}})) << "Space checks the box";

  // An arrow key moves the choice within the group, as clicking the next button does.
  QAbstractButton* scale = Button(*behaviour, kScaleWithGroupId);
  scale->setFocus();
  QTest::keyClick(scale, Qt::Key_Down);
  // The move clears one radio and checks another, yet a single command is expected: the one for
  // the newly checked button, with nothing sent for the button that lost the choice.
  EXPECT_EQ(TakeSent(), (std::vector<KVSentControlCommand>{{kRepositionOnlyId, 1}}));
}

TEST_F(BehaviourPanelsTest, TheButtonsShowWhatEachUpdateHandsThemAndFollowItsChanges) {
  struct State {
    const char* what;
    std::map<uint32_t, int32_t> values;
  };
  // The order matters. The last state has all three resize radios at 0 directly after one with
  // kUseGroupSettingsId at 1, so the update must clear a checked radio although no other in its
  // group takes over. In an exclusive group Qt ignores a plain setChecked(false) on the checked
  // button.
  const std::vector<State> behaviourStates = {
      {"a box that scales with its group",
       {{kOneDimensionalId, 0}, {kTwoDimensionalId, 1}, {kShowObjHandlesId, 1}, {kShowCtrlHandlesId, 1},
        {kShowAlignBoxId, 0}, {kScaleWithGroupId, 1}, {kRepositionOnlyId, 0}, {kUseGroupSettingsId, 0}}},
      {"a line that is only repositioned",
       {{kOneDimensionalId, 1}, {kTwoDimensionalId, 0}, {kShowObjHandlesId, 0}, {kShowCtrlHandlesId, 1},
        {kShowAlignBoxId, 1}, {kScaleWithGroupId, 0}, {kRepositionOnlyId, 1}, {kUseGroupSettingsId, 0}}},
      {"a box using its group's settings",
       {{kOneDimensionalId, 0}, {kTwoDimensionalId, 1}, {kShowObjHandlesId, 0}, {kShowCtrlHandlesId, 0},
        {kShowAlignBoxId, 0}, {kScaleWithGroupId, 0}, {kRepositionOnlyId, 0}, {kUseGroupSettingsId, 1}}},
      {"a resize mode none of the buttons stands for",
       {{kOneDimensionalId, 0}, {kTwoDimensionalId, 1}, {kShowObjHandlesId, 1}, {kShowCtrlHandlesId, 0},
        {kShowAlignBoxId, 1}, {kScaleWithGroupId, 0}, {kRepositionOnlyId, 0}, {kUseGroupSettingsId, 0}}},
  };
  // The first two states are exact opposites, so every box is seen both set and clear, and the
  // last one clears the six boxes the second had set.
  const std::vector<State> protectionStates = {
      {"size locked",
       {{kLockWidthId, 1}, {kLockHeightId, 1}, {kLockAspectId, 1}, {kLockMoveXId, 0}, {kLockMoveYId, 0},
        {kLockRotateId, 0}, {kLockBeginId, 0}, {kLockEndId, 0}, {kLockDeleteId, 0}}},
      {"position, ends and deletion locked",
       {{kLockWidthId, 0}, {kLockHeightId, 0}, {kLockAspectId, 0}, {kLockMoveXId, 1}, {kLockMoveYId, 1},
        {kLockRotateId, 1}, {kLockBeginId, 1}, {kLockEndId, 1}, {kLockDeleteId, 1}}},
      {"nothing locked", AllClear(kProtectionFirstId, kProtectionLastId)},
  };
  for (const auto& [panelId, states] :
       {std::pair{kBehaviorPanelId, behaviourStates}, std::pair{kProtectionPanelId, protectionStates}}) {
    CDlgForm* panel = MakePanel(panelId);
    ASSERT_NE(panel, nullptr);
    for (const State& state : states) {
      SCOPED_TRACE(state.what);
      AnswerChecks(state.values);
      panel->UpdateControls();
      for (const auto& [id, value] : state.values) {
        EXPECT_EQ(CheckOf(*panel, id), value) << id;
        EXPECT_TRUE(Item(*panel, id)->isEnabled()) << id;
      }
    }
    // Checked once after all the states of a panel, so a command sent by any of its updates is
    // still in the record.
    EXPECT_TRUE(TakeSent().empty()) << "showing a value sends nothing back";
  }
}

TEST_F(BehaviourPanelsTest, AValueForAnotherControlOrOfAnotherKindChangesNoButton) {
  CDlgForm* protection = MakePanel(kProtectionPanelId);
  ASSERT_NE(protection, nullptr);
  // The box starts at 1 because the cases below bring either nothing or some form of zero. A value
  // wrongly applied would clear it and show up.
  protection->SetControlValue(kLockWidthId, KVPanelValue(int32_t{1}));
  struct Case {
    uint32_t id;
    KVPanelValue value;
  };
  // The first three cases have the right id but hold no int32_t; the last two hold one but name a
  // control of another panel, or the panel itself.
  const Case cases[] = {{kLockWidthId, KVPanelValue()},
                        {kLockWidthId, KVPanelValue(0.0)},
                        {kLockWidthId, KVPanelValue(std::u16string(u"0"))},
                        {kShowObjHandlesId, KVPanelValue(int32_t{0})},
                        {kProtectionPanelId, KVPanelValue(int32_t{0})}};
  for (const Case& c : cases) {
    protection->SetControlValue(c.id, c.value);
    EXPECT_EQ(CheckOf(*protection, kLockWidthId), 1) << c.id;
  }
}

TEST_F(BehaviourPanelsTest, WithoutAnAnsweringViewEveryControlIsDisabledAndAClickSendsNothing) {
  struct Case {
    uint32_t panelId;
    uint32_t first;
    uint32_t last;
  };
  const Case panels[] = {{kBehaviorPanelId, kBehaviorFirstId, kBehaviorLastId},
                         {kProtectionPanelId, kProtectionFirstId, kProtectionLastId},
                         {kDblClickPanelId, kDblClickFirstId, kDblClickLastId}};
  std::vector<CDlgForm*> made;
  for (const Case& c : panels) {
    made.push_back(MakePanel(c.panelId));
    ASSERT_NE(made.back(), nullptr);
    AnswerChecks(AllClear(c.first, c.last));
    made.back()->UpdateControls();
  }
  for (size_t i = 0; i < std::size(panels); ++i) {
    // One sample control per panel proves that the answers had enabled it, so that finding it
    // disabled later is a real change.
    const uint32_t someButton = panels[i].first;
    EXPECT_TRUE(Item(*made[i], someButton)->isEnabled()) << panels[i].panelId;
  }

  // Nothing selected: the view answers, disabling every control.
  for (auto& [id, answer] : m_main->answers) answer.enabled = false;
  for (size_t i = 0; i < std::size(panels); ++i) {
    made[i]->UpdateControls();
    for (uint32_t id = panels[i].first; id <= panels[i].last; ++id) {
      EXPECT_FALSE(Item(*made[i], id)->isEnabled()) << id;
      // Item must find a widget for every id in the range, but Button may return null where the
      // control is not a button, and then there is nothing to click.
      if (QAbstractButton* button = Button(*made[i], id)) Click(*button);
    }
  }
  EXPECT_TRUE(TakeSent().empty());

  // The view closes: nobody answers any more.
  for (auto& [id, answer] : m_main->answers) answer.enabled = true;
  // This update brings the controls back to enabled. Otherwise finding them disabled after
  // CloseView could simply be left over from the round before.
  for (size_t i = 0; i < std::size(panels); ++i) made[i]->UpdateControls();
  CloseView();
  for (size_t i = 0; i < std::size(panels); ++i) {
    // The panels are updated again after the view has closed, since it is the update that finds
    // nobody answering and disables the controls.
    made[i]->UpdateControls();
    for (uint32_t id = panels[i].first; id <= panels[i].last; ++id) {
      EXPECT_FALSE(Item(*made[i], id)->isEnabled()) << id;
    }
  }
}

}  // namespace
