// The Pages panel as a user meets it: one row per page, the page the view shows marked, pages
// reordered by dragging a row or with the arrows, a page's background chosen in place, pages
// added (and named at once), renamed and deleted, and shapes dropped from a drawing onto a page.
// Every change is one undo step.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/base/dialog_template.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/drawables/shapes/shape.h"
#include "panels/dlg_form.h"
#include "panels/forms/pages_panel.h"
#include "panels/lists/page_nav_list_ctrl.h"
#include "panels/lists/page_nav_services.h"
#include "platform/ui_host.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"

namespace {

// The drawing's one view: the page it shows and its selection.
class KVShownPageView : public CKVView {
 public:
  CKVDocument* GetDocument() override { return document; }
  std::vector<KVSelectionEntry>& GetSelectionList() override { return selection; }
  CKVDocument* document = nullptr;
  CKVPage* shown = nullptr;
  std::vector<KVSelectionEntry> selection;
};

// A drawing with that view as its active one, as the application's document answers.
class KVNavigatedDocument : public CKVDocument {
 public:
  CKVView* GetActiveView() override { return hasView ? &view : nullptr; }
  CKVPage* GetCurrentPage(CKVView*) override { return view.shown != nullptr ? view.shown : GetActivePage(); }
  void SetActivePageFromView(CKVView* from, CKVPage* oldPage, CKVPage* newPage) override {
    CKVDocument::SetActivePageFromView(from, oldPage, newPage);
    view.shown = newPage;
  }
  KVShownPageView view;
  bool hasView = true;
};

std::string NavUtf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

class PageNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    kvplatform::SetUiHost(&m_messages);
    NewDocument();
    m_host = std::make_unique<QWidget>();
  }
  void TearDown() override {
    PageNavSetDocument(nullptr);
    m_host.reset();
    m_drawing.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvplatform::SetUiHost(nullptr);
  }

  // A fresh drawing with one page; the panel of the last one goes first.
  void NewDocument() {
    delete m_panel;
    m_panel = nullptr;
    m_drawing = std::make_unique<KVNavigatedDocument>();
    m_drawing->InitNewDocument();
    m_drawing->view.document = m_drawing.get();
  }

  // Pages named A, B, C...; with `backgrounds` those pages are background pages.
  void MakePages(int count, std::vector<int> backgrounds = {}) {
    while (m_drawing->GetPageCount() < count) m_drawing->InsertPage(nullptr, -1, false);
    for (int i = 0; i < count; ++i) m_drawing->RenamePage(i, std::u16string(1, static_cast<char16_t>(u'A' + i)), false);
    for (int i : backgrounds) m_drawing->SetPageIsBackground(i, true, false);
    m_drawing->view.shown = m_drawing->GetPageAt(0);
    m_drawing->GetHistory().Clear();
  }

  // The panel as a holder makes it, showing the drawing, its list `rows` rows high.
  CDockPageNavDlg* Open(int rows = 8) {
    CDlgForm* form = CreatePanelForm(kPagesPanelId, m_host.get());
    m_panel = dynamic_cast<CDockPageNavDlg*>(form);
    EXPECT_NE(m_panel, nullptr);
    if (m_panel == nullptr) return nullptr;
    m_panel->Create(m_host.get(), kPagesPanelId);
    m_panel->Activate();
    m_host->resize(400, 600);
    m_host->show();
    m_panel->resize(380, 580);
    m_panel->show();
    List()->resize(260, List()->header()->height() + rows * List()->GetRowHeight() + 2 * List()->frameWidth());
    m_panel->SetControlValue(kPagesPanelId, KVPanelValue(static_cast<CKVDocument*>(m_drawing.get())));
    QCoreApplication::processEvents();
    return m_panel;
  }
  CPageNavListCtrl* List() const { return m_panel->GetList(); }
  QWidget* Viewport() const { return List()->viewport(); }

  std::string PageOrder() const {
    std::string order;
    for (int i = 0; i < m_drawing->GetPageCount(); ++i) order += NavUtf8(m_drawing->GetPageAt(i)->GetName());
    return order;
  }
  std::string RowOrder() const {
    std::string order;
    for (int row = 0; row < List()->GetItemCount(); ++row) order += NavUtf8(List()->GetItemText(row, 0));
    return order;
  }
  std::vector<int> Widths() const {
    std::vector<int> widths;
    for (int column = 0; column < 4; ++column) widths.push_back(List()->GetColumnWidth(column));
    return widths;
  }
  // The middle of a row's cell in viewport coordinates.
  QPoint Cell(int row, int column) const {
    const QRect bounds = List()->GetItemRect(row);
    int left = bounds.left();
    for (int before = 0; before < column; ++before) left += List()->GetColumnWidth(before);
    return {left + List()->GetColumnWidth(column) / 2, bounds.center().y()};
  }
  void Click(int row, int column) { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Cell(row, column)); }
  // A row dragged with the mouse as a user drags it: press on the name, move in steps, release.
  void DragRow(int row, QPoint to) {
    const QPoint from = Cell(row, 0);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(Viewport(), from + (to - from) * step / 4);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, to);
  }
  size_t UndoSteps() const { return m_drawing->GetHistory().GetSteps().size(); }
  QImage CellPicture(int row, int column) const {
    const QRect bounds = List()->GetItemRect(row);
    int left = bounds.left();
    for (int before = 0; before < column; ++before) left += List()->GetColumnWidth(before);
    return Viewport()->grab(QRect(left, bounds.top(), List()->GetColumnWidth(column), bounds.height())).toImage();
  }

  KVAppErrorHost m_messages;
  std::unique_ptr<KVNavigatedDocument> m_drawing;
  std::unique_ptr<QWidget> m_host;
  CDockPageNavDlg* m_panel = nullptr;
};

TEST_F(PageNavigatorTest, ARowDraggedOntoAnotherMovesItsPageThereInOneUndoStep) {
  struct Case {
    const char* name;
    int from;
    int to;  // -1: below the last row
    const char* order;
  };
  const Case cases[] = {
      {"second row onto the first", 1, 0, "BACD"},
      {"first row onto the third", 0, 2, "BCAD"},
      {"first row below the last", 0, -1, "BCDA"},
      {"last row below the last", 3, -1, "ABCD"},
      {"a row onto itself", 2, 2, "ABCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument();
    MakePages(4);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(RowOrder(), "ABCD");
    const QPoint target = c.to >= 0 ? Cell(c.to, 0) : QPoint(Cell(0, 0).x(), List()->GetItemRect(3).bottom() + 20);
    DragRow(c.from, target);
    EXPECT_FALSE(List()->IsReordering());
    EXPECT_EQ(PageOrder(), c.order);
    EXPECT_EQ(RowOrder(), c.order);
    const bool moved = std::string(c.order) != "ABCD";
    EXPECT_EQ(UndoSteps(), moved ? 1u : 0u);
    if (moved) {
      // The moved page stays selected.
      const int landed = c.to >= 0 ? c.to : 3;
      EXPECT_EQ(List()->GetFirstSelectedRow(), landed);
      EXPECT_EQ(List()->GetRowPageId(landed), m_drawing->GetPageAt(landed)->GetId());
      ASSERT_TRUE(m_drawing->Undo());
      List()->RefreshPages();
      EXPECT_EQ(RowOrder(), "ABCD");
    }
  }
}

TEST_F(PageNavigatorTest, ColumnsAreWideWhenEveryRowFitsAndKeepAUsersWidths) {
  struct Case {
    const char* name;
    int pages;
    int rows;
    std::vector<int> widths;
  };
  // The Background column grows from 72 to the 75 pixels its heading takes at the tests' font.
  const Case cases[] = {
      {"three pages in eight rows", 3, 8, {72, 30, 30, 75}},
      {"eight pages in eight rows", 8, 8, {72, 30, 30, 75}},
      {"twelve pages in eight rows", 12, 8, {77, 24, 24, 77}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument();
    MakePages(c.pages);
    ASSERT_NE(Open(c.rows), nullptr);
    EXPECT_EQ(Widths(), c.widths);
  }

  // A column the user widened stays so as pages come and go.
  NewDocument();
  MakePages(3);
  ASSERT_NE(Open(8), nullptr);
  List()->header()->resizeSection(0, 120);
  MakePages(12);
  List()->RefreshPages();
  EXPECT_EQ(Widths(), (std::vector<int>{120, 30, 30, 75}));
}

TEST_F(PageNavigatorTest, TheChooserOffersNoneAndTheOtherBackgroundPages) {
  struct Case {
    const char* name;
    int row;
    std::vector<std::string> entries;
  };
  // C and D are background pages.
  const Case cases[] = {
      {"a normal page", 0, {"None", "C", "D"}},
      {"a background page", 2, {"None"}},
      {"the other background page", 3, {"None"}},
  };
  MakePages(4, {2, 3});
  ASSERT_NE(Open(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(c.row, 3);
    QComboBox* chooser = List()->GetChooser();
    ASSERT_NE(chooser, nullptr);
    std::vector<std::string> entries;
    for (int entry = 0; entry < chooser->count(); ++entry) entries.push_back(chooser->itemText(entry).toStdString());
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(chooser->currentIndex(), 0);
    chooser->hidePopup();
    // A click elsewhere in the list closes it.
    Click(1, 0);
    EXPECT_EQ(List()->GetChooser(), nullptr);
  }

  // Choosing D puts it behind page A, one undo step.
  Click(0, 3);
  QComboBox* chooser = List()->GetChooser();
  ASSERT_NE(chooser, nullptr);
  chooser->hidePopup();
  QTest::keyClick(chooser, Qt::Key_End);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_drawing->GetPageAt(0)->GetBackgroundId(), m_drawing->GetPageAt(3)->GetId());
  EXPECT_EQ(UndoSteps(), 1u);
  EXPECT_EQ(List()->GetChooser(), nullptr);
}

TEST_F(PageNavigatorTest, TheBackgroundColumnTurnsPagesIntoBackgroundPagesAndBack) {
  // A and B stand on C.
  MakePages(4, {2});
  for (int user : {0, 1}) m_drawing->SetPageBackgroundId(user, m_drawing->GetPageAt(2)->GetId(), false);
  m_drawing->GetHistory().Clear();
  ASSERT_NE(Open(), nullptr);

  // A page that stands on a background page cannot become one.
  Click(0, 2);
  EXPECT_FALSE(m_drawing->GetPageAt(0)->IsBackground());
  EXPECT_EQ(UndoSteps(), 0u);

  // Clearing C's flag leaves A and B without a background page, in the same step.
  Click(2, 2);
  EXPECT_FALSE(m_drawing->GetPageAt(2)->IsBackground());
  EXPECT_EQ(m_drawing->GetPageAt(0)->GetBackgroundId(), 0);
  EXPECT_EQ(m_drawing->GetPageAt(1)->GetBackgroundId(), 0);
  EXPECT_EQ(UndoSteps(), 1u);
  ASSERT_TRUE(m_drawing->Undo());
  EXPECT_TRUE(m_drawing->GetPageAt(2)->IsBackground());
  EXPECT_EQ(m_drawing->GetPageAt(0)->GetBackgroundId(), m_drawing->GetPageAt(2)->GetId());

  // D becomes one.
  List()->RefreshPages();
  Click(3, 2);
  EXPECT_TRUE(m_drawing->GetPageAt(3)->IsBackground());
}

TEST_F(PageNavigatorTest, RenamingABackgroundPageShowsTheNewNameInItsUsersRows) {
  MakePages(3, {2});
  m_drawing->SetPageBackgroundId(0, m_drawing->GetPageAt(2)->GetId(), false);
  m_drawing->GetHistory().Clear();
  ASSERT_NE(Open(), nullptr);
  const QImage before = CellPicture(0, 3);
  const QImage unused = CellPicture(1, 3);

  QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, Cell(2, 0));
  auto* edit = qobject_cast<QLineEdit*>(List()->GetRenameEdit());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().toStdString(), "C");
  edit->selectAll();
  QTest::keyClicks(edit, "Letterhead");
  QTest::keyClick(edit, Qt::Key_Return);
  QCoreApplication::processEvents();

  EXPECT_EQ(NavUtf8(m_drawing->GetPageAt(2)->GetName()), "Letterhead");
  EXPECT_EQ(NavUtf8(List()->GetItemText(2, 0)), "Letterhead");
  EXPECT_EQ(UndoSteps(), 1u);
  // Column 3 of A shows the new name; B stands on nothing and stays empty.
  EXPECT_NE(CellPicture(0, 3), before);
  EXPECT_EQ(CellPicture(1, 3), unused);
}

TEST_F(PageNavigatorTest, ALongNameIsShortenedToItsCell) {
  MakePages(3);
  // Neither page is shown, so their Active cells are empty.
  m_drawing->view.shown = m_drawing->GetPageAt(0);
  m_drawing->RenamePage(1, std::u16string(5000, u'W'), false);
  ASSERT_NE(Open(), nullptr);
  // The name stops before the Active column: that cell looks as the short name's row's does.
  EXPECT_EQ(CellPicture(1, 1), CellPicture(2, 1));
  EXPECT_NE(CellPicture(1, 0), CellPicture(2, 0));
}

TEST_F(PageNavigatorTest, AddAppendsAPageShowsItAndOpensItsRename) {
  MakePages(3);
  ASSERT_NE(Open(), nullptr);
  auto* add = qobject_cast<QPushButton*>(FindDialogItem(m_panel, static_cast<int32_t>(kAddPageButtonId)));
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(add, Qt::LeftButton);

  ASSERT_EQ(m_drawing->GetPageCount(), 4);
  CKVPage* added = m_drawing->GetPageAt(3);
  EXPECT_EQ(m_drawing->view.shown, added);
  EXPECT_EQ(List()->GetItemCount(), 4);
  EXPECT_EQ(List()->GetFirstSelectedRow(), 3);
  auto* edit = qobject_cast<QLineEdit*>(List()->GetRenameEdit());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().toStdU16String(), added->GetName());
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "Wiring");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(NavUtf8(added->GetName()), "Wiring");
  EXPECT_EQ(RowOrder(), "ABCWiring");
  // Adding and naming are two steps.
  EXPECT_EQ(UndoSteps(), 2u);

  // Without a view showing the drawing there is nowhere to show a new page.
  m_drawing->hasView = false;
  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_EQ(m_drawing->GetPageCount(), 4);
}

TEST_F(PageNavigatorTest, DeleteRemovesTheSelectedPageOnly) {
  MakePages(3);
  ASSERT_NE(Open(), nullptr);
  auto* remove = qobject_cast<QPushButton*>(FindDialogItem(m_panel, static_cast<int32_t>(kDeletePageButtonId)));
  ASSERT_NE(remove, nullptr);
  List()->DeselectAllRows();
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(PageOrder(), "ABC");
  // The empty action leaves no step behind.
  EXPECT_EQ(UndoSteps(), 0u);

  Click(1, 0);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(PageOrder(), "AC");
  EXPECT_EQ(RowOrder(), "AC");
  EXPECT_EQ(UndoSteps(), 1u);
  // The page after it takes the selection.
  EXPECT_EQ(List()->GetFirstSelectedRow(), 1);
}

TEST_F(PageNavigatorTest, TheReorderArrowsMoveTheSelectedPageOnePlace) {
  struct Case {
    const char* name;
    int row;
    Qt::ArrowType arrow;
    const char* order;
    const char* selected;  // the page selected afterwards
  };
  const Case cases[] = {
      {"up on the first page", 0, Qt::UpArrow, "ABC", "A"},
      {"down on the last page", 2, Qt::DownArrow, "ABC", "C"},
      {"up on the second page", 1, Qt::UpArrow, "BAC", "B"},
      {"down on the first page", 0, Qt::DownArrow, "BAC", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument();
    MakePages(3);
    ASSERT_NE(Open(), nullptr);
    QWidget* reorder = FindDialogItem(m_panel, static_cast<int32_t>(kReorderPageSpinId));
    ASSERT_NE(reorder, nullptr);
    QToolButton* arrow = nullptr;
    for (QToolButton* button : reorder->findChildren<QToolButton*>()) {
      if (button->arrowType() == c.arrow) arrow = button;
    }
    ASSERT_NE(arrow, nullptr);
    Click(c.row, 0);
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_EQ(PageOrder(), c.order);
    EXPECT_EQ(UndoSteps(), std::string(c.order) == "ABC" ? 0u : 1u);
    // The page keeps its selection where it went.
    EXPECT_EQ(NavUtf8(List()->GetItemText(List()->GetFirstSelectedRow(), 0)), c.selected);
  }
}

TEST_F(PageNavigatorTest, TheActiveColumnShowsTheClickedPageInTheView) {
  MakePages(3);
  ASSERT_NE(Open(), nullptr);
  Click(2, 1);
  EXPECT_EQ(m_drawing->view.shown, m_drawing->GetPageAt(2));
  EXPECT_EQ(m_drawing->GetActivePage(), m_drawing->GetPageAt(2));
  // Showing a page changes nothing in the drawing.
  EXPECT_EQ(UndoSteps(), 0u);
}

// Shapes dragged from the view onto a row: copied with Ctrl, else moved; one undo step either way.
TEST_F(PageNavigatorTest, ShapesDroppedOnARowGoToThatPage) {
  struct Case {
    const char* name;
    Qt::KeyboardModifiers keys;
    int leftOnFirstPage;
  };
  const Case cases[] = {{"moved", Qt::NoModifier, 0}, {"copied with Ctrl", Qt::ControlModifier, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument();
    MakePages(2);
    CKVPage* first = m_drawing->GetPageAt(0);
    CKVPage* second = m_drawing->GetPageAt(1);
    m_drawing->BeginUserAction(true);
    std::vector<CKVPaint*> shapes{first->DrawRect({10, 10}, {60, 40}), first->DrawRect({100, 10}, {160, 40})};
    m_drawing->EndUserAction(false);
    m_drawing->GetHistory().Clear();
    m_drawing->view.selection.clear();
    for (CKVPaint* shape : shapes) m_drawing->view.selection.push_back(KVSelectionEntry{shape->AsPlaceObject(), {}, {}, 0, 0});
    ASSERT_NE(Open(), nullptr);

    KVDragInfo info;
    info.instance = ApplicationInstanceStamp();
    info.kind = kDragKindObjects;
    const std::vector<uint8_t> descriptor = EncodeDragInfo(info);
    const std::vector<uint8_t> objects = StoreObjectSet(*m_drawing, shapes);
    ASSERT_FALSE(objects.empty());
    QMimeData data;
    data.setData(QString::fromLatin1(kMimeDragInfo.data(), kMimeDragInfo.size()),
                 QByteArray(reinterpret_cast<const char*>(descriptor.data()), static_cast<qsizetype>(descriptor.size())));
    data.setData(QString::fromLatin1(kMimeObject.data(), kMimeObject.size()),
                 QByteArray(reinterpret_cast<const char*>(objects.data()), static_cast<qsizetype>(objects.size())));

    const QPoint at = Cell(1, 0);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, c.keys);
    QCoreApplication::sendEvent(Viewport(), &enter);
    QDragMoveEvent over(at, offered, &data, Qt::LeftButton, c.keys);
    QCoreApplication::sendEvent(Viewport(), &over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), c.keys == Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
    // The row under the pointer is the selected one while the drag is over it.
    EXPECT_EQ(List()->GetFirstSelectedRow(), 1);
    // The window system proposes its own default (a copy) at the drop, whatever the keys were.
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, {});
    drop.setDropAction(Qt::CopyAction);
    QCoreApplication::sendEvent(Viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());

    EXPECT_EQ(second->GetPaintCount(), 2);
    EXPECT_EQ(first->GetPaintCount(), c.leftOnFirstPage);
    EXPECT_EQ(UndoSteps(), 1u);
    ASSERT_TRUE(m_drawing->Undo());
    EXPECT_EQ(second->GetPaintCount(), 0);
    EXPECT_EQ(first->GetPaintCount(), 2);
    m_drawing->view.selection.clear();
  }
}

TEST_F(PageNavigatorTest, ADropWithoutTheProgramsFormatsDoesNothing) {
  MakePages(2);
  ASSERT_NE(Open(), nullptr);
  QMimeData text;
  text.setText(QStringLiteral("just words"));
  const QPoint at = Cell(1, 0);
  QDragMoveEvent over(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, {});
  QCoreApplication::sendEvent(Viewport(), &over);
  EXPECT_FALSE(over.isAccepted());
  EXPECT_EQ(List()->OnListDrop(text, Qt::MoveAction, Cell(1, 0)), true);
  EXPECT_EQ(m_drawing->GetPageAt(1)->GetPaintCount(), 0);
  EXPECT_EQ(UndoSteps(), 0u);
}

// The services reach the newest Pages panel wherever it is docked.
TEST_F(PageNavigatorTest, TheServicesKeepTheNewestPanelInStep) {
  MakePages(2);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(PageNavGetDocument(), m_drawing.get());
  m_drawing->InsertPage(nullptr, 1, false);
  m_drawing->RenamePage(1, u"N", false);
  PageNavInsertPage(1);
  EXPECT_EQ(RowOrder(), "ANB");
  m_drawing->RenamePage(1, u"M", false);
  PageNavUpdatePage(1);
  EXPECT_EQ(RowOrder(), "AMB");
  PageNavSelectPage(m_drawing->GetPageAt(2));
  EXPECT_EQ(List()->GetFirstSelectedRow(), 2);
  m_drawing->DeletePage(1, false);
  PageNavDeletePage(1);
  EXPECT_EQ(RowOrder(), "AB");
  // A row whose page went elsewhere is dropped at the refresh.
  m_drawing->MovePage(0, 1, false);
  PageNavRefresh();
  EXPECT_EQ(RowOrder(), "BA");
  PageNavSetDocument(nullptr);
  PageNavRefresh();
  EXPECT_EQ(List()->GetItemCount(), 0);
}

}  // namespace
