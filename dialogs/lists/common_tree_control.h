// A tree of a dialog (a template's tree-view item) with the operations the category trees use:
// items with a text and a data value, found by their text at the top level. Items are the tree's
// own; a null item is answered with nothing, as is every call when the dialog lacks the tree.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/base/controls.h"

class QTreeWidget;
class QTreeWidgetItem;

class CCommonTreeControl : public CKVControl {
 public:
  // Item texts are compared in a buffer of this many characters, its terminator included.
  static constexpr int32_t kTextBufferLength = 1024;

  CCommonTreeControl(QWidget* dialog, int32_t itemId);

  // Under the parent (null: at the top level), after insertAfter (null, or an item that is not
  // the parent's child: at the end); null without a tree.
  virtual QTreeWidgetItem* InsertItem(const std::u16string& text, QTreeWidgetItem* parent = nullptr,
                                      QTreeWidgetItem* insertAfter = nullptr);
  virtual bool SetItemData(QTreeWidgetItem* item, intptr_t data);
  virtual intptr_t GetItemData(QTreeWidgetItem* item) const;
  virtual std::u16string GetItemText(QTreeWidgetItem* item) const;
  // With the items below it; the item is gone afterwards.
  virtual bool DeleteItem(QTreeWidgetItem* item);
  virtual bool DeleteAllItems();
  // Makes the first top-level item with exactly this text the caret item; false when none has it.
  virtual bool SelectItemByText(const std::u16string& text);
  // Makes the item the caret item; null clears it.
  virtual bool SelectItem(QTreeWidgetItem* item);
  virtual QTreeWidgetItem* GetSelectedItem() const;
  // The item's top-level item (the item itself at the top level); null for null.
  virtual QTreeWidgetItem* GetTopLevelAncestor(QTreeWidgetItem* item) const;

 private:
  QTreeWidget* Tree() const;
};
