// Close Window closes the active document window by the same rules as its title bar's close
// button: another window of the document just closes; the last one closes the document, saving
// it first when it was changed, and a save that fails keeps the window and the document.
#include <gtest/gtest.h>

#include <QPointer>

#include <fstream>
#include <string>

#include "tests/app/main_window_fixture.h"
#include "tests/app/settings_test_environment.h"
#include "toolkit/commands/command_ids.h"

namespace {

using CloseWindowCommandTest = MainWindowTest;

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
  bool saved;  // the document's file was written
  bool closes;
  bool documentStays;
};

TEST_F(CloseWindowCommandTest, TheActiveWindowClosesByTheDocumentsRules) {
  const CloseWindowCase cases[] = {
      {"another window of a changed document: no save", true, true, true, false, true, true},
      {"the last window of an unchanged document", false, false, true, false, true, false},
      {"the last window of a changed document saves it", false, true, true, true, true, false},
      {"the last window, a save that fails", false, true, false, true, false, true},
  };
  for (const CloseWindowCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path path = WriteDocument("plan.kvd", "before");
    std::unique_ptr<CKalvenstromApp> app = Start({path.u16string()});
    ASSERT_TRUE(started);
    ASSERT_EQ(app->GetDocManager()->GetOpenDocuments().size(), 1u);
    auto* document = static_cast<KVTextTestDocument*>(app->GetDocManager()->GetOpenDocuments().front());
    if (c.secondWindow) {
      auto* frame = new CBaseFrame(app->GetMainFrame());
      auto* view = new KVTextTestView;
      view->AttachToDocument(document);
      frame->SetView(view);
      app->GetMainFrame()->AddDocumentFrame(frame);
      Drain();
    }
    CBaseFrame* active = GetActiveChildFrame();
    ASSERT_NE(active, nullptr);
    const QPointer<CBaseFrame> closing(active);
    document->text = "after";
    document->saveWorks = c.saveWorks;
    document->SetModifiedFlag(c.modified);
    KVCloseWindowUpdate ui(kCommandCloseWindow);
    ASSERT_TRUE(app->GetMainFrame()->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.enabled);

    EXPECT_TRUE(app->GetMainFrame()->OnCommand(kCommandCloseWindow, 0));
    Drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The document may be gone: its file tells whether it was saved.
    std::ifstream file(path);
    std::string text;
    std::getline(file, text);
    EXPECT_EQ(text, c.saved ? "after" : "before");
    EXPECT_EQ(closing.isNull() || !closing->isVisible(), c.closes);
    const bool stays = app->GetDocManager()->GetOpenDocuments().size() == 1u;
    EXPECT_EQ(stays, c.documentStays);
    if (stays) document->SetModifiedFlag(false);
    ShutDown(app);
    kvplatform::SetCurrentUserSettings(nullptr);
  }
}

}  // namespace
