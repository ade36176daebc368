/*
 * Swaps a plain dialog item for a list; geometry, font and tab order are copied before the item is
 * deleted.
 */
#include "sheets/objsheet/item_placement.h"

#include <QWidget>

#include "dialogs/base/dialog_template.h"

void PutInPlaceOfItem(QWidget& page, int32_t id, QWidget& list) {
  if (QWidget* plain = FindDialogItem(&page, id); plain != nullptr && plain != &list) {
    list.setGeometry(plain->geometry());
    list.setFont(plain->font());
    QWidget::setTabOrder(plain, &list);
    delete plain;
  }
  SetDialogItemId(list, id);
}
