// A library as a user reaches it today: the shipped network library named on the command line
// opens without a word, File > Library > Properties renames it, and Save as writes it under a new
// name as a native library that holds the new title and the shipped masters.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/userpath/harness/user_fixture.h"

#ifdef KV_BUILT_LIBRARIES_DIR
namespace {

class LibraryFilesTest : public KVUserPathTest {};

// The text as the file stores it: UTF-16, low byte first.
std::string StoredText(const std::string& text) {
  std::string bytes;
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

std::string StoredBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const KVXWindow& LargestNewWindow(const std::vector<KVXWindow>& windows) {
  return *std::max_element(windows.begin(), windows.end(), [](const KVXWindow& a, const KVXWindow& b) {
    return a.geometry.width() * a.geometry.height() < b.geometry.width() * b.geometry.height();
  });
}

TEST_F(LibraryFilesTest, TheShippedLibraryOpensIsRenamedAndSavedUnderANewName) {
  const std::filesystem::path shipped = CopyShippedLibrary("network.kvl");
  ASSERT_EQ(Editor().Start({shipped.string()}), "");
  // No box: the library opened (there is no bar to show it in yet).
  const std::vector<KVXWindow> others = Editor().OtherWindows();
  EXPECT_TRUE(others.empty()) << others.front().name;

  // File > Library > Properties...
  std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByKeyboard({'f', {{14, 'l'}, {6, 'p'}}}), "");
  std::vector<KVXWindow> shown;
  ASSERT_TRUE(WaitUntil([&] { return !(shown = NewWindows(before, Editor().OtherWindows())).empty(); }))
      << "Properties opened no dialog; the log: " << Editor().LogSinceStart();
  EXPECT_EQ(LargestNewWindow(shown).name, "Library Properties");
  Session().Run({"xdotool", "windowactivate", "--sync", LargestNewWindow(shown).id});
  // The title is the first field: typed over, and OK.
  Input().Key({"ctrl+a"});
  Input().Type("Office network");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return Editor().OtherWindows().empty(); })) << "the dialog stayed open";

  // File > Library > Save as... under a new name.
  const std::filesystem::path saved = shipped.parent_path() / "office.kvl";
  before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByKeyboard({'f', {{14, 'l'}, {5, 'a'}}}), "");
  ASSERT_TRUE(WaitUntil([&] { return !(shown = NewWindows(before, Editor().OtherWindows())).empty(); }))
      << "Save as opened no dialog";
  Session().Run({"xdotool", "windowactivate", "--sync", LargestNewWindow(shown).id});
  Input().Key({"ctrl+a"});
  Input().Type(saved.string());
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved) && std::filesystem::file_size(saved) > 0; }))
      << "nothing saved at " << saved;
  Editor().CloseOtherWindows();

  const std::string bytes = StoredBytes(saved);
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(bytes.substr(12, 8), "KALVENTL");
  EXPECT_NE(bytes.find(StoredText("Office network")), std::string::npos) << "the new title is not in the file";
  for (const char* master : {"Router", "Switch", "Firewall", "Wireless link"}) {
    EXPECT_NE(bytes.find(StoredText(master)), std::string::npos) << master;
  }
  // The shipped file is left as it was.
  EXPECT_EQ(StoredBytes(shipped), StoredBytes(KV_BUILT_LIBRARIES_DIR "/network.kvl"));
  EXPECT_EQ(Editor().LogSinceStart().find("not available yet"), std::string::npos) << Editor().LogSinceStart();
}

}  // namespace
#endif
