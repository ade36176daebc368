/*
 * Wraps a dialog's QListWidget, looked up anew on each call, so a missing widget is handled as an
 * ordinary case. A row keeps its data value and its image index under two separate item roles.
 * Pictures come from a borrowed image list, which has to be set and filled before InsertItem for a
 * row to get its icon.
 */
#include "dialogs/lists/common_list_view.h"

#include <QListWidget>
#include <QPixmap>
#include <memory>

#include "dialogs/lists/image_list.h"

namespace {

// One above Qt::UserRole, which holds the caller's data value; sharing a role would make one
// overwrite the other.
constexpr int kImageRole = Qt::UserRole + 1;

QListWidgetItem* Row(const QListWidget* list, int32_t index) {
  return list != nullptr && index >= 0 && index < list->count() ? list->item(index) : nullptr;
}

}  // namespace

CCommonListView::CCommonListView(QWidget* dialog, int32_t itemId) : CKVControl(dialog, itemId) {}

// Null also when the dialog item exists but is not a QListWidget.
QListWidget* CCommonListView::List() const { return qobject_cast<QListWidget*>(GetItemWindow()); }

int32_t CCommonListView::InsertItem(int32_t index, const std::u16string& text, int32_t image) {
  QListWidget* list = List();
  if (list == nullptr) return -1;
  // With three rows, an index of -1 or 5 becomes 3, so the row is appended.
  const int32_t at = index < 0 || index > list->count() ? list->count() : index;
  auto row = std::make_unique<QListWidgetItem>(QString::fromStdU16String(text));
  // The index is stored even if the image list has no such picture; GetItemImage still returns it.
  row->setData(kImageRole, image >= 0 ? image : -1);
  const QImage* picture = image >= 0 && m_images != nullptr ? m_images->GetImage(image) : nullptr;
  // The icon is a copy, so drawing into the image list's cell later does not change this row.
  if (picture != nullptr) row->setIcon(QIcon(QPixmap::fromImage(*picture)));
  list->insertItem(at, row.release());  // the list owns its rows
  return at;
}

intptr_t CCommonListView::GetItemData(int32_t index) const {
  QListWidgetItem* row = Row(List(), index);
  // A row whose data was never set also gives 0.
  return row != nullptr ? static_cast<intptr_t>(row->data(Qt::UserRole).toLongLong()) : 0;
}

bool CCommonListView::SetItemData(int32_t index, intptr_t data) {
  QListWidgetItem* row = Row(List(), index);
  if (row == nullptr) return false;
  row->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
  return true;
}

bool CCommonListView::DeleteAllItems() {
  QListWidget* list = List();
  if (list == nullptr) return false;
  list->clear();
  // Pointers obtained earlier from the image list's GetImage are invalid after this.
  if (m_images != nullptr) m_images->SetImageCount(0);
  return true;
}

int32_t CCommonListView::GetItemCount() const {
  QListWidget* list = List();
  return list != nullptr ? list->count() : 0;
}

int32_t CCommonListView::GetSelectedIndex() const {
  QListWidget* list = List();
  if (list == nullptr) return -1;
  for (int32_t index = 0; index < list->count(); ++index) {
    if (list->item(index)->isSelected()) return index;
  }
  return -1;
}

void CCommonListView::SetImageList(KVImageList* images) {
  m_images = images;
  // Rows already present keep their icons; only the display size changes.
  if (QListWidget* list = List(); list != nullptr && images != nullptr) list->setIconSize(images->GetCellSize());
}

int32_t CCommonListView::GetItemImage(int32_t index) const {
  QListWidgetItem* row = Row(List(), index);
  return row != nullptr ? row->data(kImageRole).toInt() : -1;
}
