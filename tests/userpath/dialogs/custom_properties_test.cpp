// Custom properties as a user gives a router its "IP address": a rectangle drawn and selected,
// Format > Custom Properties..., Yes to defining properties, the label typed in the define
// dialog and the value in the values dialog. The next time the values come up at once, the saved
// drawing holds both texts, and one Undo takes the property back.
#include <fstream>
#include <iterator>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class CustomPropertiesUserTest : public KVUserPathTest {
 protected:
  // The window that opened since `before`, by its title; a failure when none did.
  static ::testing::AssertionResult WaitForWindow(const std::vector<KVXWindow>& before, const std::string& title,
                                                  KVXWindow& found) {
    const bool opened = WaitUntil([&] {
      for (const KVXWindow& window : NewWindows(before, Editor().OtherWindows())) {
        if (title.empty() || window.name == title) {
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
                                         << KeepPicture(Screen(), "custom-properties-missing");
  }

  static bool AllClosedSince(const std::vector<KVXWindow>& before) {
    return WaitUntil([&] { return NewWindows(before, Editor().OtherWindows()).empty(); });
  }

  // Format > Custom Properties..., by its underlined letters.
  static std::string ChooseCustomProperties() { return Menus().ChooseByKeyboard({'r', {{-1, 'c'}}}); }
};

// The text in the file as UTF-8 or as UTF-16 (either way the binary format may keep it).
bool FileHolds(const std::filesystem::path& file, const std::string& text) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string wide;
  for (char c : text) {
    wide += c;
    wide += '\0';
  }
  return bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos;
}

TEST_F(CustomPropertiesUserTest, ARouterGetsAnIpAddressPropertyThroughTheTwoDialogs) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 12));
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 11) + QPoint(5, 5);
  const QRect router(grid.At(2, 2), grid.At(5, 4));
  DrawWithTool("ctrl+7", router.topLeft(), router.bottomRight(), empty);
  Input().Click(router.center());

  std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_EQ(ChooseCustomProperties(), "");
  KVXWindow question;
  ASSERT_TRUE(WaitForWindow(before, kProgramTitle, question)) << "no question for a shape without properties";
  KeepPicture(Screen(), "custom-properties-question");
  Input().Key({"Return"});  // Yes

  KVXWindow define;
  ASSERT_TRUE(WaitForWindow(before, "Define Custom Properties", define));
  KeepPicture(Screen(), "custom-properties-define");
  // The label field has the focus and the new property's label.
  Input().Key({"ctrl+a"});
  ASSERT_TRUE(Input().Type("IP address"));
  Input().Key({"Return"});

  KVXWindow values;
  ASSERT_TRUE(WaitForWindow(before, "Custom Properties", values));
  KeepPicture(Screen(), "custom-properties-values");
  ASSERT_TRUE(Input().Type("10.0.0.1"));
  // OK stands in the lower right corner, left of Cancel (the reported place lies about 22 pixels
  // below the drawn one under this window manager).
  Input().Click(QPoint(values.geometry.right() - 150, values.geometry.bottom() - 48));
  ASSERT_TRUE(AllClosedSince(before)) << values.geometry.x() << "," << values.geometry.y() << " "
                                      << values.geometry.width() << "x" << values.geometry.height() << " "
                                      << KeepPicture(Screen(), "custom-properties-left-open");

  // Now that it has a property the values come up at once.
  ASSERT_EQ(ChooseCustomProperties(), "");
  ASSERT_TRUE(WaitForWindow(before, "", values));
  EXPECT_EQ(values.name, "Custom Properties") << KeepPicture(Screen(), "custom-properties-again");
  Input().Key({"Escape"});
  ASSERT_TRUE(AllClosedSince(before));

  const std::filesystem::path saved = SaveDrawingAs("router-properties");
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(FileHolds(saved, "IP address"));
  EXPECT_TRUE(FileHolds(saved, "10.0.0.1"));

  // One Undo takes the definition and the value back: the question comes again.
  before = Editor().OtherWindows();
  Input().Key({"ctrl+z"});
  ASSERT_EQ(ChooseCustomProperties(), "");
  ASSERT_TRUE(WaitForWindow(before, "", question));
  EXPECT_EQ(question.name, kProgramTitle) << "the question's box " << KeepPicture(Screen(), "custom-properties-after-undo");
  Input().Key({"Escape"});
  EXPECT_TRUE(AllClosedSince(before));
}

}  // namespace
