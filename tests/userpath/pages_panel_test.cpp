// The Pages panel used as a user uses it: its tab among the docked panels, "Add" appends a page
// and opens its name for typing, Enter names it, and dragging the new row above the first puts
// the page first. kvdraw reads the saved drawing back with the pages in that order.
#include <string>
#include <vector>

#include "tests/userpath/screen_shot.h"
#include "tests/userpath/user_fixture.h"

namespace {

class PagesPanelTest : public KVUserPathTest {};

// The navigator's rows are 16 pixels high (its font is 16 pixels).
constexpr int kNavigatorRow = 16;
// Where "Add" lies from the docked container's left edge and caption, as the form's layout puts
// it (with the user-path fonts; the Geometry panel's fields are found the same way).
constexpr QPoint kAddButton(58, 236);
// The tabs lie this far below the caption; their top edge a little less.
constexpr int kTabRow = 26;
constexpr int kTabTopRow = 16;

TEST_F(PagesPanelTest, AddANamedPageAndDragItAboveTheFirst) {
  ASSERT_TRUE(FreshDocument());
  const QImage start = Screen();
  const QRect main = Editor().MainWindow().geometry;
  const int column = main.right() - 120;
  const int caption = PanelCaptionGrooveRow(start, column, main.top() + 30, main.top() + 300);
  ASSERT_GT(caption, 0) << "no docked panels " << KeepPicture(start, "pages-start");
  const int left = PanelContainerLeft(start, column, caption);
  const std::vector<int> tabs = PanelTabEdges(start, left, main.right(), caption + kTabTopRow);
  ASSERT_GE(tabs.size(), 4u) << KeepPicture(start, "pages-start");
  const QRect panels(QPoint(left, caption), QPoint(main.right(), main.bottom()));

  // The Pages tab is the last but one, before Geometry; the last tab ends at the container's
  // right edge, which the lines between the tabs do not include.
  std::vector<int> edges = tabs;
  if (main.right() - edges.back() > 10) edges.push_back(main.right());
  const size_t pagesTab = edges.size() - 3;
  Input().Click(QPoint((edges.at(pagesTab) + edges.at(pagesTab + 1)) / 2, caption + kTabRow));
  QImage shown;
  ASSERT_TRUE(WaitUntil([&] { return ChangedCount(start, shown = Screen(), panels, 40) > 200; }))
      << "the Pages tab showed nothing new " << KeepPicture(shown, "pages-tab");
  KeepPicture(shown, "pages-tab");

  // "Add" appends a page, shows it and opens its name for typing.
  Input().Click(QPoint(left, caption) + kAddButton);
  ASSERT_TRUE(Editor().WaitForTitle("Page2")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "pages-added");
  KeepPicture(Screen(), "pages-added");
  Input().Type("Wiring");
  Input().Key({"Return"});
  ASSERT_TRUE(Editor().WaitForTitle("Wiring")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "pages-named");

  // The new row is the selected one; dragged onto the first row its page goes first.
  QRect selected;
  ASSERT_TRUE(WaitUntil([&] { return !(selected = HighlightBox(Screen(), panels)).isNull(); }))
      << "no selected row " << KeepPicture(Screen(), "pages-named");
  const QImage named = Screen();
  KeepPicture(named, "pages-named");
  const QPoint from(selected.left() + 12, selected.center().y());
  Input().Drag(from, from - QPoint(0, kNavigatorRow));
  QImage dragged;
  EXPECT_TRUE(WaitUntil([&] {
    const QRect now = HighlightBox(dragged = Screen(), panels);
    return !now.isNull() && now.center().y() < selected.center().y() - kNavigatorRow / 2;
  })) << "the selection did not move up " << KeepPicture(dragged, "pages-dragged");
  KeepPicture(dragged, "pages-dragged");

  // Saved and read back: the named page first.
  const std::filesystem::path file = SaveDrawingAs("page-order");
  ASSERT_FALSE(file.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output, "page Wiring\npage Page1\n");
}

}  // namespace
