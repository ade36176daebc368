// The docked panels as a user edits a rectangle with them: a fill colour picked in the Fill
// panel's list, a line weight in the Line panel's, a width and an angle typed into the Geometry
// panel and sent with Enter. Each edit shows on the page and goes again with one Undo; a width
// with letters is refused with a message and the shape stays; the saved file (drawn by kvdraw)
// holds the edits.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);

bool IsOutlineInk(QRgb pixel) { return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

// The run of outline ink crossing row y around x.
int InkRunAt(const QImage& screen, int x, int y) {
  int run = 0;
  for (int at = x - 12; at <= x + 12; ++at) run += IsOutlineInk(screen.pixel(at, y)) ? 1 : 0;
  return run;
}

// Where the docked panels' tabs and fields lie: the container's left edge and caption and the
// tabs, row after row, are found on the screen (the container is as wide as its forms); the
// forms' fields lie where their layout puts them from the left edge, below the rows of tabs.
struct KVEditedPanelsDock {
  int left = 0;
  int right = 0;
  int caption = 0;
  std::vector<QPoint> tabs;
  int tabRows = 1;
  // The tabs' top edge lies a little below the caption.
  static constexpr int kTabTopRow = 16;
  QPoint At(int fromLeft, int belowCaption) const {
    return QPoint(left + fromLeft, caption + belowCaption + (tabRows - 1) * kPanelTabRowPitch);
  }
  // The middle of a tab, counted from the first (negative from the last).
  QPoint Tab(int index) const { return tabs.at(static_cast<size_t>(index < 0 ? static_cast<int>(tabs.size()) + index : index)); }
  QPoint FillTab() const { return Tab(0); }
  QPoint LineTab() const { return Tab(1); }
  QPoint GeometryTab() const { return Tab(-1); }
  QPoint FillColourList() const { return At(161, 80); }
  QPoint LineWeightList() const { return At(161, 115); }
  QPoint WidthField() const { return At(131, 108); }
  QPoint AngleField() const { return At(131, 164); }
};

class PanelEditsTest : public KVUserPathTest {
 protected:
  void SetUp() override {
    KVUserPathTest::SetUp();
    ASSERT_TRUE(FreshPage(m_blank, 8));
    m_empty = m_blank.grid.At(1, 7) + QPoint(4, 4);
    const QRect drawn(m_blank.grid.At(2, 2), m_blank.grid.At(5, 4));
    DrawWithTool("ctrl+7", drawn.topLeft(), drawn.bottomRight(), m_empty);
    m_box = ShapeBox();
    ASSERT_TRUE(SameBox(drawn, m_box, 4)) << Describe(m_box) << " " << KeepPicture(Screen(), "panel-edits-drawn");
    const QImage screen = Screen();
    const QRect main = Editor().MainWindow().geometry;
    m_panels.right = main.right();
    const int column = main.right() - 120;
    m_panels.caption = PanelCaptionGrooveRow(screen, column, main.top() + 30, main.top() + 300);
    ASSERT_GT(m_panels.caption, 0) << "no docked panels " << KeepPicture(screen, "panel-edits-start");
    m_panels.left = PanelContainerLeft(screen, column, m_panels.caption);
    ASSERT_GT(m_panels.left, m_blank.page.right()) << KeepPicture(screen, "panel-edits-start");
    m_panels.tabs = PanelTabMiddles(screen, m_panels.left, m_panels.right,
                                    m_panels.caption + KVEditedPanelsDock::kTabTopRow, &m_panels.tabRows);
    // Fill, Line and the rest up to Geometry.
    ASSERT_EQ(m_panels.tabs.size(), 9u) << KeepPicture(screen, "panel-edits-start");
    Select();
  }

  void Select() { Input().Click(m_box.center()); }

  // The shape's box on the page with nothing selected, found against the blank page; the shape
  // is selected again afterwards.
  QRect ShapeBox() {
    Deselect(m_empty);
    const QRect box = ChangedBox(m_blank.screen, Screen(), m_blank.page.adjusted(2, 2, -2, -2));
    return box;
  }
  QRect ShapeBoxKeepingSelection() {
    const QRect box = ShapeBox();
    Select();
    return box;
  }

  // The left outline's thickness a quarter down the box, seen with nothing selected.
  int OutlineSeen() {
    Deselect(m_empty);
    const int run = InkRunAt(Screen(), m_box.left() + 1, m_box.top() + m_box.height() / 4);
    Select();
    return run;
  }

  void TypeInto(QPoint field, const std::string& text) {
    // The panel's update after the last edit settles before the field is clicked.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Input().Click(field);
    Input().Key({"ctrl+a"});
    Input().Type(text);
    Input().Key({"Return"});
  }

  void PickRedFill() {
    Input().Click(m_panels.FillTab());
    const QImage before = Screen();
    Input().Click(m_panels.FillColourList());
    QRect list;
    const QRect right(QPoint(m_panels.left - 60, 0), QPoint(m_panels.right, before.height() - 1));
    WaitUntil([&] { return (list = ChangedBox(before, GrabScreen(Session()), right, 30)).height() > 150; },
              std::chrono::seconds(5));
    const QImage open = GrabScreen(Session());
    const std::optional<QPoint> red = CellOfColour(open, list, kRed);
    ASSERT_TRUE(red) << "no red in the fill colour list at " << Describe(list) << " " << KeepPicture(open, "panel-edits-fill-list");
    Input().Click(*red);
  }

  void PickHeavierWeight() {
    Input().Click(m_panels.LineTab());
    Input().Click(m_panels.LineWeightList());
    // The list opens on the present weight (the second row); six rows down is one of the
    // heaviest, thick enough to show at the fresh page's zoom.
    for (int row = 0; row < 6; ++row) Input().Key({"Down"});
    Input().Key({"Return"});
  }

  static bool WaitFor(const std::function<bool()>& condition) { return WaitUntil(condition, std::chrono::seconds(5)); }


  KVBlankPage m_blank;
  QPoint m_empty;
  QRect m_box;
  KVEditedPanelsDock m_panels;
};

TEST_F(PanelEditsTest, EachPanelEditShowsGoesWithOneUndoAndIsSaved) {
  const QRgb paper = Screen().pixel(m_box.center());
  ASSERT_FALSE(IsColour(paper, kRed));

  // Fill: the inside turns red; Undo brings the old fill back.
  PickRedFill();
  EXPECT_TRUE(WaitFor([&] { return IsColour(Screen().pixel(m_box.center()), kRed); }))
      << "the rectangle is not red " << KeepPicture(Screen(), "panel-edits-red");
  Input().Key({"ctrl+z"});
  EXPECT_TRUE(WaitFor([&] { return IsColour(Screen().pixel(m_box.center()), paper); }))
      << "one Undo did not take the fill back " << KeepPicture(Screen(), "panel-edits-red-undo");
  PickRedFill();
  ASSERT_TRUE(WaitFor([&] { return IsColour(Screen().pixel(m_box.center()), kRed); }));

  // Line weight: the outline grows thicker; Undo thins it again, the fill stays red.
  const int thin = OutlineSeen();
  ASSERT_GT(thin, 0) << KeepPicture(Screen(), "panel-edits-outline");
  PickHeavierWeight();
  int thick = 0;
  EXPECT_TRUE(WaitFor([&] { return (thick = OutlineSeen()) >= thin + 2; }))
      << "outline " << thin << " px before, " << thick << " after " << KeepPicture(Screen(), "panel-edits-weight");
  Input().Key({"ctrl+z"});
  EXPECT_TRUE(WaitFor([&] { return OutlineSeen() == thin; })) << KeepPicture(Screen(), "panel-edits-weight-undo");
  EXPECT_TRUE(IsColour(Screen().pixel(m_box.center()), kRed)) << "Undo took more than the weight back";
  PickHeavierWeight();
  ASSERT_TRUE(WaitFor([&] { return OutlineSeen() >= thin + 2; }));
  // The heavier outline widens the box seen.
  const QRect heavy = ShapeBoxKeepingSelection();

  // Width: the box grows wider and keeps its height; Undo gives the old box back.
  Input().Click(m_panels.GeometryTab());
  TypeInto(m_panels.WidthField(), "80 mm");
  QRect wide;
  EXPECT_TRUE(WaitFor([&] {
    wide = ShapeBoxKeepingSelection();
    return wide.width() > heavy.width() * 3 / 2 && std::abs(wide.height() - heavy.height()) <= 3;
  })) << "box " << Describe(heavy) << " became " << Describe(wide) << " " << KeepPicture(Screen(), "panel-edits-width");
  Input().Key({"ctrl+z"});
  QRect back;
  EXPECT_TRUE(WaitFor([&] { return SameBox(heavy, back = ShapeBoxKeepingSelection(), 3); }))
      << Describe(back) << " " << KeepPicture(Screen(), "panel-edits-width-undo");
  TypeInto(m_panels.WidthField(), "80 mm");
  ASSERT_TRUE(WaitFor([&] { return SameBox(wide, ShapeBoxKeepingSelection(), 3); }));

  // A width with letters: a message says why, and the shape stays as it was.
  const std::vector<KVXWindow> windows = Editor().OtherWindows();
  Input().Click(m_panels.GeometryTab());
  TypeInto(m_panels.WidthField(), "wide");
  std::vector<KVXWindow> message;
  EXPECT_TRUE(WaitUntil([&] { return !(message = NewWindows(windows, Editor().OtherWindows())).empty(); }))
      << "no message for a width with letters " << KeepPicture(Screen(), "panel-edits-typo");
  if (!message.empty()) {
    Session().Run({"xdotool", "windowactivate", "--sync", message.front().id});
    Input().Key({"Return"});
    EXPECT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() == windows.size(); })) << "the message stayed";
  }
  EXPECT_TRUE(SameBox(wide, back = ShapeBoxKeepingSelection(), 3))
      << Describe(back) << " " << KeepPicture(Screen(), "panel-edits-typo-after");

  // Angle: the turned box is taller than the level one; Undo levels it again.
  TypeInto(m_panels.AngleField(), "30");
  QRect turned;
  EXPECT_TRUE(WaitFor([&] { return (turned = ShapeBoxKeepingSelection()).height() > wide.height() + 10; }))
      << "box " << Describe(wide) << " became " << Describe(turned) << " " << KeepPicture(Screen(), "panel-edits-angle");
  Input().Key({"ctrl+z"});
  EXPECT_TRUE(WaitFor([&] { return SameBox(wide, back = ShapeBoxKeepingSelection(), 3); }))
      << Describe(back) << " " << KeepPicture(Screen(), "panel-edits-angle-undo");
  TypeInto(m_panels.AngleField(), "30");
  ASSERT_TRUE(WaitFor([&] { return SameBox(turned, ShapeBoxKeepingSelection(), 3); }));

  // The saved file holds the red, wide, turned rectangle where the screen shows it.
  const QImage picture = PictureOfSavedPage(SaveDrawingAs("panel-edits"));
  ASSERT_FALSE(picture.isNull()) << "kvdraw drew nothing";
  const double scale = static_cast<double>(picture.width()) / m_blank.page.width();
  const auto inPicture = [&](QPoint onScreen) {
    const QPoint offset = onScreen - m_blank.page.topLeft();
    return QPoint(static_cast<int>(offset.x() * scale), static_cast<int>(offset.y() * scale));
  };
  EXPECT_TRUE(IsColour(picture.pixel(inPicture(turned.center())), kRed)) << "kvdraw's rectangle is not red";
  const QRect expected(inPicture(turned.topLeft()), inPicture(turned.bottomRight()));
  const QRect around = expected.adjusted(-40, -40, 40, 40).intersected(picture.rect());
  EXPECT_TRUE(SameBox(expected, InkBox(picture, around), static_cast<int>(4 * scale) + 2))
      << "kvdraw's rectangle at " << Describe(InkBox(picture, around)) << ", the screen's at " << Describe(expected);
}

}  // namespace
