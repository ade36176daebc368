// A user writing a script looks into a menu with the mouse, closes it with Escape and types on:
// the keys still reach the script, which then runs.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr const char* kMenuEscapeMessageTitle = "Typed On";

class ScriptMenuEscapeUserTest : public KVUserPathTest {
 protected:
  // The pop-up that opened since `before`; no id when none did within a few seconds.
  static KVXWindow MenuEscapeNewMenu(const std::vector<KVXWindow>& before) {
    KVXWindow opened;
    WaitUntil(
        [&] {
          for (const KVXWindow& menu : Menus().OpenMenus()) {
            bool known = false;
            for (const KVXWindow& old : before) known = known || old.id == menu.id;
            if (!known) opened = menu;
          }
          return !opened.id.empty();
        },
        std::chrono::seconds(5));
    return opened;
  }
};

TEST_F(ScriptMenuEscapeUserTest, TypingGoesOnInTheScriptAfterAMenuClosedWithEscape) {
  ASSERT_TRUE(FreshDocument());
  // Tools > Kalvenstrom Basic > Document Script > Edit...
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "escape-editor");
  Input().Type("x = MsgBox(\"on\", 0, \"Typed");

  // Where the File title is: its menu opens right under it.
  std::vector<KVXWindow> before = Menus().OpenMenus();
  Input().Key({"alt+f"});
  const KVXWindow byKeys = MenuEscapeNewMenu(before);
  ASSERT_FALSE(byKeys.id.empty()) << KeepPicture(Screen(), "escape-alt-f");
  Menus().CloseMenus();
  // Clicked open, closed with Escape.
  before = Menus().OpenMenus();
  Input().Click(QPoint(byKeys.geometry.left() + 12, byKeys.geometry.top() - 10));
  ASSERT_FALSE(MenuEscapeNewMenu(before).id.empty()) << KeepPicture(Screen(), "escape-click");
  Input().Key({"Escape"});
  ASSERT_TRUE(WaitUntil([] { return Menus().OpenMenus().empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "escape-closed");

  Input().Type(" On\")");
  Input().Key({"F5"});
  EXPECT_TRUE(WaitUntil([] { return !WindowNamed(kMenuEscapeMessageTitle).id.empty(); }, std::chrono::seconds(10)))
      << "the script did not run whole " << KeepPicture(Screen(), "escape-run");
  KeepPicture(Screen(), "script_menu_escape");
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([] { return WindowNamed(kMenuEscapeMessageTitle).id.empty(); }, std::chrono::seconds(5)));
}

}  // namespace
