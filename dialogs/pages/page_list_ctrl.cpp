#include "dialogs/pages/page_list_ctrl.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace {

// A page name longer than this is cut when a row is moved.
constexpr int kRowTextLimit = 256;

}  // namespace

void CPageListCtrl::Attach(QTreeWidget* list) {
  m_list = list;
  if (list == nullptr) return;
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setHeaderHidden(true);
  list->viewport()->installEventFilter(this);
}

void CPageListCtrl::AddRow(const std::u16string& name, int32_t pageId) {
  if (m_list == nullptr) return;
  auto* row = new QTreeWidgetItem(m_list);  // the list owns its rows
  row->setText(0, QString::fromStdU16String(name));
  row->setData(0, Qt::UserRole, pageId);
}

int32_t CPageListCtrl::GetRowCount() const { return m_list != nullptr ? m_list->topLevelItemCount() : 0; }

int32_t CPageListCtrl::GetRowPageId(int32_t row) const {
  QTreeWidgetItem* item = m_list != nullptr ? m_list->topLevelItem(row) : nullptr;
  return item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
}

std::u16string CPageListCtrl::GetRowName(int32_t row) const {
  QTreeWidgetItem* item = m_list != nullptr ? m_list->topLevelItem(row) : nullptr;
  return item != nullptr ? item->text(0).toStdU16String() : std::u16string();
}

void CPageListCtrl::SelectRow(int32_t row) {
  QTreeWidgetItem* item = m_list != nullptr ? m_list->topLevelItem(row) : nullptr;
  if (item == nullptr) return;
  m_list->clearSelection();
  m_list->setCurrentItem(item);
  item->setSelected(true);
}

int32_t CPageListCtrl::GetFocusedRow() const {
  if (m_list == nullptr || m_list->currentItem() == nullptr) return -1;
  return m_list->indexOfTopLevelItem(m_list->currentItem());
}

void CPageListCtrl::MoveSelection(int32_t delta) {
  if (m_list == nullptr || delta == 0) return;
  const int32_t count = GetRowCount();
  std::vector<int32_t> selected;
  for (int32_t row = 0; row < count; ++row) {
    if (m_list->topLevelItem(row)->isSelected()) selected.push_back(row);
  }
  if (selected.empty()) return;
  // Rows moving up go first from the top, rows moving down first from the bottom, so no row
  // jumps over another selected one.
  if (delta > 0) std::reverse(selected.begin(), selected.end());
  m_list->setUpdatesEnabled(false);
  std::vector<QTreeWidgetItem*> moved;
  for (const int32_t row : selected) {
    const int32_t target = row + delta;
    if (target < 0 || target >= count) break;
    QTreeWidgetItem* item = m_list->takeTopLevelItem(row);
    item->setText(0, item->text(0).left(kRowTextLimit));
    m_list->insertTopLevelItem(target, item);
    moved.push_back(item);
  }
  for (QTreeWidgetItem* item : moved) {
    item->setSelected(true);
    m_list->setCurrentItem(item, 0, QItemSelectionModel::Select);
  }
  m_list->setUpdatesEnabled(true);
  if (!moved.empty() && onRowsMoved) onRowsMoved();
}

int32_t CPageListCtrl::RowAt(const QPoint& point) const {
  QTreeWidgetItem* item = m_list != nullptr ? m_list->itemAt(point) : nullptr;
  return item != nullptr ? m_list->indexOfTopLevelItem(item) : -1;
}

bool CPageListCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (m_list == nullptr || watched != m_list->viewport()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier) {
        m_dragRow = RowAt(mouse->position().toPoint());
        m_hoverRow = m_dragRow;
      }
      return false;
    }
    case QEvent::MouseMove: {
      if (m_dragRow < 0) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      m_hoverRow = RowAt(mouse->position().toPoint());
      m_list->viewport()->setCursor(m_hoverRow >= 0 ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
      // The list would otherwise stretch the selection over the rows the mouse passes.
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (m_dragRow < 0) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int32_t from = m_dragRow;
      const int32_t drop = RowAt(mouse->position().toPoint());
      m_dragRow = -1;
      m_hoverRow = -1;
      m_list->viewport()->unsetCursor();
      // A drop outside every row changes nothing.
      if (drop >= 0 && drop != from) {
        MoveSelection(drop - from);
        return true;
      }
      return false;
    }
    default: return false;
  }
}
