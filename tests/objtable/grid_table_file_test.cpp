// Save Table: every grid goes into the text, hidden and collapsed ones too, in the ANSI code page
// with CR LF breaks; a read-only file is reported once and the command ends there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "objtable/grid_table_file.h"
#include "shell/files/export_file_dialog.h"
#include "shell/message_box.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/objtable/table_cells_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Answers message boxes for the export tests without a user: each request's text is kept as UTF-8
// in order of arrival and the answer is Yes at once. The fixture installs it in SetUp and takes it
// out in TearDown, and a test clears `asked` before a step whose messages it counts.
class TableFileMessages : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    asked.push_back(QString::fromStdU16String(request.text).toStdString());
    flags.push_back(request.flags);
    return kvplatform::kAnswerYes;
  }
  std::vector<std::string> asked;
  std::vector<int> flags;
};

// Binary mode keeps CR LF as it stands on disk, so line breaks can be compared byte for byte. A
// file that can't be opened gives an empty string.
std::string TableFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class TableFileTest : public TableCellsTest {
 protected:
  // The Qt application comes first because a widget can't be made without one; the base then
  // builds the rectangle and its grids.
  void SetUp() override {
    EnsureAppQtApplication();
    TableCellsTest::SetUp();
    SetMessageBoxFactory(&messages);
  }
  // The factory is a member of this fixture, so its pointer has to be dropped before the fixture
  // is destroyed.
  void TearDown() override {
    SetMessageBoxFactory(nullptr);
    ResetDialogContext();
  }
  std::filesystem::path Path(const char* name) const { return folder.path() / name; }

  // Types the name into the open export dialog and presses Save, as a user does.
  static void SaveAs(CKVDialogWindow& shown, const std::filesystem::path& path) {
    // The cast is unchecked, so this helper may only be queued for a command that opens the export
    // dialog.
    auto& dialog = static_cast<CExportFileDialog&>(shown);
    QLineEdit* box = dialog.GetFileNameBox();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // With the whole proposed name selected, the typed path replaces it instead of being added to
    // it.
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(path.string()));
    // An open popup grabs input in Qt, so one that the typing brought up is closed before the
    // button is clicked.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons()) {
      // The button is found by its role, so the test doesn't depend on its caption.
      if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
      // The button may be enabled a little after the typing; waiting up to five seconds keeps the
      // event loop running meanwhile.
      ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
    ADD_FAILURE() << "no Save button";
  }

  TempFolder folder;
  TableFileMessages messages;
  KVAnsweringDialogRunner runner;
  // Holds a reference to `runner`, so it has to be declared after it and is destroyed before it.
  CKVSModalRunnerScope runnerScope{runner};
};

TEST_F(TableFileTest, EveryGridIsWrittenHiddenAndCollapsedOnesToo) {
  // Values, not formulas, go into the text, so the rectangle's width reads 40 mm.
  SetFormulaDisplay(false);
  const int32_t transform = SectionOf(kSectionTransform);
  const int32_t geometry = SectionOf(kSectionGeometry);
  m_sections[static_cast<size_t>(transform)]->SetVisible(false);
  m_sections[static_cast<size_t>(geometry)]->SetCollapsed(true);
  const std::string text = TableFileText(m_sections, kUnitMillimeters, kUnitDegrees);
  size_t from = 0;
  for (const auto& grid : m_sections) {
    const std::string title = "\r\n" + QString::fromStdU16String(grid->GetCaption()).toStdString() + "\r\n";
    const size_t at = text.find(title, from);
    ASSERT_NE(at, std::string::npos) << title << " in display order";
    // The next search starts behind this title, so a grid written out of order isn't found, and
    // two grids with the same caption each need a title of their own.
    from = at + title.size();
  }
  // The transform's first row: caption and value, each padded to 20 and followed by two blanks.
  EXPECT_NE(text.find("\r\nWidth                 40 mm                 FlipX"), std::string::npos) << text;
  EXPECT_NE(text.find("Geometry1\r\n"), std::string::npos);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare line feed at " << i;
  }
}

TEST_F(TableFileTest, TextsAreWrittenInTheAnsiCodePageAndNeverCut) {
  std::vector<std::unique_ptr<CKVSITable>> grids;
  grids.push_back(std::make_unique<CKVSITable>(kSectionVariables));
  grids.back()->SetCaption(u"Gr\u00f6\u00dfe");
  CKVTableRow& row = grids.back()->AddRow();
  row.AddCaptionCell(u"\u00e9t\u00e9");
  row.AddCaptionCell(u"a caption longer than twenty");
  row.AddCaptionCell(u"x");
  // The umlaut, the sharp s and the accented e become the single bytes F6, DF and E9. The first
  // cell has 3 characters, so 17 blanks pad it to 20 and two more follow; the second has 28 and
  // gets only the two. The literal is split after DF because the hex escape would otherwise take
  // in the letter e.
  EXPECT_EQ(TableFileText(grids, kUnitMillimeters, kUnitDegrees),
            "\r\nGr\xf6\xdf" "e\r\n"
            "\xe9t\xe9                   a caption longer than twenty  x                     \r\n");
}

TEST_F(TableFileTest, WritingReportsAReadOnlyFileOnceAndAFailureWithItsPath) {
  struct Case {
    const char* name;
    std::filesystem::path path;
    bool readOnly;
    KVTableSave result;
    std::string message;  // empty: none
  };
  const std::filesystem::path locked = Path("locked.txt");
  // This folder is never made, so the file in it can't be created.
  const std::filesystem::path missingFolder = Path("no such folder") / "table.txt";
  const Case cases[] = {
      {"a new file", Path("table.txt"), false, KVTableSave::kWritten, ""},
      {"a read-only file", locked, true, KVTableSave::kReadOnly, "The File " + locked.string() + " is read only"},
      {"a folder that is not there", missingFolder, false, KVTableSave::kFailed,
       "Can't save file: " + missingFolder.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder lives through all rows of the table, so each row starts with an empty list.
    messages.asked.clear();
    if (c.readOnly) {
      std::ofstream(c.path) << "kept";
      std::filesystem::permissions(c.path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    }
    // The text already has its CR LF breaks. Reading the same bytes back proves that writing
    // doesn't turn a line feed into a second CR LF.
    EXPECT_EQ(WriteTableFile(c.path, "\r\nTransform\r\n"), c.result);
    if (c.message.empty()) {
      EXPECT_TRUE(messages.asked.empty());
      EXPECT_EQ(TableFileBytes(c.path), "\r\nTransform\r\n");
    } else {
      ASSERT_EQ(messages.asked.size(), 1u);
      EXPECT_EQ(messages.asked[0], c.message);
    }
    if (c.readOnly) EXPECT_EQ(TableFileBytes(c.path), "kept");
  }
}

TEST_F(TableFileTest, TheCommandSavesThroughTheExportDialogAndStopsAtAReadOnlyFile) {
  const std::filesystem::path target = Path("shape");
  // The handler is queued before the command runs, because the command returns only when its
  // dialog is over.
  runner.Queue([&](CKVDialogWindow& shown) { SaveAs(shown, target); });
  EXPECT_EQ(SaveTableWithDialog(m_sections, kUnitMillimeters, kUnitDegrees, Path("drawing.kvd").u16string(), nullptr),
            KVTableSave::kWritten);
  // The text type gives the name its extension.
  EXPECT_EQ(TableFileBytes(Path("shape.txt")), TableFileText(m_sections, kUnitMillimeters, kUnitDegrees));

  const std::filesystem::path locked = Path("locked.txt");
  // The temporary stream is closed at the end of this statement, so the content is on disk before
  // the write permission is taken away.
  std::ofstream(locked) << "kept";
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  messages.asked.clear();
  // Set by a second queued handler, which would run if the command opened another dialog after the
  // read-only report.
  bool openedAgain = false;
  runner.Queue([&](CKVDialogWindow& shown) { SaveAs(shown, locked); });
  runner.Queue([&](CKVDialogWindow&) { openedAgain = true; });
  EXPECT_EQ(SaveTableWithDialog(m_sections, kUnitMillimeters, kUnitDegrees, Path("drawing.kvd").u16string(), nullptr),
            KVTableSave::kReadOnly);
  EXPECT_FALSE(openedAgain) << "the dialog must not come back by itself";
  // Other questions may come before the report, so only the last message is compared here, not the
  // count.
  ASSERT_FALSE(messages.asked.empty());
  EXPECT_EQ(messages.asked.back(), "The File " + locked.string() + " is read only");
  EXPECT_EQ(TableFileBytes(locked), "kept");

  // Cancel writes nothing.
  runner.Queue([&](CKVDialogWindow& shown) { static_cast<CExportFileDialog&>(shown).EndDialog(kIdCancel); });
  EXPECT_EQ(SaveTableWithDialog(m_sections, kUnitMillimeters, kUnitDegrees, Path("drawing.kvd").u16string(), nullptr),
            KVTableSave::kCancelled);
}

}  // namespace
