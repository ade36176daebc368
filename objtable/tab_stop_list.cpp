/*
 * Keeps rows of two texts in a flat tree widget without header or expand arrows. The widget's own
 * top-level items are the store, addressed by zero-based index, so inserting, reading and
 * selecting all go through them. Column widths follow the viewport and are recomputed on each
 * resize.
 */
#include "objtable/tab_stop_list.h"

#include <QHeaderView>
#include <QResizeEvent>

CTabStopListCtrl::CTabStopListCtrl(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(2);
  setRootIsDecorated(false);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setAllColumnsShowFocus(true);
  header()->setStretchLastSection(false);
  for (int column = 0; column < 2; ++column) headerItem()->setTextAlignment(column, Qt::AlignLeft);
  SizeColumns();
}

void CTabStopListCtrl::SizeColumns() {
  // Integer division rounds down, so 201 pixels give 120 and 80 and the two shares stay within the
  // width.
  const int width = viewport()->width();
  setColumnWidth(0, width * 60 / 100);
  setColumnWidth(1, width * 40 / 100);
}

void CTabStopListCtrl::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  SizeColumns();
}

int32_t CTabStopListCtrl::InsertRow(int32_t index, const std::u16string& first, const std::u16string& second) {
  if (index < 0) return -1;
  // An index of 7 in a list of 3 rows becomes 3, and 3 is answered.
  const int32_t at = std::min(index, GetRowCount());
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdU16String(first));
  item->setText(1, QString::fromStdU16String(second));
  insertTopLevelItem(at, item);
  return at;
}

void CTabStopListCtrl::SetSecondColumnText(int32_t row, const std::u16string& text) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(1, QString::fromStdU16String(text));
}

std::u16string CTabStopListCtrl::GetText(int32_t row, int32_t column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item != nullptr ? item->text(column).toStdU16String() : std::u16string();
}

int32_t CTabStopListCtrl::GetSelectedIndex() const {
  for (int32_t row = 0; row < GetRowCount(); ++row) {
    if (topLevelItem(row)->isSelected()) return row;
  }
  return -1;
}

void CTabStopListCtrl::SelectRow(int32_t row) {
  clearSelection();
  QTreeWidgetItem* item = topLevelItem(row);
  if (item == nullptr) {
    setCurrentItem(nullptr);
    return;
  }
  // NoUpdate moves the current row without touching the selection, which is then set to this row
  // alone.
  setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  item->setSelected(true);
}
