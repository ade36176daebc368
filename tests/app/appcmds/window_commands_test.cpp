// The window commands in the running program: Ctrl+Tab, Ctrl+F6 and Ctrl+Shift+Tab move between
// the windows of all open documents, and Close All closes every document once each agreed (a
// changed one asks to save; the first Cancel keeps them all).
#include <gtest/gtest.h>

#include <QPointer>

#include "app/appcmds/window_commands.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Only Enable is recorded; enabled starts false, so true after an update proves that the handler
// switched the command on.
class KVWindowCommandUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = false;
};

class WindowCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Puts the keysHeld member in place of the real key state, so a step can say whether Ctrl
    // stayed down. The lambda captures this, which is why TearDown clears it while the fixture
    // still exists.
    SetWindowCycleKeysHeld([this] { return keysHeld; });
  }
  void TearDown() override {
    SetWindowCycleKeysHeld(nullptr);
    MainWindowTest::TearDown();
  }
  // Two drawings, the first with a second window: the walk is first:1, first:2, second.
  std::unique_ptr<CKalvenstromApp> StartWithTwoDrawings() {
    const std::filesystem::path first = WriteDocument("first.kvd", "one");
    const std::filesystem::path second = WriteDocument("second.kvd", "two");
    std::unique_ptr<CKalvenstromApp> app = Start({first.u16string()});
    app->OpenDocumentFile(second.u16string(), true);
    Drain();
    EXPECT_EQ(app->GetDocManager()->GetOpenDocuments().size(), 2u);
    // The second window is built by hand: its view is attached to the first document before the
    // frame joins the main frame, and Walk then finds it through the document's GetViews.
    CBaseDocument* document = app->GetDocManager()->GetOpenDocuments().front();
    auto* frame = new CBaseFrame(app->GetMainFrame());
    auto* view = new KVTextTestView;
    view->AttachToDocument(document);
    frame->SetView(view);
    app->GetMainFrame()->AddDocumentFrame(frame);
    Drain();
    return app;
  }
  // Lists the views document by document and is rebuilt on each call, so an index refers to the
  // windows open at that moment. With the two drawings, 0 and 1 belong to the first and 2 to the
  // second.
  static std::vector<QWidget*> Walk(CKalvenstromApp& app) {
    std::vector<QWidget*> walk;
    for (CBaseDocument* document : app.GetDocManager()->GetOpenDocuments()) {
      for (CBaseView* view : document->GetViews()) walk.push_back(view);
    }
    return walk;
  }
  // Gives -1 when the active view is missing from the walk, or when there is none, which matches
  // no step's from or to.
  static int ActiveIndex(CKalvenstromApp& app) {
    const std::vector<QWidget*> walk = Walk(app);
    const auto found = std::find(walk.begin(), walk.end(), GetActiveFrameView());
    return found == walk.end() ? -1 : static_cast<int>(found - walk.begin());
  }
  static void Activate(CKalvenstromApp& app, int index) {
    // The cast is valid because Walk stores nothing but CBaseView pointers; the index is not
    // checked and must lie inside the walk.
    auto* view = static_cast<CBaseView*>(Walk(app)[static_cast<size_t>(index)]);
    CKVDocManager::ActivateFrame(view->GetParentFrame());
    Drain();
  }
  static void Press(CKalvenstromApp& app, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // A key click needs a widget, so the main frame takes it when no view is active.
    QWidget* target = GetActiveFrameView() != nullptr ? GetActiveFrameView() : app.GetMainFrame();
    QTest::keyClick(target, key, modifiers);
    Drain();
  }

  bool keysHeld = false;
};

TEST_F(WindowCommandsTest, TheWindowKeysMoveOverTheWindowsOfAllDocuments) {
  std::unique_ptr<CKalvenstromApp> app = StartWithTwoDrawings();
  ASSERT_TRUE(started);
  ASSERT_EQ(Walk(*app).size(), 3u);
  struct Step {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool held;  // Ctrl still down from the key before
    int from;
    int to;
  };
  // Each step starts where the one before ended: 0, 1, 2, 0, 1, 0, 1, 0, 2. With held set the
  // result differs: Ctrl+Tab from 1 goes on to 2 in the second step, but back to 0 in the fifth.
  // Qt reports Shift+Tab as Key_Backtab.
  const Step steps[] = {
      {"Ctrl+Tab: the next window of the same document", Qt::Key_Tab, Qt::ControlModifier, false, 0, 1},
      {"Ctrl+Tab: the first window of the next document", Qt::Key_Tab, Qt::ControlModifier, false, 1, 2},
      {"Ctrl+F6 from the last window: the first one", Qt::Key_F6, Qt::ControlModifier, false, 2, 0},
      {"Ctrl+Tab again", Qt::Key_Tab, Qt::ControlModifier, false, 0, 1},
      {"Ctrl held, Tab again: back where the cycle started", Qt::Key_Tab, Qt::ControlModifier, true, 1, 0},
      {"Ctrl held, Tab again: the two windows take turns", Qt::Key_Tab, Qt::ControlModifier, true, 0, 1},
      {"Ctrl+Shift+Tab: the window before", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false, 1, 0},
      {"Ctrl+Shift+Tab on the first window: the last of the last document", Qt::Key_Backtab,
       Qt::ControlModifier | Qt::ShiftModifier, false, 0, 2},
  };
  Activate(*app, 0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The steps build on each other, so a wrong start ends the test.
    ASSERT_EQ(ActiveIndex(*app), step.from);
    keysHeld = step.held;
    Press(*app, step.key, step.modifiers);
    EXPECT_EQ(ActiveIndex(*app), step.to);
  }
  for (uint32_t id : {kCommandNextWindowKey, kCommandNextWindow, kCommandPreviousWindow, kCommandCloseAllWindows}) {
    SCOPED_TRACE(id);
    KVWindowCommandUpdate ui(id);
    EXPECT_TRUE(app->GetMainFrame()->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.enabled);
  }
  ShutDown(app);
}

TEST_F(WindowCommandsTest, WithoutWindowsTheWindowCommandsAreGrey) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  for (uint32_t id : {kCommandNextWindowKey, kCommandNextWindow, kCommandPreviousWindow, kCommandCloseAllWindows}) {
    SCOPED_TRACE(id);
    KVWindowCommandUpdate ui(id);
    EXPECT_TRUE(app->GetMainFrame()->OnUpdateCommand(ui));
    EXPECT_FALSE(ui.enabled);
    // Run anyway (a key skips the update): nothing happens and nothing is said.
    boxes.asked.clear();
    EXPECT_TRUE(app->GetMainFrame()->OnCommand(id, 0));
    EXPECT_TRUE(boxes.asked.empty());
  }
  ShutDown(app);
}

TEST_F(WindowCommandsTest, CloseAllClosesEveryDocumentOnceEachAgreed) {
  struct Case {
    const char* what;
    bool firstChanged;
    bool secondChanged;
    int answer;
    size_t questions;
    bool closed;
  };
  // The first case answers Cancel on purpose: a question asked by mistake would keep the documents
  // open and show up. In the last case the unchanged first drawing stays as well, which proves
  // that it is not closed before the second has agreed.
  const Case cases[] = {
      {"nothing changed: all close unasked", false, false, kvplatform::kAnswerCancel, 0, true},
      {"both changed, No: both asked, all close", true, true, kvplatform::kAnswerNo, 2, true},
      {"both changed, Cancel: the first refusal keeps both", true, true, kvplatform::kAnswerCancel, 1, false},
      {"only the second changed, Cancel: the first stays too", false, true, kvplatform::kAnswerCancel, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CKalvenstromApp> app = StartWithTwoDrawings();
    ASSERT_TRUE(started);
    std::vector<CBaseDocument*> documents = app->GetDocManager()->GetOpenDocuments();
    documents[0]->SetModifiedFlag(c.firstChanged);
    documents[1]->SetModifiedFlag(c.secondChanged);
    // QPointer turns null when its widget is deleted, so the frames are collected before the
    // command and can be checked after it.
    std::vector<QPointer<QWidget>> frames;
    for (CBaseDocument* document : documents) {
      for (QWidget* frame : document->GetFrames()) frames.emplace_back(frame);
    }
    boxes.asked.clear();
    boxes.answer = c.answer;
    EXPECT_TRUE(app->GetMainFrame()->OnCommand(kCommandCloseAllWindows, 0));
    Drain();
    // Frames removed through deleteLater are deleted only when this event is delivered, so without
    // it a closed frame could still look alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.asked.size(), c.questions);
    EXPECT_EQ(app->GetDocManager()->GetOpenDocuments().size(), c.closed ? 0u : 2u);
    for (const QPointer<QWidget>& frame : frames) EXPECT_EQ(frame.isNull(), c.closed);
    // For documents that were kept the answer is still Cancel; with the flags cleared they have
    // nothing to ask about while the program shuts down.
    for (CBaseDocument* document : app->GetDocManager()->GetOpenDocuments()) document->SetModifiedFlag(false);
    ShutDown(app);
    kvplatform::SetCurrentUserSettings(nullptr);
  }
}

}  // namespace
