// The panels' layout in the settings: kept at close and back at the next start, stale keys of
// fewer containers, and stored layouts that are damaged or name nothing the program can show.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "panels/holders/panel_settings_names.h"
#include "platform/settings_store.h"
#include "tests/app/support/panel_holder_fixture.h"
#include "toolkit/docking/dock_bar.h"

namespace {

using PanelLayoutTest = PanelHolderTest;
using kvplatform::SettingValue;

// Indices count from 0 in the order of the containers, so the second container of a layout is
// stored under the key ending in "Floating Dialog 1".
std::u16string ContainerKey(int index) {
  return FloatingDialogsKey() + u"\\" + kvpanels::NumberedName(u"Floating Dialog ", index);
}

// An empty optional never equals a number, so a value that could not be read fails an expectation,
// even one that wants 0.
std::optional<uint32_t> Stored(const std::u16string& key, std::u16string_view name) {
  return kvpanels::ReadDword(key, name);
}

TEST_F(PanelLayoutTest, TheLayoutAtCloseComesBackAtTheNextStart) {
  StartWithDocument();
  CDragDlg* docked = PanelContainerList().front();
  // The two forms make the first holder and the third form gets a holder of its own. That is why
  // the settings below must show a panel count of 2, but a tab count of 2 under Panel 0.
  CDragDlg* floating = FloatingContainer({kTestFormA, kTestFormB}, {60, 80}, {400, 560});
  floating->AddPanelHolder()->AddForm(static_cast<int>(kTestFormC));
  // Tab 1 and not 0: a restore that lost the value and showed the first tab would be noticed.
  floating->GetHolder(0)->SetActiveTab(1);
  ShowPanelForm(2561, false);
  // The ids are copied out because the containers are not touched again after the shutdown. The
  // second start makes new ones, which are looked up afresh in the list.
  const uint8_t dockedId = docked->ContainerId(), floatingId = floating->ContainerId();
  ShutDown(app);

  // What the settings hold for the floating container.
  const std::u16string second = ContainerKey(1);
  // The docked container counts too: it takes index 0, the floating one index 1.
  EXPECT_EQ(Stored(FloatingDialogsKey(), u"Dialogs Count"), 2u);
  EXPECT_EQ(Stored(second, u"Floating"), 1u);
  EXPECT_EQ(Stored(second, u"Panel Count"), 2u);
  EXPECT_EQ(Stored(second + u"\\Panel 0", u"Tab Count"), 2u);
  EXPECT_EQ(Stored(second + u"\\Panel 0", u"Active Tab"), 1u);
  EXPECT_EQ(Stored(second + u"\\Panel 0", u"Form 1"), kTestFormB);
  EXPECT_EQ(Stored(FloatingDialogsKey() + u"\\Closed Forms\\Closed Form 0", u"Form ID"), 2561u);

  StartWithDocument();
  ASSERT_EQ(PanelContainerList().size(), 2u);
  CDragDlg* dockedAgain = PanelContainerList()[0];
  CDragDlg* floatingAgain = PanelContainerList()[1];
  EXPECT_EQ(dockedAgain->ContainerId(), dockedId);
  EXPECT_EQ(floatingAgain->ContainerId(), floatingId);
  EXPECT_EQ(dockedAgain->DockBarId(), kDockBarRight);
  EXPECT_TRUE(floatingAgain->IsFloating());
  EXPECT_TRUE(floatingAgain->isVisible());
  // Nine forms less the one at index 2 leave eight. Comparing whole vectors also checks that the
  // others kept their order.
  std::vector<int> eight = NineDefaultForms();
  eight.erase(eight.begin() + 2);  // the layers form was closed
  EXPECT_EQ(TabForms(dockedAgain->GetHolder(0)), eight);
  ASSERT_EQ(floatingAgain->GetHolderCount(), 2);
  EXPECT_EQ(TabForms(floatingAgain->GetHolder(0)), (std::vector<int>{kTestFormA, kTestFormB}));
  EXPECT_EQ(floatingAgain->GetHolder(0)->GetActiveTab(), 1);
  EXPECT_EQ(TabForms(floatingAgain->GetHolder(1)), (std::vector<int>{kTestFormC}));
  // The closed form still knows its place.
  ShowPanelForm(2561, true);
  // Shown again, the form joins the docked container it was closed in, neither the floating one
  // nor a new one.
  EXPECT_EQ(FindPanelContainer(2561), dockedAgain);
}

// The layout keeps no width for a docked container: restored under a larger font, it grows to
// show its forms whole once the frame has laid it out.
TEST_F(PanelLayoutTest, ARestoredDockedContainerGrowsToFormsALargerFontWidened) {
  StartWithDocument();
  ShutDown(app);
  // Set between the shutdown and the second start, so the stored layout comes from the usual font
  // while the restored forms are made under the larger one.
  const KVLargeFontScope font(14);
  StartWithDocument();
  MainWindowTest::Drain();
  ASSERT_EQ(PanelContainerList().size(), 1u);
  CDragDlg* docked = PanelContainerList().front();
  EXPECT_EQ(docked->DockBarId(), kDockBarRight);
  EXPECT_TRUE(FormsShowWhole(docked, docked->GetHolder(0)));
}

// One container is saved, so indices 1 and 2 are stale. The save deletes from index 1 upwards and
// stops at the first key that has a key beneath it. With a panel under the first, both stay,
// although the second is empty; with a panel under the second, only the first goes.
TEST_F(PanelLayoutTest, StaleContainerKeysGoUpToTheFirstThatStillHasKeysOfItsOwn) {
  StartWithDocument();
  ASSERT_EQ(PanelContainerList().size(), 1u);
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  const struct {
    const char* what;
    // What the two stale keys hold before the save, then which of them must still exist after it.
    bool firstHasPanel, secondHasPanel;
    bool firstStays, secondStays;
  } cases[] = {
      {"both empty", false, false, false, false},
      {"the first has a panel", true, false, true, true},
      {"the second has a panel", false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left, such as a Panel 0 key that would stop the deletion too
    // early.
    store.DeleteKey(ContainerKey(1));
    store.DeleteKey(ContainerKey(2));
    // The longer path gives the container key a key beneath it; the bare path leaves it empty.
    store.CreateKey(c.firstHasPanel ? ContainerKey(1) + u"\\Panel 0" : ContainerKey(1));
    store.CreateKey(c.secondHasPanel ? ContainerKey(2) + u"\\Panel 0" : ContainerKey(2));
    ASSERT_TRUE(SaveFloatingDialogs());
    EXPECT_EQ(Stored(FloatingDialogsKey(), u"Dialogs Count"), 1u);
    EXPECT_EQ(store.KeyExists(ContainerKey(1)), c.firstStays);
    EXPECT_EQ(store.KeyExists(ContainerKey(2)), c.secondStays);
  }
}

TEST_F(PanelLayoutTest, AHolderWithoutTabsIsSavedWithZeroCountAndActiveTab) {
  StartWithDocument();
  CDragDlg* container = FloatingContainer({}, {60, 60});
  // The holder is saved directly, under an index no container here uses. The second argument is
  // its number among the panels, so the values land under Panel 0.
  ASSERT_TRUE(container->GetHolder(0)->SavePanelLayout(ContainerKey(7), 0));
  // Both values must be written as 0, not left out: a missing one would read as an empty optional
  // and fail.
  EXPECT_EQ(Stored(ContainerKey(7) + u"\\Panel 0", u"Tab Count"), 0u);
  EXPECT_EQ(Stored(ContainerKey(7) + u"\\Panel 0", u"Active Tab"), 0u);
}

// Writes one value of a stored layout; a text where a number belongs is damage too.
void Put(const std::u16string& key, std::u16string_view name, uint32_t value) {
  kvplatform::CurrentUserSettings().SetValue(key, name, SettingValue::Dword(value));
}
void PutText(const std::u16string& key, std::u16string_view name, std::u16string text) {
  kvplatform::CurrentUserSettings().SetValue(key, name, SettingValue::String(std::move(text)));
}

// One docked container whose first holder holds the forms.
void PutContainer(int index, uint8_t id, const std::vector<uint32_t>& forms) {
  // Forms {2633, 2675} give a Tab Count of 2, Form 0 = 2633 and Form 1 = 2675. The position and
  // the active tab are not written, nor is Dialogs Count, which the caller must set. To damage one
  // of these values, overwrite it after this call, or the call puts the good value back.
  const std::u16string key = ContainerKey(index);
  Put(key, u"Dialog ID", id);
  Put(key, u"Visible", 1);
  Put(key, u"Floating", 0);
  Put(key, u"Panel Count", 1);
  Put(key + u"\\Panel 0", u"Tab Count", static_cast<uint32_t>(forms.size()));
  for (size_t i = 0; i < forms.size(); ++i)
    Put(key + u"\\Panel 0", kvpanels::NumberedName(u"Form ", static_cast<int>(i)), forms[i]);
}

// Whatever the damage, the restore must end with one visible container docked on the right that
// holds the nine default forms.
TEST_F(PanelLayoutTest, ADamagedLayoutFallsBackToTheDefaultContainer) {
  StartWithDocument();
  const struct {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"a huge container count and no containers", [] { Put(FloatingDialogsKey(), u"Dialogs Count", 0xFFFFFFFF); }},
      {"texts where numbers belong",
       [] {
         Put(FloatingDialogsKey(), u"Dialogs Count", 1);
         for (const char16_t* name : {u"Dialog ID", u"Left", u"Panel Count", u"Floating", u"Visible"})
           PutText(ContainerKey(0), name, u"lots");
         // Digits in a text are still the wrong type: the form named here must not appear alone in
         // the restored holder.
         PutText(ContainerKey(0) + u"\\Panel 0", u"Tab Count", u"9");
         PutText(ContainerKey(0) + u"\\Panel 0", u"Form 0", u"2626");
       }},
      {"a huge tab count of forms nobody knows",
       [] {
         Put(FloatingDialogsKey(), u"Dialogs Count", 1);
         PutContainer(0, 0, {12345, 0, 0xFFFFFFFF});
         // Replaces the count of 3 that PutContainer has just written. A restore that took it at
         // its word would look for 4294967295 forms.
         Put(ContainerKey(0) + u"\\Panel 0", u"Tab Count", 0xFFFFFFFF);
       }},
      {"containers without panels", [] {
         // The count and the three keys agree with each other, yet there is nothing to show in any
         // of them.
         Put(FloatingDialogsKey(), u"Dialogs Count", 3);
         for (int i = 0; i < 3; ++i) Put(ContainerKey(i), u"Panel Count", 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Live containers and stored values both go first, so each case restores from its own damage
    // alone. The restore is called directly, without a new start of the program.
    DestroyPanelContainers();
    kvplatform::CurrentUserSettings().DeleteKey(FloatingDialogsKey());
    c.damage();
    RestoreFloatingDialogs(app->GetMainFrame());
    ASSERT_EQ(PanelContainerList().size(), 1u);
    CDragDlg* container = PanelContainerList().front();
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(container->DockBarId(), kDockBarRight);
    ASSERT_EQ(container->GetHolderCount(), 1);
    EXPECT_EQ(TabForms(container->GetHolder(0)), NineDefaultForms());
  }
}

TEST_F(PanelLayoutTest, APartlyDamagedLayoutKeepsWhatItCanShow) {
  StartWithDocument();
  DestroyPanelContainers();
  kvplatform::CurrentUserSettings().DeleteKey(FloatingDialogsKey());
  Put(FloatingDialogsKey(), u"Dialogs Count", 3);
  // A holder count past any screen, a form named twice, an active tab past the tabs.
  PutContainer(0, 4, {2626, 2633, 2626});
  // Only Panel 0 exists under this key, so the container must come back with one holder despite
  // the count.
  Put(ContainerKey(0), u"Panel Count", 0xFFFFFFFF);
  Put(ContainerKey(0) + u"\\Panel 0", u"Active Tab", 0xFFFFFFFF);
  // Form 2633 already sits in the container before this one. A form is shown once and the earlier
  // container keeps it, which leaves only 2675 here.
  PutContainer(1, 5, {2633, 2675});
  // Floating far beyond every screen.
  PutContainer(2, 6, {2660});
  Put(ContainerKey(2), u"Floating", 1);
  // 0x7FFFFFF0 is 2147483632, just 15 below the largest 32-bit signed value, so adding a window's
  // width to it would overflow.
  Put(ContainerKey(2), u"Left", 0x7FFFFFF0);
  Put(ContainerKey(2), u"Top", 0x7FFFFFF0);
  RestoreFloatingDialogs(app->GetMainFrame());
  MainWindowTest::Drain();

  ASSERT_EQ(PanelContainerList().size(), 3u);
  CDragDlg* first = PanelContainerList()[0];
  EXPECT_EQ(first->GetHolderCount(), 1);
  // The second 2626 is dropped and the order of the rest is kept.
  EXPECT_EQ(TabForms(first->GetHolder(0)), (std::vector<int>{2626, 2633}));
  // An active tab past the end becomes the first tab, not the last.
  EXPECT_EQ(first->GetHolder(0)->GetActiveTab(), 0);
  EXPECT_EQ(TabForms(PanelContainerList()[1]->GetHolder(0)), (std::vector<int>{2675}));
  CDragDlg* far = PanelContainerList()[2];
  EXPECT_TRUE(far->IsFloating());
  // The top left corner must be on the primary screen, where the user can reach the window.
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(far->ScreenRect().topLeft()));
  // The stored ids were 4, 5 and 6. New ids go on after the highest, so a container made later
  // cannot share one with a restored container.
  EXPECT_EQ(NextContainerId(), 7);
}

}  // namespace
