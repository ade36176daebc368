// A drawing's script reaches a database: the shipped example typed into the document script's
// editor runs with F5, makes its table in an in-memory SQLite database through the ODBC driver
// manager, prints the catalog, fills the table through a record set and prints its rows to the
// output bar; a script with an empty connect text asks for the data source, and Cancel gives the
// script Nothing, so it ends cleanly.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/screen_text.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class DatabaseScriptUserTest : public KVUserPathTest {
 protected:
  // Build > KV Basic Output Window: where the bar came up.
  QRect DbShowOutputBar() {
    const QImage before = Screen();
    if (const std::string error = Menus().ChooseByKeyboard({'b', {{2, 0}}}); !error.empty()) {
      ADD_FAILURE() << error;
      return {};
    }
    QRect bar;
    WaitUntil([&] {
      bar = ChangedBox(before, Screen(), Editor().MainWindow().geometry, 25);
      return bar.height() > 40;
    });
    EXPECT_GT(bar.height(), 40) << "no output bar came up " << KeepPicture(Screen(), "database-no-bar");
    return bar;
  }
  // The output line before the last ("Done."), copied with the list's pop-up Copy.
  std::string DbCopyLastOutputLine(const QRect& bar, const std::string& tag) {
    const std::vector<QRect> panes = FindStatusPanes(Screen(), Editor().MainWindow().geometry);
    const int listFoot = panes.empty() ? bar.bottom() : panes.front().top() - 6;
    Input().Click(QPoint(bar.left() + bar.width() / 4, listFoot - 20));
    Pause(200);
    Input().Key({"End"});
    Input().Key({"Up"});
    Pause(200);
    KeepPicture(Screen(), tag + "-selected");
    Input().Key({"Menu"});
    Pause(400);
    Input().Key({"c"});
    Pause(400);
    const KVCommandResult clipboard =
        RunCommand({KV_CLIPBOARD_PROGRAM}, Session().Environment(), std::chrono::seconds(20));
    EXPECT_EQ(clipboard.status, 0) << "the clipboard could not be read";
    return clipboard.output;
  }
};

TEST_F(DatabaseScriptUserTest, TheExampleMakesItsTableAndACancelledDataSourceEndsCleanly) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 4));
  std::ifstream example(std::string(KV_EXAMPLES_DIR) + "/database.kvb");
  std::stringstream text;
  text << example.rdbuf();
  ASSERT_FALSE(text.str().empty());

  // Tools > Kalvenstrom Basic > Document Script > Edit...
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "database-no-editor");
  Pause(300);
  TypeScriptLines(text.str());
  KeepPicture(Screen(), "database-typed");
  const QRect bar = DbShowOutputBar();
  ASSERT_FALSE(bar.isNull());
  Input().Key({"F5"});
  Pause(2000);
  KeepPicture(Screen(), "database_output_bar");
  EXPECT_EQ(DbCopyLastOutputLine(bar, "database-example"), "  Washer weighs 4.5, 30 in stock");

  // The same editor, a script with an empty connect text: the data-source question comes up.
  const QRect window = Editor().MainWindow().geometry;
  Input().Click(QPoint(window.left() + window.width() / 4, window.top() + window.height() / 2));
  Pause(200);
  Input().Key({"ctrl+a"});
  Pause(200);
  Input().Key({"Delete"});
  Pause(300);
  Input().Key({"Return"});
  TypeScriptLines(
      "Dim e As New DBENGINE\nDim w As WORKSPACE\nSet w = e.CREATEWORKSPACE(\"w\", \"\", \"\")\n"
      "Dim c As CONNECTION\nSet c = w.OPENCONNECTION(\"c\", False, False, \"\")\nIf c Is Nothing Then\n"
      "Print \"No data source chosen\"\nEnd If\n");
  Input().Key({"F5"});
  KVXWindow question;
  ASSERT_TRUE(WaitUntil([&] { return !(question = WindowNamed("Select Data Source")).id.empty(); }))
      << KeepPicture(Screen(), "database-no-question");
  KeepPicture(Screen(), "database-question");
  Session().Run({"xdotool", "windowactivate", "--sync", question.id});
  Input().Key({"Escape"});
  ASSERT_TRUE(WaitUntil([] { return WindowNamed("Select Data Source").id.empty(); }))
      << KeepPicture(Screen(), "database-question-stays");
  Pause(1000);
  EXPECT_EQ(DbCopyLastOutputLine(bar, "database-cancel"), "No data source chosen");
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace
