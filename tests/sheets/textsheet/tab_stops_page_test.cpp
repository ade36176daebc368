// The tab page: Add, Modify, Remove and Remove All keep the private list sorted with one stop a
// position and its rows in step, the next position is suggested after Add, and a stop moved
// onto another's position is refused with a message, both stops kept.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/base/app_strings.h"
#include "model/text/text_block_format.h"
#include "objtable/tab_stop_list.h"
#include "sheets/textsheet/tab_stops_page.h"
#include "tests/sheets/textsheet/text_page_fixture.h"

namespace {

// The tests drive the tab page as a user would, typing into its edits and clicking buttons by the
// ids below, then compare GetTabs with the rows the list shows. AddStop fills m_format first, Open
// loads it into a page and shows it, and Press or Select acts on that page. ExpectRowsMatch ties
// the stored stops to the visible rows, so a list edit that updates one and not the other fails.
// Positions are typed in millimetres but stored in tenths: "15" is stored as 150.
constexpr int32_t kTabLeftButton = 1001;
constexpr int32_t kTabRightButton = 1002;
constexpr int32_t kTabCenterButton = 1003;
constexpr int32_t kTabPointButton = 1004;
constexpr int32_t kTabCommaButton = 1005;

class TabStopsPageTest : public TextPageTest {
 protected:
  // Appends without sorting, so tests call it in ascending order of position. The position is in
  // model units, where 100.0f is 10 mm.
  void AddStop(uint8_t align, float pos) {
    auto stop = std::make_unique<CKVTabStop>();
    stop->m_align.SetValue(align);
    stop->m_pos.SetValue(pos);
    m_format.m_tabs.push_back(std::move(stop));
  }
  // Load comes before ShowPage because ShowPage makes the page's items, which are to show the
  // loaded values. ShowPage also replaces m_sheet, so a pointer from an earlier Open must not be
  // used after the next one.
  CTabPage* Open() {
    auto page = std::make_unique<CTabPage>();
    page->Load(m_format, &m_document);
    return ShowPage(std::move(page));
  }
  // The stop typed into the fields, then the button pressed.
  static void Press(CTabPage& page, int32_t button, const QString& position, int32_t alignButton) {
    // The push button comes last because it acts on whatever the position edit and the alignment
    // buttons hold at that moment.
    Type(page, CTabPage::kPositionId, position);
    Click(page, alignButton);
    Click(page, button);
  }
  // The list's rows as the user reads them, against the page's stops.
  static void ExpectRowsMatch(const CTabPage& page) {
    const std::vector<KVTabRecord>& tabs = page.GetTabs();
    // A wrong row count ends this helper before the loop asks for a row that is not there. The
    // calling test still goes on.
    ASSERT_EQ(page.GetList()->GetRowCount(), static_cast<int32_t>(tabs.size()));
    for (size_t i = 0; i < tabs.size(); ++i) {
      const auto row = static_cast<int32_t>(i);
      EXPECT_EQ(page.GetList()->GetText(row, 0), Formatted(tabs[i].pos, kUnitMillimeters)) << "row " << i;
      // Indexed by the stored alignment value, so the order matters: 3 is "Point (.)" and 4 is
      // "Comma (,)".
      static const char16_t* const kShown[] = {u"Left", u"Right", u"Center", u"Point (.)", u"Comma (,)"};
      // Keeps the lookup below from reading past the five labels.
      ASSERT_LT(tabs[i].align, std::size(kShown));
      EXPECT_EQ(page.GetList()->GetText(row, 1), kShown[tabs[i].align]) << "row " << i;
      // Strictly less, so two stops at one position fail just as a wrong order does. Row 0 has no
      // row before it to compare with.
      if (i > 0) EXPECT_LT(tabs[i - 1].pos, tabs[i].pos) << "row " << i;
    }
  }
  static void Select(CTabPage& page, int32_t row) {
    page.GetList()->SelectRow(row);
    QCoreApplication::processEvents();
  }
  // Input for Open. GoogleTest makes a new fixture for each test, but a loop inside one test keeps
  // using this object and has to clear m_tabs itself.
  CKVTextBlockFormat m_format;
};

TEST_F(TabStopsPageTest, OpensOnTheLastStopWithItsAlignment) {
  AddStop(kTabAlignLeft, 100.0f);
  AddStop(kTabAlignPoint, 250.0f);
  CTabPage* page = Open();
  ExpectRowsMatch(*page);
  EXPECT_EQ(page->GetList()->GetSelectedIndex(), 1);
  EXPECT_EQ(Text(*page, CTabPage::kPositionId), Formatted(250.0, kUnitMillimeters));
  EXPECT_TRUE(Checked(*page, kTabPointButton));
  // The format sets no default stop here, and the page shows 127 model units, which is 12.7 mm.
  EXPECT_EQ(Text(*page, CTabPage::kDefaultStopId), Formatted(127.0, kUnitMillimeters));
  // Choosing another row shows that stop.
  Select(*page, 0);
  EXPECT_EQ(Text(*page, CTabPage::kPositionId), Formatted(100.0, kUnitMillimeters));
  EXPECT_TRUE(Checked(*page, kTabLeftButton));
  // Choosing a row rewrites the position edit and the alignment buttons, and that must not count
  // as an edit.
  EXPECT_EQ(page->GetChangeFlags(), 0u);
}

TEST_F(TabStopsPageTest, AddOnAnEmptyListSuggestsOneDefaultStepFurther) {
  CTabPage* page = Open();
  // With no stop to go on from, the suggestion is the default step itself, 127.
  EXPECT_EQ(Text(*page, CTabPage::kPositionId), Formatted(127.0, kUnitMillimeters));
  Press(*page, CTabPage::kAddId, "25.4", kTabLeftButton);
  EXPECT_EQ(page->GetTabs(), (std::vector<KVTabRecord>{{kTabAlignLeft, 254.0f}}));
  ExpectRowsMatch(*page);
  EXPECT_EQ(page->GetList()->GetSelectedIndex(), 0);
  // The new stop at 254 plus the default step of 127 gives 381. The value is parsed back from the
  // shown text, hence the tolerance.
  EXPECT_NEAR(ShownLength(*page, CTabPage::kPositionId), 381.0, 1e-3);
  EXPECT_EQ(page->GetChangeFlags(), kTabsListChanged);
  EXPECT_TRUE(page->IsModified());
}

TEST_F(TabStopsPageTest, ListEditsKeepTheStopsSortedAndUnique) {
  struct Case {
    const char* what;
    // With -1 the row chosen on opening stays, which is the last one, at 30 mm.
    int32_t selected;  // row chosen before the button, -1 for none
    int32_t button;
    const char* position;
    int32_t alignButton;
    // Each record is the alignment, then the position in model units. In the last case 200.0f and
    // 200.001f must both survive, so positions may not be merged for being merely close.
    std::vector<KVTabRecord> tabs;
    // The selection follows the stop just added or changed: moving 10 mm to 25 mm takes it from
    // row 0 to row 1, between 200 and 300.
    int32_t selectedAfter;
  };
  // The page opens with stops at 10, 20 and 30 mm, left, right and centre.
  const Case cases[] = {
      {"add between two stops", -1, CTabPage::kAddId, "15", kTabCommaButton,
       {{0, 100.0f}, {4, 150.0f}, {1, 200.0f}, {2, 300.0f}}, 1},
      {"add onto a stop changes only its alignment", -1, CTabPage::kAddId, "20", kTabPointButton,
       {{0, 100.0f}, {3, 200.0f}, {2, 300.0f}}, 1},
      {"modify to a larger position moves the row", 0, CTabPage::kModifyId, "25", kTabLeftButton,
       {{1, 200.0f}, {0, 250.0f}, {2, 300.0f}}, 1},
      {"modify past the end", 0, CTabPage::kModifyId, "40", kTabCenterButton,
       {{1, 200.0f}, {2, 300.0f}, {2, 400.0f}}, 2},
      {"modify at its own position changes the alignment", 2, CTabPage::kModifyId, "30", kTabRightButton,
       {{0, 100.0f}, {1, 200.0f}, {1, 300.0f}}, 2},
      {"positions differing in a late decimal are two stops", -1, CTabPage::kAddId, "20.0001", kTabLeftButton,
       {{0, 100.0f}, {1, 200.0f}, {0, 200.001f}, {2, 300.0f}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_format.m_tabs.clear();
    AddStop(kTabAlignLeft, 100.0f);
    AddStop(kTabAlignRight, 200.0f);
    AddStop(kTabAlignCenter, 300.0f);
    CTabPage* page = Open();
    if (c.selected >= 0) Select(*page, c.selected);
    Press(*page, c.button, c.position, c.alignButton);
    EXPECT_EQ(page->GetTabs(), c.tabs);
    ExpectRowsMatch(*page);
    EXPECT_EQ(page->GetList()->GetSelectedIndex(), c.selectedAfter);
    EXPECT_EQ(page->GetChangeFlags(), kTabsListChanged);
    // Adding at 20 mm, where a stop already stands, is accepted silently and only replaces its
    // alignment. Modify refuses the same clash, as the next test shows.
    EXPECT_TRUE(m_messages.messages.empty());
  }
}

TEST_F(TabStopsPageTest, MovingAStopOntoAnotherIsRefusedWithAMessage) {
  AddStop(kTabAlignLeft, 100.0f);
  AddStop(kTabAlignRight, 200.0f);
  CTabPage* page = Open();
  Select(*page, 0);
  // The alignment is changed along with the position, so the checks below also catch a refusal
  // that still takes over the new alignment.
  Press(*page, CTabPage::kModifyId, "20", kTabCenterButton);
  ASSERT_EQ(m_messages.messages.size(), 1u);
  EXPECT_NE(m_messages.messages[0].find("already a tab stop"), std::string::npos);
  EXPECT_EQ(page->GetTabs(), (std::vector<KVTabRecord>{{kTabAlignLeft, 100.0f}, {kTabAlignRight, 200.0f}}));
  ExpectRowsMatch(*page);
  // The fields show the chosen stop again, and nothing counts as changed.
  EXPECT_EQ(page->GetList()->GetSelectedIndex(), 0);
  EXPECT_EQ(Text(*page, CTabPage::kPositionId), Formatted(100.0, kUnitMillimeters));
  EXPECT_TRUE(Checked(*page, kTabLeftButton));
  EXPECT_EQ(page->GetChangeFlags(), 0u);
}

TEST_F(TabStopsPageTest, APositionOrDefaultStopThatIsNoLengthChangesNothing) {
  struct Case {
    const char* what;
    int32_t field;
    const char* typed;
    int32_t button;  // 0: leaving the page
  };
  const Case cases[] = {
      {"add at no number", CTabPage::kPositionId, "far", CTabPage::kAddId},
      {"add left of the text", CTabPage::kPositionId, "-5", CTabPage::kAddId},
      {"modify to no number", CTabPage::kPositionId, "x", CTabPage::kModifyId},
      {"add with a default stop of no number", CTabPage::kDefaultStopId, "wide", CTabPage::kAddId},
      {"leaving with a default stop of 0", CTabPage::kDefaultStopId, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The message host lasts for the whole test, so it is emptied for each case to make the count
    // of one below belong to that case.
    m_messages.messages.clear();
    m_format.m_tabs.clear();
    AddStop(kTabAlignLeft, 100.0f);
    CTabPage* page = Open();
    Type(*page, c.field, c.typed);
    if (c.button != 0) {
      Click(*page, c.button);
    } else {
      // Without a button to press, the page is asked directly whether it may be left, and it must
      // say no.
      EXPECT_FALSE(page->OnKillActive());
    }
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0], kvplatform::Utf16ToUtf8String(GetAppString(kAppStringNumberNotValid)));
    EXPECT_EQ(page->GetTabs(), (std::vector<KVTabRecord>{{kTabAlignLeft, 100.0f}}));
    ExpectRowsMatch(*page);
    EXPECT_FLOAT_EQ(page->GetDefaultTabStop(), 127.0f);
    // Only the list's bit is checked, because typing into the default stop edit raises
    // kTabsDefaultStopChanged even when the text is no length.
    EXPECT_EQ(page->GetChangeFlags() & kTabsListChanged, 0u);
  }
}

TEST_F(TabStopsPageTest, RemoveSelectsTheNextRowOrTheNewLast) {
  struct Case {
    int32_t removed;
    int32_t selectedAfter;
  };
  // Removing row 0 or 1 keeps the index, which now names the following stop. Removing row 2 leaves
  // rows 0 and 1, so the selection falls back to 1.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}}) {
    SCOPED_TRACE(c.removed);
    m_format.m_tabs.clear();
    AddStop(kTabAlignLeft, 100.0f);
    AddStop(kTabAlignRight, 200.0f);
    AddStop(kTabAlignCenter, 300.0f);
    CTabPage* page = Open();
    Select(*page, c.removed);
    Click(*page, CTabPage::kRemoveId);
    ExpectRowsMatch(*page);
    EXPECT_EQ(page->GetList()->GetRowCount(), 2);
    EXPECT_EQ(page->GetList()->GetSelectedIndex(), c.selectedAfter);
    EXPECT_EQ(page->GetChangeFlags(), kTabsListChanged);
  }
}

TEST_F(TabStopsPageTest, RemoveAllEmptiesTheListAndOnlyOnceMarksIt) {
  AddStop(kTabAlignLeft, 100.0f);
  CTabPage* page = Open();
  Click(*page, CTabPage::kRemoveAllId);
  EXPECT_TRUE(page->GetTabs().empty());
  EXPECT_EQ(page->GetList()->GetRowCount(), 0);
  EXPECT_EQ(page->GetChangeFlags(), kTabsListChanged);
  // Clears the flag from the first click. Without this the second click could raise it again
  // unnoticed.
  page->AfterApply();
  Click(*page, CTabPage::kRemoveAllId);  // nothing left to remove
  EXPECT_EQ(page->GetChangeFlags(), 0u);
}

TEST_F(TabStopsPageTest, TypedDefaultStopIsReadWhenLeavingThePage) {
  CTabPage* page = Open();
  Type(*page, CTabPage::kDefaultStopId, "20");
  // The flag is up as soon as the text is typed, before the page has been left.
  EXPECT_EQ(page->GetChangeFlags(), kTabsDefaultStopChanged);
  ASSERT_TRUE(page->OnKillActive());
  // 20 mm is 200 model units.
  EXPECT_FLOAT_EQ(page->GetDefaultTabStop(), 200.0f);
  page->AfterApply();
  EXPECT_EQ(page->GetChangeFlags(), 0u);
  EXPECT_FALSE(page->IsModified());
}

}  // namespace
