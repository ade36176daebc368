// The steps every export scenario shares: an example drawing opened from the user's files, an
// export command chosen from the menus, and the file named in its dialog.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

// Opens a copy, so whatever the test saves leaves the example itself untouched. Failures are
// recorded without ending the test and give an empty path, so the caller must check the result
// before going on.
std::filesystem::path KVUserPathTest::OpenExampleCopy(const std::string& name, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / name;
  std::filesystem::copy_file(std::filesystem::path(KV_EXAMPLES_DIR) / name, drawing,
                             std::filesystem::copy_options::overwrite_existing);
  if (!EnsureEditor()) {
    ADD_FAILURE() << "the editor did not start";
    return {};
  }
  // Taken before the key press: AnswerFileDialog recognises the dialog as a window that is not in
  // this list.
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  if (auto answered = AnswerFileDialog(before, drawing.string()); !answered) {
    ADD_FAILURE() << "Open: " << answered.message();
    return {};
  }
  if (!Editor().WaitForTitle(drawing.stem().string())) {
    ADD_FAILURE() << "the title does not name " << drawing << ": " << Editor().MainTitle();
    return {};
  }
  Editor().CloseOtherWindows();
  // The title changes before the drawing's window is drawn: the user sees the page first.
  if (!WaitUntil([] { return !FindPage(Screen()).isNull(); })) {
    ADD_FAILURE() << "no page of " << drawing << " on the screen: " << KeepPicture(Screen(), "example-no-page");
    return {};
  }
  return drawing;
}

// Returns the windows the command opened, with the dialog still unanswered. An empty list means a
// failure that is already recorded.
std::vector<KVXWindow> KVUserPathTest::ChooseExport(const KVMenuPath& command, const std::string& tag) {
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  if (const std::string failed = Menus().ChooseByMouse(command); !failed.empty()) {
    ADD_FAILURE() << "the export command: " << failed;
    return {};
  }
  std::vector<KVXWindow> shown;
  // The condition also fills shown, so the list returned is the one from the look that succeeded.
  if (!WaitUntil([&] { return !(shown = NewWindows(before, Editor().OtherWindows())).empty(); })) {
    ADD_FAILURE() << "the export command opened no dialog: " << KeepPicture(Screen(), tag + "-no-dialog");
    return {};
  }
  KeepPicture(Screen(), tag + "-dialog");
  return shown;
}

::testing::AssertionResult KVUserPathTest::ExportThroughDialog(
    const KVMenuPath& command, const std::filesystem::path& file,
    const std::function<bool(const std::filesystem::path&)>& written, const std::string& tag) {
  // An older file at this path could satisfy written before the export has run.
  std::filesystem::remove(file);
  // ChooseExport keeps its own list to itself, so another is taken here before the command. Taken
  // afterwards, it would hold the dialog, and AnswerFileDialog would wait for a new window in
  // vain.
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  if (ChooseExport(command, tag).empty()) return ::testing::AssertionFailure() << "no export dialog";
  if (auto answered = AnswerFileDialog(before, file.string()); !answered) return answered;
  // The caller's check decides when the file is complete; its mere existence may only mean that
  // writing has begun.
  if (!WaitUntil([&] { return written(file); }, std::chrono::seconds(30))) {
    return ::testing::AssertionFailure() << "nothing written whole at " << file << ": "
                                         << KeepPicture(Screen(), tag + "-none");
  }
  // A written file is not enough for success: a window that stays open, such as an error message,
  // fails the step.
  if (!WaitUntil([] { return Editor().OtherWindows().empty(); })) {
    return ::testing::AssertionFailure() << "a message after the export: " << KeepPicture(Screen(), tag + "-message");
  }
  return ::testing::AssertionSuccess();
}
