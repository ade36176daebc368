// Workspaces as a user meets them: what was open comes back, a moved workspace finds its files,
// a file that is gone is named while the rest opens, and a damaged file opens nothing.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "formats/registry/format_registry.h"
#include "shell/base_view.h"
#include "shell/files/export_file_dialog.h"
#include "storage/bin_arch.h"
#include "storage/native_document.h"
#include "tests/app/support/main_window_fixture.h"

namespace {

// Drives the saving and loading of workspaces through the running application and checks the
// result as open paths, window rectangles and messages told. The usual path is to open documents,
// save the workspace while they are open, close them, and open the workspace, so that what is open
// afterwards can have come from the file alone. `WsWindow` holds a window's place for comparing
// before and after, and the fixture's recorders of boxes and storage messages tell what the user
// was shown. Damaged files are made by cutting or patching the bytes of workspaces the application
// itself wrote.
struct WsWindow {
  int32_t left, top, width, height;
  bool operator==(const WsWindow&) const = default;
};

class WorkspaceTest : public MainWindowTest {
 protected:
  // The base fixture is set up first because `Start` and `boxes` come from it. A failed ASSERT
  // here keeps the test body from running, but GoogleTest still calls `TearDown`.
  void SetUp() override {
    MainWindowTest::SetUp();
    m_app = Start();
    ASSERT_TRUE(started);
    boxes.answer = kvplatform::kAnswerOk;
  }
  void TearDown() override {
    // `m_app` can still be empty when start-up failed, so it is tested first. The application
    // shuts down before the fixture it was started from is taken apart.
    if (m_app) ShutDown(m_app);
    MainWindowTest::TearDown();
  }

  CBaseDocument* Open(const std::filesystem::path& path) {
    CBaseDocument* document = m_app->OpenDocumentFile(path.u16string(), true);
    Drain();
    return document;
  }
  // The paths come in the document manager's own order, so comparing two of these lists checks the
  // order of the documents as well as which ones are open.
  std::vector<std::u16string> OpenPaths() const {
    std::vector<std::u16string> paths;
    for (CBaseDocument* document : m_app->GetDocManager()->GetOpenDocuments())
      paths.push_back(document->GetPathName().u16string());
    return paths;
  }
  void CloseAll() {
    m_app->GetDocManager()->CloseAllDocuments();
    Drain();
    // A failing ASSERT returns from this helper only and does not end the test that called it.
    // ASSERT also requires the helper to return void.
    ASSERT_TRUE(OpenPaths().empty());
  }
  static WsWindow WindowOf(CBaseDocument& document) {
    // Takes the first view, so the document must have at least one; `front()` on an empty list is
    // undefined.
    CBaseView& view = *document.GetViews().front();
    return {view.GetLeft(), view.GetTop(), view.GetWidth(), view.GetHeight()};
  }
  // The workspace lies in `docs`, the folder that also receives the test documents. Renaming that
  // one folder therefore moves a workspace together with its files.
  std::u16string WorkspacePath() const { return (Folder() / "docs" / "work.kvw").u16string(); }
  // What the user was told: the application's boxes and the storage's messages, which go through
  // the platform's host; a count of each marks a moment.
  struct Told {
    size_t boxes, errors;
  };
  Told ToldSoFar() const { return {boxes.asked.size(), errors.messages.size()}; }
  size_t Boxes() const { return boxes.asked.size() + errors.messages.size(); }
  // The one message told since `before`; empty when there was not exactly one.
  std::u16string ToldSince(Told before = {0, 0}) const {
    // Plain subtraction of counts, so `before` must come from the same test and the recorders must
    // not have been emptied since. With `before` {0, 1} and counts now {1, 1}, there is one new
    // box and no new error, and the box's text is returned.
    const size_t newBoxes = boxes.asked.size() - before.boxes;
    const size_t newErrors = errors.messages.size() - before.errors;
    // Silence and a repeated report both give an empty text. A caller searching it for an expected
    // phrase then gets `npos`, so its check also fails when the user is told twice.
    if (newBoxes + newErrors != 1) return {};
    if (newBoxes == 1) return boxes.asked.back().text;
    // The storage's messages are byte strings, read here as UTF-8, while boxes carry UTF-16;
    // converting gives callers one type to search.
    return QString::fromStdString(errors.messages.back()).toStdU16String();
  }

  std::unique_ptr<CKalvenstromApp> m_app;
};

TEST_F(WorkspaceTest, SavedAndReopenedGivesTheSameDocumentsAndWindows) {
  const struct {
    const char* name;
    uint32_t format;
  } formats[] = {{"native", kFormatNativeWorkspace}, {"version 1", kFormatVersion1Workspace}};
  for (const auto& form : formats) {
    SCOPED_TRACE(form.name);
    CBaseDocument* first = Open(WriteDocument("plan.kvd", "plan"));
    CBaseDocument* second = Open(WriteDocument("rack.kvd", "rack"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The two rectangles differ in all four numbers, so windows restored to the wrong document, or
    // with two values exchanged, would show.
    first->GetViews().front()->SetWindowRect(10, 20, 300, 200);
    second->GetViews().front()->SetWindowRect(40, 50, 260, 180);
    Drain();
    // The reference is what the view reports after the change, not the numbers passed in, so any
    // adjustment the view makes to the rectangle does not count as a difference.
    const WsWindow firstWindow = WindowOf(*first);
    const WsWindow secondWindow = WindowOf(*second);
    const std::vector<std::u16string> before = OpenPaths();

    ASSERT_TRUE(m_app->SaveWorkspaceAs(WorkspacePath(), static_cast<int32_t>(form.format), false));
    CloseAll();
    ASSERT_TRUE(m_app->OpenWorkspace(WorkspacePath()));
    Drain();

    EXPECT_EQ(OpenPaths(), before);
    // The count runs from the start of the test, so the second pass also confirms that the first
    // one told the user nothing.
    EXPECT_EQ(Boxes(), 0u);
    // `first` and `second` belong to documents that `CloseAll` has closed, so the reopened ones
    // are looked up again.
    CBaseDocument* plan = m_app->FindOpenDocumentByPath(before[0]);
    CBaseDocument* rack = m_app->FindOpenDocumentByPath(u"rack.kvd");  // a bare file name finds it too
    ASSERT_NE(plan, nullptr);
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(m_app->FindOpenDocumentByTitle(rack->GetTitle()), rack);
    EXPECT_EQ(m_app->FindOpenDocumentByTitle(u"no such title"), nullptr);
    EXPECT_EQ(WindowOf(*plan), firstWindow);
    EXPECT_EQ(WindowOf(*rack), secondWindow);
    EXPECT_FALSE(m_app->IsLoadingWorkspace());
    // Leaves nothing open for the next form, which opens the same two names and writes over the
    // same workspace path.
    CloseAll();
  }
}

TEST_F(WorkspaceTest, TheSaveDialogOffersBothFormsAndWritesTheChosenOne) {
  ASSERT_NE(Open(WriteDocument("plan.kvd", "plan")), nullptr);
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
  const std::u16string target = WorkspacePath();
  QStringList offered;
  QString proposed;
  // The answer is queued before the command runs, because the dialog is shown inside that command.
  // A failing ASSERT in the lambda leaves the lambda only, and the test goes on after it.
  runner.Queue([&](CKVDialogWindow& shown) {
    auto& dialog = static_cast<CExportFileDialog&>(shown);
    ASSERT_NE(dialog.GetFileNameBox(), nullptr);
    proposed = dialog.GetFileNameBox()->text();
    auto* types = dialog.GetFileDialog()->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    for (int i = 0; i < types->count(); ++i) offered.push_back(types->itemText(i));
    // The user picks the older form, then names the file.
    const int older = static_cast<int>(offered.indexOf(QStringLiteral("Kalvenstrom 1.x Workspace Files (*.kvw)")));
    types->setFocus();
    // The step limit ends the loop even when the wanted entry cannot be reached. From index 0 to
    // index 1 takes one Down. If the text is not offered, `older` is -1, and the loop presses Up
    // until the limit is used up.
    for (int step = 0; step < types->count() && types->currentIndex() != older; ++step) {
      QTest::keyClick(types, types->currentIndex() < older ? Qt::Key_Down : Qt::Key_Up);
    }
    dialog.GetFileNameBox()->setText(QString::fromStdU16String(target));
    auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons()) {
      if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
      // The accept button may become enabled some time after the name is entered, and a click on a
      // disabled button does nothing, so the test waits up to five seconds.
      ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
      QTest::mouseClick(button, Qt::LeftButton);
    }
  });
  ASSERT_TRUE(m_app->OnSaveWorkspaceCommand());
  // `proposed` and `offered` are filled by the queued answer. Had no dialog been shown, both would
  // still be empty and these checks would fail.
  EXPECT_EQ(proposed, QStringLiteral("WorkSpace.kvw"));
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Kalvenstrom Workspace Files (*.kvw)"),
                                  QStringLiteral("Kalvenstrom 1.x Workspace Files (*.kvw)")}));
  // A version-1 workspace starts with its body, not with the native header.
  std::string head(20, '\0');
  std::ifstream(std::filesystem::path(target), std::ios::binary).read(head.data(), 20);
  EXPECT_EQ(head.substr(0, 5), std::string(5, '\0'));
  EXPECT_EQ(head.find("KALV"), std::string::npos);

  CloseAll();
  // Only the path is passed: the form, version 1 here, has to be recognised from the file itself.
  EXPECT_TRUE(m_app->OpenWorkspace(target));
  EXPECT_EQ(OpenPaths(), std::vector<std::u16string>{(Folder() / "docs" / "plan.kvd").u16string()});

  // Cancel saves nothing.
  std::filesystem::remove(std::filesystem::path(target));
  // The file was removed just before, so one found afterwards could only have been written by the
  // cancelled command.
  runner.Queue([](CKVDialogWindow& shown) { shown.EndDialog(kIdCancel); });
  EXPECT_FALSE(m_app->OnSaveWorkspaceCommand());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(target)));
}

TEST_F(WorkspaceTest, AMissingFileIsNamedAndTheRestOpens) {
  ASSERT_NE(Open(WriteDocument("kept.kvd", "kept")), nullptr);
  const std::filesystem::path gone = WriteDocument("gone.kvd", "gone");
  ASSERT_NE(Open(gone), nullptr);
  ASSERT_TRUE(m_app->SaveWorkspaceFile(WorkspacePath()));
  CloseAll();
  // Removed after the save and the close, so the workspace still lists a file that no longer
  // exists.
  std::filesystem::remove(gone);

  EXPECT_TRUE(m_app->OpenWorkspace(WorkspacePath()));
  EXPECT_EQ(OpenPaths(), std::vector<std::u16string>{(Folder() / "docs" / "kept.kvd").u16string()});
  // With no starting moment given, this requires exactly one message in the whole test, and it
  // must contain the full path of the lost file.
  EXPECT_NE(ToldSince().find(gone.u16string()), std::u16string::npos);
}

TEST_F(WorkspaceTest, AWorkspaceMovedWithItsFilesFindsThemInTheNewPlace) {
  ASSERT_NE(Open(WriteDocument("Plans/a.kvd", "a")), nullptr);
  ASSERT_TRUE(m_app->SaveWorkspaceFile(WorkspacePath()));
  CloseAll();
  const std::filesystem::path moved = Folder() / "copy";
  // The old path of `a.kvd` stops existing, but its place relative to the workspace,
  // `Plans/a.kvd`, stays the same. The load has to find it by that.
  std::filesystem::rename(Folder() / "docs", moved);

  EXPECT_TRUE(m_app->OpenWorkspace((moved / "work.kvw").u16string()));
  EXPECT_EQ(OpenPaths(), std::vector<std::u16string>{(moved / "Plans" / "a.kvd").u16string()});
  EXPECT_EQ(Boxes(), 0u);
}

TEST_F(WorkspaceTest, ADamagedWorkspaceOpensNothing) {
  ASSERT_NE(Open(WriteDocument("one.kvd", "one")), nullptr);
  ASSERT_NE(Open(WriteDocument("two.kvd", "two")), nullptr);
  ASSERT_TRUE(m_app->SaveWorkspaceFile(WorkspacePath()));
  CloseAll();
  std::string whole;
  {
    std::ifstream in(std::filesystem::path(WorkspacePath()), std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The cuts below depend on this size. Half plus 20 is shorter than the whole only above 40
  // bytes: 41 gives 40, while 40 would give 40 and cut nothing.
  ASSERT_GT(whole.size(), 40u);
  // The same header with a version this program does not read.
  std::string laterVersion;
  {
    const std::filesystem::path path = Folder() / "later.kvw";
    CKVBinArch archive;
    ASSERT_TRUE(archive.ConstructOnFile(path.u16string(), kArchiveStore, nullptr));
    KVFileHeader header = MakeNativeHeader(kMagicWorkspace, KVCreatorInfo());
    header.version = kFirstUnsupportedVersion;
    ASSERT_TRUE(header.Write(archive));
    // Closed before the file is read back, so that the bytes written are in it.
    archive.Close();
    std::ifstream in(path, std::ios::binary);
    laterVersion.assign(std::istreambuf_iterator<char>(in), {});
  }

  // The same workspace in the version-1 form.
  std::string version1;
  {
    const std::filesystem::path path = Folder() / "old.kvw";
    ASSERT_TRUE(m_app->SaveWorkspaceFileV1(path.u16string()));
    std::ifstream in(path, std::ios::binary);
    version1.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The positions counted back from the end, 4 and 2 bytes, must not fall below zero, where an
  // unsigned size would wrap to a huge value.
  ASSERT_GT(version1.size(), 20u);
  std::string version1HugeCount = version1;
  // Read low byte first, the four bytes are 0x7FFFFFFF, or 2147483647, a count far beyond what the
  // file could hold. The length is given explicitly to fix the replacement at four bytes.
  version1HugeCount.replace(version1.size() - 4, 4, std::string("\xff\xff\xff\x7f", 4));  // library count

  struct Case {
    const char* name;
    std::string bytes;
    const char16_t* says;  // a part of the message the user gets
  };
  const std::vector<Case> cases = {
      {"empty file", "", u"Can't open file"},
      {"cut inside the header", whole.substr(0, 10), u"Can't open file"},
      {"cut inside the document list", whole.substr(0, whole.size() - 8), u"Can't open file"},
      {"cut after the first document", whole.substr(0, whole.size() / 2 + 20), u"Can't open file"},
      {"not a workspace at all", std::string(200, 'x'), u"Can't open file"},
      {"a later version", laterVersion, u"Unsupported format"},
      {"version 1 cut inside the first document", version1.substr(0, version1.size() / 2), u"Can't open file"},
      {"version 1 cut before the library count", version1.substr(0, version1.size() - 2), u"Can't open file"},
      {"version 1 with a huge library count", version1HugeCount, u"Can't open file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = Folder() / "damaged.kvw";
    WriteFile(path, c.bytes);
    // The moment is taken anew for each case, so the messages of earlier cases do not count
    // towards this one.
    const Told before = ToldSoFar();
    EXPECT_FALSE(m_app->OpenWorkspace(path.u16string()));
    EXPECT_TRUE(OpenPaths().empty());
    EXPECT_NE(ToldSince(before).find(c.says), std::u16string::npos);
    // The loading state has to be left on the failure path too, not only after a successful load.
    EXPECT_FALSE(m_app->IsLoadingWorkspace());
  }
}

TEST_F(WorkspaceTest, AWorkspaceThatCannotBeWrittenIsReported) {
  ASSERT_NE(Open(WriteDocument("one.kvd", "one")), nullptr);
  // The folder is never created, so the file cannot be opened for writing, and the message has to
  // name the path that was tried.
  const std::u16string nowhere = (Folder() / "no such folder" / "work.kvw").u16string();
  EXPECT_FALSE(m_app->SaveWorkspaceFile(nowhere));
  EXPECT_NE(ToldSince().find(nowhere), std::u16string::npos);
}

}  // namespace
