#include <QKeyEvent>
#include <QTest>

#include "app/startdlg/start_dialog.h"
#include "tests/app/startdlg/start_host_fixture.h"

namespace {

using StartScreenTest = StartDialogTest;

TEST_F(StartScreenTest, EachChoiceOfTheStartDialogDoesItsJob) {
  const std::string folder = "/opt/kv/Libraries";
  const std::string recent = "/home/user/office.kvd";
  struct Row {
    const char* how;
    std::function<void(CKVStartDialog&)> act;
    std::vector<std::string> calls;
  };
  const auto click = [](const char* text) {
    return [text](CKVStartDialog& dialog) { ButtonNamed(dialog, text)->click(); };
  };
  const std::vector<Row> rows = {
      {"New Blank Drawing", click("New Blank Drawing"), {"File New"}},
      {"Basic Network", click("Basic Network"), {"open " + folder + "/Computers and Network/Basic Network.kvt"}},
      {"Rack Diagram", click("Rack Diagram"), {"open " + folder + "/Computers and Network/Rack Diagram.kvt"}},
      // The gallery's own answer below presses Blank Document.
      {"Template Gallery...", click("Template Gallery..."), {"File New"}},
      {"Open a File...", click("Open a File..."), {"File Open"}},
      {"a recent file, activated",
       [](CKVStartDialog& dialog) {
         QListWidget& list = dialog.RecentFiles();
         ASSERT_EQ(list.count(), 1);
         EXPECT_EQ(list.item(0)->text(), "office.kvd");
         list.setCurrentRow(0);
         QTest::keyClick(&list, Qt::Key_Return);
       },
       {"open " + recent}},
      {"a recent file, by Open Recent",
       [](CKVStartDialog& dialog) {
         dialog.RecentFiles().setCurrentRow(0);
         ButtonNamed(dialog, "Open Recent")->click();
       },
       {"open " + recent}},
      {"Close", click("Close"), {}},
      {"Escape", [](CKVStartDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, {}},
  };
  for (const Row& row : rows) {
    CKVSAnsweringModalRunner runner;
    CKVSModalRunnerScope scope(runner);
    KVRecordingStartHost host;
    host.folder = std::filesystem::path(folder).u16string();
    host.recent = {std::filesystem::path(recent).u16string()};
    runner.Queue([&](QDialog& dialog) { row.act(static_cast<CKVStartDialog&>(dialog)); });
    runner.Queue([&](QDialog& dialog) { ButtonNamed(dialog, "Blank Document")->click(); });
    RunStartDialog(host);
    EXPECT_EQ(host.calls, row.calls) << row.how;
  }
}

TEST_F(StartScreenTest, ItsTemplateButtonsNameTemplatesTheBuildShips) {
  for (const KVStartButton& button : StartDialogButtons()) {
    if (button.action != KVStartAction::Template) continue;
    EXPECT_TRUE(std::filesystem::is_regular_file(ShippedTemplatesFolder() / std::filesystem::path(button.path)))
        << std::filesystem::path(button.path);
  }
}

}  // namespace
