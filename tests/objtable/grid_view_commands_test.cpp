// The object table's commands as a user works them: a formula typed into the edit box and
// accepted with Enter changes the cell in one undo step, a bad one is refused with its message,
// Alt+click names a cell, and the row and section commands follow their rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/objects/section_dialogs.h"
#include "formula/live/live_formula_context.h"
#include "model/base/length_units.h"
#include "model/document/doc_props.h"
#include "objtable/grid_view_commands.h"
#include "objtable/table_command_ids.h"
#include "shell/message_box.h"
#include "tests/objtable/table_fixture.h"
#include "toolkit/command_window.h"

namespace {

// Takes the place of the message box: the texts are kept in order and each box is answered with
// OK, so a refused formula can be checked without a user closing anything.
class TableCommandMessages : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    asked.push_back(QString::fromStdU16String(request.text).toStdString());
    return kvplatform::kAnswerOk;
  }
  std::vector<std::string> asked;
};

// Keeps what an update handler said of its item.
class TableCommandState : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetText(const std::u16string& shown) override { text = shown; }
  // Starts as true, so an update handler that doesn't call Enable leaves its item enabled.
  bool enabled = true;
  std::u16string text;
};

class TableCommandsTest : public ObjectTableTest {
 protected:
  // The unit is set and the recorder installed before the table opens, so the view is bound to a
  // drawing in millimetres and a message raised while opening is caught too.
  void SetUp() override {
    InstallFormulaEngine();
    ObjectTableTest::SetUp();
    m_document.GetDocProps().SetUnit(kUnitMillimeters);
    SetMessageBoxFactory(&messages);
    OpenTable();
  }
  // The recorder is a member here, so it's uninstalled before the base takes the window and
  // document down.
  void TearDown() override {
    SetMessageBoxFactory(nullptr);
    ResetDialogContext();
    ObjectTableTest::TearDown();
  }

  // The table in its frame, as OpenWindow makes it, with the real view taking the commands.
  void OpenTable() {
    m_main = std::make_unique<CKVSMDIFrameWnd>();
    m_main->resize(800, 600);
    m_main->show();
    // Keys in the edit box become commands for the active view. That needs this main window to be
    // set and, further down, the frame to be its active sub-window.
    SetMainWindow(m_main.get());
    m_frame = new CGridFrame(m_main.get());
    m_view = new CGridView;
    ASSERT_TRUE(m_frame->OnCreateClient(m_view));
    m_view->BindOwner(m_shape);
    m_main->Client()->addSubWindow(m_frame);
    m_frame->resize(700, 500);
    m_frame->show();
    m_main->Client()->setActiveSubWindow(m_frame);
    // A widget reports keyboard focus only in an active window. The events are processed so that
    // showing and activating have taken effect before a test clicks or types.
    m_main->activateWindow();
    QApplication::setActiveWindow(m_main.get());
    QCoreApplication::processEvents();
    // The layout is worked out again at the final frame size, since the clicks are aimed at cell
    // centres computed from it.
    m_view->RecalcLayout();
  }

  // Gives the index of the first grid of the kind, or -1 with a recorded failure. Tests ask again
  // after a command that changes rows instead of relying on an old index.
  int32_t Section(int32_t kind) const {
    for (int32_t s = 0; s < m_view->GetSectionCount(); ++s) {
      if (m_view->GetSection(s)->GetSectionBit() == kind) return s;
    }
    ADD_FAILURE() << "no grid of kind " << kind;
    return -1;
  }
  // The grid row and column of the transform cell showing the property cell.
  void TransformCell(const CKVProperty* cell, int32_t& row, int32_t& column) const {
    const CKVSITable& grid = *m_view->GetSection(Section(kSectionTransform));
    for (row = 1; row < grid.RowCount(); ++row) {
      for (column = 0; column < grid.GetRow(row)->CellCount(); ++column) {
        // The cast gives null for captions and other kinds of cell, which are skipped.
        const auto* shown = dynamic_cast<const CKVTablePropertyCell*>(grid.GetCell(row, column));
        if (shown != nullptr && shown->GetCell() == cell) return;
      }
    }
    ADD_FAILURE() << "the transform grid does not show the cell";
  }
  void ClickCell(int32_t section, int32_t row, int32_t column, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(m_view, Qt::LeftButton, keys, CellCentre(*m_view, section, row, column));
  }
  // Types the text over the box's text and presses Enter, as a user does.
  void TypeAndEnter(const QString& text) {
    // True selects the whole text, so the first typed character replaces the old formula.
    m_view->TakeEditBoxFocus(true);
    QTest::keyClicks(Edit(), text);
    QTest::keyClick(Edit(), Qt::Key_Return);
  }
  // Asks the view's update handler about the command with a fresh state object and returns what it
  // said. A handler that doesn't know the id fails the test.
  bool Enabled(uint32_t id) {
    TableCommandState ui(id);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui)) << id;
    return ui.enabled;
  }

  TableCommandMessages messages;
  KVAnsweringDialogRunner runner;
  // Declared after `runner`, whose reference it holds, so that the scope ends first.
  CKVSModalRunnerScope runnerScope{runner};
  CGridView* m_view = nullptr;
};

TEST_F(TableCommandsTest, AWidthFormulaTypedAndAcceptedChangesTheShapeInOneUndoStep) {
  int32_t row = -1;
  int32_t column = -1;
  TransformCell(&m_shape->GetWidthCell(), row, column);
  const int32_t transform = Section(kSectionTransform);
  ClickCell(transform, row, column);
  ASSERT_EQ(m_view->GetFocusedRow(), row);
  TypeAndEnter("Height*2");
  EXPECT_TRUE(messages.asked.empty());
  // The rectangle starts 500 wide and 300 high, so Height*2 gives 600.
  EXPECT_DOUBLE_EQ(m_shape->GetWidthCell().GetDouble(), 600);
  // The outline follows: its right edge lies at the new width.
  EXPECT_DOUBLE_EQ(m_shape->GetPropertyCell(kPropGeometryX, 2, 0, nullptr)->GetDouble(), 600);
  EXPECT_EQ(Edit()->text(), QString("Height*2")) << "the box shows the cell's new formula";
  EXPECT_EQ(m_view->GetFocusedRow(), row);
  EXPECT_FALSE(m_view->IsEditing());
  EXPECT_TRUE(m_view->hasFocus());

  ASSERT_TRUE(Enabled(kCmdTableEditUndo));
  EXPECT_FALSE(Enabled(kCmdTableEditRedo));
  ASSERT_TRUE(m_view->OnCommand(kCmdTableEditUndo, 0));
  EXPECT_DOUBLE_EQ(m_shape->GetWidthCell().GetDouble(), 500);
  // Undo has to bring back the plain number. A cell left with a formula that happens to give 500
  // would fail here.
  EXPECT_FALSE(m_shape->GetWidthCell().HasFormula());
  // One undo empties the list, so the width and the outline that follows it changed in the same
  // step.
  EXPECT_FALSE(Enabled(kCmdTableEditUndo)) << "the edit was one step";
  EXPECT_TRUE(Enabled(kCmdTableEditRedo));
  ASSERT_TRUE(m_view->OnCommand(kCmdTableEditRedo, 0));
  EXPECT_DOUBLE_EQ(m_shape->GetWidthCell().GetDouble(), 600);
}

TEST_F(TableCommandsTest, AFormulaThatDoesNotCompileIsRefusedAndStaysInTheBox) {
  int32_t row = -1;
  int32_t column = -1;
  TransformCell(&m_shape->GetHeightCell(), row, column);
  ClickCell(Section(kSectionTransform), row, column);
  // The bracket is neither filled nor closed, so the formula can't compile.
  TypeAndEnter("Width*(");
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(messages.asked[0], "Compiling Error");
  // The refused text stays so that the user can correct it, while the cell keeps its height of 300
  // and no undo step is recorded.
  EXPECT_EQ(Edit()->text(), QString("Width*("));
  EXPECT_DOUBLE_EQ(m_shape->GetHeightCell().GetDouble(), 300);
  EXPECT_FALSE(m_shape->GetHeightCell().HasFormula());
  EXPECT_FALSE(Enabled(kCmdTableEditUndo));
  // Escape gives the cell's own text back.
  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_EQ(Edit()->text().toStdU16String(), m_view->GetCellEditText(Section(kSectionTransform), row, column, 0));
}

TEST_F(TableCommandsTest, WhileEditingAClickInsertsTheCellsTextAndAltClickItsName) {
  int32_t widthRow = -1;
  int32_t widthColumn = -1;
  TransformCell(&m_shape->GetWidthCell(), widthRow, widthColumn);
  int32_t heightRow = -1;
  int32_t heightColumn = -1;
  TransformCell(&m_shape->GetHeightCell(), heightRow, heightColumn);
  const int32_t transform = Section(kSectionTransform);
  ClickCell(transform, widthRow, widthColumn);
  m_view->TakeEditBoxFocus(true);
  // Typing over the selected text leaves just 2* in the box and puts the view into editing, which
  // changes what the next click does.
  QTest::keyClicks(Edit(), "2*");
  ASSERT_TRUE(m_view->IsEditing());
  // The name goes in at the caret: two characters typed and six for Height put the caret at 8.
  ClickCell(transform, heightRow, heightColumn, Qt::AltModifier);
  EXPECT_EQ(Edit()->text(), QString("2*Height"));
  EXPECT_EQ(Edit()->cursorPosition(), 8);
  EXPECT_EQ(m_view->GetFocusedRow(), widthRow) << "the focus stays on the edited cell";
  QTest::keyClick(Edit(), Qt::Key_Return);
  // Enter applies the formula to the width cell, where editing began, and not to the height cell
  // clicked last: 2 times 300 is 600.
  EXPECT_DOUBLE_EQ(m_shape->GetWidthCell().GetDouble(), 600);
}

TEST_F(TableCommandsTest, RowsAreAddedAndDeletedWhereTheirSectionAllows) {
  const int32_t geometry = Section(kSectionGeometry);
  const int32_t transform = Section(kSectionTransform);
  struct Case {
    const char* what;
    int32_t section;
    int32_t row;
    int32_t column;
    bool add;
    bool remove;
  };
  // In the geometry grid row 1 holds the flags, row 2 the column captions and row 3 the Start.
  // Rows may be added from any of these, but only from row 4 on can one be deleted.
  const Case cases[] = {
      {"the transform", transform, 1, 1, false, false},
      {"the geometry's flags row", geometry, 1, 1, true, false},
      {"the geometry's column captions", geometry, 2, 1, true, false},
      {"the Start row", geometry, 3, 1, true, false},
      {"a line row", geometry, 4, 1, true, true},
      {"a line row's y", geometry, 5, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_view->SelectCell(c.section, c.row, c.column);
    EXPECT_EQ(Enabled(kCmdTableAddRow), c.add);
    EXPECT_EQ(Enabled(kCmdTableDeleteRow), c.remove);
  }
  // With only the section focused, no row is deleted.
  m_view->SelectSection(transform);
  // The last case left a geometry cell focused. Going by way of the transform makes this a real
  // change of section, with no cell focused in it.
  m_view->SelectSection(geometry);
  EXPECT_FALSE(Enabled(kCmdTableDeleteRow));

  // Deleting a line row takes one row out in one step; the focus stays at the same place.
  const int32_t rowsBefore = m_view->GetSection(geometry)->RowCount();
  m_view->SelectCell(geometry, 4, 1);
  ASSERT_TRUE(m_view->OnCommand(kCmdTableDeleteRow, 0));
  // The section is looked up again, so the check doesn't lean on an index taken before the grids
  // changed.
  EXPECT_EQ(m_view->GetSection(Section(kSectionGeometry))->RowCount(), rowsBefore - 1);
  // The row that followed the deleted one has moved up, so the focus at row 4 is now on it.
  EXPECT_EQ(m_view->GetFocusedRow(), 4);
  ASSERT_TRUE(m_view->OnCommand(kCmdTableEditUndo, 0));
  EXPECT_EQ(m_view->GetSection(Section(kSectionGeometry))->RowCount(), rowsBefore);

  // Adding after a line row puts one row in.
  m_view->SelectCell(Section(kSectionGeometry), 4, 1);
  // The undo above restored the old count, so adding one row has to give one more than
  // `rowsBefore`.
  ASSERT_TRUE(m_view->OnCommand(kCmdTableAddRow, 0));
  EXPECT_EQ(m_view->GetSection(Section(kSectionGeometry))->RowCount(), rowsBefore + 1);
}

TEST_F(TableCommandsTest, InsertSectionsOffersWhatTheShapeLacksAndAddsTheTicked) {
  // Zero means not offered, so the checks after the command also fail if the handler never ran.
  std::array<uint8_t, kInsertSectionBoxCount> offered{};
  runner.Queue([&](CKVDialogWindow& shown) {
    for (size_t i = 0; i < kInsertSectionBoxCount; ++i) {
      QWidget* box = FindDialogItem(&shown, kInsertSectionBoxes[i].itemId);
      ASSERT_NE(box, nullptr);
      offered[i] = box->isEnabled() ? 1 : 0;
      if (kInsertSectionBoxes[i].kind == kSectionVariables) {
        // A Qt check box answers only to clicks on its mark and label, not on the empty space
        // beside them, so the click lands 6 pixels from the left edge.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      }
    }
    shown.OnOK();
  });
  ASSERT_TRUE(m_view->OnCommand(kCmdTableInsertSection, 0));
  for (size_t i = 0; i < kInsertSectionBoxCount; ++i) {
    // A rectangle has an outline (another may always be added) and no rows, and no text yet.
    EXPECT_EQ(offered[i], 1) << kInsertSectionBoxes[i].kind;
  }
  // The rectangle starts without variables, so ticking that one box takes the count from 0 to 1,
  // and a single undo takes it back.
  EXPECT_EQ(m_shape->GetVariableCount(), 1);
  EXPECT_GE(Section(kSectionVariables), 0);
  ASSERT_TRUE(m_view->OnCommand(kCmdTableEditUndo, 0));
  EXPECT_EQ(m_shape->GetVariableCount(), 0);
}

TEST_F(TableCommandsTest, ViewSectionsHidesGridsAndMovesTheFocusOffAHiddenOne) {
  const int32_t geometry = Section(kSectionGeometry);
  m_view->SelectCell(geometry, 3, 1);
  // Geometry hidden: the focus goes to the next grid with a cell.
  runner.Queue([&](CKVDialogWindow& shown) {
    for (const KVSectionBox& box : kViewSectionsBoxes) {
      if (box.kind != kSectionGeometry) continue;
      QWidget* item = FindDialogItem(&shown, box.itemId);
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(item->isEnabled());
      QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    }
    shown.OnOK();
  });
  ASSERT_TRUE(m_view->OnCommand(kCmdTableViewSections, 0));
  // A hidden grid keeps its place in the list, so the index found before the command still names
  // it.
  EXPECT_FALSE(m_view->GetSection(geometry)->IsVisible());
  EXPECT_GT(m_view->GetFocusedSection(), geometry);
  EXPECT_TRUE(m_view->HasFocusedCell());

  // Everything hidden: no focus.
  runner.Queue([&](CKVDialogWindow& shown) {
    for (const KVSectionBox& box : kViewSectionsBoxes) {
      auto* item = qobject_cast<QAbstractButton*>(FindDialogItem(&shown, box.itemId));
      // Geometry is already unticked from the first dialog. Only ticked boxes are clicked, since a
      // click on it now would show it again.
      if (item != nullptr && item->isEnabled() && item->isChecked()) {
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
      }
    }
    shown.OnOK();
  });
  ASSERT_TRUE(m_view->OnCommand(kCmdTableViewSections, 0));
  EXPECT_EQ(m_view->GetFocusedSection(), -1);
  // With no grid visible, only the margin is left of the content in both directions.
  EXPECT_EQ(m_view->GetContentWidth(), kTableMargin);
  EXPECT_EQ(m_view->GetContentHeight(), kTableMargin);
}

TEST_F(TableCommandsTest, CopyTakesTheCellsTextAndPasteReplacesTheBoxText) {
  int32_t row = -1;
  int32_t column = -1;
  TransformCell(&m_shape->GetWidthCell(), row, column);
  const int32_t transform = Section(kSectionTransform);
  ClickCell(transform, row, column);
  // Gives the cell a formula whose text, Height*2, differs from its value, 600, so the cases below
  // can tell which of the two was copied.
  TypeAndEnter("Height*2");
  struct Case {
    const char* what;
    bool formulas;
    uint32_t command;
    const char* copied;
  };
  const Case cases[] = {
      {"the pop-up's Copy in formula display", true, kCmdTableContextCopy, "Height*2"},
      {"Edit Copy in formula display", true, kCmdTableEditCopy, "Height*2"},
      // In value display Edit Copy gives the plain value, the pop-up's Copy what the box shows.
      {"Edit Copy in value display", false, kCmdTableEditCopy, "600"},
      {"the pop-up's Copy in value display", false, kCmdTableContextCopy, "Height*2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_view->SetFormulaMode(c.formulas);
    // The table itself takes the focus, because the focus decides whether an edit command works on
    // the cell or on the box, as the two pastes below show.
    m_view->setFocus(Qt::OtherFocusReason);
    // Emptied for each case, so text from the previous copy can't make this one pass.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(m_view->OnCommand(c.command, 0));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.copied);
  }
  // Paste from the table replaces the whole text of the box and leaves the caret in it.
  QApplication::clipboard()->setText(QStringLiteral("Width*0.5"));
  m_view->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(m_view->OnCommand(kCmdTableEditPaste, 0));
  EXPECT_EQ(Edit()->text(), QStringLiteral("Width*0.5"));
  EXPECT_TRUE(Edit()->hasFocus());
  // Paste into the box replaces only its selection.
  Edit()->setSelection(0, 5);
  QApplication::clipboard()->setText(QStringLiteral("Height"));
  // The box still has the focus from the first paste. The first five characters, Width, are
  // selected, so only they give way and *0.5 stays.
  ASSERT_TRUE(m_view->OnCommand(kCmdTableEditPaste, 0));
  EXPECT_EQ(Edit()->text(), QStringLiteral("Height*0.5"));
}

}  // namespace
