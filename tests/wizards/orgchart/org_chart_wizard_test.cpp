// The organisation-chart wizard's five pages through the dialog runner: a tab-separated file that
// Python wrote, and a SQLite database through unixODBC, whose answered SELECT pyodbc runs.
#include "wizards/orgchart/org_chart_wizard.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTest>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "database/db_engine.h"
#include "dialogs/base/dialog_ids.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Plays a user through whole runs of the wizard and then inspects the answers it filled in. Each
// test queues one handler per expected page before it calls Run; the runner hands each page to the
// next handler, which finds items by id, clicks and reads. What a handler sees is kept in locals
// of the test and compared after Run. Python writes the source data from outside, and in the
// database test it also runs the finished SELECT, so the query is judged by the rows it returns.
constexpr char kOrgChartPython[] = "/usr/bin/python3";
constexpr char kOrgChartSqliteDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// Runs a Python program with arguments; its standard output, or nothing when it failed.
std::optional<std::string> OrgChartRunPython(const QString& program, const QStringList& arguments) {
  QProcess python;
  // The program goes to Python as one argument, with no shell between, so its quotes need no
  // escaping; the further arguments arrive as sys.argv[1] onwards.
  python.start(kOrgChartPython, QStringList{"-c", program} + arguments);
  // A process that cannot start, or that takes longer than 30 seconds, makes the wait answer
  // false. Python ends with a non-zero code after an uncaught exception, so errors in the script
  // are caught here too, and its error text goes into the test's output.
  if (!python.waitForFinished(30000) || python.exitCode() != 0) {
    ADD_FAILURE() << python.readAllStandardError().toStdString();
    return std::nullopt;
  }
  return python.readAllStandardOutput().toStdString();
}

// The cast gives null for an item of another class, so the id must belong to a drop-down list, as
// the id of the next function must belong to a list box. Callers use the result at once.
QComboBox* OrgChartCombo(const QWidget& page, int32_t id) { return qobject_cast<QComboBox*>(ItemOf(page, id)); }
QListWidget* OrgChartList(const QWidget& page, int32_t id) { return qobject_cast<QListWidget*>(ItemOf(page, id)); }

void OrgChartSelect(const QWidget& page, int32_t id, const QString& text) {
  QListWidget* list = OrgChartList(page, id);
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  // A failed ASSERT returns from this helper alone, and it needs a void function; the calling
  // handler goes on with its next step.
  ASSERT_FALSE(found.isEmpty()) << text.toStdString();
  list->setCurrentItem(found.front());
}

QStringList OrgChartEntries(const QWidget& page, int32_t id) {
  QStringList entries;
  QListWidget* list = OrgChartList(page, id);
  for (int row = 0; row < list->count(); ++row) entries << list->item(row)->text();
  return entries;
}

// The wizard gets the answers by reference, so a test may preset them before Run and read the
// outcome afterwards.
class OrgChartWizardTest : public ::testing::Test {
 protected:
  DialogTestScope scope;
  TempFolder folder;
  KVOrgChartAnswers answers;
};

TEST_F(OrgChartWizardTest, AFileSourceWalksTheFivePages) {
  const std::string path = (folder.path() / "staff.txt").string();
  // An empty line and one of tabs are written ahead of the header, so the wizard has to skip both
  // to find the column names. The path goes in as an argument rather than as part of the script.
  ASSERT_TRUE(OrgChartRunPython("import csv,sys\n"
                                "with open(sys.argv[1], 'w', newline='') as f:\n"
                                "  f.write('\\n\\t\\t\\n')\n"
                                "  w = csv.writer(f, delimiter='\\t', lineterminator='\\n')\n"
                                "  w.writerow(['Name', 'Title', 'Boss', 'Dept', 'Room'])\n"
                                "  w.writerow(['Ann', 'Chief', '', 'Board', '1'])\n",
                                {QString::fromStdString(path)}));
  QString fieldsCaption;
  QStringList columns;
  // Queue just stores the handler; it runs later, inside Run. The locals it captures by reference
  // must therefore live until Run has returned.
  scope.runner.Queue([&](CKVDialogWindow& page) {
    EXPECT_EQ(ItemOf(page, kOrgChartBackId)->isEnabled(), false);
    Click(page, kOrgChartFileId);
    EXPECT_EQ(qobject_cast<QLabel*>(ItemOf(page, kOrgChartHintId))->text().toStdU16String(), kOrgChartFileHint);
    Click(page, kIdOk);  // an empty source stays
    EXPECT_FALSE(page.IsEnded());
    TypeInto(page, kOrgChartSourceEditId, QString::fromStdString(path));
    Click(page, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& page) {  // the fields: no table page for a file
    fieldsCaption = page.windowTitle();
    // The first choices come from role words in the names. "Boss" holds none, so the manager stays
    // empty and has to be picked by hand below.
    EXPECT_EQ(OrgChartCombo(page, kOrgChartNameListId)->currentText(), "Name");
    EXPECT_EQ(OrgChartCombo(page, kOrgChartTitleListId)->currentText(), "Title");
    EXPECT_EQ(OrgChartCombo(page, kOrgChartReportsToListId)->currentText(), "");
    // Entry 0 is the empty choice, which is what lets a role be cleared again by index 0 further
    // down.
    EXPECT_EQ(OrgChartCombo(page, kOrgChartTitleListId)->itemText(0), "");
    Click(page, kIdOk);  // no manager column: stays with the hint
    EXPECT_FALSE(page.IsEnded());
    OrgChartCombo(page, kOrgChartReportsToListId)->setCurrentText("Boss");
    // Name already fills the name role, so this makes the duplicate that the next OK must refuse.
    OrgChartCombo(page, kOrgChartMailListId)->setCurrentText("Name");
    Click(page, kIdOk);  // the same column twice: stays
    EXPECT_FALSE(page.IsEnded());
    EXPECT_EQ(qobject_cast<QLabel*>(ItemOf(page, kOrgChartFieldsHintId))->text().toStdU16String(), kOrgChartSameFields);
    OrgChartCombo(page, kOrgChartMailListId)->setCurrentIndex(0);
    Click(page, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& page) {
    // Read before anything is added, so it shows the fields in the order of the file's header.
    columns = OrgChartEntries(page, kOrgChartColumnsListId);
    // The second Room is refused as a duplicate, which leaves Room, Dept in the custom list.
    for (const char* column : {"Room", "Dept", "Room"}) {
      OrgChartSelect(page, kOrgChartColumnsListId, column);
      Click(page, kOrgChartAddId);
    }
    Click(page, kOrgChartDownId);  // nothing selected: nothing moves
    OrgChartSelect(page, kOrgChartCustomListId, "Dept");
    Click(page, kOrgChartDownId);  // the last: nothing moves
    // Dept is still selected after the refused move, so Up brings it from the second place to the
    // first.
    Click(page, kOrgChartUpId);
    EXPECT_EQ(OrgChartEntries(page, kOrgChartCustomListId), (QStringList{"Dept", "Room"}));
    Click(page, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& page) {
    // The page offers one page or several; this choice is what turns onePage false in the answers.
    Click(page, kOrgChartFewPagesId);
    Click(page, kIdOk);
  });
  CDBOrgChartWizard wizard(answers, nullptr);
  // Run answers 1 when the last page is confirmed; the next test shows 0 for Cancel.
  EXPECT_EQ(wizard.Run(), 1);
  EXPECT_EQ(fieldsCaption.toStdString(), "Organization Chart Wizard - Select Fields");
  EXPECT_EQ(columns, (QStringList{"Name", "Title", "Boss", "Dept", "Room"}));
  EXPECT_FALSE(answers.odbc);
  EXPECT_EQ(answers.source, QString::fromStdString(path).toStdU16String());
  EXPECT_EQ(answers.columns.reportsTo, u"Boss");
  EXPECT_EQ(answers.columns.mail, u"");
  EXPECT_EQ(answers.custom, u"Dept, Room");
  EXPECT_FALSE(answers.onePage);
  // A file has no SELECT, so the query stays empty although all the roles are answered.
  EXPECT_EQ(answers.query, u"");
  // OK was refused three times, yet there are two messages, the second of them for the repeated
  // column.
  ASSERT_EQ(scope.messageHost.messages.size(), 2u);
  EXPECT_EQ(scope.messageHost.messages[1].text, kOrgChartSameFields);
}

TEST_F(OrgChartWizardTest, AFileWithoutColumnsKeepsTheSourcePageAndCancelAnswersNothing) {
  const std::string path = (folder.path() / "missing.txt").string();
  // Preset so that the wizard opens on the file source, and the handler need not click the option
  // first.
  answers.odbc = false;
  scope.runner.Queue([&](CKVDialogWindow& page) {
    TypeInto(page, kOrgChartSourceEditId, QString::fromStdString(path));
    Click(page, kIdOk);
  });
  bool backOnSource = false;
  // The failed read brings the source page up again as a further page for the runner, so it needs
  // a handler of its own. The search by id proves which page came: the fields page would have no
  // source edit.
  scope.runner.Queue([&](CKVDialogWindow& page) {
    backOnSource = FindDialogItem(&page, kOrgChartSourceEditId) != nullptr;
    Click(page, kIdCancel);
  });
  CDBOrgChartWizard wizard(answers, nullptr);
  EXPECT_EQ(wizard.Run(), 0);
  EXPECT_TRUE(backOnSource);
  ASSERT_EQ(scope.messageHost.messages.size(), 1u);
  EXPECT_EQ(scope.messageHost.messages[0].text, kOrgChartNoData);
}

TEST_F(OrgChartWizardTest, AnOdbcSourceAnswersASelectThatPyodbcRuns) {
  // The driver is looked for as a file and pyodbc by a trial import, whose exit code is non-zero
  // when the module is missing. Without either the test is skipped, not failed.
  if (!std::filesystem::exists(kOrgChartSqliteDriver) ||
      QProcess::execute(kOrgChartPython, {"-c", "import pyodbc"}) != 0) {
    GTEST_SKIP() << "libsqliteodbc or python3-pyodbc is not installed";
  }
  // unixODBC and the driver keep caches they never free; kept loaded, the leak checker knows whose
  // they are (and is told to leave them).
  for (const char* library : {"libodbc.so.2", kOrgChartSqliteDriver}) dlopen(library, RTLD_NOW | RTLD_NODELETE);
  const std::filesystem::path ini = folder.path();
  {
    // Each stream is a temporary that is closed at the end of its statement, so the files are
    // complete before unixODBC reads them.
    std::ofstream(ini / "odbcinst.ini") << "[KVOrgSQLite]\nDriver=" << kOrgChartSqliteDriver << "\n";
    std::ofstream(ini / "odbc.ini") << "";
  }
  // ODBCSYSINI names the folder of odbcinst.ini, while ODBCINI names a file. Both must be set
  // before the first connection, and the Python processes inherit them, so the test and pyodbc
  // find the same driver entry whatever the machine has configured.
  setenv("ODBCSYSINI", ini.c_str(), 1);
  setenv("ODBCINI", (ini / "odbc.ini").c_str(), 1);
  const std::string database = (folder.path() / "staff.db").string();
  const QString connect = QString::fromStdString("DRIVER=KVOrgSQLite;DATABASE=" + database);
  // Two column names contain blanks, so the SELECT works only if it quotes them. Autocommit
  // matters: without it pyodbc would roll the rows back when the script ends. Rooms is there so
  // that the table page has a real choice to offer.
  ASSERT_TRUE(OrgChartRunPython(
      "import sys, pyodbc\n"
      "con = pyodbc.connect(sys.argv[1], autocommit=True)\n"
      "con.execute('CREATE TABLE Staff (\"Full Name\" TEXT, Title TEXT, \"Reports To\" TEXT, Mail TEXT, Dept TEXT)')\n"
      "con.execute('CREATE TABLE Rooms (Id INTEGER)')\n"
      "con.execute(\"INSERT INTO Staff VALUES ('Ann', 'Chief', NULL, 'ann@example.org', 'Board')\")\n"
      "con.execute(\"INSERT INTO Staff VALUES ('Bo', 'Clerk', 'Ann', NULL, 'Desk')\")\n",
      {connect}));
  QStringList tables;
  QString selected;
  scope.runner.Queue([&](CKVDialogWindow& page) {
    TypeInto(page, kOrgChartSourceEditId, connect);
    Click(page, kOrgChartSelectId);  // connects: the driver manager's completed text comes back
    // Kept because the driver manager may complete the text; the answers must hold this form, not
    // the one typed.
    selected = EditText(page, kOrgChartSourceEditId);
    Click(page, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& page) {
    tables = OrgChartEntries(page, kOrgChartTableListId);
    Click(page, kIdOk);  // nothing selected: stays
    EXPECT_FALSE(page.IsEnded());
    OrgChartSelect(page, kOrgChartTableListId, "Staff");
    Click(page, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& page) {
    // "Full Name" fits the name, "Reports To" the manager, Title and Mail their own roles.
    EXPECT_EQ(OrgChartCombo(page, kOrgChartNameListId)->currentText(), "Full Name");
    EXPECT_EQ(OrgChartCombo(page, kOrgChartReportsToListId)->currentText(), "Reports To");
    EXPECT_EQ(OrgChartCombo(page, kOrgChartMailListId)->currentText(), "Mail");
    Click(page, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& page) {
    // "Full Name" already fills the name role. It stays in the custom answer but must not appear
    // twice in the SELECT.
    for (const char* column : {"Dept", "Full Name"}) {
      OrgChartSelect(page, kOrgChartColumnsListId, column);
      Click(page, kOrgChartAddId);
    }
    Click(page, kIdOk);
  });
  // Confirmed untouched, which shows that one page is the preset answer.
  scope.runner.Queue([&](CKVDialogWindow& page) { Click(page, kIdOk); });
  CDBOrgChartWizard wizard(answers, nullptr);
  EXPECT_EQ(wizard.Run(), 1);
  tables.sort();  // in the catalog's order
  EXPECT_EQ(tables, (QStringList{"Rooms", "Staff"}));
  // The completed text may differ from the typed one in form, so just the database path is looked
  // for.
  EXPECT_TRUE(selected.contains(QString::fromStdString(database))) << selected.toStdString();
  EXPECT_EQ(answers.source, selected.toStdU16String());
  EXPECT_TRUE(answers.odbc);
  EXPECT_TRUE(answers.onePage);
  EXPECT_EQ(answers.table, u"Staff");
  EXPECT_EQ(answers.custom, u"Dept, Full Name");
  EXPECT_EQ(answers.query,
            u"SELECT \"Reports To\", \"Full Name\", \"Title\", \"Mail\", \"Dept\" FROM \"Staff\"");
  // After Run the wizard's engine holds no open workspace any more, although the wizard object
  // still lives.
  EXPECT_EQ(wizard.Source().Engine().Workspaces().Count(), 0);
  // A fresh connection runs the answered text as it stands. str turns NULL into None, so Ann, who
  // has no manager, begins her row with None, and Bo's row begins with Ann.
  const std::optional<std::string> rows =
      OrgChartRunPython("import sys, pyodbc\n"
                        "con = pyodbc.connect(sys.argv[1])\n"
                        "for row in con.execute(sys.argv[2]): print('|'.join(str(v) for v in row))\n",
                        {connect, QString::fromStdU16String(answers.query)});
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, "None|Ann|Chief|ann@example.org|Board\nAnn|Bo|Clerk|None|Desk\n");
}

}  // namespace
