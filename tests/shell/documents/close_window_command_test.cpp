// Close Window closes the active document window by the same rules as its title bar's close
// button: another window of the document just closes; the last one closes the document, asking
// first whether to save it when it was changed (Yes saves, No drops the changes, Cancel keeps it),
// and a save that fails keeps the window and the document.
#include <gtest/gtest.h>

#include <QPointer>

#include <fstream>
#include <string>

#include "tests/app/support/main_window_fixture.h"
#include "tests/app/support/settings_test_environment.h"
#include "toolkit/commands/command_ids.h"

namespace {

class CloseWindowCommandTest : public MainWindowTest {
 protected:
  // Another window on the document, as New Window opens one.
  CBaseFrame* OpenSecondWindow(CKalvenstromApp& app, CBaseDocument& document) {
    auto* frame = new CBaseFrame(app.GetMainFrame());
    auto* view = new KVTextTestView;
    view->AttachToDocument(&document);
    frame->SetView(view);
    app.GetMainFrame()->AddDocumentFrame(frame);
    Drain();
    return frame;
  }
  // Runs the main window's command and lets the closed windows go; the document may be gone
  // after it, so its file's first line tells whether it was saved.
  std::string RunAndReadFile(CKalvenstromApp& app, uint32_t command, const std::filesystem::path& path) {
    EXPECT_TRUE(app.GetMainFrame()->OnCommand(command, 0));
    Drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::ifstream file(path);
    std::string text;
    std::getline(file, text);
    return text;
  }
};

class KVCloseWindowUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = false;
};

struct CloseWindowCase {
  const char* label;
  bool secondWindow;  // the document has another window open
  bool modified;
  bool saveWorks;
  int answer;  // to the question whether to save
  bool asked;
  bool saved;  // the document's file was written
  bool closes;
  bool documentStays;
};

TEST_F(CloseWindowCommandTest, TheActiveWindowClosesByTheDocumentsRules) {
  const CloseWindowCase cases[] = {
      {"another window of a changed document: no save", true, true, true, kvplatform::kAnswerYes, false, false, true,
       true},
      {"the last window of an unchanged document", false, false, true, kvplatform::kAnswerYes, false, false, true, false},
      {"the last window of a changed document, Yes saves it", false, true, true, kvplatform::kAnswerYes, true, true, true,
       false},
      {"the last window of a changed document, No drops the changes", false, true, true, kvplatform::kAnswerNo, true,
       false, true, false},
      {"the last window of a changed document, Cancel keeps it", false, true, true, kvplatform::kAnswerCancel, true,
       false, false, true},
      {"the last window, Yes and a save that fails", false, true, false, kvplatform::kAnswerYes, true, true, false,
       true},
  };
  for (const CloseWindowCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path path = WriteDocument("plan.kvd", "before");
    std::unique_ptr<CKalvenstromApp> app = Start({path.u16string()});
    ASSERT_TRUE(started);
    ASSERT_EQ(app->GetDocManager()->GetOpenDocuments().size(), 1u);
    auto* document = static_cast<KVTextTestDocument*>(app->GetDocManager()->GetOpenDocuments().front());
    if (c.secondWindow) OpenSecondWindow(*app, *document);
    CBaseFrame* active = GetActiveChildFrame();
    ASSERT_NE(active, nullptr);
    const QPointer<CBaseFrame> closing(active);
    document->text = "after";
    document->saveWorks = c.saveWorks;
    document->SetModifiedFlag(c.modified);
    boxes.answer = c.answer;
    boxes.asked.clear();
    KVCloseWindowUpdate ui(kCommandCloseWindow);
    ASSERT_TRUE(app->GetMainFrame()->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.enabled);

    EXPECT_EQ(RunAndReadFile(*app, kCommandCloseWindow, path), c.saved ? "after" : "before");
    EXPECT_EQ(!boxes.asked.empty(), c.asked);
    EXPECT_EQ(closing.isNull() || !closing->isVisible(), c.closes);
    // With no window left the main window's title names none.
    if (c.closes && !c.secondWindow) {
      EXPECT_EQ(app->GetMainFrame()->windowTitle().toStdU16String(), std::u16string(kMainFrameTitle));
    }
    const bool stays = app->GetDocManager()->GetOpenDocuments().size() == 1u;
    EXPECT_EQ(stays, c.documentStays);
    if (stays) document->SetModifiedFlag(false);
    ShutDown(app);
    kvplatform::SetCurrentUserSettings(nullptr);
  }
}

struct FileCloseCase {
  const char* label;
  bool modified;
  int answer;
  bool saved;
  bool documentStays;
};

// File > Close closes the drawing with all its windows, asking first when it was changed.
TEST_F(CloseWindowCommandTest, FileCloseClosesTheDocumentWithAllItsWindows) {
  const FileCloseCase cases[] = {
      {"unchanged", false, kvplatform::kAnswerCancel, false, false},
      {"changed, Yes saves it", true, kvplatform::kAnswerYes, true, false},
      {"changed, No drops the changes", true, kvplatform::kAnswerNo, false, false},
      {"changed, Cancel keeps it and its windows", true, kvplatform::kAnswerCancel, false, true},
  };
  for (const FileCloseCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path path = WriteDocument("plan.kvd", "before");
    std::unique_ptr<CKalvenstromApp> app = Start({path.u16string()});
    ASSERT_TRUE(started);
    auto* document = static_cast<KVTextTestDocument*>(app->GetDocManager()->GetOpenDocuments().front());
    const QPointer<CBaseFrame> other(OpenSecondWindow(*app, *document));
    document->text = "after";
    document->SetModifiedFlag(c.modified);
    boxes.answer = c.answer;
    boxes.asked.clear();

    EXPECT_EQ(RunAndReadFile(*app, kCommandFileClose, path), c.saved ? "after" : "before");
    EXPECT_EQ(!boxes.asked.empty(), c.modified);
    const bool stays = app->GetDocManager()->GetOpenDocuments().size() == 1u;
    EXPECT_EQ(stays, c.documentStays);
    EXPECT_EQ(!other.isNull() && other->isVisible(), c.documentStays);
    if (stays) document->SetModifiedFlag(false);
    ShutDown(app);
    kvplatform::SetCurrentUserSettings(nullptr);
  }
}

}  // namespace
