// Workspaces as a user meets them: what was open comes back, a moved workspace finds its files,
// a file that is gone is named while the rest opens, and a damaged file opens nothing.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/base_view.h"
#include "storage/bin_arch.h"
#include "storage/native_document.h"
#include "tests/app/main_window_fixture.h"

namespace {

struct WsWindow {
  int32_t left, top, width, height;
  bool operator==(const WsWindow&) const = default;
};

class WorkspaceTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    m_app = Start();
    ASSERT_TRUE(started);
    boxes.answer = kvplatform::kAnswerOk;
  }
  void TearDown() override {
    if (m_app) ShutDown(m_app);
    MainWindowTest::TearDown();
  }

  CBaseDocument* Open(const std::filesystem::path& path) {
    CBaseDocument* document = m_app->OpenDocumentFile(path.u16string(), true);
    Drain();
    return document;
  }
  std::vector<std::u16string> OpenPaths() const {
    std::vector<std::u16string> paths;
    for (CBaseDocument* document : m_app->GetDocManager()->GetOpenDocuments())
      paths.push_back(document->GetPathName().u16string());
    return paths;
  }
  void CloseAll() {
    m_app->GetDocManager()->CloseAllDocuments();
    Drain();
    ASSERT_TRUE(OpenPaths().empty());
  }
  static WsWindow WindowOf(CBaseDocument& document) {
    CBaseView& view = *document.GetViews().front();
    return {view.GetLeft(), view.GetTop(), view.GetWidth(), view.GetHeight()};
  }
  std::u16string WorkspacePath() const { return (Folder() / "docs" / "work.kvw").u16string(); }
  // What the user was told: the application's boxes and the storage's messages, which go through
  // the platform's host.
  std::vector<std::u16string> Told() const {
    std::vector<std::u16string> texts;
    for (const KVMessageBoxRequest& request : boxes.asked) texts.push_back(request.text);
    for (const std::string& text : errors.messages) texts.push_back(QString::fromStdString(text).toStdU16String());
    return texts;
  }
  size_t Boxes() const { return Told().size(); }
  // The one message told since `before` messages; empty when there was not exactly one.
  std::u16string ToldSince(size_t before) const {
    const std::vector<std::u16string> texts = Told();
    return texts.size() == before + 1 ? texts.back() : std::u16string();
  }

  std::unique_ptr<CKalvenstromApp> m_app;
};

TEST_F(WorkspaceTest, SavedAndReopenedGivesTheSameDocumentsAndWindows) {
  CBaseDocument* first = Open(WriteDocument("plan.kvd", "plan"));
  CBaseDocument* second = Open(WriteDocument("rack.kvd", "rack"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->GetViews().front()->SetWindowRect(10, 20, 300, 200);
  second->GetViews().front()->SetWindowRect(40, 50, 260, 180);
  Drain();
  const WsWindow firstWindow = WindowOf(*first);
  const WsWindow secondWindow = WindowOf(*second);
  const std::vector<std::u16string> before = OpenPaths();

  ASSERT_TRUE(m_app->SaveWorkspaceFile(WorkspacePath()));
  CloseAll();
  ASSERT_TRUE(m_app->OpenWorkspace(WorkspacePath()));
  Drain();

  EXPECT_EQ(OpenPaths(), before);
  EXPECT_EQ(Boxes(), 0u);
  CBaseDocument* plan = m_app->FindOpenDocumentByPath(before[0]);
  CBaseDocument* rack = m_app->FindOpenDocumentByPath(u"rack.kvd");  // a bare file name finds it too
  ASSERT_NE(plan, nullptr);
  ASSERT_NE(rack, nullptr);
  EXPECT_EQ(WindowOf(*plan), firstWindow);
  EXPECT_EQ(WindowOf(*rack), secondWindow);
  EXPECT_FALSE(m_app->IsLoadingWorkspace());
}

TEST_F(WorkspaceTest, AMissingFileIsNamedAndTheRestOpens) {
  ASSERT_NE(Open(WriteDocument("kept.kvd", "kept")), nullptr);
  const std::filesystem::path gone = WriteDocument("gone.kvd", "gone");
  ASSERT_NE(Open(gone), nullptr);
  ASSERT_TRUE(m_app->SaveWorkspaceFile(WorkspacePath()));
  CloseAll();
  std::filesystem::remove(gone);

  EXPECT_TRUE(m_app->OpenWorkspace(WorkspacePath()));
  EXPECT_EQ(OpenPaths(), std::vector<std::u16string>{(Folder() / "docs" / "kept.kvd").u16string()});
  EXPECT_NE(ToldSince(0).find(gone.u16string()), std::u16string::npos);
}

TEST_F(WorkspaceTest, AWorkspaceMovedWithItsFilesFindsThemInTheNewPlace) {
  ASSERT_NE(Open(WriteDocument("Plans/a.kvd", "a")), nullptr);
  ASSERT_TRUE(m_app->SaveWorkspaceFile(WorkspacePath()));
  CloseAll();
  const std::filesystem::path moved = Folder() / "copy";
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
    archive.Close();
    std::ifstream in(path, std::ios::binary);
    laterVersion.assign(std::istreambuf_iterator<char>(in), {});
  }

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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = Folder() / "damaged.kvw";
    WriteFile(path, c.bytes);
    const size_t before = Boxes();
    EXPECT_FALSE(m_app->OpenWorkspace(path.u16string()));
    EXPECT_TRUE(OpenPaths().empty());
    EXPECT_NE(ToldSince(before).find(c.says), std::u16string::npos);
    EXPECT_FALSE(m_app->IsLoadingWorkspace());
  }
}

TEST_F(WorkspaceTest, AWorkspaceThatCannotBeWrittenIsReported) {
  ASSERT_NE(Open(WriteDocument("one.kvd", "one")), nullptr);
  const std::u16string nowhere = (Folder() / "no such folder" / "work.kvw").u16string();
  EXPECT_FALSE(m_app->SaveWorkspaceFile(nowhere));
  EXPECT_NE(ToldSince(0).find(nowhere), std::u16string::npos);
}

}  // namespace
