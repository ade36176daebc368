// The shape property sheet on a real drawing view in its document window: the view opens it on the
// first selected shape, and what the user changes on its pages reaches every selected shape as
// one undo step; OK without a change leaves the history as it was.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <memory>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/property_ids.h"
#include "model/drawables/paint/paint_rows.h"
#include "sheets/objsheet/object_prop_sheet.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/view/support/document_window_fixture.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

// Drives the modal property sheet through real clicks and keys. Each test calls RunSheet, which
// queues an action for the dialog runner, sends the view's command and lets the queued action work
// on the open sheet before a button closes it. The tests then read the shapes' cells and the
// number of history steps, which starts at zero because the set-up clears the history.
constexpr int32_t kDontPrintBox = 2574;

class PropertySheetViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_boxes = {AddBox({400, 400, 800, 700}), AddBox({1000, 400, 1400, 700}), AddBox({400, 1000, 800, 1300})};
    // The first box alone gets action rows. It is also the first one selected, the shape the sheet
    // is opened on, so its rows fill the double-click page's list.
    for (const char16_t* name : {u"Ping", u"Trace"}) {
      auto row = std::make_unique<CKVActionRow>();
      row->menu.SetText(name);
      m_boxes[0]->AppendAction(std::move(row));
    }
    m_document.GetHistory().Clear();

    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_drawing = OpenDrawingInMainWindow(*m_main, m_document);
    for (CKVShape* box : m_boxes) m_drawing->AddSelectionEntry(box);
  }
  void TearDown() override {
    // The main window is withdrawn before it is destroyed, so nobody can look up a dead one. Qt
    // runs deferred deletions from an event loop, so they are flushed here by hand, while the
    // document of the base fixture still exists.
    SetMainWindow(nullptr);
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ViewTest::TearDown();
  }

  // Runs the command; `use` acts on the open sheet, which then closes with `button`.
  void RunSheet(uint32_t command, const std::function<void(CKVObjectPropDlgSheet&)>& use, int32_t button = kIdOk) {
    bool answered = false;
    // The answer has to be queued first: the sheet is modal, and the command below returns after
    // it has closed. Capturing by reference works because the action runs inside that call.
    m_runner.Queue([&](CKVDialogWindow& open) {
      auto* sheet = dynamic_cast<CKVObjectPropDlgSheet*>(&open);
      ASSERT_NE(sheet, nullptr);
      answered = true;
      use(*sheet);
      QTest::mouseClick(qobject_cast<QAbstractButton*>(sheet->GetDlgItem(button)), Qt::LeftButton);
    });
    ASSERT_TRUE(m_drawing->OnCommand(command, 0));
    // An assertion that fails in the queued action leaves just that action, so this flag tells
    // whether a property sheet was really reached.
    EXPECT_TRUE(answered);
  }
  static void Click(CKVPropertySheet& sheet, uint32_t id) {
    // The search covers the active page alone, so a test has to switch pages before it clicks an
    // item on another one.
    auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(sheet.GetActivePage(), static_cast<int32_t>(id)));
    ASSERT_NE(button, nullptr) << id;
    // Aims near the left edge, where a check box or radio button has its indicator, rather than at
    // the middle of a possibly wide item.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
  }
  // The position is -1 when the history is empty, so adding one gives the number of steps.
  int32_t Steps() { return m_document.GetHistory().GetPosition() + 1; }

  std::vector<CKVShape*> m_boxes;
  std::unique_ptr<CKVSMDIFrameWnd> m_main;
  CKalvenView* m_drawing = nullptr;  // owned by its frame
  KVAnsweringDialogRunner m_runner;
  // Has to stay below m_runner: it is built from the runner and, as the later member, is destroyed
  // before it.
  CKVSModalRunnerScope m_runnerScope{m_runner};
};

TEST_F(PropertySheetViewTest, OkWithChangesOnTwoPagesIsOneUndoStepOverEverySelectedShape) {
  const uint8_t actionBefore = m_boxes[0]->GetActionDblClickCell().GetValue();
  RunSheet(kCommandBehaviourProperties, [](CKVObjectPropDlgSheet& sheet) {
    ASSERT_EQ(sheet.GetActiveIndex(), kSheetBehaviourIndex);
    Click(sheet, kDontPrintBox);
    Click(sheet, kLockRotateId);
    ASSERT_TRUE(sheet.SetActivePage(kSheetDblClickIndex));
    // "Perform action" and the list's second action: the view's own double-click commands.
    Click(sheet, kDblClickPerformActionId);
    auto* list = qobject_cast<QComboBox*>(FindDialogItem(sheet.GetActivePage(), kDblClickActionListId));
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
  });
  for (CKVShape* box : m_boxes) {
    EXPECT_TRUE(box->GetNonPrintingCell().GetValue());
    EXPECT_TRUE(box->GetLockCell(kPropLockRotate)->GetValue());
    EXPECT_EQ(box->GetDblClickCell().GetValue(), 9);
    // The second action is stored on all three shapes, including the two that have no action rows.
    EXPECT_EQ(box->GetActionDblClickCell().GetValue(), 2);
  }
  // Two pages and three shapes, yet one step; the single undo below has to take back all of it.
  EXPECT_EQ(Steps(), 1);

  ASSERT_TRUE(m_document.Undo());
  for (CKVShape* box : m_boxes) {
    EXPECT_FALSE(box->GetNonPrintingCell().GetValue());
    EXPECT_FALSE(box->GetLockCell(kPropLockRotate)->GetValue());
    EXPECT_NE(box->GetDblClickCell().GetValue(), 9);
    EXPECT_EQ(box->GetActionDblClickCell().GetValue(), actionBefore);
  }
}

TEST_F(PropertySheetViewTest, OkWithoutAChangeAndCancelAfterOneRecordNoStep) {
  RunSheet(kCommandShapeProperties, [](CKVObjectPropDlgSheet& sheet) { EXPECT_EQ(sheet.GetActiveIndex(), 0); });
  EXPECT_EQ(Steps(), 0);
  // The box is ticked before Cancel, so a change has been made on the page that must be thrown
  // away.
  RunSheet(
      kCommandBehaviourProperties, [](CKVObjectPropDlgSheet& sheet) { Click(sheet, kDontPrintBox); }, kIdCancel);
  EXPECT_EQ(Steps(), 0);
  for (CKVShape* box : m_boxes) EXPECT_FALSE(box->GetNonPrintingCell().GetValue());
}

TEST_F(PropertySheetViewTest, EachCommandOpensTheSheetOnItsPage) {
  // The shape and line commands share one page, template 486; the others have a page each.
  const std::pair<uint32_t, int32_t> commands[] = {
      {kCommandShapeProperties, 486}, {kCommandLineProperties, 486}, {kCommandFillProperties, 490},
      {kCommandBehaviourProperties, 487}, {kCommandInfoProperties, 488}, {kCommandSetDoubleClick, 493},
  };
  for (const auto& [command, pageTemplate] : commands) {
    SCOPED_TRACE(command);
    // -1 matches no template, so a sheet that did not open cannot pass by accident.
    int32_t shown = -1;
    RunSheet(command, [&](CKVObjectPropDlgSheet& sheet) { shown = sheet.GetActivePage()->GetTemplateId(); }, kIdCancel);
    EXPECT_EQ(shown, pageTemplate);
  }
}

}  // namespace
