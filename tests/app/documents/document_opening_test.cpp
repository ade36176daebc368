// The object the program hands in for getting documents in takes every way there: the files of
// the command line, New, Open and the import commands, and the scripts' import.
#include <gtest/gtest.h>

#include "app/startup/document_opening.h"
#include "tests/app/support/main_window_fixture.h"

namespace {

// Replaces the program's way of getting documents in with a recorder and checks what reaches it
// from the command line, from OnCmdMsg and from ImportFile. The fixture sets a factory before the
// application is started, and the factory hands over the recorder it builds. The record itself
// therefore lives in the fixture, where the test can still read it.
struct RecordedOpenings {
  std::vector<std::u16string> opened;
  std::vector<uint32_t> commands;
  std::vector<std::u16string> imported;
};

// Keeps only a reference to the record, so the record has to outlive the application that holds
// this object.
class RecordingDocumentOpening : public CKVDocumentOpening {
 public:
  explicit RecordingDocumentOpening(RecordedOpenings& record) : m_record(record) {}
  CBaseDocument* OpenDocumentFile(const std::u16string& path, bool) override {
    m_record.opened.push_back(path);
    return nullptr;
  }
  bool OnCommand(uint32_t id) override {
    m_record.commands.push_back(id);
    return true;
  }
  bool HandlesCommand(uint32_t id) const override {
    return id == kCommandFileNew || id == kCommandFileOpen || id == kCommandImportGraphic;
  }
  CKVDocument* ImportFile(const std::u16string& path, int32_t, bool) override {
    m_record.imported.push_back(path);
    return nullptr;
  }

 private:
  RecordedOpenings& m_record;
};

class EnabledCommandState : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = false;
};

class DocumentOpeningTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The factory captures this fixture, so TearDown withdraws it before the base class is torn
    // down.
    CKalvenstromApp::SetDocumentOpeningFactory([this](CKVDocManager&, CKVApplication&) {
      return std::make_unique<RecordingDocumentOpening>(record);
    });
  }
  void TearDown() override {
    CKalvenstromApp::SetDocumentOpeningFactory(nullptr);
    MainWindowTest::TearDown();
  }
  RecordedOpenings record;
};

TEST_F(DocumentOpeningTest, TheProgramsOpeningTakesTheCommandLineTheCommandsAndTheScriptsImport) {
  const std::filesystem::path file = WriteDocument("plan.kvd", "text");
  std::unique_ptr<CKalvenstromApp> app = Start({file.u16string()});
  // The recorder returned no document for the file, and the start still has to succeed.
  ASSERT_TRUE(started);
  CSplashWnd::HideSplashScreen();
  EXPECT_EQ(record.opened, std::vector<std::u16string>{file.u16string()});

  for (const uint32_t id : {kCommandFileNew, kCommandFileOpen, kCommandImportGraphic}) {
    SCOPED_TRACE(id);
    EnabledCommandState update(id);
    // With an update object the call only asks for the command's state; with a null pointer it
    // runs the command. That is why each id is recorded once below although OnCmdMsg is called
    // twice for it.
    EXPECT_TRUE(app->OnCmdMsg(id, &update));
    EXPECT_TRUE(update.enabled);
    EXPECT_TRUE(app->OnCmdMsg(id, nullptr));
  }
  EXPECT_EQ(record.commands,
            (std::vector<uint32_t>{kCommandFileNew, kCommandFileOpen, kCommandImportGraphic}));
  app->ImportFile(u"picture.png", 0, false);
  EXPECT_EQ(record.imported, std::vector<std::u16string>{u"picture.png"});
  ShutDown(app);
}

}  // namespace
