// The colour bar: its grid for each docking, the rows around it, what a click, a release or
// Enter picks and where the choice goes, its cells' looks and tips, and its stored record.
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "toolkit/colors/color_bar.h"
#include "toolkit/colors/color_bar_host.h"
#include "toolkit/colors/color_button.h"
#include "toolkit/command_window.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/record_archive.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Shared by the bars, the fake menu button and the frame's update handler. A bar finds its menu
// button and its enabled state through this id, so the three must agree.
constexpr uint32_t kColorBarCommand = 0x8101;
constexpr COLORREF kPureRed = MakeColorRef(255, 0, 0);
// Matches no BarPalette colour, since those have blue 64 and this has blue 0. A bar can therefore
// show it only in its custom cell or among document colours.
constexpr COLORREF kUnlistedOrange = MakeColorRef(255, 128, 0);

// A frame that records the commands, prompts and focus it gets.
class ColorFrame : public QWidget, public CKVSCommandTarget, public CKVSFrameWnd {
 public:
  // Keeps ids in order of arrival and accepts them all, so a test comparing the whole vector also
  // notices a command sent twice or a stray one.
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    return true;
  }
  // Answers for the bar's command alone. Clearing `enabled` takes effect when a bar next runs
  // OnUpdateCmdUI, not at once.
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    if (ui.GetID() != kColorBarCommand) return false;
    ui.Enable(enabled);
    return true;
  }
  // Command events get the first look, so a command that comes through the event queue ends in
  // OnCommand. Whatever DeliverCommandEvent leaves goes on to QWidget as usual.
  bool event(QEvent* event) override {
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  void SetMessageString(uint32_t id) override { prompts.push_back(id); }
  std::vector<uint32_t> commands;
  std::vector<uint32_t> prompts;
  bool enabled = true;
};

// A colour menu button as the bar sees it.
class FakeColorMenuButton : public CKVSToolbarMenuButton, public CKVSColorBarHost {
 public:
  // The command id is set here because the bar is given no pointer to this button in the click
  // test. The id they share is what connects them.
  explicit FakeColorMenuButton(uint32_t command) { m_commandId = command; }
  // Keeps the notify flag next to the colour, because the flag differs by route: false from a bar
  // standing on its own, true from one inside a pop-up.
  void SetColor(COLORREF color, bool notify) override { shown.push_back({color, notify}); }
  // An empty `answer` plays a cancelled dialog: it returns false and leaves `chosen` untouched.
  // The starting colour is recorded either way.
  bool OpenColorDialog(COLORREF initial, COLORREF* chosen) override {
    asked.push_back(initial);
    if (answer) *chosen = *answer;
    return answer.has_value();
  }
  std::vector<std::pair<COLORREF, bool>> shown;
  std::vector<COLORREF> asked;
  std::optional<COLORREF> answer;
};

// Gives distinct colours that tests can name by index: entry 7 is (56, 199, 64). Up to 32 entries
// keep red and green within 0 to 255; entry 32 would need red 256 and green -1.
std::vector<COLORREF> BarPalette(int n) {
  std::vector<COLORREF> colors;
  for (int i = 0; i < n; ++i) colors.push_back(MakeColorRef(i * 8, 255 - i * 8, 64));
  return colors;
}

// The defaults make a bar of twenty swatches with both text rows and no document section. A null
// text leaves its row out, and a zero shape value leaves the choice to the bar.
struct BarSetup {
  int colors = 20;
  COLORREF current = kKVSAutomaticColor;
  const char16_t* automatic = u"Automatic";
  const char16_t* other = u"More Colors...";
  const char16_t* document = nullptr;
  std::vector<COLORREF> documentColors;
  int columns = 0;
  int rowsDockedHorz = 0;
  int columnsDockedVert = 0;
};

class ColorBarTest : public ToolkitTest {
 protected:
  // The dialog opener and the colour names outlive a single test. An opener set by a test captures
  // that test's locals by reference, so it must be gone before another bar could call it.
  void TearDown() override {
    SetColorDialogOpener(nullptr);
    ColorNameMap().clear();
    ToolkitTest::TearDown();
  }

  // A bar of its own on the frame, laid out at the size it asks for under `style`.
  CKVSColorBar* MakeBar(const BarSetup& s, uint32_t style = kCbrsAlignTop | kCbrsFloating) {
    // The constructor takes pointers to strings, with null for an absent row. These locals only
    // give it something to point at; an absent text is passed as null below, not as an empty
    // string.
    const std::u16string automatic = s.automatic != nullptr ? s.automatic : u"";
    const std::u16string other = s.other != nullptr ? s.other : u"";
    const std::u16string document = s.document != nullptr ? s.document : u"";
    // Built without a parent, used only as the pattern for the bar below and destroyed on return.
    // Tests using MakeBar therefore also cover the copying constructor: a setting it lost would
    // show up in them.
    CKVSColorBar source(nullptr, BarPalette(s.colors), s.current, s.automatic ? &automatic : nullptr,
                        s.other ? &other : nullptr, s.document ? &document : nullptr, s.documentColors,
                        s.columns, s.rowsDockedHorz, s.columnsDockedVert, MakeColorRef(0, 0, 0), kColorBarCommand);
    auto* bar = new CKVSColorBar(source, kColorBarCommand);
    EXPECT_TRUE(bar->Create(&m_frame, style, 0xE900, nullptr, 0, 0, 0));
    // Makes the frame the receiver of the bar's commands and prompts, which the tests read back
    // from m_frame.
    bar->SetOwner(&m_frame);
    Lay(bar);
    m_frame.resize(400, 400);
    m_frame.show();
    return bar;
  }
  // The bar must have its size before PlaceButtons sets the cell rectangles. Call this again after
  // a docking change, or GetItemRect may be read from the earlier shape.
  static void Lay(CKVSColorBar* bar) {
    const SIZE size = bar->CalcLayout(kLmHorz);
    bar->setGeometry(0, 0, size.cx, size.cy);
    bar->PlaceButtons();
  }
  // The first cell of the kind.
  static int Find(CKVSColorBar* bar, bool (*is)(const CColorButton&)) {
    // Buttons for which Cell gives null, such as separators, are passed over. The result is an
    // index among all the bar's buttons, not among its colours, and -1 when nothing matches.
    for (int i = 0; i < bar->GetCount(); ++i) {
      if (bar->Cell(i) != nullptr && is(*bar->Cell(i))) return i;
    }
    return -1;
  }
  static int Custom(CKVSColorBar* bar) { return Find(bar, [](const CColorButton& c) { return c.m_custom; }); }
  static int Other(CKVSColorBar* bar) { return Find(bar, [](const CColorButton& c) { return c.m_other; }); }
  static int Automatic(CKVSColorBar* bar) { return Find(bar, [](const CColorButton& c) { return c.m_automatic; }); }
  // The automatic button, when present, comes first and moves the swatches up by one: swatch 4 is
  // button 5 with it and button 4 without it.
  static int Swatch(CKVSColorBar* bar, int n) { return (Automatic(bar) >= 0 ? 1 : 0) + n; }
  // Works only for a cell that is placed. A hidden cell has an empty rectangle, whose centre is no
  // useful point to click.
  static QPoint Centre(CKVSColorBar* bar, int index) {
    const RECT r = bar->GetItemRect(index);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static void Click(CKVSColorBar* bar, int index) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, index));
  }

  // Its records build up through the whole test, so a test that loops over cases has to clear them
  // between passes.
  ColorFrame m_frame;
};

// The three shape values are what the bar is asked for, with zero meaning not given. The expected
// pair is the grid that must come of them and the docking style.
struct GridCase {
  const char* name;
  int colors;
  int columns, rowsDockedHorz, columnsDockedVert;
  uint32_t style;
  int expectColumns, expectRows;
};

TEST_F(ColorBarTest, GridTakesItsShapeFromTheDocking) {
  const uint32_t floating = kCbrsAlignTop | kCbrsFloating;
  // Rows are the colours divided by the columns, rounded up: 20 in 8 columns fill 8, 8 and 4, so 3
  // rows, and 20 in 3 columns need 7. Given rows instead, the columns follow: 20 in 2 rows make
  // 10.
  const GridCase cases[] = {
      {"twenty colours choose five columns", 20, 0, 0, 0, floating, 5, 4},
      {"sixteen colours choose five columns too", 16, 0, 0, 0, floating, 5, 4},
      {"columns asked for", 20, 8, 0, 0, floating, 8, 3},
      {"docked on top with its rows", 20, 0, 2, 3, kCbrsAlignTop, 10, 2},
      {"docked at the side with its columns", 20, 0, 2, 3, kCbrsAlignLeft, 3, 7},
      {"docked on top without rows takes the side's columns", 20, 0, 0, 3, kCbrsAlignTop, 3, 7},
      {"floating ignores the docked shapes", 20, 6, 2, 3, floating, 6, 4},
      {"without colours of its own the system's twenty", 0, 0, 0, 0, floating, 5, 4},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarSetup s;
    s.colors = c.colors;
    // Without text rows button 0 is the first swatch and the bar's height is the grid plus its
    // borders, which the checks below count on.
    s.automatic = s.other = nullptr;
    s.columns = c.columns;
    s.rowsDockedHorz = c.rowsDockedHorz;
    s.columnsDockedVert = c.columnsDockedVert;
    CKVSColorBar* bar = MakeBar(s, c.style);
    const SIZE cell = bar->CellSize();
    EXPECT_EQ(cell.cx, 17);
    EXPECT_EQ(cell.cy, 16);
    const SIZE size = bar->CalcSize(false);
    // The 8 is both borders together, so five columns and four rows ask for 5 * 17 + 8 = 93 by 4 *
    // 16 + 8 = 72.
    EXPECT_EQ(size.cx, c.expectColumns * cell.cx + 8);
    EXPECT_EQ(size.cy, c.expectRows * cell.cy + 8);
    // The last swatch ends the grid's last row and column.
    {
      // Counts from the bar's palette and not from c.colors, because the case with no colours of
      // its own ends up with twenty.
      const RECT last = bar->GetItemRect(static_cast<int>(bar->Palette().size()) - 1);
      const RECT first = bar->GetItemRect(0);
      EXPECT_EQ((last.top - first.top) / cell.cy, c.expectRows - 1);
      // Only an upper bound, as the last row may be part full: the sixteenth colour in five
      // columns sits alone in column 0 of row 3.
      EXPECT_LE((last.left - first.left) / cell.cx, c.expectColumns - 1);
    }
  }
}

TEST_F(ColorBarTest, WithoutAPaletteTheSystemsColoursFillTheGrid) {
  // Starts with a colour in it to show that loading replaces the vector's contents and does not
  // append to them.
  std::vector<COLORREF> colors{kPureRed};
  EXPECT_EQ(CKVSColorBar::LoadPaletteColors(nullptr, &colors), 20);
  ASSERT_EQ(colors.size(), 20u);
  EXPECT_EQ(colors.front(), MakeColorRef(0, 0, 0));
  EXPECT_EQ(colors[13], MakeColorRef(255, 0, 0));
  EXPECT_EQ(colors.back(), MakeColorRef(255, 255, 255));
  // A palette's entries keep their order; flag bytes are dropped.
  const std::vector<COLORREF> palette{0x01000005, kUnlistedOrange};
  // The vector still holds the twenty system colours here and must end with just these two. The
  // first loses its top byte, 0x01, and becomes 5.
  EXPECT_EQ(CKVSColorBar::LoadPaletteColors(&palette, &colors), 2);
  EXPECT_EQ(colors, (std::vector<COLORREF>{5, kUnlistedOrange}));
}

TEST_F(ColorBarTest, RowsAroundTheGridAddTheirHeight) {
  struct Case {
    const char* name;
    const char16_t* automatic;
    const char16_t* other;
    int extra;  // beyond the four rows of twenty colours
  };
  // Total heights are 64 for the grid, 8 for borders and the extra: 120, 96, 100 and 72. The gap
  // of 4 counts only where the other row stands without an automatic row.
  const Case cases[] = {
      {"automatic and other rows", u"Automatic", u"More...", 24 + 24},
      {"automatic row only", u"Automatic", nullptr, 24},
      {"other row only, with a gap above", nullptr, u"More...", 4 + 24},
      {"grid only", nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarSetup s;
    s.automatic = c.automatic;
    s.other = c.other;
    CKVSColorBar* bar = MakeBar(s);
    EXPECT_EQ(bar->TextRowHeight(), 24);
    EXPECT_EQ(bar->CalcSize(false).cy, 4 * 16 + c.extra + 8);
  }
}

TEST_F(ColorBarTest, CustomCellShowsOnlyForAColourFoundNowhere) {
  struct Case {
    const char* name;
    COLORREF current;
    bool customShown;
    int selectedSwatch;  // -1: none of the palette
    bool automaticSelected;
  };
  const Case cases[] = {
      {"automatic choice", kKVSAutomaticColor, false, -1, true},
      {"a palette colour", BarPalette(20)[7], false, 7, false},
      {"a colour of no cell", kUnlistedOrange, true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarSetup s;
    s.current = c.current;
    CKVSColorBar* bar = MakeBar(s);
    // The custom cell is among the buttons even when it is not shown; an empty rectangle is what
    // hides it. So its index can be looked up in all three cases.
    CColorButton* custom = bar->Cell(Custom(bar));
    const RECT other = bar->GetItemRect(Other(bar));
    EXPECT_EQ(!custom->m_rect.IsEmpty(), c.customShown);
    EXPECT_EQ(custom->m_selected, c.customShown);
    EXPECT_EQ(bar->Cell(Automatic(bar))->m_selected, c.automaticSelected);
    // Checks the unselected swatches too, so a selection left behind on another cell fails.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(bar->Cell(Swatch(bar, i))->m_selected, i == c.selectedSwatch);
    if (c.customShown) {
      // At the right end of the other-colours row, which is one cell narrower, centred on it.
      EXPECT_EQ(custom->m_color, kUnlistedOrange);
      // Swatch 4 ends the first row of five, so its right edge is the right edge of the grid.
      EXPECT_EQ(custom->m_rect.right, bar->GetItemRect(Swatch(bar, 4)).right);
      EXPECT_EQ(other.right + 2, custom->m_rect.left);
      EXPECT_EQ((other.top + other.bottom) / 2, (custom->m_rect.top + custom->m_rect.bottom) / 2);
    } else {
      // With the custom cell hidden, the other-colours button takes over its width and stops 2
      // short of the grid's edge.
      EXPECT_EQ(other.right + 2, bar->GetItemRect(Swatch(bar, 4)).right);
    }
  }
}

TEST_F(ColorBarTest, DockSiteGivesTheGridItsDockedAndFloatingShapes) {
  BarSetup s;
  s.automatic = s.other = nullptr;
  s.rowsDockedHorz = 2;
  s.columnsDockedVert = 4;
  s.document = u"Document";
  s.documentColors = {kPureRed};
  CKVSColorBar* bar = MakeBar(s, kCbrsAlignTop);
  auto* site = new CKVSDockSite(&m_frame);
  site->SetCentralWidget(new QWidget);
  site->AddControlBar(bar, 0xE900);
  // Looked up once, while the bar is docked and the caption hidden. The index serves all the steps
  // because hiding a cell empties its rectangle but keeps its place.
  const int caption = Find(bar, [](const CColorButton& c) { return c.m_caption; });
  struct Step {
    const char* name;
    uint32_t dockBar;  // 0: floating
    SIZE grid;         // the size without the document section
    bool documents;
  };
  // On top, 2 rows give 178 by 40; at the left, 4 columns give 76 by 88. Floating returns to the
  // five columns the bar chooses, and the document section adds 16 + 24 + 8 to make 93 by 120.
  const Step steps[] = {
      {"docked on top", kDockBarTop, {10 * 17 + 8, 2 * 16 + 8}, false},
      {"docked at the left", kDockBarLeft, {4 * 17 + 8, 5 * 16 + 8}, false},
      {"floating", 0, {5 * 17 + 8, 4 * 16 + 8 + 16 + 24 + 8}, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.dockBar != 0) {
      site->DockControlBar(bar, step.dockBar);
    } else {
      site->FloatControlBar(bar, QPoint(50, 50));
    }
    // Docking and floating are settled by a layout pass, so it runs before the bar's state and
    // size are read.
    site->RecalcLayout();
    EXPECT_EQ(bar->IsFloating(), step.dockBar == 0);
    const SIZE size = bar->CalcSize(false);
    EXPECT_EQ(size.cx, step.grid.cx);
    EXPECT_EQ(size.cy, step.grid.cy);
    Lay(bar);
    EXPECT_EQ(!bar->GetItemRect(caption).IsEmpty(), step.documents);
    EXPECT_EQ(!bar->GetItemRect(caption + 1).IsEmpty(), step.documents);
  }
}

TEST_F(ColorBarTest, SettingAColourMovesTheSelectionAndTheCustomCell) {
  CKVSColorBar* bar = MakeBar({});
  bar->SetColor(kUnlistedOrange);
  EXPECT_FALSE(bar->Cell(Automatic(bar))->m_selected);
  EXPECT_TRUE(bar->Cell(Custom(bar))->m_selected);
  EXPECT_FALSE(bar->GetItemRect(Custom(bar)).IsEmpty());
  // A palette colour must both select its swatch and hide the custom cell that the previous colour
  // brought out.
  bar->SetColor(BarPalette(20)[3]);
  EXPECT_TRUE(bar->Cell(Swatch(bar, 3))->m_selected);
  EXPECT_TRUE(bar->GetItemRect(Custom(bar)).IsEmpty());
  bar->SetColor(kKVSAutomaticColor);
  EXPECT_TRUE(bar->Cell(Automatic(bar))->m_selected);
  EXPECT_FALSE(bar->Cell(Swatch(bar, 3))->m_selected);
}

TEST_F(ColorBarTest, DocumentColoursShowInAFloatingBarButNotADockedOne) {
  BarSetup s;
  s.document = u"Document's colours";
  s.documentColors = {kPureRed, kUnlistedOrange};
  for (const bool floating : {true, false}) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    CKVSColorBar* bar = MakeBar(s, floating ? kCbrsAlignTop | kCbrsFloating : kCbrsAlignTop);
    const int caption = Find(bar, [](const CColorButton& c) { return c.m_caption; });
    // Stops here if there is no caption, since the checks below index from it. The cell must exist
    // in the docked bar as well, where only its rectangle is empty.
    ASSERT_GE(caption, 0);
    EXPECT_TRUE(bar->GetButton(caption - 1)->IsSeparator());
    EXPECT_EQ(!bar->GetItemRect(caption).IsEmpty(), floating);
    EXPECT_EQ(!bar->GetItemRect(caption + 1).IsEmpty(), floating);
    EXPECT_EQ(!bar->GetItemRect(caption + 2).IsEmpty(), floating);
    // The automatic row, four swatch rows, the other row and the borders: 24 + 64 + 24 + 8 = 120.
    // Floating adds 48 for the document section, making 168.
    const int grid = 24 + 4 * 16 + 24 + 8;
    EXPECT_EQ(bar->CalcSize(false).cy, floating ? grid + 16 + 24 + 8 : grid);
  }
  // The document title is still set, but with no colours to head it the bar must make neither the
  // caption nor its separator.
  s.documentColors.clear();
  CKVSColorBar* bar = MakeBar(s);
  EXPECT_LT(Find(bar, [](const CColorButton& c) { return c.m_caption; }), 0);
  int separators = 0;
  for (int i = 0; i < bar->GetCount(); ++i) separators += bar->GetButton(i)->IsSeparator() ? 1 : 0;
  EXPECT_EQ(separators, 1);  // the one above the other-colours row
}

TEST_F(ColorBarTest, ClickOnASwatchPicksItForTheCommand) {
  CKVSColorBar* bar = MakeBar({});
  CKVSToolBar holder(&m_frame);
  std::unique_ptr<CKVSToolbarButton> menuButton = std::make_unique<FakeColorMenuButton>(kColorBarCommand);
  // Taken before the button is handed to the tool bar, so the test can still read what it was
  // shown. It is good for as long as `holder` lives.
  auto* fake = static_cast<FakeColorMenuButton*>(menuButton.get());
  ASSERT_GE(holder.InsertButton(menuButton), 0);
  bar->show();
  Click(bar, Swatch(bar, 2));
  EXPECT_EQ(bar->GetColor(), BarPalette(20)[2]);
  EXPECT_EQ(m_frame.commands, std::vector<uint32_t>{kColorBarCommand});  // sent at once, not posted
  ASSERT_EQ(fake->shown.size(), 1u);
  // The false flag means the button only shows the colour. The bar has sent the command itself,
  // and the single entry in `commands` confirms it ran once.
  EXPECT_EQ(fake->shown[0], std::make_pair(BarPalette(20)[2], false));
  Click(bar, Automatic(bar));
  EXPECT_EQ(bar->GetColor(), kKVSAutomaticColor);
  EXPECT_EQ(m_frame.commands.size(), 2u);
}

TEST_F(ColorBarTest, ReleaseOverAnotherCellPicksTheReleasedOne) {
  CKVSColorBar* bar = MakeBar({});
  bar->show();
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, Swatch(bar, 1)));
  QTest::mouseMove(bar, Centre(bar, Swatch(bar, 9)));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, Centre(bar, Swatch(bar, 9)));
  EXPECT_EQ(bar->GetColor(), BarPalette(20)[9]);
  // The cell first pressed must also let go of its pressed look, although the release happened
  // elsewhere.
  EXPECT_EQ(bar->GetButtonStyle(Swatch(bar, 1)) & kTbbsPressed, 0u);
}

TEST_F(ColorBarTest, HotCellIsFramedAndPromptsForTheBarsCommand) {
  CKVSColorBar* bar = MakeBar({});
  bar->show();
  const int index = Swatch(bar, 5);
  QTest::mouseMove(bar, Centre(bar, index));
  EXPECT_EQ(bar->m_hotIndex, index);
  ASSERT_FALSE(m_frame.prompts.empty());
  // Hovering prompts with the bar's command id, whichever cell is hot, as the cells share that one
  // command.
  EXPECT_EQ(m_frame.prompts.back(), kColorBarCommand);
  BarRecordingPort port;
  bar->DoPaint(port, RECT{0, 0, bar->width(), bar->height()});
  const RECT r = bar->GetItemRect(index);
  const CKVSGlobalData& data = ToolkitGlobalData();
  // Raised: highlight along the top.
  EXPECT_TRUE(port.Has("Fill " + BarRecordingPort::Hex(data.buttonHighlight) + " " +
                       BarRecordingPort::Box({r.left, r.top, r.right - 1, r.top + 1})));
}

TEST_F(ColorBarTest, EnterPicksTheHotCell) {
  CKVSColorBar* bar = MakeBar({});
  bar->show();
  QTest::mouseMove(bar, Centre(bar, Swatch(bar, 4)));
  // Drops the prompts that hovering caused, so the first one found below is the one that Enter
  // brought.
  m_frame.prompts.clear();
  // Called directly, so the test does not depend on the window having keyboard focus.
  EXPECT_TRUE(bar->OnKey(Qt::Key_Return));
  EXPECT_EQ(bar->GetColor(), BarPalette(20)[4]);
  ASSERT_FALSE(m_frame.prompts.empty());
  EXPECT_EQ(m_frame.prompts.front(), kIdleMessage);
  EXPECT_EQ(m_frame.commands, std::vector<uint32_t>{kColorBarCommand});
}

TEST_F(ColorBarTest, OtherColoursTakesTheDialogsChoiceOrNothing) {
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "chosen" : "cancelled");
    // Both passes share one frame. Without this the cancelled pass would still see the command
    // from the chosen one.
    m_frame.commands.clear();
    BarSetup s;
    s.current = BarPalette(20)[6];
    CKVSColorBar* bar = MakeBar(s);
    bar->show();
    std::vector<COLORREF> initials;
    // Stands in for the dialog and leaves `out` alone when cancelled. It must be asked once,
    // starting from the bar's current colour, swatch 6.
    SetColorDialogOpener([&](QWidget*, COLORREF initial, bool systemDialog, COLORREF* out) {
      EXPECT_FALSE(systemDialog);
      initials.push_back(initial);
      if (chosen) *out = kUnlistedOrange;
      return chosen;
    });
    Click(bar, Other(bar));
    EXPECT_EQ(initials, std::vector<COLORREF>{BarPalette(20)[6]});
    EXPECT_EQ(bar->GetColor(), chosen ? kUnlistedOrange : BarPalette(20)[6]);
    EXPECT_EQ(m_frame.commands.size(), chosen ? 1u : 0u);
    if (chosen) EXPECT_FALSE(bar->GetItemRect(Custom(bar)).IsEmpty());
  }
}

class ColorPopupTest : public ColorBarTest {
 protected:
  // A bar inside a pop-up opened by a colour menu button.
  CKVSColorBar* MakePopupBar() {
    // The pop-up joins the two receivers: the parent button gets the chosen colour or opens the
    // dialog, and the message target gets the command.
    m_popup = new CKVSPopupMenu();
    m_popup->m_parentButton = &m_button;
    m_popup->m_messageTarget = &m_frame;
    const std::u16string automatic = u"Automatic";
    const std::u16string other = u"More Colors...";
    auto* bar = new CKVSColorBar(m_popup, BarPalette(20), kKVSAutomaticColor, &automatic, &other, nullptr, {}, 0,
                                 0, 0, 0, kColorBarCommand);
    EXPECT_TRUE(bar->Create(m_popup, 0, 1, nullptr, 0, 0, 0));
    Lay(bar);
    m_popup->show();
    bar->show();
    return bar;
  }
  FakeColorMenuButton m_button{kColorBarCommand};
  // A guarded pointer, because closing may delete the pop-up. It then reads as null instead of
  // dangling.
  QPointer<CKVSPopupMenu> m_popup;
};

TEST_F(ColorPopupTest, ASwatchGoesToTheMenuButtonAndRunsItsCommand) {
  CKVSColorBar* bar = MakePopupBar();
  EXPECT_EQ(bar->ClientRect().left, 0);  // no borders inside the pop-up
  Click(bar, Swatch(bar, 3));
  ASSERT_EQ(m_button.shown.size(), 1u);
  EXPECT_EQ(m_button.shown[0], std::make_pair(BarPalette(20)[3], true));
  // Lets queued events run before the command is looked for. The bar on its own needs no such
  // step, as it sends its command at once.
  QCoreApplication::processEvents();
  EXPECT_EQ(m_frame.commands, std::vector<uint32_t>{kColorBarCommand});
}

TEST_F(ColorPopupTest, CancelledOtherColoursClosesThePopupWithoutACommand) {
  CKVSColorBar* bar = MakePopupBar();
  // The button's `answer` is empty, so its dialog reports a cancel. The question goes to the
  // button here and not through SetColorDialogOpener.
  Click(bar, Other(bar));
  EXPECT_EQ(m_button.asked, std::vector<COLORREF>{0});  // the automatic colour, current being automatic
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_button.shown.empty());
  EXPECT_TRUE(m_frame.commands.empty());
  // Accepts both ways of closing, deleted or merely hidden. The delete below covers the hidden one
  // and does nothing for a null pointer.
  EXPECT_TRUE(m_popup == nullptr || !m_popup->isVisible());
  delete m_popup.data();
}

TEST_F(ColorBarTest, CellsTipTheirNameOrTheirValue) {
  // Names are kept by colour value outside any bar, so a loose cell finds this one too. TearDown
  // clears the map.
  CKVSColorBar::SetColorName(MakeColorRef(0, 0, 128), u"Navy");
  struct Case {
    const char* name;
    COLORREF color;
    bool automatic;
    bool disabled;
    const char16_t* tip;
  };
  const Case cases[] = {
      {"unnamed red", kPureRed, false, false, u"Hex={FF,00,00}"},
      {"named", MakeColorRef(0, 0, 128), false, false, u"Navy"},
      {"automatic shows its text", 0, true, false, u"Automatic"},
      {"disabled shows none", kPureRed, false, true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColorButton cell(c.color, c.automatic ? u"Automatic" : u"");
    cell.m_automatic = c.automatic;
    if (c.disabled) cell.m_style |= kTbbsDisabled;
    // Filled beforehand so that the disabled case proves the tip is emptied, not just left unset.
    // The call still returns true there.
    std::u16string tip = u"stale";
    EXPECT_TRUE(cell.NotifyFrame(nullptr, &tip));
    EXPECT_EQ(tip, c.tip);
  }
}

TEST_F(ColorBarTest, CellsDrawTheirStateAndColour) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const RECT rect{0, 0, 17, 16};
  // The colour box lies 3 in from each side of the 17 by 16 cell, which gives 3,3 to 14,13.
  const std::string inner = " 3,3,14,13";
  struct Case {
    const char* name;
    bool selected;
    bool disabled;
    bool lightFill, sunken, swatch;
  };
  // The disabled cell is selected as well, to show that being disabled wins: no light fill, no
  // sunken edge and no colour.
  const Case cases[] = {
      {"plain", false, false, false, false, true},
      {"selected", true, false, true, true, true},
      {"disabled", true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColorButton cell(kPureRed, u"");
    cell.m_selected = c.selected;
    if (c.disabled) cell.m_style |= kTbbsDisabled;
    BarRecordingPort port;
    cell.Draw(port, rect, nullptr, true, false, false, true, true);
    EXPECT_EQ(port.Has("Fill " + BarRecordingPort::Hex(data.lightBrush) + " 2,2,15,14"), c.lightFill);
    EXPECT_EQ(port.Has("Fill " + BarRecordingPort::Hex(data.buttonShadow) + " 0,0,16,1"), c.sunken);
    EXPECT_EQ(port.Has("Fill " + BarRecordingPort::Hex(kPureRed) + inner), c.swatch);
    // Disabled: etched in highlight around the inner box.
    EXPECT_EQ(port.Has("Fill " + BarRecordingPort::Hex(data.buttonHighlight) + " 3,3,13,4"), c.disabled);
  }
}

TEST_F(ColorBarTest, DisabledCommandDisablesEveryCell) {
  CKVSColorBar* bar = MakeBar({});
  m_frame.enabled = false;
  bar->OnUpdateCmdUI(&m_frame, true);
  // Goes over all the buttons, separators included, so none may be skipped when the state is
  // passed on.
  for (int i = 0; i < bar->GetCount(); ++i) EXPECT_NE(bar->GetButtonStyle(i) & kTbbsDisabled, 0u);
  // The second update shows that the disabled bit is cleared again and not only ever set.
  m_frame.enabled = true;
  bar->OnUpdateCmdUI(&m_frame, true);
  for (int i = 0; i < bar->GetCount(); ++i) EXPECT_EQ(bar->GetButtonStyle(i) & kTbbsDisabled, 0u);
}

TEST_F(ColorBarTest, CustomisationModeLeavesTheCellsAlone) {
  CKVSColorBar* bar = MakeBar({});
  bar->show();
  ToolkitContext().bars.customizeMode = true;
  Click(bar, Swatch(bar, 2));
  // Turned off before the checks, because the mode belongs to the shared context and not to this
  // bar.
  ToolkitContext().bars.customizeMode = false;
  EXPECT_EQ(bar->GetColor(), kKVSAutomaticColor);
  EXPECT_TRUE(m_frame.commands.empty());
}

TEST_F(ColorBarTest, StoredBarComesBackWithoutItsCurrentColour) {
  BarSetup s;
  // A colour other than the automatic one, so that the loaded bar's automatic choice shows the
  // current colour was not stored.
  s.current = kUnlistedOrange;
  s.columns = 6;
  s.rowsDockedHorz = 2;
  s.columnsDockedVert = 3;
  CKVSColorBar* bar = MakeBar(s);
  bar->m_useSystemDialog = true;
  CKVSRecordWriter writer;
  bar->Store(writer);

  CKVSColorBar loaded;
  ASSERT_TRUE(loaded.Create(&m_frame, kCbrsAlignTop | kCbrsFloating, 0xE901, nullptr, 0, 0, 0));
  CKVSRecordReader reader(writer.Bytes().data(), writer.Bytes().size());
  loaded.Load(reader);
  // Load must read just as much as Store wrote; a field more or less would put whatever follows in
  // the archive out of step.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(loaded.Palette(), bar->Palette());
  EXPECT_EQ(loaded.AutomaticText(), u"Automatic");
  EXPECT_EQ(loaded.OtherText(), u"More Colors...");
  EXPECT_EQ(loaded.AutomaticColor(), 0u);
  EXPECT_EQ(loaded.Columns(), 6);
  EXPECT_EQ(loaded.RowsDockedHorz(), 2);
  EXPECT_EQ(loaded.ColumnsDockedVert(), 3);
  EXPECT_EQ(loaded.GetCommandId(), kColorBarCommand);
  EXPECT_TRUE(loaded.m_useSystemDialog);
  EXPECT_TRUE(loaded.IsTearOff());
  EXPECT_EQ(loaded.GetColor(), kKVSAutomaticColor);
  EXPECT_EQ(loaded.GetCount(), bar->GetCount());

  // Cut short, or claiming more colours than it holds: refused, the bar unchanged.
  for (const size_t cut : {size_t{10}, writer.Bytes().size() - 3}) {
    CKVSRecordReader shortReader(writer.Bytes().data(), cut);
    EXPECT_THROW(loaded.Load(shortReader), KVSRecordError);
    EXPECT_EQ(loaded.Palette(), bar->Palette());
  }
}

}  // namespace
