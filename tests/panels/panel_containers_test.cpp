// The panel containers in the running program: where the panels are at first start, a form that
// keeps working wherever the user puts it, and forms closed and shown again.
#include <gtest/gtest.h>

#include "tests/app/support/panel_holder_fixture.h"
#include "toolkit/command_window.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/mini_dock_frame.h"

namespace {

using PanelContainersTest = PanelHolderTest;

TEST_F(PanelContainersTest, FirstStartShowsTheNineFormsDockedAtTheRightWithTheFirstTabSelected) {
  // Declared before the start so that the forms are built while it is in force, and it lasts until
  // the width check at the end of the test.
  const KVLargeFontScope font(14);
  StartWithDocument();
  // An assertion that stops the test, because front() on an empty list is undefined.
  ASSERT_EQ(PanelContainerList().size(), 1u);
  CDragDlg* container = PanelContainerList().front();
  EXPECT_TRUE(container->isVisible());
  EXPECT_EQ(container->DockBarId(), kDockBarRight);
  ASSERT_EQ(container->GetHolderCount(), 1);
  EXPECT_EQ(TabForms(container->GetHolder(0)), NineDefaultForms());
  EXPECT_EQ(container->GetHolder(0)->GetActiveTab(), 0);
  EXPECT_EQ(container->GetHolder(0)->Sheet()->Tab(8).image, 8);  // the geometry form's image
  // The lookup goes by form id, not container id: 2675 is the form on the last tab, index 8.
  EXPECT_EQ(FindPanelContainer(2675), container);
  EXPECT_EQ(FindPanelForm(2561), container->GetHolder(0)->GetFormAt(2));
  EXPECT_EQ(FindPanelForm(2562), nullptr);
  // Each form shows whole: the container is as wide as the widest needs.
  EXPECT_TRUE(FormsShowWhole(container, container->GetHolder(0)));
}

TEST_F(PanelContainersTest, WithoutAStoredLayoutTheDefaultContainerIsMade) {
  StartWithDocument();
  DestroyPanelContainers();
  kvplatform::CurrentUserSettings().DeleteKey(FloatingDialogsKey());
  // The container made at start is gone and no layout is stored, so whatever is counted below can
  // only come from this call.
  RestoreFloatingDialogs(app->GetMainFrame());
  ASSERT_EQ(PanelContainerList().size(), 1u);
  EXPECT_TRUE(PanelContainerList().front()->isVisible());
  EXPECT_EQ(PanelContainerList().front()->DockBarId(), kDockBarRight);
  EXPECT_EQ(TabForms(PanelContainerList().front()->GetHolder(0)), NineDefaultForms());
}

// Where the form is put before it is used again.
enum class Placement { Docked, Floated, TabbedIntoAnotherHolder, MovedToAnotherContainer };

// The four placements run in sequence on one form, and a round starts from wherever the previous
// one left it. The form begins among the default ones, floats along with their container, moves in
// behind test form A, and ends in front of test form B.
TEST_F(PanelContainersTest, AFormKeepsGettingUpdatesAndSendingWhereverItIsPut) {
  StartWithDocument();
  CDragDlg* docked = PanelContainerList().front();
  docked->AddFormToHolder(nullptr, static_cast<int>(kTestFormD), 0, nullptr, -1);
  for (Placement placement : {Placement::Docked, Placement::Floated, Placement::TabbedIntoAnotherHolder,
                              Placement::MovedToAnotherContainer}) {
    SCOPED_TRACE(static_cast<int>(placement));
    // Looked up anew in each round, since the round before may have moved the form to a different
    // container.
    CDragDlg* container = FindPanelContainer(kTestFormD);
    ASSERT_NE(container, nullptr);
    CPanelDpHolder* holder = container->FindHolderOfForm(kTestFormD);
    // Brings the form's tab to the front. Docked has no branch below: the form is used right where
    // it is.
    holder->SelectForm(kTestFormD);
    if (placement == Placement::Floated) {
      // Floats the whole container with all its forms, not just the test form.
      container->FloatAt({300, 200});
    } else if (placement == Placement::TabbedIntoAnotherHolder) {
      CDragDlg* other = FloatingContainer({kTestFormA}, {500, 300});
      // Form A has tab 0, so the moved form goes in at 1 and that tab is then selected. The last
      // placement does the reverse: it inserts at 0, ahead of form B, and selects 0.
      holder->MoveFormTo(other->GetHolder(0), 1);
      other->GetHolder(0)->SetActiveTab(1);
    } else if (placement == Placement::MovedToAnotherContainer) {
      CDragDlg* other = FloatingContainer({kTestFormB}, {100, 400});
      FindPanelContainer(kTestFormD)->FindHolderOfForm(kTestFormD)->MoveFormTo(other->GetHolder(0), 0);
      other->GetHolder(0)->SetActiveTab(0);
    }
    QApplication::processEvents();
    // holder may be the one the form has just left, so the checks below need the holder it is in
    // now.
    CPanelDpHolder* now = FindPanelContainer(kTestFormD)->FindHolderOfForm(kTestFormD);
    ASSERT_EQ(now->GetActiveForm(), FindPanelForm(kTestFormD));
    auto* form = dynamic_cast<KVTestPanelForm*>(FindPanelForm(kTestFormD));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->button->isVisible());

    // A click is input: the idle pass that follows updates the active form.
    TestFormUpdates().clear();
    // Both logs are emptied just before the click, so what they hold afterwards comes from this
    // round alone.
    SentPanelCommands().clear();
    // Panel commands go to the active view. Without one nothing is sent, and the click would fail
    // for a reason unrelated to the placement.
    ASSERT_NE(dynamic_cast<KVPanelTestView*>(GetActiveFrameView()), nullptr);
    ASSERT_TRUE(form->button->isEnabled());
    QTest::mouseClick(form->button, Qt::LeftButton);
    // The updates come from the idle pass, so the counts mean something only after the queue has
    // been drained.
    MainWindowTest::Drain();
    EXPECT_EQ(SentPanelCommands(), (std::vector<std::pair<uint32_t, uint16_t>>{{kTestFormCommand, kTestFormD}}));
    // Indexing gives 0 for a form that was never asked, which fails the check. The loop below uses
    // count() instead, so that looking does not add entries.
    EXPECT_GT(TestFormUpdates()[kTestFormD], 0);
    // A form behind another tab of the same holder is not asked.
    for (int i = 0; i < now->GetFormCount(); ++i) {
      if (i != now->GetActiveTab()) EXPECT_EQ(TestFormUpdates().count(now->GetFormAt(i)->GetDialogId()), 0u) << i;
    }
  }
  // The container was floated in the second round, and taking the test form out of it later does
  // not dock it again.
  EXPECT_TRUE(docked->IsFloating());
}

TEST_F(PanelContainersTest, AClosedFormComesBackToItsContainerAndHolderAsTheLastTab) {
  StartWithDocument();
  CDragDlg* container = PanelContainerList().front();
  ShowPanelForm(2561, false);
  EXPECT_EQ(FindPanelContainer(2561), nullptr);
  // The record names the container, holder 0 and tab 2, the place 2561 had among the nine.
  EXPECT_EQ(ClosedFormsMap().at(2561), (KVClosedForm{container->ContainerId(), 0, 2}));
  ShowPanelForm(2561, true);
  EXPECT_EQ(FindPanelContainer(2561), container);
  // The holder is restored but the old tab is not: 2561 leaves index 2, the later forms move down
  // by one, and it returns at index 8 as the active tab.
  const std::vector<int> expected{2626, 2633, 2563, 2581, 2660, 2665, 480, 2675, 2561};
  EXPECT_EQ(TabForms(container->GetHolder(0)), expected);
  EXPECT_EQ(container->GetHolder(0)->GetActiveTab(), 8);
  EXPECT_TRUE(ClosedFormsMap().empty());
}

TEST_F(PanelContainersTest, AContainerWithoutFormsHidesAndTheToggleShowsOnlyContainersWithForms) {
  StartWithDocument();
  CDragDlg* container = PanelContainerList().front();
  CDragDlg* emptied = FloatingContainer({kTestFormA}, {400, 300});
  ShowPanelForm(kTestFormA, false);
  EXPECT_TRUE(emptied->isHidden());
  // The emptied container is hidden rather than destroyed, and is handed out again as a free one.
  EXPECT_EQ(GetFreePanelContainer(false), emptied);

  // Everything shown: the toggle hides; then something with forms hidden: it shows that only.
  EXPECT_FALSE(IsAnyContainerHidden());
  // The emptied container is hidden at this point but does not count as such, because it has no
  // forms. That is why this first toggle hides instead of showing.
  ToggleAllPanelContainers();
  EXPECT_TRUE(container->isHidden());
  EXPECT_TRUE(IsAnyContainerHidden());
  ToggleAllPanelContainers();
  EXPECT_FALSE(container->isHidden());
  EXPECT_TRUE(emptied->isHidden());
}

TEST_F(PanelContainersTest, EmptyHoldersGoAndTheOnesBelowMoveUp) {
  StartWithDocument();
  CDragDlg* container = FloatingContainer({kTestFormA}, {300, 300});
  CPanelDpHolder* second = container->AddPanelHolder();
  second->AddForm(static_cast<int>(kTestFormB));
  CPanelDpHolder* third = container->AddPanelHolder();
  third->AddForm(static_cast<int>(kTestFormC));
  ASSERT_EQ(third->y(), 2 * GetPanelHeight());
  // Closing its only form empties the second holder, which leaves the container's list, so the
  // third becomes index 1.
  ShowPanelForm(kTestFormB, false);
  ASSERT_EQ(container->GetHolderCount(), 2);
  EXPECT_EQ(container->GetHolder(1), third);
  // Qt's bottom() is the last row inside the rectangle, so the next holder starts one below it.
  EXPECT_EQ(third->y(), container->GetHolder(0)->geometry().bottom() + 1);
  EXPECT_TRUE(second->isHidden());
  // The spare holder serves the next holder the container needs.
  EXPECT_EQ(container->AddPanelHolder(), second);
}

// The height is 246 scaled by dpi/96 with the fraction dropped, and never less than 246. At 120
// dpi, 246 * 120 / 96 = 307.5 gives 307; at 72 dpi it stays 246 instead of shrinking to 184.
TEST(PanelHeight, FollowsTheScreensDensityAbove96DotsPerInch) {
  const std::pair<int, int> cases[] = {{72, 246}, {96, 246}, {120, 307}, {144, 369}, {192, 492}};
  for (const auto& [dpi, height] : cases) EXPECT_EQ(PanelHeightForDpi(dpi), height) << dpi;
}

}  // namespace

namespace {

// Records what a command's handler answers, so that a test can read the state a menu item would
// get.
class KVPanelCommandUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetCheck(int state) override { checked = state; }
  void SetText(const std::u16string& shown) override { text = shown; }
  bool enabled = false;
  // Starts at neither 0 nor 1, so a handler that never sets the check is not mistaken for one that
  // clears it.
  int checked = -1;
  std::u16string text;
};

// Passing an update object asks for the command's state without running it; the tests pass nullptr
// to run it. An unanswered command is reported as a failure, but the untouched defaults are still
// returned.
KVPanelCommandUpdate UpdateOf(CKalvenstromApp& app, uint32_t command) {
  KVPanelCommandUpdate update(command);
  EXPECT_TRUE(app.OnCmdMsg(command, &update)) << command;
  return update;
}

TEST_F(PanelContainersTest, APanelCommandClosesItsShownFormAndShowsItAgain) {
  StartWithDocument();
  const std::pair<uint32_t, int> commands[] = {
      {kCommandFloatingLayers, 2561},     {kCommandFloatingProtection, 2563}, {kCommandFloatingBehavior, 2581},
      {kCommandFloatingDoubleClick, 2665}, {kCommandFloatingFillAndShadow, 2626}, {kCommandFloatingLine, 2633},
      {kCommandFloatingInformation, 2660}, {kCommandFloatingPages, 480},       {kCommandFloatingGeometry, 2675},
  };
  CDragDlg* container = PanelContainerList().front();
  // A round closes its form and shows it again, so the next one starts with all nine present. The
  // container keeps eight forms meanwhile and does not empty.
  for (const auto& [command, form] : commands) {
    SCOPED_TRACE(command);
    EXPECT_EQ(UpdateOf(*app, command).checked, 1);
    EXPECT_TRUE(UpdateOf(*app, command).enabled);
    ASSERT_TRUE(app->OnCmdMsg(command, nullptr));
    EXPECT_EQ(FindPanelForm(form), nullptr);
    EXPECT_EQ(UpdateOf(*app, command).checked, 0);
    ASSERT_TRUE(app->OnCmdMsg(command, nullptr));
    EXPECT_EQ(FindPanelContainer(form), container);
    EXPECT_EQ(container->FindHolderOfForm(form)->GetActiveForm(), FindPanelForm(form));
  }
  // A hidden container's form is shown, not closed, by its command.
  container->Hide();
  // The form is still in its container, yet the command reads as unchecked because the container
  // is hidden. Running it therefore shows the container instead of closing the form.
  EXPECT_EQ(UpdateOf(*app, kCommandFloatingLine).checked, 0);
  app->OnCmdMsg(kCommandFloatingLine, nullptr);
  EXPECT_FALSE(container->isHidden());
  EXPECT_NE(FindPanelForm(2633), nullptr);
}

TEST_F(PanelContainersTest, TheShowCommandHidesEveryPanelAndBringsThemBack) {
  StartWithDocument();
  CDragDlg* container = PanelContainerList().front();
  // The text names what the command will do next, not the present state.
  EXPECT_EQ(UpdateOf(*app, kCommandShowFloatingDialogs).text, u"Hide");
  app->OnCmdMsg(kCommandShowFloatingDialogs, nullptr);
  EXPECT_TRUE(container->isHidden());
  EXPECT_EQ(UpdateOf(*app, kCommandShowFloatingDialogs).text, u"Show");
  app->OnCmdMsg(kCommandShowFloatingDialogs, nullptr);
  EXPECT_FALSE(container->isHidden());
}

}  // namespace

namespace {

TEST_F(PanelContainersTest, AFloatingContainerCannotBeMadeLowerThanItsHolders) {
  StartWithDocument();
  CDragDlg* container = FloatingContainer({kTestFormA}, {20, 20}, {300, 900});
  container->AddPanelHolder()->AddForm(static_cast<int>(kTestFormB));
  container->AddPanelHolder()->AddForm(static_cast<int>(kTestFormC));
  QApplication::processEvents();
  // A floating container sits inside a mini frame, and it is the frame's border that takes the
  // resize drag.
  auto* frame = dynamic_cast<CKVSMiniDockFrameWnd*>(container->parentWidget());
  ASSERT_NE(frame, nullptr);
  // The bottom edge dragged far up.
  const QPoint edge(frame->width() / 2, frame->height() - 2);
  QTest::mousePress(frame, Qt::LeftButton, {}, edge);
  QTest::mouseMove(frame, edge - QPoint(0, 200));
  // Asks for a frame about 40 high, less than even one holder needs, so the lower limit has to
  // stop it.
  QTest::mouseMove(frame, QPoint(edge.x(), 40));
  QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(edge.x(), 40));
  QApplication::processEvents();
  // Shows that the drag did shrink the frame; otherwise the limit below would hold without being
  // tested.
  EXPECT_LT(frame->height(), 900);
  // Measured on the container's client area, since the frame's own height also includes its
  // border.
  const RECT client = container->ClientRect();
  EXPECT_GE(client.bottom - client.top, 3 * GetPanelHeight());
  // Every holder keeps its whole height.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(container->GetHolder(i)->height(), GetPanelHeight()) << i;
}

}  // namespace
