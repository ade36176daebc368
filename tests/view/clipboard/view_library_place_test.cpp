// A double click on a master of a library places one copy of it in the middle of the drawing
// view, as one step that one Undo takes back, the copy becoming the selection.
#include <gtest/gtest.h>

#include <QTest>

#include "model/document/containers/library.h"
#include "panels/library/lib_content_window.h"
#include "panels/library/lib_item_transfer.h"
#include "panels/library/library_bar.h"
#include "tests/view/support/view_clipboard_fixture.h"

namespace {

class LibraryPlaceTest : public ClipboardViewTest {
 protected:
  void SetUp() override {
    ClipboardViewTest::SetUp();
    m_library.InitNewLibrary();
    m_bar = std::make_unique<CLibraryBar>();
    m_bar->AppendLibrary(&m_library);
    m_bar->SelectLibrary(&m_library, true);
    m_window = std::make_unique<CLibContentWindow>(m_bar.get());
    m_window->resize(200, 150);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  }
  void TearDown() override {
    CLibContentWindow::SetPlacementView(nullptr);
    m_window.reset();
    m_bar.reset();
    ClipboardViewTest::TearDown();
  }

  // A master whose content is a copy of a box 200 x 100 drawn in the second drawing.
  CKVMasterObject* AddBoxMaster(const std::u16string& name) {
    auto made = std::make_unique<CKVMasterObject>();
    made->SetName(name);
    CKVMasterObject* master = m_library.AddMaster(std::move(made));
    CKVShape* box = AddBox(1, {0.0, 0.0, 200.0, 100.0});
    master->MakeContentFrom(*box);
    return master;
  }

  CKVLibrary m_library;
  std::unique_ptr<CLibraryBar> m_bar;
  std::unique_ptr<CLibContentWindow> m_window;
};

TEST_F(LibraryPlaceTest, ADoubleClickPlacesOneCopyInTheMiddleOfTheViewAsOneUndoStep) {
  AddBoxMaster(u"Router");
  AddBoxMaster(u"Switch");
  CKalvenView& view = OpenView(0);
  CLibContentWindow::SetPlacementView([&view]() -> CKVFrameView* { return &view; });
  const struct {
    const char* what;
    QPoint point;
    int32_t placed;
  } clicks[] = {
      {"the second master", {3 + 39 + 19, 19}, 1},
      {"beside the masters", {3 + 4 * 39 + 19, 19}, 0},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.what);
    const int32_t before = Page(0).GetPaintCount();
    QTest::mouseDClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, c.point);
    ASSERT_EQ(Page(0).GetPaintCount(), before + c.placed);
    if (c.placed == 0) continue;
    CKVPaint* placed = Page(0).GetPaintAt(before);
    EXPECT_EQ(view.GetSelectionCount(), 1);
    // The copy's centre is where the view's middle shows.
    const KV_DPOINT middle = view.DeviceToModel({view.width() / 2, view.height() / 2});
    EXPECT_NEAR(placed->GetPinXCell().GetDouble(), middle.x, 1.0);
    EXPECT_NEAR(placed->GetPinYCell().GetDouble(), middle.y, 1.0);
    EXPECT_DOUBLE_EQ(placed->GetWidthCell().GetDouble(), 200.0);
    ASSERT_TRUE(Model(0).Undo());
    EXPECT_EQ(Page(0).GetPaintCount(), before) << "one Undo takes the placed copy back";
  }
}

TEST_F(LibraryPlaceTest, ADoubleClickWithoutADrawingViewPlacesNothing) {
  AddBoxMaster(u"Router");
  CLibContentWindow::SetPlacementView([]() -> CKVFrameView* { return nullptr; });
  EXPECT_FALSE(m_window->PlaceMasterInView({22, 19}));
}

}  // namespace
