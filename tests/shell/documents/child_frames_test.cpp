// Document windows: the placement record views and scripts save and restore, titles with window
// numbers, and the bars around a drawing page.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "shell/base_view.h"
#include "shell/frame/page_frame.h"
#include "shell/frame/window_state.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/docking/dock_site.h"

namespace {

class ChildFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_main->resize(900, 700);
    m_main->show();
    m_main->DockSite().RecalcLayout();  // the client takes the frame's size
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }
  CBaseFrame* AddFrame(QWidget* view = new QWidget) {
    auto* frame = new CBaseFrame(m_main.get());
    frame->SetView(view);
    m_main->Client()->addSubWindow(frame);
    frame->show();
    Settle();
    return frame;
  }
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
};

TEST_F(ChildFramesTest, WindowStateRoundTripKeepsTheStateAndTheNormalRectangle) {
  struct WindowStateCase {
    const char* label;
    Qt::WindowState state;
    int showState;
  };
  const WindowStateCase cases[] = {
      {"normal", Qt::WindowNoState, 0},
      {"maximised", Qt::WindowMaximized, 1},
      {"minimised", Qt::WindowMinimized, 2},
  };
  for (const WindowStateCase& c : cases) {
    SCOPED_TRACE(c.label);
    CBaseFrame* frame = AddFrame();
    const QRect normal(30, 40, 320, 200);
    frame->setGeometry(normal);
    if (c.state != Qt::WindowNoState) frame->setWindowState(c.state);
    CKVWindowState record;
    record.Capture(*frame);
    EXPECT_EQ(record.showState, c.showState);
    EXPECT_EQ(record.normal, normal);

    // Somewhere else and in another state, then back.
    if (c.state != Qt::WindowNoState) frame->setWindowState(Qt::WindowNoState);
    frame->setGeometry(5, 5, 100, 100);
    frame->setWindowState(c.state == Qt::WindowMaximized ? Qt::WindowMinimized : Qt::WindowMaximized);
    record.Apply(*frame);
    CKVWindowState again;
    again.Capture(*frame);
    EXPECT_EQ(again.showState, c.showState);
    // Restored, the window goes back to the recorded rectangle.
    if (c.state != Qt::WindowNoState) frame->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(frame->geometry(), normal);
    delete frame;
  }
}

// While the windows are maximised, one behind the active window is kept restored by the client
// but comes to the front maximised: its record says maximised, so it comes back so after a
// recovery or a workspace; restored by the user, the windows record restored.
TEST_F(ChildFramesTest, AWindowBehindAMaximisedOneRecordsMaximised) {
  auto* firstView = new CBaseView;
  CBaseFrame* first = AddFrame(firstView);
  first->showMaximized();
  Settle();
  CBaseFrame* second = AddFrame();
  m_main->Client()->setActiveSubWindow(second);
  Settle();
  ASSERT_TRUE(second->isMaximized());
  CKVWindowState behind;
  behind.Capture(*first);
  EXPECT_EQ(behind.showState, kFrameStateMaximized);
  EXPECT_EQ(firstView->GetState(), kFrameStateMaximized);

  second->showNormal();
  Settle();
  behind.Capture(*first);
  EXPECT_EQ(behind.showState, kFrameStateNormal);
  EXPECT_EQ(firstView->GetState(), kFrameStateNormal);
  delete second;
  delete first;
}

// A view that answers the title a document would give.
class KVTitledView : public QWidget, public CKVFrameView {
 public:
  std::u16string GetFrameTitle(int viewKind) override {
    kinds.push_back(viewKind);
    return title;
  }
  std::u16string title;
  std::vector<int> kinds;
};

TEST_F(ChildFramesTest, TitleComesFromTheViewWithTheWindowNumber) {
  struct FrameTitleCase {
    const char* label;
    size_t titleLength;
    int windowNumber;
    size_t expectedLength;
    const char16_t* suffix;
  };
  const FrameTitleCase cases[] = {
      {"single window", 9, 0, 9, u"x"},
      {"second window", 9, 2, 11, u":2"},
      {"long title is cut before the number", 600, 1, kMaxFrameTitle + 2, u":1"},
  };
  for (const FrameTitleCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto* view = new KVTitledView;
    view->title = std::u16string(c.titleLength, u'x');
    CBaseFrame* frame = AddFrame(view);
    frame->SetWindowNumber(c.windowNumber);
    frame->UpdateTitle();
    const std::u16string title = frame->windowTitle().toStdU16String();
    EXPECT_EQ(title.size(), c.expectedLength);
    EXPECT_TRUE(title.ends_with(c.suffix));
    EXPECT_EQ(view->kinds, std::vector<int>{kViewKindOther});
    delete frame;
  }
  // A view without a title source leaves the title alone.
  CBaseFrame* plain = AddFrame();
  plain->setWindowTitle("kept");
  plain->UpdateTitle();
  EXPECT_EQ(plain->windowTitle(), "kept");
}

TEST_F(ChildFramesTest, DrawingWindowOpensMaximisedWithRulersAndScrollers) {
  CBaseFrame* restored = AddFrame();
  restored->showNormal();
  auto* drawing = new CPageFrame(m_main.get());
  auto* view = new QWidget;
  ASSERT_TRUE(drawing->OnCreateClient(view));
  m_main->Client()->addSubWindow(drawing);
  drawing->show();
  Settle();
  EXPECT_TRUE(drawing->isMaximized());
  EXPECT_EQ(drawing->GetViewKind(), kViewKindDrawing);
  EXPECT_EQ(drawing->GetFrameKind(), kFrameKindDrawing);
  ASSERT_NE(drawing->GetHorzRuler(), nullptr);
  ASSERT_NE(drawing->GetVertRuler(), nullptr);
  EXPECT_TRUE(drawing->GetHorzScroller()->HasPageNavigator());
  EXPECT_EQ(drawing->GetScrollBarCtrl(Qt::Horizontal)->orientation(), Qt::Horizontal);
  EXPECT_EQ(drawing->GetScrollBarCtrl(Qt::Vertical)->orientation(), Qt::Vertical);
  // The view takes what the rulers and strips leave, not a share of the window beside them.
  EXPECT_GT(view->width(), drawing->widget()->width() - 60);
  EXPECT_GT(view->height(), drawing->widget()->height() - 60);
  // The rulers sit above and left of the view, the strips below and right of it.
  const QRect viewBox(view->mapTo(drawing, QPoint(0, 0)), view->size());
  EXPECT_LE(drawing->GetHorzRuler()->mapTo(drawing, QPoint(0, 0)).y() + drawing->GetHorzRuler()->height(), viewBox.top());
  EXPECT_GE(drawing->GetHorzScroller()->mapTo(drawing, QPoint(0, 0)).y(), viewBox.bottom());
  drawing->ShowRulers(false);
  EXPECT_FALSE(drawing->GetHorzRuler()->isVisibleTo(drawing));
  EXPECT_FALSE(drawing->GetVertRuler()->isVisibleTo(drawing));
  EXPECT_FALSE(restored->isMaximized());
}

// Its vertical ruler (the first one made) cannot be made.
class KVFailingRulerFrame : public CBasePageFrame {
 protected:
  std::unique_ptr<CRulerBar> NewRuler() override {
    class KVRefusingRuler : public CRulerBar {
     public:
      bool Create(QWidget*, uint32_t, uint32_t) override { return false; }
    };
    if (m_made++ == 0) return std::make_unique<KVRefusingRuler>();
    return CBasePageFrame::NewRuler();
  }

 private:
  int m_made = 0;
};

TEST_F(ChildFramesTest, PageBarsWithARulerThatFailsKeepWhatWasMade) {
  QWidget owner;
  KVFailingRulerFrame bars;
  EXPECT_FALSE(bars.CreatePageBars(&owner, new QWidget, false));
  EXPECT_EQ(bars.GetVertRuler(), nullptr);
  EXPECT_EQ(bars.GetHorzRuler(), nullptr);  // never reached
  ASSERT_NE(bars.GetHorzScrollBar(), nullptr);
  ASSERT_NE(bars.GetVertScrollBar(), nullptr);
  EXPECT_FALSE(bars.GetHorzScroller()->HasPageNavigator());
  bars.ShowRulers(true);  // with no rulers: nothing to show, nothing breaks
}

TEST_F(ChildFramesTest, ScriptEditorFrameIsItsOwnKind) {
  CBasicFrame editor(m_main.get());
  EXPECT_EQ(editor.GetViewKind(), kViewKindScriptEditor);
}

}  // namespace
