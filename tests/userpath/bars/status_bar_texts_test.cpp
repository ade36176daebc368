// The status bar as a user reads it: the pointer's position over the page, which follows the
// pointer by the page distance it moved, and the size of the shape drawn and selected; judged by
// the texts read off the screen.
#include <cmath>
#include <regex>
#include <thread>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/screen_text.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

// A fresh drawing shows the page at 100 %: a millimetre of it on a 96 dpi screen.
constexpr double kPixelsPerMillimetre = 96.0 / 25.4;

struct KVPointerText {
  bool read = false;
  double x = 0;
  double y = 0;
};

KVPointerText ParsePointer(const std::string& text) {
  static const std::regex pattern(R"(^Mouse: \[ (-?[0-9.]+) mm, (-?[0-9.]+) mm \]$)");
  std::smatch match;
  KVPointerText pointer;
  if (!std::regex_match(text, match, pattern)) return pointer;
  pointer.read = true;
  pointer.x = std::stod(match[1]);
  pointer.y = std::stod(match[2]);
  return pointer;
}

class StatusBarTextsTest : public KVUserPathTest {
 protected:
  // The status bar's panes as the screen shows them now (the pointer left where it is, so the
  // view gets no move from parking it).
  std::vector<QRect> Panes(QImage& shot) const {
    shot = GrabScreen(Session());
    return FindStatusPanes(shot, Editor().MainWindow().geometry);
  }
  // The pane's text once it reads as `accept` says, or the last text read.
  std::string ReadPane(size_t pane, const std::function<bool(const std::string&)>& accept) {
    std::string text;
    WaitUntil(
        [&] {
          QImage shot;
          const std::vector<QRect> panes = Panes(shot);
          if (panes.size() <= pane) return false;
          if (!reader.Learnt() && !reader.Learn(shot, panes[0], "Mouse: [")) return false;
          last = shot;
          text = reader.Read(shot, panes[pane]);
          return accept(text);
        },
        std::chrono::seconds(5), std::chrono::milliseconds(200));
    return text;
  }
  // Points the pointer at the screen point (by way of a neighbour, so the view sees a move) and
  // reads the position the status bar then shows.
  KVPointerText PointAt(QPoint at, const std::string& previous) {
    Input().MoveTo(at + QPoint(0, 1));
    Input().MoveTo(at);
    const std::string text =
        ReadPane(0, [&](const std::string& read) { return read != previous && ParsePointer(read).read; });
    lastPointerText = text;
    return ParsePointer(text);
  }

  KVScreenTextReader reader;
  QImage last;
  std::string lastPointerText;
};

TEST_F(StatusBarTextsTest, ThePointerPositionFollowsThePointerAndTheSizeTheSelectedShape) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 8));
  const KVPageGrid& grid = fresh.grid;
  QImage shot;
  ASSERT_GE(Panes(shot).size(), 4u) << "no status bar panes " << KeepPicture(shot, "status-panes");

  // Grid lines four and one apart, moved along to the right and then down.
  struct MoveCase {
    const char* label;
    QPoint from;
    QPoint to;
  };
  const MoveCase moves[] = {
      {"four grid steps right", grid.At(2, 3), grid.At(6, 3)},
      {"one grid step right", grid.At(6, 3), grid.At(7, 3)},
      {"two grid steps down", grid.At(7, 3), grid.At(7, 5)},
  };
  for (const MoveCase& c : moves) {
    SCOPED_TRACE(c.label);
    const QPoint nudge(2, 2);
    const KVPointerText from = PointAt(c.from + nudge, lastPointerText);
    ASSERT_TRUE(from.read) << "the pointer pane reads \"" << lastPointerText << "\" "
                           << KeepPicture(last, "status-from");
    const KVPointerText to = PointAt(c.to + nudge, lastPointerText);
    ASSERT_TRUE(to.read) << "the pointer pane reads \"" << lastPointerText << "\" " << KeepPicture(last, "status-to");
    // The page distance the pointer went, within a pixel's worth.
    const double right = (c.to.x() - c.from.x()) / kPixelsPerMillimetre;
    const double down = (c.to.y() - c.from.y()) / kPixelsPerMillimetre;
    EXPECT_NEAR(to.x - from.x, right, 0.3) << lastPointerText;
    EXPECT_NEAR(to.y - from.y, down, 0.3) << lastPointerText;
  }

  // A rectangle drawn over four by two grid steps (the drag snaps to the grid), then selected.
  const QPoint empty = grid.At(1, 7) + QPoint(5, 5);
  DrawWithTool("ctrl+7", grid.At(2, 2), grid.At(6, 4), empty);
  const std::string beforeSelect = lastPointerText;
  Input().Click((grid.At(2, 2) + grid.At(6, 4)) / 2);
  const double width = (grid.columns[6] - grid.columns[2]) / kPixelsPerMillimetre;
  const double height = (grid.rows[4] - grid.rows[2]) / kPixelsPerMillimetre;
  static const std::regex sizePattern(R"(^Width: ([0-9.]+) mm, Height: ([0-9.]+) mm, Angle: 0°$)");
  std::smatch match;
  const std::string size =
      ReadPane(1, [&](const std::string& read) { return std::regex_match(read, match, sizePattern); });
  ASSERT_TRUE(std::regex_match(size, match, sizePattern))
      << "the size pane reads \"" << size << "\" " << KeepPicture(last, "status-size");
  EXPECT_NEAR(std::stod(match[1]), width, 0.3) << size;
  EXPECT_NEAR(std::stod(match[2]), height, 0.3) << size;
  const std::string id =
      ReadPane(2, [](const std::string& read) { return std::regex_match(read, std::regex(R"(^ID: [0-9]+$)")); });
  EXPECT_TRUE(std::regex_match(id, std::regex(R"(^ID: [0-9]+$)"))) << "the id pane reads \"" << id << "\"";

  // A click on the empty page clears the selection: the size and id panes go blank.
  Input().Key({"ctrl+1"});
  Input().Click(empty);
  EXPECT_EQ(ReadPane(1, [](const std::string& read) { return read.empty(); }), "")
      << KeepPicture(last, "status-cleared");
  EXPECT_EQ(ReadPane(2, [](const std::string& read) { return read.empty(); }), "");
}

}  // namespace
