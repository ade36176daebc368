// The page switchers of a drawing's windows follow the drawing: pages added, deleted, renamed
// and moved, and each window's own page; Add Page asks for the new page's name and shows it.
// The scroll bars under and beside the drawing scroll it.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/pages/page_props_dialog.h"
#include "documents/kalven_doc.h"
#include "model/cells/objects/commands/command_history.h"
#include "shell/frame/active_window.h"
#include "shell/frame/page_frame.h"
#include "shell/frame/page_switcher.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

// Fixture with a main window and one document of three pages, Ground, First and Roof, in which
// tests open as many page windows as they need. OpenWindow gives a view, and the static helpers
// walk from that view to the page combo of its frame, so what a window shows is read from the
// widget and compared with the model. Modal dialogs are answered from m_runner, whose answers must
// be queued before the command that opens the dialog.
class PageSwitcherWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_main->resize(900, 700);
    m_main->show();
    m_main->DockSite().RecalcLayout();
    // Set before the document is created and reset before the window is deleted, so the global
    // pointer does not outlive the window.
    SetMainWindow(m_main.get());
    ASSERT_TRUE(m_document.OnNewDocument());
    CKVDocument& model = m_document.Model();
    // The new document brings one page; these two inserts make three, matching the indexes 0 to 2
    // renamed below.
    model.InsertPage(nullptr, -1, false);
    model.InsertPage(nullptr, -1, false);
    model.RenamePage(0, u"Ground", false);
    model.RenamePage(1, u"First", false);
    model.RenamePage(2, u"Roof", false);
  }
  void TearDown() override {
    SetMainWindow(nullptr);
    m_main.reset();
    // Objects handed to deleteLater are destroyed only when this event is delivered. Sending it
    // here makes them go while m_document, a member of the fixture, still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Builds a page window in the order the steps depend on: the view gets its document before it
  // becomes the frame's client, and its first update runs before the page is chosen. The returned
  // view is not the caller's to delete. EXPECT is used because ASSERT cannot appear in a function
  // that returns a value.
  CKalvenView* OpenWindow(int32_t pageIndex) {
    auto* frame = new CPageFrame(m_main.get());
    auto* view = new CKalvenView;
    view->AttachToDocument(&m_document);
    EXPECT_TRUE(frame->OnCreateClient(view));
    m_main->Client()->addSubWindow(frame);
    frame->show();
    view->OnInitialUpdate();
    view->SetCurrentPage(m_document.Model().GetPageAt(pageIndex));
    m_main->Client()->setActiveSubWindow(frame);
    QCoreApplication::processEvents();
    return view;
  }
  // Follows view, frame, horizontal scroller and page switcher without null checks, so the view
  // must be one opened by OpenWindow.
  static CPageCombo& ComboOf(const CKalvenView* view) {
    auto* frame = dynamic_cast<CPageFrame*>(view->GetParentFrame());
    return *frame->GetHorzScroller()->GetPageSwitcher()->GetCombo();
  }
  static std::vector<std::u16string> EntriesOf(const CKalvenView* view) {
    std::vector<std::u16string> names;
    const CPageCombo& combo = ComboOf(view);
    for (int i = 0; i < combo.count(); ++i) names.push_back(combo.itemText(i).toStdU16String());
    return names;
  }
  static std::u16string SelectedOf(const CKalvenView* view) {
    return ComboOf(view).currentText().toStdU16String();
  }

  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  CKalvenDoc m_document;
  KVAnsweringDialogRunner m_runner;
  // Declared after the runner it refers to, so it is destroyed first and the runner is never left
  // installed after its own end.
  CKVSModalRunnerScope m_runnerScope{m_runner};
};

// Two windows, on Ground and on Roof; each change reaches both lists, each selecting its own page.
TEST_F(PageSwitcherWindowsTest, EveryWindowsListFollowsTheDrawingsPages) {
  struct ChangeCase {
    const char* label;
    // Receives the document and both views, so that a case can act on the model or on one
    // particular window.
    std::function<void(CKalvenDoc&, CKalvenView* first, CKalvenView* second)> change;
    std::vector<std::u16string> entries;
    std::u16string firstShows;
    std::u16string secondShows;
  };
  // The cases build on one another and must keep their order. Moving page 2 to 0 turns Ground,
  // Attic, Roof into Roof, Ground, Attic, so the attic that is later shown and deleted sits at
  // index 2. Once it is gone, Page4 takes index 2 and the second window shows it.
  const ChangeCase cases[] = {
      {"a page renamed", [](CKalvenDoc& d, CKalvenView*, CKalvenView*) { d.Model().RenamePage(1, u"Attic", true); },
       {u"Ground", u"Attic", u"Roof"}, u"Ground", u"Roof"},
      {"the roof moved first", [](CKalvenDoc& d, CKalvenView*, CKalvenView*) { d.Model().MovePage(2, 0, true); },
       {u"Roof", u"Ground", u"Attic"}, u"Ground", u"Roof"},
      {"a page added", [](CKalvenDoc& d, CKalvenView*, CKalvenView*) { d.InsertPage(-1, true, false); },
       {u"Roof", u"Ground", u"Attic", u"Page4"}, u"Ground", u"Roof"},
      {"the second window turned to the attic",
       [](CKalvenDoc& d, CKalvenView*, CKalvenView* second) { d.SwitchViewToPage(second, d.Model().GetPageAt(2)); },
       {u"Roof", u"Ground", u"Attic", u"Page4"}, u"Ground", u"Attic"},
      {"the attic deleted", [](CKalvenDoc& d, CKalvenView*, CKalvenView*) { d.DeletePage(2, true); },
       {u"Roof", u"Ground", u"Page4"}, u"Ground", u"Page4"},
      {"the first window steps to the next page",
       [](CKalvenDoc&, CKalvenView* first, CKalvenView*) { first->OnCommand(kCommandNextPage, 0); },
       {u"Roof", u"Ground", u"Page4"}, u"Page4", u"Page4"},
  };
  CKalvenView* first = OpenWindow(0);
  CKalvenView* second = OpenWindow(2);
  EXPECT_EQ(EntriesOf(first), (std::vector<std::u16string>{u"Ground", u"First", u"Roof"}));
  EXPECT_EQ(SelectedOf(first), u"Ground");
  EXPECT_EQ(SelectedOf(second), u"Roof");
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.label);
    c.change(m_document, first, second);
    // Lets updates waiting in the event loop arrive before the lists are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(EntriesOf(first), c.entries);
    EXPECT_EQ(EntriesOf(second), c.entries);
    EXPECT_EQ(SelectedOf(first), c.firstShows);
    EXPECT_EQ(SelectedOf(second), c.secondShows);
  }
}

TEST_F(PageSwitcherWindowsTest, ChoosingAPageInTheListTurnsItsWindowAsOneStep) {
  CKalvenView* view = OpenWindow(0);
  CKVDocument& model = m_document.Model();
  // Goes through the combo, as a user's choice would; the checks below then look at the window's
  // page, the document's active page and the list.
  ComboOf(view).SelectPage(2);
  EXPECT_EQ(view->GetShownPage(), model.GetPageAt(2));
  EXPECT_EQ(model.GetActivePage(), model.GetPageAt(2));
  EXPECT_EQ(SelectedOf(view), u"Roof");
  // The page change must have closed its step, or later changes would be recorded into it.
  EXPECT_FALSE(model.GetHistory().IsRecording());
}

TEST_F(PageSwitcherWindowsTest, AddPageAsksForTheNameAndShowsTheNewPage) {
  struct AddCase {
    const char* label;
    const char* typed;  // null: Cancel
    int32_t pages;
    std::u16string shown;
  };
  const AddCase cases[] = {
      {"cancelled", nullptr, 3, u"Ground"},
      {"named", "Cellar", 4, u"Cellar"},
  };
  CKalvenView* view = OpenWindow(0);
  CKVDocument& model = m_document.Model();
  std::vector<std::u16string> proposed;
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Runs while the Add Page dialog is open, inside OnCommand below. It notes the proposed name
    // before typing, then presses OK or Cancel, which lets the command return.
    m_runner.Queue([&](CKVDialogWindow& open) {
      auto* name = qobject_cast<QLineEdit*>(FindDialogItem(&open, kPageNameEdit));
      auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(&open, c.typed != nullptr ? kIdOk : kIdCancel));
      ASSERT_NE(name, nullptr);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(open.windowTitle(), "Add Page");
      proposed.push_back(name->text().toStdU16String());
      if (c.typed != nullptr) {
        name->selectAll();
        QTest::keyClicks(name, c.typed);
      }
      button->click();
    });
    // The command counts as handled even when the dialog is cancelled; the page count tells the
    // two outcomes apart.
    ASSERT_TRUE(m_document.OnCommand(kCommandAddPage, 0));
    EXPECT_EQ(model.GetPageCount(), c.pages);
    EXPECT_EQ(view->GetShownPage()->GetName(), c.shown);
    EXPECT_EQ(SelectedOf(view), c.shown);
    EXPECT_EQ(static_cast<int32_t>(EntriesOf(view).size()), c.pages);
  }
  // The id the cancelled page had reserved came back for the next one.
  EXPECT_EQ(proposed, (std::vector<std::u16string>{u"Page4", u"Page4"}));
  // The new page is one step: Undo takes it away again.
  ASSERT_TRUE(m_document.UndoStep());
  EXPECT_EQ(model.GetPageCount(), 3);
  EXPECT_EQ(EntriesOf(view), (std::vector<std::u16string>{u"Ground", u"First", u"Roof"}));
}

TEST_F(PageSwitcherWindowsTest, TheFramesScrollBarsShowAndMoveTheDrawing) {
  CKalvenView* view = OpenWindow(0);
  // Enlarges the drawing so that there is somewhere to scroll to; a bar without range could not
  // move in the step below.
  view->SetZoom(4.0);
  QCoreApplication::processEvents();
  auto* frame = dynamic_cast<CPageFrame*>(view->GetParentFrame());
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal);
    QScrollBar* bar = frame->GetScrollBarCtrl(horizontal ? Qt::Horizontal : Qt::Vertical);
    // Two objects are compared: the Qt bar in the frame and the view's own scroll state. Limit and
    // position must agree first, and after the Qt bar is stepped the view's position must have
    // followed.
    CKVViewScrollBar& own = horizontal ? view->GetHorizontalBar() : view->GetVerticalBar();
    EXPECT_EQ(bar->maximum(), own.GetLimit());
    EXPECT_EQ(bar->value(), own.GetPosition());
    const int32_t before = own.GetPosition();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_GT(own.GetPosition(), before);
    EXPECT_EQ(bar->value(), own.GetPosition());
  }
}

}  // namespace
