// Allowing documents' scripts to run by themselves, as a user does: Ctrl+; opens Preferences,
// the Advanced tab, "Allow to run Kalvenstrom Basic scripts automatically" ticked, OK; the
// settings file then says so, the box is ticked when the sheet is opened again, and unticking it
// with OK writes it off again.
#include <chrono>
#include <fstream>
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kAutorunSheetTitle[] = "Preferences";

// Places on the sheet from the corner its window reports, with the suite's pinned fonts.
const QPoint kAdvancedTab(407, 4);
const QPoint kAutoRunBox(39, 66);

class PreferencesAutorunTest : public KVUserPathTest {
 protected:
  // The stored flag from the settings file: "1", "0", or empty when not written.
  static std::string StoredAutorun() {
    std::ifstream in(Session().Home() / "config" / "Kalvenstrom Wirelattice" / "settings.reg");
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] == '[') inSection = line.ends_with("\\AppPrefsAdvanced]");
      const std::string name = "\"EnableAutorun\"=dword:";
      if (inSection && line.starts_with(name)) return line.substr(name.size()) == "00000000" ? "0" : "1";
    }
    return "";
  }
  // Opens the sheet with its key and goes to the Advanced tab; the sheet's corner.
  static ::testing::AssertionResult OpenAdvancedPage(QPoint& corner) {
    Input().Key({"ctrl+semicolon"});
    if (!WaitUntil([] { return !WindowNamed(kAutorunSheetTitle).id.empty(); }, std::chrono::seconds(10))) {
      return ::testing::AssertionFailure() << "no Preferences sheet " << KeepPicture(Screen(), "preferences-none");
    }
    Pause(400);
    corner = WindowNamed(kAutorunSheetTitle).geometry.topLeft();
    Input().Click(corner + kAdvancedTab);
    Pause(300);
    return ::testing::AssertionSuccess();
  }
  static ::testing::AssertionResult ConfirmSheet(const std::string& tag) {
    const QImage before = Screen();
    Input().Key({"Return"});
    if (WaitUntil([] { return WindowNamed(kAutorunSheetTitle).id.empty(); }, std::chrono::seconds(5))) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the sheet stayed open " << KeepPicture(before, tag);
  }
};

TEST_F(PreferencesAutorunTest, AutomaticScriptRunsTurnedOnAndOffAreStored) {
  ASSERT_TRUE(FreshDocument());
  QPoint corner;
  ASSERT_TRUE(OpenAdvancedPage(corner));
  const QImage unticked = Screen();
  Input().Click(corner + kAutoRunBox);
  Pause(200);
  const QImage ticked = Screen();
  ASSERT_TRUE(ConfirmSheet("preferences-ticked"));
  EXPECT_TRUE(WaitUntil([] { return StoredAutorun() == "1"; }, std::chrono::seconds(5)))
      << "stored: \"" << StoredAutorun() << "\" " << KeepPicture(ticked, "preferences-ticked");

  // Opened again, the page shows the box as it was left.
  ASSERT_TRUE(OpenAdvancedPage(corner));
  const QImage again = Screen();
  const QRect box(corner + kAutoRunBox - QPoint(6, 6), QSize(12, 12));
  EXPECT_GT(ChangedCount(unticked, again, box), 0) << "the box is not ticked " << KeepPicture(again, "preferences-reopened")
                                                   << " " << KeepPicture(unticked, "preferences-unticked");
  Input().Click(corner + kAutoRunBox);
  Pause(200);
  ASSERT_TRUE(ConfirmSheet("preferences-unticked"));
  EXPECT_TRUE(WaitUntil([] { return StoredAutorun() == "0"; }, std::chrono::seconds(5)))
      << "stored: \"" << StoredAutorun() << "\"";
}

}  // namespace
