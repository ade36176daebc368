// The document's palette as a user edits it: Tools > Color Palette..., a click on the red cell
// opens the Color dialog, green picked there turns the cell green, and "Save palette..." writes
// a file that holds the green entry where the red one was.
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class PaletteDialogUserTest : public KVUserPathTest {
 protected:
  static ::testing::AssertionResult WaitForWindow(const std::vector<KVXWindow>& before, const std::string& title,
                                                  KVXWindow& found) {
    const bool opened = WaitUntil([&] {
      for (const KVXWindow& window : NewWindows(before, Editor().OtherWindows())) {
        if (window.name == title) {
          found = window;
          return true;
        }
      }
      return false;
    });
    if (opened) return ::testing::AssertionSuccess();
    std::string seen;
    for (const KVXWindow& window : NewWindows(before, Editor().OtherWindows())) seen += " \"" + window.name + "\"";
    return ::testing::AssertionFailure() << "no window \"" << title << "\"; new windows:" << seen << " "
                                         << KeepPicture(Screen(), "palette-missing");
  }

  // The window manager may still move a window it has just mapped (and the place it reports
  // need not follow): the screen once two looks a moment apart agree.
  static QImage SettledScreen() {
    QImage last = Screen();
    QImage now;
    WaitUntil([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      now = Screen();
      const bool same = now == last;
      last = now;
      return same;
    });
    return last;
  }
};

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(PaletteDialogUserTest, AnEntryChangedInTheGridIsSavedInThePaletteFile) {
  ASSERT_TRUE(FreshDocument());
  const std::vector<KVXWindow> start = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByMouse({'t', {{-1, 'p'}}}), "");
  KVXWindow palette;
  ASSERT_TRUE(WaitForWindow(start, "Color Palette", palette));

  const QImage shown = SettledScreen();
  // The place a window reports may leave its frame out: its top is looked for a little higher.
  const std::optional<QPoint> red = CellOfColour(shown, palette.geometry.adjusted(0, -40, 0, 0), qRgb(255, 0, 0));
  ASSERT_TRUE(red) << "no red cell in the palette " << KeepPicture(shown, "palette-dialog");
  const std::vector<KVXWindow> withPalette = Editor().OtherWindows();
  Input().Click(*red);
  KVXWindow colours;
  ASSERT_TRUE(WaitForWindow(withPalette, "Color", colours));
  const QImage chooser = SettledScreen();
  const std::optional<QPoint> green = CellOfColour(chooser, colours.geometry.adjusted(0, -40, 0, 0), qRgb(0, 255, 0));
  ASSERT_TRUE(green) << KeepPicture(chooser, "palette-colour-dialog");
  Input().Click(*green);
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return NewWindows(withPalette, Editor().OtherWindows()).empty(); }))
      << "the Color dialog stayed open";
  EXPECT_TRUE(WaitUntil([&] { return IsColour(Screen().pixel(*red), qRgb(0, 255, 0)); }, std::chrono::seconds(5)))
      << "the red cell did not turn green " << KeepPicture(Screen(), "palette-green");

  // "Save palette..." stands at the right above OK and Cancel (dialog units 98..173 x 172..186 of
  // 178 x 207). The grid's first row, whose cells start one pixel below the line at 5 pixels, tells
  // where the client's top is.
  int redTop = red->y();
  while (redTop > 0 && IsColour(shown.pixel(red->x(), redTop - 1), qRgb(255, 0, 0))) --redTop;
  const QRect& box = palette.geometry;
  const QPoint save(box.left() + box.width() * 135 / 178, redTop - 6 + box.height() * 179 / 207);
  const std::filesystem::path file = Session().Home() / "files" / "green.pal";
  std::filesystem::create_directories(file.parent_path());
  Input().Click(save);
  ASSERT_TRUE(AnswerFileDialog(withPalette, file.string())) << KeepPicture(Screen(), "palette-save");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(file); })) << KeepPicture(Screen(), "palette-saved");
  ASSERT_TRUE(WaitUntil([&] { return LinesOf(file).size() == 256; }));
  const std::vector<std::string> lines = LinesOf(file);
  EXPECT_EQ(lines[0], "RGB(0,0,0)");
  EXPECT_EQ(lines[1], "RGB(0,255,0)") << "the entry that was red";
  EXPECT_EQ(lines[2], "RGB(255,255,0)");

  Input().Key({"Escape"});
  EXPECT_TRUE(WaitUntil([&] { return NewWindows(start, Editor().OtherWindows()).empty(); }))
      << "the palette dialog stayed open " << KeepPicture(Screen(), "palette-closed");
}

// A palette file name that is not there, typed in the Load palette dialog, gets the program's
// own message window (not the toolkit's box) and loads nothing.
TEST_F(PaletteDialogUserTest, AMissingPaletteFileGetsTheProgramsMessage) {
  ASSERT_TRUE(FreshDocument());
  const std::vector<KVXWindow> start = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByMouse({'t', {{-1, 'p'}}}), "");
  KVXWindow palette;
  ASSERT_TRUE(WaitForWindow(start, "Color Palette", palette));
  const QImage shown = SettledScreen();
  const std::optional<QPoint> red = CellOfColour(shown, palette.geometry.adjusted(0, -40, 0, 0), qRgb(255, 0, 0));
  ASSERT_TRUE(red) << "no red cell in the palette " << KeepPicture(shown, "palette-dialog");
  int redTop = red->y();
  while (redTop > 0 && IsColour(shown.pixel(red->x(), redTop - 1), qRgb(255, 0, 0))) --redTop;
  // "Load palette..." stands at the left above the help button (dialog units 5..80 x 172..186).
  const QRect& box = palette.geometry;
  const QPoint load(box.left() + box.width() * 42 / 178, redTop - 6 + box.height() * 179 / 207);
  const std::vector<KVXWindow> withPalette = Editor().OtherWindows();
  Input().Click(load);
  const std::filesystem::path missing = Session().Home() / "files" / "missing.pal";
  std::filesystem::create_directories(missing.parent_path());
  ASSERT_TRUE(AnswerFileDialog(withPalette, missing.string())) << KeepPicture(Screen(), "palette-load");
  KVXWindow message;
  ASSERT_TRUE(WaitForWindow(withPalette, "Kalvenstrom Wirelattice", message));
  KeepPicture(Screen(), "palette-missing-file");
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([&] { return WindowNamed("Kalvenstrom Wirelattice").id.empty(); }))
      << "the message stayed " << KeepPicture(Screen(), "palette-message-open");
  // The file dialog stays for another name; closed, it shows the palette as it was.
  Input().Key({"Escape"});
  EXPECT_TRUE(WaitUntil([&] { return IsColour(Screen().pixel(*red), qRgb(255, 0, 0)); }, std::chrono::seconds(5)))
      << "the palette changed " << KeepPicture(Screen(), "palette-after-missing");
}

}  // namespace
