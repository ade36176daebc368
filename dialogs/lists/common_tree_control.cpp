/*
 * Wraps a dialog's QTreeWidget and hands out raw QTreeWidgetItem pointers as handles. The tree
 * owns the items, so a handle is valid only until it, an item above it or the whole tree content
 * is deleted. Text and data value both live in column 0. Calls that insert, delete or select
 * refuse items of another tree.
 */
#include "dialogs/lists/common_tree_control.h"

#include <QTreeWidget>
#include <memory>

CCommonTreeControl::CCommonTreeControl(QWidget* dialog, int32_t itemId) : CKVControl(dialog, itemId) {}

QTreeWidget* CCommonTreeControl::Tree() const { return qobject_cast<QTreeWidget*>(GetItemWindow()); }

QTreeWidgetItem* CCommonTreeControl::InsertItem(const std::u16string& text, QTreeWidgetItem* parent,
                                                QTreeWidgetItem* insertAfter) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || (parent != nullptr && parent->treeWidget() != tree)) return nullptr;
  // The invisible root lets top-level items go through the same child calls as nested ones.
  QTreeWidgetItem* root = parent != nullptr ? parent : tree->invisibleRootItem();
  const int after = insertAfter != nullptr ? root->indexOfChild(insertAfter) : -1;
  // With children A, B and C, inserting after A gives 0 + 1 = 1; an item that is no child gives -1
  // and so position 3.
  const int at = after >= 0 ? after + 1 : root->childCount();
  auto item = std::make_unique<QTreeWidgetItem>(QStringList{QString::fromStdU16String(text)});
  // Taken before release() empties the unique_ptr.
  QTreeWidgetItem* inserted = item.get();
  root->insertChild(at, item.release());  // the tree owns its items
  return inserted;
}

bool CCommonTreeControl::SetItemData(QTreeWidgetItem* item, intptr_t data) {
  if (item == nullptr || Tree() == nullptr) return false;
  // Stored as a plain integer: deleting the item frees nothing the value may point to.
  item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(data));
  return true;
}

intptr_t CCommonTreeControl::GetItemData(QTreeWidgetItem* item) const {
  if (item == nullptr || Tree() == nullptr) return 0;
  return static_cast<intptr_t>(item->data(0, Qt::UserRole).toLongLong());
}

std::u16string CCommonTreeControl::GetItemText(QTreeWidgetItem* item) const {
  if (item == nullptr || Tree() == nullptr) return {};
  return item->text(0).toStdU16String();
}

bool CCommonTreeControl::DeleteItem(QTreeWidgetItem* item) {
  // An item outside any tree reports a null tree, which would equal a missing Tree(); the last
  // test rules that case out.
  if (item == nullptr || item->treeWidget() != Tree() || Tree() == nullptr) return false;
  delete item;  // leaves its tree and takes its children with it
  return true;
}

bool CCommonTreeControl::DeleteAllItems() {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return false;
  tree->clear();
  return true;
}

// Only top-level items are searched. Item texts are cut to 1023 characters but the wanted text is
// not, so a wanted text of 1024 or more never matches.
bool CCommonTreeControl::SelectItemByText(const std::u16string& text) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return false;
  const QString wanted = QString::fromStdU16String(text);
  for (int index = 0; index < tree->topLevelItemCount(); ++index) {
    QTreeWidgetItem* item = tree->topLevelItem(index);
    // An item's text is read into the buffer, so a longer one is compared by its start.
    if (item->text(0).left(kTextBufferLength - 1) == wanted) return SelectItem(item);
  }
  return false;
}

bool CCommonTreeControl::SelectItem(QTreeWidgetItem* item) {
  QTreeWidget* tree = Tree();
  // Null passes this test on purpose, since it is how the caret is cleared.
  if (tree == nullptr || (item != nullptr && item->treeWidget() != tree)) return false;
  tree->setCurrentItem(item);
  return true;
}

QTreeWidgetItem* CCommonTreeControl::GetSelectedItem() const {
  QTreeWidget* tree = Tree();
  // This is the current item, the one SelectItem sets, not Qt's list of selected items.
  return tree != nullptr ? tree->currentItem() : nullptr;
}

// Needs no tree, only the parent links; Qt reports a null parent for top-level items, which ends
// the climb.
QTreeWidgetItem* CCommonTreeControl::GetTopLevelAncestor(QTreeWidgetItem* item) const {
  if (item == nullptr) return nullptr;
  while (item->parent() != nullptr) item = item->parent();
  return item;
}
