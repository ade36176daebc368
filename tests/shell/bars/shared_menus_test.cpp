// A menu reset by the toolkit goes back onto the open windows of its kind only: the drawing
// windows take the drawing menu, the object tables theirs, and a menu no template has changes
// no window.
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/menus/menu_model.h"

namespace {

// The kind is fixed when the frame is made and reported through GetViewKind, which lets one class
// stand for both the drawing window and the object table.
class KindFrame : public CBaseFrame {
 public:
  KindFrame(CKVSMDIFrameWnd* parent, int kind) : CBaseFrame(parent), m_kind(kind) {}
  int GetViewKind() const override { return m_kind; }

 private:
  int m_kind;
};

// One template a window kind, each making a frame of that kind.
void RegisterKindTemplates(CKVDocManager& manager) {
  // The order matters: the test opens the templates in the order the manager returns them and
  // takes the first frame as the drawing and the second as the table.
  for (const std::pair<uint32_t, int>& place : {std::pair{394u, kViewKindDrawing}, std::pair{395u, kViewKindObjectTable}}) {
    const uint32_t resource = place.first;
    // The frame-making lambda runs after this loop has ended, so it captures its own copy of the
    // kind.
    const int kind = place.second;
    manager.AddDocTemplate(std::make_unique<CKVDocTemplate>(
        resource, u"\nKalven\nKalvenstrom\nKalven Files (*.kvd)\n.kvd\nKalvenstrom.Document\nKalvenstrom Document",
        "KVTextTestDocument", [] { return std::make_unique<KVTextTestDocument>(); },
        [kind](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
          auto* main = dynamic_cast<CMainFrame*>(GetMainWindow());
          // The cast gives null both when there is no main window and when it is of another type;
          // no frame is made then.
          if (main == nullptr) return nullptr;
          auto* frame = new KindFrame(main, kind);
          auto* view = new KVTextTestView;
          // The view is joined to the document here because the test later finds the frame by way
          // of the document's views.
          view->AttachToDocument(&document);
          frame->SetView(view);
          main->AddDocumentFrame(frame);
          return frame;
        }));
  }
}

class SharedMenusTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The registrar is set through a static call before a test runs Start(), so the templates are
    // known when the application starts.
    CKalvenstromApp::SetDocTemplateRegistrar(RegisterKindTemplates);
  }
};

// Only the texts of the top-level items are gathered, so two menus that differ just inside a
// submenu compare equal.
std::vector<std::u16string> SharedMenuTitles(const CKVSMenu& menu) {
  std::vector<std::u16string> titles;
  for (const CKVSMenuItem& item : menu.items) titles.push_back(item.text);
  return titles;
}

TEST_F(SharedMenusTest, AResetMenuGoesOntoTheWindowsOfItsKindOnly) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  std::vector<CBaseFrame*> frames;  // drawing, object table
  for (CKVDocTemplate* docTemplate : app->GetDocManager()->GetTemplates()) {
    CBaseDocument* document = docTemplate->OpenDocumentFile(nullptr, true);
    ASSERT_NE(document, nullptr);
    frames.push_back(dynamic_cast<CBaseFrame*>(document->GetViews().front()->GetParentFrame()));
    ASSERT_NE(frames.back(), nullptr);
  }
  ASSERT_EQ(frames.size(), 2u);
  CBaseFrame* drawing = frames[0];
  CBaseFrame* table = frames[1];

  // The result follows the number of windows changed: 0 for a menu without a template, and 1
  // below, where one window of the kind is open.
  EXPECT_EQ(app->ResetMenu(2530), 0) << "no template has that menu";
  EXPECT_EQ(app->GetTemplateMenu(397), nullptr) << "no group-editing template here";
  // No reset has reached the window yet, so the menu found on it further down must come from the
  // reset of 394.
  EXPECT_EQ(drawing->GetSharedMenu(), nullptr);

  EXPECT_EQ(app->ResetMenu(394), 1);
  ASSERT_NE(drawing->GetSharedMenu(), nullptr);
  ASSERT_NE(app->GetTemplateMenu(394), nullptr);
  EXPECT_EQ(SharedMenuTitles(*drawing->GetSharedMenu()), SharedMenuTitles(*app->GetTemplateMenu(394)));
  EXPECT_EQ(table->GetSharedMenu(), nullptr) << "the object table keeps its menu";

  EXPECT_EQ(app->ResetMenu(395), 1);
  ASSERT_NE(table->GetSharedMenu(), nullptr);
  EXPECT_EQ(SharedMenuTitles(*table->GetSharedMenu()), SharedMenuTitles(*app->GetTemplateMenu(395)));
  // The two menus must differ in their titles, or the comparisons above could not tell the right
  // menu from the wrong one.
  EXPECT_NE(SharedMenuTitles(*table->GetSharedMenu()), SharedMenuTitles(*drawing->GetSharedMenu()));
  ShutDown(app);
}

}  // namespace
