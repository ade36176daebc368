/*
 * Runs the editor under test for a whole suite and gives scenarios the shared steps of a user:
 * starting, opening, drawing, saving and looking. One input, one editor and one menu driver are
 * created per suite and reused by its tests, so state carries over unless a test asks for a fresh
 * document. Steps that open a dialog list the windows first, act, and let AnswerFileDialog find
 * the new one. Results are polled from the screen, the window list or the disk, because the editor
 * works in its own process. Most steps need the objects made in SetUpTestSuite and must not run
 * without a ready session.
 */
#include "tests/userpath/harness/user_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"

std::unique_ptr<KVXInput> KVUserPathTest::s_input;
std::unique_ptr<KVEditorProcess> KVUserPathTest::s_editor;
std::unique_ptr<KVMenuDriver> KVUserPathTest::s_menus;

namespace {

// Only an exactly neutral grey from 180 to 205 counts. White is left out here, unlike in the
// search for pages, because grid lines have to stand out from the paper.
bool IsGridPixel(QRgb pixel) {
  return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= 180 && qRed(pixel) <= 205;
}

// Lines along one axis: positions where most pixels across the page are grid-coloured.
template <typename PixelAt>
std::vector<int> GridLines(int from, int to, int acrossFrom, int acrossTo, PixelAt pixelAt) {
  std::vector<int> lines;
  for (int at = from; at <= to; ++at) {
    int grid = 0;
    int total = 0;
    // Samples every third pixel across, enough to judge a line. Of 300 samples at least 180 must
    // be grid-coloured, so a line partly hidden by a shape is still found while a row of text is
    // not.
    for (int across = acrossFrom; across <= acrossTo; across += 3, ++total) grid += IsGridPixel(pixelAt(at, across)) ? 1 : 0;
    // Neighbouring positions are not merged: a line two pixels thick gives two entries.
    if (total > 0 && grid * 10 >= total * 6) lines.push_back(at);
  }
  return lines;
}

}  // namespace

KVPageGrid FindGrid(const QImage& screen, const QRect& page) {
  KVPageGrid grid;
  // Stays 3 pixels inside the page so that its border is not taken for a grid line.
  const QRect inside = page.adjusted(3, 3, -3, -3);
  grid.columns = GridLines(inside.left(), inside.right(), inside.top(), inside.bottom(),
                           [&](int x, int y) { return screen.pixel(x, y); });
  // The same search with the axes exchanged: the first argument is now y, so the lambda swaps them
  // back for pixel().
  grid.rows = GridLines(inside.top(), inside.bottom(), inside.left(), inside.right(),
                        [&](int y, int x) { return screen.pixel(x, y); });
  return grid;
}

::testing::AssertionResult SameBox(const QRect& expected, const QRect& actual, int tolerance) {
  // A null actual box fails whatever the tolerance, or an expected box near the origin could match
  // nothing at all. Each edge is judged alone: at tolerance 2, a left edge of 100 accepts 98 to
  // 102.
  const bool same = !actual.isNull() && std::abs(expected.left() - actual.left()) <= tolerance &&
                    std::abs(expected.right() - actual.right()) <= tolerance &&
                    std::abs(expected.top() - actual.top()) <= tolerance &&
                    std::abs(expected.bottom() - actual.bottom()) <= tolerance;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected the box " << Describe(expected) << " within " << tolerance
                                       << " px, saw " << Describe(actual);
}

KVXInput& KVUserPathTest::Input() { return *s_input; }
KVEditorProcess& KVUserPathTest::Editor() { return *s_editor; }
KVMenuDriver& KVUserPathTest::Menus() { return *s_menus; }

void KVUserPathTest::SetUpTestSuite() {
  // Without a session the three pointers stay null. SetUp then fails each test before its body
  // runs, and TearDown returns early.
  if (!Session().Ready()) return;
  s_input = std::make_unique<KVXInput>(Session());
  s_editor = std::make_unique<KVEditorProcess>(Session(), *s_input);
  s_menus = std::make_unique<KVMenuDriver>(Session(), *s_input);
}

void KVUserPathTest::TearDownTestSuite() {
  // The editor and the menu driver were built on *s_input, so the input goes last.
  s_menus.reset();
  s_editor.reset();
  s_input.reset();
}

void KVUserPathTest::SetUp() {
  ASSERT_TRUE(Session().Ready()) << Session().Error();
}

void KVUserPathTest::TearDown() {
  if (!s_editor) return;
  // Checked after passing tests too, as a sanitizer fault need not show on the screen. EXPECT lets
  // the clean-up below run, and a fault found here counts for HasFailure.
  const std::string report = s_editor->SanitizerReport();
  EXPECT_EQ(report, "") << "the editor's sanitizers reported faults";
  if (HasFailure()) {
    // The picture comes before the menus and dialogs are closed, since they often show what went
    // wrong. Closing them keeps the next test from starting behind a leftover window, as the
    // editor is shared.
    const QImage screen = GrabScreen(Session());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::printf("screen at the failure: %s\n", KeepPicture(screen, std::string(info->test_suite_name()) + "-" + info->name()).c_str());
    s_menus->CloseMenus();
    s_editor->CloseOtherWindows();
  }
}

::testing::AssertionResult KVUserPathTest::EnsureEditor() {
  // A running process without a main window is of no use to a test, so it is stopped and started
  // again like one that has ended.
  if (s_editor->Running() && !s_editor->MainWindow().id.empty()) return ::testing::AssertionSuccess();
  s_editor->Stop();
  // The scenarios begin at an empty editor; the start dialog has its own.
  const std::string error = s_editor->Start({"--no-start-dialog"});
  if (!error.empty()) return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult KVUserPathTest::FreshDocument() {
  // Stopping first makes EnsureEditor start a new process, so nothing from an earlier test
  // remains. This is slower than a new document in the running editor.
  s_editor->Stop();
  if (auto started = EnsureEditor(); !started) return started;
  std::string box;
  const std::string error = s_editor->NewDocument(&box);
  if (!error.empty()) return ::testing::AssertionFailure() << error;
  // Pages draw a moment after the title changes.
  if (!WaitUntil([] { return !FindPage(Screen()).isNull(); })) return ::testing::AssertionFailure() << "no page seen";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult KVUserPathTest::FreshPage(KVBlankPage& blank, size_t lines) {
  if (auto fresh = FreshDocument(); !fresh) return fresh;
  // Page and grid are read from this one picture, so their coordinates agree with each other and
  // with blank.screen, which a test can later compare against.
  blank.screen = Screen();
  blank.page = FindPage(blank.screen);
  blank.grid = FindGrid(blank.screen, blank.page);
  // Too few lines in either direction is a failure, so tests may index columns and rows below the
  // number they asked for. blank is filled in even then.
  if (blank.grid.columns.size() < lines || blank.grid.rows.size() < lines) {
    return ::testing::AssertionFailure() << blank.grid.columns.size() << " x " << blank.grid.rows.size()
                                         << " grid lines on the page " << Describe(blank.page) << ", not " << lines;
  }
  return ::testing::AssertionSuccess();
}

// The name must match exactly. When no window has it, the result is a default window, which the
// caller can tell by its empty id.
KVXWindow KVUserPathTest::WindowNamed(const std::string& name) {
  for (const KVXWindow& window : Editor().OtherWindows()) {
    if (window.name == name) return window;
  }
  return {};
}

void KVUserPathTest::Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

QImage KVUserPathTest::Screen() {
  // The pointer moves away first, so that hover effects do not get into the picture. Waiting on
  // Screen() therefore moves the pointer at every look.
  s_input->ParkPointer();
  return GrabScreen(Session());
}

// The spot must be free of shapes, or the click would select one instead of clearing the
// selection.
void KVUserPathTest::Deselect(QPoint emptySpot) {
  s_input->Key({"ctrl+1"});
  s_input->Click(emptySpot);
  s_input->ParkPointer();
}

void KVUserPathTest::DrawWithTool(const std::string& toolKey, QPoint from, QPoint to, QPoint emptySpot) {
  s_input->Key({toolKey});
  s_input->Drag(from, to);
  Deselect(emptySpot);
}

#ifdef KV_BUILT_LIBRARIES_DIR
std::filesystem::path KVUserPathTest::CopyShippedLibrary(const std::string& name) {
  // The editor is down after this call; a step such as OpenLibraryOnNewDrawing starts it again
  // through EnsureEditor.
  s_editor->Stop();
  const std::filesystem::path folder = Session().Home() / "libraries";
  std::filesystem::create_directories(folder);
  const std::filesystem::path copy = folder / name;
  std::filesystem::copy_file(std::filesystem::path(KV_BUILT_LIBRARIES_DIR) / name, copy,
                             std::filesystem::copy_options::overwrite_existing);
  return copy;
}
#endif

::testing::AssertionResult KVUserPathTest::OpenLibraryOnNewDrawing(const std::filesystem::path& library,
                                                                   const std::string& tag, KVLibraryBarCells& cells) {
  if (auto started = EnsureEditor(); !started) return started;
  if (const std::string error = s_editor->NewDocument(); !error.empty()) return ::testing::AssertionFailure() << error;
  QImage blank;
  // The picture is kept from inside the condition, so a failure saves the very one in which no
  // page was found.
  if (!WaitUntil([&] { return !FindPage(blank = Screen()).isNull(); })) {
    return ::testing::AssertionFailure() << "no page " << KeepPicture(blank, tag + "-no-page");
  }
  // File > Library > Open...
  const std::vector<KVXWindow> before = s_editor->OtherWindows();
  if (const std::string error = Menus().ChooseByKeyboard({'f', {{14, 'l'}, {1, 'o'}}}); !error.empty()) {
    return ::testing::AssertionFailure() << error;
  }
  if (auto answered = AnswerFileDialog(before, library.string()); !answered) return answered;
  if (!WaitUntil([] { return s_editor->OtherWindows().empty(); })) {
    return ::testing::AssertionFailure() << "the Open dialog stayed";
  }
  const QRect main = s_editor->MainWindow().geometry;
  // Each look overwrites cells, so on success the caller gets the cells of the look that passed.
  // Two masters are required, and after 5 seconds the step fails.
  if (!WaitUntil([&] { return (cells = FindLibraryBarCells(Screen(), main)).masters.size() >= 2; },
                 std::chrono::seconds(5))) {
    return ::testing::AssertionFailure() << "no masters in a library bar " << KeepPicture(Screen(), tag + "-no-bar");
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult KVUserPathTest::AnswerFileDialog(const std::vector<KVXWindow>& before, const std::string& path) {
  std::vector<KVXWindow> shown;
  if (!WaitUntil([&] { return !(shown = NewWindows(before, Editor().OtherWindows())).empty(); })) {
    return ::testing::AssertionFailure() << "no file dialog opened";
  }
  // Several windows may appear at once, and the largest is taken as the dialog: 600 by 400 beats a
  // 200 by 20 tooltip. shown cannot be empty here, since the wait above succeeded, and it must
  // outlive the reference.
  const KVXWindow& dialog = *std::max_element(shown.begin(), shown.end(), [](const KVXWindow& a, const KVXWindow& b) {
    return a.geometry.width() * a.geometry.height() < b.geometry.width() * b.geometry.height();
  });
  // With --sync xdotool returns once the window is active; keys sent earlier could land in the
  // main window.
  Session().Run({"xdotool", "windowactivate", "--sync", dialog.id});
  // Selects the name already in the field, so that typing replaces it instead of adding to it.
  Input().Key({"ctrl+a"});
  Input().Type(path);
  Input().Key({"Return"});
  return ::testing::AssertionSuccess();
}

// Takes the name without its ending: "plan" is saved as files/plan.kvd in the session's home, and
// the title must then name "plan". A failure is recorded and gives an empty path.
std::filesystem::path KVUserPathTest::SaveDrawingAs(const std::string& name) {
  const std::filesystem::path file = Session().Home() / "files" / (name + ".kvd");
  std::filesystem::create_directories(file.parent_path());
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+shift+s"});
  if (auto answered = AnswerFileDialog(before, file.string()); !answered) {
    ADD_FAILURE() << "Save As: " << answered.message();
    return {};
  }
  if (!WaitUntil([&] { return std::filesystem::exists(file); }) || !Editor().WaitForTitle(name)) {
    ADD_FAILURE() << "nothing saved at " << file << "; the title: " << Editor().MainTitle();
    return {};
  }
  Editor().CloseOtherWindows();
  return file;
}

QImage KVUserPathTest::PictureOfSavedPage(const std::filesystem::path& file) {
  // An empty path comes from a save that has already recorded its failure, so no second one is
  // added.
  if (file.empty()) return {};
  const std::filesystem::path pictures = Session().Folder() / "kvdraw";
  std::filesystem::create_directories(pictures);
  const KVCommandResult drawn =
      RunCommand({KV_KVDRAW_PROGRAM, "--png", pictures.string(), file.string()}, Session().Environment(), std::chrono::seconds(60));
  // Reads the first page only: for plan.kvd the picture is plan-page-1.png.
  const QImage picture(QString::fromStdString((pictures / (file.stem().string() + "-page-1.png")).string()));
  if (drawn.status != 0 || picture.isNull()) ADD_FAILURE() << "kvdraw drew nothing: " << drawn.output;
  return picture;
}

// Leading spaces are dropped, so "  a = 1" is typed as "a = 1", and a blank line becomes a bare
// Return. Return also follows the last line, whether or not the text ends with a line break.
void KVUserPathTest::TypeScriptLines(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos) Input().Type(line.substr(start));
    Input().Key({"Return"});
  }
}
