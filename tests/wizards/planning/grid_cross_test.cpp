// The planning grid against a window that only records: geometry, scrolling, focus and selection,
// keys, the mouse states and the painted cells.
#include "wizards/planning/grid_cross.h"

#include <gtest/gtest.h>

#include "tests/dialogs/sample_recording_port.h"
#include "tests/wizards/planning/grid_fake_window.h"
#include "wizards/planning/grid_states.h"

namespace kvwiz {
namespace {

// Calls the grid's key, mouse, scroll and draw entry points directly and reads the effects from
// fakes: a window that keeps scroll bars, invalidated areas and the cursor, an editor and a
// listener that write logs, and a port that keeps the painted texts. The fixture wires these
// together, so a test needs just a number of data rows and a client size. Row 0 is the frozen
// header and data rows start at 1, while columns start at 0. Cell rectangles include their right
// and bottom pixels; client and scroll areas do not.
class GridRecordingEditor : public CPPGridCrossInplaceEdit {
 public:
  using CPPGridCrossInplaceEdit::CPPGridCrossInplaceEdit;
  void Show(const RECT& cell, int row, int col, char16_t typed) override {
    log += "show " + std::to_string(row) + "," + std::to_string(col) + " " +
           (typed ? std::string(1, static_cast<char>(typed)) : std::string("-")) + ";";
    shownAt = cell;
  }
  void Hide() override { log += "hide;"; }
  void Load() override { log += "load;"; }
  void Store() override { log += "store;"; }
  std::string log;
  RECT shownAt;
};

// Writes the commit calls in order and counts focus changes. OnKey claims Insert alone, so that a
// test can tell a key the client took from one that nobody used.
class GridRecordingEvents : public CPPGridCrossEventsListener {
 public:
  void BeforeCommit(CPPGridCross&, int row, int col) override { log += "before " + std::to_string(row) + "," + std::to_string(col) + ";"; }
  void AfterCommit(CPPGridCross&, int row, int col) override { log += "after " + std::to_string(row) + "," + std::to_string(col) + ";"; }
  void FocusChanged(CPPGridCross&) override { ++focusChanges; }
  bool OnKey(CPPGridCross&, int code, int) override {
    keys.push_back(code);
    return code == kGridKeyInsert;
  }
  std::string log;
  int focusChanges = 0;
  std::vector<int> keys;
};

// Five columns 50, 60, 70, 80 and 90 wide; data rows 18 high under the 20-pixel header.
struct GridFixture {
  // The fake window plays several parts for the grid, which registers itself in the window's mouse
  // and key lists during construction.
  explicit GridFixture(int rows, RECT client = {0, 0, 300, 200}) : window(client), grid(&window, &window, &window.mouse, &window.keys) {
    // Set before the rows are appended, so they get 18 pixels; the header keeps its 20.
    grid.SetDefaultRowHeight(18);
    // The title is C and the tens of the width, so C5 is the 50-pixel column and C9 the 90-pixel
    // one.
    for (int width : {50, 60, 70, 80, 90}) grid.AddColumn(width, u"C" + std::u16string(1, char16_t(u'0' + width / 10)));
    for (int r = 0; r < rows; ++r) {
      const int row = grid.AppendRow();
      for (int c = 0; c < 5; ++c) grid.SetCellFlags(row, c, kCellAlignLeft | kCellVAlignCentre);
    }
    grid.SetEventsListener(&events);
    // One editor serves all five columns, so a single log shows the edits of every cell in order.
    for (int c = 0; c < 5; ++c) grid.SetColumnEditor(c, &editor);
  }
  std::pair<int, int> Focus() {
    int row, col;
    grid.GetFocusCell(&row, &col);
    return {row, col};
  }
  // Declared before the grid, whose constructor takes pointers to it and its lists.
  GridFakeWindow window;
  CPPGridCross grid;
  GridRecordingEditor editor{&grid};
  GridRecordingEvents events;
};

TEST(PlanningGridTest, ConstructionRegistersOnceAndBuildsTheHeader) {
  GridFixture f(3);
  EXPECT_EQ(f.window.mouse.size(), 1u);
  EXPECT_EQ(f.window.keys.size(), 1u);
  EXPECT_EQ(f.window.scrollListeners.size(), 1u);
  // Three data rows and the header.
  EXPECT_EQ(f.grid.GetRowCount(), 4);
  EXPECT_EQ(f.grid.GetCell(0, 2)->text, u"C7");
  EXPECT_EQ(f.grid.GetCell(0, 2)->flags & (kCellHorzMask | kCellVertMask | kCellReadOnly),
            kCellAlignCentre | kCellVAlignCentre | kCellReadOnly);
  EXPECT_EQ(f.grid.GetRow(0)->height, 20);
  EXPECT_EQ(f.grid.GetRow(1)->height, 18);
  EXPECT_EQ(f.grid.TotalWidth(), 350);
  EXPECT_EQ(f.grid.FrozenRowsHeight(), 20);
  // Wider than the client: the horizontal bar covers the content, the vertical one nothing.
  EXPECT_EQ(f.window.horz.page, 300);
  // The last pixel of the content: 350 in all, less one. The rows take 20 + 3 * 18 = 74 of the 200
  // pixels, so the vertical bar has nothing to cover.
  EXPECT_EQ(f.window.horz.max, 349);
  EXPECT_EQ(f.window.vert.max, 0);
  // An index below zero is taken as 0. The rows that already exist get an empty cell in the new
  // column, and the header gets the title.
  EXPECT_EQ(f.grid.InsertColumn(-5, 10, u"first"), 0);
  EXPECT_EQ(f.grid.GetCell(2, 0)->text, u"");
  EXPECT_EQ(f.grid.GetCell(0, 0)->text, u"first");
}

TEST(PlanningGridTest, HitTestsAndCellRectangles) {
  GridFixture f(8, {0, 0, 400, 300});
  // The columns begin at 0, 50, 110, 180 and 260 and end at 349; the eight rows end at 163. With
  // the flag off, a point in the header has no row but keeps its column. A point to the right of
  // the last column counts as that column, whereas one below the last row has no row, and a
  // negative coordinate gives neither.
  const struct {
    int x, y;
    bool frozen;
    int row, col;
  } hits[] = {
      {10, 5, true, 0, 0},   {10, 5, false, -1, 0}, {55, 25, true, 1, 1},  {49, 37, true, 1, 0},
      {50, 38, true, 2, 1},  {349, 25, true, 1, 4}, {390, 25, true, 1, 4},  // right of the last column
      {100, 170, true, -1, 1},                                               // below the last row
      {-1, 25, true, -1, -1}, {30, -2, true, -1, -1},
  };
  for (const auto& h : hits) {
    SCOPED_TRACE(std::to_string(h.x) + "," + std::to_string(h.y));
    int row, col;
    f.grid.HitTest(h.x, h.y, h.frozen, &row, &col);
    EXPECT_EQ(row, h.row);
    EXPECT_EQ(col, h.col);
  }
  // Row 8 begins at 20 + 7 * 18 = 146 and ends at 163, its last pixel included. Row 9 and column 5
  // do not exist, so they answer false.
  const struct {
    int row, col;
    bool visible;
    RECT rect;
  } rects[] = {
      {1, 1, true, {50, 20, 109, 37}}, {0, 4, true, {260, 0, 349, 19}}, {8, 0, true, {0, 146, 49, 163}},
      {9, 0, false, {}}, {1, 5, false, {}},
  };
  for (const auto& r : rects) {
    RECT rect{};
    EXPECT_EQ(f.grid.GetCellRect(r.row, r.col, &rect), r.visible) << r.row << "," << r.col;
    if (r.visible) EXPECT_EQ(rect, r.rect);
  }
}

TEST(PlanningGridTest, ScrollingByLinesPagesAndThumb) {
  GridFixture f(30);  // 20 + 30 * 18 = 560 pixels in a 200-pixel client
  // The header does not scroll, so a page is 200 - 20 = 180 pixels and the range 30 * 18 = 540,
  // less one. The last position is thus 540 - 180 = 360.
  EXPECT_EQ(f.window.vert.page, 180);
  EXPECT_EQ(f.window.vert.max, 539);
  // A page moves by 180: from 18 to 198, where eleven rows are hidden and row 12 comes first. The
  // next page would reach 378 and stops at 360, and a further one changes nothing.
  const struct {
    void (CPPGridCross::*op)();
    int vertPos, firstRow;
  } steps[] = {
      {&CPPGridCross::LineUp, 0, 1},   {&CPPGridCross::LineDown, 18, 2}, {&CPPGridCross::LineDown, 36, 3},
      {&CPPGridCross::LineUp, 18, 2},  {&CPPGridCross::PageDown, 198, 12}, {&CPPGridCross::PageDown, 360, 21},
      {&CPPGridCross::PageDown, 360, 21}, {&CPPGridCross::PageUp, 180, 11}, {&CPPGridCross::PageUp, 0, 1},
  };
  for (const auto& s : steps) {
    (f.grid.*s.op)();
    EXPECT_EQ(f.window.vert.pos, s.vertPos);
    EXPECT_EQ(f.grid.FirstVisibleRow(), s.firstRow);
  }
  f.window.scrolls.clear();
  f.window.invalidated.clear();
  // One line down moves the picture up by 18 pixels, so just the strip from 182 to 200 at the
  // bottom needs painting anew.
  f.grid.LineDown();
  ASSERT_EQ(f.window.scrolls.size(), 1u);
  EXPECT_EQ(f.window.scrolls[0].dy, -18);
  EXPECT_EQ(f.window.scrolls[0].rect, (RECT{0, 20, 300, 200}));  // below the frozen header row
  EXPECT_EQ(f.window.invalidated.back(), (RECT{0, 182, 300, 200}));
  f.grid.ThumbVert(10000);
  EXPECT_EQ(f.window.vert.pos, 360);
  // Sideways a line is a whole column, here the 50 pixels of the first. That is also the farthest
  // position, 350 - 300.
  f.grid.LineRight();
  EXPECT_EQ(f.window.horz.pos, 50);
  EXPECT_EQ(f.grid.FirstVisibleCol(), 1);
  f.grid.LineLeft();
  EXPECT_EQ(f.window.horz.pos, 0);
  f.grid.PageRight();
  EXPECT_EQ(f.window.horz.pos, 50);  // the last position the bar allows
}

// Each case starts in cell 1,0. Shift keeps the starting row as the fixed end of the range and
// moves the other end; a key without Shift drops the range and selects just the new row. Six rows
// end at 128 pixels, so a page key has nothing to scroll and goes to the last or first data row.
TEST(PlanningGridTest, KeysMoveTheFocusAndExtendTheSelection) {
  const struct {
    std::vector<std::pair<int, int>> keys;  // code, modifiers
    std::pair<int, int> focus;
    std::vector<int> selectedRows;
  } cases[] = {
      {{{kGridKeyDown, 0}}, {2, 0}, {2}},
      {{{kGridKeyUp, 0}, {kGridKeyLeft, 0}}, {1, 0}, {1}},  // nowhere further
      {{{kGridKeyRight, 0}, {kGridKeyRight, 0}, {kGridKeyRight, 0}, {kGridKeyRight, 0}, {kGridKeyRight, 0}}, {1, 4}, {1}},
      {{{kGridKeyDown, kGridShift}, {kGridKeyDown, kGridShift}}, {3, 0}, {1, 2, 3}},
      {{{kGridKeyDown, kGridShift}, {kGridKeyDown, kGridShift}, {kGridKeyDown, 0}}, {4, 0}, {4}},
      {{{kGridKeyPageDown, 0}}, {6, 0}, {6}},  // nothing to scroll: the last row
      {{{kGridKeyDown, 0}, {kGridKeyPageUp, 0}}, {1, 0}, {1}},
  };
  for (const auto& c : cases) {
    GridFixture f(6);
    f.grid.SetFocusCell(1, 0, true);
    // A key that cannot move the focus any further, such as Up in row 1, still counts as used and
    // answers 1.
    for (const auto& [code, mods] : c.keys) EXPECT_EQ(f.grid.OnKey(code, mods), 1) << code;
    EXPECT_EQ(f.Focus(), c.focus);
    EXPECT_EQ(f.grid.GetSelectedRows(), c.selectedRows);
  }
  GridFixture f(4);
  f.grid.SetFocusCell(1, 0, true);
  f.grid.OnKey(kGridKeyDown, kGridShift);
  f.grid.OnKey(kGridKeyDown, kGridShift);
  ASSERT_EQ(f.grid.Selection().Ranges().size(), 1u);
  EXPECT_EQ(f.grid.GetCell(3, 0)->flags & kCellSelected, kCellSelected);
  // The range covers the cells of column 0 alone, although GetSelectedRows names whole rows.
  EXPECT_EQ(f.grid.GetCell(3, 1)->flags & kCellSelected, 0u);
  // Keys the grid does not use go to the client.
  EXPECT_EQ(f.grid.OnKey(kGridKeyInsert, 0), 1);
  EXPECT_EQ(f.grid.OnKey(kGridKeyDelete, kGridCtrl), 0);
  EXPECT_EQ(f.events.keys, (std::vector<int>{kGridKeyInsert, kGridKeyDelete}));
}

// The header can never take the focus, not even by a direct SetFocusCell, so both parts stay -1
// and neither Enter nor a letter finds a cell to edit.
TEST(PlanningGridTest, WithOnlyTheHeaderNothingHasTheFocus) {
  GridFixture f(0);
  for (int code : {kGridKeyDown, kGridKeyRight, kGridKeyEnter, int{u'a'}}) EXPECT_EQ(f.grid.OnKey(code, 0), 0);
  f.grid.SetFocusCell(0, 1, true);
  EXPECT_EQ(f.Focus(), (std::pair<int, int>{-1, -1}));
  EXPECT_EQ(f.editor.log, "");
}

// A letter opens the editor and is passed on as its first character, while Enter opens it with
// none, logged as "-". Load comes before Show, so the editor has the cell's value when it appears.
// On a commit Store comes before Hide, and the listener hears of it before and after.
TEST(PlanningGridTest, EditingProtocol) {
  GridFixture f(3);
  f.grid.SetCellFlags(2, 1, kCellReadOnly);
  f.grid.SetFocusCell(1, 1, true);
  EXPECT_EQ(f.grid.OnKey(u'a', 0), 1);
  EXPECT_EQ(f.editor.log, "load;show 1,1 a;");
  EXPECT_EQ(f.editor.shownAt, (RECT{50, 20, 109, 37}));
  EXPECT_TRUE(f.grid.IsEditing());
  // Enter has two meanings: it commits while an edit is under way and otherwise starts one, as the
  // next Enter does.
  EXPECT_EQ(f.grid.OnKey(kGridKeyEnter, 0), 1);
  EXPECT_EQ(f.editor.log, "load;show 1,1 a;store;hide;");
  EXPECT_EQ(f.events.log, "before 1,1;after 1,1;");
  EXPECT_FALSE(f.grid.IsEditing());
  f.editor.log.clear();
  f.grid.OnKey(kGridKeyEnter, 0);
  f.grid.CancelEdit();
  EXPECT_EQ(f.editor.log, "load;show 1,1 -;hide;");  // nothing stored
  f.editor.log.clear();
  // Moves from row 1 to the read-only cell 2,1, where the letter must neither open the editor nor
  // count as used.
  f.grid.OnKey(kGridKeyDown, 0);
  EXPECT_EQ(f.grid.OnKey(u'z', 0), 0);  // read-only
  f.grid.BeginEdit(0, 1, 0);             // the header
  f.grid.SetColumnEditor(1, nullptr);
  f.grid.BeginEdit(1, 1, 0);             // a column without an editor
  EXPECT_EQ(f.editor.log, "");
  // Moving the focus commits the edit under way.
  f.grid.BeginEdit(1, 2, u'x');
  // The commit belongs to the cell being left, so the value of 1,2 is stored before row 3 has the
  // focus.
  f.grid.SetFocusCell(3, 2, true);
  EXPECT_EQ(f.editor.log, "load;show 1,2 x;store;hide;");
}

// Changes inside the bracket are gathered into one full repaint at its end. A bracket without
// changes causes none, so callers may open one before they know whether anything will change.
TEST(PlanningGridTest, RedrawBracketInvalidatesOnce) {
  GridFixture f(3);
  f.window.fullInvalidations = 0;
  f.grid.BeginUpdate();
  for (int i = 0; i < 5; ++i) f.grid.SetCellText(1, 1, u"x");
  EXPECT_EQ(f.window.fullInvalidations, 0);
  f.grid.EndUpdate();
  EXPECT_EQ(f.window.fullInvalidations, 1);
  f.grid.BeginUpdate();
  f.grid.EndUpdate();
  EXPECT_EQ(f.window.fullInvalidations, 1);
}

TEST(PlanningGridTest, DeletingRowsTellsTheClientAndRefusesTheHeader) {
  struct Deleted : CPPGridCrossEventsListener {
    // The row is still whole when the listener is told, so the client can free what its user data
    // points to.
    void RowDeleted(CPPGridCross&, CPPGridCrossRow& row) override { data.push_back(row.userData); }
    std::vector<void*> data;
  } deleted;
  // Just the addresses matter: they tell the rows apart in the list of deletions.
  int tags[3];
  {
    // The grid lives in this inner block while the listener is declared outside it, so the
    // listener is still there when the grid's destruction reports the remaining rows.
    GridFixture f(3);
    f.grid.SetEventsListener(&deleted);
    for (int r = 1; r <= 3; ++r) f.grid.GetRow(r)->userData = &tags[r - 1];
    f.grid.DeleteRow(0);
    // Row 2 carries the second tag. The refused deletion of row 0 reported nothing, so that tag
    // stands alone in the list.
    f.grid.DeleteRow(2);
    EXPECT_EQ(f.grid.GetRowCount(), 3);
    EXPECT_EQ(deleted.data, (std::vector<void*>{&tags[1]}));
  }
  // Destruction reports every row still there, the header too.
  EXPECT_EQ(deleted.data, (std::vector<void*>{&tags[1], nullptr, &tags[0], &tags[2]}));
}

TEST(PlanningGridTest, MouseSizesColumnsInTheHeaderBand) {
  // The new width is the release position less the column's left edge: 388 - 260 = 128 for the
  // last column and 131 - 0 = 131 for the first. In the third case 20 - 50 is negative, so the
  // least width of 8 applies.
  const struct {
    int moveX, pressX, releaseX;
    int sizedCol, width;
  } drags[] = {
      {348, 348, 388, 4, 128},  // the right edge of the last column: 40 more, less the offset
      {51, 51, 131, 0, 131},    // just right of column 1's left edge: column 0 is sized
      {108, 108, 20, 1, 8},     // dragged past the left edge: stops at the least width
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.moveX);
    GridFixture f(3, {0, 0, 400, 300});
    // The move comes before the press because hovering over the edge is what arms the sizing, as
    // the cursor shows.
    f.grid.OnMouseMove(0, d.moveX, 10);
    EXPECT_EQ(f.window.cursor, kGridCursorSizeWE);
    f.grid.OnButtonDown(0, d.pressX, 10);
    ASSERT_EQ(f.window.inverted.size(), 1u);
    // The guide line is two pixels wide and as high as the client. It is drawn by inverting, so a
    // second drawing at the same place restores the picture.
    EXPECT_EQ(f.window.inverted[0], (RECT{d.pressX, 0, d.pressX + 2, 300}));
    f.grid.OnMouseMove(0, d.releaseX, 10);
    f.grid.OnButtonUp(0, d.releaseX, 10);
    // Every line drawn was drawn again to erase it.
    EXPECT_EQ(f.window.inverted.size() % 2, 0u);
    EXPECT_EQ(f.grid.GetColumn(d.sizedCol)->width, d.width);
    EXPECT_EQ(f.window.cursor, kGridCursorArrow);
  }
  GridFixture f(3, {0, 0, 400, 300});
  f.grid.OnMouseMove(0, 2, 10);  // column 0's left edge is never sized
  EXPECT_NE(f.window.cursor, kGridCursorSizeWE);
  // The middle of column 1, away from both of its edges.
  f.grid.OnMouseMove(0, 75, 10);
  EXPECT_NE(f.window.cursor, kGridCursorSizeWE);
  f.grid.OnMouseMove(0, 348, 30);  // not in the header band
  EXPECT_NE(f.window.cursor, kGridCursorSizeWE);
}

TEST(PlanningGridTest, MousePressesSelectAndDoubleClicksEdit) {
  GridFixture f(5, {0, 0, 400, 300});
  f.grid.OnButtonDown(0, 60, 25);  // cell 1,1
  EXPECT_EQ(f.Focus(), (std::pair<int, int>{1, 1}));
  // Dragging selects the block between the pressed cell and this one, rows 1 to 3 and columns 1 to
  // 2: y 62 lies 42 pixels under the header, which is two whole rows and part of the third.
  f.grid.OnMouseMove(0, 120, 62);  // cell 3,2
  f.grid.OnButtonUp(0, 120, 62);
  EXPECT_EQ(f.grid.GetSelectedRows(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.grid.GetCell(3, 2)->flags & kCellSelected, kCellSelected);
  EXPECT_EQ(f.grid.GetCell(3, 3)->flags & kCellSelected, 0u);
  f.grid.OnButtonDown(kGridShift, 10, 80);  // cell 4,0 with Shift: from the old focus
  f.grid.OnButtonUp(kGridShift, 10, 80);
  EXPECT_EQ(f.grid.GetSelectedRows(), (std::vector<int>{1, 2, 3, 4}));
  // A plain press gives up the extended range and starts again with a single cell.
  f.grid.OnButtonDown(0, 10, 25);
  f.grid.OnButtonUp(0, 10, 25);
  EXPECT_EQ(f.grid.GetSelectedRows(), (std::vector<int>{1}));
  f.grid.OnMouseMove(0, 10, 25);
  f.grid.OnDoubleClick(0, 10, 25);
  EXPECT_EQ(f.editor.log, "load;show 1,0 -;");
  // The rows end at 20 + 5 * 18 = 110. A press down there has no cell to go to, so the focus stays
  // where it was.
  f.grid.OnButtonDown(0, 200, 250);  // below the rows: the edit is committed, nothing else
  EXPECT_EQ(f.editor.log, "load;show 1,0 -;store;hide;");
  EXPECT_EQ(f.Focus(), (std::pair<int, int>{1, 0}));
}

// Keeps each text with its place and the colour in force at that moment, since TextOut itself is
// not given a colour. The clip box and its kind are plain fields, so a test can set what the grid
// will be told.
class GridTextPort : public SampleRecordingPort {
 public:
  void TextOut(int x, int y, const char16_t* text, int count) override {
    texts.push_back({std::u16string(text, count), x, y, textColor});
  }
  COLORREF SetTextColor(COLORREF c) override {
    textColor = c;
    return SampleRecordingPort::SetTextColor(c);
  }
  int GetClipBox(RECT* box) override {
    *box = clip;
    return clipKind;
  }
  struct Text {
    std::u16string text;
    int x, y;
    COLORREF color;
  };
  std::vector<Text> texts;
  COLORREF textColor = 0;
  RECT clip{0, 0, 1000, 1000};
  int clipKind = 2;
};

TEST(PlanningGridTest, PaintsOnlyVisibleCellsInTheirLooks) {
  // A thousand rows make it obvious if painting walks through rows outside the client: (200 - 20)
  // / 18 leaves room for exactly ten.
  GridFixture f(1000);
  for (int r = 1; r <= 1000; ++r) f.grid.SetCellText(r, 0, u"r" + std::u16string(1, char16_t(u'0' + r % 10)));
  f.grid.SetCellText(1, 4, u"right");
  f.grid.SetCellFlags(1, 4, kCellAlignRight | kCellVAlignCentre | kCellReadOnly);
  f.grid.SetReadOnlyTextColor(GridRGB(127, 127, 127));
  f.grid.SetFocusCell(2, 0, true);
  GridTextPort port;
  f.grid.OnDraw(port);
  // Ten data rows meet the 200-pixel client, and the titles of the columns it shows.
  int rowTexts = 0;
  // Row texts are two characters beginning with a small r, which keeps the titles and "right" out
  // of the count.
  for (const auto& t : port.texts) rowTexts += t.text.size() == 2 && t.text[0] == u'r';
  EXPECT_EQ(rowTexts, 10);
  // Answers an empty record when the text was not painted, so the comparisons that follow fail
  // instead of reading something absent.
  auto find = [&](const std::u16string& text) {
    for (const auto& t : port.texts) {
      if (t.text == text) return t;
    }
    return GridTextPort::Text{};
  };
  // Header cells are read-only too, yet this title keeps the window's text colour and not the grey
  // set for read-only cells.
  EXPECT_EQ(find(u"C5").color, f.window.GetSysColor(kGridColorWindowText));
  // Right-aligned in its 90-pixel cell less the margin of one space; 6 pixels a character.
  const auto right = find(u"right");
  // The cell begins at 260 and its last pixel is 349; taking off 4 for the margin and 5 * 6 = 30
  // for the text and adding 1, because the right edge is inclusive, gives 316.
  EXPECT_EQ(right.x, 260 + 89 - 4 - 30 + 1);
  EXPECT_EQ(right.color, GridRGB(127, 127, 127));
  port.texts.clear();
  port.clipKind = 0;  // no clip box: nothing is drawn
  f.grid.OnDraw(port);
  EXPECT_TRUE(port.texts.empty());
}

}  // namespace
}  // namespace kvwiz
