/*
 * Lists the document's pages in four columns and turns clicks, keys and drags into page changes.
 * The document holds the real state; each row caches what it last saw, and RefreshPages brings
 * rows and document back in line. The page edits made by the list itself go through AsUserAction
 * and are followed by RefreshPages. Edits pass the row number as the page index, so the two must
 * agree, while page ids find a page or a selection again after rows have moved. The rename box,
 * the chooser and the row drag each hold a row number, and SetDocument ends all three before it
 * switches.
 */
#include "app/panels/lists/page_nav_list_ctrl.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cstdlib>
#include <vector>

#include "app/clipboard/clipboard_formats.h"
#include "app/clipboard/drag_info.h"
#include "app/clipboard/kv_clipboard.h"
#include "app/panels/lists/page_nav_drop.h"
#include "app/panels/lists/page_nav_marks.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

// A tree row with the page values it last saw. UpdatePageRow compares them with the page to decide
// what to redraw, while drawRow reads the names and flags from the page itself. A backgroundId of
// 0 means no background page.
struct CPageNavListCtrl::RowRecord : public QTreeWidgetItem {
  int32_t pageId = 0;
  std::u16string name;
  bool current = false;
  bool background = false;
  int32_t backgroundId = 0;
};

namespace {

constexpr int kColumnName = 0;
constexpr int kColumnActive = 1;
constexpr int kColumnIsBackground = 2;
constexpr int kColumnBackground = 3;
constexpr QRgb kGridGrey = qRgb(128, 128, 128);

QString RowText(const std::u16string& name) {
  const QString text = QString::fromStdU16String(name);
  return text.left(CPageNavListCtrl::kRowTextLimit);
}

// One user action of the document around a change the list makes.
template <typename Change>
void AsUserAction(CKVDocument& document, Change change) {
  // The change runs before this returns, so callers can capture their locals by reference.
  document.BeginUserAction(true);
  change();
  document.EndUserAction(true);
}

// A string_view need not end in a null character, so the length is passed along.
QString MimeName(std::string_view mime) { return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size())); }

}  // namespace

// ---- the chooser ----

CPageComboBox::CPageComboBox(CPageNavListCtrl& list, QWidget* parent) : QComboBox(parent), m_list(list) {
  // The activated signal comes from the user's choice only, so the preset index in OpenChooser
  // changes nothing in the document.
  connect(this, &QComboBox::activated, this, [this](int entry) { OnSelEndOk(entry); });
}

void CPageComboBox::OnSelEndOk(int entry) {
  if (entry < 0) return;
  // The entry's data is a page id, or 0 for "None".
  m_list.OnChooserSelected(itemData(entry).toInt());
}

void CPageComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Its own drop-down takes the focus for a while; anything else closes the chooser.
  if (event->reason() == Qt::PopupFocusReason) return;
  // Closing waits for the event loop, so the combo box is not hidden inside its own focus handler.
  // The guard covers a list that is destroyed first.
  QPointer<CPageNavListCtrl> list(&m_list);
  QTimer::singleShot(0, &m_list, [list] {
    if (list != nullptr) list->CloseChooser();
  });
}

// ---- the list ----

CPageNavListCtrl::CPageNavListCtrl(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Renaming uses the list's own edit box, opened by BeginRename, not the tree's built-in editor.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setColumnCount(4);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // The tree starts no drag of its own; rows are reordered through the mouse handlers below.
  setDragDropMode(QAbstractItemView::DropOnly);
  header()->setStretchLastSection(false);
  header()->setSectionsClickable(false);  // a column click sorts nothing
}

CPageNavListCtrl::~CPageNavListCtrl() = default;

CPageNavListCtrl::RowRecord* CPageNavListCtrl::RecordOf(int32_t row) const {
  // The cast relies on every top-level item being a RowRecord, as InsertPageRow makes them. A row
  // out of range gives null, which callers have to test.
  return static_cast<RowRecord*>(topLevelItem(row));
}

CKVPage* CPageNavListCtrl::GetRowPage(int32_t row) const {
  const RowRecord* record = RecordOf(row);
  // Looks the page up by id and not by row, so a row that is out of step with the page order still
  // finds its own page.
  return record != nullptr && m_document != nullptr ? m_document->FindPageById(record->pageId) : nullptr;
}

int32_t CPageNavListCtrl::GetRowPageId(int32_t row) const {
  const RowRecord* record = RecordOf(row);
  return record != nullptr ? record->pageId : 0;
}

void CPageNavListCtrl::SetDocument(CKVDocument* document) {
  if (document == m_document) return;
  CloseChooser();
  // An unfinished rename is dropped, not committed, and this happens while m_document still names
  // the old document. The rows themselves stay until RefreshPages runs.
  EndRename(false);
  CancelReorder();
  m_document = document;
  m_rememberedPage = 0;
}

int CPageNavListCtrl::RowsPerPage() const {
  const int height = std::abs(QFontMetrics(font()).height());
  // Counts whole rows: a viewport 205 pixels high with a 16 pixel font gives 12.
  return height > 0 ? viewport()->height() / height : 0;
}

bool CPageNavListCtrl::IsCurrentPage(const CKVPage* page) const {
  // Asks without a view, whereas ShownPage asks for the active view's page. The record caches this
  // answer; the mark in the active column is drawn from the other.
  return page != nullptr && m_document != nullptr && page == m_document->GetCurrentPage(nullptr);
}

CKVPage* CPageNavListCtrl::ShownPage() const {
  if (m_document == nullptr) return nullptr;
  return m_document->GetCurrentPage(m_document->GetActiveView());
}

// ---- rows ----

void CPageNavListCtrl::InsertPageRow(int32_t index) {
  if (m_document == nullptr) return;
  const CKVPage* page = m_document->GetPageAt(index);
  if (page == nullptr) return;
  auto* record = new RowRecord;
  record->pageId = page->GetId();
  record->name = page->GetName();
  record->current = IsCurrentPage(page);
  record->background = page->IsBackground();
  record->backgroundId = page->GetBackgroundId();
  record->setText(kColumnName, RowText(record->name));
  record->setSizeHint(kColumnName, QSize(0, QFontMetrics(font()).height()));
  // The tree owns the record from here on. An index beyond the last row appends.
  insertTopLevelItem(std::min(index, RowCount()), record);
}

// Brings one row in line with the page at the same index. False means the row was deleted and the
// next one has moved up, so the caller must try the same index again.
bool CPageNavListCtrl::UpdatePageRow(int32_t index) {
  RowRecord* record = RecordOf(index);
  if (m_document == nullptr || record == nullptr) return true;
  const CKVPage* page = m_document->GetPageAt(index);
  if (page == nullptr || page->GetId() != record->pageId) {
    // Deleting a tree item also takes it out of the tree.
    delete record;
    SetWidthMode(m_document->GetPageCount() <= RowsPerPage());
    return false;
  }
  if (page->GetName() != record->name) {
    record->name = page->GetName();
    record->setText(kColumnName, RowText(record->name));
    // Rows standing on this page show its name too, so they need a repaint.
    RedrawUsersOf(record->pageId);
  }
  // Selects the row again when a moved page's row was deleted and inserted anew; the remembered
  // page id outlives the row.
  if (m_rememberedPage == record->pageId) SelectRowRemember(index);
  if (const bool current = IsCurrentPage(page); current != record->current) {
    record->current = current;
    RedrawRow(index);
  }
  if (page->IsBackground() != record->background) {
    record->background = page->IsBackground();
    RedrawRow(index);
    RedrawUsersOf(record->pageId);
  }
  if (page->GetBackgroundId() != record->backgroundId) {
    record->backgroundId = page->GetBackgroundId();
    RedrawRow(index);
  }
  // The active mark follows the active view, which the record does not keep.
  RedrawRow(index);
  return true;
}

void CPageNavListCtrl::DeletePageRow(int32_t index) {
  if (m_document == nullptr) return;
  // Deleting null does nothing, so an index without a row is allowed.
  delete RecordOf(index);
}

void CPageNavListCtrl::RefreshPages() {
  // Painting is held back while rows come and go. Both ways out must switch it on again.
  setUpdatesEnabled(false);
  if (m_document == nullptr) {
    CloseChooser();
    clear();
    setUpdatesEnabled(true);
    return;
  }
  const int32_t count = m_document->GetPageCount();
  // Rows are matched to pages from the top. If pages A, B, C become B, C, A, row 0 holds A and is
  // deleted, B and C then match, and A is inserted at index 2. The index stands still after a
  // deletion, and rows left beyond the page count are removed after the loop.
  for (int32_t i = 0; i < count;) {
    if (RecordOf(i) != nullptr) {
      if (UpdatePageRow(i)) ++i;
      continue;
    }
    InsertPageRow(i);
    SetWidthMode(count <= RowsPerPage());
    // A fresh record already matches its page; this call is what restores a remembered selection.
    UpdatePageRow(i);
    ++i;
  }
  while (RowCount() > count) delete RecordOf(RowCount() - 1);
  SetWidthMode(count <= RowsPerPage());
  setUpdatesEnabled(true);
  viewport()->update();
}

void CPageNavListCtrl::RedrawRow(int32_t row) {
  // The rectangle is widened by the viewport's width so that it reaches across all columns.
  if (QTreeWidgetItem* item = topLevelItem(row)) viewport()->update(visualItemRect(item).adjusted(0, 0, viewport()->width(), 0));
}

void CPageNavListCtrl::RedrawUsersOf(int32_t pageId) {
  for (int32_t row = 0; row < RowCount(); ++row) {
    if (RecordOf(row)->backgroundId == pageId) RedrawRow(row);
  }
}

// ---- column widths ----

void CPageNavListCtrl::ApplyWidths(const int (&widths)[4]) {
  for (int column = 0; column < 4; ++column) setColumnWidth(column, widths[column]);
}

bool CPageNavListCtrl::HasWidths(const int (&widths)[4]) const {
  for (int column = 0; column < 4; ++column) {
    if (columnWidth(column) != widths[column]) return false;
  }
  return true;
}

// Switches between the two width sets, 1 when all pages fit and 0 when they do not. If a column no
// longer has the width of the set in force, the user has moved it and the call changes nothing.
// With m_widthMode at -1 neither comparison applies, so the first call sets the widths.
void CPageNavListCtrl::SetWidthMode(bool allFit) {
  // Widths the user set by hand stay.
  if (m_widthMode == 1 && !HasWidths(kAllFitWidths)) return;
  if (m_widthMode == 0 && !HasWidths(kScrollingWidths)) return;
  const int wanted = allFit ? 1 : 0;
  if (m_widthMode == wanted) return;
  m_widthMode = wanted;
  ApplyWidths(allFit ? kAllFitWidths : kScrollingWidths);
}

void CPageNavListCtrl::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  // While the mode is -1 no widths have been applied yet, and a resize leaves that to
  // RefreshPages.
  if (m_document != nullptr && m_widthMode != -1) SetWidthMode(m_document->GetPageCount() <= RowsPerPage());
}

// ---- selection ----

void CPageNavListCtrl::SelectRowRemember(int32_t row) {
  RowRecord* record = RecordOf(row);
  if (record == nullptr) return;
  // The page id is kept, not the row, so the selection can follow the page through a reorder.
  m_rememberedPage = record->pageId;
  record->setSelected(true);
}

void CPageNavListCtrl::DeselectRow(int32_t row) {
  RowRecord* record = RecordOf(row);
  if (record == nullptr) return;
  record->setSelected(false);
  // Only the remembered page's own row clears the memory; deselecting another row leaves it.
  if (m_rememberedPage == record->pageId) m_rememberedPage = 0;
}

void CPageNavListCtrl::DeselectAllRows() {
  for (QTreeWidgetItem* item : selectedItems()) item->setSelected(false);
  m_rememberedPage = 0;
}

void CPageNavListCtrl::SelectPageRow(const CKVPage* page) {
  if (page == nullptr) return;
  for (int32_t row = 0; row < RowCount(); ++row) {
    if (RecordOf(row)->pageId == page->GetId()) {
      // Must come before SelectRowRemember, because it also clears the remembered page.
      DeselectAllRows();
      SelectRowRemember(row);
      scrollToItem(topLevelItem(row));
      return;
    }
  }
}

int32_t CPageNavListCtrl::GetFirstSelectedRow() const {
  for (int32_t row = 0; row < RowCount(); ++row) {
    if (topLevelItem(row)->isSelected()) return row;
  }
  return -1;
}

// ---- painting ----

void CPageNavListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Paints the whole row without the base class. A record whose page is no longer found gets only
  // its background and grid lines.
  if (m_document == nullptr) return;
  const int32_t row = index.row();
  const RowRecord* record = RecordOf(row);
  if (record == nullptr) return;
  const CKVPage* page = m_document->FindPageById(record->pageId);
  const QRect bounds = option.rect;
  const QPalette& colours = palette();
  painter->save();
  painter->setFont(font());
  painter->fillRect(bounds.adjusted(1, 1, -1, -1), colours.color(QPalette::Base));
  auto cell = [&](int column) {
    // Positions come from the header, so the cells follow changed widths and horizontal scrolling.
    const int left = header()->sectionViewportPosition(column);
    return QRect(left, bounds.top(), header()->sectionSize(column), bounds.height());
  };
  constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
  if (page != nullptr) {
    QRect name = cell(kColumnName).adjusted(1, 1, -1, -1);
    const QString text = ShortenedListName(painter->fontMetrics(), QString::fromStdU16String(page->GetName()), name.width());
    // During a reorder the row under the pointer is highlighted like a selected one.
    const bool highlighted = record->isSelected() || row == m_dropTarget;
    if (highlighted) {
      name.setTop(name.top() + 1);
      painter->fillRect(name, colours.color(QPalette::Highlight));
      painter->setPen(colours.color(QPalette::HighlightedText));
      painter->drawText(name, kTextFlags, text);
      painter->setPen(QPen(colours.color(QPalette::Text), 1, Qt::DotLine));
      // An outline one pixel wide is drawn one pixel past the rectangle's width and height, hence
      // the smaller rectangle.
      painter->drawRect(name.adjusted(0, 0, -1, -1));
    } else {
      painter->setPen(colours.color(QPalette::Text));
      painter->drawText(name, kTextFlags, text);
    }
    if (page == ShownPage()) DrawPageNavMark(*painter, cell(kColumnActive).adjusted(1, 1, -1, -1), KVPageNavMark::kCurrent);
    if (page->IsBackground()) {
      DrawPageNavMark(*painter, cell(kColumnIsBackground).adjusted(1, 1, -1, -1), KVPageNavMark::kBackground);
    }
    const CKVPage* background = page->GetBackgroundId() != 0 ? m_document->FindPageById(page->GetBackgroundId()) : nullptr;
    if (background != nullptr) {
      const QRect used = cell(kColumnBackground).adjusted(1, 1, -1, -1);
      painter->setPen(colours.color(QPalette::Text));
      painter->drawText(used, kTextFlags,
                        ShortenedListName(painter->fontMetrics(), QString::fromStdU16String(background->GetName()), used.width()));
    }
  }
  painter->setPen(QColor(kGridGrey));
  // The first row has no line above it; the others draw both edges.
  if (row != 0) painter->drawLine(bounds.left(), bounds.top(), bounds.right(), bounds.top());
  painter->drawLine(bounds.left(), bounds.bottom(), bounds.right(), bounds.bottom());
  painter->restore();
}

// ---- clicks ----

int32_t CPageNavListCtrl::HitCell(QPoint point, int& column) const {
  // Gives the row and column under a point, or -1 with column 0 for a miss, which includes a point
  // to the right of the last column.
  column = 0;
  QTreeWidgetItem* item = itemAt(point);
  if (item == nullptr) return -1;
  int left = header()->sectionViewportPosition(0);
  for (int c = 0; c < columnCount(); ++c) {
    const int width = header()->sectionSize(c);
    // Both edges count, so a shared edge goes to the left column: with column 0 spanning 0 to 100,
    // x = 100 is still column 0.
    if (point.x() >= left && point.x() <= left + width) {
      column = c;
      return indexOfTopLevelItem(item);
    }
    left += width;
  }
  return -1;
}

void CPageNavListCtrl::mousePressEvent(QMouseEvent* event) {
  if (m_document == nullptr || event->button() != Qt::LeftButton) return;
  // A press elsewhere ends the rename with what was typed, and then counts as itself.
  if (m_renameEdit != nullptr) EndRename(true);
  if (m_chooser != nullptr) CloseChooser();
  const QPoint point = event->position().toPoint();
  int column = 0;
  // Looked up only after the rename has ended, because committing one refreshes the rows.
  const int32_t row = HitCell(point, column);
  // Stays -1 unless the name column is hit, so a drag from another column moves no page.
  m_pressRow = -1;
  if (row < 0) {
    DeselectAllRows();
    return;
  }
  CKVPage* page = GetRowPage(row);
  switch (column) {
    case kColumnName:
      setFocus(Qt::MouseFocusReason);
      // NoUpdate makes the row current without touching the selection, which the next two calls
      // set.
      setCurrentItem(topLevelItem(row), 0, QItemSelectionModel::NoUpdate);
      DeselectAllRows();
      SelectRowRemember(row);
      // A drag from here reorders the pages.
      m_pressRow = row;
      m_pressPoint = point;
      // Where the pointer sits within the row. A press at (30,45) in a row starting at (0,40)
      // gives (30,5), and a later pointer at (32,80) puts the picture at (2,75).
      m_dragOffset = point - visualItemRect(topLevelItem(row)).topLeft();
      break;
    case kColumnActive:
      if (page != nullptr) ShowPage(page);
      break;
    case kColumnIsBackground:
      if (page != nullptr) ToggleBackground(row, *page);
      break;
    case kColumnBackground: OpenChooser(row); break;
    default: break;
  }
}

void CPageNavListCtrl::ShowPage(CKVPage* page) {
  CKVPage* current = m_document->GetCurrentPage(m_document->GetActiveView());
  AsUserAction(*m_document, [&] { m_document->SetActivePageFromView(m_document->GetActiveView(), current, page); });
  RefreshPages();
}

void CPageNavListCtrl::ToggleBackground(int32_t row, CKVPage& page) {
  // A page that stands on a background page cannot be one itself.
  if (page.GetBackgroundId() != 0) return;
  const bool on = !page.IsBackground();
  // The row serves as the page index here, which holds as long as the rows match the document.
  AsUserAction(*m_document, [&] { m_document->SetPageBackground(row, on, true); });
  RefreshPages();
}

// ---- the background chooser ----

void CPageNavListCtrl::OpenChooser(int32_t row) {
  CKVPage* page = GetRowPage(row);
  if (page == nullptr) return;
  auto* chooser = new CPageComboBox(*this, viewport());
  chooser->setFont(parentWidget() != nullptr ? parentWidget()->font() : font());
  chooser->addItem(QStringLiteral("None"), 0);
  // A page that is itself a background is offered "None" alone; other pages get every background
  // page but themselves.
  if (!page->IsBackground()) {
    for (int32_t i = 0; i < m_document->GetPageCount(); ++i) {
      const CKVPage* other = m_document->GetPageAt(i);
      if (other == page || !other->IsBackground()) continue;
      chooser->addItem(QString::fromStdU16String(other->GetName()), other->GetId());
    }
  }
  // A background id that is not among the entries shows as "None", and the document changes only
  // if the user then picks something.
  const int found = chooser->findData(page->GetBackgroundId());
  chooser->setCurrentIndex(found >= 0 ? found : 0);
  const QRect rowRect = visualItemRect(topLevelItem(row));
  const int left = header()->sectionViewportPosition(kColumnBackground);
  chooser->setGeometry(left, rowRect.top() - 2, columnWidth(kColumnBackground),
                       std::max(rowRect.height() + 4, chooser->sizeHint().height()));
  // The chooser and its row are stored before the popup opens, since OnChooserSelected reads the
  // row from there.
  m_chooser = chooser;
  m_chooserRow = row;
  chooser->show();
  chooser->setFocus(Qt::MouseFocusReason);
  chooser->showPopup();
}

void CPageNavListCtrl::OnChooserSelected(int32_t backgroundId) {
  const int32_t row = m_chooserRow;
  if (m_document != nullptr && RecordOf(row) != nullptr) {
    // A backgroundId of 0 comes from the "None" entry.
    AsUserAction(*m_document, [&] { m_document->SetPageBackgroundPage(row, backgroundId, true); });
  }
  // The chooser goes once its own signal has returned.
  QPointer<CPageNavListCtrl> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self != nullptr) self->CloseChooser();
  });
  RefreshPages();
}

void CPageNavListCtrl::CloseChooser() {
  if (m_chooser != nullptr) {
    m_chooser->hide();
    // Deletion is left to the event loop because the combo box may still have events in progress.
    m_chooser->deleteLater();
  }
  m_chooser = nullptr;
  m_chooserRow = -1;
}

// ---- renaming ----

void CPageNavListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (m_document == nullptr || event->button() != Qt::LeftButton) return;
  int column = 0;
  const int32_t row = HitCell(event->position().toPoint(), column);
  // Keeps a move with the button still down from starting a reorder after the double click.
  m_pressRow = -1;
  if (row >= 0 && column == kColumnName) BeginRename(row);
}

void CPageNavListCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Return and Enter are taken even when no row is selected, and then do nothing.
    if (const int32_t row = GetFirstSelectedRow(); row >= 0) BeginRename(row);
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void CPageNavListCtrl::BeginRename(int32_t row) {
  // A rename already open is committed first. That refreshes the rows and may delete some, so the
  // record is looked up only afterwards.
  EndRename(true);
  RowRecord* record = RecordOf(row);
  if (m_document == nullptr || record == nullptr) return;
  scrollToItem(record);
  auto* edit = new QLineEdit(viewport());
  edit->setFont(parentWidget() != nullptr ? parentWidget()->font() : font());
  // Starts from the full name, as the row's own text is cut at kRowTextLimit.
  edit->setText(QString::fromStdU16String(record->name));
  edit->selectAll();
  const QRect rowRect = visualItemRect(record);
  edit->setGeometry(header()->sectionViewportPosition(kColumnName), rowRect.top(), columnWidth(kColumnName),
                    std::max(rowRect.height(), edit->sizeHint().height()));
  // eventFilter watches the edit box for Return, Enter, Escape and loss of focus.
  edit->installEventFilter(this);
  m_renameEdit = edit;
  m_renameRow = row;
  edit->show();
  edit->setFocus(Qt::OtherFocusReason);
}

void CPageNavListCtrl::EndRename(bool commit) {
  QLineEdit* edit = m_renameEdit.data();
  if (edit == nullptr) return;
  // Cleared before the box is hidden: hiding takes the focus away, and a nested call from the
  // focus handler would otherwise commit a name that Escape had just discarded. With the member
  // null, such a call returns at once.
  m_renameEdit = nullptr;
  const int32_t row = m_renameRow;
  m_renameRow = -1;
  const std::u16string name = edit->text().toStdU16String();
  edit->removeEventFilter(this);
  edit->hide();
  // The box may be in the middle of the key or focus event that led here, so it is deleted later.
  edit->deleteLater();
  // The row may be gone by now, and then the typed name is dropped.
  if (!commit || m_document == nullptr || RecordOf(row) == nullptr) return;
  AsUserAction(*m_document, [&] { m_document->RenamePage(row, name, true); });
  RefreshPages();
}

bool CPageNavListCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_renameEdit.data()) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // Escape discards the text; Return and Enter commit it.
        EndRename(key != Qt::Key_Escape);
        // The pages panel gives the keyboard back to the drawing.
        if (QWidget* panel = parentWidget()) QMetaObject::invokeMethod(panel, "returnFocusToView", Qt::QueuedConnection);
        // The key goes no further, since the edit box is already on its way out.
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      EndRename(true);
      // The edit box still gets its own focus event.
      return false;
    }
  }
  return QTreeWidget::eventFilter(watched, event);
}

// ---- reordering by dragging a row ----

void CPageNavListCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (m_reordering) {
    TrackReorder(point);
    return;
  }
  // Small movements stay a click. With a start distance of 10, a press at (30,45) becomes a drag
  // at (36,49), since 6 + 4 reaches 10.
  if ((event->buttons() & Qt::LeftButton) != 0 && m_pressRow >= 0 &&
      (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
    BeginReorder(m_pressRow);
    TrackReorder(point);
  }
}

void CPageNavListCtrl::mouseReleaseEvent(QMouseEvent* event) {
  m_pressRow = -1;
  if (m_reordering && event->button() == Qt::LeftButton) EndReorder();
}

void CPageNavListCtrl::BeginReorder(int32_t row) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (item == nullptr) return;
  m_reordering = true;
  m_dragSource = row;
  m_dropTarget = -1;
  setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  // Deselected before the picture is grabbed, so the picture has no highlight and the drop target
  // alone is marked.
  item->setSelected(false);
  // The row's picture follows the pointer.
  const QRect rowRect = visualItemRect(item);
  auto* image = new QLabel(viewport());
  image->setPixmap(viewport()->grab(QRect(rowRect.left(), rowRect.top(), viewport()->width(), rowRect.height())));
  // Mouse events pass through the picture, so the list goes on receiving the moves and the
  // release.
  image->setAttribute(Qt::WA_TransparentForMouseEvents);
  image->setWindowOpacity(0.6);
  image->adjustSize();
  image->move(rowRect.topLeft());
  image->show();
  m_dragImage = image;
}

void CPageNavListCtrl::TrackReorder(QPoint point) {
  if (m_dragImage != nullptr) m_dragImage->move(point - m_dragOffset);
  QTreeWidgetItem* item = itemAt(point);
  const int32_t target = item != nullptr ? indexOfTopLevelItem(item) : -1;
  // The list repaints only when the target row changes; -1 means the pointer is over no row.
  if (target != m_dropTarget) {
    m_dropTarget = target;
    viewport()->update();
  }
}

// Ends the drag without changing the document. EndReorder uses it for clearing up as well.
void CPageNavListCtrl::CancelReorder() {
  if (m_dragImage != nullptr) m_dragImage->deleteLater();
  m_dragImage = nullptr;
  m_reordering = false;
  m_dragSource = -1;
  m_dropTarget = -1;
}

void CPageNavListCtrl::EndReorder() {
  // Both rows are copied first because CancelReorder sets them to -1.
  const int32_t source = m_dragSource;
  const int32_t target = m_dropTarget;
  CancelReorder();
  viewport()->update();
  if (m_document == nullptr || target == source) return;
  // Below every row means after the last page.
  const int32_t to = target >= 0 ? target : m_document->GetPageCount() - 1;
  // With five pages, dropping row 4 below the list gives 4 again, and no empty user action is
  // opened.
  if (to == source) return;
  AsUserAction(*m_document, [&] { m_document->MovePage(source, to, true); });
  RefreshPages();
  // Selected after the refresh, when the moved page has its row at the new index.
  DeselectAllRows();
  SelectRowRemember(to);
}

// ---- shapes dropped onto a page ----

void CPageNavListCtrl::dragEnterEvent(QDragEnterEvent* event) {
  // Whether a row takes it is decided as the drag moves.
  event->accept();
}

void CPageNavListCtrl::dragMoveEvent(QDragMoveEvent* event) {
  int column = 0;
  const int32_t row = HitCell(event->position().toPoint(), column);
  if (m_document == nullptr || row < 0 || event->mimeData() == nullptr || !HasPageNavDropFormats(*event->mimeData())) {
    event->ignore();
    return;
  }
  // The selection follows the drag to show which page would take the shapes.
  if (!topLevelItem(row)->isSelected()) {
    if (const int32_t selected = GetFirstSelectedRow(); selected >= 0) DeselectRow(selected);
    SelectRowRemember(row);
  }
  const bool copy = (event->modifiers() & Qt::ControlModifier) != 0;
  // This is only the feedback during the drag; dropEvent decides again from the drag data.
  event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
}

void CPageNavListCtrl::dragLeaveEvent(QDragLeaveEvent* event) { event->accept(); }

void CPageNavListCtrl::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  QTreeWidgetItem* item = itemAt(event->position().toPoint());
  CKVPage* page = item != nullptr ? GetRowPage(indexOfTopLevelItem(item)) : nullptr;
  // Without the program's own formats the drop counts as taken, doing nothing.
  event->accept();
  if (m_document == nullptr || page == nullptr || data == nullptr || !HasPageNavDropFormats(*data)) return;
  const QByteArray infoBytes = data->data(MimeName(kMimeDragInfo));
  const QByteArray objectBytes = data->data(MimeName(kMimeObject));
  KVDragInfo info;
  // Both checks come before the document is touched. Drag information that does not decode, or an
  // object block over the size limit, ends the drop.
  if (DecodeForeignDragInfo(reinterpret_cast<const uint8_t*>(infoBytes.constData()), static_cast<size_t>(infoBytes.size()),
                            info) != KVDragInfoFault::kNone ||
      static_cast<size_t>(objectBytes.size()) > kMaxClipboardFormatBytes) {
    // Tells the source of the drag that nothing was taken.
    event->setDropAction(Qt::IgnoreAction);
    return;
  }
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  // Ctrl forces a copy; without it the proposed action and the drag information decide.
  bool copy = ctrl || PageNavDropCopies(event->dropAction(), info);
  // Only this run's own drawing selection can be taken away from its page.
  if (info.instance != ApplicationInstanceStamp() || info.kind != kDragKindObjects) copy = true;
  const std::vector<uint8_t> block(objectBytes.begin(), objectBytes.end());
  DropObjectsOnPage(*m_document, *page, block, copy);
  // Reports what was really done, which can be a copy where a move was proposed.
  event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
}
