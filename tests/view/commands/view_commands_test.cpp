// The view's commands as the frame sends them: each changes the drawing as the user expects, is
// one step of the history (Undo gives back the saved bytes from before it, Redo those after it),
// and the idle update enables and checks the menu items by the selection and the modes.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/smart_connector.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"
#include "model/text/text_block.h"
#include "tests/support/document_bytes.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"
#include "view/commands/arrange/arrange_command_ids.h"
#include "toolkit/command_window.h"

namespace {

constexpr uint32_t kUndo = 57643;
constexpr uint32_t kRedo = 57644;

// Three boxes are drawn in the order left, right, lower, which is also their order on the page
// from the bottom up. Their pins are the centres (500, 450), (1400, 450) and (500, 1350), and many
// expected numbers below come from these. The members are public because lambdas in the case
// tables use them.
class ViewCommandsTest : public ViewTest {
 public:
  void SetUp() override {
    ViewTest::SetUp();
    m_left = AddBox({300, 300, 700, 600});
    m_right = AddBox({1200, 300, 1600, 600});
    m_lower = AddBox({300, 1200, 700, 1500});
    // With the history emptied its position is -1, and the three boxes stay out of reach of the
    // Undo commands and of the loop that undoes everything.
    m_document.GetHistory().Clear();
    OpenView();
  }

  // The order of the list becomes the selection order, which several commands read: connecting
  // starts at the object selected first, the Select Next walk at the one selected last.
  void SelectOnly(std::initializer_list<CKVPlaceObject*> objects) {
    m_view->ClearSelection();
    for (CKVPlaceObject* object : objects) m_view->AddSelectionEntry(object);
  }

  // Sends the command the way the frame does; false when the view did not take it.
  bool Send(uint32_t id) { return m_view->OnCommand(id, 0); }

  RecordedCmdUI Update(uint32_t id) {
    RecordedCmdUI ui(id);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui)) << id;
    return ui;
  }

  std::vector<CKVPaint*> PageChildren() const {
    std::vector<CKVPaint*> children;
    for (const auto& child : m_page->Children()) children.push_back(child.get());
    return children;
  }

  // Smart connectors from the left box to the other two, made by the command; the new connectors.
  std::vector<CKVPaint*> ConnectBoxes(uint32_t id) {
    // New objects go on top, so whatever lies beyond the old child count is a connector made here.
    // They come in selection order: the first leads from the left box to the right one, the second
    // to the lower one.
    SelectOnly({m_left, m_right, m_lower});
    const size_t before = m_page->Children().size();
    EXPECT_TRUE(Send(id));
    std::vector<CKVPaint*> made;
    for (size_t i = before; i < m_page->Children().size(); ++i) made.push_back(m_page->Children()[i].get());
    return made;
  }

  CKVShape* m_left = nullptr;
  CKVShape* m_right = nullptr;
  CKVShape* m_lower = nullptr;
};

// The glue info is used without a null check, so pass connectors only. The value is the id of the
// object the end is glued to, or kNoLink for a free end.
int32_t BeginLinkOf(CKVPaint* paint) { return paint->GetGlueInfo()->connectObjBegin.GetInt(); }
int32_t EndLinkOf(CKVPaint* paint) { return paint->GetGlueInfo()->connectObjEnd.GetInt(); }

// Brings an angle into the range -pi to pi, so that a quarter turn stored as 3 pi / 2 compares as
// -pi / 2. Tests that take the absolute value afterwards accept a quarter turn either way.
double Normalised(double angle) { return std::remainder(angle, 2.0 * std::numbers::pi); }

// One command on a prepared selection: what it must have done, checked after the command and
// again after Undo and Redo.
class ViewCommandUndoTest;

// How exactly the history gives the states back.
enum class CommandRoundTrip {
  // Undo and Redo give back the saved bytes from before and after the command.
  kExactBytes,
  // The change lives in a setting the file does not keep.
  kNotInFile,
};

// The lambdas get the fixture of the running test. `prepare` sets up the selection and may send
// commands of its own; `expectDone` looks at the result before Undo is tried.
struct ViewCommandCase {
  const char* name;
  uint32_t command;
  std::function<void(ViewCommandUndoTest&)> prepare;
  std::function<void(ViewCommandUndoTest&)> expectDone;
  CommandRoundTrip roundTrip = CommandRoundTrip::kExactBytes;
  // For a change the file does not keep (the document's flow-around default): what Undo must
  // have given back.
  std::function<void(ViewCommandUndoTest&)> expectUndone = nullptr;
};

void PrintTo(const ViewCommandCase& c, std::ostream* out) { *out << c.name; }

class ViewCommandUndoTest : public ViewCommandsTest, public ::testing::WithParamInterface<ViewCommandCase> {
 public:
  // The saved bytes and the history position are read after `prepare`, so steps made there do not
  // count. The command must add one step and, unless its effect is not stored in the file, change
  // the bytes. Undo and Redo then go through the view like menu commands and are judged by
  // comparing whole saved documents, which covers cells that `expectDone` does not look at.
  void RunCase(const ViewCommandCase& c) {
    c.prepare(*this);
    const std::vector<uint8_t> before = SaveDocumentToBytes(m_document);
    const int32_t stepsBefore = m_document.GetHistory().GetPosition();
    ASSERT_TRUE(Send(c.command));
    c.expectDone(*this);
    EXPECT_EQ(m_document.GetHistory().GetPosition(), stepsBefore + 1) << "one undo step";
    const std::vector<uint8_t> after = SaveDocumentToBytes(m_document);
    // A setting outside the file leaves the bytes equal, so only the other cases can ask for a
    // difference. For those, equal bytes would make the Undo and Redo comparisons empty.
    if (c.roundTrip != CommandRoundTrip::kNotInFile) {
      ASSERT_NE(DescribeByteDifference(before, after), "") << "the command changed nothing";
    }
    ASSERT_TRUE(Send(kUndo));
    EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(m_document), before), "") << "after Undo";
    if (c.expectUndone) c.expectUndone(*this);
    ASSERT_TRUE(Send(kRedo));
    EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(m_document), after), "") << "after Redo";
    // The bytes say nothing about such a change, so `expectDone` runs again to see that Redo
    // brought it back.
    if (c.roundTrip == CommandRoundTrip::kNotInFile) c.expectDone(*this);
  }

  CKVShape* Left() { return m_left; }
  CKVShape* Right() { return m_right; }
  CKVShape* Lower() { return m_lower; }
  using ViewCommandsTest::ConnectBoxes;
  using ViewCommandsTest::PageChildren;
  using ViewCommandsTest::SelectOnly;
  using ViewCommandsTest::Send;
  CKVDocument& Document() { return m_document; }
  CKalvenView& View() { return *m_view; }
  CKVPage& Page() { return *m_page; }
};

// The table is a static inside the function, built on the first call, so it is ready when the
// suite is instantiated during static initialisation.
const std::vector<ViewCommandCase>& ViewCommandCases() {
  using T = ViewCommandUndoTest;
  static const std::vector<ViewCommandCase> cases = {
      {"FlipHorizontalMirrorsAboutTheSelectionCentre", 35124,
       [](T& t) { t.SelectOnly({t.Left(), t.Right()}); },
       [](T& t) {
         // Pins at x 500 and 1400: the centre line is x 950.
         EXPECT_DOUBLE_EQ(t.Left()->GetPinXCell().GetDouble(), 1400.0);
         EXPECT_DOUBLE_EQ(t.Right()->GetPinXCell().GetDouble(), 500.0);
         // A swap of the positions alone would pass the two checks above; the flip flag shows that
         // the box itself is mirrored.
         EXPECT_TRUE(t.Left()->GetFlipXCell().GetBool());
       }},
      {"FlipVerticalMirrorsAboutTheSelectionCentre", 35125,
       [](T& t) { t.SelectOnly({t.Left(), t.Lower()}); },
       [](T& t) {
         // The pins lie at y 450 and 1350 with the centre line at 900, so mirroring swaps them: 2
         // * 900 - 450 = 1350.
         EXPECT_DOUBLE_EQ(t.Left()->GetPinYCell().GetDouble(), 1350.0);
         EXPECT_DOUBLE_EQ(t.Lower()->GetPinYCell().GetDouble(), 450.0);
         EXPECT_FALSE(t.Left()->GetFlipXCell().GetBool());
       }},
      {"RotateRightTurnsEachObjectAboutItsOwnPin", 35126,
       [](T& t) { t.SelectOnly({t.Left(), t.Right()}); },
       [](T& t) {
         EXPECT_DOUBLE_EQ(t.Left()->GetPinXCell().GetDouble(), 500.0);
         EXPECT_DOUBLE_EQ(t.Right()->GetPinXCell().GetDouble(), 1400.0);
         // The pins have not moved, so each box turned in place; a turn of the pair about its
         // common centre would have moved both. The size of the turn is checked without its
         // direction.
         EXPECT_NEAR(std::fabs(Normalised(t.Left()->GetAngleCell().GetDouble())), std::numbers::pi / 2, 1e-9);
         EXPECT_NEAR(std::fabs(Normalised(t.Right()->GetAngleCell().GetDouble())), std::numbers::pi / 2, 1e-9);
       }},
      {"BringToFrontPutsTheObjectOnTop", 35120, [](T& t) { t.SelectOnly({t.Left()}); },
       [](T& t) { EXPECT_EQ(t.PageChildren().back(), t.Left()); }},
      {"SendToBackPutsTheObjectAtTheBottom", 35121, [](T& t) { t.SelectOnly({t.Lower()}); },
       [](T& t) { EXPECT_EQ(t.PageChildren().front(), t.Lower()); }},
      {"BringForwardMovesOneStepUp", 35123, [](T& t) { t.SelectOnly({t.Left()}); },
       [](T& t) { EXPECT_EQ(t.PageChildren()[1], t.Left()); }},
      {"SendBackwardMovesOneStepDown", 35122, [](T& t) { t.SelectOnly({t.Lower()}); },
       [](T& t) { EXPECT_EQ(t.PageChildren()[1], t.Lower()); }},
      {"GroupMakesOneGroupAndSelectsIt", 35130, [](T& t) { t.SelectOnly({t.Right(), t.Left()}); },
       [](T& t) {
         // The two boxes leave the page for the group, which goes on top of the lower box: 3 - 2 +
         // 1 = 2 children.
         ASSERT_EQ(t.PageChildren().size(), 2u);
         CKVGroup* group = t.PageChildren().back()->AsGroup();
         ASSERT_NE(group, nullptr);
         EXPECT_EQ(group->GetPaintCount(), 2);
         ASSERT_EQ(t.View().GetSelectionCount(), 1);
         EXPECT_EQ(t.View().GetSelectedObject(0), group);
         // The members stay where they were on the page.
         EXPECT_NEAR(t.Left()->GetWorldPin().x, 500.0, 1e-9);
         EXPECT_NEAR(group->GetWidthCell().GetDouble(), 1300.0, 1e-9);
       }},
      {"UngroupPutsTheMembersBackOnThePage", 35131,
       [](T& t) {
         // Grouping happens in `prepare` and leaves the new group selected, which is what Ungroup
         // then works on.
         t.SelectOnly({t.Left(), t.Right()});
         t.Send(35130);
       },
       [](T& t) {
         EXPECT_EQ(t.PageChildren().size(), 3u);
         EXPECT_EQ(t.View().GetSelectionCount(), 0);
         EXPECT_NEAR(t.Right()->GetWorldPin().x, 1400.0, 1e-9);
       }},
      {"CenterPageMovesTheSelectionToThePageCentre", 35228, [](T& t) { t.SelectOnly({t.Left()}); },
       [](T& t) {
         EXPECT_NEAR(t.Left()->GetWorldPin().x, t.View().GetPageWidth() / 2, 1e-9);
         EXPECT_NEAR(t.Left()->GetWorldPin().y, t.View().GetPageHeight() / 2, 1e-9);
       }},
      {"CenterVerticallyMovesOnlyUpOrDown", 35229, [](T& t) { t.SelectOnly({t.Left()}); },
       [](T& t) {
         EXPECT_NEAR(t.Left()->GetWorldPin().x, 500.0, 1e-9);
         EXPECT_NEAR(t.Left()->GetWorldPin().y, t.View().GetPageHeight() / 2, 1e-9);
       }},
      {"CenterHorizontallyMovesOnlySideways", 35230, [](T& t) { t.SelectOnly({t.Left()}); },
       [](T& t) {
         EXPECT_NEAR(t.Left()->GetWorldPin().x, t.View().GetPageWidth() / 2, 1e-9);
         EXPECT_NEAR(t.Left()->GetWorldPin().y, 450.0, 1e-9);
       }},
      {"ConnectWithSmartConnectorJoinsTheFirstToEveryOther", 35195,
       [](T& t) { t.SelectOnly({t.Left(), t.Right(), t.Lower()}); },
       [](T& t) {
         // Three boxes and two connectors; the connectors follow the boxes at 3 and 4, in
         // selection order. The selection count is still 3, so the connectors were not added to
         // it.
         const std::vector<CKVPaint*> children = t.PageChildren();
         ASSERT_EQ(children.size(), 5u);
         for (CKVPaint* connector : {children[3], children[4]}) {
           EXPECT_TRUE(connector->IsKindOf(kKindSmartConnector));
           EXPECT_EQ(BeginLinkOf(connector), t.Left()->GetId());
         }
         EXPECT_EQ(EndLinkOf(children[3]), t.Right()->GetId());
         EXPECT_EQ(EndLinkOf(children[4]), t.Lower()->GetId());
         EXPECT_EQ(t.View().GetSelectionCount(), 3);
       },
       CommandRoundTrip::kExactBytes},
      {"ConnectWithDirectConnectorMakesPlainConnectors", 35196,
       [](T& t) { t.SelectOnly({t.Lower(), t.Left()}); },
       [](T& t) {
         ASSERT_EQ(t.PageChildren().size(), 4u);
         CKVPaint* connector = t.PageChildren().back();
         EXPECT_TRUE(connector->IsKindOf(kKindConnector));
         EXPECT_FALSE(connector->IsKindOf(kKindSmartConnector));
         // The lower box was selected first and so is the begin, although it lies above the left
         // box in the stacking order.
         EXPECT_EQ(BeginLinkOf(connector), t.Lower()->GetId());
         EXPECT_EQ(EndLinkOf(connector), t.Left()->GetId());
       }},
      {"ReverseLinkSwapsTheGluedEnds", 35283,
       [](T& t) {
         // The first connector made runs from the left box to the right one and is child 3, after
         // the three boxes.
         const std::vector<CKVPaint*> made = t.ConnectBoxes(35195);
         t.SelectOnly({made.front()});
       },
       [](T& t) {
         CKVPaint* connector = t.PageChildren()[3];
         EXPECT_EQ(BeginLinkOf(connector), t.Right()->GetId());
         EXPECT_EQ(EndLinkOf(connector), t.Left()->GetId());
         // The begin now sits on the left edge of the right box, x 1200, so the end points were
         // moved and not only the links exchanged.
         EXPECT_DOUBLE_EQ(connector->GetEndPoints()->beginX.GetDouble(), 1200.0);
       }},
      {"DisableAutoRoutingTogglesTheSelectedConnector", 36530,
       [](T& t) {
         const std::vector<CKVPaint*> made = t.ConnectBoxes(35195);
         t.SelectOnly({made.front()});
       },
       [](T& t) {
         auto* connector = dynamic_cast<CKVSmartConnector*>(t.PageChildren()[3]);
         ASSERT_NE(connector, nullptr);
         EXPECT_NE(connector->GetRouteState().options & kSmartAutoRoutingDisabled, 0);
       }},
      {"FlowAroundTogglesTheSelectedConnectorAndTheDefault", 36542,
       [](T& t) {
         const std::vector<CKVPaint*> made = t.ConnectBoxes(35195);
         t.SelectOnly({made.front()});
       },
       [](T& t) {
         auto* connector = dynamic_cast<CKVSmartConnector*>(t.PageChildren()[3]);
         ASSERT_NE(connector, nullptr);
         // Both the connector's flag and the document's default start on and are turned off by the
         // one command. The default is not kept in the file, so `expectUndone` asks for it after
         // Undo.
         EXPECT_EQ(connector->GetRouteState().options & kSmartFlowAround, 0);
         EXPECT_FALSE(t.Document().GetFlowAroundObjects());
       },
       CommandRoundTrip::kExactBytes, [](T& t) { EXPECT_TRUE(t.Document().GetFlowAroundObjects()); }},
      {"FlowAroundWithNothingSelectedFlipsTheDocumentDefault", 36542, [](T& t) { t.SelectOnly({}); },
       [](T& t) { EXPECT_FALSE(t.Document().GetFlowAroundObjects()); }, CommandRoundTrip::kNotInFile,
       [](T& t) { EXPECT_TRUE(t.Document().GetFlowAroundObjects()); }},
      {"RouteBeginFromTopSetsTheBeginSide", 37516,
       [](T& t) {
         const std::vector<CKVPaint*> made = t.ConnectBoxes(35195);
         t.SelectOnly({made.front()});
       },
       [](T& t) {
         CKVPaint* connector = t.PageChildren()[3];
         // The stored 2 goes with the top side. The left box spans x 300 to 700 with its top at y
         // 300, hence the begin at (500, 300).
         EXPECT_EQ(connector->GetGlueInfo()->connectTypeBegin.GetByte(), 2);
         // The begin leaves the left box at the middle of its top edge.
         EXPECT_DOUBLE_EQ(connector->GetEndPoints()->beginX.GetDouble(), 500.0);
         EXPECT_DOUBLE_EQ(connector->GetEndPoints()->beginY.GetDouble(), 300.0);
       }},
      {"RouteEndFromBottomSetsTheEndSide", 37522,
       [](T& t) {
         const std::vector<CKVPaint*> made = t.ConnectBoxes(35195);
         t.SelectOnly({made.front()});
       },
       [](T& t) {
         CKVPaint* connector = t.PageChildren()[3];
         EXPECT_EQ(connector->GetGlueInfo()->connectTypeEnd.GetByte(), 4);
         // The end enters the right box at the middle of its bottom edge.
         EXPECT_DOUBLE_EQ(connector->GetEndPoints()->endX.GetDouble(), 1400.0);
         EXPECT_DOUBLE_EQ(connector->GetEndPoints()->endY.GetDouble(), 600.0);
       }},
  };
  return cases;
}

TEST_P(ViewCommandUndoTest, IsOneStepThatUndoAndRedoWalk) { RunCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Commands, ViewCommandUndoTest, ::testing::ValuesIn(ViewCommandCases()),
                         [](const ::testing::TestParamInfo<ViewCommandCase>& info) {
                           return std::string(info.param.name);
                         });

// The state the idle update gives one menu item after the selection was prepared.
struct CommandStateCase {
  const char* name;
  uint32_t command;
  std::function<void(ViewCommandsTest&)> prepare;
  int enabled;
  int checked;  // -1: the rule leaves the check alone
};

TEST_F(ViewCommandsTest, UpdateRulesFollowTheSelectionAndTheModes) {
  auto nothing = [](ViewCommandsTest& t) { t.SelectOnly({}); };
  auto oneBox = [](ViewCommandsTest& t) { t.SelectOnly({t.m_left}); };
  auto twoBoxes = [](ViewCommandsTest& t) { t.SelectOnly({t.m_left, t.m_right}); };
  auto grouped = [](ViewCommandsTest& t) {
    t.SelectOnly({t.m_left, t.m_right});
    t.Send(35130);
  };
  // With two boxes also selected there are enough objects to connect; only the connector in first
  // place turns the command off.
  auto connectorFirst = [](ViewCommandsTest& t) {
    const std::vector<CKVPaint*> made = t.ConnectBoxes(35195);
    t.SelectOnly({made.front(), t.m_left, t.m_right});
  };
  auto connectorAlone = [](ViewCommandsTest& t) { t.SelectOnly({t.ConnectBoxes(35195).front()}); };
  // Only the first connector has automatic routing switched off. The menu item is checked for this
  // mixed selection, so the rule reads the first connector and does not ask whether they agree.
  auto mixedRouting = [](ViewCommandsTest& t) {
    const std::vector<CKVPaint*> made = t.ConnectBoxes(35195);
    t.SelectOnly({made.front()});
    t.Send(36530);
    t.SelectOnly({made.front(), made.back()});
  };
  auto routedFromTop = [](ViewCommandsTest& t) {
    t.SelectOnly({t.ConnectBoxes(35195).front()});
    t.Send(37516);
  };
  auto rotateTool = [](ViewCommandsTest& t) {
    t.SelectOnly({t.m_left});
    t.Send(35181);
  };
  auto flipped = [](ViewCommandsTest& t) {
    t.SelectOnly({t.m_left});
    t.Send(35124);
  };
  // The rows that expect a check mark with nothing selected rely on the defaults of a newly opened
  // view: Select tool, grid and snap on.
  const std::vector<CommandStateCase> cases = {
      {"FlipNeedsADrawable", 35124, nothing, 0, -1},
      {"FlipWithABox", 35124, oneBox, 1, -1},
      {"GroupNeedsADrawable", 35130, nothing, 0, -1},
      {"BringToFrontNeedsADrawable", 35120, nothing, 0, -1},
      {"CenterPageNeedsADrawable", 35228, nothing, 0, -1},
      {"UngroupNeedsAGroup", 35131, twoBoxes, 0, -1},
      {"UngroupWithAGroup", 35131, grouped, 1, -1},
      {"EditGroupWithAGroup", 35132, grouped, 1, -1},
      {"SmallTurnNeedsTheRotateTool", 35134, oneBox, 0, -1},
      {"SmallTurnWithTheRotateTool", 35137, rotateTool, 1, -1},
      {"SelectToolCheckedAtFirst", 35180, nothing, 1, 1},
      {"RotateToolUncheckedAtFirst", 35181, nothing, 1, 0},
      {"RotateToolCheckedWhenCurrent", 35181, rotateTool, 1, 1},
      {"VertexNeedsAShape", 35197, nothing, 0, 0},
      {"VertexWithAShape", 35197, oneBox, 1, 0},
      {"GridCheckedByTheDisplayFlag", 32922, nothing, 1, 1},
      {"SnapCheckedByTheOption", 32843, nothing, 1, 1},
      {"PageBreaksNeedAPrinter", 32923, nothing, 0, -1},
      {"UndoWithNothingDone", 57643, nothing, 0, -1},
      {"UndoAfterAFlip", 57643, flipped, 1, -1},
      {"RedoAfterAFlip", 57644, flipped, 0, -1},
      {"ConnectNeedsTwoObjects", 35195, oneBox, 0, -1},
      {"ConnectWithTwoBoxes", 35196, twoBoxes, 1, -1},
      {"ConnectNotFromAConnector", 35195, connectorFirst, 0, -1},
      {"SelectConnectedNeedsADrawable", 36528, nothing, 0, -1},
      {"ReverseLinkNeedsAConnector", 35283, oneBox, 0, -1},
      {"ReverseLinkWithAConnector", 35283, connectorAlone, 1, -1},
      {"AutoRoutingWithoutConnectors", 36530, oneBox, 0, 0},
      {"AutoRoutingFollowsTheFirstConnector", 36530, mixedRouting, 1, 1},
      {"FlowAroundShowsTheDefaultWithNothingSelected", 36542, nothing, 1, 1},
      {"RouteBeginTopCheckedAfterItWasChosen", 37516, routedFromTop, 1, 1},
      {"RouteBeginLeftUncheckedThen", 37514, routedFromTop, 1, 0},
  };
  for (const CommandStateCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(*this);
    const RecordedCmdUI ui = Update(c.command);
    EXPECT_EQ(ui.enabled, c.enabled);
    if (c.checked >= 0) EXPECT_EQ(ui.checked, c.checked);
    // Leave the drawing as it was for the next case.
    while (m_document.GetHistory().CanUndo()) m_document.Undo();
    // Undoing gives back the drawing; the selection and the tool belong to the view and are reset
    // separately. Otherwise the Rotate tool of one row would still be current in the rows after
    // it.
    m_view->ClearSelection();
    m_view->SetTool(kToolSelect);
  }
}

TEST_F(ViewCommandsTest, ConnectionModesToggleAndExcludeEachOther) {
  struct ModeStep {
    uint32_t pressed;
    int smartChecked;
    int directChecked;
  };
  // Pressing the mode that is on switches it off; pressing the other one switches over in a single
  // step. The third press turns smart connecting on again so that the fourth finds it on and has
  // to clear it.
  const ModeStep steps[] = {{36526, 1, 0}, {36526, 0, 0}, {36526, 1, 0}, {36527, 0, 1}, {36527, 0, 0}};
  for (const ModeStep& step : steps) {
    ASSERT_TRUE(Send(step.pressed));
    EXPECT_EQ(Update(36526).checked, step.smartChecked);
    EXPECT_EQ(Update(36527).checked, step.directChecked);
  }
  // A mode change is no edit of the drawing.
  EXPECT_FALSE(m_document.GetHistory().CanUndo());
}

TEST_F(ViewCommandsTest, DisplayTogglesLeaveNoUndoStep) {
  for (uint32_t id : {32922u, 33037u, 32843u, 33159u}) {
    SCOPED_TRACE(id);
    // Works from the state found, so it holds whichever way a display option starts: 1 becomes 0
    // and 0 becomes 1.
    const int before = Update(id).checked;
    ASSERT_TRUE(Send(id));
    EXPECT_EQ(Update(id).checked, 1 - before);
    EXPECT_FALSE(m_document.GetHistory().CanUndo());
  }
}

TEST_F(ViewCommandsTest, BringToFrontKeepsEachObjectInItsOwnContainer) {
  // The left and right boxes go into one group, the lower one stays on the page with a new box
  // above it.
  SelectOnly({m_left, m_right});
  ASSERT_TRUE(Send(35130));
  CKVGroup* group = m_page->Children().back()->AsGroup();
  ASSERT_NE(group, nullptr);
  // The page now holds, from the bottom up, the lower box, the group and the new box, so the lower
  // box has two objects to pass.
  CKVShape* top = AddBox({900, 1200, 1100, 1400});
  m_view->ClearSelection();
  // A member of the group and an object of the page are selected together; each has to rise to the
  // top of the list it lives in, and the member must not leave its group.
  m_view->AddSelectionEntry(m_left);
  m_view->AddSelectionEntry(m_lower);
  ASSERT_TRUE(Send(35120));
  EXPECT_EQ(group->GetPaintAt(group->GetPaintCount() - 1), m_left);
  EXPECT_EQ(m_page->Children().back().get(), m_lower);
  EXPECT_NE(m_page->Children().back().get(), top);
}

TEST_F(ViewCommandsTest, SelectNextWalksThePageAndWraps) {
  // Page order is left, right, lower. From the right box the walk goes to the lower one, then
  // round to the left; one step back from there wraps to the lower one again.
  SelectOnly({m_right});
  ASSERT_TRUE(Send(33169));
  EXPECT_EQ(m_view->GetSelectedObject(0), m_lower);
  ASSERT_TRUE(Send(33169));
  EXPECT_EQ(m_view->GetSelectedObject(0), m_left);
  ASSERT_TRUE(Send(33204));
  EXPECT_EQ(m_view->GetSelectedObject(0), m_lower);
  EXPECT_EQ(m_view->GetSelectionCount(), 1);
}

// A connector from the left to the right box, with the ends the case names taken off, turned or
// mirrored alone: a glued end stays on its box (still held by its glue formula, so the connector
// re-routes from it), a free end turns about the pin or mirrors across it.
TEST_F(ViewCommandsTest, TurningAConnectorKeepsItsGluedEndsOnTheirBoxes) {
  struct Turn {
    const char* name;
    uint32_t id;
    // Where a free end goes, given its offset from the pin before the command (model y runs down).
    KV_DPOINT (*offsetAfter)(KV_DPOINT);
  };
  // With y running down, an end 10 to the right of the pin, offset (10, 0), goes to (0, -10) on a
  // left turn, which is straight up on the page. The right turn sends it to (0, 10), and the
  // horizontal flip to (-10, 0).
  const Turn turns[] = {
      {"rotate left", kCommandRotateLeft, [](KV_DPOINT d) { return KV_DPOINT{d.y, -d.x}; }},
      {"rotate right", kCommandRotateRight, [](KV_DPOINT d) { return KV_DPOINT{-d.y, d.x}; }},
      {"flip horizontal", kCommandFlipHorizontal, [](KV_DPOINT d) { return KV_DPOINT{-d.x, d.y}; }},
  };
  struct Glue {
    const char* name;
    bool begin;
    bool end;
  };
  const Glue glues[] = {
      {"both ends glued", true, true},
      {"only the begin glued", true, false},
      {"only the end glued", false, true},
      {"no end glued", false, false},
  };
  // Four ways of gluing by three turns make twelve connectors. They stay on the page, and each
  // round works on the newest, at the back of the children.
  for (const Glue& glue : glues) {
    for (const Turn& turn : turns) {
      SCOPED_TRACE(std::string(glue.name) + ", " + turn.name);
      SelectOnly({m_left, m_right});
      ASSERT_TRUE(Send(35196));
      CKVPaint* connector = m_page->Children().back().get();
      ASSERT_EQ(BeginLinkOf(connector), m_left->GetId());
      ASSERT_EQ(EndLinkOf(connector), m_right->GetId());
      // Both ends are glued when the connector is made, so a free end is got by taking the glue
      // off; the expected 1 confirms that before the turn is tried.
      if (!glue.begin) ASSERT_EQ(connector->UnglueBegin(nullptr, true), 1);
      if (!glue.end) ASSERT_EQ(connector->UnglueEnd(nullptr, true), 1);
      SelectOnly({connector});
      // Pin and ends are read before the command, since the expected place of a free end is worked
      // out from where it was relative to the old pin.
      const KV_DPOINT pin = connector->GetWorldPin();
      const KV_DPOINT before[2] = {connector->GetWorldBegin(), connector->GetWorldEnd()};
      ASSERT_TRUE(Send(turn.id));
      const KV_DPOINT after[2] = {connector->GetWorldBegin(), connector->GetWorldEnd()};
      const bool glued[2] = {glue.begin, glue.end};
      const int32_t links[2] = {BeginLinkOf(connector), EndLinkOf(connector)};
      const int32_t glueKinds[2] = {connector->GetBeginGlueKind(), connector->GetEndGlueKind()};
      CKVShape* const boxes[2] = {m_left, m_right};
      const KV_DRECT boxRects[2] = {{300, 300, 700, 600}, {1200, 300, 1600, 600}};
      for (int end = 0; end < 2; ++end) {
        SCOPED_TRACE(end == 0 ? "begin" : "end");
        // A glued end is not expected at one exact point, only within its box's rectangle with a
        // small tolerance. The link and the glue kind are checked as well, because an end could
        // lie on the box without being held there.
        if (glued[end]) {
          EXPECT_EQ(links[end], boxes[end]->GetId());
          EXPECT_NE(glueKinds[end], 0) << "the glue formula is gone";
          const KV_DRECT& box = boxRects[end];
          EXPECT_GE(after[end].x, box.left - 1e-6);
          EXPECT_LE(after[end].x, box.right + 1e-6);
          EXPECT_GE(after[end].y, box.top - 1e-6);
          EXPECT_LE(after[end].y, box.bottom + 1e-6);
        } else {
          EXPECT_EQ(links[end], kNoLink);
          const KV_DPOINT offset = turn.offsetAfter({before[end].x - pin.x, before[end].y - pin.y});
          EXPECT_NEAR(after[end].x, pin.x + offset.x, 1e-6);
          EXPECT_NEAR(after[end].y, pin.y + offset.y, 1e-6);
        }
      }
    }
  }
}

// With every box selected the walk starts from the one selected last and leaves the found box
// selected alone, wrapping round at either end of the page.
TEST_F(ViewCommandsTest, SelectNextFromAFullSelectionSelectsOneBox) {
  struct WalkCase {
    const char* name;
    std::vector<CKVPlaceObject*> order;  // empty: Select All
    uint32_t step;
    CKVShape* expected;
  };
  // Page order is left, right, lower. Select All ends with the lower box, so the next one wraps to
  // the left box and the previous one is the right box. The third and fourth rows put the left box
  // last in the selection to start the walk there.
  const WalkCase cases[] = {
      {"next after Select All wraps to the first", {}, kCommandSelectNext, m_left},
      {"previous after Select All", {}, kCommandSelectPrevious, m_right},
      {"previous from the first child wraps to the last", {m_right, m_lower, m_left}, kCommandSelectPrevious, m_lower},
      {"next from the first child", {m_lower, m_right, m_left}, kCommandSelectNext, m_right},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->ClearSelection();
    if (c.order.empty()) {
      ASSERT_TRUE(Send(kCommandSelectAll));
    } else {
      for (CKVPlaceObject* object : c.order) m_view->AddSelectionEntry(object);
    }
    ASSERT_EQ(m_view->GetSelectionCount(), 3);
    ASSERT_TRUE(Send(c.step));
    ASSERT_EQ(m_view->GetSelectionCount(), 1);
    EXPECT_EQ(m_view->GetSelectedObject(0), c.expected);
  }
}

// The right box on a hidden layer, the lower one on a locked layer: nothing but the left box may
// be selected, so the walk comes back to it and keeps it.
TEST_F(ViewCommandsTest, SelectNextPassesOverObjectsOnHiddenAndLockedLayers) {
  CKVLayer* hidden = m_document.Layers()[1].get();
  CKVLayer* locked = m_document.Layers()[2].get();
  hidden->SetVisible(nullptr, false);
  locked->SetLocked(nullptr, true);
  m_right->SetLayer(nullptr, hidden->GetId());
  m_lower->SetLayer(nullptr, locked->GetId());
  SelectOnly({m_left});
  // With the other two boxes out of reach, both directions come full circle to the left box, which
  // must stay selected and not be dropped.
  for (uint32_t id : {33169u, 33204u}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Send(id));
    EXPECT_EQ(m_view->GetSelectionCount(), 1);
    EXPECT_EQ(m_view->GetSelectedObject(0), m_left);
  }
  // Only the hidden layer is shown again, so the right box joins the walk while the lower one is
  // still passed over.
  hidden->SetVisible(nullptr, true);
  ASSERT_TRUE(Send(33169));
  EXPECT_EQ(m_view->GetSelectedObject(0), m_right);
  ASSERT_TRUE(Send(33169));
  EXPECT_EQ(m_view->GetSelectedObject(0), m_left) << "past the locked box, round to the start";
}

// A view on a drawing model without the program's document around it turns pages by itself.
TEST_F(ViewCommandsTest, NextAndPreviousPageTurnAViewOfAPlainDrawing) {
  // The second page gives the view somewhere to go: on the first page Previous (37418) is off, on
  // the second Next (37419) is. The view's shown page and the document's active page have to
  // change together.
  CKVPage* second = m_document.InsertPage(nullptr, -1, false);
  ASSERT_NE(second, nullptr);
  SelectOnly({m_left});
  EXPECT_EQ(Update(37418).enabled, 0);
  ASSERT_TRUE(Send(37419));
  EXPECT_EQ(m_view->GetShownPage(), second);
  EXPECT_EQ(m_document.GetActivePageId(), second->GetId());
  EXPECT_EQ(m_view->GetSelectionCount(), 0) << "the selection stays with the page left";
  EXPECT_EQ(Update(37419).enabled, 0);
  ASSERT_TRUE(Send(37418));
  EXPECT_EQ(m_view->GetShownPage(), m_page);
  EXPECT_EQ(m_document.GetActivePageId(), m_page->GetId());
}

TEST_F(ViewCommandsTest, SelectAllTakesEveryObjectOfThePageAndIsOffOnAnEmptyOne) {
  SelectOnly({m_right});
  EXPECT_EQ(Update(57642).enabled, 1);
  ASSERT_TRUE(Send(57642));
  EXPECT_EQ(m_view->GetSelectionCount(), 3);
  EXPECT_EQ(m_document.GetHistory().GetPosition(), -1) << "selecting is no change of the drawing";
  SelectOnly({m_left, m_right, m_lower});
  ASSERT_TRUE(Send(32775));  // Delete
  EXPECT_EQ(Update(57642).enabled, 0);
}

TEST_F(ViewCommandsTest, UndoDropsObjectsItTookAwayFromTheSelection) {
  SelectOnly({m_left, m_right});
  ASSERT_TRUE(Send(35130));
  ASSERT_EQ(m_view->GetSelectionCount(), 1);
  ASSERT_TRUE(Send(kUndo));
  // The group is gone from the page; nothing may keep pointing at it.
  EXPECT_EQ(m_view->GetSelectionCount(), 0);
  ASSERT_TRUE(Send(kRedo));
  SelectOnly({m_lower});
  ASSERT_TRUE(Send(35124));
  EXPECT_FALSE(m_document.GetHistory().CanRedo());
}

TEST_F(ViewCommandsTest, CtrlArrowsTurnTheSelectionAboutItsCentre) {
  struct TurnKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double degrees;  // the turn on screen, clockwise positive
  };
  const TurnKeyCase cases[] = {
      {"ctrl right", Qt::Key_Right, Qt::ControlModifier, 1.0},
      {"ctrl left", Qt::Key_Left, Qt::ControlModifier, -1.0},
      {"ctrl shift left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, -0.1},
  };
  for (const TurnKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SelectOnly({m_left, m_right});
    const std::vector<uint8_t> before = SaveDocumentToBytes(m_document);
    QTest::keyPress(m_view.get(), c.key, c.modifiers);
    QTest::keyRelease(m_view.get(), c.key, c.modifiers);
    const double turn = c.degrees * std::numbers::pi / 180.0;
    EXPECT_NEAR(Normalised(m_left->GetAngleCell().GetDouble()), Normalised(m_right->GetAngleCell().GetDouble()), 1e-12);
    EXPECT_NEAR(std::fabs(Normalised(m_left->GetAngleCell().GetDouble())), std::fabs(turn), 1e-9);
    // Both pins turned about the centre between them (950, 450): still 450 away, on opposite sides.
    const KV_DPOINT left = m_left->GetWorldPin();
    const KV_DPOINT right = m_right->GetWorldPin();
    EXPECT_NEAR(std::hypot(left.x - 950.0, left.y - 450.0), 450.0, 1e-6);
    EXPECT_NEAR(left.y - 450.0, 450.0 - right.y, 1e-6);
    // The pin starts level with the centre, so a turn by the angle a lifts or lowers it by 450 *
    // sin(a): about 7.85 for one degree and 0.785 for a tenth.
    EXPECT_NEAR(std::fabs(left.y - 450.0), 450.0 * std::sin(std::fabs(turn)), 1e-6);
    ASSERT_TRUE(Send(kUndo));
    EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(m_document), before), "");
  }
  // Without Ctrl and without rotation marks the arrows move.
  SelectOnly({m_left});
  QTest::keyPress(m_view.get(), Qt::Key_Right);
  QTest::keyRelease(m_view.get(), Qt::Key_Right);
  EXPECT_EQ(m_left->GetAngleCell().GetDouble(), 0.0);
  EXPECT_GT(m_left->GetPinXCell().GetDouble(), 500.0);
}

TEST_F(ViewCommandsTest, ArrowsStepMarkedHandlesBeforeObjects) {
  // The length of one screen pixel in model units at the current zoom. Taking the difference of
  // two converted points cancels any offset between the window and the page.
  const double pixel = m_view->DeviceToModel({1, 0}).x - m_view->DeviceToModel({0, 0}).x;
  m_document.BeginUserAction(true);
  CKVPaint* line = m_page->DrawConnector({800, 1000}, {1000, 1000});
  m_document.EndUserAction(false);
  SelectOnly({line});
  // With only the end marked, the arrow moves that end by one pixel; the begin staying at 800
  // shows that the line was not moved as a whole.
  ASSERT_TRUE(m_view->AddPartMarkFor(line, KVPartMark{kPartEnd, -1, -1, -1, 1}));
  QTest::keyPress(m_view.get(), Qt::Key_Right);
  QTest::keyRelease(m_view.get(), Qt::Key_Right);
  EXPECT_NEAR(line->GetWorldEnd().x, 1000.0 + pixel, 1e-9);
  EXPECT_NEAR(line->GetWorldBegin().x, 800.0, 1e-9);
  ASSERT_TRUE(Send(kUndo));
  EXPECT_NEAR(line->GetWorldEnd().x, 1000.0, 1e-9);

  // The right-middle handle of a box widens it; the left edge stays.
  SelectOnly({m_left});
  ASSERT_TRUE(m_view->AddPartMarkFor(m_left, KVPartMark{kPartSize, 3, -1, -1, 1}));
  const double width = m_left->GetWidthCell().GetDouble();
  // The left edge is the pin minus the local pin. Widening a box may shift its pin, so the edge is
  // compared and not the pin.
  const double leftEdge = m_left->GetPinXCell().GetDouble() - m_left->GetLocPinXCell().GetDouble();
  QTest::keyPress(m_view.get(), Qt::Key_Right);
  QTest::keyRelease(m_view.get(), Qt::Key_Right);
  EXPECT_NEAR(m_left->GetWidthCell().GetDouble(), width + pixel, 1e-9);
  EXPECT_NEAR(m_left->GetPinXCell().GetDouble() - m_left->GetLocPinXCell().GetDouble(), leftEdge, 1e-9);
}

TEST_F(ViewCommandsTest, SmallTurnsJoinTheOpenUserActionSoOneUndoTakesTheSeriesBack) {
  SelectOnly({m_left});
  ASSERT_TRUE(Send(35181));  // the Rotate tool
  const double angle = m_left->GetAngleCell().GetDouble();
  const int32_t steps = m_document.GetHistory().GetPosition();
  // The arrow keys keep one user action open for a series of turns.
  m_document.BeginUserAction(true);
  // Sent alone, each command would be a step of its own; inside the open action they are recorded
  // together, which the position steps + 1 confirms.
  ASSERT_TRUE(Send(kCommandRotateStepFirst));
  ASSERT_TRUE(Send(kCommandRotateStepFirst));
  m_document.EndUserAction(true);
  // The constant is one degree in radians, so the two turns add 2 degrees.
  EXPECT_NEAR(m_left->GetAngleCell().GetDouble(), angle + 2.0 * 0.01745329252, 1e-9);
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1);
  ASSERT_TRUE(m_document.Undo());
  EXPECT_NEAR(m_left->GetAngleCell().GetDouble(), angle, 1e-12) << "both turns go back together";
}

TEST_F(ViewCommandsTest, RotatingWithATextToolTurnsTheTextBlockMadeForIt) {
  for (int32_t tool : {kToolText, kToolTextBox}) {
    SCOPED_TRACE(tool);
    // A new box for each tool, because the command makes a text block and the check that there was
    // none would fail on the second round.
    CKVShape* box = AddBox({900, 1200, 1300, 1500});
    ASSERT_EQ(box->FindTextBlock(), nullptr);
    SelectOnly({box});
    m_view->SetTool(tool);
    ASSERT_TRUE(Send(kCommandRotateRight));
    ASSERT_NE(box->FindTextBlock(), nullptr) << "the text block is made";
    // The quarter turn lands on the text block as +pi / 2, while the shape's own angle is still 0.
    EXPECT_NEAR(box->FindTextBlock()->GetAngleCell().GetDouble(), std::numbers::pi / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(box->GetAngleCell().GetDouble(), 0.0) << "the shape itself stays";
    m_view->SetTool(kToolSelect);
  }
}

}  // namespace
