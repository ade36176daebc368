// Edit > Preferences as a user works it: Ctrl+; opens the sheet on its Default page; a snap
// sensitivity that is no number is refused and the sheet stays open; the one typed instead is in
// the settings file once OK has closed the sheet.
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kPreferencesTitle[] = "Preferences";

// Places on the sheet's Default page from the corner its window reports, with the suite's
// pinned fonts.
const QPoint kDefaultSettingsRadio(28, 101);
const QPoint kSnapSensitivityField(211, 190);
const QPoint kPrefsSheetOkButton(324, 421);

class PreferencesUserTest : public KVUserPathTest {
 protected:
  static std::string SettingsFileText() {
    std::ifstream in(Session().Home() / "config" / "Kalvenstrom Wirelattice" / "settings.reg", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static void TypeIntoField(QPoint field, const std::string& text) {
    Input().Click(field);
    Pause(150);
    Input().Key({"ctrl+a"});
    Input().Type(text);
    Pause(150);
  }
};

TEST_F(PreferencesUserTest, ARefusedSnapSensitivityKeepsTheSheetAndTheOneTypedInsteadIsStored) {
  ASSERT_TRUE(FreshDocument());
  Input().Key({"ctrl+semicolon"});
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kPreferencesTitle).id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "preferences-none");
  Pause(400);
  const QPoint corner = WindowNamed(kPreferencesTitle).geometry.topLeft();
  Input().Click(corner + kDefaultSettingsRadio);
  Pause(200);
  TypeIntoField(corner + kSnapSensitivityField, "abc");
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Click(corner + kPrefsSheetOkButton);
  Pause(800);
  // A message the refusal brought up is answered as the user would.
  for (const KVXWindow& message : NewWindows(before, Editor().OtherWindows())) {
    Session().Run({"xdotool", "windowactivate", "--sync", message.id});
    Input().Key({"Return"});
    Pause(300);
  }
  EXPECT_FALSE(WindowNamed(kPreferencesTitle).id.empty()) << KeepPicture(Screen(), "preferences-refused");
  Pause(300);

  TypeIntoField(corner + kSnapSensitivityField, "25");
  Input().Click(corner + kPrefsSheetOkButton);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kPreferencesTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "preferences-still-open");
  EXPECT_TRUE(WaitUntil([] { return SettingsFileText().find("\"SnapSens\"=dword:00000019") != std::string::npos; },
                        std::chrono::seconds(5)))
      << SettingsFileText();
}

}  // namespace
