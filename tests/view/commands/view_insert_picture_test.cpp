// Insert Picture asks through the program's import dialog over the picture rows of the format
// registry, and the next insert opens in the folder, and on the type, the last one used.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "formats/formats_context.h"
#include "model/cells/objects/kind.h"
#include "shell/files/import_file_dialog.h"
#include "storage/file_header.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "view/commands/clipboard/clipboard_commands.h"

namespace {

// Sends the insert command to a view and checks the inserted picture as well as the folder and
// type kept for next time. Each dialog is worked by a callback queued on the runner before the
// command goes out, because the command brings the dialog up itself. Inside the callback,
// EntryHolding finds the row of a file pattern and ChoosePath operates the Qt dialog as a user
// would. The remembered choice and the format finder live outside the fixture, so both SetUp and
// TearDown reset them.
class InsertPictureDialogTest : public ClipboardViewTest {
 protected:
  void SetUp() override {
    ClipboardViewTest::SetUp();
    BuildFormatRegistry();
    // The program's registry answers by extension; here only PNG files are pictures.
    SetDocumentFormatFinder([](int32_t mask, std::u16string_view path) {
      // The length check keeps size() - 4 from wrapping round and asks for a name before the
      // extension: "a.png" passes, ".png" alone does not. The comparison is case-sensitive.
      const bool png = path.size() > 4 && path.substr(path.size() - 4) == u".png";
      return png && (mask & CKVDocument::kPictureFileRaster) != 0 ? CKVDocument::kPictureFileRaster : 0;
    });
    RememberedInsertPicture() = {};
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    m_folder = std::filesystem::temp_directory_path() / ("kv_insert_picture_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override {
    RememberedInsertPicture() = {};
    SetDocumentFormatFinder({});
    std::error_code ignored;
    // With an error_code the removal reports failure instead of throwing, so the base TearDown
    // still runs.
    std::filesystem::remove_all(m_folder, ignored);
    ClipboardViewTest::TearDown();
  }
  // Goes to the file's folder, waits until the file is listed, types its name and presses Open.
  static void ChoosePath(const CKVFileDialogWindow& dialog, const std::filesystem::path& path) {
    dialog.GetFileDialog()->setDirectory(QString::fromStdString(path.parent_path().string()));
    auto* files = dialog.GetFileDialog()->findChild<QFileSystemModel*>();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(files, nullptr);
    const QString whole = QString::fromStdString(path.string());
    // The file system model gathers entries in the background, so the index is polled for up to
    // five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->index(whole).isValid(); }, 5000));
    QLineEdit* box = dialog.GetFileNameBox();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(path.filename().string()));
    // Typing can open the completer's popup, which would take the click meant for the button.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons()) {
      // The button is found by its role, so its label and place do not matter.
      if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
      ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
    ADD_FAILURE() << "no Open button";
  }
  static int EntryHolding(const CKVFileDialogWindow& dialog, const QString& pattern) {
    const QStringList filters = dialog.GetNameFilters();
    // Row 0 is the entry for all supported files and is skipped, so a hit is a row of a single
    // type; -1 means no row has the pattern.
    for (int i = 1; i < filters.size(); ++i) {
      if (filters[i].contains(pattern)) return i;
    }
    return -1;
  }
  std::filesystem::path m_folder;
};

TEST_F(InsertPictureDialogTest, TheNextInsertOpensWhereAndOnTheTypeTheLastOneChose) {
  const std::filesystem::path file = m_folder / "pumpe.png";
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
  CKalvenView& view = OpenView(0);

  runner.Queue([&](CKVDialogWindow& shown) {
    auto& dialog = static_cast<CImportFileDialog&>(shown);
    EXPECT_TRUE(dialog.GetInitialDir().empty()) << "nothing remembered yet";
    EXPECT_EQ(dialog.GetCurrentTypeIndex(), 0) << "it opens on all supported files";
    for (const char* pattern : {"*.wmf", "*.emf", "*.png", "*.pct"}) {
      EXPECT_NE(EntryHolding(dialog, QString::fromLatin1(pattern)), -1) << pattern;
    }
    const int pngRow = EntryHolding(dialog, QStringLiteral("*.png"));
    ASSERT_GT(pngRow, 0);
    // The type is selected before ChoosePath, since pressing Open there ends the dialog.
    dialog.GetFileDialog()->selectNameFilter(dialog.GetNameFilters().at(pngRow));
    ChoosePath(dialog, file);
  });
  ASSERT_TRUE(view.OnCmdMsg(kCommandInsertPicture, false));
  ASSERT_EQ(Page(0).GetPaintCount(), 1);
  EXPECT_TRUE(Page(0).GetPaintAt(0)->IsKindOf(kKindRasterPicture));
  EXPECT_EQ(std::filesystem::path(RememberedInsertPicture().folder), m_folder);
  EXPECT_EQ(RememberedInsertPicture().extension, "png");

  // The next insert opens in that folder on the PNG type; the user cancels and nothing changes.
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& dialog = static_cast<CImportFileDialog&>(shown);
    EXPECT_EQ(std::filesystem::path(dialog.GetInitialDir()), m_folder);
    EXPECT_TRUE(dialog.GetNameFilters().at(dialog.GetCurrentTypeIndex()).contains(QStringLiteral("*.png")));
  });
  view.OnCmdMsg(kCommandInsertPicture, false);
  EXPECT_EQ(Page(0).GetPaintCount(), 1);
  // Both callbacks ran; without this count, a second dialog that never appeared would skip its
  // checks unnoticed.
  EXPECT_EQ(runner.RunCount(), 2);
}

}  // namespace
