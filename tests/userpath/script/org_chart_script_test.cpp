// The shipped organisation-chart example typed into the document script's editor and run with
// F5: the wizard's pages come up one after the other in the editor, driven by the keyboard, for a
// tab-separated file the user chose; Finish ends the script's wait, and the script's questions after
// the run get the answers the pages took.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class OrgChartScriptUserTest : public KVUserPathTest {
 protected:
  // Waits for the wizard page of this title and makes it the active window.
  static ::testing::AssertionResult OrgChartPage(const std::string& title) {
    KVXWindow page;
    if (!WaitUntil([&] { return !(page = WindowNamed("Organization Chart Wizard - " + title)).id.empty(); })) {
      return ::testing::AssertionFailure() << "no page " << title << " " << KeepPicture(Screen(), "org-chart-no-page");
    }
    Session().Run({"xdotool", "windowactivate", "--sync", page.id});
    Pause(300);
    return ::testing::AssertionSuccess();
  }
};

TEST_F(OrgChartScriptUserTest, TheExampleWalksTheWizardForAFile) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 4));
  std::ifstream example(std::string(KV_EXAMPLES_DIR) + "/org_chart.kvb");
  std::stringstream text;
  text << example.rdbuf();
  ASSERT_FALSE(text.str().empty());
  const std::string staff = (Session().Home() / "org-chart-staff.txt").string();
  std::ofstream(staff) << "Name\tTitle\tBoss\tDept\nAnn\tChief\t\tBoard\n";
  // What the script asks once the wizard is done, written where the test reads it, before the
  // example lets the library go.
  const std::filesystem::path answers = Session().Home() / "org-chart-answers.txt";
  std::filesystem::remove(answers);
  std::string script = text.str();
  const std::string asked = "Open \"" + answers.string() +
                            "\" For Output As #1\nPrint #1, DBGetSource(); \"|\"; DBGetOrderField(); \"|\"; "
                            "DBGetMultiPageSupport()\nClose #1\n";
  const size_t release = script.rfind("FreeLibrary(");
  script.insert(release == std::string::npos ? script.size() : release, asked);

  // Tools > Kalvenstrom Basic > Document Script > Edit...
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "org-chart-no-editor");
  Pause(300);
  TypeScriptLines(script);
  Input().Key({"F5"});

  // The source: the path typed into the edit, which has the focus; File source chosen.
  ASSERT_TRUE(OrgChartPage("Select Source"));
  Input().Type(staff);
  Input().Key({"Tab"});
  Input().Key({"Tab"});
  Input().Key({"Down"});
  KeepPicture(Screen(), "org-chart-source");
  Input().Key({"Return"});
  // The fields: Name and Title chosen for the user; the manager is the Boss column.
  ASSERT_TRUE(OrgChartPage("Select Fields"));
  Input().Key({"Tab"});
  Input().Key({"Tab"});
  Input().Type("B");
  KeepPicture(Screen(), "org-chart-fields");
  Input().Key({"Return"});
  ASSERT_TRUE(OrgChartPage("Custom Fields"));
  Input().Key({"Return"});
  ASSERT_TRUE(OrgChartPage("Pages"));
  // "Build chart on a few pages", below the one-page choice that has the focus.
  Input().Key({"Down"});
  KeepPicture(Screen(), "org-chart-pages");
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([] { return WindowNamed("Organization Chart Wizard - Pages").id.empty(); }))
      << KeepPicture(Screen(), "org-chart-stays");
  Pause(1000);
  KeepPicture(Screen(), "org-chart-done");
  std::string answered;
  EXPECT_TRUE(WaitUntil([&] {
    std::ifstream in(answers);
    std::getline(in, answered);
    return !answered.empty();
  })) << KeepPicture(Screen(), "org-chart-no-answers");
  EXPECT_EQ(answered, staff + "|Boss|1");
  EXPECT_EQ(Editor().SanitizerReport(), "");
  std::filesystem::remove(staff);
}

}  // namespace
