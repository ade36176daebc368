/*
 * Checks that bar layouts, window placement, rebar bands and tool bar options survive a trip
 * through the settings store, and that damaged or unwritable settings leave the defaults or the
 * earlier save in force. LayoutFrame loads the stored layout as the last step of its constructor,
 * and closing its frame saves the layout, so a typical test builds one, changes it, closes it and
 * compares a second one with it. What passes between the two goes through the current user
 * settings, which some tests replace to drop or block the stored data. The fixture's workspace
 * supplies the section path under which tests edit stored values directly.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QApplication>
#include <QTest>

#include "platform/settings_store.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/dock_state.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/frames/rebar_state.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/settings_registry.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/workspace/workspace.h"
#include "tests/toolkit/full_disk_settings_store.h"
#include "toolkit_test_environment.h"

namespace {

constexpr uint32_t kFirstToolBarId = 0xE800;
constexpr uint32_t kFirstSizingBarId = 0xE900;

// The program's main frame as a test builds it: a menu bar, tool bars and sizing bars in their
// default places, then the stored layout.
struct LayoutFrame {
  // Bars get ids counted up from the two bases, so two frames built with the same counts have
  // matching bars, which a stored layout needs because it names bars by id.
  LayoutFrame(const CKVSMenu& menu, int toolBars, int sizingBars) {
    frame = std::make_unique<CKVSMDIFrameWnd>();
    frame->resize(900, 700);
    for (int i = 0; i < toolBars; ++i) {
      auto* bar = new CKVSToolBar(frame.get());
      bar->CreateEx(kCbrsAlignTop, {1, 1, 1, 1}, kFirstToolBarId + static_cast<uint32_t>(i));
      // Each bar has its own block of four command ids and uses two of them: bar 2 gets 0x8108 and
      // 0x8109.
      const uint32_t commands[] = {0x8100u + static_cast<uint32_t>(i) * 4, 0x8101u + static_cast<uint32_t>(i) * 4};
      bar->SetButtons(commands, 2, true);
      frame->AddControlBar(bar, bar->GetBarId());
      // Six bars fill a row before the next one starts: bar 5 lands in row 1, column 5, and bar 6
      // in row 2, column 0.
      frame->DockSite().DockControlBar(bar, kDockBarTop, 1 + i / 6, i % 6);
      tools.push_back(bar);
    }
    for (int i = 0; i < sizingBars; ++i) {
      auto* bar = new CKVSSizingControlBar;
      const uint32_t id = kFirstSizingBarId + static_cast<uint32_t>(i);
      bar->Create(u"Panel", nullptr, {180, 140}, true, id, 0);
      bar->EnableDocking(kDockAnySide);
      frame->AddControlBar(bar, id);
      // Even bars go left and odd ones right, and each side gains a row for every second bar: bar
      // 3 docks right in row 1.
      frame->DockSite().DockControlBar(bar, i % 2 ? kDockBarRight : kDockBarLeft, i / 2, 0);
      sizing.push_back(bar);
    }
    // Must stay last: the load reports a stored layout that names bars the frame lacks, so every
    // bar has to be added and docked in its default place first.
    frame->LoadFrame(128, &menu);
  }
  // Takes a fresh snapshot of the docking state at each call, so a copy taken earlier is not
  // altered by later docking.
  CKVSDockState Layout() const {
    CKVSDockState state;
    GetDockState(frame->DockSite(), &state);
    return state;
  }
  std::unique_ptr<CKVSMDIFrameWnd> frame;
  // Plain pointers that delete nothing here; use them only while the frame is alive.
  std::vector<CKVSToolBar*> tools;
  std::vector<CKVSSizingControlBar*> sizing;
};

CKVSMenu MakeMainMenu() {
  CKVSMenu menu;
  CKVSMenu& file = menu.AppendSubMenu(u"&File");
  file.AppendItem(0xE101, u"&Open");
  menu.AppendSubMenu(u"&Window").AppendItem(0xE130, u"&Cascade");
  return menu;
}

class SavedLayoutTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    m_workspace = std::make_unique<CKVSWorkspace>();
    m_workspace->SetRegistryBase(u"Settings");
  }
  void TearDown() override {
    // The workspace is made after the base fixture is set up and goes before that is torn down.
    m_workspace.reset();
    ToolkitTest::TearDown();
  }
  std::unique_ptr<CKVSWorkspace> m_workspace;
};

TEST_F(SavedLayoutTest, LayoutComesBackAfterTheFrameIsMadeAgain) {
  const CKVSMenu menu = MakeMainMenu();
  CKVSDockState before;
  SIZE resized{};
  {
    // The inner block destroys the first frame before the second is built, so the second can get
    // the layout from the store alone.
    LayoutFrame made(menu, 3, 4);
    EXPECT_TRUE(made.frame->LastLoadReport().Ok());  // nothing saved yet: quiet defaults
    made.frame->show();
    // The frame is on screen before any bar is moved, because mapToGlobal below turns a frame
    // position into a screen position for the floating bar.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(made.frame.get()));
    CKVSDockSite& site = made.frame->DockSite();
    // The user's changes: a panel to the bottom, one floating, one narrower, a tool bar left.
    site.DockControlBar(made.sizing[0], kDockBarBottom);
    site.FloatControlBar(made.sizing[1], made.frame->mapToGlobal(QPoint(300, 300)));
    site.DockControlBar(made.tools[2], kDockBarLeft);
    site.RecalcLayout();
    // Bar 2 is docked on the left, so its right edge is the one facing the middle of the frame;
    // dragging that edge to width() - 30 makes the bar narrower.
    ASSERT_TRUE(made.sizing[2]->BeginEdgeDrag(kHitRight));
    made.sizing[2]->DragEdgeTo({made.sizing[2]->width() - 30, 10});
    made.sizing[2]->EndEdgeDrag();
    site.RecalcLayout();
    // Both expected values are copied before close(), so they describe what the save is given and
    // outlive the frame.
    resized = made.sizing[2]->m_vertSize;
    before = made.Layout();
    made.frame->close();
    EXPECT_TRUE(made.frame->LastSaveReport().Ok());
  }
  LayoutFrame again(menu, 3, 4);
  EXPECT_TRUE(again.frame->LastLoadReport().Ok());
  EXPECT_EQ(again.Layout().bars, before.bars);
  EXPECT_EQ(again.sizing[2]->m_vertSize.cx, resized.cx);
  EXPECT_TRUE(again.sizing[1]->IsFloating());
  EXPECT_EQ(again.sizing[0]->DockBarId(), kDockBarBottom);
}

// One way to spoil a saved layout. The damage function receives the section path and edits the
// store directly; reported is the exact text of the single problem the next load must give.
struct DamagedLayoutCase {
  const char* what;
  void (*damage)(const std::u16string& section);
  const char16_t* reported;
};

TEST_F(SavedLayoutTest, DamagedStoredLayoutGivesTheDefaultsAndAReport) {
  const CKVSMenu menu = MakeMainMenu();
  const DamagedLayoutCase cases[] = {
      {"dock layout cut short",
       [](const std::u16string& section) {
         CKVSRegistry registry(false);
         registry.Open(section + u"ControlBars");
         std::vector<uint8_t> bytes;
         registry.ReadBinary(u"DockState", &bytes);
         bytes.resize(bytes.size() / 2);
         registry.WriteBinary(u"DockState", bytes);
       },
       u"dock layout (missing or damaged)"},
      {"dock layout naming a bar nobody has",
       [](const std::u16string& section) {
         CKVSDockState state;
         // Bar id 0x1234 belongs to none of the frame's bars, while the record itself is well
         // formed. That is why this case has a report text of its own.
         state.bars.push_back({0x1234, kDockBarTop, 0, 0, true, 0, 0});
         CKVSRegistry registry(false);
         registry.CreateKey(section + u"ControlBars");
         registry.WriteObject(u"DockState", state);
       },
       u"dock layout (names bars this frame does not have)"},
      {"dock layout with a row count beyond any frame",
       [](const std::u16string& section) {
         CKVSDockState state;
         // The bar id is one the frame does have, so the row number 100000 alone must get the
         // record refused. The report is the same as for a record cut short.
         state.bars.push_back({kFirstSizingBarId, kDockBarTop, 100000, 0, true, 0, 0});
         CKVSRegistry registry(false);
         registry.CreateKey(section + u"ControlBars");
         registry.WriteObject(u"DockState", state);
       },
       u"dock layout (missing or damaged)"},
      {"a sizing bar's width as text",
       [](const std::u16string& section) {
         CKVSRegistry registry(false);
         // 59649 is 0xE901, the id of sizing[1], whose width is compared at the end of the loop.
         // The key exists by now because closing the first frame saved the bar.
         registry.Open(section + u"SizingBars-SCBar-59649");
         registry.WriteString(u"sizeVertCX", u"wide");
       },
       u"sizing bar 59649"},
  };
  for (const DamagedLayoutCase& c : cases) {
    // Drops what the previous case stored. Otherwise the first frame below would load that layout,
    // and the values taken as defaults would be wrong.
    kvplatform::SetCurrentUserSettings(nullptr);
    CKVSDockState defaults;
    SIZE defaultSize{};
    {
      LayoutFrame made(menu, 2, 2);
      defaults = made.Layout();
      defaultSize = made.sizing[1]->m_vertSize;
      // Both changes make the saved layout differ from the defaults; without them a load that
      // wrongly accepted the stored data could still pass the comparison.
      made.frame->DockSite().DockControlBar(made.sizing[0], kDockBarBottom);
      made.sizing[1]->m_vertSize.cx += 50;
      made.frame->close();
    }
    // The damage has to come after close(), which would overwrite it, and before the second frame,
    // which loads in its constructor.
    c.damage(m_workspace->GetRegSectionPath());
    LayoutFrame again(menu, 2, 2);
    const std::vector<std::u16string>& problems = again.frame->LastLoadReport().problems;
    ASSERT_EQ(problems.size(), 1u) << c.what << " " << QString::fromStdU16String(problems.back()).toStdString();
    EXPECT_EQ(problems[0], c.reported) << c.what;
    // The first three cases spoil the dock layout, so the places of all bars are compared; the
    // last spoils one bar's size, so only that width is.
    if (problems[0].starts_with(u"dock")) {
      EXPECT_EQ(again.Layout().bars, defaults.bars) << c.what;
    } else {
      EXPECT_EQ(again.sizing[1]->m_vertSize.cx, defaultSize.cx) << c.what;
    }
  }
}

TEST_F(SavedLayoutTest, SaveThatCannotWriteIsReportedAndTheSavedLayoutStays) {
  const CKVSMenu menu = MakeMainMenu();
  CKVSDockState saved;
  {
    LayoutFrame made(menu, 2, 2);
    made.frame->DockSite().DockControlBar(made.sizing[0], kDockBarBottom);
    saved = made.Layout();
    made.frame->close();
    ASSERT_TRUE(made.frame->LastSaveReport().Ok());
  }
  // Installing null is how the test gets hold of the store with the good layout, which is then
  // wrapped in one that refuses to write.
  auto previous = kvplatform::SetCurrentUserSettings(nullptr);
  // The settings own this object from the next line on; the raw pointer is kept only to get the
  // wrapped store back from it later.
  auto* full = new FullDiskSettingsStore(std::move(previous));
  kvplatform::SetCurrentUserSettings(std::unique_ptr<kvplatform::SettingsStore>(full));
  {
    LayoutFrame made(menu, 2, 2);
    // Docks to the top where the saved layout has the bottom, so a save that got through in part
    // would show in the last comparison.
    made.frame->DockSite().DockControlBar(made.sizing[0], kDockBarTop);
    // A customised menu among what cannot be kept.
    made.frame->MenuBar()->RemoveButton(0);
    made.frame->close();
    EXPECT_FALSE(made.frame->LastSaveReport().Ok());
    const auto& problems = made.frame->LastSaveReport().problems;
    // The report also names single items that were not kept, so the text is searched for instead
    // of being expected at a fixed place.
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        u"the settings file could not be written; the saved layout is unchanged"),
              problems.end());
    // The menu bar's customisation is among what the report names.
    const std::u16string menuBar = u"tool bar " + QString::number(made.frame->MenuBar()->GetBarId()).toStdU16String();
    EXPECT_NE(std::find(problems.begin(), problems.end(), menuBar), problems.end());
  }
  // Release() runs before the call that replaces the full store, so the object is still alive at
  // that point. Don't use full after this line.
  kvplatform::SetCurrentUserSettings(full->Release());
  LayoutFrame again(menu, 2, 2);
  EXPECT_TRUE(again.frame->LastLoadReport().Ok())
      << QString::fromStdU16String(again.frame->LastLoadReport().problems.front()).toStdString();
  EXPECT_EQ(again.Layout().bars, saved.bars);
}

TEST_F(SavedLayoutTest, WindowPlacementComesBackOnTheWorkArea) {
  KVSWindowPlacement placement;
  placement.normal = {40, 30, 640, 480};
  placement.showCommand = 1;
  ASSERT_TRUE(m_workspace->StoreWindowPlacement(placement));
  KVSWindowPlacement read;
  ASSERT_TRUE(m_workspace->LoadWindowPlacement(&read));
  EXPECT_EQ(read.normal.right, 640);
  // A damaged rectangle is refused, leaving the frame where the system puts it.
  CKVSRegistry registry(false);
  ASSERT_TRUE(registry.Open(m_workspace->GetRegSectionPath(u"WindowPlacement")));
  // Left 500 lies beyond right 100, which would give a width of -400.
  registry.WriteRect(u"MainWindowRect", {500, 30, 100, 480});
  EXPECT_FALSE(m_workspace->LoadWindowPlacement(&read));
  // The refused load must not touch its output: left is still 40 from the first load, not 500.
  EXPECT_EQ(read.normal.left, 40);
}

TEST_F(SavedLayoutTest, StoredRebarLayoutsAreKeptAsTheyWere) {
  const CKVSMenu menu = MakeMainMenu();
  // Two band records filled with 0x5A, so that a byte changed on the way through load and save
  // shows up in the comparison. The first four bytes of each are then set to 80, 0, 0, 0.
  std::vector<uint8_t> records(2 * kRebarBandRecordSize, 0x5A);
  records[0] = records[kRebarBandRecordSize] = 80;
  records[1] = records[2] = records[3] = 0;
  records[kRebarBandRecordSize + 1] = records[kRebarBandRecordSize + 2] = records[kRebarBandRecordSize + 3] = 0;
  const std::vector<uint8_t> ids = {1, 0, 0, 0, 2, 0, 0, 0};
  {
    LayoutFrame made(menu, 1, 1);
    made.frame->close();  // leaves a saved layout to load
  }
  const std::u16string section = m_workspace->GetRegSectionPath();
  CKVSRegistry registry(false);
  ASSERT_TRUE(registry.CreateKey(section + u"KVSRebar-59393"));
  registry.WriteBinary(u"RBI", records);
  registry.WriteBinary(u"IDs", ids);
  // A second one with a band record too short for its ids is left out and reported.
  ASSERT_TRUE(registry.CreateKey(section + u"KVSRebar-59394"));
  // The ids are those of two bands, which take 2 * kRebarBandRecordSize bytes of records, as in
  // the first layout; 40 bytes cannot hold them.
  registry.WriteBinary(u"RBI", std::vector<uint8_t>(40, 0));
  registry.WriteBinary(u"IDs", ids);
  // A rebar without bands was saved as its key alone: that is a layout, not damage.
  ASSERT_TRUE(registry.CreateKey(section + u"KVSRebar-59395"));
  {
    LayoutFrame again(menu, 1, 1);
    ASSERT_EQ(again.frame->LastLoadReport().problems.size(), 1u);
    // The number counts the layouts left out: only 59394 is, since 59393 is complete and 59395 is
    // merely empty.
    EXPECT_EQ(again.frame->LastLoadReport().problems[0], u"rebar band layouts: 1");
    kvplatform::SetCurrentUserSettings(nullptr);  // the save must write the layout out again
    again.frame->close();
    EXPECT_TRUE(again.frame->LastSaveReport().Ok());
  }
  // Reads the store installed just before the close, so whatever is found here was written by that
  // save and is not left over from the setup above.
  CKVSRegistry written(true);
  ASSERT_TRUE(written.Open(section + u"KVSRebar-59393"));
  std::vector<uint8_t> readRecords;
  std::vector<uint8_t> readIds;
  ASSERT_TRUE(written.ReadBinary(u"RBI", &readRecords));
  ASSERT_TRUE(written.ReadBinary(u"IDs", &readIds));
  EXPECT_EQ(readRecords, records);
  EXPECT_EQ(readIds, ids);
  CKVSRegistry empty(true);
  // The key must exist while its band value must not: an empty layout is saved again as a bare
  // key.
  EXPECT_TRUE(empty.Open(section + u"KVSRebar-59395"));
  EXPECT_FALSE(empty.ReadBinary(u"RBI", &readRecords));
}

TEST_F(SavedLayoutTest, ToolBarOptionsComeBackWholeOrNotAtAll) {
  KVSToolBarShared& options = ToolkitContext().bars;
  options.largeIcons = true;
  options.look2000 = true;
  options.menuAnimation = 2;
  ToolkitContext().commandUsage.CountUse(0x8123);
  const std::u16string section = m_workspace->GetRegSectionPath();
  ASSERT_TRUE(SaveToolbarParameters(section));
  // Every value is cleared after the save, so the checks below can only pass if the load puts the
  // values back.
  options.largeIcons = options.look2000 = false;
  options.menuAnimation = 0;
  ToolkitContext().commandUsage.ResetCounts();
  ASSERT_TRUE(LoadToolbarParameters(section));
  EXPECT_TRUE(options.largeIcons);
  EXPECT_TRUE(options.look2000);
  EXPECT_EQ(options.menuAnimation, 2);
  EXPECT_EQ(ToolkitContext().commandUsage.GetUseCount(0x8123), 1u);
  // A damaged usage record: no option changes.
  CKVSRegistry registry(false);
  ASSERT_TRUE(registry.Open(section + u"KVSToolbarParameters"));
  // A valid new value beside the damaged record: if options were applied one at a time, look2000
  // could turn false although the load as a whole fails.
  registry.WriteDword(u"Look2000", 0);
  registry.WriteBinary(u"CommandsUsage", std::vector<uint8_t>{'K', 'V', 'S', 'R', 1, 0, 0xFF, 0xFF});
  EXPECT_FALSE(LoadToolbarParameters(section));
  EXPECT_TRUE(options.look2000);
}

}  // namespace
