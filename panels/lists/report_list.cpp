#include "panels/lists/report_list.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

// Rows of item data; the texts come from the list.
class CKVReportListModel : public QAbstractTableModel {
 public:
  explicit CKVReportListModel(CKVReportList& list) : QAbstractTableModel(&list), m_list(list) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(m_rows.size()); }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const std::u16string text = m_list.GetItemText(index.row(), index.column());
    return QString::fromStdU16String(text);
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole) return false;
    m_list.OnEndLabelEdit(index.row(), value.toString().toStdU16String());
    // The list's own text is not updated: the callback shows the new name.
    return false;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0) flags |= Qt::ItemIsEditable;
    return flags;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(m_headers.size())) return {};
    const Header& header = m_headers[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole && header.picture.isNull()) return header.text;
    if (role == Qt::DecorationRole && !header.picture.isNull()) return header.picture;
    if (role == Qt::TextAlignmentRole) {
      return QVariant::fromValue(header.picture.isNull() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    return {};
  }

  void InsertColumn(int column, const QString& text) {
    column = std::clamp(column, 0, static_cast<int>(m_headers.size()));
    beginInsertColumns({}, column, column);
    m_headers.insert(m_headers.begin() + column, Header{text, {}});
    endInsertColumns();
  }
  void SetPicture(int column, const QPixmap& picture) {
    if (column < 0 || column >= static_cast<int>(m_headers.size())) return;
    m_headers[static_cast<size_t>(column)].picture = picture;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
  }
  int InsertRow(int row, uint32_t data) {
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()));
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, data);
    endInsertRows();
    return row;
  }
  void Clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
  }
  uint32_t Data(int row) const {
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row)] : 0;
  }

 private:
  struct Header {
    QString text;
    QPixmap picture;
  };
  CKVReportList& m_list;
  std::vector<uint32_t> m_rows;
  std::vector<Header> m_headers;
};

namespace {

// Rows of the list's height; the editor takes a limited name.
class CKVReportListDelegate : public QStyledItemDelegate {
 public:
  explicit CKVReportListDelegate(CKVReportList& list) : QStyledItemDelegate(&list), m_list(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_list.GetRowHeight()};
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(CKVReportList::kLabelTextLimit);
    return editor;
  }

 private:
  CKVReportList& m_list;
};

}  // namespace

CKVReportList::CKVReportList(QWidget* parent) : QTreeView(parent), m_model(new CKVReportListModel(*this)) {
  setModel(m_model);
  setItemDelegate(new CKVReportListDelegate(*this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(true);
  header()->setMinimumSectionSize(1);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { ListOnVScroll(*this, action, verticalScrollBar()->sliderPosition()); });
}

CKVReportList::~CKVReportList() = default;

void CKVReportList::InsertColumn(int column, const std::u16string& headerText, int width) {
  m_model->InsertColumn(column, QString::fromStdU16String(headerText));
  column = std::clamp(column, 0, GetColumnCount() - 1);
  setColumnWidth(column, FitToHeading(column, width));
}

int CKVReportList::FitToHeading(int column, int width) const {
  const QString text = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  if (text.isEmpty()) return width;
  const int margin = header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
  return std::max(width, header()->fontMetrics().horizontalAdvance(text) + 2 * margin);
}

void CKVReportList::SetHeaderPicture(int column, const QPixmap& picture) { m_model->SetPicture(column, picture); }

int CKVReportList::GetColumnCount() const { return m_model->columnCount({}); }

int CKVReportList::GetItemCount() const { return m_model->rowCount({}); }

int CKVReportList::InsertCallbackRow(int row, uint32_t itemData) { return m_model->InsertRow(row, itemData); }

void CKVReportList::DeleteAllItems() { m_model->Clear(); }

uint32_t CKVReportList::GetItemData(int row) const { return m_model->Data(row); }

QRect CKVReportList::GetItemRect(int row) const {
  if (row < 0 || row >= GetItemCount()) return {};
  const QRect first = visualRect(m_model->index(row, 0));
  if (first.isNull()) return {};
  return {first.left(), first.top(), std::max(header()->length(), 1), first.height()};
}

int CKVReportList::GetTopIndex() const {
  const QModelIndex top = indexAt(QPoint(0, 0));
  return top.isValid() ? top.row() : 0;
}

int CKVReportList::GetCountPerPage() const { return m_rowHeight > 0 ? viewport()->height() / m_rowHeight : 0; }

void CKVReportList::SetRowHeight(int height) {
  m_rowHeight = std::max(height, 1);
  doItemsLayout();
}

void CKVReportList::RedrawItems(int first, int last) {
  for (int row = std::max(first, 0); row <= last && row < GetItemCount(); ++row) viewport()->update(GetItemRect(row));
}

bool CKVReportList::IsRowSelected(int row) const {
  return selectionModel() != nullptr && selectionModel()->isRowSelected(row, {});
}

bool CKVReportList::IsRowFocused(int row) const { return row >= 0 && currentIndex().isValid() && currentIndex().row() == row; }

void CKVReportList::SetRowState(int row, bool selected, bool focused) {
  if (row < 0 || row >= GetItemCount() || selectionModel() == nullptr) return;
  const QModelIndex index = m_model->index(row, 0);
  if (focused) {
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  } else if (IsRowFocused(row)) {
    selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
  }
  selectionModel()->select(index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                      QItemSelectionModel::Rows);
  viewport()->update(GetItemRect(row));
}

int CKVReportList::GetNextSelectedRow() const {
  for (int row = 0; row < GetItemCount(); ++row) {
    if (IsRowSelected(row)) return row;
  }
  return -1;
}

void CKVReportList::EditLabel(int row) {
  if (row < 0 || row >= GetItemCount()) return;
  const QModelIndex index = m_model->index(row, 0);
  setCurrentIndex(index);
  edit(index);
}

QWidget* CKVReportList::GetEditControl() const {
  if (!IsEditingLabel()) return nullptr;
  return indexWidget(currentIndex()) != nullptr ? indexWidget(currentIndex()) : viewport()->findChild<QLineEdit*>();
}

void CKVReportList::EndLabelEdit() {
  QWidget* editor = GetEditControl();
  if (editor == nullptr) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

std::u16string CKVReportList::GetItemText(int, int) const { return {}; }

void CKVReportList::OnEndLabelEdit(int, const std::u16string&) {}

void CKVReportList::DrawItem(QPainter&, const KVListRowDraw&) const {}

void CKVReportList::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  KVListRowDraw row;
  row.row = index.row();
  row.bounds = GetItemRect(index.row());
  if (row.bounds.isNull()) row.bounds = option.rect;
  row.selected = IsRowSelected(index.row());
  row.focused = IsRowFocused(index.row());
  painter->save();
  DrawItem(*painter, row);
  painter->restore();
}

int AppendCallbackRow(CKVReportList& list, uint32_t itemData) {
  return list.InsertCallbackRow(list.GetItemCount(), itemData);
}

int HitTestListCell(const CKVReportList& list, QPoint point, int& column) {
  column = 0;
  const int first = list.GetTopIndex();
  const int last = std::min(first + list.GetCountPerPage() + 1, list.GetItemCount());
  for (int row = first; row < last; ++row) {
    const QRect bounds = list.GetItemRect(row);
    if (!bounds.contains(point)) continue;
    int left = bounds.left();
    for (int cell = 0; cell < list.GetColumnCount(); ++cell) {
      const int width = list.GetColumnWidth(cell);
      if (left <= point.x() && point.x() <= left + width) {
        column = cell;
        return row;
      }
      left += width;
    }
  }
  return -1;
}

void SelectListRowOnly(CKVReportList& list, int row) {
  for (int other = 0; other < list.GetItemCount(); ++other) {
    if (!list.IsRowSelected(other) && !list.IsRowFocused(other)) continue;
    if (other == row) return;
    list.SetRowState(other, false, false);
  }
  list.SetRowState(row, true, true);
}

void ListOnVScroll(CKVReportList& list, int action, int position) {
  if (action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderMove) {
    list.RedrawItems(position, position);
  }
}
