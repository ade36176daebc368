// Every command of the drawing window's submenus, chosen by the mouse and by the keyboard, makes
// a change the user sees: a window opens, the picture or the title changes, or the program says
// in its own words that the command is not available yet.
#include <cctype>
#include <iterator>
#include <thread>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

struct KVSubmenuRow {
  const char* label;  // the command as the menu shows it, without its key
  KVMenuPath path;
  // Nothing to see in the table's drawing: greyed (it has no scripts and no connector), or the
  // order between the two selected shapes, which move together, stays.
  bool noAnswer = false;
  // The window the command must open, by its title; any answer will do when null.
  const char* window = nullptr;
  // The command opens a window of the drawing (with its own menus); Ctrl+F4 closes it again so
  // the next rows find the drawing's menus.
  bool closesItsWindow = false;
};

// Row numbers count the menu's rows without separators; the Edit menu's submenu is counted from
// the end.
const KVSubmenuRow kRows[] = {
    // File > Import, Export and Library.
    {"Graphic File...", {'f', {{12, 'i'}, {0, 'g'}}}},
    {"Microsoft PowerPoint...", {'f', {{12, 'i'}, {1, 'm'}}}},
    {"Flow Data Format...", {'f', {{12, 'i'}, {2, 't'}, {0, 0}}}},
    {"Outline Format...", {'f', {{12, 'i'}, {2, 't'}, {1, 0}}}},
    {"XML for Kalvenstrom...", {'f', {{12, 'i'}, {3, 'k'}}}},
    {"XML for Visio...", {'f', {{12, 'i'}, {4, 'v'}}}},
    {"Graphic File...", {'f', {{13, 0}, {0, 'g'}}}},
    {"HTML...", {'f', {{13, 0}, {1, 'h'}}}},
    {"PDF...", {'f', {{13, 0}, {2, 'p'}}}},
    {"Microsoft PowerPoint...", {'f', {{13, 0}, {3, 'm'}}}},
    {"Macromedia Flash (SWF)...", {'f', {{13, 0}, {4, 0}}}},
    {"Encapsulated PostScript...", {'f', {{13, 0}, {5, 's'}}}},
    {"Flow Data Format...", {'f', {{13, 0}, {6, 't'}, {0, 0}}}},
    {"Outline Format...", {'f', {{13, 0}, {6, 't'}, {1, 0}}}},
    {"XML for Kalvenstrom...", {'f', {{13, 0}, {7, 'k'}}}},
    {"XML for Visio...", {'f', {{13, 0}, {8, 'v'}}}},
    {"New", {'f', {{14, 'l'}, {0, 'n'}}}},
    {"Open...", {'f', {{14, 'l'}, {1, 'o'}}}},
    {"Close", {'f', {{14, 'l'}, {2, 'c'}}}},
    // Greyed while no library is open.
    {"Close All", {'f', {{14, 'l'}, {3, 'l'}}}, true},
    {"Save", {'f', {{14, 'l'}, {4, 's'}}}, true},
    {"Save as...", {'f', {{14, 'l'}, {5, 'a'}}}},
    {"Properties...", {'f', {{14, 'l'}, {6, 'p'}}}, true},
    // Edit > Library Object, the menu's last submenu; greyed without a library item chosen (Paste
    // without a library).
    {"Cut", {'e', {{-2, 'o'}, {0, 'u'}}}, true},
    {"Copy", {'e', {{-2, 'o'}, {1, 'c'}}}, true},
    {"Paste", {'e', {{-2, 'o'}, {2, 0}}}, true},  // its letter is Replace's too
    {"Remove", {'e', {{-2, 'o'}, {3, 'r'}}}, true},
    {"Replace", {'e', {{-2, 'o'}, {4, 0}}}, true},  // its letter is Paste's too
    {"Change Icon", {'e', {{-2, 'o'}, {5, 'i'}}}, true},
    {"Properties...", {'e', {{-2, 'o'}, {6, 'e'}}}, true},
    // Format > HyperLink; Open and Remove are greyed while the shapes have no link.
    {"Open", {'r', {{2, 'h'}, {0, 'o'}}}, true},
    {"Edit...", {'r', {{2, 'h'}, {1, 'e'}}}, false, "Hyperlink"},
    {"Remove", {'r', {{2, 'h'}, {2, 'r'}}}, true},
    // Shape.
    {"Send to Back", {'s', {{0, 'o'}, {0, 'b'}}}, true},
    {"Bring to Front", {'s', {{0, 'o'}, {1, 'f'}}}},
    {"Send Backward", {'s', {{0, 'o'}, {2, 's'}}}, true},
    {"Bring Forward", {'s', {{0, 'o'}, {3, 'g'}}}},
    {"Rotate Left (90°)", {'s', {{1, 'r'}, {0, 'l'}}}},
    {"Rotate Right (90°)", {'s', {{1, 'r'}, {1, 'r'}}}},
    {"Flip Vertical", {'s', {{1, 'r'}, {2, 'v'}}}},
    {"Flip Horizontal", {'s', {{1, 'r'}, {3, 'h'}}}},
    {"Reverse Link", {'s', {{5, 'c'}, {0, 'r'}}}, true},
    {"Disable Auto-Routing", {'s', {{5, 'c'}, {1, 'd'}}}, true},
    {"Flow Around Objects", {'s', {{5, 'c'}, {2, 'f'}}}},
    {"Horizontal Spacing", {'s', {{8, 'b'}, {0, 'h'}}}},
    {"Left Edges", {'s', {{8, 'b'}, {1, 'l'}}}},
    {"Centers", {'s', {{8, 'b'}, {2, 'c'}}}},
    {"Right Edges", {'s', {{8, 'b'}, {3, 'r'}}}},
    {"Vertical Spacing", {'s', {{8, 'b'}, {4, 'v'}}}},
    {"Top Edges", {'s', {{8, 'b'}, {5, 't'}}}},
    {"Middle", {'s', {{8, 'b'}, {6, 'm'}}}},
    {"Bottom Edges", {'s', {{8, 'b'}, {7, 'b'}}}},
    {"Left", {'s', {{9, 'l'}, {0, 'l'}}}},
    {"Centre", {'s', {{9, 'l'}, {1, 'c'}}}},
    {"Right", {'s', {{9, 'l'}, {2, 'r'}}}},
    {"Top", {'s', {{9, 'l'}, {3, 't'}}}},
    {"Middle", {'s', {{9, 'l'}, {4, 'm'}}}},
    {"Bottom", {'s', {{9, 'l'}, {5, 'b'}}}},
    {"Center Page", {'s', {{10, 'm'}, {0, 'p'}}}},
    {"Center Vertically", {'s', {{10, 'm'}, {1, 'v'}}}},
    {"Center Horizontally", {'s', {{10, 'm'}, {2, 'h'}}}},
    {"Style", {'s', {{11, 'k'}, {0, 's'}}}},
    {"Width", {'s', {{11, 'k'}, {1, 'w'}}}},
    {"Height", {'s', {{11, 'k'}, {2, 'h'}}}},
    {"Size", {'s', {{11, 'k'}, {3, 'z'}}}},
    {"Combine", {'s', {{12, 'p'}, {0, 'c'}}}},
    {"Join", {'s', {{12, 'p'}, {1, 'j'}}}},
    {"Separate", {'s', {{12, 'p'}, {2, 's'}}}},
    {"To Vector Picture", {'s', {{13, 'v'}, {0, 'p'}}}},
    {"To Group", {'s', {{13, 'v'}, {1, 'g'}}}},
    // Tools > Kalvenstrom Basic, Line Jump Type and Line Jump Orientation.
    {"Edit...", {'t', {{0, 'b'}, {0, 'a'}, {0, 'e'}}}, false, nullptr, true},
    {"Remove", {'t', {{0, 'b'}, {0, 'a'}, {1, 'r'}}}, true},
    {"Edit...", {'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}, false, nullptr, true},
    {"Remove", {'t', {{0, 'b'}, {1, 'd'}, {1, 'r'}}}, true},
    {"Edit...", {'t', {{0, 'b'}, {2, 'p'}, {0, 'e'}}}, false, nullptr, true},
    {"Remove", {'t', {{0, 'b'}, {2, 'p'}, {1, 'r'}}}, true},
    {"Edit...", {'t', {{0, 'b'}, {3, 's'}, {0, 'e'}}}, false, nullptr, true},
    {"Remove", {'t', {{0, 'b'}, {3, 's'}, {1, 'r'}}}, true},
    {"Square", {'t', {{5, 'l'}, {0, 's'}}}},
    {"Arc", {'t', {{5, 'l'}, {1, 'a'}}}},
    {"2 Sides", {'t', {{5, 'l'}, {2, '2'}}}},
    {"3 Sides", {'t', {{5, 'l'}, {3, '3'}}}},
    {"Gap", {'t', {{5, 'l'}, {4, 'g'}}}},
    {"Horizontal Jumps", {'t', {{6, 'j'}, {0, 'h'}}}},
    {"Vertical Jumps", {'t', {{6, 'j'}, {1, 'v'}}}},
    {"No Jumps", {'t', {{6, 'j'}, {2, 'n'}}}},
    // View: windows and bars first, the zoom last, since it moves the page.
    {"Line", {'v', {{12, 'd'}, {0, 0}}}},
    {"Fill & Shadow", {'v', {{12, 'd'}, {1, 0}}}},
    {"Protection", {'v', {{12, 'd'}, {2, 0}}}},
    {"Behavior", {'v', {{12, 'd'}, {3, 0}}}},
    {"Double-Click", {'v', {{12, 'd'}, {4, 0}}}},
    {"Information", {'v', {{12, 'd'}, {5, 0}}}},
    {"Layers", {'v', {{12, 'd'}, {6, 0}}}},
    {"Pages", {'v', {{12, 'd'}, {7, 0}}}},
    {"Geometry", {'v', {{12, 'd'}, {8, 0}}}},
    {"Show", {'v', {{12, 'd'}, {9, 0}}}},
    // The Toolbars sub-menu shows the tool-bar list when it opens, not the rows it was built with:
    // the bars, the user's bars (none here) and Customize... last.
    {"Main", {'v', {{13, 't'}, {0, 0}}}},
    {"Drawing Tools", {'v', {{13, 't'}, {1, 0}}}},
    {"Formatting", {'v', {{13, 't'}, {2, 0}}}},
    {"Text", {'v', {{13, 't'}, {3, 0}}}},
    {"Arrange & Make Same", {'v', {{13, 't'}, {4, 0}}}},
    {"Action", {'v', {{13, 't'}, {5, 0}}}},
    {"Connect Shapes", {'v', {{13, 't'}, {6, 0}}}},
    {"Snap & Glue", {'v', {{13, 't'}, {7, 0}}}},
    {"Zoom", {'v', {{13, 't'}, {8, 0}}}},
    {"View", {'v', {{13, 't'}, {9, 0}}}},
    {"Libraries", {'v', {{13, 't'}, {10, 0}}}},
    {"Pages", {'v', {{13, 't'}, {11, 0}}}},
    {"Layers", {'v', {{13, 't'}, {12, 0}}}},
    {"Routing", {'v', {{13, 't'}, {13, 0}}}},
    {"KV Basic", {'v', {{13, 't'}, {14, 0}}}},
    {"Web", {'v', {{13, 't'}, {15, 0}}}},
    {"Customize...", {'v', {{13, 't'}, {16, 0}}}, false, "Customize"},
    // Greyed while no library bar is open (the library rows above close theirs).
    {"Show", {'v', {{14, 'b'}, {0, 's'}}}, true},
    {"View as Icons", {'v', {{14, 'b'}, {1, 'i'}}}},
    {"View as Text", {'v', {{14, 'b'}, {2, 't'}}}},
    {"View as Icons and Text", {'v', {{14, 'b'}, {3, 'e'}}}},
    {"400%", {'v', {{3, 'z'}, {0, '4'}}}},
    {"200%", {'v', {{3, 'z'}, {1, '2'}}}},
    {"150%", {'v', {{3, 'z'}, {2, '0'}}}},
    {"125%", {'v', {{3, 'z'}, {3, 0}}}},
    {"75%", {'v', {{3, 'z'}, {5, '7'}}}},
    {"50%", {'v', {{3, 'z'}, {6, '5'}}}},
    {"100%", {'v', {{3, 'z'}, {4, '1'}}}},
    {"Last", {'v', {{3, 'z'}, {7, 'l'}}}},
    {"To Page Width", {'v', {{3, 'z'}, {8, 'p'}}}},
    {"To All Objects", {'v', {{3, 'z'}, {9, 'a'}}}},
};

std::string PathText(const KVMenuPath& path) {
  std::string text = std::string("Alt+") + path.title;
  for (const KVMenuStep& step : path.steps) {
    text += " > row " + std::to_string(step.row + (step.row >= 0 ? 1 : 0));
    if (step.mnemonic != 0) text += std::string(" '") + step.mnemonic + "'";
  }
  return text;
}

// The main window without its status bar, whose pointer position moves with every gesture.
QRect WatchedArea(const KVXWindow& main) { return main.geometry.adjusted(0, 0, 0, -30); }

std::string RowName(const ::testing::TestParamInfo<size_t>& info) {
  std::string name = std::to_string(info.param) + "_";
  for (const char* c = kRows[info.param].label; *c != 0; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

class SubmenuCommandsTest : public KVUserPathTest, public ::testing::WithParamInterface<size_t> {
 protected:
  // What the user saw after the command; empty when nothing.
  std::string Response(const KVSubmenuRow& row, const QImage& before, const std::string& titleBefore,
                       size_t logBefore, const std::vector<KVXWindow>& windowsBefore) {
    std::string seen;
    const std::string message = std::string("\"") + row.label + "\" is not available yet.";
    const auto answered =
        [&] {
          const std::string log = Editor().LogSinceStart();
          const std::string added = log.size() > logBefore ? log.substr(logBefore) : std::string();
          if (added.find("is not available yet") != std::string::npos) {
            seen = added.find(message) != std::string::npos ? "message" : "a message not naming the command: " + added;
            return true;
          }
          const std::vector<KVXWindow> opened = NewWindows(windowsBefore, Editor().OtherWindows());
          if (row.window != nullptr) {
            // Only the named window answers; a bar toggled by the row above it is no answer.
            for (const KVXWindow& window : opened) {
              if (window.name == row.window) {
                seen = "window";
                return true;
              }
            }
            return false;
          }
          if (!opened.empty()) {
            seen = "window";
            return true;
          }
          if (Editor().MainTitle() != titleBefore) {
            seen = "title";
            return true;
          }
          return false;
        };
    if (WaitUntil(answered, std::chrono::milliseconds(1000), std::chrono::milliseconds(150))) {
      // The log line comes before its box: a busy machine may show the box only later, and the
      // next row's keys must not land in it.
      if (seen == "message") {
        WaitUntil([&] { return !NewWindows(windowsBefore, Editor().OtherWindows()).empty(); }, std::chrono::seconds(3));
      }
      return seen;
    }
    if (row.window != nullptr) {
      // A busy machine may open it late.
      WaitUntil(answered, std::chrono::seconds(4));
      return seen;
    }
    // The picture needs the menus gone and a moment to redraw.
    WaitUntil([&] { return Menus().OpenMenus().empty(); }, std::chrono::seconds(3));
    const QImage after = Screen();
    if (ChangedCount(before, after, WatchedArea(Editor().MainWindow()), 40) > 0) return "picture";
    // A busy machine may answer late.
    return answered() ? seen : std::string();
  }

  void Run(const KVSubmenuRow& row, bool byMouse) {
    SCOPED_TRACE(std::string(row.label) + " by " + (byMouse ? "mouse" : "keyboard") + ", " + PathText(row.path));
    Menus().CloseMenus();
    Editor().CloseOtherWindows();
    // The shapes stay selected so the shape commands have something to act on.
    Input().Key({"ctrl+1", "ctrl+a"});
    // A zoom the view already has changes nothing: each zoom row starts a step further out.
    if (row.path.title == 'v' && row.path.steps.front().row == 3) Input().Key({"ctrl+minus"});
    const QImage before = Screen();
    const std::string titleBefore = Editor().MainTitle();
    const size_t logBefore = Editor().LogSinceStart().size();
    const std::vector<KVXWindow> windowsBefore = Editor().OtherWindows();
    const std::string error = byMouse ? Menus().ChooseByMouse(row.path) : Menus().ChooseByKeyboard(row.path);
    ASSERT_EQ(error, "") << "reaching the command";
    if (row.noAnswer) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const std::string log = Editor().LogSinceStart();
      const std::string added = log.size() > logBefore ? log.substr(logBefore) : std::string();
      EXPECT_EQ(added.find("is not available yet"), std::string::npos) << "a row with nothing to do answered: " << added;
      EXPECT_EQ(Editor().MainTitle(), titleBefore);
      Menus().CloseMenus();
      return;
    }
    const std::string seen = Response(row, before, titleBefore, logBefore, windowsBefore);
    EXPECT_NE(seen, "") << "the command made no change the user sees";
    EXPECT_EQ(seen.find("not naming"), std::string::npos) << seen;
    // A loaded machine closes the menus late; a user waits a moment too.
    EXPECT_TRUE(WaitUntil([&] { return Menus().OpenMenus().empty(); }, std::chrono::seconds(3)))
        << "the menu stayed open after the command";
    Menus().CloseMenus();
    Editor().CloseOtherWindows();
    if (row.closesItsWindow) {
      Input().Key({"ctrl+F4"});
      EXPECT_TRUE(WaitUntil([&] { return Editor().MainTitle() == titleBefore; }, std::chrono::seconds(5)))
          << "Ctrl+F4 left " << Editor().MainTitle();
    }
  }
};

TEST_P(SubmenuCommandsTest, RunsByMouseAndByKeyboard) {
  // One editor serves the whole table; a fresh one when the last row left it gone.
  static bool prepared = false;
  if (!prepared || !Editor().Running()) {
    ASSERT_TRUE(FreshDocument());
    const QImage blank = Screen();
    const KVPageGrid grid = FindGrid(blank, FindPage(blank));
    ASSERT_GE(grid.columns.size(), 12u);
    ASSERT_GE(grid.rows.size(), 12u);
    const QPoint empty = grid.At(1, 11) + QPoint(5, 5);
    // Two shapes of different sizes that overlap, so order, alignment and flips all show.
    DrawWithTool("ctrl+7", grid.At(1, 1), grid.At(5, 3), empty);
    DrawWithTool("ctrl+8", grid.At(4, 2), grid.At(7, 6), empty);
    prepared = true;
  }
  const KVSubmenuRow& row = kRows[GetParam()];
  Run(row, true);
  Run(row, false);
}

INSTANTIATE_TEST_SUITE_P(DrawingWindow, SubmenuCommandsTest, ::testing::Range<size_t>(0, std::size(kRows)), RowName);

}  // namespace
