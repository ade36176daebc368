// An icon list of a dialog (a template's icon-view item) with the few operations the preview
// lists use: items with a text, a picture from the list's image list and a data value. Without
// its item every operation does nothing and answers -1, 0 or null.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/base/controls.h"

class KVImageList;
class QListWidget;

class CCommonListView : public CKVControl {
 public:
  CCommonListView(QWidget* dialog, int32_t itemId);

  // Inserts at the index (past the end appends) with the picture of the image list when image is
  // 0 or more; answers the new item's index.
  int32_t InsertItem(int32_t index, const std::u16string& text, int32_t image);
  intptr_t GetItemData(int32_t index) const;
  bool SetItemData(int32_t index, intptr_t data);
  // Also empties the image list, which the next items fill again.
  bool DeleteAllItems();
  int32_t GetItemCount() const;
  // The first selected item, -1 when none.
  int32_t GetSelectedIndex() const;

  // The pictures items name by index; not owned. Null shows items without pictures.
  void SetImageList(KVImageList* images);
  KVImageList* GetImageList() const { return m_images; }
  // The image index the item was inserted with, -1 for none or a wrong index.
  int32_t GetItemImage(int32_t index) const;

 private:
  QListWidget* List() const;

  KVImageList* m_images = nullptr;
};
