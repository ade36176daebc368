// A drawing's script walks, finds and activates the drawing's windows through its document.
#include <memory>
#include <string>
#include <vector>

#include <QMdiSubWindow>

#include "documents_test_support.h"
#include "model/document/document.h"
#include "script/program.h"
#include "script/script_permission.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

// Runs short scripts inside a drawing and compares what they trace with the ids of the drawing's
// windows. SetUp builds a main frame with two child windows on one document; RunDocumentScript
// puts a text into the model's main module, compiles and runs it, and returns the trace kept by
// the test application. The ids are known only at run time, so scripts and expected texts carry
// {1} and {2}, which WithIds fills in. The active window is state shared by the runs and has to be
// set before each one.
class DocumentScriptViewsTest : public DocumentsTest {
 protected:
  // A drawing with two windows in the main window, the first one active.
  void SetUp() override {
    DocumentsTest::SetUp();
    // The scripts trace into app, so it must exist before one runs.
    StartApplication();
    mainFrame = std::make_unique<CKVSMDIFrameWnd>();
    SetMainWindow(mainFrame.get());
    mainFrame->show();
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
    // The window the fixture opened with the drawing sits outside the main window.
    const std::vector<CBaseView*> opened = document->GetViews();
    // Walks a copy of the view list, since detaching takes views off the document. A view left
    // attached would make the window count 3 instead of 2.
    for (CBaseView* view : opened) view->DetachFromDocument();
    first = AddWindow();
    second = AddWindow();
    // Adding windows can move the activation, so the first is activated explicitly and then
    // checked.
    mainFrame->Client()->setActiveSubWindow(frames.front());
    ASSERT_EQ(GetActiveFrameView(), first);
  }
  void TearDown() override {
    // The global main window pointer is cleared before the frame it points to is destroyed.
    SetMainWindow(nullptr);
    mainFrame.reset();
    DocumentsTest::TearDown();
  }

  CBaseView* AddWindow() {
    auto* frame = new CBaseFrame(mainFrame.get());
    auto* view = new CBaseView;
    view->AttachToDocument(document);
    frame->SetView(view);
    mainFrame->AddChildWindow(frame);
    frame->show();
    frames.push_back(frame);
    return view;
  }

  // Runs the document's script, with "{1}" and "{2}" standing for the two windows' ids; what it
  // traced.
  std::string RunDocumentScript(const std::string& text) {
    const std::string source = WithIds(text);
    CKVDocument& model = *document->GetModelDocument();
    model.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(model.CompileScript({}), 0) << source;
    // Cleared just before the run, so the result holds nothing from SetUp or an earlier script.
    app->trace.clear();
    model.RunScript(ScriptPermission::kAllowed);
    return app->trace;
  }
  std::string WithIds(std::string text) {
    ReplaceAll(text, "{1}", std::to_string(first->GetId()));
    ReplaceAll(text, "{2}", std::to_string(second->GetId()));
    return text;
  }
  static void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text: with "{1}" at 5 replaced by "12" it resumes at
    // 7. A replacement containing the mark therefore cannot be replaced again; from must not be
    // empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }

  std::unique_ptr<CKVSMDIFrameWnd> mainFrame;
  std::vector<QMdiSubWindow*> frames;
  CKalvenDoc* document = nullptr;
  CBaseView* first = nullptr;
  CBaseView* second = nullptr;
};

struct DocumentScriptViewsCase {
  const char* what;
  const char* source;
  const char* traced;  // "{1}" and "{2}" are the two windows' ids
};

// NEXTVIEW goes on from where the last step left off, so the walks begin with FIRSTVIEW. Each
// Trace adds one line end to the expected text.
const DocumentScriptViewsCase kDocumentScriptViewsCases[] = {
    {"the count", "Trace thisDoc.VIEWSNUM\n", "2\n"},
    {"the walk gives each window once, then nothing, also when asked again",
     "Trace thisDoc.FIRSTVIEW.ID\nTrace thisDoc.NEXTVIEW.ID\n"
     "Trace (thisDoc.NEXTVIEW Is Nothing) & \" \" & (thisDoc.NEXTVIEW Is Nothing)\n",
     "{1}\n{2}\nTRUE TRUE\n"},
    {"the walk starts again at the first window",
     "Trace thisDoc.FIRSTVIEW.ID\nTrace thisDoc.NEXTVIEW.ID\nTrace thisDoc.FIRSTVIEW.ID\n", "{1}\n{2}\n{1}\n"},
    {"a window found by its id",
     "Trace thisDoc.VIEWBYID({2}).ID & \" \" & thisDoc.VIEWBYID({1}).ID\n", "{2} {1}\n"},
    {"no window for an unknown id", "Trace (thisDoc.VIEWBYID(0) Is Nothing) & \" \" & (thisDoc.VIEWBYID(-7) Is Nothing)\n",
     "TRUE TRUE\n"},
    {"the active window", "Trace thisDoc.ACTIVEVIEW.ID\n", "{1}\n"},
    {"activating the other window makes it the active one",
     "Trace thisDoc.SETACTIVEVIEW({2})\nTrace thisDoc.ACTIVEVIEW.ID\n", "TRUE\n{2}\n"},
    {"an unknown id activates nothing", "Trace thisDoc.SETACTIVEVIEW(0)\nTrace thisDoc.ACTIVEVIEW.ID\n", "FALSE\n{1}\n"},
};

TEST_F(DocumentScriptViewsTest, TheDocumentsScriptReachesItsWindows) {
  for (const DocumentScriptViewsCase& row : kDocumentScriptViewsCases) {
    SCOPED_TRACE(row.what);
    // The row that activates the second window would otherwise leave it active for the next row,
    // which expects {1}.
    mainFrame->Client()->setActiveSubWindow(frames.front());
    EXPECT_EQ(RunDocumentScript(row.source), WithIds(row.traced));
  }
  // With equal ids the rows could not tell one window from the other.
  EXPECT_NE(first->GetId(), second->GetId());
}

// The active window of another drawing is none of this drawing's.
TEST_F(DocumentScriptViewsTest, AnotherDrawingsActiveWindowIsNotThisOnes) {
  auto* otherFrame = new CBaseFrame(mainFrame.get());
  auto* otherView = new CBaseView;
  CKalvenDoc* other = NewDrawing();
  ASSERT_NE(other, nullptr);
  otherView->AttachToDocument(other);
  otherFrame->SetView(otherView);
  mainFrame->AddChildWindow(otherFrame);
  otherFrame->show();
  // The active window now belongs to the other drawing, so the first script line must find nothing
  // although this drawing has two windows.
  mainFrame->Client()->setActiveSubWindow(otherFrame);
  EXPECT_EQ(RunDocumentScript("Trace thisDoc.ACTIVEVIEW Is Nothing\nTrace thisDoc.SETACTIVEVIEW({2})\n"
                              "Trace thisDoc.ACTIVEVIEW.ID\n"),
            WithIds("TRUE\nTRUE\n{2}\n"));
  // Confirms outside the script that the main window itself switched, not just the script's
  // answer.
  EXPECT_EQ(GetActiveFrameView(), second);
}

}  // namespace
