/*
 * Tests how docked bars are sized, wrapped into rows, floated, dragged, tabbed together and saved.
 * Most docking tests build a DockingFrame, place bars through its site or directly through one of
 * its dock bars, then force a layout with RecalcLayout or let the event loop run it before reading
 * sizes and positions. Tests driven by the mouse first show the frame and wait until it is
 * exposed. The settings tests share the current user settings store, so one that swaps the store
 * has to put the old one back. Variants of one behaviour sit in case tables, with the case named
 * in the failure message.
 */
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>

#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "toolkit/docking/dialog_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_context.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/docking/tab_wnd.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/settings_registry.h"
#include "toolkit_test_environment.h"

using namespace std::string_literals;

namespace {

constexpr uint32_t kAllSides = 0xF000;

// A frame with a docking site and sizing bars made for it.
struct DockingFrame {
  explicit DockingFrame(int width = 600, int height = 400) {
    frame.resize(width, height);
    site = new CKVSDockSite(&frame);
    central = new QWidget;
    site->SetCentralWidget(central);
  }
  // Makes a bar without a parent, allows docking and registers it with the site under its id.
  // Where it goes is left to the test, which docks or floats it afterwards. The id also ends the
  // name of the settings key the bar saves to, so two bars of one frame need different ids.
  CKVSSizingControlBar* AddBar(uint32_t id, SIZE size = {200, 120}) {
    auto* bar = new CKVSSizingControlBar;
    bar->Create(u"Bar", nullptr, size, true, id, 0);
    bar->EnableDocking(kAllSides);
    site->AddControlBar(bar, id);
    return bar;
  }
  QWidget frame;
  // Raw pointers that this struct never deletes. The frame is handed to the site's constructor, so
  // it has to exist first; the constructor body runs after all members are initialized, which
  // ensures that.
  CKVSDockSite* site;
  QWidget* central;
};

// Refuses every write, as a full disk would.
class RefusingSettingsStore : public kvplatform::SettingsStore {
 public:
  // Creating and finding keys succeeds, so a save gets as far as writing its values and fails
  // there, not while opening its key. Reads find nothing.
  bool CreateKey(std::u16string_view) override { return true; }
  bool KeyExists(std::u16string_view) const override { return true; }
  std::optional<kvplatform::SettingValue> GetValue(std::u16string_view, std::u16string_view) const override {
    return std::nullopt;
  }
  bool SetValue(std::u16string_view, std::u16string_view, const kvplatform::SettingValue&) override { return false; }
  bool DeleteValue(std::u16string_view, std::u16string_view) override { return false; }
  bool DeleteKey(std::u16string_view) override { return false; }
  std::vector<std::u16string> SubKeyNames(std::u16string_view) const override { return {}; }
  std::vector<std::u16string> ValueNames(std::u16string_view) const override { return {}; }
};

// A common prefix, not a whole key: each bar's values lie under this text plus "-SCBar-" and the
// bar's id, so the bar with id 1 uses "...SizingBars-SCBar-1".
const std::u16string kSizingProfile = u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\SizingBars";

// Writes values straight into the key of the bar with this id, without going through SaveState.
// The id becomes a single character counted up from '0', so only 0 to 9 give the digit a bar looks
// for. A failed ASSERT here leaves only this helper; the calling test goes on.
void StoreSizes(uint32_t id, std::initializer_list<std::pair<const char16_t*, uint32_t>> values) {
  CKVSRegistry registry(false);
  ASSERT_TRUE(registry.CreateKey(kSizingProfile + u"-SCBar-" + std::u16string(1, char16_t(u'0' + id))));
  for (const auto& [name, value] : values) registry.WriteDword(name, value);
}

class DockingTest : public ToolkitTest {};

TEST_F(DockingTest, RowSpreadsLengthOnePixelAtATimeFirstBarFirst) {
  DockingFrame frame(401, 300);
  CKVSSizingControlBar* first = frame.AddBar(1, {200, 100});
  CKVSSizingControlBar* second = frame.AddBar(2, {100, 100});
  // Both in the row before the first layout, so the row is fitted once.
  CKVSToolDockBar* top = frame.site->GetDockBar(kDockBarTop);
  top->DockBar(first, 0, 0);
  top->DockBar(second, 0, 1);
  frame.site->RecalcLayout();
  // The row is 401 long and the bars ask for 200 + 100, which leaves 101 pixels. Handed out in
  // turn, beginning with the first bar, they give it 51 and the second 50: 251 and 150, together
  // 401 again. The odd width is what shows who gets the last pixel.
  EXPECT_EQ(first->m_horzSize.cx, 251);
  EXPECT_EQ(second->m_horzSize.cx, 150);
  // Edges: the first has its right and bottom edge, the last only its bottom one.
  EXPECT_TRUE(first->HasSizingEdge(kHitRight));
  EXPECT_TRUE(first->HasSizingEdge(kHitBottom));
  EXPECT_FALSE(second->HasSizingEdge(kHitRight));
  EXPECT_TRUE(second->HasSizingEdge(kHitBottom));
}

TEST_F(DockingTest, RowTooShortMovesBarToARowOfItsOwn) {
  // The two bars ask for 40 + 40 pixels in a row of 60. Both are docked at row 0, so the second
  // row counted below can only come from the layout moving one of them.
  DockingFrame frame(60, 300);
  CKVSSizingControlBar* first = frame.AddBar(1, {40, 50});
  CKVSSizingControlBar* second = frame.AddBar(2, {40, 50});
  frame.site->DockControlBar(first, kDockBarTop, 0, 0);
  frame.site->DockControlBar(second, kDockBarTop, 0, 1);
  frame.site->RecalcLayout();
  EXPECT_EQ(frame.site->GetDockBar(kDockBarTop)->RowCount(), 2);
}

TEST_F(DockingTest, OperationsOnAFloatingBarReportFailure) {
  DockingFrame frame;
  CKVSSizingControlBar* bar = frame.AddBar(1);
  frame.site->FloatControlBar(bar, QPoint(50, 50));
  ASSERT_TRUE(bar->IsFloating());
  // Each of these calls works on the row a bar is docked in, and a floating bar has none, so they
  // must return false. The last check makes sure the refused drag did not leave the flag shared by
  // all sizing bars set.
  EXPECT_FALSE(bar->BeginEdgeDrag(kHitRight));
  EXPECT_FALSE(bar->DragEdgeTo({10, 10}));
  EXPECT_FALSE(bar->EndEdgeDrag());
  EXPECT_FALSE(bar->ToggleExpanded(true));
  EXPECT_FALSE(bar->FitRowToLength(300, true));
  EXPECT_FALSE(bar->PlaceRowBars());
  EXPECT_FALSE(CKVSSizingControlBar::IsAnyEdgeDragging());
}

TEST_F(DockingTest, ExpandFillsTheRowAndSavingKeepsTheContractedSize) {
  DockingFrame frame(401, 300);
  CKVSSizingControlBar* first = frame.AddBar(1, {200, 100});
  CKVSSizingControlBar* second = frame.AddBar(2, {100, 100});
  frame.site->DockControlBar(first, kDockBarTop, 0, 0);
  frame.site->DockControlBar(second, kDockBarTop, 0, 1);
  frame.site->RecalcLayout();
  // Taken after the layout, so it is the length the bar got in the row and not the 200 it was
  // created with. Both the stored value and the size after contracting are compared with it.
  const int contracted = first->m_horzSize.cx;
  ASSERT_TRUE(first->ToggleExpanded(true));
  // An expanded bar takes the length its neighbours can spare, so the other bar in the row is left
  // with exactly its minimum.
  EXPECT_EQ(second->m_horzSize.cx, second->MinimumSize().cx);
  // Saved while still expanded. Were the current length written, a reloaded bar would come back at
  // its expanded size with nothing to contract to.
  ASSERT_TRUE(first->SaveState(kSizingProfile));
  CKVSRegistry registry(true);
  ASSERT_TRUE(registry.Open(kSizingProfile + u"-SCBar-1"));
  uint32_t stored = 0;
  ASSERT_TRUE(registry.ReadDword(u"sizeHorzCX", &stored));
  EXPECT_EQ(static_cast<int>(stored), contracted);
  ASSERT_TRUE(first->ToggleExpanded(true));
  EXPECT_EQ(first->m_horzSize.cx, contracted);
}

struct SizingStateLoadCase {
  const char* what;
  bool damage;          // "sizeFloatCY" stored as a string
  bool dropExpanded;    // "Expanded" missing
  uint32_t vertCx;
  bool loads;
  // Either the loaded width or, when loading fails, the 200 that Create gave the bar.
  int expectedVertCx;
};

// Loading is all or nothing: one missing, mistyped or absurd value makes LoadState return false
// and leaves each size as Create set it. A size that is merely too small is no damage; a stored 10
// comes back as 33. 0x80000000 does not fit a signed 32-bit int and must be refused, not raised to
// the minimum like the 10.
TEST_F(DockingTest, LoadStateTakesAllValuesOrNone) {
  const SizingStateLoadCase cases[] = {
      {"complete", false, false, 150, true, 150},
      {"below the minimum is raised", false, false, 10, true, 33},
      {"a damaged value keeps every size", true, false, 150, false, 200},
      {"a missing value keeps every size", false, true, 150, false, 200},
      {"a size beyond any screen is damage", false, false, 0x80000000u, false, 200},
  };
  for (const SizingStateLoadCase& c : cases) {
    // Each case has to begin without the values of the one before. The first three write
    // "Expanded" under the same key, and if it stayed there, the case that leaves it out would
    // load.
    kvplatform::SetCurrentUserSettings(nullptr);
    StoreSizes(3, {{u"sizeHorzCX", 300}, {u"sizeHorzCY", 90}, {u"sizeVertCX", c.vertCx}, {u"sizeVertCY", 300},
                   {u"sizeFloatCX", 250}});
    CKVSRegistry registry(false);
    ASSERT_TRUE(registry.Open(kSizingProfile + u"-SCBar-3"));
    if (c.damage)
      registry.WriteString(u"sizeFloatCY", u"wide");
    else
      registry.WriteDword(u"sizeFloatCY", 180);
    if (!c.dropExpanded) registry.WriteDword(u"Expanded", 0);
    CKVSSizingControlBar bar;
    bar.Create(u"Bar", nullptr, {200, 200}, true, 3, 0);
    EXPECT_EQ(bar.LoadState(kSizingProfile), c.loads) << c.what;
    EXPECT_EQ(bar.m_vertSize.cx, c.expectedVertCx) << c.what;
    // The horizontal width is valid in every case, so finding 200 here after a failed load proves
    // that sizes read before the bad value were not applied either.
    EXPECT_EQ(bar.m_horzSize.cx, c.loads ? 300 : 200) << c.what;
  }
}

TEST_F(DockingTest, SaveThatCannotWriteSaysSoAndKeepsThePreviousValues) {
  CKVSSizingControlBar bar;
  bar.Create(u"Bar", nullptr, {200, 200}, true, 4, 0);
  ASSERT_TRUE(bar.SaveState(kSizingProfile));
  // The call hands back the store that was in use. It is kept because it holds the values of the
  // first save, and it must be put back before the reload below.
  auto previous = kvplatform::SetCurrentUserSettings(std::make_unique<RefusingSettingsStore>());
  bar.m_floatSize = {321, 123};
  EXPECT_FALSE(bar.SaveState(kSizingProfile));
  kvplatform::SetCurrentUserSettings(std::move(previous));
  CKVSSizingControlBar reloaded;
  // Created with 50 so that the 200 expected below can only come from the store. A 321 would mean
  // that the refused save had got through.
  reloaded.Create(u"Bar", nullptr, {50, 50}, true, 4, 0);
  ASSERT_TRUE(reloaded.LoadState(kSizingProfile));
  EXPECT_EQ(reloaded.m_floatSize.cx, 200);
  // No roll style: the roll values are not written.
  CKVSRegistry registry(true);
  ASSERT_TRUE(registry.Open(kSizingProfile + u"-SCBar-4"));
  uint32_t ignored = 0;
  EXPECT_FALSE(registry.ReadDword(u"RolledFloat", &ignored));
}

// Drags the bar by its caption band to a point of the frame.
void DragBarTo(CKVSSizingControlBar* bar, QWidget* frame, QPoint framePoint) {
  const QPoint grip = bar->IsFloating() ? QPoint(bar->width() / 2, bar->height() / 2)
                                        : QPoint(kSizingBorder + 2, bar->height() / 2);
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
  // Worked out after the press and before the move, in the bar's own coordinates, because QTest
  // takes positions relative to the widget. Move and release use the same point.
  const QPoint target = bar->mapFromGlobal(frame->mapToGlobal(framePoint));
  QTest::mouseMove(bar, target);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, target);
}

TEST_F(DockingTest, DraggingDocksOnEverySideAndFloats) {
  DockingFrame frame(600, 400);
  CKVSSizingControlBar* bar = frame.AddBar(1, {200, 100});
  frame.site->DockControlBar(bar, kDockBarTop);
  frame.frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.frame));
  struct SideDrop {
    QPoint point;
    uint32_t dockBar;
  };
  // Each point lies 3 pixels inside one edge of the 600 x 400 frame. The top comes last on
  // purpose: the bar floats next, and the double click must then return it to the side it was
  // docked on last.
  const SideDrop drops[] = {{{3, 200}, kDockBarLeft},
                            {{597, 200}, kDockBarRight},
                            {{300, 397}, kDockBarBottom},
                            {{300, 3}, kDockBarTop}};
  for (const SideDrop& drop : drops) {
    DragBarTo(bar, &frame.frame, drop.point);
    EXPECT_EQ(bar->DockBarId(), drop.dockBar) << drop.dockBar;
  }
  // Far from all four edges, so the drop floats the bar instead of docking it.
  DragBarTo(bar, &frame.frame, {300, 250});
  ASSERT_TRUE(bar->IsFloating());
  auto* floating = dynamic_cast<CKVSMiniDockFrameWnd*>(bar->parentWidget());
  ASSERT_NE(floating, nullptr);
  // A double click on the floating frame's caption docks it where it was.
  QTest::mouseDClick(floating, Qt::LeftButton, Qt::NoModifier, QPoint(20, kMiniFrameBorder + 4));
  EXPECT_EQ(bar->DockBarId(), kDockBarTop);
  // The bar reports its new dock bar at once, but the layout may still be waiting in the event
  // loop; this lets it run before the frame is destroyed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.site->IsLayoutPending(); }, 2000));
}

TEST_F(DockingTest, ABarTheFrameDoesNotKnowByIdDocksBackWhereItWas) {
  DockingFrame frame(600, 400);
  frame.frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.frame));
  // Three sides, so that a bar always sent back to one fixed side would fail.
  for (uint32_t side : {kDockBarLeft, kDockBarRight, kDockBarBottom}) {
    SCOPED_TRACE(side);
    // Made as the frame's own panels are: docked by the program, never added by id.
    auto* bar = new CKVSSizingControlBar;
    bar->Create(u"Panels", &frame.frame, {150, 120}, true, 77, 0);
    bar->EnableDocking(kAllSides);
    frame.site->DockControlBar(bar, side);
    frame.site->FloatControlBar(bar, frame.frame.mapToGlobal(QPoint(200, 150)));
    auto* floating = dynamic_cast<CKVSMiniDockFrameWnd*>(bar->parentWidget());
    ASSERT_NE(floating, nullptr);
    QTest::mouseDClick(floating, Qt::LeftButton, Qt::NoModifier, QPoint(20, kMiniFrameBorder + 4));
    EXPECT_EQ(bar->DockBarId(), side);
    // Deleted in every round, so the next side starts without a bar of the same id.
    delete bar;
  }
}

TEST_F(DockingTest, DraggingTheInnerEdgeResizesAndStaysWithinTheFrame) {
  DockingFrame frame(600, 400);
  CKVSSizingControlBar* bar = frame.AddBar(1, {200, 100});
  frame.site->DockControlBar(bar, kDockBarLeft);
  frame.frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.frame));
  frame.site->RecalcLayout();
  const int before = bar->m_vertSize.cx;
  RECT edge;
  ASSERT_TRUE(bar->EdgeRect(kHitRight, &edge));
  const QPoint grip((edge.left + edge.right) / 2, (edge.top + edge.bottom) / 2);
  // The real cursor is moved onto the edge as well, since the events QTest sends carry a position
  // of their own and code that asks QCursor would otherwise see another point.
  QCursor::setPos(bar->mapToGlobal(grip));
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
  ASSERT_TRUE(bar->IsDraggingEdge());
  QTest::mouseMove(bar, grip + QPoint(40, 0));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grip + QPoint(40, 0));
  EXPECT_EQ(bar->m_vertSize.cx, before + 40);
  // The stored size changes with the drag itself, while the widget gets its new width from a
  // layout that may come later, hence the wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->width() == before + 40; }, 2000));
  // Far past the frame: the client area keeps 4 pixels.
  ASSERT_TRUE(bar->BeginEdgeDrag(kHitRight));
  const QPoint start = bar->mapFromGlobal(QCursor::pos());
  // 5000 pixels is many times the 600 of the frame, so without a limit the bar would leave the
  // central area no room at all.
  bar->DragEdgeTo({start.x() + 5000, start.y()});
  bar->EndEdgeDrag();
  frame.site->RecalcLayout();
  const RECT remaining = frame.site->RemainingClientRect();
  EXPECT_GE(remaining.right - remaining.left, 4);
}

TEST_F(DockingTest, DroppingOnAnotherPanelsCaptionTabsThemTogether) {
  DockingFrame frame(600, 400);
  CKVSSizingControlBar* host = frame.AddBar(1, {200, 120});
  CKVSSizingControlBar* guest = frame.AddBar(2, {200, 120});
  QWidget* hostPage = new QWidget;
  QWidget* guestPage = new QWidget;
  host->SetContent(hostPage);
  guest->SetContent(guestPage);
  frame.site->DockControlBar(host, kDockBarLeft, 0, 0);
  frame.site->DockControlBar(guest, kDockBarRight, 0, 0);
  frame.frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame.frame));
  frame.site->RecalcLayout();
  // The left panel's caption band runs along its top.
  const QPoint caption = host->mapTo(&frame.frame, QPoint(host->width() / 3, kSizingBorder + 3));
  DragBarTo(guest, &frame.frame, caption);
  // The drop replaces the host's content with a tab window that holds both pages, the guest's in
  // front. The guest bar itself stays behind, hidden and without its page.
  auto* tabs = dynamic_cast<CKVSTabWnd*>(host->Content());
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->TabCount(), 2);
  EXPECT_EQ(tabs->GetActiveWnd(), guestPage);
  EXPECT_TRUE(guest->isHidden());
  // A click on the first tab brings the host's own page back.
  int changedTo = -1;
  tabs->onActiveTabChanged = [&](int index) { changedTo = index; };
  const RECT first = tabs->Tab(0).rect;
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, QPoint((first.left + first.right) / 2, (first.top + first.bottom) / 2));
  EXPECT_EQ(changedTo, 0);
  EXPECT_EQ(tabs->GetActiveWnd(), hostPage);
  EXPECT_TRUE(guestPage->isHidden());
}

// A user who typed in one page and clicks another tab stays in the same document window: the
// focus passes to the new page instead of down the window's tab chain into another window.
TEST_F(DockingTest, ATabChosenWhileItsOldPageHasTheFocusLeavesTheActiveDocumentWindowActive) {
  QWidget window;
  auto* area = new QMdiArea(&window);
  area->setGeometry(0, 0, 400, 300);
  auto* tabs = new CKVSTabWnd(&window);
  tabs->Create(0, 1);
  tabs->setGeometry(400, 0, 200, 300);
  QLineEdit* edits[2] = {new QLineEdit, new QLineEdit};
  for (QLineEdit* edit : edits) {
    auto* page = new QWidget;
    edit->setParent(page);
    tabs->AddTab(page, u"Page", -1);
  }
  // Two windows are needed: with a single one, focus that strays into the document area could not
  // change which window is active.
  QMdiSubWindow* windows[2];
  for (QMdiSubWindow*& sub : windows) {
    sub = area->addSubWindow(new QLineEdit);
    sub->show();
  }
  window.resize(600, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  area->setActiveSubWindow(windows[1]);
  edits[0]->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  // Guards the test itself. If the old page did not have the focus, hiding it would move no focus
  // and the checks below would prove nothing.
  ASSERT_TRUE(edits[0]->hasFocus());

  tabs->SetActiveTab(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(area->activeSubWindow(), windows[1]);
  EXPECT_TRUE(tabs->isAncestorOf(QApplication::focusWidget()));
}

struct TabLabelCase {
  int width;
  bool full;       // the whole label shows
  bool shortened;  // a beginning of it with "..."
};

TEST_F(DockingTest, NarrowThreeDimensionalTabsShortenTheirLabels) {
  const TabLabelCase cases[] = {{600, true, false}, {120, false, true}, {12, false, false}};
  for (const TabLabelCase& c : cases) {
    CKVSTabWnd tabs;
    tabs.Create(0, 1);
    tabs.resize(c.width, 100);
    tabs.AddTab(new QWidget, u"Properties", -1);
    tabs.AddTab(new QWidget, u"Properties", -1);
    tabs.RecalcLayout();
    const std::u16string& shown = tabs.Tab(1).shownLabel;
    EXPECT_EQ(shown == u"Properties", c.full) << c.width;
    // Requires more than 3 characters, so a bare "..." does not count as shortened. A label that
    // is neither whole nor shortened must be empty, as in the 12 pixel case, and a lone "..."
    // therefore fails.
    EXPECT_EQ(shown.size() > 3 && shown.ends_with(u"...") && u"Properties"s.starts_with(shown.substr(0, shown.size() - 3)),
              c.shortened)
        << c.width;
    if (!c.full && !c.shortened) { EXPECT_TRUE(shown.empty()) << c.width; }
    // Two tabs have the indexes 0 and 1, so 2 is one past the end and must be refused.
    EXPECT_FALSE(tabs.SetActiveTab(2));
    EXPECT_TRUE(tabs.SetActiveTab(1));
    EXPECT_EQ(tabs.GetActiveTab(), 1);
  }
}

TEST_F(DockingTest, MenuBarTakesAWholeRowAndBarsPastTheEndWrap) {
  DockingFrame frame(400, 300);
  CKVSMenu menu;
  menu.AppendSubMenu(u"&File").AppendItem(0xE101, u"&Open");
  auto* menuBar = new CKVSMenuBar(&frame.frame);
  menuBar->CreateFromMenu(&menu, true);
  std::vector<CKVSToolBar*> tools;
  CKVSToolDockBar* top = frame.site->GetDockBar(kDockBarTop);
  // The menu bar and all four tool bars are put into row 0; it is the layout that has to give the
  // menu bar the row to itself and push the tools into later rows.
  top->DockBar(menuBar, 0, 0);
  for (uint32_t i = 0; i < 4; ++i) {
    auto* bar = new CKVSToolBar(&frame.frame);
    bar->CreateEx(kCbrsAlignTop, {1, 1, 1, 1}, 0xE810 + i);
    std::vector<uint32_t> commands(6);
    // Steps of 8 for 6 commands keep the ids of the bars apart: 0x8000 to 0x8005 for the first,
    // 0x8008 to 0x800D for the second.
    for (uint32_t c = 0; c < 6; ++c) commands[c] = 0x8000 + i * 8 + c;
    bar->SetButtons(commands.data(), 6, true);
    top->DockBar(bar, 0, static_cast<int>(i) + 1);
    tools.push_back(bar);
  }
  const int toolLength = DockedBarSize(tools[0], true).cx;
  // The expected rows below rest on this. A length of 150, for example, puts two bars in 300 of
  // the 400 pixels, while a third would end at 450 and has to wrap. A change to button sizes shows
  // up here first.
  ASSERT_TRUE(toolLength * 2 < 400 && toolLength * 3 > 400) << "two tool bars fit a row, three do not";
  frame.site->RecalcLayout();
  int row = -1;
  top->FindBar(menuBar, &row, nullptr);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(top->RowBars(0).size(), 1u);
  EXPECT_EQ(menuBar->width(), 400);
  // Tool bars abut without overlap; one that would reach past the end begins the next row, and a
  // wider dock takes the wrapped ones back into their row.
  EXPECT_EQ(tools[1]->x(), tools[0]->x() + tools[0]->width());
  struct Case {
    int width;
    std::vector<int> rowsAfterFirst;
  };
  // Narrow, wide, then narrow again: four bars wrap two by two, fit one row with 20 pixels to
  // spare, and wrap again. Rows are counted from the first tool bar's row, because the menu bar
  // takes the one above.
  for (const Case& c : {Case{400, {0, 0, 1, 1}}, Case{toolLength * 4 + 20, {0, 0, 0, 0}}, Case{400, {0, 0, 1, 1}}}) {
    SCOPED_TRACE(c.width);
    frame.frame.resize(c.width, 300);
    frame.site->RecalcLayout();
    int firstRow = -1;
    top->FindBar(tools[0], &firstRow, nullptr);
    std::vector<int> rows;
    for (CKVSToolBar* tool : tools) {
      int row = -1;
      top->FindBar(tool, &row, nullptr);
      rows.push_back(row - firstRow);
    }
    EXPECT_EQ(rows, c.rowsAfterFirst);
    for (CKVSToolBar* tool : tools) EXPECT_LE(tool->x() + tool->width(), c.width);
  }
}

}  // namespace

namespace {

class DialogBarTest : public ToolkitTest {};

TEST_F(DialogBarTest, AFixedBarTakesItsFormsSizeAndAResizableOneSizesLikeAnySizingBar) {
  struct DialogBarCase {
    bool resizable;
    bool stretch;
    bool horizontal;
    bool fromTemplate;  // else the sizing bar's own size
  };
  const DialogBarCase cases[] = {{false, false, true, true},
                                 {false, true, true, true},
                                 {false, true, false, true},
                                 {true, false, true, false}};
  for (const DialogBarCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.resizable) + std::to_string(c.stretch) + std::to_string(c.horizontal));
    CKVSDialogBar bar;
    bar.Create(u"Form", nullptr, {300, 120}, false, 0xEB00, 0);
    bar.resize(300, 120);
    // Differs from the 300 x 120 of the bar itself, so the result shows which of the two sizes was
    // used.
    bar.SetTemplateSize({180, 40});
    bar.SetResizable(c.resizable);
    const SIZE size = bar.CalcFixedLayout(c.stretch, c.horizontal);
    if (!c.fromTemplate) {
      // The qualified name calls the base class version directly, so a resizable bar must give
      // exactly what a plain sizing bar would, with the template size ignored.
      EXPECT_EQ(size, bar.CKVSSizingControlBar::CalcFixedLayout(c.stretch, c.horizontal));
      continue;
    }
    const RECT inside = bar.ClientRect();
    // What the bar's frame takes up, measured as the widget's size less its client area. The
    // template size covers only the form, so the fixed size must add these borders.
    const int borderX = bar.width() - (inside.right - inside.left);
    const int borderY = bar.height() - (inside.bottom - inside.top);
    // Stretching replaces only the length along the bar by 32767. A horizontal one is 32767 wide
    // and 40 plus borders high, a vertical one 180 plus borders wide and 32767 high.
    EXPECT_EQ(size.cx, c.stretch && c.horizontal ? 32767 : 180 + borderX);
    EXPECT_EQ(size.cy, c.stretch && !c.horizontal ? 32767 : 40 + borderY);
  }
}

}  // namespace
