/*
 * Keeps row records in step with a document's pages and turns mouse, keyboard and drag input into
 * changes of that document. Renaming, moving, showing or restacking a page runs inside one user
 * action and is followed by RefreshPages, which rebuilds the rows when page order or count differs
 * and otherwise repaints only what changed. Row numbers are handed to the document as page
 * indexes, so row i must show page i when such a change is made. Records hold page ids, and
 * painting looks up the live page again. A remembered page id carries the selection across a
 * rebuild.
 */
#include "panels/lists/page_nav_list_ctrl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "panels/lists/ellipsize_text.h"
#include "panels/lists/page_nav_drop.h"
#include "panels/lists/page_nav_marks.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/clipboard/kv_clipboard.h"

namespace {

// The column numbers double as indexes into the width tables, so a new order here needs the same
// order there.
constexpr int kNavColumnName = 0;
constexpr int kNavColumnActive = 1;
constexpr int kNavColumnIsBackground = 2;
constexpr int kNavColumnBackground = 3;
constexpr QRgb kPageNavGridGrey = qRgb(128, 128, 128);

// One user action of the document around a change the list makes.
template <typename Change>
void AsPageNavAction(CKVDocument& document, Change change) {
  // The change runs synchronously between the two calls, so lambdas may capture locals by
  // reference. Callers refresh the rows after the action has ended, not inside it.
  document.BeginUserAction(true);
  change();
  document.EndUserAction(true);
}

// A string_view need not end in a null character, so its length is passed along.
QString PageNavListMime(std::string_view mime) { return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size())); }

}  // namespace

// ---- the chooser ----

CPageComboBox::CPageComboBox(CPageNavListCtrl& list, QWidget* parent) : QComboBox(parent), m_list(list) {
  // QComboBox emits activated only for a choice by the user, so filling the box and setting its
  // current entry in OpenChooser changes nothing in the document.
  connect(this, &QComboBox::activated, this, [this](int entry) { OnSelEndOk(entry); });
}

// The item data is the page id that OpenChooser stored with the entry, with 0 for "None"; the
// entry's position says nothing about the page's index.
void CPageComboBox::OnSelEndOk(int entry) {
  if (entry < 0) return;
  m_list.OnChooserSelected(itemData(entry).toInt());
}

void CPageComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Its own drop-down takes the focus for a while; anything else closes the chooser.
  if (event->reason() == Qt::PopupFocusReason) return;
  // CloseChooser hides this box and schedules its deletion, so it waits until the focus event has
  // been handled. If a selection has closed the chooser by then, the second call finds a null
  // pointer and only resets the row.
  QPointer<CPageNavListCtrl> list(&m_list);
  QTimer::singleShot(0, &m_list, [list] {
    if (list != nullptr) list->CloseChooser();
  });
}

// ---- the list ----

CPageNavListCtrl::CPageNavListCtrl(QWidget* parent) : CKVReportList(parent) {
  // A column click sorts nothing.
  header()->setSectionsClickable(false);
  FitRowHeight();
}

CPageNavListCtrl::~CPageNavListCtrl() = default;

void CPageNavListCtrl::changeEvent(QEvent* event) {
  CKVReportList::changeEvent(event);
  // A new font asks for the row height again.
  if (event->type() == QEvent::FontChange) FitRowHeight();
}

// A font sized in points reports a pixel size of -1, so the height then comes from the font
// metrics.
void CPageNavListCtrl::FitRowHeight() {
  const int pixels = font().pixelSize() > 0 ? font().pixelSize() : QFontMetrics(font()).height();
  SetRowHeight(std::abs(pixels));
}

// Rows outside the records give null, including the -1 that stands for "no row" in the hit tests
// and in m_chooserRow. Callers rely on this instead of checking the range themselves.
CPageNavListCtrl::RowRecord* CPageNavListCtrl::RecordOf(int32_t row) const {
  return row >= 0 && row < RowCount() ? m_records[static_cast<size_t>(row)].get() : nullptr;
}

// The page is looked up by id on each call, so no page pointer is kept between events. Null means
// no such row, no document, or an id the document no longer finds.
CKVPage* CPageNavListCtrl::GetRowPage(int32_t row) const {
  const RowRecord* record = RecordOf(row);
  return record != nullptr && m_document != nullptr ? m_document->FindPageById(record->pageId) : nullptr;
}

// 0 means there is no such row. The same value stands for "no background page" and "no remembered
// page" elsewhere in this class.
int32_t CPageNavListCtrl::GetRowPageId(int32_t row) const {
  const RowRecord* record = RecordOf(row);
  return record != nullptr ? record->pageId : 0;
}

// The chooser, the rename editor and a row drag all refer to rows of the old document, so they end
// before the pointer changes. The editor is closed without commitData, unlike in CommitRename. The
// rows themselves stay as they are until RefreshPages is called.
void CPageNavListCtrl::SetDocument(CKVDocument* document) {
  if (document == m_document) return;
  CloseChooser();
  if (QWidget* editor = GetEditControl()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  CancelReorder();
  m_document = document;
}

// Only the name column has text here; DrawItem paints the other columns itself.
std::u16string CPageNavListCtrl::GetItemText(int row, int column) const {
  const CKVPage* page = column == 0 ? GetRowPage(row) : nullptr;
  return page != nullptr ? page->GetName() : std::u16string();
}

// Asks for the current page without a view, while ShownPage asks for that of the active view. The
// two can differ: this one feeds the record, the other decides where the mark is painted.
bool CPageNavListCtrl::IsCurrentPage(const CKVPage* page) const {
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
  auto record = std::make_unique<RowRecord>();
  record->pageId = page->GetId();
  record->name = page->GetName();
  record->current = IsCurrentPage(page);
  record->background = page->IsBackground();
  record->backgroundId = page->GetBackgroundId();
  // An index beyond the rows is appended: page index 7 with 5 rows becomes row 5. The record goes
  // in before the list row, so callbacks for the new row already find it.
  const int32_t row = std::min(index, RowCount());
  m_records.insert(m_records.begin() + row, std::move(record));
  InsertCallbackRow(row, static_cast<uint32_t>(page->GetId()));
}

// Drops the record first and then rebuilds the list rows from the remaining records. The order
// matters, because the loop below still counts the old list rows while the records are already one
// short.
void CPageNavListCtrl::RemoveRow(int32_t row) {
  if (RecordOf(row) == nullptr) return;
  m_records.erase(m_records.begin() + row);
  // The report list drops rows only all at once: the others come back with their states.
  std::vector<std::pair<bool, bool>> states;
  // Skipping the removed row lines the states up with the new numbering: removing row 1 of 4 keeps
  // the states of rows 0, 2 and 3, which become rows 0, 1 and 2.
  for (int32_t other = 0; other < GetItemCount(); ++other) {
    if (other != row) states.emplace_back(IsRowSelected(other), IsRowFocused(other));
  }
  const int top = verticalScrollBar()->value();
  DeleteAllItems();
  for (int32_t other = 0; other < RowCount(); ++other) {
    InsertCallbackRow(other, static_cast<uint32_t>(m_records[static_cast<size_t>(other)]->pageId));
    if (states[static_cast<size_t>(other)].first || states[static_cast<size_t>(other)].second) {
      SetRowState(other, states[static_cast<size_t>(other)].first, states[static_cast<size_t>(other)].second);
    }
  }
  verticalScrollBar()->setValue(top);
}

// Compares the record with the live page field by field and repaints only where they differ. When
// the row shows another page than the document has at this index, the row is removed, and the
// record pointer must not be used after that.
bool CPageNavListCtrl::UpdatePageRow(int32_t index) {
  RowRecord* record = RecordOf(index);
  if (m_document == nullptr || record == nullptr) return true;
  const CKVPage* page = m_document->GetPageAt(index);
  if (page == nullptr || page->GetId() != record->pageId) {
    RemoveRow(index);
    SetWidthMode(m_document->GetPageCount() <= GetCountPerPage());
    return false;
  }
  if (page->GetName() != record->name) {
    record->name = page->GetName();
    RedrawRow(index);
    // Other rows print this page's name in their last column, so they go stale together with it.
    RedrawUsersOf(record->pageId);
  }
  // After a rebuild the new rows carry no selection; the remembered id finds the page again even
  // if it now sits in another row.
  if (m_rememberedPage == record->pageId && !IsRowSelected(index)) SelectRowRemember(index);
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
  return true;
}

void CPageNavListCtrl::DeletePageRow(int32_t index) {
  if (m_document != nullptr) RemoveRow(index);
}

// Needs a document. The count is compared first, so each row has a page at its index in the loop.
// Equal counts are not enough: ids 3, 5, 8 against 5, 3, 8 differ at row 0.
bool CPageNavListCtrl::RowsMatchPages() const {
  if (RowCount() != m_document->GetPageCount()) return false;
  for (int32_t row = 0; row < RowCount(); ++row) {
    if (RecordOf(row)->pageId != m_document->GetPageAt(row)->GetId()) return false;
  }
  return true;
}

void CPageNavListCtrl::RefreshPages() {
  // The former state is put back at the end rather than plain true, so a caller that has already
  // switched updates off keeps them off.
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
  if (m_document == nullptr) {
    CloseChooser();
    m_records.clear();
    DeleteAllItems();
  } else {
    const int32_t count = m_document->GetPageCount();
    if (!RowsMatchPages()) {
      // Pages came, went or moved: the rows are laid out again at once (the report list drops
      // rows only all together), keeping the scroll position; a page new to the list is
      // scrolled into view.
      std::vector<int32_t> listed;
      // The ids are noted before the records are cleared, since they are the only way to tell a
      // new page from one that merely moved.
      for (const auto& record : m_records) listed.push_back(record->pageId);
      const int top = verticalScrollBar()->value();
      CloseChooser();
      m_records.clear();
      DeleteAllItems();
      int32_t added = -1;
      for (int32_t i = 0; i < count; ++i) {
        InsertPageRow(i);
        // With 3 and 5 listed and the pages now 3, 9, 5, row 1 is the added one. If several pages
        // are new, the last of them is scrolled to.
        if (std::find(listed.begin(), listed.end(), RecordOf(i)->pageId) == listed.end()) added = i;
      }
      verticalScrollBar()->setValue(top);
      SetWidthMode(count <= GetCountPerPage());
      if (added >= 0) scrollTo(model()->index(added, 0));
    }
    // After a rebuild the ids match, so this pass removes nothing; it restores the remembered
    // selection. Without a rebuild it is what picks up new names, background flags and background
    // pages.
    for (int32_t i = 0; i < count; ++i) UpdatePageRow(i);
    SetWidthMode(count <= GetCountPerPage());
  }
  setUpdatesEnabled(updates);
  // The active mark follows the active view, which no record keeps.
  viewport()->update();
}

void CPageNavListCtrl::RedrawRow(int32_t row) { RedrawItems(row, row); }

// Goes by the background ids in the records. A row whose background page has just changed repaints
// itself when its own turn in UpdatePageRow comes.
void CPageNavListCtrl::RedrawUsersOf(int32_t pageId) {
  for (int32_t row = 0; row < RowCount(); ++row) {
    if (RecordOf(row)->backgroundId == pageId) RedrawRow(row);
  }
}

// ---- column widths ----

void CPageNavListCtrl::ApplyWidths(const int (&widths)[4]) {
  // Both here and in HasWidths the wanted width passes through FitToHeading. Comparing with the
  // raw table value would take a column widened for its heading for one the user had resized.
  for (int column = 0; column < 4 && column < GetColumnCount(); ++column) setColumnWidth(column, FitToHeading(column, widths[column]));
}

bool CPageNavListCtrl::HasWidths(const int (&widths)[4]) const {
  for (int column = 0; column < 4; ++column) {
    if (GetColumnWidth(column) != FitToHeading(column, widths[column])) return false;
  }
  return true;
}

// The mode is -1 until the first call, so neither check applies then and the widths are set.
// Later, columns that no longer match the current mode's table are left alone, and the mode stays
// as it is.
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
  CKVReportList::resizeEvent(event);
  // Before the first layout the mode is -1, and the first choice of widths is left to
  // RefreshPages.
  if (m_document != nullptr && m_widthMode != -1) SetWidthMode(m_document->GetPageCount() <= GetCountPerPage());
}

// ---- selection ----

void CPageNavListCtrl::SelectRowRemember(int32_t row) {
  RowRecord* record = RecordOf(row);
  if (record == nullptr) return;
  m_rememberedPage = record->pageId;
  SetRowState(row, true, IsRowFocused(row));
}

// Forgetting the page matters as much as clearing the state: with the id still remembered, the
// next UpdatePageRow would select the row again.
void CPageNavListCtrl::DeselectRow(int32_t row) {
  RowRecord* record = RecordOf(row);
  if (record == nullptr) return;
  SetRowState(row, false, IsRowFocused(row));
  if (m_rememberedPage == record->pageId) m_rememberedPage = 0;
}

void CPageNavListCtrl::DeselectAllRows() {
  for (int32_t row = 0; row < GetItemCount(); ++row) {
    if (IsRowSelected(row)) SetRowState(row, false, IsRowFocused(row));
  }
  m_rememberedPage = 0;
}

// A page without a row leaves selection and remembered page untouched.
void CPageNavListCtrl::SelectPageRow(const CKVPage* page) {
  if (page == nullptr) return;
  for (int32_t row = 0; row < RowCount(); ++row) {
    if (RecordOf(row)->pageId != page->GetId()) continue;
    SelectListRowOnly(*this, row);
    m_rememberedPage = page->GetId();
    scrollTo(model()->index(row, 0));
    return;
  }
}

int32_t CPageNavListCtrl::GetFirstSelectedRow() const { return GetNextSelectedRow(); }

// ---- painting ----

void CPageNavListCtrl::DrawItem(QPainter& painter, const KVListRowDraw& row) const {
  if (m_document == nullptr) return;
  const RowRecord* record = RecordOf(row.row);
  if (record == nullptr) return;
  const CKVPage* page = m_document->FindPageById(record->pageId);
  const QRect& bounds = row.bounds;
  const QPalette& colours = palette();
  painter.setFont(parentWidget() != nullptr ? parentWidget()->font() : font());
  painter.fillRect(bounds.adjusted(1, 1, -1, -1), colours.color(QPalette::Base));
  auto cell = [&](int column) {
    int left = bounds.left();
    // A column starts after the widths before it: with widths 72, 30, 30 and 72 the last one
    // begins 132 pixels from the row's left edge.
    for (int before = 0; before < column; ++before) left += GetColumnWidth(before);
    return QRect(left, bounds.top(), GetColumnWidth(column), bounds.height());
  };
  auto shortened = [&](const std::u16string& name, int width) {
    return QString::fromStdU16String(EllipsizeText(painter.fontMetrics(), name, width));
  };
  // Text is not clipped to its cell, so names are shortened to the cell width before drawing;
  // otherwise a long one would run into the next column.
  constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
  if (page != nullptr) {
    QRect name = cell(kNavColumnName).adjusted(1, 1, -1, -1);
    const QString text = shortened(page->GetName(), name.width());
    // The row under a page being dragged looks like a selected one, without its selection state
    // being touched.
    if (row.selected || row.row == m_dropRow) {
      name.setTop(name.top() + 1);
      painter.fillRect(name, colours.color(QPalette::Highlight));
      painter.setPen(colours.color(QPalette::HighlightedText));
      painter.drawText(name, kTextFlags, text);
      painter.setPen(QPen(colours.color(QPalette::Text), 1, Qt::DotLine));
      // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
      // the outline is made smaller to stay on the highlight.
      painter.drawRect(name.adjusted(0, 0, -1, -1));
    } else {
      painter.setPen(colours.color(QPalette::Text));
      painter.drawText(name, kTextFlags, text);
    }
    if (page == ShownPage()) DrawPageNavMark(painter, cell(kNavColumnActive).adjusted(1, 1, -1, -1), KVPageNavMark::kCurrent);
    if (page->IsBackground()) {
      DrawPageNavMark(painter, cell(kNavColumnIsBackground).adjusted(1, 1, -1, -1), KVPageNavMark::kBackground);
    }
    const CKVPage* background = page->GetBackgroundId() != 0 ? m_document->FindPageById(page->GetBackgroundId()) : nullptr;
    if (background != nullptr) {
      const QRect used = cell(kNavColumnBackground).adjusted(1, 1, -1, -1);
      painter.setPen(colours.color(QPalette::Text));
      painter.drawText(used, kTextFlags, shortened(background->GetName(), used.width()));
    }
  }
  painter.setPen(QColor(kPageNavGridGrey));
  // Neighbouring rows each draw their own lines; the first row leaves out its top one.
  if (row.row != 0) painter.drawLine(bounds.left(), bounds.top(), bounds.right(), bounds.top());
  painter.drawLine(bounds.left(), bounds.bottom(), bounds.right(), bounds.bottom());
}

// ---- clicks ----

void CPageNavListCtrl::CommitRename() {
  if (!IsEditingLabel()) return;
  // Closed editors linger hidden until deleted; the open one is the visible one.
  for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>()) {
    if (!editor->isVisible()) continue;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return;
  }
}

void CPageNavListCtrl::mousePressEvent(QMouseEvent* event) {
  if (m_document == nullptr || event->button() != Qt::LeftButton) return;
  // A press elsewhere ends the rename with what was typed, and then counts as itself.
  CommitRename();
  if (m_chooser != nullptr) CloseChooser();
  const QPoint point = event->position().toPoint();
  int column = 0;
  // The hit test follows the commit and the closing of the chooser, so the row is found in the
  // list as those have left it.
  const int32_t row = HitTestListCell(*this, point, column);
  // Cleared for each press, so that only a press on a name can start a row drag.
  m_pressRow = -1;
  if (row < 0) {
    DeselectAllRows();
    return;
  }
  CKVPage* page = GetRowPage(row);
  switch (column) {
    case kNavColumnName:
      setFocus(Qt::MouseFocusReason);
      SelectListRowOnly(*this, row);
      SelectRowRemember(row);
      // A drag from here reorders the pages.
      m_pressRow = row;
      m_pressPoint = point;
      // Keeps the grabbed spot under the pointer: a press at (40, 50) in a row whose corner is (0,
      // 34) gives (40, 16), so with the pointer at (60, 90) the picture sits at (20, 74).
      m_dragOffset = point - GetItemRect(row).topLeft();
      break;
    case kNavColumnActive:
      if (page != nullptr) ShowPage(page);
      break;
    case kNavColumnIsBackground:
      if (page != nullptr) ToggleBackground(row, *page);
      break;
    case kNavColumnBackground: OpenChooser(row); break;
    default: break;
  }
}

void CPageNavListCtrl::ShowPage(CKVPage* page) {
  CKVView* view = m_document->GetActiveView();
  CKVPage* current = m_document->GetCurrentPage(view);
  AsPageNavAction(*m_document, [&] { m_document->SetActivePageFromView(view, current, page); });
  RefreshPages();
}

void CPageNavListCtrl::ToggleBackground(int32_t row, CKVPage& page) {
  // A page that stands on a background page cannot be one itself.
  if (page.GetBackgroundId() != 0) return;
  const bool on = !page.IsBackground();
  AsPageNavAction(*m_document, [&] { m_document->SetPageBackground(row, on, true); });
  RefreshPages();
}

// ---- the background chooser ----

void CPageNavListCtrl::OpenChooser(int32_t row) {
  CKVPage* page = GetRowPage(row);
  if (page == nullptr) return;
  auto* chooser = new CPageComboBox(*this, viewport());
  chooser->setFont(parentWidget() != nullptr ? parentWidget()->font() : font());
  chooser->addItem(QStringLiteral("None"), 0);
  // A background page is offered "None" alone, since it cannot stand on another page.
  // ToggleBackground keeps the same rule from the other side.
  if (!page->IsBackground()) {
    for (int32_t i = 0; i < m_document->GetPageCount(); ++i) {
      const CKVPage* other = m_document->GetPageAt(i);
      if (other == page || !other->IsBackground()) continue;
      chooser->addItem(QString::fromStdU16String(other->GetName()), other->GetId());
    }
  }
  // Id 0 finds the "None" entry; an id that is not among the entries falls back to it as well.
  const int found = chooser->findData(page->GetBackgroundId());
  chooser->setCurrentIndex(found >= 0 ? found : 0);
  const QRect rowRect = GetItemRect(row);
  int left = rowRect.left();
  for (int column = 0; column < kNavColumnBackground; ++column) left += GetColumnWidth(column);
  // The box starts 2 pixels above the row and is at least 4 taller, so a 16-pixel row gets 20 or
  // more if the box asks for it.
  chooser->setGeometry(left, rowRect.top() - 2, GetColumnWidth(kNavColumnBackground),
                       std::max(rowRect.height() + 4, chooser->sizeHint().height()));
  m_chooser = chooser;
  m_chooserRow = row;
  chooser->show();
  chooser->setFocus(Qt::MouseFocusReason);
  chooser->showPopup();
}

void CPageNavListCtrl::OnChooserSelected(int32_t backgroundId) {
  // Copied first, because RefreshPages below may rebuild the rows and close the chooser, which
  // resets m_chooserRow.
  const int32_t row = m_chooserRow;
  if (m_document != nullptr && RecordOf(row) != nullptr) {
    AsPageNavAction(*m_document, [&] { m_document->SetPageBackgroundPage(row, backgroundId, true); });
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
    m_chooser->deleteLater();
  }
  m_chooser = nullptr;
  m_chooserRow = -1;
}

// ---- renaming ----

void CPageNavListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (m_document == nullptr || event->button() != Qt::LeftButton) return;
  // Moving the mouse with the button still down must not turn the double click into a row drag.
  m_pressRow = -1;
  BeginRenameAt(event->position().toPoint());
}

void CPageNavListCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter is consumed even when no row is selected; it does not reach the base class.
    if (const int32_t row = GetFirstSelectedRow(); row >= 0) BeginRename(row);
    return;
  }
  CKVReportList::keyPressEvent(event);
}

void CPageNavListCtrl::BeginRenameAt(QPoint point) {
  int column = 0;
  const int32_t row = HitTestListCell(*this, point, column);
  if (row >= 0 && column == kNavColumnName) BeginRename(row);
}

void CPageNavListCtrl::BeginRename(int32_t row) {
  if (m_document == nullptr || RecordOf(row) == nullptr) return;
  // The list takes the focus before the editor opens. The other way round, the editor would lose
  // it and close.
  setFocus(Qt::OtherFocusReason);
  EditLabel(row);
  if (QWidget* editor = GetEditControl()) editor->setFont(parentWidget() != nullptr ? parentWidget()->font() : font());
}

void CPageNavListCtrl::OnEndLabelEdit(int row, const std::u16string& text) {
  if (m_document != nullptr && RecordOf(row) != nullptr) {
    AsPageNavAction(*m_document, [&] { m_document->RenamePage(row, text, true); });
    RefreshPages();
  }
  // Once the editor has closed: moving the focus now would close it a second time.
  QPointer<CPageNavListCtrl> self(this);
  QTimer::singleShot(0, this, [self] {
    // An empty std::function throws when called, hence the check. The callback also runs when
    // there was no row or document to rename.
    if (self != nullptr && self->onRenameEnded) self->onRenameEnded();
  });
}

// ---- reordering by dragging a row ----

void CPageNavListCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (m_reordering) {
    TrackReorder(point);
    return;
  }
  // The distance adds both directions: with a drag distance of 10, a move of 6 right and 5 down
  // starts the reorder, while 6 and 3 does not.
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
  if (RecordOf(row) == nullptr) return;
  m_reordering = true;
  m_dragSource = row;
  m_dropRow = -1;
  // The row is deselected before its picture is taken, so the picture has no highlight and only
  // the drop row is marked during the drag.
  SetRowState(row, false, true);
  // The row's picture follows the pointer.
  const QRect rowRect = GetItemRect(row);
  QPixmap picture = viewport()->grab(rowRect);
  auto* image = new QLabel(viewport());
  image->setPixmap(picture);
  // The label lies under the pointer, so without this it would stand between the mouse and the
  // list.
  image->setAttribute(Qt::WA_TransparentForMouseEvents);
  image->resize(picture.size());
  image->move(rowRect.topLeft());
  image->show();
  m_dragImage = image;
}

void CPageNavListCtrl::SetDropRow(int32_t row) {
  // Moves within one row repaint nothing; otherwise the old row loses the highlight and the new
  // one gains it.
  if (row == m_dropRow) return;
  const int32_t old = m_dropRow;
  m_dropRow = row;
  RedrawRow(old);
  RedrawRow(row);
}

void CPageNavListCtrl::TrackReorder(QPoint point) {
  if (m_dragImage != nullptr) m_dragImage->move(point - m_dragOffset);
  const QModelIndex under = indexAt(point);
  SetDropRow(under.isValid() ? under.row() : -1);
}

// Ends the drag without touching the document. EndReorder uses it to clean up too, and SetDocument
// calls it when no drag may be running, so a missing picture is fine.
void CPageNavListCtrl::CancelReorder() {
  if (m_dragImage != nullptr) {
    m_dragImage->hide();
    m_dragImage->deleteLater();
  }
  m_dragImage = nullptr;
  m_reordering = false;
  m_dragSource = -1;
  SetDropRow(-1);
}

void CPageNavListCtrl::EndReorder() {
  // Both rows are read before CancelReorder sets them back to -1.
  const int32_t source = m_dragSource;
  const int32_t target = m_dropRow;
  CancelReorder();
  if (m_document == nullptr || target == source) return;
  // Below every row means after the last page.
  const int32_t to = target >= 0 ? target : m_document->GetPageCount() - 1;
  if (to == source) return;
  AsPageNavAction(*m_document, [&] { m_document->MovePage(source, to, true); });
  RefreshPages();
  // The refresh may have selected rows by the remembered id, so the selection is cleared and set
  // again afterwards on the row the page was moved to.
  DeselectAllRows();
  SelectRowRemember(to);
}

// ---- shapes dropped onto a page ----

Qt::DropAction CPageNavListCtrl::OnListDragEnter(const QMimeData&, Qt::KeyboardModifiers, QPoint) {
  // Whether a row takes the drag is decided as it moves.
  return Qt::LinkAction;
}

Qt::DropAction CPageNavListCtrl::OnListDragOver(const QMimeData& data, Qt::KeyboardModifiers keys, QPoint point) {
  int column = 0;
  const int32_t row = HitTestListCell(*this, point, column);
  // Reset on each move, so an answer given over one row does not outlive the pointer leaving it
  // for a spot that takes no drop.
  m_overAction = Qt::IgnoreAction;
  if (m_document == nullptr || row < 0 || !HasPageNavDropFormats(data)) return Qt::IgnoreAction;
  // The selection follows the drag to show the target page, and the row also becomes the
  // remembered one.
  if (!IsRowSelected(row)) {
    if (const int32_t selected = GetFirstSelectedRow(); selected >= 0) DeselectRow(selected);
    SelectRowRemember(row);
  }
  m_overAction = (keys & Qt::ControlModifier) != 0 ? Qt::CopyAction : Qt::MoveAction;
  return m_overAction;
}

void CPageNavListCtrl::OnListDragLeave() { m_overAction = Qt::IgnoreAction; }

Qt::DropAction CPageNavListCtrl::OnListDragScroll(QWidget&, Qt::KeyboardModifiers, QPoint point) {
  const int top = GetTopIndex();
  // The first row after the fully visible ones: with row 3 on top and 8 rows per page it is row
  // 11. Hovering over it scrolls down a step, hovering over the top row scrolls up.
  const int below = top + GetCountPerPage();
  if (GetItemRect(top).contains(point)) {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  } else if (GetItemRect(below).contains(point)) {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  }
  return Qt::IgnoreAction;
}

bool CPageNavListCtrl::OnListDrop(const QMimeData& data, Qt::DropAction effect, QPoint point) {
  const QModelIndex under = indexAt(point);
  CKVPage* page = under.isValid() ? GetRowPage(under.row()) : nullptr;
  // Without the program's own formats the drop counts as taken, doing nothing.
  if (m_document == nullptr || page == nullptr || !HasPageNavDropFormats(data)) return true;
  const QByteArray infoBytes = data.data(PageNavListMime(kMimeDragInfo));
  const QByteArray objectBytes = data.data(PageNavListMime(kMimeObject));
  KVDragInfo info;
  // A descriptor that does not decode or an object block above the size limit refuses the drop
  // before the block is copied and the document is touched.
  if (DecodeForeignDragInfo(reinterpret_cast<const uint8_t*>(infoBytes.constData()), static_cast<size_t>(infoBytes.size()),
                            info) != KVDragInfoFault::kNone ||
      static_cast<size_t>(objectBytes.size()) > kMaxClipboardFormatBytes) {
    return false;
  }
  // The window system proposes its own default at the drop; what counts is what the pointer
  // showed over the row (Ctrl held or not).
  const Qt::DropAction chosen = m_overAction != Qt::IgnoreAction ? m_overAction : effect;
  m_overAction = Qt::IgnoreAction;
  bool copy = PageNavDropCopies(chosen, info);
  // Only this run's own drawing selection can be taken away from its page.
  if (info.instance != ApplicationInstanceStamp() || info.kind != kDragKindObjects) copy = true;
  const std::vector<uint8_t> block(objectBytes.begin(), objectBytes.end());
  DropObjectsOnPage(*m_document, *page, block, copy);
  return true;
}
