// A user whose script runs without end stops it from the editor: a key typed while it runs asks
// whether to stop it; No leaves it running (the next key asks again), Yes stops it, and from
// then on typing asks nothing.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr const char* kStopGateBoxTitle = "Kalvenstrom Wirelattice";

class ScriptStopGateUserTest : public KVUserPathTest {
 protected:
  bool StopGateBoxShown(std::chrono::milliseconds within) {
    return WaitUntil([] { return !WindowNamed(kStopGateBoxTitle).id.empty(); }, within);
  }
  bool StopGateBoxGone() {
    return WaitUntil([] { return WindowNamed(kStopGateBoxTitle).id.empty(); }, std::chrono::seconds(5));
  }
};

TEST_F(ScriptStopGateUserTest, TypingDuringARunAsksToStopItAndYesStopsIt) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 4));
  // Tools > Kalvenstrom Basic > Document Script > Edit...
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "stop-open");
  Input().Type("Do");
  Input().Key({"Return"});
  Input().Type("Loop");
  Input().Key({"F5"});
  Pause(500);
  ASSERT_FALSE(StopGateBoxShown(std::chrono::milliseconds(300))) << KeepPicture(Screen(), "stop-run");

  // No: the script goes on, so the next key asks again.
  Input().Type("x");
  ASSERT_TRUE(StopGateBoxShown(std::chrono::seconds(5))) << "no question while running "
                                                         << KeepPicture(Screen(), "stop-asked");
  KeepPicture(Screen(), "script_editor_stop_question");
  Pause(300);
  Input().Key({"Escape"});
  ASSERT_TRUE(StopGateBoxGone());
  Pause(300);
  Input().Type("x");
  ASSERT_TRUE(StopGateBoxShown(std::chrono::seconds(5))) << "No stopped the script "
                                                         << KeepPicture(Screen(), "stop-asked-again");
  // Yes stops it: typing asks nothing more.
  Pause(300);
  Input().Key({"Return"});
  ASSERT_TRUE(StopGateBoxGone());
  Pause(300);
  Input().Type("y");
  EXPECT_FALSE(StopGateBoxShown(std::chrono::seconds(2))) << "still running " << KeepPicture(Screen(), "stop-after");
}

}  // namespace
