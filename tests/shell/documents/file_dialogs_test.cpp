// The open and save dialogs driven as a user drives them: typing a name, choosing a type, pressing
// Open, Save or Cancel, answering the question before a file is replaced; and the open dialog's
// preview of a document's stored picture, which stays empty for files without a usable one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "shell/files/export_file_dialog.h"
#include "shell/files/file_preview_loader.h"
#include "shell/files/import_file_dialog.h"
#include "shell/files/import_preview.h"
#include "shell/message_box.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/support/temp_folder.h"

namespace {

// Each question is recorded and answered at once from a field, so pressing Save inside a running
// dialog gets its reply without a real box to close. A test can change the answer between two
// presses, as the overwrite test does.
class FileDialogMessageBoxes : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    asked.push_back(request.text);
    return answer;
  }
  // No is the starting answer, so a question that a test did not expect does not agree to replace
  // a file. It stays in force for later questions until a test sets another.
  int answer = kvplatform::kAnswerNo;
  std::vector<std::u16string> asked;
};

// A picture whose every pixel is stored as blue 10, green 20, red 30.
std::unique_ptr<KVPreviewBitmap> StoredPicture(int32_t width, int32_t height) {
  auto bitmap = KVPreviewBitmap::Create(width, height);
  for (size_t i = 0; i < bitmap->pixels.size(); i += 4) {
    // The bytes go in as blue, green, red, so a preview that decodes them properly reports
    // qRgb(30, 20, 10); with red and blue swapped it would be qRgb(10, 20, 30). The fourth byte of
    // the pixel keeps what Create put there.
    bitmap->pixels[i] = 10;
    bitmap->pixels[i + 1] = 20;
    bitmap->pixels[i + 2] = 30;
  }
  return bitmap;
}

// Expected paths and the dialogs' results are compared as UTF-16, so the path's narrow text is
// read as UTF-8 and converted here once for every test.
std::u16string DialogTestPath(const std::filesystem::path& path) { return kvplatform::Utf8ToUtf16String(path.string()); }

// The start of a native file as the program writes it: header, preview section, marker.
void WriteNativeStart(const std::filesystem::path& path, int32_t magicKind, std::unique_ptr<KVPreviewBitmap> picture) {
  KVPreviewBlock preview;
  // The kind must be decided before the next line, because std::move leaves the pointer null and a
  // file with a picture would then be marked as having none.
  preview.SetPreviewKind(picture != nullptr ? kPreviewKindCustom : kPreviewKindNone);
  preview.SetPreviewBitmap(std::move(picture));
  CKVBinArch archive;
  // A failed ASSERT returns from this helper only. The test is marked as failed but its body goes
  // on with whatever file exists at that point.
  ASSERT_TRUE(archive.ConstructOnFile(DialogTestPath(path), kArchiveStore, nullptr));
  KVCreatorInfo creator;
  creator.SetDefaults();
  ASSERT_TRUE(WriteDocumentPrologue(archive, MakeNativeHeader(magicKind, creator), preview));
  // The archive is closed before returning, since callers go on to read the file or shorten it
  // with resize_file.
  ASSERT_TRUE(archive.Close());
}

void WriteDialogTestFile(const std::filesystem::path& path, const std::string& bytes) {
  // The stream is a temporary that is destroyed at the end of the statement, so the bytes are
  // written out and the file is closed before the caller opens a dialog on it. Empty bytes still
  // create the file, with length zero.
  std::ofstream(path, std::ios::binary) << bytes;
}

void TypeFileName(const CKVFileDialogWindow& dialog, const QString& name) {
  QLineEdit* box = dialog.GetFileNameBox();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  // Selecting the old text makes the first key replace it; without this the name would be added to
  // the one the dialog proposes. Key events are sent instead of calling setText, so the box reacts
  // as it does to a keyboard.
  box->selectAll();
  QTest::keyClicks(box, name);
  // The name completer's list closes, as it does when the user moves on.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

QString FileNameBoxText(const CKVFileDialogWindow& dialog) {
  QLineEdit* box = dialog.GetFileNameBox();
  // With no name box the result is an empty string, so a comparison with an expected name fails
  // instead of dereferencing null.
  return box != nullptr ? box->text() : QString();
}

// Open or Save, whichever the dialog shows.
void PressAccept(const CKVFileDialogWindow& dialog) {
  auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  for (QAbstractButton* button : buttons->buttons()) {
    // The button is found by its role, not by its text or standard button, which lets one helper
    // serve both the open and the save dialog.
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
      // The dialog lists the folder on a thread of its own; the button waits for the typed file.
      ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
      QTest::mouseClick(button, Qt::LeftButton);
      // Leaving here keeps the failure below for the case where no button has the accept role, and
      // touches no widget after a click that may have ended the dialog.
      return;
    }
  }
  ADD_FAILURE() << "no Open or Save button";
}

// The file list is filled on a thread of its own; after a type change the list shows its files
// a moment later, as a user sees them.
void WaitUntilListed(const CKVFileDialogWindow& dialog, const std::filesystem::path& path) {
  // The model belongs to the Qt dialog and is found among its children. Its index for a path
  // becomes valid once the path is known to it, which is what the wait below polls.
  auto* files = dialog.GetFileDialog()->findChild<QFileSystemModel*>();
  ASSERT_NE(files, nullptr);
  const QString name = QString::fromStdString(path.string());
  // qWaitFor keeps events running, which the model needs to receive the folder's contents. EXPECT
  // records a timeout after five seconds but lets the caller continue, so that the dialog still
  // gets its button press.
  EXPECT_TRUE(QTest::qWaitFor([&] { return files->index(name).isValid(); }, 5000));
}

// On the box itself: the row beside its text does not take clicks.
void ClickCheckBox(QCheckBox& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2)); }

void PressCancel(const CKVFileDialogWindow& dialog) {
  auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
}

// Steps the type list with the arrow keys to the entry, as a user picks it.
void ChooseType(const CKVFileDialogWindow& dialog, int index) {
  auto* types = dialog.GetFileDialog()->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  types->setFocus();
  // The current index is read again before each key, so the steps go up or down as needed: from 0
  // to 3 takes three Down keys. The farthest entry is count - 1 steps away, so the bound is enough
  // and also ends the loop if the keys do not move the list; the check after it then fails.
  for (int step = 0; step < types->count() && types->currentIndex() != index; ++step) {
    QTest::keyClick(types, types->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  }
  ASSERT_EQ(types->currentIndex(), index);
}

// Each test gets a fresh folder, registry, dialog runner and message box recorder. A test queues
// an answer for every dialog run, calls DoModal, and then checks the results the dialog kept.
class FileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Widgets need a running QApplication, so this comes before a test constructs its first
    // dialog.
    EnsureAppQtApplication();
    registry.Build();
    SetMessageBoxFactory(&boxes);
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the factory pointer is cleared
    // while boxes still exists.
    SetMessageBoxFactory(nullptr);
    ResetDialogContext();
  }

  std::filesystem::path Path(const char* name) const { return folder.path() / name; }
  // Flags are compared for equality, not as a mask, so this takes one format's flag and not a
  // combination. The result points into the registry, which lets tests compare it by address with
  // GetSelectedFormat; null means that no row has that flag.
  const CKVFormatInfo* RowOf(uint32_t flag) const {
    for (const CKVFormatInfo* row = registry.GetHead(); row != nullptr; row = row->GetNext()) {
      if (row->GetFormatFlag() == flag) return row;
    }
    return nullptr;
  }

  TempFolder folder;
  CKVFormatRegistry registry;
  KVAnsweringDialogRunner runner;
  // The scope takes a reference to runner, so it is declared after it: members are built in this
  // order and destroyed in reverse, which ends the scope first.
  CKVSModalRunnerScope runnerScope{runner};
  FileDialogMessageBoxes boxes;
};

template <typename Dialog>
Dialog& ShownFileDialog(CKVDialogWindow& shown) {
  // The cast is not checked. The type named must match the dialog whose DoModal uses this answer,
  // so queued answers must stand in the order of the DoModal calls.
  return static_cast<Dialog&>(shown);
}

TEST_F(FileDialogsTest, SaveDialogKeepsTheNameInStepWithTheChosenType) {
  CExportFileDialog dialog(registry, kFormatNativeDocument | kFormatNativeXml, DialogTestPath(Path("plan.kvd")), "kvd",
                           u"Save As", false, 0);
  // Queue only stores the lambda; it runs while DoModal below shows the dialog. Capturing by
  // reference works because the locals outlive that call, and a failed ASSERT inside would leave
  // the lambda, not the test.
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& save = ShownFileDialog<CExportFileDialog>(shown);
    EXPECT_EQ(save.windowTitle(), QStringLiteral("Save As"));
    EXPECT_EQ(save.GetNameFilters(),
              QStringList({QStringLiteral("Kalvenstrom Documents (*.kvd)"), QStringLiteral("XML for Kalvenstrom (*.kvx)")}));
    EXPECT_EQ(FileNameBoxText(save), QStringLiteral("plan.kvd"));
    // Entry 1 is the XML type, so an extension already in the name is exchanged: plan.kvd becomes
    // plan.kvx.
    ChooseType(save, 1);
    EXPECT_EQ(FileNameBoxText(save), QStringLiteral("plan.kvx"));
    TypeFileName(save, QStringLiteral("summary"));
    // The typed name has no extension yet, so this type change has to add one, where the earlier
    // change replaced one. The next change replaces it again.
    ChooseType(save, 0);
    EXPECT_EQ(FileNameBoxText(save), QStringLiteral("summary.kvd"));
    ChooseType(save, 1);
    EXPECT_EQ(FileNameBoxText(save), QStringLiteral("summary.kvx"));
    PressAccept(save);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetSelectedFormat(), RowOf(kFormatNativeXml));
  EXPECT_EQ(dialog.GetPathWithExtension(), DialogTestPath(Path("summary.kvx")));
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(FileDialogsTest, SaveDialogGivesTheChosenTypesExtensionToANameTypedWithoutOne) {
  CExportFileDialog dialog(registry, kFormatNativeDocument | kFormatNativeXml | kFormatPdf, DialogTestPath(Path("")), "",
                           u"", false, kFormatPdf);
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& save = ShownFileDialog<CExportFileDialog>(shown);
    // The text after the dot is not the extension of a listed type, so it counts as part of the
    // name: the result is report.2024.pdf, not report.pdf.
    TypeFileName(save, QStringLiteral("report.2024"));
    PressAccept(save);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetSelectedFormat(), RowOf(kFormatPdf));
  EXPECT_EQ(dialog.GetPathWithExtension(), DialogTestPath(Path("report.2024.pdf")));
}

TEST_F(FileDialogsTest, ATypedExtensionOfAListedTypeChoosesThatType) {
  // The format and path are those the dialog must report after Save. x.EMF shows that the match
  // ignores case while the typed spelling is kept. Native documents are not among the types
  // offered here, so x.kvd is treated as a plain name and gets .pdf added.
  struct TypedCase {
    const char* typed;
    uint32_t format;
    const char* path;
  } cases[] = {
      {"x.emf", kFormatMetafile, "x.emf"},
      {"x.EMF", kFormatMetafile, "x.EMF"},
      {"x.html", kFormatHtml, "x.html"},
      {"x.pdf", kFormatPdf, "x.pdf"},
      // The metafile row only opens this one; the chosen type's extension is added.
      {"x.wmf", kFormatPdf, "x.wmf.pdf"},
      {"x.kvd", kFormatPdf, "x.kvd.pdf"},
      {"x", kFormatPdf, "x.pdf"},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new dialog for each case keeps the type chosen by one name from being the starting type of
    // the next.
    CExportFileDialog dialog(registry, kFormatMetafile | kFormatHtml | kFormatEps | kFormatPdf, DialogTestPath(Path("")),
                             "pdf", u"", false, 0);
    // The rows that expect a changed type prove something only if the dialog starts on another
    // one, here PDF through the default extension.
    ASSERT_EQ(dialog.GetSelectedFormat(), RowOf(kFormatPdf));
    runner.Queue([&](CKVDialogWindow& shown) {
      auto& save = ShownFileDialog<CExportFileDialog>(shown);
      TypeFileName(save, QString::fromUtf8(c.typed));
      PressAccept(save);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.GetSelectedFormat(), RowOf(c.format));
    EXPECT_EQ(dialog.GetPathWithExtension(), DialogTestPath(Path(c.path)));
  }
}

// Exporting a saved drawing: its own file stands listed beside the name the dialog proposes.
TEST_F(FileDialogsTest, ExportAcceptsTheProposedNameNotTheDrawingsListedFile) {
  WriteDialogTestFile(Path("plan.kvd"), "old");
  // The type's filter hides the drawing itself; a file of the type shows when the list is filled.
  WriteDialogTestFile(Path("handout.pdf"), "old");
  CExportFileDialog dialog(registry, kFormatPdf, DialogTestPath(Path("plan.kvd")), "pdf", u"Export", true, kFormatPdf);
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& save = ShownFileDialog<CExportFileDialog>(shown);
    // The list is filled before the name is checked, so a listed file that displaced the proposal
    // would be noticed here.
    WaitUntilListed(save, Path("handout.pdf"));
    // Nothing has been typed: the dialog itself turned the drawing's plan.kvd into plan.pdf to
    // suit the export type.
    EXPECT_EQ(FileNameBoxText(save), QStringLiteral("plan.pdf"));
    PressAccept(save);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetPathWithExtension(), DialogTestPath(Path("plan.pdf")));
  // Only plan.kvd exists, not plan.pdf, so there is nothing to replace and no question may appear.
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(FileDialogsTest, SaveOverAnExistingFileAsksFirstAndStaysOpenOnNo) {
  WriteDialogTestFile(Path("plan.kvd"), "old");
  CExportFileDialog dialog(registry, kFormatNativeDocument, DialogTestPath(Path("plan.kvd")), "kvd", u"", false, 0);
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& save = ShownFileDialog<CExportFileDialog>(shown);
    boxes.answer = kvplatform::kAnswerNo;
    PressAccept(save);
    // If the dialog had ended in spite of No, going on would press a button in a finished dialog,
    // so the lambda stops here.
    ASSERT_FALSE(save.IsEnded());
    // This must be an ASSERT, since the next line reads the first element. The question has to
    // name the full path of the file at stake.
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_NE(boxes.asked[0].find(DialogTestPath(Path("plan.kvd"))), std::u16string::npos);
    // Still there to change the name or to say yes.
    EXPECT_TRUE(save.GetFileDialog()->isVisible());
    boxes.answer = kvplatform::kAnswerYes;
    PressAccept(save);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetPathWithExtension(), DialogTestPath(Path("plan.kvd")));
  // Two presses give two questions: the earlier No is not remembered, and the second press asks
  // again before it accepts.
  EXPECT_EQ(boxes.asked.size(), 2u);
}

TEST_F(FileDialogsTest, SaveRefusesAFileTheUserMayNotWrite) {
  WriteDialogTestFile(Path("locked.kvd"), "old");
  // The default mode of permissions replaces all bits, so reading by the owner is the only right
  // left.
  std::filesystem::permissions(Path("locked.kvd"), std::filesystem::perms::owner_read);
  // A user such as root can write in spite of the permission bits. The refusal could not occur
  // then, so the test is skipped instead of failing.
  if (QFileInfo(QString::fromStdString(Path("locked.kvd").string())).isWritable()) {
    GTEST_SKIP() << "this user may write every file";
  }
  CExportFileDialog dialog(registry, kFormatNativeDocument, DialogTestPath(Path("locked.kvd")), "kvd", u"", true, 0);
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& save = ShownFileDialog<CExportFileDialog>(shown);
    PressAccept(save);
    EXPECT_FALSE(save.IsEnded());
    TypeFileName(save, QStringLiteral("copy"));
    PressAccept(save);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  // Exactly one message: the locked file causes it, and the new name copy, which does not exist
  // yet, causes none.
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_NE(boxes.asked[0].find(u"read-only"), std::u16string::npos);
  EXPECT_EQ(dialog.GetPathWithExtension(), DialogTestPath(Path("copy.kvd")));
}

TEST_F(FileDialogsTest, CancelReturnsNoFile) {
  WriteNativeStart(Path("plan.kvd"), kMagicDocument, nullptr);
  CImportFileDialog open(registry, kFormatNativeDocument, 0, false, u"Open", false, "");
  // The names typed later are relative, so the dialog has to start in the test's own folder to
  // find them.
  SetFileDialogInitialDir(open, DialogTestPath(folder.path()));
  CExportFileDialog save(registry, kFormatNativeDocument, DialogTestPath(Path("plan.kvd")), "kvd", u"", false, 0);
  runner.Queue([&](CKVDialogWindow& shown) {
    WaitUntilListed(ShownFileDialog<CImportFileDialog>(shown), Path("plan.kvd"));
    // A valid, existing name is typed before Cancel, so the empty path checked below comes from
    // cancelling and not from a lack of choice.
    TypeFileName(ShownFileDialog<CImportFileDialog>(shown), QStringLiteral("plan.kvd"));
    PressCancel(ShownFileDialog<CImportFileDialog>(shown));
  });
  // Answers are used in the order they were queued: this one serves the save dialog, whose DoModal
  // comes second.
  runner.Queue([&](CKVDialogWindow& shown) { PressCancel(ShownFileDialog<CExportFileDialog>(shown)); });
  EXPECT_EQ(open.DoModal(), kIdCancel);
  EXPECT_EQ(open.GetPathName(), u"");
  EXPECT_EQ(save.DoModal(), kIdCancel);
  EXPECT_EQ(save.GetPathName(), u"");
  EXPECT_EQ(runner.UnansweredCount(), 0);
}

// The file list, its buttons and the preview are one window: the list must not float over the
// preview (or under it) as a window of its own, in the first run or a later one.
TEST_F(FileDialogsTest, FileListAndPreviewShowInTheDialogsOwnWindow) {
  CImportFileDialog open(registry, kFormatNativeDocument, 0, false, u"Open", true, "");
  CExportFileDialog save(registry, kFormatNativeDocument, DialogTestPath(Path("plan.kvd")), "kvd", u"", false, 0);
  // One answer serves both dialogs through their common base class. It has to press Cancel itself,
  // as nothing else here ends the dialog.
  const auto inOneWindow = [&](CKVDialogWindow& shown) {
    auto& dialog = ShownFileDialog<CKVFileDialogWindow>(shown);
    ASSERT_NE(dialog.GetFileDialog(), nullptr);
    EXPECT_FALSE(dialog.GetFileDialog()->isWindow());
    EXPECT_EQ(dialog.GetFileDialog()->window(), &shown);
    // The save dialog may have no pane, so a null item is passed over here; the check after the
    // loop makes sure that the open dialog had one.
    if (QWidget* pane = dialog.GetDlgItem(kImportPreviewPane)) { EXPECT_EQ(pane->window(), &shown); }
    PressCancel(dialog);
  };
  // The same two dialog objects are run twice, because a file list could be placed properly at the
  // first showing and become a window of its own at the next.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    runner.Queue(inOneWindow);
    EXPECT_EQ(open.DoModal(), kIdCancel);
    runner.Queue(inOneWindow);
    EXPECT_EQ(save.DoModal(), kIdCancel);
  }
  ASSERT_NE(open.GetPreview(), nullptr);
  EXPECT_EQ(runner.UnansweredCount(), 0);
}

TEST_F(FileDialogsTest, OpenDialogReturnsTheChosenFileAndType) {
  WriteNativeStart(Path("plan.kvd"), kMagicDocument, nullptr);
  WriteDialogTestFile(Path("drawing.kvx"), "<x/>");
  CImportFileDialog dialog(registry, kFormatNativeDocument | kFormatNativeXml | kFileDialogAllSupported | kFileDialogAllFiles,
                           0, false, u"Open", false, "kvx");
  SetFileDialogInitialDir(dialog, DialogTestPath(folder.path()));
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& open = ShownFileDialog<CImportFileDialog>(shown);
    EXPECT_EQ(open.GetNameFilters(), QStringList({QStringLiteral("All Supported Files (*.kvd *.kvx)"),
                                                  QStringLiteral("Kalvenstrom Documents (*.kvd)"),
                                                  QStringLiteral("XML for Kalvenstrom (*.kvx)"),
                                                  QStringLiteral("All Files (*)")}));
    // The list starts with the entry for all supported files, so the default extension kvx selects
    // index 2: 0 is all supported, 1 is kvd, 2 is kvx and 3 is all files.
    EXPECT_EQ(open.GetCurrentTypeIndex(), 2);
    WaitUntilListed(open, Path("drawing.kvx"));
    TypeFileName(open, QStringLiteral("drawing.kvx"));
    PressAccept(open);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetPathName(), DialogTestPath(Path("drawing.kvx")));
  EXPECT_EQ(dialog.GetSelectedFormat(), RowOf(kFormatNativeXml));

  // Opened again on the leading entry, which names no single format.
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& open = ShownFileDialog<CImportFileDialog>(shown);
    // This is the second run of the same dialog object, so the path and format checked afterwards
    // must replace those of the first run.
    ChooseType(open, 0);
    WaitUntilListed(open, Path("plan.kvd"));
    TypeFileName(open, QStringLiteral("plan.kvd"));
    PressAccept(open);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetPathName(), DialogTestPath(Path("plan.kvd")));
  // Even though plan.kvd has a known extension, the format stays null, because it reflects the
  // chosen entry and not the file's name. Callers must expect null after a successful Open.
  EXPECT_EQ(dialog.GetSelectedFormat(), nullptr);
}

// A name that is not there is refused with the program's own message, not Qt's box, and the
// dialog stays open for another name.
TEST_F(FileDialogsTest, OpenDialogRefusesAMissingNameWithTheProgramsMessage) {
  struct Told : kvplatform::HeadlessUiHost {
    int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) override {
      (void)title;
      texts.push_back(text);
      // The host answers at once with the default for the given flags, so a message shown from
      // inside the dialog does not block the test.
      return kvplatform::DefaultMessageAnswer(flags);
    }
    std::vector<std::u16string> texts;
  } told;
  kvplatform::SetUiHost(&told);
  // A box of Qt's own would wait for an answer: it is counted and closed.
  int qtBoxes = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    // The timer also fires while a modal box runs its own event loop. The cast picks out message
    // boxes only, so the file dialog is left alone when it is the active modal widget.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++qtBoxes;
      box->done(0);
    }
  });
  closer.start(50);
  WriteDialogTestFile(Path("plan.pal"), "RGB(1,2,3)\n");
  CImportFileDialog dialog(registry, kFormatPalette, kFormatPalette, false, u"Load Palette:", false, "pal");
  SetFileDialogInitialDir(dialog, DialogTestPath(folder.path()));
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& open = ShownFileDialog<CImportFileDialog>(shown);
    WaitUntilListed(open, Path("plan.pal"));
    TypeFileName(open, QStringLiteral("missing.pal"));
    // Return is sent to the name box instead of using PressAccept, which waits for the button to
    // become enabled and would fail if it stayed disabled for a name that does not exist.
    QTest::keyClick(open.GetFileNameBox(), Qt::Key_Return);
    EXPECT_FALSE(open.IsEnded());
    // The whole list is compared, so there must be exactly one message and its text must match to
    // the letter; a change to the program's wording has to be made here as well.
    EXPECT_EQ(told.texts, std::vector<std::u16string>{u"Incorect filename"});
    EXPECT_EQ(qtBoxes, 0);
    TypeFileName(open, QStringLiteral("plan.pal"));
    PressAccept(open);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  // The host is held by pointer and told is a local variable, so it is removed before the test
  // returns.
  kvplatform::SetUiHost(nullptr);
  EXPECT_EQ(dialog.GetPathName(), DialogTestPath(Path("plan.pal")));
}

TEST_F(FileDialogsTest, OpenDialogReturnsEverySelectedFile) {
  WriteNativeStart(Path("a.kvd"), kMagicDocument, nullptr);
  WriteNativeStart(Path("b.kvd"), kMagicDocument, nullptr);
  CImportFileDialog dialog(registry, kFormatNativeDocument, 0, true, u"", false, "");
  SetFileDialogInitialDir(dialog, DialogTestPath(folder.path()));
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& open = ShownFileDialog<CImportFileDialog>(shown);
    WaitUntilListed(open, Path("a.kvd"));
    WaitUntilListed(open, Path("b.kvd"));
    // Qt's file dialog takes several names in one box when each is quoted and they are separated
    // by spaces.
    TypeFileName(open, QStringLiteral("\"a.kvd\" \"b.kvd\""));
    PressAccept(open);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  // The files must come back in the order typed. The extra parentheses keep the macro from
  // splitting the braced list at its comma.
  EXPECT_EQ(dialog.GetPathNames(), (std::vector<std::u16string>{DialogTestPath(Path("a.kvd")), DialogTestPath(Path("b.kvd"))}));
}

// The write function gets the full path and may create a file, a folder or nothing there;
// hasPicture says whether the loader must then return an image.
struct StoredPreviewCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> write;
  bool hasPicture;
};

TEST_F(FileDialogsTest, PreviewReadsTheStoredPictureAndNothingFromOtherFiles) {
  const StoredPreviewCase cases[] = {
      {"document.kvd", [](const auto& path) { WriteNativeStart(path, kMagicDocument, StoredPicture(8, 6)); }, true},
      {"template.kvt", [](const auto& path) { WriteNativeStart(path, kMagicTemplate, StoredPicture(8, 6)); }, true},
      {"without-picture.kvd", [](const auto& path) { WriteNativeStart(path, kMagicDocument, nullptr); }, false},
      {"cut-in-the-picture.kvd",
       [](const auto& path) {
         // The larger picture has 40 * 40 * 4 = 6400 bytes of pixels, against 192 for 8 by 6,
         // which gives the cut of 1000 bytes room to fall inside it. The file must be longer than
         // the cut, since file_size is unsigned and the subtraction would wrap.
         WriteNativeStart(path, kMagicDocument, StoredPicture(40, 40));
         std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1000);
       },
       false},
      {"not-a-document.kvd", [](const auto& path) { WriteDialogTestFile(path, std::string(300, 'x')); }, false},
      {"empty.kvd", [](const auto& path) { WriteDialogTestFile(path, ""); }, false},
      {"folder.kvd", [](const auto& path) { std::filesystem::create_directory(path); }, false},
      {"missing.kvd", [](const auto&) {}, false},
  };
  for (const StoredPreviewCase& file : cases) {
    SCOPED_TRACE(file.name);
    file.write(Path(file.name));
    const QImage picture = LoadFilePreview(DialogTestPath(Path(file.name)));
    // For a folder, a missing path or damaged content the loader has to return a null image; an
    // exception would end the test.
    EXPECT_EQ(!picture.isNull(), file.hasPicture);
    if (file.hasPicture) {
      EXPECT_EQ(picture.size(), QSize(8, 6));
      EXPECT_EQ(picture.pixel(3, 2), qRgb(30, 20, 10));
    }
  }
}

TEST_F(FileDialogsTest, PreviewPaneFollowsTheNameAndTheShowBox) {
  WriteNativeStart(Path("plan.kvd"), kMagicDocument, StoredPicture(8, 6));
  WriteNativeStart(Path("broken.kvd"), kMagicDocument, StoredPicture(40, 40));
  std::filesystem::resize_file(Path("broken.kvd"), std::filesystem::file_size(Path("broken.kvd")) - 1000);
  CImportFileDialog dialog(registry, kFormatNativeDocument, 0, false, u"Open", true, "");
  SetFileDialogInitialDir(dialog, DialogTestPath(folder.path()));
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& open = ShownFileDialog<CImportFileDialog>(shown);
    CImportPreview* pane = open.GetPreview();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(open.GetDlgItem(kImportPreviewPane), pane);
    auto* showBox = qobject_cast<QCheckBox*>(open.GetDlgItem(kShowPreviewBox));
    ASSERT_NE(showBox, nullptr);
    EXPECT_TRUE(showBox->isChecked());
    // Before a name is entered the pane must be empty, so the picture seen later is known to come
    // from the typed file.
    EXPECT_TRUE(pane->GetPicture().isNull());

    WaitUntilListed(open, Path("plan.kvd"));
    TypeFileName(open, QStringLiteral("plan.kvd"));
    // There is no wait here, so the pane must already have loaded the picture when the key events
    // return.
    EXPECT_EQ(pane->GetPicture().size(), QSize(8, 6));
    TypeFileName(open, QStringLiteral("broken.kvd"));
    // A file whose picture cannot be read has to clear the pane; keeping the picture of plan.kvd
    // would show the wrong document.
    EXPECT_TRUE(pane->GetPicture().isNull());
    // The good file is chosen again so that the empty pane after the next click can only come from
    // the unticked box.
    TypeFileName(open, QStringLiteral("plan.kvd"));
    ClickCheckBox(*showBox);
    EXPECT_TRUE(pane->GetPicture().isNull());
    ClickCheckBox(*showBox);
    // Ticking the box again brings the picture back for the name already entered, without any
    // further typing.
    EXPECT_EQ(pane->GetPicture().size(), QSize(8, 6));
    // A picture smaller than the pane is shown at its size, centred.
    const QRect drawn = pane->GetPictureRect();
    EXPECT_EQ(drawn.size(), QSize(8, 6));
    EXPECT_EQ(drawn.center(), pane->rect().center());
    PressAccept(open);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetPathName(), DialogTestPath(Path("plan.kvd")));
  EXPECT_TRUE(boxes.asked.empty());
}

struct PictureFitCase {
  const char* what;
  QSize picture;
  QRect expected;
};

TEST(ImportPreviewFit, LargePicturesShrinkWithTheirProportionsKept) {
  // The area starts at (2, 2) and not at the origin, so a result that forgot to add the area's
  // corner would fail.
  const QRect area(2, 2, 100, 80);
  const PictureFitCase cases[] = {
      {"fits: centred at its size", QSize(20, 10), QRect(42, 37, 20, 10)},
      {"too wide: width decides", QSize(400, 100), QRect(2, 30, 100, 25)},
      {"too high: height decides", QSize(50, 160), QRect(40, 2, 25, 80)},
      {"both too large, same shape", QSize(200, 160), QRect(2, 2, 100, 80)},
  };
  for (const PictureFitCase& fit : cases) {
    SCOPED_TRACE(fit.what);
    // Take 400 by 100: the width allows a scale of 100 / 400, giving 100 by 25. The spare height
    // is 80 - 25 = 55, half of it is 27.5, and 2 + 27.5 = 29.5 is expected as 30, so halves round
    // up. For 50 by 160 the height decides: 25 by 80, with the left edge at 2 + 37.5, expected as
    // 40. A picture that fits is not enlarged.
    EXPECT_EQ(FitPreviewPicture(fit.picture, area), fit.expected);
  }
}

}  // namespace
