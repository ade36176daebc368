// The Layers panel over a drawing view: a click in a cell changes its layer as one undo step, a
// header click sets a flag on every layer but the active one, F2 renames, objects dropped on a
// row move to its layer, and the panel's Add and Delete keep to their rules.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>

#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/colors/color_dlg.h"
#include "model/document/layer.h"
#include "panels/dlg_form.h"
#include "panels/forms/layers_panel.h"
#include "panels/lists/layer_list_ctrl.h"
#include "platform/ui_host.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/view/support/drop_events.h"
#include "tests/view/support/view_fixture.h"

namespace {

// Stands in for the UI host so that a message box raised by the panel neither blocks the test nor
// goes unnoticed. The text is kept in call order and the answer is OK, so the caller carries on as
// if the user had confirmed.
class RecordingMessages : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    messages.push_back(text);
    return kvplatform::kAnswerOk;
  }
  std::vector<std::u16string> messages;
};

// Fixture that puts the real Layers panel in a small window beside an open drawing view and drives
// it with synthetic mouse, key and drop events. The panel learns its document through ShowDocument
// and the view through the active view source, so a test changes the drawing by clicking the list
// and then reads the result from m_document, m_view and the list's rows. Rows are looked up by
// layer id rather than by position, which keeps the helpers valid after layers are added or
// deleted.
class LayersPanelTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    kvplatform::SetUiHost(&m_messages);
    m_box = AddBox({400, 400, 800, 700});
    m_other = AddBox({1000, 400, 1300, 600});
    // Adding the two boxes must not count as steps of the test: with the history emptied here, an
    // Undo in a test cannot reach back and remove them.
    m_document.GetHistory().Clear();
    OpenView();
    // The source captures this fixture and reads m_view at the time of the call, so it has to be
    // cleared again in TearDown before the fixture goes away.
    SetLayerListActiveViewSource([this] { return static_cast<CKVView*>(m_view.get()); });
    m_host = std::make_unique<QWidget>();
    CDlgForm* form = CreatePanelForm(kLayersPanelId, m_host.get());
    m_panel = dynamic_cast<CDockLayerDlg*>(form);
    ASSERT_NE(m_panel, nullptr);
    m_panel->Create(m_host.get(), kLayersPanelId);
    m_panel->Activate();
    m_host->resize(260, 240);
    m_panel->resize(260, 240);
    m_host->show();
    // Clicks and grabs need a window that is really on screen with its layout done, so the list is
    // not touched before the host is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
    ShowDocument(&m_document);
    m_list = m_panel->GetList();
    ASSERT_NE(m_list, nullptr);
  }
  void TearDown() override {
    // The panel goes first, while the view and the document it refers to still exist. The panel
    // document, the view source and the UI host are global settings, and each would otherwise
    // carry a pointer into this fixture over to the next test.
    m_host.reset();
    LayerPanelSetDocument(nullptr);
    SetLayerListActiveViewSource({});
    kvplatform::SetUiHost(nullptr);
    ViewTest::TearDown();
  }

  void ShowDocument(CKVDocument* document) { m_panel->SetControlValue(kLayersPanelId, KVPanelValue(document)); }
  // Searches the rows for the layer id stored as item data and gives -1 if the layer has no row.
  // InCell passes the result straight on, so Click needs a layer that is in the list.
  int RowOf(int32_t layerId) const {
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
      if (static_cast<int32_t>(m_list->GetItemData(row)) == layerId) return row;
    }
    return -1;
  }
  // A point in the layer's row, `dx` pixels into the column.
  QPoint InCell(int32_t layerId, int column, int dx = 5) const {
    const QRect row = m_list->GetItemRect(RowOf(layerId));
    // Adds up the widths of the columns before the wanted one. With a name column 68 wide, column
    // 1 starts 68 pixels right of the row's left edge, and the default dx of 5 lands at 73.
    int left = row.left();
    for (int cell = 0; cell < column; ++cell) left += m_list->GetColumnWidth(cell);
    return {left + dx, row.center().y()};
  }
  void Click(int32_t layerId, int column, int dx = 5) {
    // The event goes to the viewport because a Qt scroll area receives the mouse there, and
    // InCell's coordinates are relative to it.
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, InCell(layerId, column, dx));
  }
  void ClickHeader(int column) {
    QHeaderView* header = m_list->header();
    // Aims at the middle of the section, since a press close to a section's edge can be taken by
    // the header as the start of a column resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
  }
  // Dereferences the lookup directly, so the id must belong to a layer that still exists; the
  // delete test calls FindLayerById itself for that reason.
  CKVLayer& Layer(int32_t id) { return *m_document.FindLayerById(id); }
  // The position in the history rather than a running total: it rises by one for a recorded step
  // and falls back on Undo, so tests compare it with a value taken just before the action.
  int32_t Steps() { return m_document.GetHistory().GetPosition(); }
  bool Selected(CKVPlaceObject* object) {
    for (const KVSelectionEntry& entry : m_view->GetSelectionList()) {
      if (entry.object == object) return true;
    }
    return false;
  }
  // Builds the payload of a drag with a chosen run stamp and kind, leaving the other fields of the
  // drag info at their defaults. The caller owns the result. QByteArray copies the encoded bytes,
  // so the local vector may end with the function.
  static QMimeData* DraggedObjects(int32_t instance, int32_t kind) {
    KVDragInfo info;
    info.instance = instance;
    info.kind = kind;
    const std::vector<uint8_t> bytes = EncodeDragInfo(info);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeDragInfo.data(), static_cast<qsizetype>(kMimeDragInfo.size())),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    return data;
  }

  RecordingMessages m_messages;
  CKVShape* m_box = nullptr;
  CKVShape* m_other = nullptr;
  std::unique_ptr<QWidget> m_host;
  CDockLayerDlg* m_panel = nullptr;  // owned by the host
  CLayerListCtrl* m_list = nullptr;
};

TEST_F(LayersPanelTest, TheListShowsOneRowPerLayerInTheDocumentsOrder) {
  ASSERT_EQ(m_list->GetItemCount(), m_document.GetLayerCount());
  for (int row = 0; row < m_list->GetItemCount(); ++row) {
    EXPECT_EQ(static_cast<int32_t>(m_list->GetItemData(row)), m_document.GetLayer(row)->GetId());
  }
  EXPECT_EQ(m_list->GetItemText(0, 0), m_document.GetLayer(0)->GetName());
  EXPECT_EQ(m_list->GetItemText(0, 2), u"");
}

// Every case ends in the state it began in, so the table's order does not matter. The layer at
// index 2 has to be a different one from the active layer, otherwise the cases for another layer
// would test the wrong rule.
TEST_F(LayersPanelTest, ACellClickChangesItsLayerAsOneStepThatUndoes) {
  const int32_t active = m_document.GetActiveLayerId();
  const int32_t other = m_document.GetLayer(2)->GetId();
  struct Case {
    const char* what;
    bool onActive;
    int column;
    int dx;
    // Whether the click is expected to record a step; the same value decides below if the flag
    // flips and if an Undo is needed.
    bool changes;
  };
  const Case cases[] = {
      {"the name cell only selects", false, kLayerColumnName, 5, false},
      {"the active mark", false, kLayerColumnActive, 5, true},
      {"hiding another layer", false, kLayerColumnVisible, 5, true},
      {"hiding the active layer", true, kLayerColumnVisible, 5, false},
      {"locking another layer", false, kLayerColumnLocked, 5, true},
      {"locking the active layer", true, kLayerColumnLocked, 5, false},
      {"printable", false, kLayerColumnPrintable, 5, true},
      {"the coloured mark", false, kLayerColumnColor, 3, true},
      {"the coloured mark's last pixel", true, kLayerColumnColor, kLayerColorMarkWidth - 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t id = c.onActive ? active : other;
    const uint16_t flags = Layer(id).GetFlags();
    const int32_t steps = Steps();
    Click(id, c.column, c.dx);
    EXPECT_EQ(Steps(), steps + (c.changes ? 1 : 0));
    EXPECT_EQ(m_list->GetSelectedLayerId(), id) << "the row is selected in every case";
    if (c.column == kLayerColumnActive) {
      EXPECT_EQ(m_document.GetActiveLayerId(), other);
    } else {
      // The name column maps to 0, which leaves the flags as they are under the exclusive or
      // below.
      const uint16_t bit = c.column == kLayerColumnVisible     ? CKVLayer::kVisible
                           : c.column == kLayerColumnLocked    ? CKVLayer::kLocked
                           : c.column == kLayerColumnPrintable ? CKVLayer::kPrintable
                           : c.column == kLayerColumnColor     ? CKVLayer::kColored
                                                               : 0;
      // Exclusive or flips just the clicked column's bit and so also proves that the other flags
      // stayed put: flags 0110 with bit 0010 must become 0100.
      EXPECT_EQ(Layer(id).GetFlags(), c.changes ? flags ^ bit : flags);
    }
    // Undo runs only where a step was recorded. The two checks after it hold for both kinds of
    // case: either nothing changed or the change was taken back completely.
    if (c.changes) m_document.Undo();
    EXPECT_EQ(Layer(id).GetFlags(), flags);
    EXPECT_EQ(m_document.GetActiveLayerId(), active);
  }
}

// m_box is moved to another layer while m_other stays where it was, so one click must drop the
// first from the selection and leave the second in it.
TEST_F(LayersPanelTest, HidingOrLockingALayerTakesItsObjectsOutOfTheSelection) {
  const int32_t other = m_document.GetLayer(3)->GetId();
  // SetLayer is given the history here, so the call is bracketed by a user action that opens and
  // closes the step.
  m_document.BeginUserAction(true);
  m_box->SetLayer(&m_document.GetHistory(), other);
  m_document.EndUserAction(false);
  for (int column : {kLayerColumnVisible, kLayerColumnLocked}) {
    SCOPED_TRACE(column);
    m_view->AddSelectionEntry(m_box);
    m_view->AddSelectionEntry(m_other);
    Click(other, column);
    EXPECT_FALSE(Selected(m_box));
    EXPECT_TRUE(Selected(m_other));
    // This second click also flips the flag back, so the next column starts with the layer shown
    // and unlocked.
    Click(other, column);  // shown or unlocked again: nothing comes back
    EXPECT_FALSE(Selected(m_box));
    m_view->ClearSelection();
  }
}

// A header click carries no direction; the panel has to work out whether to set or clear. The loop
// variable is the state expected after each click: locked after the first, unlocked after the
// second.
TEST_F(LayersPanelTest, TwoHeaderClicksLockThenUnlockEveryLayerButTheActiveOne) {
  const int32_t active = m_document.GetActiveLayerId();
  const int32_t other = m_document.GetLayer(1)->GetId();
  m_document.BeginUserAction(true);
  m_box->SetLayer(&m_document.GetHistory(), other);
  m_document.EndUserAction(false);
  m_view->AddSelectionEntry(m_box);
  m_view->AddSelectionEntry(m_other);  // on the active layer
  for (bool locked : {true, false}) {
    SCOPED_TRACE(locked);
    const int32_t steps = Steps();
    ClickHeader(kLayerColumnLocked);
    // One step, however many layers the header click changed.
    EXPECT_EQ(Steps(), steps + 1);
    for (int index = 0; index < m_document.GetLayerCount(); ++index) {
      const CKVLayer* layer = m_document.GetLayer(index);
      // After the first click this expects true for every layer but the active one, after the
      // second false for all of them, the active one included.
      EXPECT_EQ(layer->IsLocked(), locked && layer->GetId() != active) << index;
    }
    // Holds in both rounds: the first click takes the box out, and unlocking its layer in the
    // second does not select it again.
    EXPECT_FALSE(Selected(m_box));
    EXPECT_TRUE(Selected(m_other));
  }
}

TEST_F(LayersPanelTest, HeaderClicksOnTheOtherColumnsSetTheirFlagOnLayersAsTheyShould) {
  const int32_t active = m_document.GetActiveLayerId();
  struct Case {
    int column;
    uint16_t bit;
    // True if the header click also reaches the active layer. Visibility leaves that layer alone,
    // while the printable and coloured flags apply to it as well.
    bool activeToo;
  };
  const Case cases[] = {{kLayerColumnVisible, CKVLayer::kVisible, false},
                        {kLayerColumnPrintable, CKVLayer::kPrintable, true},
                        {kLayerColumnColor, CKVLayer::kColored, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    // Layers start visible and printable: the first click sets, so nothing shows a change for
    // those; the second clears.
    for (bool on : {true, false}) {
      ClickHeader(c.column);
      for (int index = 0; index < m_document.GetLayerCount(); ++index) {
        const CKVLayer* layer = m_document.GetLayer(index);
        // The active layer keeps the default value of a bit that the header may not touch on it;
        // any other combination follows the click. On the second Visible click the other layers
        // are thus expected hidden and the active one still at its default.
        const bool expected = layer->GetId() == active && !c.activeToo ? (CKVLayer::kDefaultFlags & c.bit) != 0 : on;
        EXPECT_EQ((layer->GetFlags() & c.bit) != 0, expected) << index << " " << on;
      }
    }
  }
  int column = 0;
  ClickHeader(kLayerColumnName);
  // Only the returned row is compared; the column variable is there because the call takes one.
  EXPECT_EQ(HitTestListCell(*m_list, InCell(active, kLayerColumnName), column), RowOf(active));
}

TEST_F(LayersPanelTest, TheColourCellOpensTheColourDialogRightOfItsMarkAndOkTurnsTheColourOn) {
  const int32_t id = m_document.GetLayer(4)->GetId();
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope scope(runner);
  struct Case {
    bool ok;
    int32_t steps;
  };
  // Cancel runs first, so the OK round still starts from an uncoloured layer with its first colour
  // word.
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.ok);
    const uint32_t word = Layer(id).GetColor().GetWord();
    bool asked = false;
    // The answer has to be queued before the click, because the dialog is opened and answered
    // inside that click. A failed ASSERT in here leaves just the lambda, not the test, and the
    // asked flag tells whether a dialog came up at all.
    runner.Queue([&](CKVDialogWindow& shown) {
      asked = true;
      CPaletteStatic* grid = dynamic_cast<CKVColorDlg&>(shown).GetPaletteGrid();
      ASSERT_NE(grid, nullptr);
      QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(6).center());
      auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(&shown, c.ok ? kIdOk : kIdCancel));
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
    });
    const int32_t steps = Steps();
    // Four pixels past the mark's width. Up to width - 1 a click toggles the coloured flag, as the
    // cell click test shows, and from here it opens the dialog instead.
    Click(id, kLayerColumnColor, kLayerColorMarkWidth + 4);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Steps(), steps + c.steps);
    EXPECT_EQ(Layer(id).IsColored(), c.ok);
    // Cell 6 of the palette was clicked in both rounds, but the word becomes 6 only after OK;
    // Cancel must leave the earlier word in place.
    EXPECT_EQ(Layer(id).GetColor().GetWord(), c.ok ? 6u : word);
  }
  m_document.Undo();
  EXPECT_FALSE(Layer(id).IsColored());
}

TEST_F(LayersPanelTest, F2RenamesTheSelectedLayerAsOneStepAndWithoutASelectedRowDoesNothing) {
  const int32_t id = m_document.GetLayer(1)->GetId();
  const std::u16string before = Layer(id).GetName();
  // This part must come before the first Click, since it depends on no row being selected yet.
  m_list->setFocus();
  QTest::keyClick(m_list, Qt::Key_F2);
  EXPECT_FALSE(m_list->IsEditingLabel());

  Click(id, kLayerColumnName);
  // Taken after the click that selects the row, so that the rename alone accounts for the
  // difference.
  const int32_t steps = Steps();
  QTest::keyClick(m_list, Qt::Key_F2);
  ASSERT_TRUE(m_list->IsEditingLabel());
  auto* editor = qobject_cast<QLineEdit*>(m_list->GetEditControl());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->maxLength(), CKVReportList::kLabelTextLimit);
  // The editor opens with the present name in it; selecting everything makes the typed text
  // replace that name rather than extend it.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("Wiring"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the editor closes once its key has been handled
  EXPECT_FALSE(m_list->IsEditingLabel());
  EXPECT_EQ(Layer(id).GetName(), u"Wiring");
  EXPECT_EQ(m_list->GetItemText(RowOf(id), 0), u"Wiring");
  EXPECT_EQ(Steps(), steps + 1);
  m_document.Undo();
  EXPECT_EQ(Layer(id).GetName(), before);

  // Escape keeps the name and records nothing.
  QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, InCell(id, kLayerColumnName));
  ASSERT_TRUE(m_list->IsEditingLabel());
  // The first editor has closed, so the pointer has to be fetched again for the new edit.
  editor = qobject_cast<QLineEdit*>(m_list->GetEditControl());
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("xyz"));
  QTest::keyClick(editor, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_list->IsEditingLabel());
  EXPECT_EQ(Layer(id).GetName(), before);
  // Compares with the count from before the first rename: that rename added one step, the Undo
  // took it back, and Escape added none.
  EXPECT_EQ(Steps(), steps);
}

TEST_F(LayersPanelTest, ObjectsDroppedOnARowMoveToItsLayerAsOneStep) {
  struct Case {
    const char* what;
    bool hidden;
    bool locked;
    bool keepsSelection;
  };
  const Case cases[] = {
      {"a shown, unlocked layer", false, false, true},
      {"a hidden layer", true, false, false},
      {"a locked layer", false, true, false},
  };
  const int32_t target = m_document.GetLayer(5)->GetId();
  const int32_t before = m_box->GetLayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null history makes these two settings without a step, so Steps() below counts the drop
    // alone. Both are set in each round, which also clears what the round before left behind.
    Layer(target).SetVisible(nullptr, !c.hidden);
    Layer(target).SetLocked(nullptr, c.locked);
    m_view->AddSelectionEntry(m_box);
    m_view->AddSelectionEntry(m_other);
    const int32_t steps = Steps();
    // The payload carries no object list from this test. What moves is the view's selection, which
    // is why both boxes are selected first.
    std::unique_ptr<QMimeData> data(DraggedObjects(ApplicationInstanceStamp(), kDragKindObjects));
    EXPECT_EQ(DropOnto(*m_list->viewport(), *data, InCell(target, kLayerColumnName), Qt::NoModifier),
              Qt::CopyAction);
    EXPECT_EQ(m_box->GetLayer(), target);
    EXPECT_EQ(m_other->GetLayer(), target);
    EXPECT_EQ(Steps(), steps + 1);
    // Both objects stay selected on a layer that is shown and unlocked; on a hidden or a locked
    // one the selection must end up empty.
    EXPECT_EQ(m_view->GetSelectionList().size(), c.keepsSelection ? 2u : 0u);
    m_document.Undo();
    EXPECT_EQ(m_box->GetLayer(), before);
    m_view->ClearSelection();
  }
}

TEST_F(LayersPanelTest, DragsFromAnotherRunOrOfAnythingButDrawnObjectsAreRefused) {
  const int32_t target = m_document.GetLayer(5)->GetId();
  // Gives an accepted drop something to move, so that the final layer check would notice one.
  m_view->AddSelectionEntry(m_box);
  struct Case {
    const char* what;
    int32_t instance;
    int32_t kind;
  };
  const Case cases[] = {
      {"another run", ApplicationInstanceStamp() + 1, kDragKindObjects},
      {"a library item", ApplicationInstanceStamp(), kDragKindLibraryItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QMimeData> data(DraggedObjects(c.instance, c.kind));
    EXPECT_EQ(DropOnto(*m_list->viewport(), *data, InCell(target, kLayerColumnName), Qt::NoModifier),
              Qt::IgnoreAction);
  }
  // Ordinary text has no drag info format at all, so this drop is refused for lack of the format
  // rather than for its content.
  QMimeData text;
  text.setText(QStringLiteral("Layer 6"));
  EXPECT_EQ(DropOnto(*m_list->viewport(), text, InCell(target, kLayerColumnName), Qt::NoModifier), Qt::IgnoreAction);
  EXPECT_NE(m_box->GetLayer(), target);
}

TEST_F(LayersPanelTest, DeletingTheActiveLayerIsRefusedWithItsMessageAndAnotherGoes) {
  const int32_t active = m_document.GetActiveLayerId();
  const int32_t count = m_document.GetLayerCount();
  const int32_t steps = Steps();
  Click(active, kLayerColumnName);
  // Calls the handler directly here; the second half goes through the Delete button and so covers
  // the button's connection too.
  m_panel->OnDelete();
  ASSERT_EQ(m_messages.messages.size(), 1u);
  EXPECT_EQ(m_messages.messages[0], u" Can't delete active layer.");
  EXPECT_EQ(m_document.GetLayerCount(), count);
  EXPECT_EQ(Steps(), steps);

  const int32_t other = m_document.GetLayer(2)->GetId();
  Click(other, kLayerColumnName);
  auto* remove = qobject_cast<QAbstractButton*>(FindDialogItem(m_panel, static_cast<int32_t>(kDeleteLayerButtonId)));
  ASSERT_NE(remove, nullptr);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(m_document.FindLayerById(other), nullptr);
  EXPECT_EQ(m_list->GetItemCount(), count - 1);
  EXPECT_EQ(RowOf(other), -1);
}

TEST_F(LayersPanelTest, AddingLayersUntilTheyNoLongerFitNarrowsTheColumnsOnce) {
  EXPECT_EQ(m_list->GetColumnWidth(0), 68) << "all nine layers fit";
  auto* add = qobject_cast<QAbstractButton*>(FindDialogItem(m_panel, static_cast<int32_t>(kLayersAddButtonId)));
  ASSERT_NE(add, nullptr);
  const int fit = m_list->GetCountPerPage();
  // Stops at the first count that no longer fits. If 12 rows fit, the nine layers grow to 13 after
  // four clicks. The limit is read once before the loop, so it does not shift with the columns.
  while (m_document.GetLayerCount() <= fit) {
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(m_list->GetItemCount(), m_document.GetLayerCount());
  }
  const std::vector<int> narrow = {62, 22, 21, 21, 21, 39};
  for (int column = 0; column < 6; ++column) EXPECT_EQ(m_list->GetColumnWidth(column), narrow[column]) << column;
  // The user widens the name column; further rebuilds leave the widths alone.
  m_list->setColumnWidth(0, 90);
  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_EQ(m_list->GetColumnWidth(0), 90);
}

TEST_F(LayersPanelTest, AnotherDocumentRebuildsTheListAndNoneEmptiesIt) {
  CKVDocument second;
  second.InitNewDocument();
  // Gives this document one layer more than a new one has, so the row count reflects this document
  // and not just the usual set of layers.
  second.AddLayer(nullptr);
  ShowDocument(&second);
  EXPECT_EQ(m_list->GetItemCount(), second.GetLayerCount());
  EXPECT_EQ(GetLayerPanelDocument(), &second);
  // Also needed for lifetime: the second document is a local that ends before TearDown runs, so
  // the panel must have let go of it by then.
  ShowDocument(nullptr);
  EXPECT_EQ(m_list->GetItemCount(), 0);
  EXPECT_EQ(m_list->GetDocument(), nullptr);
  // Without a document clicks and header clicks do nothing.
  ClickHeader(kLayerColumnLocked);
  // The fixture's document was shown earlier, and a header click must not reach it once the panel
  // has been detached.
  EXPECT_FALSE(m_document.GetLayer(1)->IsLocked());
}

TEST_F(LayersPanelTest, ALongNameIsShortenedInsideItsCellAndNeverRunsIntoTheNext) {
  const int32_t id = m_document.GetLayer(2)->GetId();
  struct Case {
    const char* what;
    std::u16string name;
  };
  const Case cases[] = {{"a long name", std::u16string(5000, u'W')}, {"a short one", u"W"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name is set without history and not through the panel, so the rows are redrawn
    // explicitly before the grab.
    Layer(id).SetName(nullptr, c.name);
    m_list->RedrawAllRows();
    const QImage shown = m_list->viewport()->grab().toImage();
    const QRect row = m_list->GetItemRect(RowOf(id));
    // Left of the name column's end the text shows; in the (empty) active column beside it
    // nothing dark is drawn.
    auto darkIn = [&](int from, int to) {
      int dark = 0;
      for (int x = from; x < to; ++x) {
        // Leaves out two pixel rows at the top and two at the bottom of the cell so that lines
        // along its border are not counted as text. A row from 20 to 36 is scanned from 22 to 34.
        for (int y = row.top() + 2; y < row.bottom() - 1; ++y) dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
      }
      return dark;
    };
    const int nameEnd = row.left() + m_list->GetColumnWidth(kLayerColumnName);
    EXPECT_GT(darkIn(row.left(), nameEnd), 0);
    // The pixel at nameEnd already belongs to the next column, so a single dark pixel of the name
    // crossing the boundary fails here.
    EXPECT_EQ(darkIn(nameEnd, nameEnd + m_list->GetColumnWidth(kLayerColumnActive)), 0);
  }
}

TEST_F(LayersPanelTest, AShapeOnALockedLayerRefusesAClickThatWouldSelectIt) {
  const int32_t other = m_document.GetLayer(1)->GetId();
  m_document.BeginUserAction(true);
  m_box->SetLayer(&m_document.GetHistory(), other);
  m_document.EndUserAction(false);
  // The middle of m_box: (400 + 800) / 2 = 600 and (400 + 700) / 2 = 550.
  const QPoint centre = At({600, 550});
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre);
  ASSERT_TRUE(Selected(m_box)) << "unlocked, the click selects it";
  // Without this the box would still be selected from the first click and the final check would
  // say nothing about the second.
  m_view->ClearSelection();
  Click(other, kLayerColumnLocked);
  ASSERT_TRUE(Layer(other).IsLocked());
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre);
  EXPECT_TRUE(m_view->GetSelectionList().empty());
}

}  // namespace
